// Reads a text as statements, skipping {nested {comments}}, and cuts tokens and numbers out of it.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class FilePath;
class RamArray;
class TskVornModule;

// A set of ASCII characters, or "any": everything but the blank.
struct PARCHARSET {
    std::bitset<128> members;
    bool any = false;

    bool Contains(char c) const;
};

enum class PARMODE {
    Semicolons = 0,
    Lines = 1,  // Statements end at line ends.
};

enum class ControlCharacters { AsBlanks, Keep };

class ParSource {
public:
    explicit ParSource(TskVornModule* module);
    virtual ~ParSource();

    // Loads a text file and reads its first character. The user is asked for the file when `ask` is
    // set or the path has no name. False when that is cancelled or the file cannot be read.
    bool PAROPEN(FilePath& path, bool ask, PARMODE mode,
                 ControlCharacters controls = ControlCharacters::AsBlanks);
    // The array stays the caller's, and must outlive the reading.
    void PAROPEN(const RamArray& source, PARMODE mode,
                 ControlCharacters controls = ControlCharacters::AsBlanks);
    void PARCLOSE();

    // No characters make the set "any".
    static PARCHARSET PARCHARSETINIT(std::string_view characters);
    PARCHARSET& PARCHARSNUMGET() { return numberCharacters_; }
    PARCHARSET& PARCHARSSRCNAMEGET() { return nameCharacters_; }
    PARCHARSET& PARCHARSALLGET() { return allCharacters_; }

    // 0 at the end of a statement or of the source.
    char PARCHARCURRENT() const { return current_; }
    bool PARSTMTEND() const { return atStatementEnd_ || atSourceEnd_; }
    bool PARFILEEND() const { return atSourceEnd_; }

    // Both answer whether the statement has had any content. The second takes the next byte as it
    // is, even a brace or a terminator.
    bool PARCHARNEXT();
    bool PARCHARNEXTESCAPE();
    // Skips the rest of the statement and reads the first character of the next.
    void PARSTMTNEXT();
    char PARBLANKSSKIP();

    // Skips blanks and takes up to `limit` characters of the set; empty when there are none.
    std::string PARTOKEN(const PARCHARSET& set, size_t limit = std::string::npos);
    // Nothing when no number characters follow. A long may end in H (hexadecimal) or B (binary).
    std::optional<int16_t> PARSHORT();
    std::optional<int32_t> PARLONG();

    // The position of the current character.
    uint32_t PARTELL() const { return position_ - 1; }
    void PARSEEK(uint32_t position);
    // Undoes the last reading of a character, of blanks, a token or a number.
    void PARBACKSPACE();

protected:
    TskVornModule* Module() const { return module_; }

private:
    void Start(const RamArray& source, PARMODE mode, ControlCharacters controls);
    bool FetchByte(char& byte);
    void ReadCooked();
    void SavePosition();

    TskVornModule* module_;
    PARCHARSET numberCharacters_;
    PARCHARSET nameCharacters_;
    PARCHARSET allCharacters_;

    const RamArray* source_ = nullptr;
    std::unique_ptr<RamArray> loadedFile_;
    uint32_t length_ = 0;
    char terminator_ = '\n';
    ControlCharacters controls_ = ControlCharacters::AsBlanks;

    uint32_t position_ = 0;  // Of the next character.
    uint32_t savedPosition_ = 0;
    char current_ = 0;
    int64_t commentDepth_ = 0;
    bool atStatementEnd_ = true;
    bool atSourceEnd_ = true;
    bool hasContent_ = false;
    bool sawComment_ = false;
};
