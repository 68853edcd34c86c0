// The two settings files, of [sections] and "key = value" lines. Names of sections and keys ignore
// case. A read always sees what is on disk; a write replaces the file safely or not at all.
// Fonts are read and written by framework/drawing/font_settings.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/geometry.h"

enum class EINIFILE {
    Main = 0,   // QX.INI: the options.
    State = 1,  // qxstate.ini: window positions, recent files and the like.
};

// Finds the files. Until then, and after IniExit, every read gives its default and writes fail.
bool IniInit();
void IniExit();

// For each settings file that is there but gave only defaults, because it could not be read or
// holds no [section], a sentence that names it and says why; each file's once while the program
// runs. A missing file is no problem: the program starts without one.
std::vector<std::string> IniTakeProblems();

// The value of the first line with that key, if there is one.
std::optional<std::string> IniFind(EINIFILE file, std::string_view section, std::string_view key);
// At most `limit` characters of the value, or of the default.
std::string INIGETSTRING(EINIFILE file, std::string_view section, std::string_view key,
                         std::string_view fallback = {}, size_t limit = std::string::npos);
// Yes, on, true or no, off, false; anything else gives the default.
bool INIGETBOOLEAN(EINIFILE file, std::string_view section, std::string_view key, bool fallback);
// A name such as "Light Gray", or 0x and hexadecimal digits.
uint32_t INIGETCOLOR(EINIFILE file, std::string_view section, std::string_view key,
                     uint32_t fallback);
// Left, top, right, bottom; missing numbers are 0.
std::optional<LRCT> INIGETRECT(EINIFILE file, std::string_view section, std::string_view key);

struct IniLine {
    std::string key;
    std::string value;
};
// A section's line by its number from 0. Comments and blank lines count, and have no key or value.
std::optional<IniLine> INIGETLINE(EINIFILE file, std::string_view section, int index);

// The line moves to directly under its header. Line ends in a value become blanks.
bool INISETSTRING(EINIFILE file, std::string_view section, std::string_view key,
                  std::string_view value);
// The same for several lines, all or none, with one rewrite of the file.
bool IniSetLines(EINIFILE file, std::string_view section, const std::vector<IniLine>& lines);
bool INISETBOOLEAN(EINIFILE file, std::string_view section, std::string_view key, bool value);
bool INISETCOLOR(EINIFILE file, std::string_view section, std::string_view key, uint32_t value);
bool INISETRECT(EINIFILE file, std::string_view section, std::string_view key, const LRCT& value);
