// The information items of signals, their segments, and the pins of devices and types.
#include "modules/clients/records.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/naming/object_names.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/queries/info_requests.h"
#include "modules/drawing/queries/net_walk.h"

namespace drawing {
namespace {

using namespace info;

// A null signal or one without segments counts as bare. Otherwise there must be exactly one
// segment and exactly one pin, and the signal must be alone in its group.
bool IsBare(const SignalRec* signal) {
    if (!signal || !signal->segments) return true;
    return !signal->segments->next && signal->firstPin && !signal->firstPin->nextPin &&
           signal->IsAloneInGroup();
}

// Counts over the whole net, not just the pins of this one signal, and stops at the second
// connection. A null signal has none, so the answer is true.
bool HasFewerThanTwoConnections(const SignalRec* signal) {
    if (!signal) return true;
    int connections = 0;
    for (const PinRec& pin : PinsOfNet(*signal)) {
        // A pin for which IsNonPartDevice holds counts only if it is a port or signal connector. A
        // net with one part pin and one port connector thus reaches 2 and gives false.
        const bool real =
            !IsNonPartDevice(&pin) || IsPortConnector(&pin) || IsSignalConnector(&pin);
        if (real && ++connections == 2) return false;
    }
    return true;
}

// What a pin answers as its signal does. The signal may be null.
bool GetConnectionInfo(AnySignal* signal, const SignalRec* source, const InfoQuestion& asks) {
    // The net head is found from the signal passed in, while the two tests below use its source
    // record; both pointers may be null.
    if (auto reply = asks(kNetHead)) return reply(signal ? &NetHead(*signal) : nullptr);
    if (auto reply = asks(kIsUnconnected)) return reply(HasFewerThanTwoConnections(source));
    if (auto reply = asks(kIsBare)) return reply(IsBare(source));
    return false;
}

// What a pin answers as the type's pin does.
bool GetPinDefinitionInfo(const TypePinRec& pin, const InfoQuestion& asks) {
    if (auto reply = asks(kName)) return reply(pin.name);
    if (auto reply = asks(kPinType)) return reply(pin.pinType);
    if (auto reply = asks(kIsBus)) return reply(pin.pinType == PinType::Bus);
    if (auto reply = asks(kIsBusMember)) return reply(pin.direction == Orientation::BusMember);
    if (auto reply = asks(kLength)) return reply(pin.stubLength);
    if (auto reply = asks(kIsPin)) return reply(true);
    return false;
}

// What a pin answers as its device does.
bool GetOwnerInfo(AnyDevice& device, int index, const InfoQuestion& asks) {
    if (auto reply = asks(kParentDevice)) return reply(&device);
    if (auto reply = asks(kSubCircuit)) return reply(device.subCircuit);

    // A lambda, so that the attribute is looked up only when one of the two connector items needs
    // it.
    const auto name = [&] { return AttrGetObjValueByNum(device.Source(), kFieldName); };
    // The two connector items split on the pin index. Pin 1 gives the device's name as pin name
    // and an empty bus name; pin 3 gives the name of the type's pin 3 as pin name and the device's
    // name as bus name.
    if (auto reply = asks(kConnectorPinName)) {
        return reply(index == 1 ? name() : std::string_view(device.Type().Pin(index)->name));
    }
    if (auto reply = asks(kConnectorBusName)) return reply(index == 1 ? "" : name());

    // Only the items listed here are passed on to the device. With any other, GetPinInfo goes on
    // to its next source instead of taking the device's answer for the pin's.
    const bool shared = asks(kDeviceName) || asks(kFunction) || asks(kTypeSerial) || asks(kStamp) ||
                        asks(kIsNonPart, kOmitFromReports, kIsSignalConnector);
    return shared && GetDeviceInfo(device, asks);
}

// The port that the pin is, seen from inside its device's sub-circuit.
bool GetInnerPortInfo(const CircuitRec* inner, int index, const InfoQuestion& asks) {
    // With no sub-circuit, no entry for the index or an entry without a device, a default entry
    // stands in, so the port items are still answered.
    const PortTableEntry* entry = inner ? inner->Port(index) : nullptr;
    const PortTableEntry port = entry && entry->device ? *entry : PortTableEntry();
    if (auto reply = asks(kPortDevice)) return reply(port.device);
    if (auto reply = asks(kPortPin)) return reply(port.pin);
    if (auto reply = asks(kInnerSignalName)) {
        const AnySignal* signal = inner ? PortInnerSignal(*inner, index) : nullptr;
        return reply(signal ? AttrGetObjValueByNum(signal->Source(), kFieldName) : "");
    }
    return false;
}

}  // namespace

// The flag bits and kRefCon come from the signal passed in, while the frame, width, token and
// single flag tests come from its source record. Items not matched here go to GetConnectionInfo,
// then to GetNamedObjectInfo.
bool GetSignalInfo(AnySignal& signal, const InfoQuestion& asks) {
    const SignalRec& source = signal.Source();
    const SignalFlags flags = source.flags;
    if (auto reply = asks(kFlags)) return reply(signal.flags.Bits());
    if (auto reply = asks(kRefCon)) return reply(signal.refCon);
    if (auto reply = asks(kFrame)) return reply(source.frame);
    if (auto reply = asks(kToken)) return reply(source.token);
    if (auto reply = asks(kLineWidth)) return reply(source.width);
    if (auto reply = asks(kSelected)) return reply(flags.Has(SignalFlag::Selected));
    if (auto reply = asks(kIsDrawn)) return reply(!flags.Has(SignalFlag::Hidden));
    if (auto reply = asks(kOmitFromReports)) return reply(flags.Has(SignalFlag::OmitFromReports));
    if (auto reply = asks(kIsBus)) return reply(source.IsBus());
    if (auto reply = asks(kBus)) return reply(source.bus);
    // Read from the group's head, so all signals of one group give the same answer.
    if (auto reply = asks(kIsBusMember)) return reply(source.groupHead->bus != nullptr);
    if (auto reply = asks(kSignalName)) return reply(AttrGetObjValueByNum(source, kFieldName));
    if (auto reply = asks(kSignalNameOrAlias)) return reply(NameOrAlias(signal, source));
    return GetConnectionInfo(&signal, &source, asks) || GetNamedObjectInfo(signal, source, asks);
}

// Serves pins too: GetPinInfo passes its PinRec here last, for the ends, junctions and loose ends
// that it has not answered itself.
bool GetSegmentInfo(const SegmentNode& segment, const InfoQuestion& asks) {
    const SegmentFlags flags = segment.segFlags;
    if (auto reply = asks(kFlags)) return reply(flags.Bits());
    if (auto reply = asks(kEnd1)) return reply(segment.end1);
    if (auto reply = asks(kEnd2)) return reply(segment.end2);
    if (auto reply = asks(kJunction1)) return reply(flags.Has(SegmentFlag::Junction1));
    if (auto reply = asks(kJunction2)) return reply(flags.Has(SegmentFlag::Junction2));
    if (auto reply = asks(kLoose1)) return reply(flags.Has(SegmentFlag::Loose1));
    if (auto reply = asks(kLoose2)) return reply(flags.Has(SegmentFlag::Loose2));
    // For a pin, GetPinInfo asks GetPinDefinitionInfo first, which answers true.
    if (auto reply = asks(kIsPin)) return reply(false);
    return false;
}

// Accepts a pin or an instance pin; any other record, and a pin without a type pin, gives false.
// Most drawing items are read from the source pin, while the device and signal are found from the
// object passed in.
bool GetPinInfo(Record& object, const InfoQuestion& asks) {
    const auto* instance = object.as<InstancePinRec>();
    const PinRec* pin = instance ? instance->Source() : object.as<PinRec>();
    const TypePinRec* typePin = pin ? pin->TypePin() : nullptr;
    if (!typePin) return false;
    AnyDevice& device = *DeviceOfPin(&object);
    AnySignal* signal = SignalOfPin(&object);

    if (auto reply = asks(kSignal)) return reply(signal);
    // An instance pin has a number text of its own, which takes precedence over that of its source
    // pin.
    if (auto reply = asks(kPinNumber)) {
        return reply(instance ? instance->numberText : pin->numberText);
    }
    if (auto reply = asks(kNameOrAlias)) {
        return reply(KeepText(object, kFieldAlias, ObjectNameText(&object)));
    }
    if (auto reply = asks(kFlags)) return reply(pin->flags.Bits());
    if (auto reply = asks(kFrame)) return reply(pin->numberFrame);
    if (auto reply = asks(kOrientation)) return reply(pin->orientation);
    if (auto reply = asks(kSelected)) return reply(pin->flags.Has(PinFlag::Selected));
    // For a placed pin, kIsDrawn and kFrame concern the number beside it, not the stub.
    // GetTypePinInfo answers kIsDrawn from the stub length instead.
    if (auto reply = asks(kIsDrawn)) return reply(!pin->flags.Has(PinFlag::NumberHidden));
    if (auto reply = asks(kPinIndex)) return reply(pin->index);
    if (auto reply = asks(kPortIndex)) return reply(pin->portIndex);
    if (auto reply = asks(kPinIsInput)) return reply(PinTypeIsInput(typePin->pinType));
    if (auto reply = asks(kBodyEnd)) return reply(pin->BodyEnd());
    if (auto reply = asks(kWireEnd)) return reply(pin->WireEnd());

    // The device's own sub-circuit goes before its type's. The result may be null, which
    // GetInnerPortInfo allows for; kSubCircuit, by contrast, reports the device's own one only.
    const CircuitRec* inner = device.subCircuit ? device.subCircuit : device.Type().subCircuit;
    // The order matters where sources share an item: kIsPin is met in GetPinDefinitionInfo before
    // GetSegmentInfo. GetConnectionInfo gets both the signal found for the object and the source
    // pin's signal, as its items need one or the other.
    return GetPinDefinitionInfo(*typePin, asks) || GetOwnerInfo(device, pin->index, asks) ||
           GetConnectionInfo(signal, pin->signal, asks) || GetLocationInfo(object, asks) ||
           GetInnerPortInfo(inner, pin->index, asks) || GetSegmentInfo(*pin, asks);
}

// A type's pin has no device or signal to ask, so only its own fields and the definition shared
// with placed pins are used.
bool GetTypePinInfo(const TypePinRec& pin, const InfoQuestion& asks) {
    if (auto reply = asks(kFlags)) return reply(pin.flags.Bits());
    if (auto reply = asks(kIsInverted)) return reply(pin.flags.Has(TypePinFlag::Inverted));
    if (auto reply = asks(kOrientation)) return reply(pin.direction);
    if (auto reply = asks(kIsDrawn)) return reply(pin.stubLength > 0);
    if (auto reply = asks(kIsLocked)) return reply(false);
    if (auto reply = asks(kPinNumber)) return reply(pin.numberText);
    if (auto reply = asks(kBodyEnd)) return reply(pin.endPoint);
    // The wire end is not stored but worked out from the body end, along the pin's direction by
    // the stub length.
    if (auto reply = asks(kWireEnd)) {
        return reply(StepTowards(pin.endPoint, pin.direction, pin.stubLength));
    }
    return GetPinDefinitionInfo(pin, asks);
}

}  // namespace drawing
