/*
 * Makes the records of a circuit and links them into its lists. PlaceDevice is the longest path:
 * it appends the device, then gives each pin of the type a pin record on a new signal through
 * CreatePinSignal, which has SetPinStub lay the wire and may merge the signal into a bus.
 * AddSignalLine and AddPinToSignal extend signals that exist already. Steps run in a fixed order,
 * because later ones read the type, page, flags and pin slots that earlier ones set.
 */
#include "modules/drawing/editing/construction.h"

#include "modules/clients/simulator_events.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/records/factory.h"
#include "modules/drawing/signals/joining.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/signals/signal_hit_test.h"
#include "modules/drawing/signals/signal_lists.h"
#include "modules/drawing/signals/signal_names.h"
#include "modules/drawing/signals/splitting.h"
#include "modules/drawing/text/text_frames.h"
#include "modules/drawing/types/type_devices.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrNoPinForStub = 8206;
constexpr ErrorCode kErrPlaceInInstance = 8228;
constexpr ErrorCode kErrPinNameNotSet = 8235;
constexpr ErrorCode kErrBusInfoNotSet = 8236;
constexpr ErrorCode kErrNoPinToAdd = 8257;
constexpr ErrorCode kErrBadSegmentKind = 61478;

// The pin type decides first, and the device function counts only for types the first switch does
// not list. On a Pullup, a pin of type Low starts Low, while a pin of an unlisted type starts
// WeakHigh.
EvlValue InitialPinValue(PinType pinType, Function function) {
    switch (pinType) {
        case PinType::Input: return EvlValue::HighZ;
        case PinType::Low: return EvlValue::Low;
        case PinType::High: return EvlValue::High;
        case PinType::OpenCollector: return EvlValue::LowOrZ;
        case PinType::OpenEmitter: return EvlValue::HighOrZ;
        default: break;
    }
    using enum Function;
    switch (function) {
        case HexKeyboard:
        case Switch: return EvlValue::Low;
        case Pullup: return EvlValue::WeakHigh;
        case Spst:
        case Resistor:
        case Symbol:
        case Spdt:
        case TransGate:
        case PagePortConnector:
        case PortConnector:
        case SetupAndHold:
        case GlitchDetect:
        case SubCircuit:
        case PushbuttonSpdt: return EvlValue::HighZ;
        case Unknown: return EvlValue::High;
        default: return EvlValue::Unknown;
    }
}

// Relies on the order of the type's pins: members follow the bus pin they belong to, and `busPin`
// remembers the latest one.
void CreatePinSignals(CircuitRec& circuit, DeviceRec& device) {
    const DevTypeRec& type = *device.type;
    const PinRec* busPin = nullptr;
    for (int index = 1; index <= type.PinCount(); ++index) {
        const TypePinRec& typePin = *type.Pin(index);
        const bool isBus = typePin.pinType == PinType::Bus;
        // On an ordinary device with the pins Bus, BusMember, BusMember, East, pins 2 and 3 join
        // the signal of pin 1, and pin 4 ends the run. On a Breakout, each pin that is not a bus
        // joins the latest bus whatever its direction.
        if (isBus ||
            (type.function != Function::Breakout && typePin.direction != Orientation::BusMember)) {
            busPin = nullptr;
        }
        CreatePinSignal(circuit, device, index, InitialPinValue(typePin.pinType, type.function),
                        busPin ? busPin->signal : nullptr);
        // The slot is filled by the call above, so the bus pin can be looked up only now.
        if (isBus) busPin = device.Pin(index);
    }
}

// The type packs two 16-bit delays into one number, delay1 in the low half: 0x00030005 gives
// delay1 5 and delay2 3. Some functions then replace these values.
void TakeDefaultParameters(DeviceRec& device) {
    const int32_t parameters = device.type->defaultParams;
    device.delay1 = static_cast<int16_t>(parameters);
    device.delay2 = static_cast<int16_t>(parameters >> 16);
    switch (device.type->function) {
        case Function::Clock:
            // The high half is ignored here: 0x00030005 gives 5 for both delays.
            device.delay2 = device.delay1;
            CallEvlSetUpSignalEvent(nullptr, &device, kEvlFirstTimer, EvlValue::HighZ, 0);
            break;
        // The low half moves to delay2 and delay1 becomes 1, so 0x00030005 ends as delay1 1 and
        // delay2 5.
        case Function::OneShot: device.delay2 = std::exchange(device.delay1, int16_t{1}); break;
        case Function::TransGate: device.flags.Set(kDeviceStateFlags); break;
        default: break;
    }
}

}  // namespace

PinRec* AllocPinRecord() { return NewObject<PinRec>(); }

void FreePinRecord(PinRec* pin) { FreeObject(pin); }

