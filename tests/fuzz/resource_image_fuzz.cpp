/*
 * Opens the input as a resource image and looks up its first entries, both through a small cache
 * and directly. No result is compared, so odd contents only have to be survived.
 */
#include <algorithm>

#include "core/resources/resource_cache.h"
#include "tests/fuzz/fuzz_target.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Kind = ResourceImage::Kind;
    ResourceImage image;
    image.Open(std::string(reinterpret_cast<const char*>(data), size));
    ResourceCache cache(image);
    cache.ResCacheBudgetSet(100);
    for (size_t i = 0; i < std::min<size_t>(image.ResEntryCount(), 16); ++i) {
        const ResourceImage::Entry entry = *image.ResEntryAt(i);
        // Each id is also asked for under kinds that its entry may not have.
        for (const Kind kind :
             {entry.kind, Kind::OtherWindowText, Kind::WindowText, Kind::MenuText}) {
            cache.ResLookup(kind, entry.id, 1, 1);
        }
        image.ResFontGet(entry.id);
        image.ResValueRecordValueGet(entry.id);
        image.ResValueRecordTextGet(entry.id, 1);
    }
    return 0;
}
