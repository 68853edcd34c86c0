/*
 * Numbers the objects of a circuit in list order and builds tables that lead from a number to its
 * record. For an instance circuit the numbers come from the source circuit and the records from
 * the instance.
 */
#include "modules/drawing/editing/numbering.h"

#include <algorithm>

#include "modules/clients/records.h"

namespace drawing {
namespace {

template <typename Range>
int NumberInOrder(const Range& objects) {
    int count = 0;
    for (auto& object : objects) object.number = count++;
    return count;
}

template <typename Range, typename Resolve>
std::vector<Record*> IndexByNumber(const Range& objects, Resolve resolve) {
    int highest = kUnnumbered;
    for (const auto& object : objects) highest = std::max(highest, object.number);
    // Numbers come from files, so one far beyond the list must not size the table.
    const int count = objects.Count();
    // Renumbering overwrites the stored numbers of the whole list. With 10 objects a highest
    // number of 21 is kept, while 22 / 2 = 11 exceeds 10, so they become 0 to 9.
    if (highest < 0 || highest / 2 > count) highest = NumberInOrder(objects) - 1;

    std::vector<Record*> index(static_cast<size_t>(highest + 1));
    for (auto& object : objects) {
        // Objects without a number are left out, and of two with the same number the later one
        // stays.
        if (object.number >= 0) index[static_cast<size_t>(object.number)] = resolve(object);
    }
    return index;
}

}  // namespace

int NumberDevices(CircuitRec& circuit) { return NumberInOrder(DevicesOf(circuit)); }

int NumberSignals(CircuitRec& circuit) { return NumberInOrder(NetsOf(circuit)); }

std::vector<Record*> IndexInstanceDevices(CircuitRec& circuit) {
    return IndexByNumber(DevicesOf(*circuit.source), [&](DeviceRec& device) -> Record* {
        if (circuit.IsInstance()) return circuit.InstanceDevice(device.number);
        return &device;
    });
}

std::vector<Record*> IndexInstanceSignals(CircuitRec& circuit) {
    return IndexByNumber(NetsOf(*circuit.source), [&](SignalRec& signal) -> Record* {
        if (circuit.IsInstance()) return circuit.InstanceSignal(signal.number);
        return &signal;
    });
}

}  // namespace drawing
