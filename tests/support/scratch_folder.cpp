/*
 * Makes a uniquely named folder under the system's temporary one and removes it when the object
 * goes. SettingsFolder builds on that by making it the program's folder. As a base class is built
 * first and destroyed last, the folder exists before the settings are written and still stands
 * when IniExit runs.
 */
#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/settings/settings.h"
#include "platform/folders.h"

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() : path_(fs::canonical(fs::temp_directory_path()) / "qxtest-XXXXXX") {
    // mkdtemp replaces the six X's in place, so path_ then holds the real name.
    if (!mkdtemp(path_.data())) std::abort();
}

ScratchFolder::~ScratchFolder() {
    // An exception must not leave a destructor, so a failed removal is let pass.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string ScratchFolder::Write(std::string_view name, std::string_view contents) const {
    const fs::path path = *this / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

std::string ScratchFolder::Read(std::string_view name) const {
    std::ostringstream contents;
    contents << std::ifstream(*this / name, std::ios::binary).rdbuf();
    return contents.str();
}

std::vector<std::string> ScratchFolder::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

SettingsFolder::SettingsFolder(std::string_view mainSettings) {
    Write("QX.INI", mainSettings);
    platform::SetProgramPath(*this / "QXRUN");
    IniInit();
}

SettingsFolder::~SettingsFolder() {
    IniExit();
    platform::SetProgramPath({});
}
