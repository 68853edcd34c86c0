#include "core/resources/resource_cache.h"

#include <algorithm>

namespace {

template <typename Value>
ResourceCache::Result ResultOf(std::optional<Value> value) {
    if (!value) return {};
    return std::move(*value);
}

}  // namespace

const ResourceCache::Result& ResourceCache::ResLookup(Kind kind, int id, int item, int key) {
    const Key wanted{kind, id, item, key};
    const auto found = std::ranges::find(kept_, wanted, &Kept::key);
    if (found != kept_.end()) return found->result;

    Result result = Fetch(wanted);
    size_t charge = 0;
    if (kind <= Kind::Window) {
        if (const ResourceImage::Entry* entry = image_.Find(kind, id)) {
            charge = static_cast<uint16_t>(entry->size);
            MakeRoom(charge);
        }
    } else if (const auto* text = std::get_if<std::string>(&result)) {
        charge = text->size();
    }
    charged_ += charge;
    return kept_.emplace_back(Kept{wanted, charge, std::move(result)}).result;
}

void ResourceCache::ResCacheBudgetSet(size_t bytes) {
    budget_ = bytes;
    MakeRoom(0);
}

void ResourceCache::MakeRoom(size_t bytes) {
    while (!kept_.empty() && charged_ + bytes > budget_) {
        charged_ -= kept_.front().charge;
        kept_.pop_front();
    }
}

ResourceCache::Result ResourceCache::Fetch(const Key& key) const {
    const auto record = [&](Kind kind) { return image_.ResRecordSeek(kind, key.id); };
    const auto controlText = [&](Kind kind) {
        return ResultOf(ReadControlText(record(kind), image_.ResVersionGet(), key.item, key.key));
    };
    switch (key.kind) {
        case Kind::MenuBar: return ResultOf(image_.ResMenuGet(key.id));
        case Kind::OtherWindow:
        case Kind::Window: {
            WindowDefinition window = image_.ResWinDefGet(key.id, key.kind);
            if (window.empty()) return {};
            return window;
        }
        case Kind::WordTable: return ResultOf(ReadWordTable(record(key.kind)));
        case Kind::Text:
        case Kind::OtherText: return ResultOf(image_.ResStringGet(key.id, key.kind));
        case Kind::OtherWindowText: return controlText(Kind::OtherWindow);
        case Kind::WindowText: return controlText(Kind::Window);
        case Kind::MenuText:
            return ResultOf(ReadMenuText(record(Kind::MenuBar), key.item, key.key));
        default: return {};
    }
}
