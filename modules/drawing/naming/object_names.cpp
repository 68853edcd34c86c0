#include "modules/drawing/naming/object_names.h"

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/records/error_state.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrNameWrongKind = 9985;
constexpr ErrorCode kErrPathOfNothing = 9990;
constexpr ErrorCode kErrPathWrongKind = 9991;
constexpr ErrorCode kErrPathPinWithoutDevice = 9998;

constexpr char kUnknownName[] = "???";

std::string TypePinName(const PinRec& pin) {
    const TypePinRec* typePin = pin.TypePin();
    return typePin ? typePin->name : std::string();
}

bool IsOutput(const PinRec& pin) {
    const PinType type = pin.TypePin()->pinType;
    return type == PinType::Output || type == PinType::LatchedOutput ||
           type == PinType::ClockedOutput;
}

// The first output, or failing that the last pin.
const PinRec* NamingPin(const SignalRec& signal) {
    const PinRec* last = nullptr;
    for (const PinRec& pin : PinsOfSignal(signal)) {
        if (!pin.TypePin()) continue;
        if (IsOutput(pin)) return &pin;
        last = &pin;
    }
    return last;
}

const PinRec* SourcePin(const Record* object) {
    if (const auto* instance = As<InstancePinRec>(object)) return instance->Source();
    return As<PinRec>(object);
}

std::string DevicePathName(const AnyDevice& device, bool withTitle);

// The path to a circuit, with the separator after it; empty at the top without a title.
std::string PathPrefix(const CircuitRec* circuit, bool withTitle) {
    if (!circuit) return {};
    std::string path;
    if (circuit->parentDevice) {
        path = DevicePathName(*circuit->parentDevice, withTitle);
    } else if (withTitle) {
        path = GetCircuitTitle(*circuit);
    }
    if (path.empty()) return path;
    const AttrEntry* separator = AttrFindEntryByNum(circuit->design->attributes, kFieldHierNameSep);
    return path + (separator ? separator->value.substr(0, kMaxNameLength) : ":");
}

std::string DevicePathName(const AnyDevice& device, bool withTitle) {
    return PathPrefix(device.circuit, withTitle) + DeviceNameText(device.Source());
}

std::string SignalPathName(const AnySignal& signal, bool withTitle) {
    return PathPrefix(signal.circuit, withTitle) + SignalNameText(signal.Source());
}

std::string PinPathName(const Record& pin, bool withTitle) {
    const AnyDevice* device = DeviceOfPin(&pin);
    if (!device) {
        ErrorSet(kErrPathPinWithoutDevice, &pin);
        return {};
    }
    return DevicePathName(*device, withTitle) + "-" + TypePinName(*SourcePin(&pin));
}

}  // namespace

std::string DeviceNameText(const DeviceRec& device) {
    const std::string_view name = AttrGetName(device.attributes);
    return name.empty() ? "#" + device.type->name : std::string(name);
}

std::string SignalNameText(const SignalRec& signal) {
    const std::string_view name = AttrGetName(signal.attributes);
    if (!name.empty()) return std::string(name);
    const PinRec* pin = NamingPin(signal);
    if (!pin) return GetResString(res::kUnnamed);
    return DeviceNameText(*pin->device) + GetResString(res::kSignalNameSeparator) +
           TypePinName(*pin);
}

std::string PinNameText(const PinRec& pin) {
    if (!pin.device) return kUnknownName;
    return DeviceNameText(*pin.device) + GetResString(res::kPinNameSeparator) +
           (pin.numberText.empty() ? "#" + TypePinName(pin) : pin.numberText);
}

std::string ObjectNameText(const Record* object) {
    if (const auto* signal = As<AnySignal>(object)) return SignalNameText(signal->Source());
    if (const auto* device = As<AnyDevice>(object)) return DeviceNameText(device->Source());
    if (const PinRec* pin = SourcePin(object)) return PinNameText(*pin);
    ErrorSet(kErrNameWrongKind, object);
    return kUnknownName;
}

std::string ObjectNameString(const Record* object, bool withTitle) {
    if (const auto* signal = As<AnySignal>(object)) return SignalPathName(*signal, withTitle);
    if (const auto* device = As<AnyDevice>(object)) return DevicePathName(*device, withTitle);
    if (SourcePin(object)) return PinPathName(*object, withTitle);
    ErrorSet(object ? kErrPathWrongKind : kErrPathOfNothing, object);
    return {};
}

}  // namespace drawing
