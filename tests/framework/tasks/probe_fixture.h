// Starts the program with copies of the probe module, and reads what they were told.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/harness/harness.h"

class ProbeTest : public harness::AppTest {
protected:
    using Lines = std::vector<std::string>;

    // A copy of a library that was built beside the test, as the module file of this name.
    static std::string ModuleFile(const std::string& name,
                                  const std::string& library = "probe_module.so") {
        const std::string path = WorkFolder() + "/" + name + ".bqx";
        std::filesystem::copy_file(
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / library, path);
        return path;
    }

    static AppOptions WithFiles(const Lines& files) {
        return {.modules = Lines{}, .extraToolFiles = files};
    }

    // The calls since the last time.
    static Lines Calls() {
        Lines calls;
        std::ifstream log("calls.log");
        for (std::string line; std::getline(log, line);) calls.push_back(line);
        std::filesystem::remove("calls.log");
        return calls;
    }
};
