// What every design record has in common: its kind, and the checked way from Record to the record
// itself. Also names the records for headers that only pass them around.
#pragma once

#include <cstdint>

enum class Kind : int16_t {
    None = 0,
    Signal = 1,
    Device = 2,
    Circuit = 3,
    Picture = 4,
    Text = 5,
    Type = 6,
    Pin = 7,
    Segment = 8,
    Page = 9,
    FunctionCode = 10,  // Notifications only: the devices of one function.
    TimingRecord = 17,  // Notifications only.
    TypePin = 24,
    InstanceDevice = 25,
    InstanceSignal = 26,
    InstancePin = 27,
    PinInTransit = 30,  // A PinRec copied without its device or its signal.
    AttrEntry = 31,
    FieldTable = 32,
};

// Where the drawing module's undo marks hold a device, signal, text or picture, from 1; 0 where
// they hold none. A record made as a copy of another is held nowhere yet, so the place is never
// copied with it.
struct UndoMarkSlot {
    UndoMarkSlot() = default;
    UndoMarkSlot(const UndoMarkSlot&) {}
    UndoMarkSlot& operator=(const UndoMarkSlot&) { return *this; }

    uint32_t place = 0;
};

// Where the drawing module's page extent lists a device, signal, text or picture among the objects
// on the edges of its page's frame, from 1. The list itself has the last word: a place where it
// holds another object, or none, means that the object is not listed. So the place needs no
// clearing when the list changes, and a copy may take it along.
struct PageEdgeSlot {
    uint32_t place = 0;
};

// Where one of the drawing module's signal trackers holds a signal: the tracker's serial number (0
// for none) and the signal's handle there. Other trackers that hold the same signal keep it in a
// table of their own, and the tracker has the last word: a slot where it holds another signal, or
// none, means nothing. A copy of a record is held by no tracker, so the slot is never copied.
struct TrackerSlot {
    TrackerSlot() = default;
    TrackerSlot(const TrackerSlot&) {}
    TrackerSlot& operator=(const TrackerSlot&) { return *this; }

    uint32_t tracker = 0;
    uint32_t handle = 0;
};

struct Record {
    Kind kind;

    // Null if the record is of another kind.
    template <typename T>
    T* as() {
        return T::Is(kind) ? static_cast<T*>(this) : nullptr;
    }
    template <typename T>
    const T* as() const {
        return T::Is(kind) ? static_cast<const T*>(this) : nullptr;
    }

    // The record that the module's pending error is about. It is read at idle time, so a record
    // takes itself out of here when it goes.
    static inline const Record* errorObject = nullptr;

protected:
    explicit Record(Kind recordKind) : kind(recordKind) {}
    Record(const Record&) = default;
    Record& operator=(const Record&) = default;
    ~Record() {
        if (errorObject == this) errorObject = nullptr;
    }
};

// Record::as for a pointer that may be null.
template <typename T>
T* As(Record* record) {
    return record ? record->as<T>() : nullptr;
}
template <typename T>
const T* As(const Record* record) {
    return record ? record->as<T>() : nullptr;
}

inline Kind ObjectKind(const Record* record) { return record ? record->kind : Kind::None; }

struct AnyDevice;
struct AnySignal;
struct AttrEntry;
struct CircuitRec;
struct DeviceRec;
struct DevTypeRec;
struct FieldDef;
struct FieldTable;
struct InstanceDeviceRec;
struct InstancePinRec;
struct InstanceSignalRec;
struct MiscPictRec;
struct MiscTextRec;
struct PageRec;
struct PinRec;
struct PinState;
struct SegmentNode;
struct SignalRec;
struct TypePinRec;
