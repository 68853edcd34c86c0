#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "modules/drawing/check/findings.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/types/type_list.h"

namespace drawing {
namespace {

using enum Problem;

Problem CheckSubCircuit(const DeviceRec& device) {
    const CircuitRec& inner = *device.subCircuit;
    const CircuitRec* definition = device.type->subCircuit;
    if (inner.parentDevice != &device) return SubCircuitOfOtherDevice;
    if (inner.owningType != device.type) return SubCircuitOfOtherType;
    if (inner.design != device.circuit->design) return SubCircuitOfOtherDesign;
    if (inner.IsInstance()) {
        if (!definition) return InstanceWithoutDefinition;
        if (inner.revision > 0 && inner.revision != definition->revision) return InstanceOutOfDate;
    }
    if (device.PinCount() > 0 && inner.ports.empty()) return SubCircuitWithoutPorts;
    for (int index = 1; index <= inner.PortCount(); ++index) {
        const PortTableEntry& port = *inner.Port(index);
        const PinRec* pin = port.device ? port.device->Source().Pin(port.pin) : nullptr;
        if (pin && pin->portIndex != index) {
            return port.device->kind == Kind::Device ? PortOfOtherDevice : PortOfOtherInstance;
        }
    }
    return None;
}

Problem CheckDevice(const CircuitRec& circuit, const DeviceRec& device) {
    if (!OnGrid(device.position)) return DeviceOffGrid;
    if (device.type->serial <= 0) return DeviceTypeNotInstalled;
    if (device.page < 1 || device.page > circuit.PageCount()) return DeviceOnMissingPage;
    if (device.circuit != &circuit) return DeviceOfOtherCircuit;
    if (IsPortConnector(&device) && !circuit.IsDesign() && circuit.ports.empty()) {
        return ConnectorWithoutPorts;
    }
    if (device.type->function != Function::SubCircuit || !device.subCircuit) return None;
    return CheckSubCircuit(device);
}

// The checks of the pins take `mend` false for a look ahead, which must leave the circuit as it
// was.
Problem CheckBreakoutPin(CircuitRec& circuit, PinRec& pin, bool mend) {
    if (pin.index == 1) return pin.signal->IsBus() ? None : BreakoutOffBus;
    SignalRec* bus = pin.device->Pin(1)->signal->groupHead;
    if (pin.signal->bus == bus) return None;
    if (mend) {
        pin.signal->bus = bus;
        MarkDesignChanged(circuit, ChangeLevel::Structure);
    }
    return BreakoutMemberOffBus;
}

// A member pin belongs to the bus pin that heads its run of members. One that follows no bus pin
// is placed as a signal of its own, as a part from a library may have it.
bool FollowsBusPin(const DevTypeRec& type, int index) {
    while (index > 1 && type.Pin(index)->direction == Orientation::BusMember) --index;
    return type.Pin(index)->pinType == PinType::Bus;
}

// The checks of a pin that sits in the device's slot `index` and is joined to a signal, but for
// whether the signal lists it.
Problem CheckPinOnItsSignal(CircuitRec& circuit, DeviceRec& device, int index, PinRec& pin,
                            bool mend) {
    const SignalRec* signal = pin.signal;
    if (!signal->firstPin) return SignalWithoutPinList;
    if (!IsLogicValue(signal->state->values.resolved)) return BadPinNetValue;
    // The simulator wires a net before it sets it up, and an output always drives its net.
    const SignalRec& net = *signal->groupHead;
    if (device.type->Pin(index)->pinType == PinType::Output && net.flags.Has(SignalFlag::SetUp) &&
        !net.wiring.driver) {
        return NetWithoutDriver;
    }
    if (device.type->function == Function::Breakout) return CheckBreakoutPin(circuit, pin, mend);

    if (pin.portIndex != 0) {
        const PortTableEntry* port = circuit.Port(pin.portIndex);
        if (!port || port->device != &device || port->pin != index) {
            if (mend) pin.portIndex = 0;
            return BadPortIndex;
        }
    }
    if (device.type->Pin(index)->direction == Orientation::BusMember && !signal->bus &&
        FollowsBusPin(*device.type, index)) {
        return InnerPinOffBus;
    }
    return None;
}

Problem CheckPin(CircuitRec& circuit, DeviceRec& device, int index, bool mend) {
    PinRec* pin = device.Pin(index);
    if (!pin) return EmptyPinSlot;
    if (pin->kind != Kind::Pin) return BrokenRecord;
    const bool listed = pin->segFlags.Has(SegmentFlag::Visited);
    if (!pin->signal) return PinWithoutSignal;
    if (const Problem problem = CheckPinOnItsSignal(circuit, device, index, *pin, mend);
        problem != None) {
        return problem;
    }
    return listed ? None : PinNotListed;
}

// The device in whose slot the pin says it sits, when the slot holds it; else null.
DeviceRec* SlotHolder(PinRec& pin) {
    DeviceRec* device = pin.kind == Kind::Pin ? pin.device : nullptr;
    if (!device || !device->type) return nullptr;
    const int index = pin.index;
    if (index < 1 || index > device->type->PinCount() || device->Pin(index) != &pin) return nullptr;
    return device;
}

// Whether CheckPin would find nothing at the slot where a pin that its signal lists sits. What it
// reads of the signal and its net is at hand while a walk over the signals is there, and out of
// the caches by the time a walk over the devices comes to it.
bool ListedPinLooksSound(CircuitRec& circuit, PinRec& pin) {
    DeviceRec* device = SlotHolder(pin);
    if (!device) return false;
    // A breakout's later pins read the signal of its first, which a walk over the devices would
    // have seen whole before them.
    if (device->type->function == Function::Breakout && pin.index != 1) {
        const PinRec* first = device->Pin(1);
        if (!first || first->kind != Kind::Pin || !first->signal) return false;
    }
    return CheckPinOnItsSignal(circuit, *device, pin.index, pin, false) == None;
}

// Marks the pins that stand in the list of the signal which they name, and counts them. With
// foresight, the same walk looks ahead over the steps that walk the signals.
int MarkListedPins(CircuitRec& circuit, bool on, Foresight* foresight = nullptr) {
    int count = 0;
    const auto mark = [&](const SignalRec& signal) {
        for (PinRec& pin : PinsOfSignal(signal)) {
            if (pin.signal != &signal) continue;
            pin.segFlags.Set(SegmentFlag::Visited, on);
            ++count;
        }
    };
    if (foresight) {
        foresight->signalsSound = ForeseeSignalSteps(circuit, mark);
    } else {
        for (const SignalRec& signal : SignalsOf(circuit)) mark(signal);
    }
    return count;
}

// The marks that MarkListedPins set, which the walks over the devices take off pin by pin.
class ListedPins {
public:
    ListedPins(CircuitRec& circuit, Foresight* foresight)
        : circuit_(circuit), marked_(MarkListedPins(circuit, true, foresight)) {}
    ~ListedPins() {
        if (marked_ != 0) MarkListedPins(circuit_, false);
    }
    ListedPins(const ListedPins&) = delete;
    ListedPins& operator=(const ListedPins&) = delete;

