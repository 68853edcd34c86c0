// Signals and their wires.
//
// The connected pieces of one circuit that carry the same name form a name group: one net. Only
// the group's head stands in the circuit's signal list, and only the head's number, bus members
// and simulation state count.
#pragma once

#include <array>
#include <cstdint>

#include "core/util/flags.h"
#include "core/util/geometry.h"
#include "modules/clients/attribute_records.h"
#include "modules/clients/design_codes.h"
#include "modules/clients/index_filing.h"
#include "modules/clients/live_values.h"
#include "modules/clients/owned.h"
#include "modules/clients/record.h"

namespace drawing {
struct TQXConvRec;
}
namespace simulator {
class TEvlNotify;
}
namespace timing {
struct TDISPSIG;
}

enum class SignalFlag : uint32_t {
    Bus = 0x1,
    OmitFromReports = 0x2,
    NamedByPin = 0x8,  // By a signal connector or a system pin.
    WorkMark = 0x80,   // Of copying, regrouping and the bus dialogs.
    Changed = 0x200,   // Belongs to the undo step being recorded.
    Moving = 0x400,
    Stuck = 0x2000,
    Hidden = 0x4000,
    Selected = 0x8000,
    // The simulator's, from here on.
    HasInitial = 0x800000,
    Watched = 0x1000000,
    SetUp = 0x2000000,
    MultiDriven = 0x4000000,
    OnSwitch = 0x8000000,
};
using SignalFlags = Flags<SignalFlag>;
inline constexpr auto kSignalSimulatorFlags = SignalFlags::FromBits(0xFF800000);
inline constexpr auto kSignalStoredFlags = SignalFlags::FromBits(0x700B);

enum class SegmentFlag : uint16_t {
    Junction1 = 0x1,  // A dot at end1.
    Junction2 = 0x2,
    PinStub = 0x4,
    BodyAtEnd1 = 0x8,  // Which end of a stub is on the device; wires attach at the other.
    BodyAtEnd2 = 0x10,
    Pulled1 = 0x20,  // While moving a selection, as are Visited, Moving and Done.
    Pulled2 = 0x40,
    WorkMark = 0x80,  // To be removed, or a part of the piece being split off.
    Visited = 0x100,
    Moving = 0x400,
    Done = 0x800,
    Loose1 = 0x1000,  // end1 touches nothing.
    Loose2 = 0x2000,
    NoLength = 0x4000,  // A stub that is not in its signal's segment list.
    Selected = 0x8000,
};
using SegmentFlags = Flags<SegmentFlag>;

// A wire, or the stub of a pin (see PinRec). end1 holds the smaller coordinates.
struct SegmentNode : Record {
    static constexpr bool Is(Kind k) {
        return k == Kind::Segment || k == Kind::Pin || k == Kind::PinInTransit;
    }
    SegmentNode() : Record(Kind::Segment) {}

    SegmentFlags segFlags;
    LPNT end1 = {};
    LPNT end2 = {};
    SegmentNode* next = nullptr;

protected:
    explicit SegmentNode(Kind recordKind) : Record(recordKind) {}
};

// Files hold six values, in this order: resolved, oldValue, newValue, historyStart, spare.
struct NetValues {
    EvlValue resolved = EvlValue::HighZ;      // What the drivers come to, with its strength.
    EvlValue oldValue = EvlValue::HighZ;      // Committed by the previous step.
    EvlValue newValue = EvlValue::HighZ;      // The plain level of `resolved`.
    EvlValue historyStart = EvlValue::HighZ;  // Before the oldest event that is kept.
    std::array<EvlValue, 2> spare = {EvlValue::HighZ, EvlValue::HighZ};

    static NetValues Initial(EvlValue value) { return {value, value, value}; }
    friend bool operator==(const NetValues&, const NetValues&) = default;
};

// The marks of NetState::work and DeviceState::work.
inline constexpr uint8_t kQueuedWork = 0x1;
inline constexpr uint8_t kValueChangedWork = 0x2;
inline constexpr uint8_t kMarkedWork = 0x4;     // Taken as changed by the next step.
inline constexpr uint8_t kPinsSetUpWork = 0x8;  // A net's pins got both inputs since its commit.
inline constexpr uint8_t kResolvedWork = 0x10;  // A net that follows its driver has its value.

