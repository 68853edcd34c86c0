/*
 * Keeps a part's pins in order, together with which are selected and which shape each one has. Two
 * things must hold after each change: an entry's `row` is its index in `entries_`, and
 * `selectedCount_` is the number of entries marked as selected. Methods that add, remove or move
 * entries restore both before they call Changed, which tells the observer. Single selection
 * changes go through SelectItem and DeselectItem, which pass them on to the shape.
 */
#include "modules/symboleditor/pins/pin_list.h"

#include <algorithm>
#include <utility>

#include "modules/symboleditor/canvas/symbol_drawing.h"
#include "modules/symboleditor/shapes/pin_shape.h"

namespace symboleditor {
namespace {

bool IsSelected(const std::shared_ptr<PinEntry>& entry) { return entry->selected; }

bool IsFree(const PinEntry& entry, PinKind kind) { return entry.kind == kind && !entry.HasShape(); }

void MatchShapeSelection(const PinEntry& entry) {
    if (SymbolDrawing* drawing = entry.shape ? entry.shape->Owner() : nullptr) {
        drawing->SetSelected(*entry.shape, entry.selected);
    }
}

}  // namespace

void PinList::Changed() {
    if (observer_) observer_->PinsChanged();
}

// An entry of another chain may have a row that is in range here, so the pointer found at that row
// decides.
bool PinList::IsInPinList(const PinEntry* entry) const {
    return entry && entry->row < entries_.size() && entries_[entry->row].get() == entry;
}

void PinList::Append(PinChain chain) {
    for (auto& entry : chain) {
        entry->row = entries_.size();
        selectedCount_ += entry->selected;
        entries_.push_back(std::move(entry));
    }
    Changed();
}

PinChain PinList::DetachList() {
    DeselectAllRows();
    PinChain chain = std::exchange(entries_, {});
    Changed();
    return chain;
}

void PinList::DeleteSelected(const std::function<void(PinEntry&)>& beforeDeleting) {
    // Removing a shape deselects its entry, so the choice is made first.
    PinChain doomed;
    PinChain kept;
    for (const auto& entry : entries_) (entry->selected ? doomed : kept).push_back(entry);
    // `doomed` shares ownership, so the entries live until the method ends, and the list still
    // holds them while the callbacks run.
    for (const auto& entry : doomed) beforeDeleting(*entry);
    entries_ = std::move(kept);
    selectedCount_ = 0;
    Reordered();
}

// Shapes

void PinList::RememberCursor() {
    PinEntry* first = FirstSelected();
    nextPinCursor_ = first ? first->weak_from_this() : PinRef();
}

// Searches the list as a ring: with 5 entries and the cursor on row 3, the order is 3, 4, 0, 1, 2.
// The cursor stays put, and the next search passes over what has been placed since. Null if the
// cursor's entry has gone.
PinEntry* PinList::FindFreeEntry(PinKind kind) const {
    const auto cursor = nextPinCursor_.lock();
    if (!IsInPinList(cursor.get())) return nullptr;
    for (size_t ahead = 0; ahead < entries_.size(); ++ahead) {
        PinEntry& entry = *entries_[(cursor->row + ahead) % entries_.size()];
        if (IsFree(entry, kind)) return &entry;
    }
    return nullptr;
}

PinEntry& PinList::BindShapeToPinRec(TPinShape& shape, PinEntry* preferred, bool isBus) {
    const PinKind kind = isBus ? PinKind::Bus : PinKind::Pin;
    PinEntry* entry = preferred ? preferred : FindFreeEntry(kind);
    // A preferred entry that is placed, of the wrong kind or not in this list is not replaced by a
    // free one; a new entry is made.
    const bool isNew = !IsInPinList(entry) || !IsFree(*entry, kind);
    if (isNew) {
        entry = &AppendPin(entries_, kind, MakeDefaultPinName(entries_));
        entry->row = entries_.size() - 1;
    }
    entry->shape = &shape;
    Changed();
    if (isNew && observer_) observer_->RevealRow(entry->row);
    return *entry;
}

void PinList::UnbindShape(PinEntry& entry) {
    entry.shape = nullptr;
    Changed();
}

// Selection

void PinList::SelectItem(PinEntry& entry, bool scrollTo) {
    if (entry.selected || !IsInPinList(&entry)) return;
    // The flag and the count change before the shape is told, so that a call back from it ends at
    // the first line.
    entry.selected = true;
    ++selectedCount_;
    MatchShapeSelection(entry);
    Changed();
    if (scrollTo && observer_) observer_->RevealRow(entry.row);
}

void PinList::DeselectItem(PinEntry& entry) {
    if (!entry.selected) return;
    entry.selected = false;
    --selectedCount_;
    MatchShapeSelection(entry);
    Changed();
}

void PinList::DeselectAllRows() {
    for (const auto& entry : entries_) DeselectItem(*entry);
}

PinEntry* PinList::FirstSelected() const {
    const auto found = std::find_if(entries_.begin(), entries_.end(), IsSelected);
    return found == entries_.end() ? nullptr : found->get();
}

// A plain click leaves the clicked row selected alone. Shift+Control toggles it and keeps the
// others. Shift on a selected row deselects from there to the end.
void PinList::ClickRow(size_t row, bool shift, bool control) {
    if (!shift) DeselectAllRows();
    if (row >= entries_.size()) return;
    PinEntry& clicked = *entries_[row];
    if (!shift || control) {
        clicked.selected ? DeselectItem(clicked) : SelectItem(clicked, false);
    } else if (clicked.selected) {
        for (; row < entries_.size(); ++row) DeselectItem(*entries_[row]);
    } else {
        SelectRangeTo(row);
    }
}

// From the nearest selected row; of two equally near, from the later one.
void PinList::SelectRangeTo(size_t row) {
    size_t nearest = row;
    // With rows 2 and 6 selected and a click on 4, row 6 is found first and rows 4 to 6 become
    // selected. With nothing selected, only `row` itself does.
    for (size_t distance = 1; distance < entries_.size() && nearest == row; ++distance) {
        if (row + distance < entries_.size() && entries_[row + distance]->selected) {
            nearest = row + distance;
        } else if (distance <= row && entries_[row - distance]->selected) {
            nearest = row - distance;
        }
    }
    for (size_t i = std::min(row, nearest); i <= std::max(row, nearest); ++i) {
        SelectItem(*entries_[i], false);
    }
}

void PinList::KeySelect(Step step) {
    const size_t count = entries_.size();
    if (count == 0) return;
    size_t row = step == Step::First ? 0 : count - 1;
    if (step == Step::Previous || step == Step::Next) {
        const PinEntry* from = FirstSelected();
        if (!from) return;
        // Adding count - 1 steps back without going below zero: from row 0 of 5, (0 + 4) % 5 is 4.
        row = (from->row + (step == Step::Next ? 1 : count - 1)) % count;
    }
    DeselectAllRows();
    SelectItem(*entries_[row], true);
}

// Order

void PinList::MoveSelected(Place where) {
    const auto start = where == Place::AtFirstSelected
                           ? std::find_if(entries_.begin(), entries_.end(), IsSelected)
                           : entries_.begin();
    // With B and D selected in A B C D, Top gives B D A C, Bottom A C B D and AtFirstSelected A B
    // D C. The partition is stable, so both groups keep their order.
    std::stable_partition(start, entries_.end(), [&](const auto& entry) {
        return entry->selected == (where != Place::Bottom);
    });
    Reordered();
}

void PinList::MoveSelectedUp() {
    // Going from the top lets a run move as one: with B and C selected, A B C becomes B A C, then
    // B C A. A run at the top stays.
    for (size_t row = 1; row < entries_.size(); ++row) {
        if (entries_[row]->selected && !entries_[row - 1]->selected) {
            std::swap(entries_[row], entries_[row - 1]);
        }
    }
    Reordered();
}

void PinList::MoveSelectedDown() {
    // Goes from the bottom, since the other direction would carry a selected entry past several
    // rows in one call.
    for (size_t row = entries_.size(); row-- > 1;) {
        if (entries_[row - 1]->selected && !entries_[row]->selected) {
            std::swap(entries_[row], entries_[row - 1]);
        }
    }
    Reordered();
}

void PinList::Reordered() {
    for (size_t row = 0; row < entries_.size(); ++row) entries_[row]->row = row;
    Changed();
    const PinEntry* first = FirstSelected();
    if (first && observer_) observer_->RevealRow(first->row);
}

}  // namespace symboleditor