void DeallocPinList(PinRec* first) {
    while (first) FreePinRecord(std::exchange(first, first->nextPin));
}

SegmentNode* AllocSegmentNode() { return NewObject<SegmentNode>(); }

void FreeSegmentNode(SegmentNode* node) { FreeObject(node); }

void FreeSegmentList(SegmentNode* first) {
    while (SegmentNode* entry = first) {
        // The link is cleared before the kind is looked at, so a pin stub leaves the list with no
        // stale `next` and lives on in its pin record.
        first = std::exchange(entry->next, nullptr);
        if (entry->kind == Kind::Segment) {
            FreeSegmentNode(entry);
        } else if (entry->kind != Kind::Pin) {
            // An entry of any other kind is reported and not freed, and the walk goes on with the
            // next one.
            ErrorSet(kErrBadSegmentKind, entry);
        }
    }
}

SignalRec* NewSignal(CircuitRec& circuit, int page, bool bus) {
    auto* signal = NewObject<SignalRec>();
    signal->number = kUnnumbered;
    signal->circuit = &circuit;
    signal->page = page;
    signal->token = ++circuit.lastToken.signals;
    if (bus) {
        signal->flags = {SignalFlag::Bus, SignalFlag::OmitFromReports};
        signal->width = kBusLineWidth;
    }
    LinkSignalAfter(circuit, circuit.lastSignal, *signal);
    return signal;
}

DevTypeRec* NewDeviceType(std::string_view name, int pinCount, Function function) {
    auto* type = new DevTypeRec(pinCount);
    type->function = function;
    type->inputCount = static_cast<int16_t>(type->PinCount());
    type->name = name.substr(0, kMaxTypeNameLength);
    return type;
}

void AppendDevice(CircuitRec& circuit, DeviceRec& device) {
    device.circuit = &circuit;
    // The old tail becomes `prev`. If there was none, the list was empty and the next line sets
    // `firstDevice` instead of a neighbour's `next`.
    device.prev = std::exchange(circuit.lastDevice, &device);
    (device.prev ? device.prev->next : circuit.firstDevice) = &device;
    // Counts on from the tail and not from the number of devices, so the order still rises along
    // the list when it has gaps: after a tail of 7 comes 8.
    device.listOrder = device.prev ? device.prev->listOrder + 1 : 1;
}

DeviceRec* PlaceDevice(CircuitRec& circuit, DevTypeRec& type, LPNT position,
                       Orientation orientation, bool hidden) {
    // Refused before anything is allocated or linked, so there is nothing to undo.
    if (circuit.IsInstance()) {
        ErrorSet(kErrPlaceInInstance, &circuit);
        return nullptr;
    }
    auto* device = NewObject<DeviceRec>(type.PinCount());
    device->type = &type;
    device->orientation = orientation;
    device->position = position;
    device->token = ++circuit.lastToken.devices;
    // Must be set before the pins are made, since CreatePinSignal copies it to each signal.
    device->flags.Set(DeviceFlag::Hidden, hidden);
    device->flags.Set(DeviceFlag::OmitFromReports,
                      type.flags.Has(TypeFlag::OmitFromReports) || IsNonPartDevice(&type));
    AppendDevice(circuit, *device);
    DevSetupFromType(*device);

    CreatePinSignals(circuit, *device);
    TakeDefaultParameters(*device);
    SxmNotifyDevice(mSxmNotNEW, *device, &circuit);
    UpdateDeviceExtent(*device);
    return device;
}

// Does nothing for an index the type has no pin for. The type, position and orientation of the
// device must be set, as the pin's geometry is worked out from the device.
void CreatePinSignal(CircuitRec& circuit, DeviceRec& device, int index, EvlValue initial,
                     SignalRec* bus) {
    const TypePinRec* typePin = device.type->Pin(index);
    if (!typePin) return;
    const PinGeometry geometry = GetDevicePinGeometry(device, index);
    const Orientation side = geometry.hasStub ? geometry.direction : typePin->direction;

    SignalRec& signal = *NewSignal(circuit, device.page, typePin->pinType == PinType::Bus);
    signal.state->values = NetValues::Initial(initial);
    signal.flags.Set(SignalFlag::Hidden, device.flags.Has(DeviceFlag::Hidden));
    // The frame starts as the single point of the pin's end; SetPinStub widens it if the stub has
    // a length.
    signal.frame = LRCT::Spanning(geometry.endPoint, geometry.endPoint);

    PinRec& pin = *AllocPinRecord();
    pin.device = &device;
    pin.index = static_cast<int16_t>(index);
    pin.orientation = side;
    pin.values->oldInput = pin.values->newInput = pin.values->driven = initial;
    pin.numberText = typePin->numberText;
    pin.flags.Set(PinFlag::NumberHidden, IsStubless(side));
    // The slot must be filled before SetPinStub runs, which finds the pin by device and index and
    // reports an error if it is empty.
    device.SetPin(index, &pin);
    AppendPin(signal, pin);
    PlacePinNumberText(pin);

    if (IsNamingPin(pin)) {
        signal.flags.Set(SignalFlag::NamedByPin);
        if (!AttrSetObjValueQuiet(signal, kFieldName, typePin->name, {.redraw = false})) {
            ErrorSet(kErrPinNameNotSet, &signal);
        }
    }
    SetPinStub(side, geometry.endPoint, signal, device, index);

    if (!bus) return;
    MergeBusSignal(*bus, &signal, typePin->name);
    if (geometry.hasStub &&
        !AttrSetObjValueQuiet(pin, kFieldBusInfo, typePin->name,
                              {.frame = 0, .flags = AttrFlag::FrameLocked, .redraw = false})) {
        ErrorSet(kErrBusInfoNotSet, &pin);
    }
}

