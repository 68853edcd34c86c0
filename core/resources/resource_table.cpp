/*
 * Binary-searches the table by type and then id, and checks the hit, since lower_bound stops at
 * the next larger entry when none matches.
 */
#include "core/resources/resource_table.h"

#include <algorithm>
#include <utility>

std::string_view ResourceTable::Find(ResourceType type, int id) const {
    const auto keyOf = [](const RawResource& entry) { return std::pair(entry.type, entry.id); };
    const auto found = std::ranges::lower_bound(entries, std::pair(type, id), {}, keyOf);
    if (found == entries.end() || found->type != type || found->id != id) return {};
    return found->bytes;
}
