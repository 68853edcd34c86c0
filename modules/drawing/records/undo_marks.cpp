#include "modules/drawing/records/undo_marks.h"

#include <algorithm>
#include <unordered_set>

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
    std::vector<DeviceRec*> devices = MarkedOf<DeviceRec>(circuit);
    std::sort(devices.begin(), devices.end(),
              [](const DeviceRec* a, const DeviceRec* b) { return a->listOrder < b->listOrder; });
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
