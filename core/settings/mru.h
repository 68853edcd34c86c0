// A short list of recently used items, most recent first, kept in a section of the state file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct MruItem {
    std::string text;
    uint16_t shortValue = 0;
    uint32_t longValue = 0;

    bool operator==(const MruItem&) const = default;
};

class Mru {
public:
    // Loads the list; a stored depth replaces the given one. With no section nothing is stored.
    Mru(std::string_view section, int depth);
    // Stores the list.
    ~Mru();
    Mru(const Mru&) = delete;
    Mru& operator=(const Mru&) = delete;

    int MRUDEPTHGET() const { return depth_; }
    int MRUITEMCOUNTGET() const { return static_cast<int>(items_.size()); }
    // Puts the item at the head, or moves it there. False when the list has no depth.
    bool MRUADD(std::string_view text, uint16_t shortValue = 0, uint32_t longValue = 0);
    // Valid until the list changes; null when there is no such item.
    const MruItem* MRUGET(int index) const;

private:
    std::string section_;
    int depth_;
    std::vector<MruItem> items_;
};
