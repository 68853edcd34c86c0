// One binary's image of window definitions and menus. It reports nothing: whatever is absent or
// malformed comes back empty.
#pragma once

#include "core/resources/image_format.h"
#include "core/resources/image_records.h"
#include "core/resources/resource_table.h"

class ResourceImage {
public:
    using Kind = image_format::RecordKind;

    struct Entry {
        int id = 0;
        Kind kind = Kind::MenuBar;
        uint32_t size = 0;
        uint32_t offset = 0;
    };

    // Joins the image's slices and opens it. False when a slice is missing or the header is
    // refused; the image is then empty.
    bool ResImageLoad(const ResourceTable& table);
    bool Open(std::string bytes);
    void ResImageFree() { *this = {}; }

    std::optional<MenuDefinition> ResMenuGet(int id) const;
    WindowDefinition ResWinDefGet(int id, Kind kind = Kind::Window) const;
    std::optional<std::string> ResStringGet(int id, Kind kind = Kind::Text) const;
    std::optional<FontRecord> ResFontGet(int id) const;
    std::optional<ValueRecord> ResValueRecordGet(int id) const;
    uint32_t ResValueRecordValueGet(int id) const;
    std::optional<std::string> ResValueRecordTextGet(int id, int key) const;

    int ResVersionGet() const { return version_; }
    size_t ResEntryCount() const { return index_.size(); }
    const Entry* ResEntryAt(size_t position) const;
    const Entry* Find(Kind kind, int id) const;

    // A stream from the record's start to the image's end; failed when there is no such record.
    ImageStream ResRecordSeek(Kind kind, int id) const;

private:
    std::string bytes_;
    int version_ = 0;
    std::vector<Entry> index_;
};
