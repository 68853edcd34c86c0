#include "modules/drawing/records/undo_marks.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace drawing {
namespace {

// The records of one kind in the order they were marked. A record that is freed leaves an empty
// place behind, so that freeing many touches no other record; the places are closed up when the
// list is pruned, or when empty ones outnumber the records held.
template <typename T>
class MarkList {
public:
    void Note(T& record) {
        if (record.undoMark.place != 0) return;
        if (records_.size() >= 2 * held_ + kFewEmpty) CloseUp([](const T&) { return true; });
        records_.push_back(&record);
        record.undoMark.place = static_cast<uint32_t>(records_.size());
        ++held_;
    }

    void Forget(T& record) {
        if (record.undoMark.place == 0) return;
        records_[record.undoMark.place - 1] = nullptr;
        record.undoMark.place = 0;
        if (--held_ == 0) records_.clear();
    }

    // Keeps the records for which `keep` holds, in their order, and lets the others go.
    template <typename Keep>
    void CloseUp(Keep keep) {
        size_t kept = 0;
        for (T* record : records_) {
            if (!record) continue;
            if (!keep(*record)) {
                record->undoMark.place = 0;
                continue;
            }
            records_[kept++] = record;
            record->undoMark.place = static_cast<uint32_t>(kept);
        }
        records_.resize(kept);
        held_ = kept;
    }

    // Calls `visit` with each record held, in order.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (T* record : records_) {
            if (record) visit(*record);
        }
    }

    bool Empty() const { return held_ == 0; }

private:
    static constexpr size_t kFewEmpty = 64;
    std::vector<T*> records_;  // Null where a record was freed.
    size_t held_ = 0;
};

struct Marks {
    MarkList<DeviceRec> devices;
    MarkList<SignalRec> signals;
    MarkList<MiscItem> items;
};

Marks& TheMarks() {
    static Marks marks;
    return marks;
}

// Puts records, each beside its place in the list, in the list's order. Edits mostly mark in that
// order, which then needs no sorting.
template <typename T>
void PutInListOrder(std::vector<std::pair<uint64_t, T*>>& placed) {
    const auto before = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(placed.begin(), placed.end(), before)) {
        std::sort(placed.begin(), placed.end(), before);
    }
}

bool HasMark(const DeviceRec& device) { return device.flags.Has(DeviceFlag::Changed); }
bool HasMark(const SignalRec& signal) { return signal.flags.Has(SignalFlag::Changed); }
bool HasMark(const MiscItem& item) { return item.flags.Has(MiscFlag::Changed); }

// Calls `act` with the list of the record's kind and the record as that kind; a record of another
// kind is never marked.
template <typename Act>
void InItsList(Record& record, Act act) {
    Marks& marks = TheMarks();
    if (auto* device = record.as<DeviceRec>()) {
        act(marks.devices, *device);
    } else if (auto* signal = record.as<SignalRec>()) {
        act(marks.signals, *signal);
    } else if (auto* item = record.as<MiscItem>()) {
        act(marks.items, *item);
    }
}

}  // namespace

void NoteUndoMark(Record& record) {
    InItsList(record, [](auto& list, auto& object) { list.Note(object); });
}

void ForgetUndoMark(const Record& record) {
    // The record is about to go, and its place among the marks with it.
    InItsList(const_cast<Record&>(record), [](auto& list, auto& object) { list.Forget(object); });
}

void PruneUndoMarks() {
    Marks& marks = TheMarks();
    const auto marked = [](const auto& record) { return HasMark(record); };
    marks.devices.CloseUp(marked);
    marks.signals.CloseUp(marked);
    marks.items.CloseUp(marked);
}

void ClearUndoMarks(const CircuitRec& circuit) {
    Marks& marks = TheMarks();
    marks.devices.CloseUp([&](DeviceRec& device) {
        if (device.circuit != &circuit) return true;
        device.flags.Clear(DeviceFlag::Changed);
        return false;
    });
    marks.signals.CloseUp([&](SignalRec& signal) {
        if (signal.circuit != &circuit) return true;
        signal.flags.Clear(SignalFlag::Changed);
        return false;
    });
}

std::vector<DeviceRec*> MarkedDevices(const CircuitRec& circuit) {
    // Each device's place is fetched once: comparing through the records would fetch them again
    // and again, and an edit may mark more devices than the caches hold.
    std::vector<std::pair<uint64_t, DeviceRec*>> placed;
    TheMarks().devices.ForEach([&](DeviceRec& device) {
        if (device.circuit == &circuit && HasMark(device)) {
            placed.emplace_back(device.listOrder, &device);
        }
    });
    PutInListOrder(placed);
    std::vector<DeviceRec*> devices;
    devices.reserve(placed.size());
    for (const auto& [order, device] : placed) devices.push_back(device);
    return devices;
}

std::vector<SignalRec*> MarkedSignals(const CircuitRec& circuit) {
    std::vector<SignalRec*> signals;
    TheMarks().signals.ForEach([&](SignalRec& signal) {
        if (signal.circuit == &circuit && HasMark(signal)) signals.push_back(&signal);
    });
    return signals;
}

std::vector<SignalRec*> MarkedSignalsInListOrder(const CircuitRec& circuit) {
    // Only heads know their place in the list, so the groups are put in order and then walked,
    // each once however many of its records are marked.
    std::vector<std::pair<uint64_t, SignalRec*>> heads;
    TheMarks().signals.ForEach([&](SignalRec& signal) {
        if (signal.circuit == &circuit && HasMark(signal)) {
            heads.emplace_back(signal.groupHead->listOrder, signal.groupHead);
        }
    });
    PutInListOrder(heads);
    std::vector<SignalRec*> signals;
    signals.reserve(heads.size());
    const SignalRec* previous = nullptr;
    for (const auto& [order, head] : heads) {
        if (head == std::exchange(previous, head)) continue;
        for (SignalRec& signal : GroupOf(*head)) {
            if (HasMark(signal)) signals.push_back(&signal);
        }
    }
    return signals;
}

bool AnyItemMarked() { return !TheMarks().items.Empty(); }

}  // namespace drawing
