// The devices and signal groups of one circuit, found by place. A click, a new wire's route and a
// repaint ask for what lies near a point or inside a rectangle; without this each of them would
// walk every object of the circuit.
//
// A device is filed under its extent, a group head under the frames of all the records of its
// group, on whatever page they stand. Each edit that links, unlinks or grows an object files it
// again, once the circuit has an index. An answer may hold objects that do not meet the rectangle,
// or that stand on another page, but never misses one that does; callers test each answer as they
// would in a walk.
#pragma once

#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/util/geometry.h"
#include "modules/clients/record_ranges.h"
#include "modules/clients/records.h"

namespace drawing {

class ObjectIndex {
public:
    ObjectIndex() = default;
    ObjectIndex(const ObjectIndex&) = delete;
    ObjectIndex& operator=(const ObjectIndex&) = delete;
    ~ObjectIndex() { Clear(); }

    // Files a device under its extent, or moves its filing to where its extent now lies.
    void File(DeviceRec& device);
    void Forget(DeviceRec& device);
    // Files a group head under its group's frames, again if it was filed.
    void File(SignalRec& head);
    void Forget(SignalRec& head);
    // The next record of a group takes over from its head, which leaves the circuit's list.
    void HandOver(SignalRec& head, SignalRec& heir);
    // Everything, as when the circuit's lists are emptied.
    void Clear();

    // Appends the devices, or the group heads, whose filing meets the rectangle, borders
    // included, each once and in the order of the circuit's list. False, with nothing appended,
    // when the rectangle is so large that a walk of the list is quicker.
    bool DevicesNear(const LRCT& area, std::vector<DeviceRec*>& found) const;
    bool NetsNear(const LRCT& area, std::vector<SignalRec*>& found) const;

    size_t DeviceCount() const { return devices_.count; }
    size_t NetCount() const { return nets_.count; }

private:
    using Cells = std::unordered_map<uint64_t, std::vector<void*>>;
    struct Layer {
        Cells cells;
        std::vector<void*> wide;  // Those too large for cells; every query looks at them.
        size_t count = 0;
    };

    // True when the object stays filed where it is, under its new box.
    bool Keeps(IndexFiling& filing, const LRCT& box) const;
    void Enter(Layer& layer, IndexFiling& filing, void* object, const LRCT& box);
    static void Leave(Layer& layer, IndexFiling& filing, void* object);
    template <typename T>
    static void Empty(Layer& layer);
    static bool Near(const Layer& layer, const LRCT& area, std::vector<void*>& found);
    // Near, in the order of the list and each object once.
    template <typename T>
    static bool Find(const Layer& layer, const LRCT& area, std::vector<T*>& found);

    Layer devices_;
    Layer nets_;
};

// The index of the circuit, made on first use from what its lists hold. Circuits that nothing
// looks into by place, as those that undo keeps, never pay for one.
ObjectIndex& ObjectIndexOf(const CircuitRec& circuit);

// A visit that answers true ends the walk; one that answers nothing never does.
template <typename Visit, typename T>
bool EndsWalk(Visit& visit, T& object) {
    if constexpr (std::is_same_v<decltype(visit(object)), bool>) {
        return visit(object);
    } else {
        visit(object);
        return false;
    }
}

// Visits, in the order of the list, each object that may meet the area, borders included; every
// object of the list when the area is large.
template <typename Range, typename T, typename Visit>
void ForNear(const Range& list, bool found, const std::vector<T*>& near, Visit& visit) {
    if (!found) {
        for (T& object : list) {
            if (EndsWalk(visit, object)) return;
        }
        return;
    }
    for (T* object : near) {
        if (EndsWalk(visit, *object)) return;
    }
}

// Devices, by their extents.
template <typename Visit>
void ForDevicesNear(const CircuitRec& circuit, const LRCT& area, Visit visit) {
    std::vector<DeviceRec*> near;
    const bool found = ObjectIndexOf(circuit).DevicesNear(area, near);
    ForNear(DevicesOf(circuit), found, near, visit);
}

// Group heads, by the frames of their groups.
template <typename Visit>
void ForNetsNear(const CircuitRec& circuit, const LRCT& area, Visit visit) {
    std::vector<SignalRec*> near;
    const bool found = ObjectIndexOf(circuit).NetsNear(area, near);
    ForNear(NetsOf(circuit), found, near, visit);
}

// Each signal record of the nets that may meet the area, in the order of SignalsOf.
template <typename Visit>
void ForSignalsNear(const CircuitRec& circuit, const LRCT& area, Visit visit) {
    ForNetsNear(circuit, area, [&](SignalRec& head) {
        for (SignalRec& signal : GroupOf(head)) {
            if (EndsWalk(visit, signal)) return true;
        }
        return false;
    });
}

// Files again the head of a signal's group after a record of the group grew, moved or joined it.
void RefileSignalGroup(const SignalRec& signal);
// The same for a device, once its extent has changed.
void RefileDevice(DeviceRec& device);

}  // namespace drawing
