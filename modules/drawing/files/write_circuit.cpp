// Writes the devices, signals and pending events of a circuit or an instance circuit.
#include <unordered_map>
#include <vector>

#include "core/containers/ram_array.h"
#include "modules/clients/simulator_events.h"
#include "modules/drawing/editing/numbering.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/files/write_parts.h"

namespace drawing {
namespace {

// Writes one circuit as nested forms, and calls itself again for the circuits inside its devices.
// WriteCircuit puts out the setup and then lets a CircuitWriter write either whole objects or, for
// an instance circuit, just the records that differ from their initial state. Objects refer to one
// another by number, so WriteObjects numbers them before it writes the first form. FileNumber adds
// one to those numbers, which leaves 0 free for a missing device. Pending simulator events are
// sorted by object when the writer is built and go out with the object they belong to.
int64_t FileNumber(const AnyDevice* device) { return device ? device->Source().number + 1 : 0; }
// Goes by the head of the name group, so signals joined by name share one number: a head numbered
// 4 gives 5 for the whole group.
int64_t FileNumber(const AnySignal& signal) { return signal.Source().groupHead->number + 1; }

// Used twice by WriteInstanceDevice: to decide whether the device is written at all, and then
// which of its pins are.
bool HasState(const InstancePinRec& pin) {
    return pin.values->driven != EvlValue::HighZ || !pin.numberText.empty() ||
           HasStoredEntries(pin.attributes, Entries::OfInstance);
}

// Until the simulator has set a net up, its values are those that it was read or made with.
bool HasValues(const AnySignal& signal) { return signal.state->values != NetValues{}; }

class CircuitWriter {
public:
    CircuitWriter(FormWriter& out, CircuitRec& circuit, bool instanceData)
        : out_(out), circuit_(circuit), instanceData_(instanceData) {
        // One walk over the event list here saves a search through it for each object. The vectors
        // keep the list's order, and they point into the circuit's own events, so these must stay
        // in place while the writer is in use.
        for (const EvlEvent* event = circuit.sim.next; event; event = event->later) {
            const Record* target = event->target;
            events_[target ? target : event->device].push_back(event);
        }
    }

    void WriteObjects() {
        NumberDevices(circuit_);
        NumberSignals(circuit_);
        for (const DeviceRec& device : DevicesOf(circuit_)) WriteDevice(device);
        // WriteTypes brings the progress to one third and the devices of the design bring it to
        // two. Circuits that are not the design leave it alone.
        if (circuit_.IsDesign()) Editor().SxmProgressPercent(2, 3);
        for (const SignalRec& net : NetsOf(circuit_)) {
            if (!net.IsBus()) WriteSignal(net);
        }
        // Buses wait for a second pass, so that the Signal forms stand in the file before a bus
        // lists its members by number.
        for (const SignalRec& net : NetsOf(circuit_)) {
            if (net.IsBus()) WriteBus(net);
        }
    }

    // Does no numbering: FileNumber reads the numbers of the source records, which must be set by
    // then. Empty slots and buses are passed over.
    void WriteInstanceRecords() {
        for (const auto& device : circuit_.instanceDevices) {
            if (device) WriteInstanceDevice(*device);
        }
        for (const auto& signal : circuit_.instanceSignals) {
            if (signal && !signal->source->IsBus()) WriteInstanceSignal(*signal);
        }
    }

private:
    Entries OwnEntries() const { return instanceData_ ? Entries::All : Entries::OfDefinition; }

    void WritePinReference(const AnyDevice* device, int pin) {
        out_.Numbers(Form::PinReference, {FileNumber(device), static_cast<uint16_t>(pin)});
    }

