/*
 * Finds the devices and group heads of a circuit by place, through a grid of square cells held in
 * a hash map. Filing puts an object's pointer in each cell its box covers, or in a side list when
 * there are too many, and stores the box and the index in the object's own filing. Removal works
 * out the same cells from that stored box, so box and cells must change together. A query gathers
 * candidates from its cells and the side list, filters them by stored box, sorts them and drops
 * repeats.
 */
#include "modules/drawing/circuits/object_index.h"

#include <algorithm>
#include <memory>

#include "modules/clients/record_ranges.h"

namespace drawing {
namespace {

// A cell is a square of 8192 circuit units, about a hundred and twenty grid steps: a few dozen
// parts, so that the cells stay few and a query still looks at few objects.
constexpr int kCellShift = 13;
// An object that would take more cells than this is kept aside instead.
constexpr int64_t kMostCellsOfObject = 64;
// A rectangle that covers more cells than this is answered quicker by a walk of the list.
constexpr int64_t kMostCellsOfQuery = 256;

// The rows and columns a box covers, both ends included. The shift rounds down for negative
// coordinates too, so no cell is double width around zero: -1 falls in cell -1, 0 and 8191 in cell
// 0, and 8192 in cell 1.
struct CellSpan {
    int32_t firstRow;
    int32_t lastRow;
    int32_t firstColumn;
    int32_t lastColumn;

    explicit CellSpan(const LRCT& box)
        : firstRow(box.top >> kCellShift),
          lastRow(box.bottom >> kCellShift),
          firstColumn(box.left >> kCellShift),
          lastColumn(box.right >> kCellShift) {}

    friend bool operator==(const CellSpan&, const CellSpan&) = default;

    // A box inside one cell gives 1; one from left 8000 to right 8200 within a single row gives 2.
    // The product of two long spans can pass 32 bits, hence the wider type.
    int64_t Count() const {
        return (int64_t{lastRow} - firstRow + 1) * (int64_t{lastColumn} - firstColumn + 1);
    }

    template <typename Visit>
    void ForEach(Visit visit) const {
        for (int32_t row = firstRow; row <= lastRow; ++row) {
            for (int32_t column = firstColumn; column <= lastColumn; ++column) {
                // The row fills the high half of the key and the column the low half. The column
                // goes through uint32_t first, since a negative one widened directly would set all
                // the high bits and wipe out the row.
                visit(uint64_t{static_cast<uint32_t>(row)} << 32 | static_cast<uint32_t>(column));
            }
        }
    }
};

// The rectangle's corners, in order whichever way round they were given.
LRCT Normalised(const LRCT& box) { return LRCT::Spanning(box.TopLeft(), box.BottomRight()); }

LRCT Union(const LRCT& a, const LRCT& b) {
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
            std::max(a.right, b.right)};
}

// Boxes that share no more than a border still meet. Both must have their corners in order, which
// is why boxes and areas are normalised first.
bool Meets(const LRCT& a, const LRCT& b) {
    return a.top <= b.bottom && b.top <= a.bottom && a.left <= b.right && b.left <= a.right;
}

LRCT GroupBox(const SignalRec& head) {
    LRCT box = Normalised(head.frame);
    for (const SignalRec* record = head.groupNext; record; record = record->groupNext) {
        box = Union(box, Normalised(record->frame));
    }
    return box;
}

// The last pointer fills the gap, so nothing is shifted but the order within a cell is lost;
// InListOrder sorts the answers anyway.
void EraseOne(std::vector<void*>& objects, void* object) {
    const auto at = std::find(objects.begin(), objects.end(), object);
    if (at == objects.end()) return;
    *at = objects.back();
    objects.pop_back();
}

template <typename T>
void InListOrder(const std::vector<void*>& near, const LRCT& area, std::vector<T*>& found) {
    // What the caller already had in the vector stays ahead of this point, neither sorted nor
    // compared with the new finds.
    const size_t start = found.size();
    for (void* object : near) {
        T* record = static_cast<T*>(object);
        if (Meets(record->filing.box, area)) found.push_back(record);
    }
    const auto byOrder = [](const T* a, const T* b) { return a->listOrder < b->listOrder; };
    std::sort(found.begin() + static_cast<std::ptrdiff_t>(start), found.end(), byOrder);
    // An object that spans several of the query's cells was gathered once from each. Unique drops
    // only neighbours, so it needs the sort before it, and counts on different records having
    // different listOrder values.
    found.erase(std::unique(found.begin() + static_cast<std::ptrdiff_t>(start), found.end()),
                found.end());
}

}  // namespace

// Does not look for an earlier filing: callers forget the object first, or it would be listed and
// counted twice.
void ObjectIndex::Enter(Layer& layer, IndexFiling& filing, void* object, const LRCT& box) {
    const CellSpan span(box);
    if (span.Count() > kMostCellsOfObject) {
        layer.wide.push_back(object);
    } else {
        span.ForEach([&](uint64_t cell) { layer.cells[cell].push_back(object); });
    }
    filing.index = this;
    filing.box = box;
    ++layer.count;
}

