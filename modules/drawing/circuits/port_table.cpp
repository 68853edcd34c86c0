/*
 * Builds a circuit's port table, whose entries pair a connector with one of its pins. For an owned
 * circuit, BuildPortTable indexes the connectors of its source by name, then walks the pins of the
 * owning type and appends one entry per pin, so entry n always stands for type pin n. Pins of
 * matched connectors get that number back in portIndex, which gives the link in the other
 * direction. A circuit that is neither owned nor an instance simply lists its connectors' pins.
 */
#include "modules/drawing/circuits/port_table.h"

#include <optional>
#include <string_view>
#include <unordered_map>

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/circuits/instances.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/text/text_list.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrTopTableOfInstance = 4934;
constexpr size_t kMaxReportLength = 255;

// The named port connectors of a circuit; of several with one name, the first counts.
class ConnectorIndex {
public:
    explicit ConnectorIndex(const CircuitRec& circuit) {
        for (DeviceRec& device : DevicesOf(circuit)) {
            if (!IsPortConnector(&device) || device.PinCount() == 0) continue;
            // Done before the hidden and unnamed connectors are passed over, so that no connector
            // keeps a number from an earlier table.
            for (PinRec& pin : PinsOfDevice(device)) pin.portIndex = 0;
            if (device.flags.Has(DeviceFlag::Hidden)) continue;
            const std::string_view name = AttrGetName(device.attributes);
            const bool bus = device.type->Pin(1)->pinType == PinType::Bus;
            // emplace leaves an existing entry alone, which is how the first of several equal
            // names wins.
            if (!name.empty()) (bus ? buses_ : plain_).emplace(name, &device);
        }
    }

    DeviceRec* Find(const TypePinRec& parentPin) const {
        const auto& connectors = parentPin.pinType == PinType::Bus ? buses_ : plain_;
        const auto found = connectors.find(parentPin.name);
        return found == connectors.end() ? nullptr : found->second;
    }

private:
    // Buses and plain connectors are kept apart, so a bus and a single port may share a name. The
    // keys are views, not copies: the names must stay unchanged while the index is in use.
    std::unordered_map<std::string_view, DeviceRec*> plain_;
    std::unordered_map<std::string_view, DeviceRec*> buses_;
};

// An index past the last pin gives a null pin and so false, which ends the loops that step through
// members.
bool IsBusMember(const DevTypeRec& type, int index) {
    const TypePinRec* pin = type.Pin(index);
    return pin && pin->direction == Orientation::BusMember;
}

// 0 when the connector has no such member.
int FindMemberPin(const DeviceRec& connector, std::string_view name) {
    // Pin 1 stands for the bus itself; its members follow without a gap from pin 2.
    for (int index = 2; IsBusMember(*connector.type, index); ++index) {
        if (connector.type->Pin(index)->name == name) return index;
    }
    return 0;
}

void AppendPort(CircuitRec& circuit, DeviceRec& connector, int pinIndex) {
    circuit.ports.push_back({InstanceOfDevice(circuit, &connector), pinIndex});
    // Read after push_back, so the count is the 1-based number of the entry just added.
    if (PinRec* pin = connector.Pin(pinIndex)) pin->portIndex = circuit.PortCount();
}

}  // namespace

bool BuildPortTable(CircuitRec& circuit, bool report) {
    circuit.ports.clear();
    // An instance without an owning type succeeds with an empty table, without reaching the error
    // in BuildTopPortTable.
    if (!circuit.owningType) return circuit.IsInstance() || BuildTopPortTable(circuit);

    const DevTypeRec& type = *circuit.owningType;
    const ConnectorIndex connectors(*circuit.source);
    TextList missing(kMaxReportLength);
    bool anyMissing = false;
    std::optional<std::string_view> mismatchedMember;

    for (int index = 1; index <= type.PinCount(); ++index) {
        const TypePinRec& parentPin = *type.Pin(index);
        DeviceRec* connector = connectors.Find(parentPin);
        if (!connector) {
            // The null entry keeps later entries in line with their pins. If this is a bus, its
            // members are not consumed below; the outer loop looks up each of them by its own
            // name.
            circuit.ports.push_back({nullptr, 1});
            missing.Add(parentPin.name);
            anyMissing = true;
            continue;
        }
        AppendPort(circuit, *connector, 1);
        // Members are matched by name, not position. If type pins 2 to 4 are bus D, D0, D1 and
        // connector D has D1 on pin 2 and D0 on pin 3, entries 2 to 4 point at its pins 1, 3 and
        // 2. Stepping index here keeps the outer loop from visiting the members again.
        while (parentPin.pinType == PinType::Bus && IsBusMember(type, index + 1)) {
            const std::string& member = type.Pin(++index)->name;
            if (const int pinIndex = FindMemberPin(*connector, member)) {
                AppendPort(circuit, *connector, pinIndex);
            } else {
                circuit.ports.push_back({nullptr, 0});
                mismatchedMember = member;
            }
        }
    }

    // One alert at most: missing connectors take precedence, and of several mismatched members the
    // last is named. Neither makes the result false.
    if (report && anyMissing) {
        Dialogs().AlertResStr(res::kPortsUnmatched, missing.Text());
    } else if (report && mismatchedMember) {
        Dialogs().AlertResStr(res::kBusPortMismatch, *mismatchedMember);
    }
    return true;
}

bool BuildTopPortTable(CircuitRec& circuit) {
    if (circuit.IsInstance()) {
        ErrorSet(kErrTopTableOfInstance, &circuit);
        return false;
    }
    circuit.ports.clear();
    for (DeviceRec& device : DevicesOf(circuit)) {
        if (!IsPortConnector(&device)) continue;
        for (int pin = 1; pin <= device.PinCount(); ++pin) circuit.ports.push_back({&device, pin});
    }
    return true;
}

}  // namespace drawing
