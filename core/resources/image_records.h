// Decodes the records of a resource image. Every reader answers nothing for a malformed record.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/resources/definitions.h"

// Big-endian fields. After a read past the end, every field is zero or empty.
class ImageStream {
public:
    explicit ImageStream(std::string_view bytes) : rest_(bytes) {}

    std::string_view ResBytesRead(size_t count);
    uint16_t Word();
    uint32_t Long();
    std::string_view CountedString() { return ResBytesRead(Word()); }

    // Passes over a whole table of keyed texts and gives the first with the key.
    std::optional<std::string> KeyedText(int key);
    void SkipKeyedTexts() { KeyedText(-1); }

    void Fail() { failed_ = true; }
    bool Failed() const { return failed_; }

private:
    std::string_view rest_;
    bool failed_ = false;
};

using WordTable = std::vector<std::array<uint16_t, 3>>;

struct FontRecord {
    int size = 0;
    uint32_t style = 0;
    std::string family;
    std::string description;
};

struct ValueRecord {
    uint32_t first = 0;
    std::string name;
    uint32_t second = 0;
};

std::optional<MenuDefinition> ReadMenu(ImageStream stream);
WindowDefinition ReadWindow(ImageStream stream, int version);
std::optional<WordTable> ReadWordTable(ImageStream stream);
std::optional<FontRecord> ReadFont(ImageStream stream);
std::optional<ValueRecord> ReadValue(ImageStream stream);

std::optional<std::string> ReadMenuText(ImageStream stream, int tag, int key);
// Control 0 is the window itself.
std::optional<std::string> ReadControlText(ImageStream stream, int version, int control, int key);
std::optional<std::string> ReadValueText(ImageStream stream, int key);
