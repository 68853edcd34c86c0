#include "modules/drawing/records/undo_marks.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace drawing {
namespace {

std::unordered_set<Record*>& Marked() {
    static std::unordered_set<Record*> records;
    return records;
}

bool HasMark(const Record& record) {
    if (const auto* device = record.as<DeviceRec>()) return device->flags.Has(DeviceFlag::Changed);
    if (const auto* signal = record.as<SignalRec>()) return signal->flags.Has(SignalFlag::Changed);
    if (const auto* item = record.as<MiscItem>()) return item->flags.Has(MiscFlag::Changed);
    return false;
}

template <typename T>
std::vector<T*> MarkedOf(const CircuitRec& circuit) {
    std::vector<T*> found;
    for (Record* record : Marked()) {
        T* object = record->as<T>();
        if (object && object->circuit == &circuit && HasMark(*object)) found.push_back(object);
    }
    return found;
}

}  // namespace

void NoteUndoMark(Record& record) { Marked().insert(&record); }

void ForgetUndoMark(const Record& record) {
    if (!Marked().empty()) Marked().erase(const_cast<Record*>(&record));
}

void PruneUndoMarks() {
    std::erase_if(Marked(), [](const Record* record) { return !HasMark(*record); });
}

std::vector<DeviceRec*> MarkedDevices(const CircuitRec& circuit) {
    // Each device's place is fetched once: comparing through the records would fetch them again
    // and again, and an edit may mark more devices than the caches hold.
    std::vector<std::pair<uint64_t, DeviceRec*>> placed;
    for (DeviceRec* device : MarkedOf<DeviceRec>(circuit)) {
        placed.emplace_back(device->listOrder, device);
    }
    std::sort(placed.begin(), placed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<DeviceRec*> devices;
    devices.reserve(placed.size());
    for (const auto& [order, device] : placed) devices.push_back(device);
    return devices;
}

std::vector<SignalRec*> MarkedSignals(const CircuitRec& circuit) {
    return MarkedOf<SignalRec>(circuit);
}

bool AnyItemMarked() {
    return std::any_of(Marked().begin(), Marked().end(),
                       [](const Record* record) { return record->as<MiscItem>() != nullptr; });
}

}  // namespace drawing