    void WriteEvents(const Record& object) {
        const auto found = events_.find(&object);
        if (found == events_.end()) return;
        // Times are stored relative to the current simulation time, in 32-bit unsigned arithmetic.
        // An event at 150 with the clock at 100 is written as 50, and the difference stays right
        // across a wrap: 0x10 less 0xFFFFFFF0 is 0x20.
        const auto now = static_cast<uint32_t>(CurrentSimTime(circuit_));
        for (const EvlEvent* event : found->second) {
            const auto form = out_.Open(Form::Event);
            out_.Numbers(
                {static_cast<uint32_t>(event->time) - now, static_cast<int>(event->value)});
            WritePinReference(event->device, event->pin);
        }
    }

    void WriteDeviceState(const AnyDevice& device) {
        if (instanceData_) {
            if (device.model) out_.Block(Form::DeviceData, device.model->Bytes());
            WriteEvents(device);
        }
        // A circuit of the device's own is stored nowhere else, so it goes even into a definition.
        CircuitRec* inner = device.subCircuit;
        // An instance circuit goes out only with instance data. The inner circuit gets the
        // defaults of CircuitDetail, not the settings this writer was made with.
        if (inner && (instanceData_ || !inner->IsInstance())) WriteCircuit(out_, *inner, {});
    }

    void WriteDevice(const DeviceRec& device) {
        const auto form = out_.Open(Form::Device);
        out_.Numbers({FileNumber(&device)});
        out_.Long(Form::Flags, (device.flags & kDeviceStoredFlags).Bits());
        out_.Point(Form::Point, device.position);
        out_.Word(Form::PageNumber, device.page);
        out_.Word(Form::Orientation, device.orientation);
        // Names the type by its id alone; WriteFile has the full types written before the circuit.
        WriteTypeId(out_, Form::TypeReference, *device.type);
        out_.Long(Form::Token, device.token);
        WriteAttributes(out_, device.attributes, OwnEntries());
        WriteDeviceState(device);
    }

    // Leaves out a device that has nothing of its own to store. One pin with state is enough to
    // have it written, and a new kind of stored state has to be added to this test, or devices
    // that have nothing else would lose it.
    void WriteInstanceDevice(const InstanceDeviceRec& device) {
        const DeviceFlags state = device.flags & kDeviceStateFlags;
        bool wanted = state.Any() || device.model || device.subCircuit ||
                      events_.contains(&device) ||
                      HasStoredEntries(device.attributes, Entries::OfInstance);
        for (const InstancePinRec& pin : device.pins) wanted = wanted || HasState(pin);
        if (!wanted) return;

        const auto form = out_.Open(Form::Device);
        out_.Numbers({FileNumber(&device)});
        out_.Long(Form::Flags, state.Bits());
        WriteAttributes(out_, device.attributes, Entries::OfInstance);
        for (const InstancePinRec& pin : device.pins) {
            if (!HasState(pin)) continue;
            const auto entry = out_.Open(Form::Pin);
            // Pins without state are skipped, so position in the list says nothing and the index
            // has to be written.
            WritePinReference(&device, pin.index);
            WritePinState(pin);
            WriteAttributes(out_, pin.attributes, Entries::OfInstance);
        }
        WriteDeviceState(device);
    }

    void WriteLine(const SegmentNode& line) {
        const auto form = out_.Open(Form::Line);
        out_.Word(Form::Flags, line.segFlags.Bits() & kStoredItemFlags);
        out_.Numbers({line.end1.h, line.end1.v, line.end2.h, line.end2.v});
    }

    void WritePinState(const PinState& pin) {
        out_.Word(Form::DrivenValue, pin.values->driven);
        out_.Text(Form::PinNumber, pin.numberText);
    }

    void WritePin(const PinRec& pin) {
        const auto form = out_.Open(Form::Pin);
        WritePinReference(pin.device, pin.index);
        out_.Word(Form::Flags, pin.flags.Bits() & kStoredItemFlags);
        // A pin is itself a segment; when both ends coincide there is no line to store.
        if (pin.end1 != pin.end2) WriteLine(pin);
        if (instanceData_) WritePinState(pin);
        WriteAttributes(out_, pin.attributes, OwnEntries());
    }

