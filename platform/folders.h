// The places that the program knows without being told. All paths are absolute.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string CurrentDirectory();
// The user's own folder.
std::string HomeDirectory();

// The main program's file, beside which its libraries, modules and settings lie. It is the running
// executable, unless a host that embeds the application has named another.
std::string ProgramPath();
void SetProgramPath(std::string_view path);
std::string ProgramDirectory();

// $XDG_CONFIG_HOME/Quindarvel, created when it is first asked for.
std::string ConfigDirectory();

// A folder that only this user can enter, made when it is first asked for and removed with its
// contents at exit. Empty when none can be made.
std::string TemporaryDirectory();

}  // namespace platform