    // The first problem at the device's pins, with the index of its pin.
    std::pair<Problem, int> Check(DeviceRec& device, bool mend) {
        for (int index = 1; index <= device.type->PinCount(); ++index) {
            if (const Problem problem = CheckPin(circuit_, device, index, mend); problem != None) {
                return {problem, index};
            }
            SegmentFlags& flags = device.Pin(index)->segFlags;
            marked_ -= flags.Has(SegmentFlag::Visited);
            flags.Clear(SegmentFlag::Visited);
        }
        return {None, 0};
    }

private:
    CircuitRec& circuit_;
    int marked_;
};

// A look ahead over CheckDevicePins, taken by the walks over the signals and over the devices
// together. The walk over the devices marks each device of the list; the walk over the signals
// checks each pin that a signal lists, and counts it on the device in whose slot it says it sits.
// Distinct pins sit in distinct slots, so a marked device whose count reaches its pin count has in
// every slot a pin of its own that its signal lists, and the walk over the devices need not fetch
// its pins. A device's count is taken off once it is complete; a pin whose device is not marked
// yet is counted once the walk over the devices has been along the whole list.
class PinTally {
public:
    static constexpr int32_t kMarked = 1 << 30;  // Far above any pin count.

    void Mark(DeviceRec& device) {
        if (device.type->PinCount() == 0) return;
        device.listedPins = kMarked;
        ++open_;
    }
    // Answers the number of pins in the signal's list.
    int Count(CircuitRec& circuit, const SignalRec& signal) {
        int listed = 0;
        for (PinRec& pin : PinsOfSignal(signal)) {
            ++listed;
            if (!sound_ || pin.signal != &signal) continue;
            if (!ListedPinLooksSound(circuit, pin)) {
                sound_ = false;
            } else if (!CountOn(*pin.device)) {
                waiting_.push_back(pin.device);
            }
        }
        return listed;
    }
    // Once every device of the list is marked: counts the pins that waited, and answers whether
    // CheckDevicePins would find nothing. Only a walk that visits each signal once, as sound signal
    // steps do, counts no pin twice.
    bool AllSound() {
        for (DeviceRec* device : std::exchange(waiting_, {})) {
            sound_ = sound_ && CountOn(*device);
        }
        return sound_ && open_ == 0;
    }
    // Takes off the counts left on the devices of the list, as after a walk cut short.
    void Clear(CircuitRec& circuit) {
        if (open_ == 0) return;
        for (DeviceRec& device : DevicesOf(circuit)) device.listedPins = 0;
        open_ = 0;
    }

private:
    // False for a device that is not marked.
    bool CountOn(DeviceRec& device) {
        if (!(device.listedPins & kMarked)) return false;
        if (++device.listedPins == (kMarked | device.type->PinCount())) {
            device.listedPins = 0;
            --open_;
        }
        return true;
    }

