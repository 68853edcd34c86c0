#include "modules/drawing/attributes/object_attributes.h"

#include <algorithm>

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/records/error_state.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrDisplayOfUnknownField = 8708;
constexpr ErrorCode kErrDisplayOfUnknownEntry = 8962;

template <typename T>
AttrList* ListOf(T* record) {
    return record ? &record->attributes : nullptr;
}

AttrList* TypePinListOf(const PinRec* pin) { return pin ? ListOf(pin->TypePin()) : nullptr; }

AttrEntry* FindByNumber(const AttrList* list, FieldNumber number) {
    return list ? AttrFindEntryByNum(*list, number) : nullptr;
}

AttrEntry* FindInherited(const ObjectLists& lists, FieldNumber number) {
    if (AttrEntry* entry = FindByNumber(lists.inherited, number)) return entry;
    if (!lists.type) return nullptr;
    return AttrFindEntry(*lists.type, AttrObjDesignTable(lists.circuit), number);
}

FieldDisplay DisplayOf(const FieldDef& def, const AttrEntry* entry, int frame) {
    const AttrFlags flags = entry ? def.flags | entry->flags : def.flags;
    const TextFrame* shown = entry ? NthOrNull(entry->frames, frame + 1) : nullptr;
    const bool turned = shown && shown->rotation != Orientation::East;
    return {.maxLength = def.maxLength,
            .programOnly = flags.Has(AttrFlag::ProgramOnly),
            .allowReturns = def.flags.Has(AttrFlag::AllowReturns),
            .decorated = frame >= 0 && (turned || flags.Has(AttrFlag::ShowFieldName))};
}

}  // namespace

ObjectLists AttrObjLists(const Record& constObject) {
    Record& object = const_cast<Record&>(constObject);
    ObjectLists lists{.circuit = ObjectCircuit(&object)};
    if (auto* signal = object.as<AnySignal>()) {
        lists.own = &signal->attributes;
        if (auto* instance = object.as<InstanceSignalRec>()) {
            lists.inherited = ListOf(instance->source);
        }
    } else if (auto* device = object.as<AnyDevice>()) {
        DeviceRec* source = SourceDeviceOf(device);
        lists.own = &device->attributes;
        lists.inherited = source != device ? ListOf(source) : nullptr;
        lists.type = source ? ListOf(source->type) : nullptr;
    } else if (auto* pin = object.as<PinRec>()) {
        lists.own = &pin->attributes;
        lists.type = TypePinListOf(pin);
    } else if (auto* instancePin = object.as<InstancePinRec>()) {
        lists.own = &instancePin->attributes;
        lists.inherited = ListOf(instancePin->Source());
        lists.type = TypePinListOf(instancePin->Source());
    } else if (auto* circuit = object.as<CircuitRec>()) {
        lists.own = ListOf(circuit->design);
    } else if (auto* type = object.as<DevTypeRec>()) {
        lists.type = &type->attributes;
    } else {
        lists.type = ListOf(object.as<TypePinRec>());
    }
    return lists;
}

AttrList* AttrObjListSlot(const Record& object) {
    const ObjectLists lists = AttrObjLists(object);
    return lists.own ? lists.own : lists.type;
}

AttrEntry* AttrObjFindEntry(const Record& object, FieldNumber number) {
    const ObjectLists lists = AttrObjLists(object);
    AttrEntry* own = FindByNumber(lists.own, number);
    return own ? own : FindInherited(lists, number);
}

AttrEntry* AttrObjFindEntry(const Record& object, std::string_view name) {
    const ObjectLists lists = AttrObjLists(object);
    const FieldTable* table = AttrObjDesignTable(lists.circuit);
    for (const AttrList* list : {lists.own, lists.inherited, lists.type}) {
        if (AttrEntry* entry = list ? AttrFindEntry(*list, table, name) : nullptr) return entry;
    }
    return nullptr;
}

AttrEntry* AttrObjInheritedEntry(const Record& object, FieldNumber number) {
    return FindInherited(AttrObjLists(object), number);
}

std::string_view AttrGetObjValueByNum(const Record& object, FieldNumber number) {
    const AttrEntry* entry = AttrObjFindEntry(object, number);
    return entry ? entry->value : std::string_view();
}

std::string_view AttrGetObjValueByName(const Record& object, std::string_view name) {
    const AttrEntry* entry = AttrObjFindEntry(object, name);
    return entry ? entry->value : std::string_view();
}

std::vector<std::string_view> AttrListItems(std::string_view value) {
    constexpr std::string_view kSeparators = ", ";
    std::vector<std::string_view> items;
    for (size_t start = value.find_first_not_of(kSeparators); start != value.npos;) {
        const size_t end = std::min(value.find_first_of(kSeparators, start), value.size());
        items.push_back(value.substr(start, end - start));
        start = value.find_first_not_of(kSeparators, end);
    }
    return items;
}

std::optional<std::string_view> AttrGetObjListItem(const Record& object, FieldNumber number,
                                                   int item) {
    const auto items = AttrListItems(AttrGetObjValueByNum(object, number));
    const std::string_view* found = NthOrNull(items, item);
    return found ? std::optional(*found) : std::nullopt;
}

FieldNumber AttrNameField(const Record& object) {
    const ObjectLists lists = AttrObjLists(object);
    if (!lists.circuit) return kNoField;
    const bool flat = lists.circuit->design->designFlags.Has(DesignFlag::Flat);
    return flat || !FindByNumber(lists.own, kFieldInstName) ? kFieldName : kFieldInstName;
}

bool AttrObjRestrictBit(const Record& object, Restriction restriction) {
    const std::string_view value = AttrGetObjValueByNum(object, kFieldRestrict);
    if (value.size() != 1) return false;
    if (value[0] < '0' || value[0] > '7') return true;
    const int bit = static_cast<int>(restriction);
    return bit >= 0 && bit <= static_cast<int>(Restriction::Locked) &&
           ((value[0] - '0') >> bit & 1);
}

std::optional<FieldDisplay> AttrGetEntryDisplayInfo(const CircuitRec& circuit,
                                                    const AttrEntry& entry, int frame) {
    if (const FieldDef* def = AttrGetObjFieldDef(circuit, entry.number)) {
        return DisplayOf(*def, &entry, frame);
    }
    ErrorSet(kErrDisplayOfUnknownEntry, &entry);
    return std::nullopt;
}

std::optional<FieldDisplay> AttrGetFieldDisplay(const FieldTable* table, const AttrList& list,
                                                FieldNumber number, int frame) {
    if (const FieldDef* def = AttrDefByNum(table, number)) {
        return DisplayOf(*def, AttrFindEntryByNum(list, number), frame);
    }
    ErrorSet(kErrDisplayOfUnknownField, table);
    return std::nullopt;
}

}  // namespace drawing
