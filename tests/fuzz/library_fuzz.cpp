// Opens a library, by its index and by rebuilding it, and reads every part.
#include "modules/libraries/store/lib_record.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/scratch_folder.h"

namespace {

// The outer handler covers the whole body, so a library that does not open ends the read quietly.
// A part that fails is caught inside the loop, and the parts after it are still read.
void ReadEveryPart(const std::string& path) try {
    libraries::LibRecord library(FilePath(path), 1);
    library.Open([](std::string_view) {});
    for (const libraries::LibIndexEntry& entry : library.Parts().Entries()) {
        try {
            LRCT frame;
            library.ReadPart(entry, true)->picture->PICRECTGET(frame);
        } catch (const libraries::LibFailure&) {
            continue;
        }
    }
} catch (const libraries::LibFailure&) {
    return;
}

}  // namespace

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFolder folder;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ReadEveryPart(folder.Write("as it is.clf", bytes));
    // The same bytes behind a fixed beginning, so that they are also tried as the contents of a
    // library that starts this way.
    ReadEveryPart(folder.Write("no index.clf", "(F1(y00000000)" + bytes));
    return 0;
}
