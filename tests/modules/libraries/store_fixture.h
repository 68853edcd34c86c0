// A library file in a scratch folder.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "modules/libraries/store/lib_record.h"
#include "tests/modules/libraries/sample_parts.h"
#include "tests/support/scratch_folder.h"

namespace libraries {

// The records made here all name the same file, a.clf in the scratch folder, so a test can change
// it through one and check it through another.
class StoreTest : public testing::Test {
protected:
    using Parts = std::vector<std::pair<std::string, std::string>>;  // names and data

    // Leaves the index unwritten: a test that needs it on disk calls UpdateIndex itself.
    LibRecord Created(const Parts& parts = {}) const {
        LibRecord library(FilePath(folder / "a.clf"), 1);
        library.Create();
        for (const auto& [name, data] : parts) library.AddPart(*SamplePart(name, data), true);
        return library;
    }

    // Clears the flag first, so it tells whether this latest opening called back.
    LibRecord Opened() {
        rebuilt = false;
        LibRecord library(FilePath(folder / "a.clf"), 1);
        library.Open([&](std::string_view) { rebuilt = true; });
        return library;
    }

    // A part without a data block is listed with an empty string, the same value from which
    // SamplePart makes such a part.
    static Parts Contents(const LibRecord& library) {
        Parts parts;
        for (const LibIndexEntry& entry : library.Parts().Entries()) {
            const auto type = library.ReadPart(entry, true);
            EXPECT_EQ(type->name, entry.name);
            const auto data = type->dataBlock ? type->dataBlock->Bytes() : std::span<uint8_t>();
            parts.emplace_back(entry.name, std::string(data.begin(), data.end()));
        }
        return parts;
    }

    ScratchFolder folder;
    bool rebuilt = false;
};

}  // namespace libraries
