/*
 * Loads HEX records, which begin with a colon, into bit planes. ReadHexFile opens the file and
 * reports errors, and ReadHexRecords does the same reading from a source already open. HexReader
 * finds each colon, reads the count, address and type, and stores data byte by byte. Bits are
 * stored as they are read, so after an error the contents may be partly filled.
 */
#include "modules/pld/memory/hex_reader.h"

#include "core/parser/par_source.h"
#include "core/paths/file_path.h"
#include "core/strings/ascii.h"
#include "framework/dialogs/message_box.h"
#include "modules/pld/module/environment.h"

namespace pld {
namespace {

using Error = std::optional<std::string_view>;

// Types not listed here are passed over: FindRecord skips the rest of such a record in its search
// for the next colon.
enum RecordType : uint32_t { kData = 0, kEnd = 1, kSegmentBase = 2, kLinearBase = 4 };

class HexReader {
public:
    // A word takes whole bytes in the file, so 12 outputs make a word size of 2.
    HexReader(ParSource& source, BitPlanes contents)
        : source_(source),
          contents_(contents),
          wordSize_(static_cast<uint32_t>(contents.Size().outputs + 7) / 8) {}

    bool HasData() const { return hasData_; }

    Error Read() {
        while (FindRecord()) {
            // The checksum covers the count, address and type too, so the sum restarts before they
            // are read.
            sum_ = 0;
            const auto count = ReadByte();
            const auto address = ReadWord();
            const auto type = ReadByte();
            if (!count || !address || !type) return "File format error";
            // Reading ends here without an error. The limit is in bytes: 1024 words of 12 outputs
            // end at address 2048.
            if (*type == kEnd || *count == 0 || *address >= contents_.Size().Words() * wordSize_)
                break;
            if (*type == kData) {
                if (const Error error = ReadData(*address, *count)) return error;
            } else if (LeavesBank(*type)) {
                break;
            }
        }
        return std::nullopt;
    }

private:
    bool FindRecord() {
        while (!source_.PARFILEEND()) {
            // The source has to be moved on at the end of each line, or the loop would stay there.
            if (source_.PARSTMTEND()) {
                source_.PARSTMTNEXT();
            } else if (TakeCharacter() == ':') {
                return true;
            }
        }
        return false;
    }

    char TakeCharacter() {
        const char character = source_.PARCHARCURRENT();
        source_.PARCHARNEXT();
        return character;
    }

    std::optional<uint32_t> ReadByte() {
        constexpr std::string_view kDigits = "0123456789ABCDEF";
        // Both characters are taken before either is judged, so a bad digit still moves the source
        // on by a whole byte. Only good bytes enter the sum.
        const size_t high = kDigits.find(AsciiUpper(TakeCharacter()));
        const size_t low = kDigits.find(AsciiUpper(TakeCharacter()));
        if (high == kDigits.npos || low == kDigits.npos) return std::nullopt;
        const auto byte = static_cast<uint32_t>(high << 4 | low);
        sum_ += byte;
        return byte;
    }

    std::optional<uint32_t> ReadWord() {
        const auto high = ReadByte();
        const auto low = ReadByte();
        return high && low ? std::optional(*high << 8 | *low) : std::nullopt;
    }

    // Of several errors, the last counts.
    Error ReadData(uint32_t address, uint32_t count) {
        Error error;
        for (uint32_t i = 0; i < count; ++i) {
            if (const auto byte = ReadByte()) {
                Store(address + i, *byte);
            } else {
                error = "Bad character in file";
            }
        }
        // ReadByte adds the checksum to the sum as well, which brings a correct record to a
        // multiple of 256. The bytes 01 00 00 00 05 add up to 6, and a checksum of FA makes 256.
        if (!ReadByte()) return "Checksum missing";
        return sum_ % 256 == 0 ? error : "Line checksum error";
    }

    void Store(uint32_t byteAddress, uint32_t byte) {
        // With 2 bytes per word, byte 5 holds outputs 8 to 15 of word 2. If there are only 12
        // outputs, Set ignores the last four bits.
        const auto firstOutput = static_cast<int>(byteAddress % wordSize_ * 8);
        for (int bit = 0; bit < 8; ++bit) {
            contents_.Set(firstOutput + bit, byteAddress / wordSize_,
                          byte >> bit & 1 ? EvlValue::High : EvlValue::Low);
        }
        hasData_ = true;
    }

    // Bases are not added to addresses, so the data of a further bank would overwrite the first.
    bool LeavesBank(uint32_t type) {
        if (type != kSegmentBase && type != kLinearBase) return false;
        const auto value = ReadWord();
        if (!value) return false;
        // A segment base of 0x1000 and a linear base of 1 both give 0x10000.
        const uint32_t base = *value << (type == kSegmentBase ? 4 : 16);
        // Until data has been stored a base is merely noted, so a file may lie wholly in a higher
        // bank. After that, a different base ends the reading, while a repeated one does not.
        if (!hasData_) base_ = base;
        return base != base_;
    }

    ParSource& source_;
    BitPlanes contents_;
    const uint32_t wordSize_;
    uint32_t sum_ = 0;
    uint32_t base_ = 0;
    bool hasData_ = false;
};

}  // namespace

std::optional<std::string_view> ReadHexRecords(ParSource& source, BitPlanes contents,
                                               bool* loadedData) {
    HexReader reader(source, contents);
    const Error error = reader.Read();
    // Set after an error too, and skipped if the caller passed null.
    if (loadedData) *loadedData = reader.HasData();
    return error;
}

bool ReadHexFile(FilePath path, BitPlanes contents) {
    ParSource source(environment.module);
    if (!source.PAROPEN(path, /*ask=*/false, PARMODE::Lines)) {
        MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::OkCancel, 1, "File Opening Error",
                 "An error occured while trying to open the selected file.");
        return false;
    }
    bool loadedData = false;
    Error error = ReadHexRecords(source, contents, &loadedData);
    // A part built from nothing would only ever give unknown outputs.
    if (!error && !loadedData) error = "No data records";
    if (!error) return true;
    MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::OkCancel, 1, "Hex File Read Error",
             "An error of type '%s' occurred.", *error);
    return false;
}

bool ChooseHexFile(FilePath& path) {
    return path.FILEDIALOGOPEN("Select Hex File", "Hex Files;hex;hex");
}

}  // namespace pld
