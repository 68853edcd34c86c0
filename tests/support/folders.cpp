/*
 * Derives both paths from the running executable, /b/tests/x giving /b, so the working directory
 * plays no part.
 */
#include "tests/support/folders.h"

#include <filesystem>

namespace {

std::filesystem::path BuildFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

}  // namespace

std::string AppFolder() { return BuildFolder() / "app"; }

std::string SourceFolder() { return std::filesystem::canonical(BuildFolder() / "source"); }
