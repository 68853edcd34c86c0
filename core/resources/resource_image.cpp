#include "core/resources/resource_image.h"

#include <algorithm>
#include <charconv>

using namespace image_format;

namespace {

int LeadingNumber(std::string_view text) {
    int16_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

std::string JoinSlices(const ResourceTable& table) {
    const std::string_view locator = table.Find(ResourceType::ImageData, kLocatorId);
    const size_t blank = locator.find(' ');
    if (blank == std::string_view::npos) return {};
    const size_t total = std::max(0, LeadingNumber(locator));

    std::string image;
    for (int id = LeadingNumber(locator.substr(blank + 1)); image.size() < total; ++id) {
        const std::string_view slice = table.Find(ResourceType::ImageData, id);
        if (slice.empty()) return {};
        image += slice.substr(0, total - image.size());
    }
    return image;
}

ImageStream StreamAt(std::string_view bytes, size_t offset) {
    ImageStream stream(bytes);
    stream.ResBytesRead(offset);
    return stream;
}

}  // namespace

bool ResourceImage::ResImageLoad(const ResourceTable& table) { return Open(JoinSlices(table)); }

bool ResourceImage::Open(std::string bytes) {
    ResImageFree();
    ImageStream header(bytes);
    const uint32_t magic = header.Long();
    const int version = header.Word();
    const int count = header.Word();
    const uint32_t indexOffset = header.Long();
    const bool known = version == kOldVersion || (version == kVersion && magic == kMagic);
    if (header.Failed() || !known) return false;

    ImageStream index = StreamAt(bytes, indexOffset);
    for (int i = 0; i < count && !index.Failed(); ++i) {
        index_.push_back({index.Word(), Kind{index.Word()}, index.Long(), index.Long()});
    }
    if (index.Failed()) index_.clear();
    version_ = version;
    bytes_ = std::move(bytes);
    return true;
}

const ResourceImage::Entry* ResourceImage::ResEntryAt(size_t position) const {
    return position < index_.size() ? &index_[position] : nullptr;
}

const ResourceImage::Entry* ResourceImage::Find(Kind kind, int id) const {
    const auto found = std::ranges::find_if(
        index_, [&](const Entry& entry) { return entry.kind == kind && entry.id == id; });
    return found == index_.end() ? nullptr : &*found;
}

ImageStream ResourceImage::ResRecordSeek(Kind kind, int id) const {
    const Entry* entry = Find(kind, id);
    ImageStream stream = StreamAt(bytes_, entry ? entry->offset : 0);
    if (!entry) stream.Fail();
    return stream;
}

std::optional<MenuDefinition> ResourceImage::ResMenuGet(int id) const {
    return ReadMenu(ResRecordSeek(Kind::MenuBar, id));
}

WindowDefinition ResourceImage::ResWinDefGet(int id, Kind kind) const {
    return ReadWindow(ResRecordSeek(kind, id), version_);
}

std::optional<std::string> ResourceImage::ResStringGet(int id, Kind kind) const {
    const Entry* entry = Find(kind, id);
    if (!entry) return std::nullopt;
    ImageStream stream = StreamAt(bytes_, entry->offset);
    const std::string_view text = stream.ResBytesRead(entry->size);
    if (stream.Failed()) return std::nullopt;
    return std::string(text);
}

std::optional<FontRecord> ResourceImage::ResFontGet(int id) const {
    return ReadFont(ResRecordSeek(Kind::Font, id));
}

std::optional<ValueRecord> ResourceImage::ResValueRecordGet(int id) const {
    return ReadValue(ResRecordSeek(Kind::Value, id));
}

uint32_t ResourceImage::ResValueRecordValueGet(int id) const {
    return ResValueRecordGet(id).value_or(ValueRecord()).second;
}

std::optional<std::string> ResourceImage::ResValueRecordTextGet(int id, int key) const {
    return ReadValueText(ResRecordSeek(Kind::Value, id), key);
}
