/*
 * Looks up devices and signals by token and gives them automatic names made of a prefix and that
 * token. The flags of the design decide whether a name is given, except for page connectors, which
 * follow their signal regardless. Both naming functions store the name quietly and then bring the
 * object's area up to date. Their result is false when the name could not be stored, and true when
 * naming is switched off.
 */
#include "modules/drawing/copying/tokens.h"

#include <string>

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/frame_edits.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/packaging/packaging_edits.h"
#include "modules/drawing/queries/geometry.h"

namespace drawing {
namespace {

constexpr std::string_view kDevicePrefix = "D#";
constexpr std::string_view kSignalPrefix = "S#";

// Token 42 with the prefix "D#" gives "D#42". When the whole would be too long the prefix is cut
// and not the number, because the number is what tells names apart: with token 12345 the prefix
// keeps at most kMaxNameLength - 5 characters.
std::string NumberedName(std::string_view prefix, int32_t token) {
    const std::string number = std::to_string(token);
    return std::string(prefix.substr(0, kMaxNameLength - number.size())) + number;
}

// The first prefix that is not empty wins: the device field that the design names in
// "PrefixField", the device's own prefix field, the design's prefix, then the built-in one. The
// result can be a view of attribute text, so it has to be used before attributes change.
std::string_view DevicePrefix(const CircuitRec& design, const DeviceRec& device) {
    const std::string_view field = AttrGetObjValueByName(design, "PrefixField");
    std::string_view prefix = field.empty() ? field : AttrGetObjValueByName(device, field);
    if (prefix.empty()) prefix = AttrGetObjValueByNum(device, kFieldNamePrefix);
    if (prefix.empty()) prefix = AttrGetObjValueByNum(design, kFieldKzdPrefix);
    return prefix.empty() ? kDevicePrefix : prefix;
}

bool SetName(Record& object, std::string_view name, bool show) {
    if (!AttrSetObjValueQuiet(object, kFieldName, name, {.frame = show ? 0 : kKeepFrames})) {
        return false;
    }
    AttrRegroupFrames(object, kFieldName, true);
    return true;
}

// Walks the list from its start, so the time grows with the circuit.
template <typename Range>
typename Range::Element* FindByToken(const Range& objects, int32_t token) {
    for (auto& object : objects) {
        if (object.token == token) return &object;
    }
    return nullptr;
}

}  // namespace

DeviceRec* DeviceByToken(CircuitRec& circuit, int32_t token) {
    return FindByToken(DevicesOf(circuit), token);
}

SignalRec* SignalByToken(CircuitRec& circuit, int32_t token) {
    return FindByToken(SignalsOf(circuit), token);
}

bool AutoNameDevice(CircuitRec& circuit, DeviceRec& device, bool show) {
    std::string name;
    if (IsPageConnector(&device)) {
        const PinRec* pin = device.Pin(1);
        // Without a signal at pin 1 the name stays empty, and that empty name is stored.
        if (pin && pin->signal) name = AttrGetName(pin->signal->attributes);
    } else if (!circuit.design->designFlags.Has(DesignFlag::AutoNameDevices)) {
        // Nothing is changed here, not even the extent.
        return true;
    } else if (AutoNameDeviceInLevel(device)) {
        // The device already has its name from the level; storing it again applies the choice of
        // `show`.
        name = AttrGetName(device.attributes);
    } else {
        name = NumberedName(DevicePrefix(*circuit.design, device), device.token);
    }
    const bool named = SetName(device, name, show);
    UpdateDeviceExtent(device);
    return named;
}

bool AutoNameSignal(CircuitRec& circuit, SignalRec& signal, bool show) {
    if (!circuit.design->designFlags.Has(DesignFlag::AutoNameSignals)) return true;
    const std::string_view prefix = AttrGetObjValueByNum(*circuit.design, kFieldSigPrefix);
    const bool named =
        SetName(signal, NumberedName(prefix.empty() ? kSignalPrefix : prefix, signal.token), show);
    // The frame is worked out from the attribute texts, so it has to follow the naming, and the
    // area is noted with the new frame.
    signal.frame = AttrListFramesRect(signal.attributes, signal.frame);
    NoteObjectArea(circuit, signal);
    return named;
}

}  // namespace drawing
