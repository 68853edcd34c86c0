/*
 * Splits a circuit file held in memory into nested forms, each a '(' with a keyword byte, its
 * contents and a ')'. Header comes first, because the version it takes decides how Coordinate and
 * FlagBits treat numbers of the older edition. Token moves at_ past the next token and leaves a
 * number's value in number_; the value readers build on it and on Take, which passes over counted
 * raw bytes. Once Fail has stored an error, Token gives Close and Take gives nothing, so a reader
 * simply runs to its end.
 */
#include "modules/drawing/files/form_reader.h"

#include <algorithm>

namespace drawing {
namespace {

constexpr size_t kMaxDigits = 255;
// The sum or difference of two limited coordinates stays within 2^27, far inside int32_t.
constexpr int32_t kCoordinateLimit = 1 << 26;
constexpr int kDefaultSubVersion = 10;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool IsForm(Form token) {
    return token != Form::Number && token != Form::Quote && token != Form::Close;
}

int32_t Limited(int32_t coordinate) {
    return std::clamp(coordinate, -kCoordinateLimit, kCoordinateLimit);
}

}  // namespace

bool FormReader::Header() {
    if (Token() != Form::File) Fail(ReadError::NotACircuitFile);
    const auto word = static_cast<int16_t>(Number(ReadError::NoVersion));
    // The digits 103, read as hexadecimal, give kind 3 and major 1.
    version_ = {.kind = word & 0xF, .major = word >> 8, .sub = kDefaultSubVersion};
    // The sub-version is optional and follows a blank. When another token comes instead, at_ goes
    // back, so that the caller still finds the first form.
    if (const size_t mark = at_; bytes_.substr(at_).starts_with(' ')) {
        if (Token() == Form::Number) {
            version_.sub = static_cast<int16_t>(number_);
        } else {
            at_ = mark;
        }
    }
    if (version_.kind < 1 || version_.kind > FileVersion().kind) Fail(ReadError::UnknownKind);
    return !Failed();
}

Form FormReader::Token() {
    bool negative = false;
    while (!Failed() && at_ < bytes_.size()) {
        if (HexDigit(bytes_[at_]) >= 0) return TakeNumber(negative);
        switch (bytes_[at_++]) {
            case ' ':
            case '\r':
            case '\n':
            case '\t': break;
            // The sign holds until the digits come, even across blanks.
            case '-': negative = true; break;
            case '"': return Form::Quote;
            case ')': return Form::Close;
            case '(':
                if (at_ < bytes_.size()) {
                    // In "(F" the byte 0x46 less 0x30 gives 22, Form::File. A byte of 0x8A would
                    // give 90, the value of Close; IsForm makes that Unknown, or a keyword could
                    // pass for the end of a form.
                    const auto form =
                        static_cast<Form>(static_cast<uint8_t>(bytes_[at_++]) - kFirstKeywordByte);
                    return IsForm(form) ? form : Form::Unknown;
                }
                break;
            default: Fail(ReadError::BadCharacter);
        }
    }
    Fail(ReadError::EndOfData);
    return Form::Close;
}

Form FormReader::TakeNumber(bool negative) {
    const size_t start = at_;
    uint32_t value = 0;
    for (; at_ < bytes_.size() && HexDigit(bytes_[at_]) >= 0; ++at_) {
        value = value * 16 + static_cast<uint32_t>(HexDigit(bytes_[at_]));
    }
    // Unsigned arithmetic wraps, so a longer number keeps its low 32 bits, and FFFFFFFF and -1
    // both give -1.
    number_ = static_cast<int32_t>(negative ? 0 - value : value);
    if (at_ - start > kMaxDigits) Fail(ReadError::BadCharacter);
    return Failed() ? Form::Close : Form::Number;
}

std::string_view FormReader::Take(int32_t count) {
    // The subtraction needs at_ to be no greater than the size. Token and Take keep to that, and a
    // position given to Seek must too.
    if (count < 0 || static_cast<size_t>(count) > bytes_.size() - at_) Fail(ReadError::EndOfData);
    if (Failed()) return {};
    const std::string_view taken = bytes_.substr(at_, static_cast<size_t>(count));
    at_ += taken.size();
    return taken;
}

void FormReader::Skip(Form form, ReadWarning warning) {
    for (size_t depth = 0; !Failed(); form = Token()) {
        // Counted contents may hold parentheses of their own. Text and Binary pass over them
        // whole, with the closing parenthesis, so depth does not change.
        if (form >= Form::Text && form <= Form::TypeName) {
            Text(form, 0);
        } else if (form == Form::Binary) {
            Binary();
        } else if (IsForm(form)) {
            // SkipRest arrives here with Unknown for a form that is already open; its own ')' then
            // brings depth back to 0.
            ++depth;
        } else if (form == Form::Close && depth > 0) {
            --depth;
        }
        if (depth == 0) break;
    }
    Warn(warning);
}

int32_t FormReader::Number(ReadError missing, int placeInRow) {
    if (Token() == Form::Number) return number_;
    // If Token itself failed, that earlier error, such as EndOfData, is the one that stays.
    Fail(static_cast<ReadError>(static_cast<int>(missing) - placeInRow));
    return 0;
}

int32_t FormReader::Coordinate(int32_t number) const {
    // The older edition may hold a negative coordinate as an unsigned word: 65526 becomes -10.
    const bool folded = IsOlderEdition() && number >= 0 && number <= UINT16_MAX;
    return folded ? static_cast<int16_t>(number) : Limited(number);
}

void FormReader::Close() {
    if (Token() != Form::Close) Fail(ReadError::ValueNotClosed);
}

int32_t FormReader::Long(ReadError missing) {
    const int32_t value = Number(missing);
    Close();
    return value;
}

int16_t FormReader::Word(ReadError missing) { return static_cast<int16_t>(Long(missing)); }

uint32_t FormReader::FlagBits() {
    const auto bits = static_cast<uint32_t>(Long(ReadError::NoFlags));
    return IsOlderEdition() ? bits & UINT16_MAX : bits;
}

LPNT FormReader::Point() {
    // The file has h before v, but LPNT takes v first, so h is read in a statement of its own.
    const int32_t h = Coordinate(Number(ReadError::NoFirstValue));
    return {Coordinate(Long(ReadError::NoSecondValue)), h};
}

LRCT FormReader::Rect() {
    LRCT rect;
    int place = 0;
    for (int32_t* edge : {&rect.left, &rect.top, &rect.right, &rect.bottom}) {
        *edge = Limited(Number(ReadError::NoRectLeft, place++));
    }
    Close();
    // Edges are read unfolded. In the older edition a left of 65526 with a right of 100 is out of
    // order, so left becomes -10.
    if (rect.right < rect.left) rect.left = Coordinate(rect.left);
    if (rect.bottom < rect.top) rect.top = Coordinate(rect.top);
    return rect;
}

std::string FormReader::Text(Form form, size_t limit) {
    const bool isName = form != Form::Text;
    const int32_t length = Number(isName ? ReadError::NoNameLength : ReadError::NoTextLength);
    if (Token() != Form::Quote) Fail(isName ? ReadError::NoNameQuote : ReadError::NoTextQuote);
    // The whole counted length is passed over before the limit cuts the result; otherwise Close
    // would meet leftover text.
    std::string text(Take(length).substr(0, limit));
    Close();
    if (isName) return text.substr(0, text.find('\0'));
    std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}

std::span<const uint8_t> FormReader::Binary() {
    const int32_t length = Number(ReadError::NoBlockLength);
    // Exactly one blank is taken, and not through Token, which would also swallow data bytes that
    // look like blanks.
    if (Take(1) != " ") Fail(ReadError::NoBlockBlank);
    const std::string_view bytes = Take(length);
    Close();
    return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

std::optional<std::span<const uint8_t>> FormReader::Block(ReadError malformed) {
    const Form form = Token();
    if (form == Form::Close) return std::nullopt;
    if (form != Form::Binary) Fail(malformed);
    const auto bytes = Binary();
    if (Token() != Form::Close) Fail(malformed);
    // Nothing also comes back after an error, so only Failed tells that from an empty form.
    return Failed() ? std::nullopt : std::optional(bytes);
}

void FormReader::Fail(ReadError error) {
    if (!Failed()) error_ = error;
}

void FormReader::Warn(ReadWarning warning) {
    if (warning != ReadWarning::None) warning_ = warning;
}

}  // namespace drawing
