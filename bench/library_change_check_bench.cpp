// What the look at a library's file before each change costs, against the change itself, in a
// folder of 10,000 other files.
#include <cstdio>
#include <string>

#include "bench/crowded_folder.h"
#include "modules/libraries/format/lib_stream.h"
#include "modules/libraries/store/lib_record.h"
#include "platform/file_system.h"
#include "tests/modules/libraries/sample_parts.h"

int main() {
    const CrowdedFolder folder(10000);
    libraries::LibRecord library(FilePath(folder / "parts.clf"), 1);
    library.Create();
    for (int part = 0; part < 30; ++part)
        library.AddPart(*SamplePart("P" + std::to_string(part)), true);
    library.UpdateIndex();

    int added = 0;
    const double change = BestMicroseconds(20, [&] {
        library.AddPart(*SamplePart("N" + std::to_string(added++)), true);
        library.UpdateIndex();
    });
    // Both changes look once each: the name's stamp, and the opened file's stamp and index
    // position.
    const std::string path = folder / "parts.clf";
    const double check = BestMicroseconds(20, [&] {
        for (int look = 0; look < 2; ++look) {
            const auto byName = platform::StampOf(path);
            libraries::LibStream stream(path, platform::FileAccess::ReadWrite,
                                        libraries::LibraryForm::Current,
                                        libraries::Location::OpenFile);
            stream.Seek(6);
            const bool same = stream.Stamp() == byName && stream.Bytes(10).size() == 10;
            stream.Close();
            if (!same) std::abort();
        }
    });
    // The change opens the file anyway; only what comes on top of that is the check's.
    const double opening = BestMicroseconds(20, [&] {
        for (int look = 0; look < 2; ++look) {
            libraries::LibStream stream(path, platform::FileAccess::ReadWrite,
                                        libraries::LibraryForm::Current,
                                        libraries::Location::OpenFile);
            stream.Close();
        }
    });
    std::printf("change_us: %.1f\nopen_and_check_us: %.1f\nopen_only_us: %.1f\n", change, check,
                opening);
    std::printf("check_share_percent: %.3f\n", 100 * (check - opening) / change);
}
