#include "core/parser/par_source.h"

#include <algorithm>

#include "core/containers/ram_array.h"
#include "core/paths/file_path.h"
#include "core/strings/bounded_string.h"

namespace {

constexpr size_t kMaxNumberLength = 63;

int32_t ValueOfNumber(std::string_view token) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    const uint32_t radix = token.ends_with('H') ? 16 : token.ends_with('B') ? 2 : 10;
    if (radix != 10) token.remove_suffix(1);
    const bool negative = token.starts_with('-');
    if (negative) token.remove_prefix(1);

    uint32_t value = 0;
    for (const char c : token) {
        const size_t digit = kDigits.find(c);
        if (digit >= radix) break;
        value = value * radix + static_cast<uint32_t>(digit);
    }
    return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace

bool PARCHARSET::Contains(char c) const {
    const auto code = static_cast<unsigned char>(c);
    return any ? c != ' ' : code < members.size() && members[code];
}

ParSource::ParSource(TskVornModule* module)
    : module_(module),
      numberCharacters_(PARCHARSETINIT("-0123456789ABCDEFH")),
      nameCharacters_(
          PARCHARSETINIT("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/_")),
      allCharacters_(PARCHARSETINIT({})) {}

ParSource::~ParSource() = default;

PARCHARSET ParSource::PARCHARSETINIT(std::string_view characters) {
    PARCHARSET set;
    set.any = characters.empty();
    for (const unsigned char code : characters) {
        if (code < set.members.size()) set.members.set(code);
    }
    return set;
}

bool ParSource::PAROPEN(FilePath& path, bool ask, PARMODE mode, ControlCharacters controls) {
    PARCLOSE();
    if (ask || path.FILEBASENAMEGET().empty()) {
        path.FILETYPESET("txt");
        if (!path.FILEDIALOGOPEN("", "Text Files;txt;txt")) return false;
    }
    const auto text = platform::ReadWholeFile(path.FILESTRINGGET(), platform::FileMode::Text);
    if (!text) return false;
    loadedFile_ =
        RamArray::Holding(module_, {reinterpret_cast<const uint8_t*>(text->data()), text->size()});
    if (!loadedFile_) return false;
    Start(*loadedFile_, mode, controls);
    return true;
}

void ParSource::PAROPEN(const RamArray& source, PARMODE mode, ControlCharacters controls) {
    PARCLOSE();
    Start(source, mode, controls);
}

void ParSource::Start(const RamArray& source, PARMODE mode, ControlCharacters controls) {
    source_ = &source;
    length_ = source.RAMGETTOTALDATALENGTH();
    terminator_ = mode == PARMODE::Lines ? '\n' : ';';
    controls_ = controls;
    savedPosition_ = 0;
    PARSEEK(0);
}

void ParSource::PARCLOSE() {
    source_ = nullptr;
    loadedFile_.reset();
    length_ = 0;
    current_ = 0;
    atStatementEnd_ = atSourceEnd_ = true;
}

bool ParSource::FetchByte(char& byte) {
    if (position_ >= length_) atSourceEnd_ = true;
    if (atSourceEnd_) return false;
    byte = static_cast<char>((*source_)[position_++]);
    return true;
}

void ParSource::ReadCooked() {
    current_ = 0;
    char c = 0;
    while (current_ == 0 && !atStatementEnd_ && FetchByte(c)) {
        if (c == '{') {
            ++commentDepth_;
            sawComment_ = true;
        } else if (commentDepth_ > 0) {
            if (c == '}') --commentDepth_;
        } else if (c == terminator_) {
            // Nothing but comments is no statement.
            atStatementEnd_ = hasContent_ || !sawComment_;
            hasContent_ = sawComment_ = false;
        } else {
            const bool isControl = static_cast<unsigned char>(c) < ' ';
            current_ = isControl && controls_ == ControlCharacters::AsBlanks ? ' ' : c;
        }
    }
    if (current_ != 0) hasContent_ = true;
}

void ParSource::SavePosition() { savedPosition_ = atSourceEnd_ ? length_ : PARTELL(); }

bool ParSource::PARCHARNEXT() {
    SavePosition();
    ReadCooked();
    return hasContent_;
}

bool ParSource::PARCHARNEXTESCAPE() {
    SavePosition();
    current_ = 0;
    if (FetchByte(current_)) hasContent_ = true;
    return hasContent_;
}

void ParSource::PARSTMTNEXT() {
    while (!PARSTMTEND()) ReadCooked();
    atStatementEnd_ = false;
    ReadCooked();
}

char ParSource::PARBLANKSSKIP() {
    SavePosition();
    while (current_ == ' ') ReadCooked();
    return current_;
}

std::string ParSource::PARTOKEN(const PARCHARSET& set, size_t limit) {
    PARBLANKSSKIP();
    std::string token;
    for (; !PARSTMTEND() && token.size() < limit && set.Contains(current_); ReadCooked()) {
        token += current_;
    }
    return token;
}

std::optional<int16_t> ParSource::PARSHORT() {
    const std::string token = PARTOKEN(numberCharacters_, kMaxNumberLength);
    if (token.empty()) return std::nullopt;
    return STRDEC2BIN(token);
}

std::optional<int32_t> ParSource::PARLONG() {
    const std::string token = PARTOKEN(numberCharacters_, kMaxNumberLength);
    if (token.empty()) return std::nullopt;
    return ValueOfNumber(token);
}

void ParSource::PARSEEK(uint32_t position) {
    position_ = std::min(position, length_);
    commentDepth_ = 0;
    atStatementEnd_ = atSourceEnd_ = hasContent_ = sawComment_ = false;
    ReadCooked();
}

void ParSource::PARBACKSPACE() { PARSEEK(savedPosition_); }