// The ends are stored as top left and bottom right, not as start and finish, so a flag tells which
// one touches the body. From (100,50) a stub of 10 to the West has end1 (90,50) and end2 (100,50),
// with the body at end2.
void SetPinStub(Orientation side, LPNT point, SignalRec& signal, DeviceRec& device, int index) {
    PinRec* pin = device.Pin(index);
    if (!pin) return ErrorSet(kErrNoPinForStub, &device);

    const int length = IsSide(side) ? PinStubLength(device, index) : 0;
    const LPNT wireEnd = length > 0 ? StepTowards(point, side, length) : point;
    const LRCT box = LRCT::Spanning(point, wireEnd);
    pin->end1 = box.TopLeft();
    pin->end2 = box.BottomRight();
    pin->segFlags = SegmentFlag::PinStub;
    if (IsSide(side)) {
        const bool outwards = side == Orientation::South || side == Orientation::East;
        pin->segFlags.Set(outwards ? SegmentFlag::BodyAtEnd1 : SegmentFlag::BodyAtEnd2);
    }
    // A pin without a length keeps its point and flags but stays out of the signal's segment list,
    // and the frame is left as it was.
    if (length < 1) return pin->segFlags.Set(SegmentFlag::NoLength);

    PrependSegment(signal, *pin);
    signal.frame = UTLRECTUNION(signal.frame, box.Grown(kGridStep));
    NoteObjectArea(signal);
}

AddedLine AddSignalLine(CircuitRec& circuit, SignalRec*& signal, LPNT from, LPNT to,
                        bool testEnds) {
    AddedLine added;
    if (testEnds) {
        SignalHit hit = HitTestSignals(circuit, circuit.currentPage, from,
                                       {.flags = HitFlag::SameKind, .skip = signal});
        if (hit) {
            // The line starts at the point that was hit, which need not be the one asked for. Only
            // `from` is tested, never `to`.
            from = hit.point;
            added.joined = true;
            // A refused join returns with `joined` set and `node` null, so only `node` tells the
            // caller whether a line was added.
            if (!JoinSignals(circuit, signal, hit.signal, {.flash = Flash::Thrice})) return added;
        }
    }

    SegmentNode& node = *AllocSegmentNode();
    const LRCT box = LRCT::Spanning(from, to);
    node.end1 = box.TopLeft();
    node.end2 = box.BottomRight();
    // `signal` may name another record since the join, so it is read afresh here.
    PrependSegment(*signal, node);
    signal->frame = UTLRECTUNION(signal->frame, box.Grown(kGridStep - 1));
    NoteObjectArea(circuit, *signal);
    node.segFlags.Set(SegmentFlag::Junction1, EndIsJunction(*signal, node, node.end1));
    node.segFlags.Set(SegmentFlag::Junction2, EndIsJunction(*signal, node, node.end2));
    added.node = &node;
    return added;
}

void AddPinToSignal(SignalRec& signal, DeviceRec& device, int index, std::string_view pinNumber) {
    PinRec* pin = device.Pin(index);
    if (!pin) return ErrorSet(kErrNoPinToAdd, &device);

    if (pin->signal) DetachPin(*device.circuit, *pin, pin->signal != &signal, RedrawMode::None);
    // Must come before the flags are cleared, or the circuit would go on counting a pin that is no
    // longer selected.
    if (pin->flags.Has(PinFlag::Selected)) --device.circuit->selectedCount;
    pin->flags = {};
    pin->segFlags = {};
    pin->end1 = pin->end2 = {};
    pin->values->oldInput = pin->values->newInput = pin->values->driven = EvlValue::HighZ;
    pin->attributes.clear();
    pin->portIndex = 0;
    AppendPin(signal, *pin);
    SetPinNumberText(*pin, pinNumber);
}

}  // namespace drawing