void ObjectIndex::Leave(Layer& layer, IndexFiling& filing, void* object) {
    // The live extent may have changed by now, so only the stored box leads back to the cells, or
    // the side list, that Enter chose.
    const CellSpan span(filing.box);
    if (span.Count() > kMostCellsOfObject) {
        EraseOne(layer.wide, object);
    } else {
        span.ForEach([&](uint64_t cell) {
            const auto at = layer.cells.find(cell);
            if (at == layer.cells.end()) return;
            EraseOne(at->second, object);
            if (at->second.empty()) layer.cells.erase(at);
        });
    }
    filing.index = nullptr;
    --layer.count;
}

bool ObjectIndex::Near(const Layer& layer, const LRCT& area, std::vector<void*>& found) {
    const CellSpan span(area);
    // Tested before anything is appended, so a refusal leaves the vector as it was. An area of 16
    // by 16 cells makes 256 and is answered; 16 by 17 makes 272 and is not.
    if (span.Count() > kMostCellsOfQuery) return false;
    span.ForEach([&](uint64_t cell) {
        const auto at = layer.cells.find(cell);
        if (at != layer.cells.end())
            found.insert(found.end(), at->second.begin(), at->second.end());
    });
    found.insert(found.end(), layer.wide.begin(), layer.wide.end());
    return true;
}

bool ObjectIndex::Keeps(IndexFiling& filing, const LRCT& box) const {
    if (filing.index != this) return false;
    // Most moves and edits leave an object in the cells it was in.
    if (CellSpan(filing.box) != CellSpan(box)) return false;
    // Equal spans also mean the same choice between cells and side list, so renewing the box is
    // enough; queries filter by it.
    filing.box = box;
    return true;
}

void ObjectIndex::File(DeviceRec& device) {
    const LRCT box = Normalised(device.extent);
    if (Keeps(device.filing, box)) return;
    Forget(device);
    Enter(devices_, device.filing, &device, box);
}

void ObjectIndex::Forget(DeviceRec& device) {
    if (device.filing.index == this) Leave(devices_, device.filing, &device);
}

void ObjectIndex::File(SignalRec& head) {
    const LRCT box = GroupBox(head);
    if (Keeps(head.filing, box)) return;
    Forget(head);
    Enter(nets_, head.filing, &head, box);
}

void ObjectIndex::Forget(SignalRec& head) {
    if (head.filing.index == this) Leave(nets_, head.filing, &head);
}

// T must be the type filed in this layer, as the cast from void* checks nothing. Each record
// listed is written to, so a record must be forgotten before it is freed. One that lies in several
// cells is reset more than once, without harm.
template <typename T>
void ObjectIndex::Empty(Layer& layer) {
    const auto unfile = [](void* object) { static_cast<T*>(object)->filing.index = nullptr; };
    for (auto& [cell, objects] : layer.cells) std::for_each(objects.begin(), objects.end(), unfile);
    std::for_each(layer.wide.begin(), layer.wide.end(), unfile);
    layer = {};
}

void ObjectIndex::HandOver(SignalRec& head, SignalRec& heir) {
    if (head.filing.index != this) return File(heir);
    // What the heir's group keeps lies within what the whole group was filed under.
    const LRCT box = head.filing.box;
    Leave(nets_, head.filing, &head);
    Forget(heir);
    Enter(nets_, heir.filing, &heir, box);
}

void ObjectIndex::Clear() {
    Empty<DeviceRec>(devices_);
    Empty<SignalRec>(nets_);
}

template <typename T>
bool ObjectIndex::Find(const Layer& layer, const LRCT& area, std::vector<T*>& found) {
    const LRCT box = Normalised(area);
    std::vector<void*> near;
    if (!Near(layer, box, near)) return false;
    InListOrder(near, box, found);
    return true;
}

bool ObjectIndex::DevicesNear(const LRCT& area, std::vector<DeviceRec*>& found) const {
    return Find(devices_, area, found);
}

bool ObjectIndex::NetsNear(const LRCT& area, std::vector<SignalRec*>& found) const {
    return Find(nets_, area, found);
}

ObjectIndex& ObjectIndexOf(const CircuitRec& circuit) {
    // The lists are read in full only here. Once the index exists, edits have to file and forget
    // their objects to keep it in step.
    if (!circuit.objectIndex) {
        circuit.objectIndex = Owned<ObjectIndex>(std::make_unique<ObjectIndex>());
        for (DeviceRec& device : DevicesOf(circuit)) circuit.objectIndex->File(device);
        for (SignalRec& head : NetsOf(circuit)) circuit.objectIndex->File(head);
    }
    return *circuit.objectIndex;
}

void RefileSignalGroup(const SignalRec& signal) {
    SignalRec& head = *signal.groupHead;
    // A head that is not filed stays so; an edit alone never makes an index.
    if (head.filing.index) head.filing.index->File(head);
}

void RefileDevice(DeviceRec& device) {
    if (device.filing.index) device.filing.index->File(device);
}

}  // namespace drawing
