// The exported functions that read and change the attributes of objects.
#include "modules/clients/drawing_attributes.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/attributes/object_lists.h"
#include "modules/drawing/attributes/object_redraw.h"
#include "modules/drawing/attributes/side_effects.h"
#include "modules/drawing/records/error_state.h"

using namespace drawing;

namespace {

constexpr ErrorCode kErrKindHasNoList = 8984;

std::optional<bool> VisibilityOf(const AttrEntry* entry) {
    return entry ? std::optional(entry->IsShown()) : std::nullopt;
}

std::optional<std::string_view> ValueOf(const AttrEntry* entry) {
    return entry ? std::optional<std::string_view>(entry->value) : std::nullopt;
}

bool Permits(Permission permission, ChangeClass change) {
    switch (change) {
        case ChangeClass::Free: return true;
        case ChangeClass::Restricted: return permission <= Permission::Restricted;
        case ChangeClass::StronglyRestricted: return permission <= Permission::StronglyRestricted;
        default: return false;
    }
}

Record* ObjectOrPin(Record& object, int pin) {
    if (pin < 1) return &object;
    if (auto* device = object.as<AnyDevice>()) return device->PinRecord(pin);
    if (auto* type = object.as<DevTypeRec>()) return type->Pin(pin);
    return &object;
}

}  // namespace

std::optional<bool> SxmAttrGetObjVisByNum(const Record& object, FieldNumber field) {
    return VisibilityOf(AttrObjFindEntry(object, field));
}

std::optional<bool> SxmAttrGetObjVisByName(const Record& object, std::string_view name) {
    return VisibilityOf(AttrObjFindEntry(object, name));
}

std::optional<std::string_view> SxmAttrGetObjValueByNum(const Record& object, FieldNumber field) {
    return ValueOf(AttrObjFindEntry(object, field));
}

std::optional<std::string_view> SxmAttrGetObjValueByName(const Record& object,
                                                         std::string_view name) {
    return ValueOf(AttrObjFindEntry(object, name));
}

GuardedValue SxmAttrGetObjValueProtByNum(const Record& object, FieldNumber field) {
    return {SxmAttrGetObjValueByNum(object, field), AttrObjFieldProtected(object, field)};
}

GuardedValue SxmAttrGetObjValueProtByName(const Record& object, std::string_view name) {
    return {SxmAttrGetObjValueByName(object, name), AttrObjFieldProtectedByName(object, name)};
}

bool SxmAttrSetObjVisByNum(Record& object, FieldNumber field, bool show) {
    return AttrSetObjVis(object, field, show);
}

bool SxmAttrSetObjVisByName(Record& object, std::string_view name, bool show) {
    return AttrSetObjVis(object, name, show);
}

bool SxmAttrSetObjValueByNum(Record& object, FieldNumber field, std::string_view value) {
    return AttrSetObjValue(object, field, value, {.frame = kDefaultFrame});
}

bool SxmAttrSetObjValueByName(Record& object, std::string_view name, std::string_view value) {
    return AttrSetObjValue(object, name, value, {.frame = kDefaultFrame});
}

ChangeClass SxmAttrSetObjVisCheckByNum(Record& object, FieldNumber field, Permission permission,
                                       bool show) {
    const ChangeClass change = AttrVisChangeClass(object, field, show);
    const bool made = Permits(permission, change) && SxmAttrSetObjVisByNum(object, field, show);
    return made ? change : ChangeClass::Refused;
}

ChangeClass SxmAttrSetObjValueCheckByNum(Record& object, FieldNumber field, Permission permission,
                                         std::string_view value) {
    const ChangeClass change = AttrValueChangeClass(object, field, value);
    const bool made = Permits(permission, change) && SxmAttrSetObjValueByNum(object, field, value);
    return made ? change : ChangeClass::Refused;
}

AttrList* SxmAttrGetObjList(Record& object, int pin) {
    const Record* target = ObjectOrPin(object, pin);
    return target ? AttrObjListSlot(*target) : nullptr;
}

bool SxmAttrSetObjList(Record& object, int pin, AttrList list) {
    Record* target = ObjectOrPin(object, pin);
    if (!target) return false;
    AttrList* slot = AttrObjListSlot(*target);
    if (!slot) {
        ErrorSet(kErrKindHasNoList, target);
        return false;
    }

    RedrawObjectArea(*target, AttrListFramesRect(list, AttrListFramesRect(*slot)));
    *slot = std::move(list);
    RefreshAfterTextChange(*target);
    AttrObjListChanged(*target);
    return true;
}
