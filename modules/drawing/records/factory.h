// Makes and frees the records that live in intrusive lists: signals, segments, devices, pins,
// circuits, texts, pictures and undo records. Types, pages and instance records are plain objects
// held by std::unique_ptr; NewPage gives a page its initial scale.
#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "modules/clients/records.h"
#include "modules/drawing/environment/memory.h"
#include "modules/drawing/records/undo_marks.h"

namespace drawing {

// Gives a circuit its empty file path and the timing module's flags.
void CompleteNewCircuit(CircuitRec& circuit);

// Frees the one record, with its attributes and the objects that it holds by value; unlinking it
// and freeing what it points at is the caller's business. A pin must be passed as a PinRec. Null
// is ignored.
template <typename T>
void FreeObject(T* record) {
    if (!record) return;
    if constexpr (std::is_same_v<T, DeviceRec> || std::is_same_v<T, SignalRec> ||
                  std::is_base_of_v<MiscItem, T>) {
        ForgetUndoMark(*record);
    }
    record->~T();
    CDMemoryFree(record);
}

// Never null. A device takes its pin count.
template <typename T, typename... Args>
T* NewObject(Args&&... args) {
    static_assert(!std::is_same_v<T, DevTypeRec> && !std::is_same_v<T, PageRec>);
    T* record = new (CDMemoryAlloc(sizeof(T))) T(std::forward<Args>(args)...);
    if constexpr (std::is_same_v<T, CircuitRec>) {
        try {
            CompleteNewCircuit(*record);
        } catch (const std::bad_alloc&) {
            FreeObject(record);
            throw;
        }
    }
    return record;
}

struct RecordDeleter {
    template <typename T>
    void operator()(T* record) const {
        FreeObject(record);
    }
};
// For a record that is not yet in a list.
template <typename T>
using RecordPtr = std::unique_ptr<T, RecordDeleter>;

std::unique_ptr<PageRec> NewPage();

}  // namespace drawing
