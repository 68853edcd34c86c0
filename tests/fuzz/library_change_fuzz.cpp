// Changes a library that may be damaged: adds a part, renames one, deletes another and replaces a
// third, and opens it again. A part that could be read before and was not changed still reads the
// same, and a change that was made is there.
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>

#include "modules/libraries/store/lib_record.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/modules/libraries/sample_parts.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace libraries;

void Require(bool holds) {
    if (!holds) std::abort();
}

// What a part holds besides its name, by its name.
using Readable = std::map<std::string, std::string>;

std::optional<std::string> Summary(const LibRecord& library, const LibIndexEntry& entry) {
    try {
        const auto type = library.ReadPart(entry, true);
        std::string summary = std::to_string(static_cast<int>(type->function)) + ':';
        const auto picture = type->picture->PICBUFFERGET();
        summary.append(picture.begin(), picture.end());
        if (type->dataBlock)
            summary.append(type->dataBlock->Bytes().begin(), type->dataBlock->Bytes().end());
        if (type->internalFile) summary += '\1';
        return summary;
    } catch (const LibFailure&) {
        return std::nullopt;
    }
}

// Parts whose name is given twice are left out: which of them a name finds is not the point here.
Readable ReadableParts(const LibRecord& library) {
    Readable parts;
    std::map<std::string, int> uses;
    for (const LibIndexEntry& entry : library.Parts().Entries()) {
        if (++uses[entry.name] > 1) parts.erase(entry.name);
        if (uses[entry.name] > 1) continue;
        if (const auto summary = Summary(library, entry)) parts[entry.name] = *summary;
    }
    return parts;
}

const std::string kAdded =
    "\x01"
    "added";
const std::string kRenamed =
    "\x01"
    "renamed";

}  // namespace

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFolder folder;
    const FilePath path(folder.Write("changed.clf", {reinterpret_cast<const char*>(data), size}));
    Readable before;
    std::optional<std::string> renamed;
    std::optional<std::string> deleted;
    std::optional<std::string> replaced;
    bool changed = false;
    {
        LibRecord library(path, 1);
        try {
            library.Open([](std::string_view) {});
        } catch (const LibFailure&) {
            return 0;
        } catch (const ReadOnlyLibrary&) {
            return 0;
        }
        if (library.IsReadOnly()) return 0;
        if (library.Parts().Find(kAdded) || library.Parts().Find(kRenamed)) return 0;
        before = ReadableParts(library);
        try {
            library.AddPart(*SamplePart(kAdded, "added"), true);
            if (before.size() >= 2) {
                renamed = before.begin()->first;
                deleted = before.rbegin()->first;
                Require(library.RenamePart(*library.Parts().Find(*renamed), kRenamed));
                library.DeletePart(*library.Parts().Find(*deleted));
            }
            if (before.size() >= 3) {
                replaced = std::next(before.begin())->first;
                library.ReplacePart(*library.Parts().Find(*replaced),
                                    *SamplePart(*replaced, "added"), true);
            }
            library.UpdateIndex();
            changed = true;
        } catch (const LibFailure&) {
            // A change that failed part of the way may have left its own parts in either state.
            changed = false;
        }
    }

    // A library never shrinks.
    Require(std::filesystem::file_size(path.FILESTRINGGET()) >= size);
    LibRecord again(path, 1);
    try {
        again.Open([](std::string_view) {});
    } catch (const LibFailure&) {
        std::abort();
    }
    const Readable after = ReadableParts(again);
    for (const auto& [name, summary] : before) {
        if (name == renamed || name == deleted || name == replaced) continue;
        Require(after.contains(name) && after.at(name) == summary);
    }
    if (!changed) return 0;
    Require(after.contains(kAdded));
    if (renamed) {
        Require(!after.contains(*renamed));
        Require(after.contains(kRenamed) && after.at(kRenamed) == before.at(*renamed));
    }
    if (deleted) Require(!after.contains(*deleted));
    if (replaced) Require(after.contains(*replaced) && after.at(*replaced) == after.at(kAdded));
    return 0;
}
