// SxmGetObjInfo and its kin: finds the record that is meant, and who answers for its kind.
#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/naming/object_names.h"
#include "modules/drawing/queries/info_requests.h"
#include "modules/drawing/queries/unsupported.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

// Counted in chars; a longer path loses its end.
constexpr size_t kMaxHierNameLength = 256;

bool FollowsType(const Record& object, FieldNumber field) {
    // An object without the field counts as not following its type.
    const AttrEntry* entry = AttrObjFindEntry(object, field);
    return entry && entry->flags.Has(AttrFlag::FollowsType);
}

// Nothing for a kind that has no items.
std::optional<bool> Answer(Record* object, const InfoQuestion& asks) {
    // These two come before the null check and the kinds, so they are answered for a null object
    // and for kinds that have no other items.
    if (auto reply = asks(info::kObject)) return reply(object);
    if (auto reply = asks(info::kKind)) return reply(ObjectKind(object));

    // A null object stands for the module itself. Callers that look up a pin or page must
    // therefore stop at null, or they would get the module's answers.
    if (!object) return GetModuleInfo(asks);
    if (auto* signal = object->as<AnySignal>()) return GetSignalInfo(*signal, asks);
    if (auto* device = object->as<AnyDevice>()) return GetDeviceInfo(*device, asks);
    if (auto* circuit = object->as<CircuitRec>()) return GetCircuitInfo(*circuit, asks);
    if (auto* type = object->as<DevTypeRec>()) return GetTypeInfo(*type, asks);
    if (auto* page = object->as<PageRec>()) return GetPageInfo(*page, asks);
    if (auto* typePin = object->as<TypePinRec>()) return GetTypePinInfo(*typePin, asks);
    if (object->as<MiscItem>()) return GetMiscItemInfo(*object, asks);
    if (DeviceOfPin(object)) return GetPinInfo(*object, asks);
    if (object->kind == Kind::Segment) return GetSegmentInfo(*object->as<SegmentNode>(), asks);
    // Differs from false: here the kind as a whole is unknown, while false means that a known kind
    // lacks the item. SxmGetObjInfo_V reports the two with different messages.
    return std::nullopt;
}

}  // namespace

std::string_view KeepText(Record& object, FieldNumber field, std::string_view text) {
    auto* circuit = object.as<CircuitRec>();
    // A circuit's list is reached directly, other records' through their slot, which is used
    // without a check. The object must therefore be of a kind that has attributes.
    AttrList& list = circuit ? circuit->attributes : *AttrObjListSlot(object);
    const AttrEntry* kept = AttrFindEntryByNum(list, field);
    // An unchanged text is not written again, so views returned earlier for it stay good. A
    // different text replaces the value, after which earlier views must not be used.
    if (kept && kept->value == text) return kept->value;
    // The result views the stored value, not `text`, which may be a local string of the caller.
    return AttrListSetByNum(list, field, text, AttrFlag::Temporary).value;
}

std::string_view NameOrAlias(Record& object, const Record& source) {
    const std::string_view name = AttrGetObjValueByNum(source, kFieldName);
    // The name comes from the source, but a computed one is kept on the object itself, so that
    // instances of one source can each have their own.
    return name.empty() ? KeepText(object, kFieldAlias, ObjectNameText(&object)) : name;
}

bool GetLocationInfo(const Record& object, const InfoQuestion& asks) {
    CircuitRec* circuit = ObjectCircuit(&object);
    // An object outside any circuit still gets answers: a null design, a null circuit and not
    // locked.
    if (auto reply = asks(info::kDesign)) return reply(circuit ? circuit->ownerDesign : nullptr);
    if (auto reply = asks(info::kCircuit)) return reply(circuit);
    if (auto reply = asks(info::kPageNumber)) return reply(ObjectPageNumber(&object));
    if (auto reply = asks(info::kIsLocked)) {
        return reply(circuit && circuit->designFlags.Has(DesignFlag::Locked));
    }
    return false;
}

bool GetNamedObjectInfo(Record& object, const Record& source, const InfoQuestion& asks) {
    if (auto reply = asks(info::kName)) return reply(AttrGetObjValueByNum(source, kFieldName));
    if (auto reply = asks(info::kNameOrAlias)) return reply(NameOrAlias(object, source));
    if (auto reply = asks(info::kHierName)) {
        // `path` ends with this block, so the reply has to be the copy that KeepText stores.
        const std::string path = ObjectNameString(&object, false).substr(0, kMaxHierNameLength);
        return reply(KeepText(object, kFieldHierName, path));
    }
    if (auto reply = asks(info::kInstName)) {
        return reply(AttrGetObjValueByNum(object, kFieldInstName));
    }
    if (auto reply = asks(info::kNameFollowsType)) return reply(FollowsType(source, kFieldName));
    if (auto reply = asks(info::kInstNameFollowsType)) {
        // Instance name items look at the object, name items at its source.
        return reply(FollowsType(object, kFieldInstName));
    }
    return GetLocationInfo(object, asks);
}

}  // namespace drawing

bool SxmGetObjInfo_V(Record* object, std::span<const InfoGet> items) {
    using namespace drawing;
    // The items are answered in order and the first failure ends the request. Buffers before it
    // are already filled, later ones are left alone.
    for (const InfoGet& item : items) {
        const std::optional<bool> answered = Answer(object, InfoQuestion(item));
        if (!answered) {
            // `object` cannot be null here, because a null one is answered by GetModuleInfo, which
            // gives true or false.
            return ReportUnsupported(static_cast<int>(object->kind), res::kUnsupportedObject);
        }
        if (!*answered) return ReportUnsupported(item.Code(), res::kUnsupportedInfoCode);
    }
    return true;
}

bool SxmGetObjPinInfo_V(Record* object, int pin, std::span<const InfoGet> items) {
    // A pin number below 1 asks about the object itself.
    if (pin < 1) return SxmGetObjInfo_V(object, items);
    if (auto* device = As<AnyDevice>(object)) {
        // The count is checked before the pin is looked up; a number beyond it gives false without
        // a report.
        return pin <= device->Source().PinCount() && SxmGetObjInfo_V(device->PinRecord(pin), items);
    }
    if (auto* type = As<DevTypeRec>(object)) {
        return type->Pin(pin) && SxmGetObjInfo_V(type->Pin(pin), items);
    }
    if (auto* circuit = As<CircuitRec>(object)) {
        const PortTableEntry* port = circuit->Port(pin);
        // A port leads to a pin of its connector: if port 3 is held by pin 1 of a device, the call
        // repeats with that device and 1. The test for `port->pin >= 1` matters, since a 0 would
        // be answered for the whole device.
        return port && port->device && port->pin >= 1 &&
               SxmGetObjPinInfo_V(port->device, port->pin, items);
    }
    return SxmGetObjInfo_V(object, items);
}

bool SxmGetObjPageInfo_V(Record* object, int page, std::span<const InfoGet> items) {
    const auto* circuit = As<CircuitRec>(object);
    if (!circuit || page < 1) return SxmGetObjInfo_V(object, items);
    // A missing page ends here, as passing its null on would ask about the module.
    return circuit->Page(page) && SxmGetObjInfo_V(circuit->Page(page), items);
}
