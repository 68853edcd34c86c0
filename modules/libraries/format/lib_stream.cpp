/*
 * Reads a library file as tokens, built up from single bytes to whole fields, and writes raw bytes
 * to it. White space is skipped before a token but kept inside quoted data. Number has to read one
 * byte too far and steps back, so that the next reader starts right after the digits.
 */
#include "modules/libraries/format/lib_stream.h"

#include <algorithm>
#include <cerrno>
#include <limits>

#include "core/strings/ascii.h"

namespace libraries {
namespace {

constexpr int kEnd = platform::File::kEnd;

// -1 for anything else.
int HexDigit(int byte) {
    const char c = AsciiUpper(static_cast<char>(byte));
    if (IsAsciiDigit(c)) return c - '0';
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

}  // namespace

LibStream::LibStream(const std::string& path, platform::FileAccess access, LibraryForm form,
                     Location location)
    : file_(platform::File::Open(path, access)), form_(form), location_(location) {
    if (!file_) Fail(FileError::Open);
    sizeAtOpen_ = file_.Size();
}

void LibStream::Close() {
    // Taken while the file is still open, because Stamp falls back on this value afterwards.
    stampAtClose_ = file_.Stamp();
    if (!file_.Close()) Fail(FileError::Close);
}

void LibStream::Fail(LibError error) const { throw LibFailure{error, location_}; }

void LibStream::Fail(FileError error) const {
    // Takes errno as it stands, so no other call that could change it may come between the failing
    // one and this.
    throw LibFailure{LibError::None, location_, error, errno};
}

int32_t LibStream::Tell() const {
    const int64_t offset = file_.Tell();
    // Positions are kept in 32 bits, so one beyond 2147483647 counts as a failure.
    if (offset < 0 || offset > std::numeric_limits<int32_t>::max()) Fail(FileError::Tell);
    return static_cast<int32_t>(offset);
}

void LibStream::Seek(int32_t offset) {
    if (!file_.Seek(offset)) Fail(FileError::Seek);
}

int LibStream::ReadByte() {
    const int byte = file_.ReadByte();
    // A plain end of file is returned to the caller; only a real read error throws.
    if (byte == kEnd && file_.Failed()) Fail(FileError::Read);
    return byte;
}

int LibStream::NextCharacter() {
    int byte = ReadByte();
    while (IsAsciiSpace(static_cast<char>(byte))) byte = ReadByte();
    return byte;
}

void LibStream::Expect(char character) {
    if (NextCharacter() != character) Fail(LibError::Parsing);
}

std::optional<Tag> LibStream::NextField() {
    const int first = NextCharacter();
    if (first == ')') return std::nullopt;
    const int tag = ReadByte();
    // The tag's value is not checked here, so callers must deal with tags they do not know.
    if (first != '(' || tag == kEnd) Fail(LibError::Parsing);
    return static_cast<Tag>(tag);
}

bool LibStream::Opens(Tag tag) {
    return NextCharacter() == '(' && ReadByte() == static_cast<int>(tag);
}

void LibStream::ExpectOpen(Tag tag) {
    if (!Opens(tag)) Fail(LibError::Parsing);
}

int32_t LibStream::Number() {
    int byte = NextCharacter();
    const bool negative = byte == '-';
    if (negative) byte = ReadByte();
    if (HexDigit(byte) < 0) Fail(LibError::Parsing);

    uint32_t value = 0;
    for (; HexDigit(byte) >= 0; byte = ReadByte()) value = value * 16 + HexDigit(byte);
    // Puts back the byte that ended the number, often a quote or parenthesis that the caller
    // expects next. At the end of the file there is none to put back.
    if (byte != kEnd) Seek(Tell() - 1);
    // "-1F" gives 31 and then -31; the subtraction is unsigned, so it cannot overflow.
    return static_cast<int32_t>(negative ? 0 - value : value);
}

int32_t LibStream::Size() {
    const int32_t size = Number();
    // Checked before memory is reserved for the data: at position 900 of a 1000-byte file, at most
    // 100 passes. Eight digits from 80000000 up come out negative and fail too.
    if (size < 0 || size > sizeAtOpen_ - Tell()) Fail(LibError::Parsing);
    return size;
}

std::string LibStream::Bytes(size_t count) {
    std::string bytes(count, '\0');
    if (file_.Read(bytes.data(), count) == count) return bytes;
    if (file_.Failed()) Fail(FileError::Read);
    // A short read without a file error means that the data is cut off, which counts as bad
    // contents.
    Fail(LibError::Parsing);
}

int32_t LibStream::NumberField() {
    const int32_t number = Number();
    ExpectClose();
    return number;
}

std::string LibStream::StringField(size_t limit) {
    const int32_t size = Size();
    ExpectQuote();
    const std::string text = Bytes(size);
    ExpectClose();
    return text.substr(0, std::min(limit, text.find('\0')));
}

std::string LibStream::NameField() {
    const int32_t length = Number();
    if (length < 0) Fail(LibError::Parsing);
    ExpectQuote();
    // The full width is read whatever the length says, since the padding is part of the field. A
    // length beyond the width gives the whole field, up to a zero byte.
    const std::string field = Bytes(NameFieldWidth(form_));
    ExpectClose();
    return field.substr(0, std::min<size_t>(length, field.find('\0')));
}

std::string LibStream::BlockField() {
    const int32_t size = Size();
    // Exactly one byte is taken, because skipping white space could swallow the start of the
    // block.
    ReadByte();  // the blank after the size
    std::string bytes = Bytes(size);
    ExpectClose();
    return bytes;
}

void LibStream::Write(std::string_view bytes) {
    if (!file_.Write(bytes) || !file_.Flush()) {
        Fail(bytes.size() == 1 ? FileError::WriteByte : FileError::Write);
    }
}

void LibStream::Sync() {
    if (!file_.Sync()) Fail(FileError::Write);
}

}  // namespace libraries
