// Reads signals and buses, with their wires and pins.
#include <algorithm>
#include <utility>

#include "modules/drawing/circuits/object_index.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/files/circuit_reader.h"
#include "modules/drawing/files/older_forms.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/records/factory.h"
#include "modules/drawing/signals/signal_lists.h"

namespace drawing {
namespace {

// The six values are told apart by their order alone, so the list of addresses must keep the order
// of the file. No loop over Next runs here, hence the explicit Close.
NetValues ReadNetValues(FormReader& in) {
    NetValues values;
    int place = 0;
    for (EvlValue* value : {&values.resolved, &values.oldValue, &values.newValue,
                            &values.historyStart, &values.spare[0], &values.spare[1]}) {
        *value = ToLogicValue(in.Number(ReadError::NoNetValue, place++));
    }
    in.Close();
    return values;
}

// Whether it is a bus follows from the form that it stands in.
void MergeFlags(FormReader& in, AnySignal& signal) {
    constexpr SignalFlags kTaken = kSignalStoredFlags.Without(SignalFlag::Bus);
    // Bits under the mask come from the file and the others stay. With mask 0110, flags 1010 and
    // stored bits 0101, the signal keeps 1000 and takes 0100, giving 1100.
    signal.flags = signal.flags.Without(kTaken) | (SignalFlags::FromBits(in.FlagBits()) & kTaken);
}

void ReadLine(FormReader& in, SegmentNode& line) {
    // Numbers fill these in turn, horizontal before vertical for each end. A fifth number is
    // skipped with a warning, and if there are fewer than four, the remaining coordinates keep
    // their values.
    int32_t* const coordinates[] = {&line.end1.h, &line.end1.v, &line.end2.h, &line.end2.v};
    size_t taken = 0;
    for (Form form; in.Next(form);) {
        if (form == Form::Flags) {
            line.segFlags =
                SegmentFlags::FromBits(static_cast<uint16_t>(in.Word() & kStoredItemFlags));
        } else if (form == Form::Number && taken < std::size(coordinates)) {
            *coordinates[taken++] = in.Coordinate(in.LastNumber());
        } else {
            in.Skip(form, ReadWarning::InLine);
        }
    }
}

// Either equal ends or the NoLength flag is enough to make a line undrawn.
bool IsDrawn(const SegmentNode& line) {
    return line.end1 != line.end2 && !line.segFlags.Has(SegmentFlag::NoLength);
}

// The caller must have checked that the device has this pin index and that its place is free. A
// pin with a drawn stub goes into both the pin list and the segment list of the signal; one
// without goes into the pin list alone.
void JoinPin(SignalRec& signal, DeviceRec& device, PinRec& pin) {
    pin.device = &device;
    pin.signal = &signal;
    device.SetPin(pin.index, &pin);
    AppendPin(signal, pin);
    pin.segFlags.Set(SegmentFlag::PinStub);
    if (IsDrawn(pin)) return PrependSegment(signal, pin);
    pin.segFlags.Set(SegmentFlag::NoLength);
    const PinGeometry geometry = GetDevicePinGeometry(device, pin.index);
    // An undrawn pin with equal ends is moved to the end point that the device gives for it, if
    // the device has a stub there. Differing ends are kept.
    if (pin.end1 == pin.end2 && geometry.hasStub) pin.end1 = pin.end2 = geometry.endPoint;
}

// The argument must be the last piece of its group, because its groupNext is overwritten. The new
// piece takes number, bus and values from the head, but of the flags just Bus, since the others
// are read for each piece.
SignalRec& AppendToGroup(SignalRec& last) {
    SignalRec& head = *last.groupHead;
    SignalRec& piece = *NewObject<SignalRec>();
    piece.circuit = head.circuit;
    piece.groupHead = &head;
    piece.bus = head.bus;
    piece.number = head.number;
    piece.state->values = head.state->values;
    piece.flags = head.flags & SignalFlag::Bus;
    last.groupNext = &piece;
    return piece;
}

}  // namespace

SignalRec& CircuitReader::NewNet() {
    SignalRec& net = *NewObject<SignalRec>();
    net.circuit = &circuit_;
    // Linking after the last signal keeps the circuit's signals in file order.
    LinkSignalAfter(circuit_, circuit_.lastSignal, net);
    return net;
}

void CircuitReader::ReadSignal() {
    SignalRec& net = NewNet();
    for (Form form; in_.Next(form);) {
        switch (form) {
            case Form::Number: net.number = in_.LastNumber(); break;
            case Form::NameGroup: ReadNameGroup(net); break;
            case Form::NetValues: net.state->values = ReadNetValues(in_); break;
            case Form::Position: net.displayPosition = std::max<int16_t>(in_.Word(), 0); break;
            case Form::Event: events_.emplace_back(ReadEvent()).target = &net; break;
            default: in_.Skip(form, ReadWarning::InSignal);
        }
    }
    // Entered after the loop, because either the Number form or the name group may set the number.
    // Bus members are found through this table.
    signals_.TryEmplace(net.number, &net);
}

void CircuitReader::ReadInstanceSignal() {
    const int32_t number = in_.Number(ReadError::NoWord);
    // Numbers in the file start at 1 and indexes at 0, so 1 means the first signal. A number that
    // finds no signal skips the rest of the form with a warning and does not fail the read.
    InstanceSignalRec* signal = number > 0 ? circuit_.InstanceSignal(number - 1) : nullptr;
    if (!signal) return in_.SkipRest(ReadWarning::NoInstanceSignal);
    for (Form form; in_.Next(form);) {
        switch (form) {
            case Form::Flags: MergeFlags(in_, *signal); break;
            case Form::NetValues: signal->state->values = ReadNetValues(in_); break;
            case Form::Position: signal->displayPosition = std::max<int16_t>(in_.Word(), 0); break;
            case Form::Attribute: file_.ReadAttribute(signal->attributes); break;
            case Form::Event: events_.emplace_back(ReadEvent()).target = signal; break;
            default: in_.Skip(form, ReadWarning::InInstanceSignal);
        }
    }
}

void CircuitReader::ReadBus() {
    SignalRec& bus = NewNet();
    // Set before any form is read: MergeFlags does not take this bit from the file, and
    // AppendToGroup copies it from the head to further pieces.
    bus.flags.Set(SignalFlag::Bus);
    for (Form form; in_.Next(form);) {
        switch (form) {
            case Form::NameGroup: ReadNameGroup(bus); break;
            case Form::BusMembers: ReadBusMembers(bus); break;
            default: in_.Skip(form, ReadWarning::InBus);
        }
    }
}

void CircuitReader::ReadBusMembers(SignalRec& bus) {
    // Points to the link to be filled next, starting past the members already there, so another
    // BusMembers form extends the chain.
    SignalRec** link = &bus.members;
    while (*link) link = &(*link)->members;
    for (Form form; in_.Next(form);) {
        if (form != Form::Number) {
            in_.Skip(form, ReadWarning::InBusMembers);
            continue;
        }
        // The lookup needs the member signals to have been read before their bus.
        SignalRec* found = signals_.Find(in_.LastNumber());
        if (!found) return in_.Fail(ReadError::NoSuchBusMember);
        SignalRec& member = *found;
        // A signal has a single members link. Taking it into a second bus would overwrite that
        // link and cut the chain of the first.
        if (member.bus) return in_.Fail(ReadError::BadBusMember);
        SetGroupBus(member, &bus);
        *link = &member;
        link = &member.members;
    }
}

void CircuitReader::ReadNameGroup(SignalRec& head) {
    // Null means that the head is still free to serve as the first piece. A fresh signal with
    // three pieces thus uses the head and two new records; a head that already has pins or further
    // pieces gets all of them appended.
    SignalRec* last = head.groupNext || head.firstPin ? Snapshot(GroupOf(head)).back() : nullptr;
    for (Form form; in_.Next(form);) {
        switch (form) {
            case Form::Number: head.number = in_.LastNumber(); break;
            case Form::SignalPiece:
                last = last ? &AppendToGroup(*last) : &head;
                ReadSignalPiece(*last);
                break;
            case Form::Flags: MergeFlags(in_, head); break;
            case Form::Token: head.token = in_.Long(); break;
            case Form::Position: head.displayPosition = std::max<int16_t>(in_.Word(), 0); break;
            case Form::Attribute: file_.ReadAttribute(head.attributes); break;
            case Form::OlderText:
                ReadOlderText(in_, head.conversion, ReadError::OlderSignalText);
                break;
            case Form::OlderSignalLabel:
                ReadOlderLabel(in_, head.conversion, ReadError::OlderSignalLabel);
                break;
            case Form::OlderPoints: ReadOlderPoints(in_, head.conversion); break;
            default: in_.Skip(form, ReadWarning::InNameGroup);
        }
    }
}

void CircuitReader::ReadSignalPiece(SignalRec& signal) {
    for (Form form; in_.Next(form);) {
        switch (form) {
            case Form::Line: ReadWire(signal); break;
            case Form::Pin: ReadPin(signal); break;
            case Form::Flags: MergeFlags(in_, signal); break;
            case Form::PageNumber: signal.page = in_.Word(); break;
            case Form::Area:
                signal.frame = in_.Rect();
                // The frame has just changed, so the group must be filed again after the
                // assignment and not before it.
                RefileSignalGroup(signal);
                break;
            case Form::Token: signal.token = in_.Long(); break;
            case Form::Attribute: file_.ReadAttribute(signal.attributes); break;
            case Form::LineWidth:
                signal.width = static_cast<uint8_t>(in_.Word(ReadError::NoLineWidth));
                break;
            case Form::OlderPoints: ReadOlderPoints(in_, signal.conversion); break;
            default: in_.Skip(form, ReadWarning::InSignalPiece);
        }
    }
}

void CircuitReader::ReadWire(SignalRec& signal) {
    // Read into a local first, so that a line which is dropped allocates no node.
    SegmentNode line;
    ReadLine(in_, line);
    // The older edition lists the stubs of pins among the wires too.
    if (in_.IsOlderEdition() && line.segFlags.Has(SegmentFlag::PinStub)) return;
    if (!IsDrawn(line)) return in_.Warn(ReadWarning::LineDropped);
    // JoinPin sets this flag for stubs, so a plain wire must not carry it.
    line.segFlags.Clear(SegmentFlag::PinStub);
    PrependSegment(signal, *AllocSegmentNode() = line);
}

// The pin is joined after the loop, because the device, the index and the line may come in any
// order. Until then nothing in the circuit points to it.
void CircuitReader::ReadPin(SignalRec& signal) {
    PinRec& pin = *AllocPinRecord();
    DeviceRec* device = nullptr;
    for (Form form; in_.Next(form);) {
        switch (form) {
            case Form::Line: ReadLine(in_, pin); break;
            case Form::Flags:
                pin.flags =
                    PinFlags::FromBits(static_cast<uint16_t>(in_.Word() & kStoredItemFlags));
                break;
            case Form::DrivenValue:
                pin.values->driven = ToLogicValue(in_.Word(ReadError::NoDrivenValue));
                break;
            case Form::PinReference:
                // The reference is two numbers in fixed order: the device first, then the index of
                // the pin on it.
                device = As<DeviceRec>(FindDevice(in_.Number(ReadError::NoFirstValue)));
                pin.index = in_.Word(ReadError::NoSecondValue);
                break;
            case Form::PinNumber: pin.numberText = in_.Text(form, kMaxPinNumberLength); break;
            case Form::Attribute: file_.ReadAttribute(pin.attributes); break;
            default: in_.Skip(form, ReadWarning::InPin);
        }
    }
    // The index must exist on the device's type, and its place must be empty, so a second pin for
    // the same place is dropped and the first one stays.
    if (device && device->type->Pin(pin.index) && !device->Pin(pin.index)) {
        return JoinPin(signal, *device, pin);
    }
    in_.Warn(ReadWarning::PinWithoutDevice);
    // No list holds the pin yet, so it can be freed without unlinking.
    FreePinRecord(&pin);
}

}  // namespace drawing
