// Look-ups in a resource image that keep their results, oldest out first, within a budget of bytes.
#pragma once

#include <list>
#include <variant>

#include "core/resources/resource_image.h"

class ResourceCache {
public:
    using Kind = ResourceImage::Kind;
    using Result =
        std::variant<std::monostate, MenuDefinition, WindowDefinition, WordTable, std::string>;

    explicit ResourceCache(const ResourceImage& image) : image_(image) {}

    // For the kinds of keyed texts, `item` is the control id or the menu tag and `key` the text's
    // key. Absence is remembered too. The result lasts until the next call.
    const Result& ResLookup(Kind kind, int id, int item = 0, int key = 0);

    void ResCacheBudgetSet(size_t bytes);

private:
    struct Key {
        Kind kind;
        int id, item, key;
        bool operator==(const Key&) const = default;
    };
    struct Kept {
        Key key;
        size_t charge;
        Result result;
    };

    Result Fetch(const Key& key) const;
    void MakeRoom(size_t bytes);

    const ResourceImage& image_;
    std::list<Kept> kept_;
    size_t charged_ = 0;
    size_t budget_ = 10000;
};
