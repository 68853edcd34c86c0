// Makes a real sub-circuit of each group of hidden devices.
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/dialogs/progress_box.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/circuits/pages.h"
#include "modules/drawing/circuits/port_table.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/editing/deletion.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/files/conversion.h"
#include "modules/drawing/files/older_forms.h"
#include "modules/drawing/hierarchy/port_connectors.h"
#include "modules/drawing/naming/lookup.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/signals/reconnecting.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/signals/signal_lists.h"
#include "modules/drawing/signals/splitting.h"

namespace drawing {
namespace {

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

bool ConvertGroupCircuit(CircuitRec& circuit, DeviceRec& head) {
    circuit.owningType = head.type;
    SplitAtPorts(circuit, head);
    NamePortSignals(head);
    for (DeviceRec* member = head.conversion->firstMember; member;) {
        member->flags.Clear(DeviceFlag::Hidden);
        member = std::exchange(member->conversion->nextMember, nullptr);
    }
    DeleteDevice(circuit, head, RedrawMode::None);
    if (!ConvertGroups(circuit)) return false;
    RevealSignals(circuit);
    return MakeSubCircuitPorts(circuit);
}

bool ConvertGroup(CircuitRec& circuit, DeviceRec& head, const std::vector<DeviceRec*>& members) {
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
    if (!headCopy || !ConvertGroupCircuit(*inner, *headCopy)) {
        DisposeCircuit(inner);
        return false;
    }
    DisposeCircuit(head.subCircuit);
    head.subCircuit = inner;
    inner->parentDevice = &head;
    inner->Page(1)->flags.Clear(PageFlag::FixedSheet);
    Editor().CentrePage(*inner, kAllPages);
    RepairConnections(*inner);
    return true;
}

bool IsConnected(const DeviceRec& device) {
    for (const PinRec& pin : PinsOfDevice(device)) {
        if (pin.signal && pin.signal->firstPin != pin.signal->lastPin) return true;
    }
    return false;
}

}  // namespace

bool ConvertGroups(CircuitRec& circuit, bool withProgress) {
    const std::vector<DeviceRec*> devices = Snapshot(DevicesOf(circuit));
    std::unordered_set<const DeviceRec*> inGroups;
    for (DeviceRec* device : devices) {
        const TQXConvRec& links = ConversionOf(device->conversion);
        inGroups.insert({links.firstMember, links.nextMember});
    }
    int64_t done = 0;
    for (DeviceRec* device : devices) {
        if (withProgress) UTLPROGRESSPERCENT(3 * ++done, 4 * std::ssize(devices));
        if (inGroups.contains(device)) continue;
        std::vector<DeviceRec*> members;
        CollectMembers(*device, members);
        if (members.empty()) continue;
        const bool isGroup = device->type->function == Function::SubCircuit;
        if (isGroup && (IsHidden(*device) || !ConvertGroup(circuit, *device, members)))
            return false;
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
    for (DeviceRec* device : Snapshot(DevicesOf(circuit))) {
        if (IsHidden(*device)) {
            if (!IsConnected(*device)) DeleteDevice(circuit, *device, RedrawMode::None);
            continue;
        }
        for (PinRec& pin : PinsOfDevice(*device)) {
            LayMissingStub(pin);
            const PinGeometry geometry = GetDevicePinGeometry(*device, pin.index);
            if (!geometry.hasStub || !IsSide(geometry.direction)) continue;
            const bool towardsOrigin =
                geometry.direction == Orientation::North || geometry.direction == Orientation::West;
            pin.segFlags.Set(SegmentFlag::BodyAtEnd2, towardsOrigin);
            pin.segFlags.Set(SegmentFlag::BodyAtEnd1, !towardsOrigin);
        }
        RefreshObjectGeometry(*device);
    }
    for (SignalRec* signal : Snapshot(SignalsOf(circuit))) {
        if (signal->segments || signal->firstPin) {
            RebuildSignalSegments(circuit, *signal);
        } else {
            DisposeSignalRecord(circuit, *signal);
        }
    }
}

}  // namespace drawing
