// Appends fields to a picture in internal order.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/util/geometry.h"
#include "framework/pictures/opcodes.h"
#include "framework/pictures/picture.h"

namespace pict {

// Once the picture would outgrow kMaxPictureBytes, the writer has failed and takes no more.
class FieldWriter {
public:
    void Bytes(std::span<const uint8_t> bytes) {
        if (bytes.size() > kMaxPictureBytes - bytes_.size()) failed_ = true;
        if (!failed_) bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }
    void Text(std::string_view text) {
        Bytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    }

    // These keep the low bits of a value that is too wide.
    void Byte(auto value) {
        const auto byte = static_cast<uint8_t>(value);
        Bytes({&byte, 1});
    }
    void Word(auto value) {
        Byte(value);
        Byte(static_cast<uint16_t>(value) >> 8);
    }
    void Long(auto value) {
        Word(value);
        Word(static_cast<uint32_t>(value) >> 16);
    }

    void Opcode(Op op) { Byte(op); }
    void Point(LPNT point) {
        Word(point.v);
        Word(point.h);
    }
    void Rect(const LRCT& rect) {
        Point({rect.top, rect.left});
        Point({rect.bottom, rect.right});
    }

    bool Failed() const { return failed_; }
    std::span<const uint8_t> Written() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    bool failed_ = false;
};

}  // namespace pict