// What a step changes of a net, and the simulator's count of the events that name it. See
// LiveValues for where it is kept. Never copied or saved, but for the values.
struct NetState {
    NetValues values;
    uint8_t work = 0;    // The simulator's marks within a step.
    uint8_t copies = 0;  // The simulator's copies of facts that the record holds.
    int32_t eventCount = 0;

    static NetState Copy(const NetState& state) { return {.values = state.values}; }
};

// The simulator's short cuts from a net. They are valid only inside a step. Never copied or saved.
struct NetWiring {
    PinState* const* pins = nullptr;
    PinState* driver = nullptr;  // The first pin that can drive the net.
    int32_t pinCount = 0;
    bool readsOldInputs = false;  // A device on the net evaluates what its inputs were before.
};

// What a signal and its record in an instance circuit share.
struct AnySignal : Record {
    static constexpr bool Is(Kind k) { return k == Kind::Signal || k == Kind::InstanceSignal; }

    LiveValues<NetState> state;
    SignalFlags flags;
    int16_t displayPosition = 0;  // Its row in the timing window, from 1; 0 if never shown.
    CircuitRec* circuit = nullptr;
    NetWiring wiring;
    Owned<simulator::TEvlNotify> watchList;
    AttrList attributes;
    intptr_t refCon = 0;  // Free for whoever holds the design's RefConLocked flag.

    // The signal itself, or the one that an instance record stands for.
    SignalRec& Source();
    const SignalRec& Source() const;

    // The row of a timing window that shows the net, or null. The simulator keeps a copy of
    // whether there is one, where a step reads it.
    timing::TDISPSIG* Display() const { return display_; }
    static constexpr uint8_t kShownCopy = 0x1;
    void Show(timing::TDISPSIG* row) {
        display_ = row;
        state->copies =
            static_cast<uint8_t>(row ? state->copies | kShownCopy : state->copies & ~kShownCopy);
    }

protected:
    using Record::Record;
    ~AnySignal() = default;

private:
    timing::TDISPSIG* display_ = nullptr;
};

inline constexpr uint8_t kBusLineWidth = 3;

struct SignalRec : AnySignal {
    static constexpr bool Is(Kind k) { return k == Kind::Signal; }
    SignalRec() : AnySignal(Kind::Signal) {}

    // The links that walks over signals follow come first, together, with the page that most of
    // them choose by.
    SignalRec* groupHead = this;
    SignalRec* groupNext = nullptr;
    SignalRec* next = nullptr;
    SignalRec* prev = nullptr;
    int page = 1;
    uint8_t width = 1;
    PinRec* firstPin = nullptr;
    PinRec* lastPin = nullptr;
    SegmentNode* segments = nullptr;  // Owns the wires; the stubs belong to their devices.
    SignalRec* bus = nullptr;         // The bus that it is a member of.
    SignalRec* members = nullptr;     // In a bus its first member, in a member the next one.
    int32_t number = 0;               // Within the circuit, from 0; finds its instance records.
    int32_t token = 0;                // Identifies it in its circuit across edits and undo.
    UndoMarkSlot undoMark;
    PageEdgeSlot pageEdge;
    TrackerSlot tracked;
    LRCT frame = {};
    // Of a group head: grows along the circuit's list, so that a few heads can be put in its order
    // without walking it.
    uint64_t listOrder = 0;
    Owned<drawing::TQXConvRec> conversion;
    // Of a group head: under the frames of all the records of its group.
    IndexFiling filing;

    bool IsBus() const { return flags.Has(SignalFlag::Bus); }
    bool IsGroupHead() const { return groupHead == this; }
    bool IsAloneInGroup() const { return groupHead == this && !groupNext; }
};

// The state of one net in one use of a sub-circuit.
struct InstanceSignalRec : AnySignal {
    static constexpr bool Is(Kind k) { return k == Kind::InstanceSignal; }
    InstanceSignalRec() : AnySignal(Kind::InstanceSignal) {}

    SignalRec* source = nullptr;  // A group head of the source circuit.
};

inline SignalRec& AnySignal::Source() {
    return kind == Kind::Signal ? static_cast<SignalRec&>(*this)
                                : *static_cast<InstanceSignalRec&>(*this).source;
}
inline const SignalRec& AnySignal::Source() const { return const_cast<AnySignal*>(this)->Source(); }
