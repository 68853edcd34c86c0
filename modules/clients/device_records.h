// Placed devices and their pins, and the records that stand for them in instance circuits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/util/flags.h"
#include "core/util/geometry.h"
#include "modules/clients/attribute_records.h"
#include "modules/clients/design_codes.h"
#include "modules/clients/owned.h"
#include "modules/clients/record.h"
#include "modules/clients/signal_records.h"
#include "modules/clients/type_records.h"

enum class PinFlag : uint16_t {
    NumberNotDrawn = 0x40,
    Moving = 0x400,
    HasInitial = 0x1000,  // The simulator's.
    Inverted = 0x2000,    // The simulator's, from the Invert.Pin field.
    NumberHidden = 0x4000,
    Selected = 0x8000,
};
using PinFlags = Flags<PinFlag>;

// The simulator's short cuts from a pin. Valid only inside a step; never copied or saved.
struct PinWiring {
    PinType type = PinType::Undefined;
    bool receives = false;
    bool readsOldInput = false;  // Its device evaluates what the input was before a step.
    AnySignal* net = nullptr;
    AnyDevice* device = nullptr;
};

// What a step changes of a pin. See LiveValues for where it is kept.
struct PinValues {
    EvlValue oldInput = EvlValue::HighZ;
    EvlValue newInput = EvlValue::HighZ;  // What the device reads.
    EvlValue driven = EvlValue::HighZ;    // What the pin puts on its net.
    uint8_t copies = 0;                   // The simulator's copy of whether the pin inverts.

    static PinValues Copy(const PinValues& values) {
        return {values.oldInput, values.newInput, values.driven};
    }
};

// What a pin and its record in an instance circuit share.
struct PinState {
    LiveValues<PinValues> values;
    PinFlags flags;
    int16_t index = 1;  // Of the type's pin, from 1.
    int32_t delay = 0;
    PinWiring wiring;
    AttrList attributes;
    std::string numberText;
};

// What the walks along a signal's lists read of a pin, besides its stub. They come first, so
// that such a walk touches one cache line of a pin, or two neighbouring ones.
struct PinLinks {
    DeviceRec* device = nullptr;
    SignalRec* signal = nullptr;
    PinRec* nextPin = nullptr;  // On the same signal.
    int portIndex = 0;          // Of a port connector's pin: its entry in the port table, from 1.
};

// The SegmentNode in it is its stub.
struct PinRec : SegmentNode, PinLinks, PinState {
    static constexpr bool Is(Kind k) { return k == Kind::Pin; }
    PinRec() : SegmentNode(Kind::Pin) {}

    int32_t transitToken = 0;      // In transit: the token of the device or signal that it lacks.
    bool transitBySignal = false;  // That token is a signal's.
    Orientation orientation = Orientation::East;
    EUTLANCHOR numberAlignment = EUTLANCHOR::BottomLeft;
    LPNT numberAnchor = {};
    LRCT numberFrame = {};

    bool InTransit() const { return kind == Kind::PinInTransit; }
    LPNT BodyEnd() const { return segFlags.Has(SegmentFlag::BodyAtEnd1) ? end1 : end2; }
    LPNT WireEnd() const { return segFlags.Has(SegmentFlag::BodyAtEnd1) ? end2 : end1; }
    // Null if the pin has no device.
    TypePinRec* TypePin() const;
};

struct InstancePinRec : Record, PinState {
    static constexpr bool Is(Kind k) { return k == Kind::InstancePin; }
    InstancePinRec() : Record(Kind::InstancePin) {}

    InstanceDeviceRec* device = nullptr;
    int32_t signalNumber = kUnnumbered;

    // The pin of the source device that it stands for.
    PinRec* Source() const;
};

enum class DeviceFlag : uint32_t {
    OmitFromReports = 0x2,
    Uncertain = 0x4,  // The simulator's: State is not known.
    State = 0x8,      // The simulator's; a switch is closed.
    PinNumbersHidden = 0x10,
    Forced = 0x80,  // The simulator's.
    CopyMark = 0x100,
    Changed = 0x200,  // Belongs to the undo step being recorded.
    Moving = 0x400,
    InputsDelivered = 0x2000,  // The simulator's.
    Hidden = 0x4000,
    Selected = 0x8000,
    // The simulator's, from here on.
    HasInitial = 0x800000,
    SetUp = 0x2000000,
};
using DeviceFlags = Flags<DeviceFlag>;
inline constexpr auto kDeviceCopiedFlags = DeviceFlags::FromBits(0x3CFF407F);
inline constexpr auto kDeviceStoredFlags = DeviceFlags::FromBits(0x501E);
inline constexpr DeviceFlags kDeviceStateFlags = {DeviceFlag::Uncertain, DeviceFlag::State};

// What a step changes of a device, and the simulator's count of the events that name it. See
// LiveValues for where it is kept. Never copied or saved.
struct DeviceState {
    uint8_t work = 0;    // The simulator's marks within a step.
    uint8_t copies = 0;  // The simulator's copies of facts that the record holds.
    int32_t eventCount = 0;

    static DeviceState Copy(const DeviceState&) { return {}; }
};

// The simulator's short cuts from a device. They are valid only inside a step. Never copied or
// saved.
struct DeviceWiring {
    PinState* const* pins = nullptr;
    Function function = Function::None;
    int16_t pinCount = 0;
    int16_t inputCount = 0;
    int16_t outputCount = 0;
    int16_t delay1 = 0;
    int16_t delay2 = 0;
    bool needsRedraw = false;
};

