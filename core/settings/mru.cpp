/*
 * The constructor reads the list from its section of the state file, MRUADD and MRUGET work on the
 * items in memory, and the destructor writes them back in one call. An added item therefore
 * reaches the disk only when the object is destroyed. Item 0 is the most recent; it is kept under
 * MruString000, MruShort000 and MruLong000.
 */
#include "core/settings/mru.h"

#include <algorithm>
#include <cstdlib>

#include "core/settings/settings.h"
#include "core/strings/bounded_string.h"
#include "core/strings/format.h"

namespace {

constexpr std::string_view kDepthKey = "MruDepth";
constexpr std::string_view kTextKey = "MruString";
constexpr std::string_view kShortKey = "MruShort";
constexpr std::string_view kLongKey = "MruLong";
constexpr int kMaxDepth = 1000;  // Keys are numbered with three digits.

std::string Numbered(std::string_view key, int index) { return StrFormat("%s%3.3d", key, index); }

uint32_t ReadNumber(std::string_view section, std::string_view key) {
    const std::string text = INIGETSTRING(EINIFILE::State, section, key);
    return static_cast<uint32_t>(std::strtoull(text.c_str(), nullptr, 10));
}

}  // namespace

Mru::Mru(std::string_view section, int depth) : section_(section), depth_(depth) {
    if (section_.empty()) return;
    if (const auto stored = IniFind(EINIFILE::State, section_, kDepthKey)) {
        // Only the upper end is cut: a stored 5000 becomes 1000, while 0, a negative number or a
        // text without digits leaves a list that takes no items.
        depth_ = std::min(StrToLong(*stored), kMaxDepth);
    }
    for (int i = 0; i < depth_; ++i) {
        MruItem item = {INIGETSTRING(EINIFILE::State, section_, Numbered(kTextKey, i))};
        // A number without text is skipped, so the later items move up.
        if (item.text.empty()) continue;
        item.shortValue = static_cast<uint16_t>(ReadNumber(section_, Numbered(kShortKey, i)));
        item.longValue = ReadNumber(section_, Numbered(kLongKey, i));
        // Closing a gap leaves the last item in the file twice.
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
}

Mru::~Mru() {
    if (section_.empty()) return;
    std::vector<IniLine> lines = {{std::string(kDepthKey), StrFormat("%d", depth_)}};
    for (int i = 0; const MruItem& item : items_) {
        lines.push_back({Numbered(kTextKey, i), item.text});
        lines.push_back({Numbered(kShortKey, i), StrFormat("%u", item.shortValue)});
        lines.push_back({Numbered(kLongKey, i), StrFormat("%lu", item.longValue)});
        ++i;
    }
    IniSetLines(EINIFILE::State, section_, lines);
}

bool Mru::MRUADD(std::string_view text, uint16_t shortValue, uint32_t longValue) {
    if (depth_ <= 0) return false;
    const MruItem item = {std::string(text), shortValue, longValue};
    // Equality covers the text and both numbers, so the same text with another number stays a
    // separate item.
    std::erase(items_, item);
    items_.insert(items_.begin(), item);
    if (MRUITEMCOUNTGET() > depth_) items_.pop_back();
    return true;
}

const MruItem* Mru::MRUGET(int index) const {
    return index >= 0 && index < MRUITEMCOUNTGET() ? &items_[static_cast<size_t>(index)] : nullptr;
}
