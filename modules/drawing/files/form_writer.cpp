/*
 * Builds circuit file text in which each form is a '(' with a keyword byte, its contents and a
 * ')'. All output goes through Put, so counting follows the same path as writing and gives the
 * same Size. Open returns a Scope whose destructor closes the form, which makes nested forms close
 * from the inside out.
 */
#include "modules/drawing/files/form_writer.h"

#include <optional>

#include "modules/clients/attribute_records.h"
#include "modules/clients/design_codes.h"

namespace drawing {
namespace {

// Value leaves out a form that holds this default, so an absent form stands for it, and a changed
// default changes what absence means. A form without a default is written whatever its value.
std::optional<int64_t> DefaultOf(Form form) {
    switch (form) {
        case Form::Flags:
        case Form::FontStyle:
        case Form::FontSize:
        case Form::FontAngle:
        case Form::Position:
        case Form::Alignment:
        case Form::StubLength:
        case Form::Speed: return 0;
        case Form::PageNumber:
        case Form::FieldNumber:
        case Form::LineWidth:
        case Form::DefaultParams: return 1;
        case Form::Orientation: return static_cast<int>(Orientation::East);
        case Form::DrivenValue: return static_cast<int>(EvlValue::HighZ);
        case Form::MaxLength: return kMaxValueLength;
        default: return std::nullopt;
    }
}

}  // namespace

FormWriter::Scope::Scope(FormWriter& writer, Form form) : writer_(writer) {
    writer_.Put('(');
    writer_.Put(static_cast<char>(kFirstKeywordByte + static_cast<int>(form)));
}

void FormWriter::PutHex(uint64_t value) {
    // The higher digits go first: 47 puts 2, then F. Zero still puts one digit.
    if (value >= 16) PutHex(value / 16);
    Put("0123456789ABCDEF"[value % 16]);
}

void FormWriter::Numbers(std::initializer_list<int64_t> values) {
    for (const int64_t& value : values) {
        if (&value != values.begin()) Blank();
        if (value < 0) Put('-');
        PutHex(static_cast<uint64_t>(value < 0 ? -value : value));
    }
}

void FormWriter::Numbers(Form form, std::initializer_list<int64_t> values) {
    // The scope needs a name; a temporary would put its ')' before the numbers.
    const auto scope = Open(form);
    Numbers(values);
}

void FormWriter::Value(Form form, int64_t value) {
    // Word and Long pass unsigned values, so a Word of -1 comes as 65535 and is written FFFF,
    // which FormReader::Word turns back into -1.
    if (DefaultOf(form) != value) Numbers(form, {value});
}

void FormWriter::Text(Form form, std::string_view text) {
    if (text.empty()) return;
    const auto scope = Open(form);
    // A Name of "AB" becomes (h2 "AB) with no closing quote, because the length marks the end.
    PutHex(text.size());
    Put(" \"");
    Put(text);
}

void FormWriter::Block(Form form, std::span<const uint8_t> bytes) {
    if (bytes.empty()) return;
    const auto outer = Open(form);
    Binary(bytes);
}

void FormWriter::Binary(std::span<const uint8_t> bytes) {
    const auto form = Open(Form::Binary);
    PutHex(bytes.size());
    Blank();
    Put({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

void FormWriter::Rect(Form form, const LRCT& rect) {
    if (rect == LRCT{}) return;
    Numbers(form, {static_cast<int16_t>(rect.left), static_cast<int16_t>(rect.top),
                   static_cast<int16_t>(rect.right), static_cast<int16_t>(rect.bottom)});
}

}  // namespace drawing