    bool sound_ = true;
    int64_t open_ = 0;  // Marked devices whose count is not complete.
    std::vector<DeviceRec*> waiting_;
};

// What a walk over the devices foresees of the later steps that walk them.
class DevicesAhead {
public:
    explicit DevicesAhead(const CircuitRec& circuit) : tokens_(circuit.lastToken.devices) {}

    void Look(const DeviceRec& device) {
        tokensSound_ = tokensSound_ && tokens_.Add(device.token) == TokenTally::Verdict::Fresh;
    }
    void Tell(Foresight& foresight) const { foresight.deviceTokensSound = tokensSound_; }

private:
    TokenTally tokens_;
    bool tokensSound_ = true;
};

Problem CheckTypeContents(DevTypeRec& type) {
    if (!type.internalFile || !type.dataBlock) return None;
    const bool programmable = type.function == Function::Prom || type.function == Function::Pla ||
                              type.function == Function::Ram;
    if (type.function != Function::SubCircuit) type.internalFile.reset();
    if (!programmable) type.dataBlock.reset();
    return programmable || type.function == Function::SubCircuit ? TypeWithTwoContents
                                                                 : TypeWithStrayContents;
}

Problem CheckType(DevTypeRec& type) {
    if (type.PinCount() > kMaxPins) return BadTypePinCount;
    if (type.serial <= 0) return TypeWithoutSerial;
    if (!type.picture) return TypeWithoutSymbol;
    CircuitRec* definition = type.subCircuit;
    if (!definition) return CheckTypeContents(type);
    if (!definition->design) {
        definition->design = type.firstDevice ? type.firstDevice->circuit->design : definition;
        return DefinitionWithoutDesign;
    }
    if (definition->keptInstance) return DefinitionKeptInstance;
    return definition->parentDevice && !HasOpenWindows(*definition) ? ClosedDefinitionHeld : None;
}

// The checks of each device of the list, in list order, which stop at the first problem.
class DeviceWalk {
public:
    DeviceWalk(CircuitRec& circuit, DevicesAhead* ahead, PinTally* tally)
        : circuit_(circuit), next_(circuit.firstDevice), ahead_(ahead), tally_(tally) {}

