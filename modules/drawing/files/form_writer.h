// Puts together the nested forms of a circuit file, in memory, or only counts their characters.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/util/geometry.h"
#include "modules/drawing/files/forms.h"

namespace drawing {

class FormWriter {
public:
    enum class Mode { Write, Count };
    explicit FormWriter(Mode mode = Mode::Write) : counting_(mode == Mode::Count) {}

    // Closes its form at the end of a scope.
    class [[nodiscard]] Scope {
    public:
        Scope(FormWriter& writer, Form form);
        ~Scope() { writer_.Put(')'); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FormWriter& writer_;
    };
    Scope Open(Form form) { return {*this, form}; }

    // Bare numbers with blanks between them, and a form of nothing else.
    void Numbers(std::initializer_list<int64_t> values);
    void Numbers(Form form, std::initializer_list<int64_t> values);
    void Blank() { Put(' '); }

    // These are left out when they hold their form's default, or nothing.
    template <typename T>
    void Word(Form form, T value) {
        Value(form, static_cast<uint16_t>(value));
    }
    template <typename T>
    void Long(Form form, T value) {
        Value(form, static_cast<uint32_t>(value));
    }
    void Value(Form form, int64_t value);
    void Text(Form form, std::string_view text);
    void Block(Form form, std::span<const uint8_t> bytes);
    // A binary block, even an empty one.
    void Binary(std::span<const uint8_t> bytes);
    // Only the low 16 bits of each coordinate are kept.
    void Rect(Form form, const LRCT& rect);

    void Point(Form form, LPNT point) { Numbers(form, {point.h, point.v}); }

    // Empty when only counting.
    std::string Take() { return std::move(bytes_); }
    // Of all that was put, whether stored or counted.
    size_t Size() const { return size_; }

private:
    void Put(char c) {
        ++size_;
        if (!counting_) bytes_ += c;
    }
    void Put(std::string_view text) {
        size_ += text.size();
        if (!counting_) bytes_.append(text);
    }
    void PutHex(uint64_t value);

    const bool counting_;
    size_t size_ = 0;
    std::string bytes_;
};

}  // namespace drawing
