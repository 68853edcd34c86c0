// usage: resource_compiler BINARY SYMBOL OUTPUT_FOLDER SOURCE...
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tools/resource_compiler/compiler.h"

namespace {

std::string ReadAll(std::ifstream& file) { return {std::istreambuf_iterator<char>(file), {}}; }

// A file that keeps its date spares its users a rebuild.
void WriteIfChanged(const std::string& path, const std::string& text) {
    // Both sides are read as bytes, hence the binary mode. An old file that is missing or cannot
    // be opened counts as changed.
    if (std::ifstream old(path, std::ios::binary); old && ReadAll(old) == text) return;
    std::ofstream file(path, std::ios::binary);
    file << text;
    // Closing flushes the buffer, so that a full disk shows in the stream's state before the check
    // below.
    file.close();
    if (!file) throw std::runtime_error(path + ": cannot be written");
}

}  // namespace

// The handler belongs to the whole function: an exception from the body ends as its message on
// stderr and exit code 1.
int main(int argc, char** argv) try {
    if (argc < 4)
        throw std::runtime_error("usage: resource_compiler BINARY SYMBOL FOLDER SOURCE...");
    std::vector<resources::SourceFile> sources;
    for (int i = 4; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        if (!file) throw std::runtime_error(std::string(argv[i]) + ": cannot be read");
        sources.push_back({argv[i], ReadAll(file)});
    }
    // Comes before the first write, so a source refused here leaves the old outputs untouched.
    const resources::CompiledResources compiled = resources::Compile(argv[1], sources);
    const std::string folder = argv[3];
    WriteIfChanged(folder + "/ids.h", compiled.header);
    WriteIfChanged(folder + "/table.cpp", resources::TableSource(compiled, argv[2]));
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
