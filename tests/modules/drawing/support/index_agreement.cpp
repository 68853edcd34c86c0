/*
 * Asks the object index and a plain walk of the circuit's lists the same questions and reports
 * where the answers differ. IndexDisagreements first compares the counts, then calls Compare
 * around each device and signal, and last over a lattice that spans them all. Compare puts both
 * answers through the same exact test, so the index may offer objects that lie outside the area
 * but may not miss one, repeat one or change the order.
 */
#include "tests/modules/drawing/support/index_agreement.h"

#include <algorithm>
#include <vector>

#include "modules/clients/record_ranges.h"
#include "modules/drawing/circuits/object_index.h"

namespace drawing {
namespace {

// Meets expects top and left not to exceed bottom and right, so boxes go through here before they
// are compared.
LRCT Normalised(const LRCT& box) { return LRCT::Spanning(box.TopLeft(), box.BottomRight()); }

bool Meets(const LRCT& a, const LRCT& b) {
    // Edges count as part of the box: one that ends at 140 meets one that starts at 140, and the
    // flat box of a straight wire can meet an area too.
    return a.top <= b.bottom && b.top <= a.bottom && a.left <= b.right && b.left <= a.right;
}

std::string Where(const LRCT& box) {
    return "(" + std::to_string(box.top) + "," + std::to_string(box.left) + ")-(" +
           std::to_string(box.bottom) + "," + std::to_string(box.right) + ")";
}

// A net is known by its head but counts as near when any signal of its group is, even if the head
// lies elsewhere.
bool GroupMeets(const SignalRec& head, const LRCT& area) {
    for (const SignalRec& signal : GroupOf(head)) {
        if (Meets(Normalised(signal.frame), area)) return true;
    }
    return false;
}

// What a walk finds and what the index finds, compared as sequences.
std::string Compare(const CircuitRec& circuit, const LRCT& area) {
    std::string found;
    std::vector<const DeviceRec*> walked;
    for (const DeviceRec& device : DevicesOf(circuit)) {
        if (Meets(Normalised(device.extent), area)) walked.push_back(&device);
    }
    std::vector<const DeviceRec*> indexed;
    ForDevicesNear(circuit, area, [&](const DeviceRec& device) {
        if (Meets(Normalised(device.extent), area)) indexed.push_back(&device);
    });
    if (walked != indexed) found += "devices differ near " + Where(area) + "\n";

    std::vector<const SignalRec*> heads;
    for (const SignalRec& head : NetsOf(circuit)) {
        if (GroupMeets(head, area)) heads.push_back(&head);
    }
    std::vector<const SignalRec*> near;
    ForNetsNear(circuit, area, [&](const SignalRec& head) {
        if (GroupMeets(head, area)) near.push_back(&head);
        // The callback never asks to stop, since near must hold every net that heads does.
        return false;
    });
    if (heads != near) found += "nets differ near " + Where(area) + "\n";
    return found;
}

}  // namespace

std::string IndexDisagreements(const CircuitRec& circuit) {
    const ObjectIndex* index = &ObjectIndexOf(circuit);
    std::string found;
    // The counts reveal surplus entries that the queries below would not show, such as one filed
    // far from every place asked about.
    if (static_cast<size_t>(DevicesOf(circuit).Count()) != index->DeviceCount()) {
        found += "the index holds " + std::to_string(index->DeviceCount()) + " devices\n";
    }
    if (static_cast<size_t>(NetsOf(circuit).Count()) != index->NetCount()) {
        found += "the index holds " + std::to_string(index->NetCount()) + " nets\n";
    }
    LRCT all = {};
    // The first box is taken as it is; joined to the zero box, it would stretch the area to the
    // origin.
    bool first = true;
    const auto cover = [&](const LRCT& box) {
        all = first ? box
                    : LRCT{std::min(all.top, box.top), std::min(all.left, box.left),
                           std::max(all.bottom, box.bottom), std::max(all.right, box.right)};
        first = false;
    };
    for (const DeviceRec& device : DevicesOf(circuit)) {
        cover(Normalised(device.extent));
        found += Compare(circuit, Normalised(device.extent));
    }
    for (const SignalRec& signal : SignalsOf(circuit)) {
        cover(Normalised(signal.frame));
        found += Compare(circuit, Normalised(signal.frame));
    }
    // Without objects there is no area to lay the lattice over, and the counts have been compared
    // already.
    if (first) return found;
    // Places between the objects too, a few grid steps apart, as clicks would fall.
    constexpr int kAcross = 12;
    // The step is at least 1, or the loops would not advance over a circuit less than 12 units
    // high or wide.
    const int32_t stepV = std::max(1, all.Height() / kAcross);
    const int32_t stepH = std::max(1, all.Width() / kAcross);
    // The lattice starts one step outside the objects and may end one step beyond them: a height
    // of 1200 gives steps of 100 and 15 rows.
    for (int32_t v = all.top - stepV; v <= all.bottom + stepV; v += stepV) {
        for (int32_t h = all.left - stepH; h <= all.right + stepH; h += stepH) {
            found += Compare(circuit, LRCT::Spanning({v, h}, {v, h}).Grown(kGridStep));
        }
    }
    return found;
}

}  // namespace drawing