    // Goes on until the devices walked have `pins` pins, the list ends or a device has a problem.
    void TakeUntil(int64_t pins) {
        while (next_ && !finding_ && pins_ < pins) Take(*std::exchange(next_, next_->next));
    }
    void TakeAll() { TakeUntil(INT64_MAX); }
    const Finding& Found() const { return finding_; }

private:
    void Take(DeviceRec& device) {
        if (device.next && device.next->next) FetchAhead(device.next->next);
        if (std::exchange(device.prev, previous_) != previous_) {
            finding_ = {BrokenRecord, &device};
            return;
        }
        if (const Problem problem = CheckDevice(circuit_, device); problem != None) {
            finding_ = {problem, &device};
            return;
        }
        if (ahead_) ahead_->Look(device);
        if (tally_) tally_->Mark(device);
        pins_ += device.PinCount();
        previous_ = &device;
    }

    CircuitRec& circuit_;
    DeviceRec* next_;
    DevicesAhead* ahead_;
    PinTally* tally_;
    DeviceRec* previous_ = nullptr;
    int64_t pins_ = 0;
    Finding finding_;
};

}  // namespace

Finding CheckDevices(CircuitRec& circuit) {
    Foresight* foresight = RunForesight();
    if (!foresight) {
        DeviceWalk devices(circuit, nullptr, nullptr);
        devices.TakeAll();
        return devices.Found();
    }
    // In a whole run the same walk looks ahead over the pins of the devices and their tokens, along
    // a walk over the signals that checks the pins they list and looks ahead over the signal steps.
    // The walk over the devices keeps a little ahead of the other, so that a device that it saw is
    // still in the caches when the walk over the signals counts its pins; a large design does not
    // fit them, and two walks one after the other would each fetch every device.
    constexpr int64_t kPinsAhead = 256;
    DevicesAhead ahead(circuit);
    PinTally tally;
    DeviceWalk devices(circuit, &ahead, &tally);
    int64_t signalPins = 0;
    foresight->signalsSound = ForeseeSignalSteps(circuit, [&](const SignalRec& signal) {
        devices.TakeUntil(signalPins + kPinsAhead);
        if (devices.Found()) return;
        signalPins += tally.Count(circuit, signal);
    });
    devices.TakeAll();
    if (devices.Found()) {
        tally.Clear(circuit);
        return devices.Found();
    }
    foresight->devicePinsSound = tally.AllSound() && foresight->signalsSound;
    tally.Clear(circuit);
    ahead.Tell(*foresight);
    return {};
}

Finding CheckDevicePins(CircuitRec& circuit) {
    // Checking a pin takes its mark off, so a sound circuit needs no further walk.
    Foresight* foresight = RunForesight();
    ListedPins listed(circuit, foresight);
    std::optional<DevicesAhead> ahead;
    if (foresight) ahead.emplace(circuit);
    for (DeviceRec& device : DevicesOf(circuit)) {
        if (const auto [problem, index] = listed.Check(device, true); problem != None) {
            return {problem, &device, index};
        }
        if (ahead) ahead->Look(device);
    }
    if (foresight) ahead->Tell(*foresight);
    return {};
}

Finding CheckTypes(CircuitRec&) {
    for (DevTypeRec* type : InstalledTypes()) {
        if (const Problem problem = CheckType(*type); problem != None) return {problem, type};
    }
    return {};
}

}  // namespace drawing
