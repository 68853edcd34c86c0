// usage: library_builder LIBRARY SOURCE...    makes a library file of the parts in the sources
//        library_builder --sheet PICTURE SHAPES (NAME SOURCE)...    draws the parts of libraries
#include <cstdio>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "modules/libraries/format/type_record.h"
#include "modules/libraries/store/lib_record.h"
#include "tools/library_builder/part_source.h"
#include "tools/library_builder/parts_sheet.h"

namespace {

// The same at every build, and different once the part has changed.
int32_t FixedStamp(DevTypeRec& type) {
    constexpr uint32_t kPrime = 16777619;
    uint32_t hash = 0;
    // The bytes of the encoded record enter the hash in turn, with the product wrapping at 32
    // bits, so their order counts as well as their values.
    for (const unsigned char byte : libraries::EncodeTypeRecord(type))
        hash = (hash ^ byte) * kPrime;
    // The shift clears the sign bit and the 1 keeps the stamp from being zero: a hash of 0 gives
    // 1, and one of 0xFFFFFFFF gives 0x7FFFFFFF.
    return static_cast<int32_t>(hash >> 1 | 1);
}

std::vector<library_builder::Part> ReadParts(library_builder::PartReader& reader,
                                             const char* source) {
    const auto text = platform::ReadWholeFile(source);
    if (!text) throw std::runtime_error(std::string(source) + ": cannot be read");
    return reader.Read(resources::ParseStatements(source, *text));
}

void DrawSheet(const char* path, const char* shapes, std::span<char*> namesAndSources) {
    library_builder::PartReader reader;
    // Only the shapes matter here: the reader keeps them for the sources that follow, and parts in
    // this file are dropped.
    ReadParts(reader, shapes);
    library_builder::PartsSheet sheet;
    for (size_t i = 0; i + 1 < namesAndSources.size(); i += 2) {
        sheet.AddLibrary(namesAndSources[i], ReadParts(reader, namesAndSources[i + 1]));
    }
    if (!platform::WriteWholeFile(path, sheet.Svg())) {
        throw std::runtime_error(std::string(path) + ": cannot be written");
    }
}

void Build(const char* path, std::span<char*> sources) {
    // One reader serves all the sources, so a part can use shapes from a file named earlier on the
    // command line, but not from a later one.
    library_builder::PartReader reader;
    libraries::LibRecord library(FilePath(path), 1);
    library.Create();
    for (const char* source : sources) {
        for (const auto& [part, symbol] : ReadParts(reader, source)) {
            // Looked up in the library itself, so a name repeated in another source is refused as
            // well.
            if (library.Parts().Find(part->name)) {
                throw std::runtime_error(std::string(source) + ": a second part " + part->name);
            }
            part->stamp = FixedStamp(*part);
            library.AddPart(*part, false);
        }
    }
    // Runs once, after the last part; an exception on the way skips it.
    library.UpdateIndex();
}

}  // namespace

int main(int argc, char** argv) try {
    // Building needs at least three arguments: the program, the library and one source.
    if (argc < 3) throw std::runtime_error("usage: library_builder LIBRARY SOURCE...");
    DirInit();
    if (std::string_view(argv[1]) != "--sheet") {
        Build(argv[1], {argv + 2, argv + argc});
    } else if (argc >= 6 && argc % 2 == 0) {
        // An even argc of at least 6 means that whole pairs follow: for --sheet out.svg s.parts
        // Gates g.parts it is 6, which leaves one name and its source in the span.
        DrawSheet(argv[2], argv[3], {argv + 4, argv + argc});
    } else {
        throw std::runtime_error("usage: library_builder --sheet PICTURE SHAPES (NAME SOURCE)...");
    }
    return 0;
} catch (const libraries::ReadOnlyLibrary& library) {
    // Replacing it would leave that copy writing into a file that is gone.
    if (library.heldElsewhere) {
        std::fprintf(stderr,
                     "%s: the library is open for changes in another running copy of Quindarvel; "
                     "close it there and build again\n",
                     argv[1]);
    } else {
        std::fprintf(stderr, "%s: the library is read only\n", argv[1]);
    }
    return 1;
} catch (const libraries::LibFailure& failure) {
    // argv[1] names the library here, as only Build works with one; too few arguments end in the
    // handler below instead.
    std::fprintf(stderr, "%s: cannot be written (location 0x%X)\n", argv[1],
                 static_cast<unsigned>(failure.location));
    return 1;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