    void WriteNameGroup(const SignalRec& head) {
        const auto group = out_.Open(Form::NameGroup);
        out_.Numbers({FileNumber(head)});
        for (const SignalRec& signal : GroupOf(head)) {
            const auto form = out_.Open(Form::SignalPiece);
            out_.Long(Form::Flags, (signal.flags & kSignalStoredFlags).Bits());
            out_.Word(Form::PageNumber, signal.page);
            out_.Word(Form::LineWidth, signal.width);
            out_.Long(Form::Token, signal.token);
            out_.Rect(Form::Area, signal.frame);
            WriteAttributes(out_, signal.attributes, OwnEntries());
            for (const SegmentNode& line : SegmentsOf(signal)) {
                // The list can hold nodes of other kinds. Pins have their own loop below, where
                // WritePin also writes their line.
                if (line.kind == Kind::Segment) WriteLine(line);
            }
            for (const PinRec& pin : PinsOfSignal(signal)) WritePin(pin);
        }
    }

    void WriteValues(const AnySignal& signal) {
        if (!HasValues(signal)) return;
        const auto code = [](EvlValue value) { return static_cast<int64_t>(value); };
        const NetValues& v = signal.state->values;
        // The values are told apart by position alone, so this order is part of the file format.
        out_.Numbers(Form::NetValues, {code(v.resolved), code(v.oldValue), code(v.newValue),
                                       code(v.historyStart), code(v.spare[0]), code(v.spare[1])});
    }

    void WriteSignal(const SignalRec& net) {
        const auto form = out_.Open(Form::Signal);
        out_.Numbers({FileNumber(net)});
        if (instanceData_) {
            WriteValues(net);
            out_.Word(Form::Position, net.displayPosition);
        }
        WriteNameGroup(net);
        if (instanceData_) WriteEvents(net);
    }

    // Follows the same rule as WriteInstanceDevice: a signal with initial values, no Stuck flag,
    // position 0, no events and no attributes of its own is left out.
    void WriteInstanceSignal(const InstanceSignalRec& signal) {
        const SignalFlags stuck = signal.flags & SignalFlag::Stuck;
        if (!HasValues(signal) && stuck.None() && signal.displayPosition == 0 &&
            !events_.contains(&signal) &&
            !HasStoredEntries(signal.attributes, Entries::OfInstance)) {
            return;
        }
        const auto form = out_.Open(Form::Signal);
        out_.Numbers({FileNumber(signal)});
        WriteValues(signal);
        out_.Long(Form::Flags, stuck.Bits());
        out_.Word(Form::Position, signal.displayPosition);
        WriteAttributes(out_, signal.attributes, Entries::OfInstance);
        WriteEvents(signal);
    }

    void WriteBus(const SignalRec& bus) {
        const auto form = out_.Open(Form::Bus);
        // The bus has no number directly in its form, unlike a signal; the name group carries it.
        WriteNameGroup(bus);
        const auto members = out_.Open(Form::BusMembers);
        for (const SignalRec& member : MembersOf(bus)) {
            out_.Blank();
            out_.Numbers({FileNumber(member)});
        }
    }

    FormWriter& out_;
    CircuitRec& circuit_;
    // When false, WriteObjects leaves out net values, display positions, pin states, model data
    // and events, and attributes are limited to those of the definition.
    const bool instanceData_;
    // By their target or, without one, their device.
    std::unordered_map<const Record*, std::vector<const EvlEvent*>> events_;
};

}  // namespace

void WriteCircuit(FormWriter& out, CircuitRec& circuit, CircuitDetail detail) {
    // Stays open until the function returns, so the setup and the contents are nested in it.
    const auto form = out.Open(Form::Circuit);
    WriteCircuitSetup(out, circuit, detail);
    CircuitWriter writer(out, circuit, detail.instanceData);
    if (circuit.IsInstance()) {
        writer.WriteInstanceRecords();
    } else {
        writer.WriteObjects();
    }
}

}  // namespace drawing
