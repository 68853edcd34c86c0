// Makes a real sub-circuit of each group of hidden devices.
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/circuits/pages.h"
#include "modules/drawing/circuits/port_table.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/editing/deletion.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/files/conversion.h"
#include "modules/drawing/files/conversion_progress.h"
#include "modules/drawing/files/older_forms.h"
#include "modules/drawing/hierarchy/port_connectors.h"
#include "modules/drawing/naming/lookup.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/signals/reconnecting.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/signals/signal_lists.h"
#include "modules/drawing/signals/splitting.h"

namespace drawing {
namespace {

// The copy of a group holds no drawn device to stand for the group.
constexpr ErrorCode kErrGroupWithoutDevice = static_cast<ErrorCode>(-2);
constexpr int32_t kPortColumnDistance = 1400;
constexpr int32_t kPortPitch = 280;

bool IsHidden(const DeviceRec& device) { return device.flags.Has(DeviceFlag::Hidden); }

// With the members of members, which come first.
void CollectMembers(DeviceRec& device, std::vector<DeviceRec*>& members) {
    for (DeviceRec* member = ConversionOf(device.conversion).firstMember; member;
         member = ConversionOf(member->conversion).nextMember) {
        CollectMembers(*member, members);
        members.push_back(member);
    }
}

void SetSelected(DeviceRec& head, const std::vector<DeviceRec*>& members, bool on) {
    head.flags.Set(DeviceFlag::Selected, on);
    if (on) head.circuit->selectionMarked = true;
    for (DeviceRec* member : members) {
        member->flags.Set(DeviceFlag::Selected, on);
        for (PinRec& pin : PinsOfDevice(*member)) {
            for (SignalRec& signal : GroupOf(*pin.signal))
                signal.flags.Set(SignalFlag::Selected, on);
        }
    }
}

// Gives the copies the member links of their originals; answers the copy of the head.
DeviceRec* RelinkCopies(CircuitRec& copy, DeviceRec& head, std::vector<DeviceRec*> originals) {
    std::unordered_map<int32_t, DeviceRec*> byToken;
    for (DeviceRec& device : DevicesOf(copy)) {
        if (!byToken.emplace(device.token, &device).second) return nullptr;
    }
    const auto copyOf = [&](const DeviceRec* device) {
        return device ? byToken[device->token] : nullptr;
    };
    originals.push_back(&head);
    for (const DeviceRec* original : originals) {
        DeviceRec* twin = copyOf(original);
        if (!twin) return nullptr;
        ConversionOf(twin->conversion).firstMember = copyOf(original->conversion->firstMember);
        twin->conversion->nextMember = copyOf(original->conversion->nextMember);
    }
    return copyOf(&head);
}

void LayMissingStub(PinRec& pin) {
    const PinGeometry geometry = GetDevicePinGeometry(*pin.device, pin.index);
    if (geometry.hasStub && pin.signal && pin.segFlags.Has(SegmentFlag::NoLength)) {
        SetPinStub(geometry.direction, geometry.endPoint, *pin.signal, *pin.device, pin.index);
    }
}

// Outside, several pins of the device may share a signal. Each is followed in the signal's pin list
// by the pins that it leads to inside.
void SplitAtPorts(CircuitRec& circuit, DeviceRec& head) {
    std::unordered_set<const SignalRec*> parted;
    for (PinRec& port : PinsOfDevice(head)) {
        if (!port.signal || parted.contains(port.signal)) continue;
        SignalRec& shared = *port.signal;
        SignalRec* part = nullptr;
        for (PinRec* pin : Snapshot(PinsOfSignal(shared))) {
            if (pin->device == &head) {
                part = NewSignal(circuit, 1, false);
                parted.insert(part);
            }
            if (part) MovePinToSignal(*pin, *part);
        }
        if (!shared.firstPin) DisposeSignalRecord(circuit, shared);
    }
}

constexpr size_t kPortNameLength = 16;

void ShowNameAtPin(SignalRec& signal, std::string_view name, PinRec& pin, AttrFlags flags = {}) {
    LayMissingStub(pin);
    const PinGeometry geometry = GetDevicePinGeometry(*pin.device, pin.index);
    const EUTLANCHOR alignment = geometry.direction == Orientation::North ? EUTLANCHOR::BottomCentre
                                 : geometry.direction == Orientation::South ? EUTLANCHOR::TopCentre
                                 : geometry.direction == Orientation::West ? EUTLANCHOR::RightMiddle
                                                                           : EUTLANCHOR::LeftMiddle;
    AttrSetObjValueQuiet(signal, kFieldName, name,
                         {.frame = 0,
                          .flags = flags,
                          .anchor = geometry.stubStart,
                          .alignment = alignment,
                          .redraw = false});
}

// A port signal that leads to nothing inside but wires keeps its name where the port was, so that
// the port connector finds it.
void NamePortSignals(DeviceRec& head) {
    for (PinRec& port : PinsOfDevice(head)) {
        if (!port.signal) continue;
        const std::string_view name =
            std::string_view(port.TypePin()->name).substr(0, kPortNameLength);
        PinRec* inside = nullptr;
        for (PinRec& pin : PinsOfSignal(*port.signal)) {
            if (pin.device != &head) {
                inside = &pin;
                break;
            }
        }
        if (inside) {
            ShowNameAtPin(*port.signal, name, *inside);
            continue;
        }
        const TextAnchor anchor = GetObjectTextAnchor(*port.signal->firstPin);
        AttrSetObjValueQuiet(
            *port.signal, kFieldName, name,
            {.frame = 0, .anchor = anchor.point, .alignment = anchor.alignment, .redraw = false});
    }
}

void RevealSignals(CircuitRec& circuit) {
    for (SignalRec& signal : SignalsOf(circuit)) signal.flags.Clear(SignalFlag::Hidden);
    for (SignalRec& net : NetsOf(circuit)) {
        const std::string name(AttrGetName(net.attributes));
        if (!name.empty() && !AttrNameShown(net.attributes) && net.firstPin) {
            ShowNameAtPin(net, name, *net.firstPin, AttrFlag::Visible);
        }
    }
}

bool ConvertGroupCircuit(CircuitRec& circuit, DeviceRec& head, ConversionProgress& progress) {
    using Step = ConversionProgress::GroupStep;
    circuit.owningType = head.type;
    SplitAtPorts(circuit, head);
    progress.Step(Step::PortsSplit);
    NamePortSignals(head);
    progress.Step(Step::PortsNamed);
    for (DeviceRec* member = head.conversion->firstMember; member;) {
        member->flags.Clear(DeviceFlag::Hidden);
        member = std::exchange(member->conversion->nextMember, nullptr);
    }
    DeleteDevice(circuit, head, RedrawMode::None);
    if (!ConvertGroups(circuit, progress)) return false;
    RevealSignals(circuit);
    progress.Step(Step::InnerGroupsConverted);
    if (!MakeSubCircuitPorts(circuit)) return false;
    progress.Step(Step::PortConnectorsMade);
    return true;
}

bool ConvertGroup(CircuitRec& circuit, DeviceRec& head, const std::vector<DeviceRec*>& members,
                  ConversionProgress& progress) {
    for (const DeviceRec* member : members) {
        if (member->type == head.type) return false;
    }
    CircuitRec* inner = nullptr;
    SetSelected(head, members, true);
    CopyCircuitErr(circuit, inner, CopyMode::Selection,
                   {.destinationPage = 1, .offset = {}, .design = &circuit});
    SetSelected(head, members, false);
    if (!inner) return false;
    if (inner->pages.empty()) CctAddPage(*inner);

    DeviceRec* headCopy = RelinkCopies(*inner, head, members);
    const bool headDrawn = headCopy && !IsHidden(*headCopy);
    if (!headDrawn) ErrorSet(kErrGroupWithoutDevice, inner);
    if (!headDrawn || !ConvertGroupCircuit(*inner, *headCopy, progress)) {
        DisposeCircuit(inner);
        return false;
    }
    DisposeCircuit(head.subCircuit);
    head.subCircuit = inner;
    inner->parentDevice = &head;
    inner->Page(1)->flags.Clear(PageFlag::FixedSheet);
    Editor().CentrePage(*inner, kAllPages);
    RepairConnections(*inner);
    progress.Step(ConversionProgress::GroupStep::Installed);
    return true;
}

bool IsOnSignal(const DeviceRec& device) {
    for (const PinRec& pin : PinsOfDevice(device)) {
        if (pin.signal && pin.signal->firstPin) return true;
    }
    return false;
}

bool IsConnected(const DeviceRec& device) {
    for (const PinRec& pin : PinsOfDevice(device)) {
        if (pin.signal && pin.signal->firstPin != pin.signal->lastPin) return true;
    }
    return false;
}

bool IsEmpty(const SignalRec& signal) { return !signal.segments && !signal.firstPin; }

bool HasStubLength(const PinRec& pin) {
    return pin.end1 != pin.end2 && !pin.segFlags.Has(SegmentFlag::NoLength);
}

void ClearWorkMarks(CircuitRec& circuit) {
    for (SignalRec& signal : SignalsOf(circuit)) {
        for (SegmentNode& entry : SegmentsOf(signal)) entry.segFlags.Clear(SegmentFlag::WorkMark);
    }
}

// Marks the stubs of the pins of drawn devices and turns them the way their pins point. Answers
// how many of those pins have no stub of any length.
int MarkDrawnStubs(CircuitRec& circuit) {
    int stubless = 0;
    for (DeviceRec& device : DevicesOf(circuit)) {
        if (IsHidden(device)) continue;
        for (int index = 1; index <= device.PinCount(); ++index) {
            const PinGeometry geometry = GetDevicePinGeometry(device, index);
            PinRec* pin = geometry.pin;
            if (!pin || !HasStubLength(*pin)) {
                ++stubless;
                continue;
            }
            pin->segFlags.Set(SegmentFlag::WorkMark);
            if (!IsSide(geometry.direction)) continue;
            const bool towardsOrigin =
                geometry.direction == Orientation::North || geometry.direction == Orientation::West;
            pin->segFlags.Set(SegmentFlag::BodyAtEnd2, towardsOrigin);
            pin->segFlags.Set(SegmentFlag::BodyAtEnd1, !towardsOrigin);
        }
    }
    return stubless;
}

// An entry that no drawn pin has marked as its stub is a wire, whatever its flags say. A pin's own
// record stays its stub, so a wire takes its place in the list, and the pin keeps a stub of no
// length at its end on the body.
void UnclaimedStubsBecomeWires(SignalRec& signal) {
    constexpr SegmentFlags kStubOnlyFlags = {SegmentFlag::PinStub, SegmentFlag::BodyAtEnd1,
                                             SegmentFlag::BodyAtEnd2, SegmentFlag::Selected};
    for (SegmentNode** link = &signal.segments; *link; link = &(*link)->next) {
        SegmentNode& entry = **link;
        if (entry.segFlags.Has(SegmentFlag::WorkMark)) {
            entry.segFlags.Clear(SegmentFlag::WorkMark);
            continue;
        }
        auto* pin = entry.as<PinRec>();
        if (!pin) {
            entry.segFlags.Clear(SegmentFlag::PinStub);
            continue;
        }
        SegmentNode& wire = *AllocSegmentNode();
        wire.end1 = pin->end1;
        wire.end2 = pin->end2;
        wire.segFlags = pin->segFlags.Without(kStubOnlyFlags);
        wire.next = std::exchange(pin->next, nullptr);
        *link = &wire;
        pin->end1 = pin->end2 = pin->segFlags.Has(SegmentFlag::BodyAtEnd1) ? pin->end1 : pin->end2;
        pin->segFlags.Set(SegmentFlag::NoLength);
    }
}

}  // namespace

bool ConvertGroups(CircuitRec& circuit, ConversionProgress& progress) {
    const std::vector<DeviceRec*> devices = Snapshot(DevicesOf(circuit));
    std::unordered_set<const DeviceRec*> inGroups;
    for (DeviceRec* device : devices) {
        const TQXConvRec& links = ConversionOf(device->conversion);
        inGroups.insert({links.firstMember, links.nextMember});
    }
    for (DeviceRec* device : devices) {
        // A member goes with the device that heads it.
        if (inGroups.contains(device)) continue;
        std::vector<DeviceRec*> members;
        CollectMembers(*device, members);
        if (members.empty() || device->type->function != Function::SubCircuit) {
            progress.PlainDevice();
            if (members.empty()) continue;
        } else {
            progress.EnterGroup();
            const bool converted = ConvertGroup(circuit, *device, members, progress);
            progress.LeaveGroup();
            if (!converted) return false;
        }
        device->conversion->firstMember = nullptr;
        DeleteDevices(circuit, members, RedrawMode::None);
    }
    return true;
}

bool MakeSubCircuitPorts(CircuitRec& circuit) {
    for (TypePinRec& pin : circuit.owningType->pins) {
        const SignalRec* signal = LookupSignalByName(circuit, pin.name);
        pin.pinType = signal ? PortTypeOfSignal(*signal) : PinType::Input;
    }
    const LRCT area = GetPageFrame(circuit, 1, ObjectFilter::All);
    LPNT place = SnapToGrid(LPNT{area.top, area.left - kPortColumnDistance});
    const auto nextInColumn = [&](LPNT& position) {
        place.v += kPortPitch;
        position = place;
    };
    if (!MakePortConnectors(circuit, nextInColumn)) return false;

    for (DeviceRec& device : DevicesOf(circuit)) {
        const PinRec* pin =
            device.type->function == Function::PortConnector ? device.Pin(1) : nullptr;
        if (!pin || !pin->signal) continue;
        AttrSetObjVis(*pin->signal, kFieldName, true, false);
        ConnectByName(circuit, *pin->signal);
    }
    ForgetPageContents(circuit);
    ComputePageExtent(circuit, 1);
    return true;
}

PinType PortTypeOfSignal(const SignalRec& signal) {
    bool weakDriver = false;
    bool receiver = false;
    for (const PinRec& pin : PinsOfNet(signal)) {
        if (!pin.device || IsNonPartDevice(&pin)) continue;
        if (FunctionCodeOf(&pin) == Function::Clock) return PinType::Output;
        switch (pin.TypePin()->pinType) {
            case PinType::Output:
            case PinType::Low:
            case PinType::High:
            case PinType::LatchedOutput:
            case PinType::ClockedOutput:
                if (FunctionCodeOf(&pin) != Function::TristateBuffer) return PinType::Output;
                [[fallthrough]];
            case PinType::ThreeState:
            case PinType::Pullup:
            case PinType::OpenCollector: weakDriver = true; break;
            case PinType::Bidirectional: weakDriver = receiver = true; break;
            default: receiver = true;
        }
    }
    if (!weakDriver) return PinType::Input;
    return receiver ? PinType::Bidirectional : PinType::Output;
}

void RepairConnections(CircuitRec& circuit) {
    ClearWorkMarks(circuit);
    int faults = MarkDrawnStubs(circuit);
    for (const DeviceRec& device : DevicesOf(circuit))
        faults += IsHidden(device) && !IsOnSignal(device);
    for (const SignalRec& signal : SignalsOf(circuit)) faults += IsEmpty(signal);
    if (faults > 0) {
        // What went wrong before is still to be told; what goes wrong here is mended here.
        const ErrorsKept errorsKept;
        for (SignalRec& signal : SignalsOf(circuit)) UnclaimedStubsBecomeWires(signal);
        for (SignalRec* signal : Snapshot(SignalsOf(circuit))) {
            if (IsEmpty(*signal)) DisposeSignalRecord(circuit, *signal);
        }
        for (DeviceRec* device : Snapshot(DevicesOf(circuit))) {
            if (!IsHidden(*device)) {
                for (PinRec& pin : PinsOfDevice(*device)) LayMissingStub(pin);
            } else if (!IsConnected(*device)) {
                DeleteDevice(circuit, *device, RedrawMode::None);
            }
        }
        MarkDesignChanged(circuit, ChangeLevel::Structure);
    }
    for (DeviceRec& device : DevicesOf(circuit)) {
        if (!IsHidden(device)) RefreshObjectGeometry(device);
    }
    for (SignalRec& signal : SignalsOf(circuit)) RebuildSignalSegments(circuit, signal);
}

}  // namespace drawing
