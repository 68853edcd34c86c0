// The raw resources that the resource compiler builds into each binary.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

enum class ResourceType : uint16_t {
    Cursor = 1,  // cursors, bitmaps and icons are sketches (docs/resources.md)
    Bitmap = 2,
    Icon = 3,
    String = 6,
    ImageData = 10,  // the locator and the slices of the resource image
    Picture = 1000,
};

struct RawResource {
    ResourceType type;
    int id;
    std::string_view bytes;
};

struct ResourceTable {
    std::span<const RawResource> entries;  // sorted by type, then by id

    // Empty when there is no such resource. The bytes last as long as the process.
    std::string_view Find(ResourceType type, int id) const;
};

// The name under which a module file exports its table.
inline constexpr char kModuleResourcesSymbol[] = "QxModuleResources";

extern "C" const ResourceTable QxCoreResources;
