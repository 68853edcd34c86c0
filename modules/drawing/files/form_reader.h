// Takes the bytes of a circuit file apart into tokens and values. The first error sticks and ends
// every loop, so callers need not test after each value.
//
//     for (Form form; in.Next(form);) {
//         if (form == Form::PageNumber) page = in.Word();
//         else in.Skip(form, ReadWarning::InDevice);
//     }
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/util/geometry.h"
#include "modules/drawing/files/forms.h"
#include "modules/drawing/files/read_codes.h"

namespace drawing {

class FormReader {
public:
    // The bytes must outlast the reader.
    explicit FormReader(std::string_view bytes) : bytes_(bytes) {}

    // Opens the outermost form and takes its version.
    bool Header();
    const FileVersion& Version() const { return version_; }
    bool IsOlderEdition() const { return version_.IsOlderEdition(); }

    // Close after an error.
    Form Token();
    // The next item of the open form; false at its end.
    bool Next(Form& form) { return (form = Token()) != Form::Close; }
    int32_t LastNumber() const { return number_; }
    // Passes over the item that Next gave.
    void Skip(Form form, ReadWarning warning = ReadWarning::None);
    void SkipRest(ReadWarning warning = ReadWarning::None) { Skip(Form::Unknown, warning); }

    // One bare number. In a row, each further number has the error code below that of the last.
    int32_t Number(ReadError missing, int placeInRow = 0);
    // Limited to what the geometry can add and subtract.
    int32_t Coordinate(int32_t number) const;
    void Close();

    // Each of these reads the contents of a form and its closing parenthesis.
    int32_t Long(ReadError missing = ReadError::NoLong);
    int16_t Word(ReadError missing = ReadError::NoWord);
    uint32_t FlagBits();
    LPNT Point();
    LRCT Rect();
    std::string Text(Form form, size_t limit);
    std::span<const uint8_t> Binary();
    // A form around one binary block; nothing if it is empty.
    std::optional<std::span<const uint8_t>> Block(ReadError malformed);

    size_t Tell() const { return at_; }
    size_t Size() const { return bytes_.size(); }
    void Seek(size_t position) { at_ = position; }

    void Fail(ReadError error);
    void Warn(ReadWarning warning);
    bool Failed() const { return error_ != ReadError::None; }
    ReadError Error() const { return error_; }
    // The last one.
    ReadWarning Warning() const { return warning_; }

private:
    Form TakeNumber(bool negative);
    std::string_view Take(int32_t count);

    std::string_view bytes_;
    size_t at_ = 0;
    int32_t number_ = 0;
    FileVersion version_;
    ReadError error_ = ReadError::None;
    ReadWarning warning_ = ReadWarning::None;
};

}  // namespace drawing
