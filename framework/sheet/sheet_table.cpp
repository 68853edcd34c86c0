#include "framework/sheet/sheet_table.h"

#include <algorithm>
#include <cstdlib>

namespace {

// How near the pointer must be to a border to take hold of it.
constexpr int32_t kBorderReach = 40;
// The last lines may be scrolled up until they fill only this much of the window.
constexpr int kScrollEndPercent = 80;

template <typename T>
void MoveElement(std::vector<T>& list, int from, int to, const T& filler) {
    const int count = static_cast<int>(list.size());
    if (from >= count) {
        if (to < count) list.insert(list.begin() + to, filler);
        return;
    }
    if (to >= count) list.resize(static_cast<size_t>(to) + 1, filler);
    const auto moved = list.begin() + from;
    const auto target = list.begin() + to;
    if (to < from) {
        std::rotate(target, moved, moved + 1);
    } else {
        std::rotate(moved, moved + 1, target + 1);
    }
}

bool CanExist(int index) { return index >= 0 && index < TShtTable::kMaxCount; }

ShtZone ZoneOf(int32_t position, ShtExtent extent) {
    if (std::abs(position - extent.end) < kBorderReach) return ShtZone::Border;
    if (position < (extent.start + extent.end) / 2) return ShtZone::FirstHalf;
    return position < extent.end ? ShtZone::SecondHalf : ShtZone::Beyond;
}

}  // namespace

void ShtMoveCell(std::vector<TShtCell>& cells, int from, int to) {
    if (CanExist(from) && CanExist(to)) MoveElement(cells, from, to, {});
}

TShtRow* TShtTable::Find(int index) {
    return index >= 0 && index < Count() ? &lines_[static_cast<size_t>(index)] : nullptr;
}

const TShtRow* TShtTable::Find(int index) const {
    return index >= 0 && index < Count() ? &lines_[static_cast<size_t>(index)] : nullptr;
}

TShtRow* TShtTable::FindOrMake(int index) {
    if (CanExist(index) && index >= Count()) {
        lines_.resize(static_cast<size_t>(index) + 1, {{}, defaultSize, {}});
    }
    return Find(index);
}

bool TShtTable::Insert(int index) {
    if (!Find(index)) return FindOrMake(index) != nullptr;
    if (Count() == kMaxCount) return false;
    lines_.insert(lines_.begin() + index, {{}, defaultSize, {}});
    if (index < top_) ++top_;
    return true;
}

bool TShtTable::Delete(int index) {
    if (!Find(index)) return false;
    lines_.erase(lines_.begin() + index);
    if (index <= top_ && top_ > 0) --top_;
    return true;
}

void TShtTable::Move(int from, int to) {
    if (CanExist(from) && CanExist(to)) MoveElement(lines_, from, to, {{}, defaultSize, {}});
}

void TShtTable::Clear() {
    lines_.clear();
    top_ = 0;
}

int TShtTable::Clamp(int64_t index) const {
    return static_cast<int>(std::clamp<int64_t>(index, 0, std::max(Count() - 1, 0)));
}

std::optional<ShtExtent> TShtTable::ExtentOf(int index) const {
    if (index < top_ || !Find(index)) return std::nullopt;
    int32_t start = stripSize;
    for (int i = top_; i < index; ++i) {
        start += Find(i)->size;
        if (start > windowSize) return std::nullopt;
    }
    return ShtExtent{start, start + Find(index)->size};
}

ShtExtent TShtTable::ExtentOf(int first, int last) const {
    ShtExtent extent{first < 0 ? 0 : stripSize, stripSize};
    for (int i = top_; i <= last && i < Count() && extent.end <= windowSize; ++i) {
        extent.end += Find(i)->size;
        if (i < first) extent.start = extent.end;
    }
    // What lies beyond the last line may still show lines that have just gone.
    if (last >= Count()) extent.end = windowSize;
    return extent;
}

std::optional<int> TShtTable::Overflow(int from, int step, int percent) const {
    const int64_t room = int64_t{windowSize} * percent / 100;
    int64_t used = stripSize;
    for (int i = from; const TShtRow* line = Find(i); i += step) {
        used += line->size;
        if (used > room) return i;
    }
    return std::nullopt;
}

std::optional<int> TShtTable::OverflowForward(int from, int percent) const {
    return Overflow(from, 1, percent);
}

std::optional<int> TShtTable::OverflowBackward(int from, int percent) const {
    return Overflow(from, -1, percent);
}

int TShtTable::ScrollMaximum() const {
    return std::max(OverflowBackward(Count() - 1, kScrollEndPercent).value_or(0), top_);
}

ShtHit TShtTable::Hit(int32_t position) const {
    ShtExtent extent{0, stripSize};
    if (position < stripSize + kBorderReach) return {-1, ZoneOf(position, extent), extent};
    for (int i = top_; i < Count(); ++i) {
        extent = {extent.end, extent.end + Find(i)->size};
        const ShtZone zone = ZoneOf(position, extent);
        if (zone != ShtZone::Beyond) return {i, zone, extent};
    }
    return {};
}

ShtHit TShtTable::HitClamped(int32_t position) const {
    const ShtHit hit = Hit(position);
    if (hit.index >= 0) return hit;
    if (hit.zone == ShtZone::Beyond) return {Count() - 1, ShtZone::SecondHalf, {}};
    return {top_, ShtZone::FirstHalf, {}};
}