// What a device and its record in an instance circuit share.
struct AnyDevice : Record {
    static constexpr bool Is(Kind k) { return k == Kind::Device || k == Kind::InstanceDevice; }

    DeviceFlags flags;
    CircuitRec* circuit = nullptr;
    // Its instance circuit or a circuit of its own, which goes with it. Null: the type's applies.
    CircuitRec* subCircuit = nullptr;
    LiveValues<DeviceState> state;
    DeviceWiring wiring;
    Owned<RamArray> model;  // The state of its simulation model; copied and saved with it.
    AttrList attributes;
    intptr_t refCon = 0;  // Free for whoever holds the design's RefConLocked flag.

    // The device itself, or the one that an instance record stands for.
    DeviceRec& Source();
    const DeviceRec& Source() const;
    DevTypeRec& Type() const;
    // Of pin `index`, from 1; null out of range or for an empty slot.
    PinState* StateOfPin(int index);
    Record* PinRecord(int index);

protected:
    using Record::Record;
    ~AnyDevice() = default;
};

struct DeviceRec : AnyDevice {
    static constexpr bool Is(Kind k) { return k == Kind::Device; }
    explicit DeviceRec(int pinCount = 0)
        : AnyDevice(Kind::Device), pins(static_cast<size_t>(pinCount > 0 ? pinCount : 0)) {}

    // The links of the walks over a circuit's devices come first, where those walks read, and
    // the page that most of them choose by beside them.
    DeviceRec* next = nullptr;
    DeviceRec* prev = nullptr;
    int page = 1;
    // The structure check's count of the device's pins that their signals list, where it reads the
    // pins' slots; zero outside a step of the check.
    int32_t listedPins = 0;
    DevTypeRec* type = nullptr;
    std::vector<PinRec*> pins;  // One slot for each pin of the type; the pins go with the device.
    int16_t delay1 = 1;
    int16_t delay2 = 0;
    int32_t number = kUnnumbered;  // Within the circuit, from 0; finds its instance records.
    int32_t token = 0;             // Identifies it in its circuit across edits and undo.
    UndoMarkSlot undoMark;
    PageEdgeSlot pageEdge;
    Orientation orientation = Orientation::East;
    LPNT position = {};  // The symbol's top-left corner.
    LRCT body = {};
    LRCT extent = {};  // Body, texts and stubs, and a grid step all round.
    DeviceRec* nextOfType = nullptr;
    DeviceRec* prevOfType = nullptr;
    InstanceDeviceRec* firstInstance = nullptr;  // Newest first.
    // Grows along the circuit's list, so that a few devices can be put in its order without
    // walking it.
    uint64_t listOrder = 0;
    Owned<drawing::TQXConvRec> conversion;
    IndexFiling filing;  // Under its extent.

    int PinCount() const { return static_cast<int>(pins.size()); }
    // Pins count from 1; null out of range or for an empty slot.
    PinRec* Pin(int index) const {
        PinRec* const* slot = NthOrNull(pins, index);
        return slot ? *slot : nullptr;
    }
    // Does nothing out of range.
    void SetPin(int index, PinRec* pin) {
        if (PinRec** slot = NthOrNull(pins, index)) *slot = pin;
    }
};

// The state of one device in one use of a sub-circuit.
struct InstanceDeviceRec : AnyDevice {
    static constexpr bool Is(Kind k) { return k == Kind::InstanceDevice; }
    explicit InstanceDeviceRec(int pinCount = 0)
        : AnyDevice(Kind::InstanceDevice), pins(static_cast<size_t>(pinCount > 0 ? pinCount : 0)) {
        int16_t index = 0;
        for (InstancePinRec& pin : pins) {
            pin.device = this;
            pin.index = ++index;
        }
    }

    DeviceRec* source = nullptr;
    std::vector<InstancePinRec> pins;
    InstanceDeviceRec* nextInstance = nullptr;  // Of the same source device.
    InstanceDeviceRec* prevInstance = nullptr;

    int PinCount() const { return static_cast<int>(pins.size()); }
    InstancePinRec* Pin(int index) { return NthOrNull(pins, index); }
    const InstancePinRec* Pin(int index) const { return NthOrNull(pins, index); }
};

inline DeviceRec& AnyDevice::Source() {
    return kind == Kind::Device ? static_cast<DeviceRec&>(*this)
                                : *static_cast<InstanceDeviceRec&>(*this).source;
}
inline const DeviceRec& AnyDevice::Source() const { return const_cast<AnyDevice*>(this)->Source(); }
inline DevTypeRec& AnyDevice::Type() const { return *Source().type; }

inline PinState* AnyDevice::StateOfPin(int index) {
    if (kind == Kind::Device) return static_cast<DeviceRec*>(this)->Pin(index);
    return static_cast<InstanceDeviceRec*>(this)->Pin(index);
}
inline Record* AnyDevice::PinRecord(int index) {
    if (kind == Kind::Device) return static_cast<DeviceRec*>(this)->Pin(index);
    return static_cast<InstanceDeviceRec*>(this)->Pin(index);
}

inline TypePinRec* PinRec::TypePin() const {
    return device && device->type ? device->type->Pin(index) : nullptr;
}
inline PinRec* InstancePinRec::Source() const {
    return device && device->source ? device->source->Pin(index) : nullptr;
}
