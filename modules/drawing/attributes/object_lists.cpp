#include "modules/drawing/attributes/object_lists.h"

#include <string>
#include <vector>

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/attributes/object_redraw.h"
#include "modules/drawing/attributes/placement.h"
#include "modules/drawing/attributes/side_effects.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/text/text_frames.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrDetachWithoutList = 8994;
constexpr ErrorCode kErrAttachWithoutList = 8995;
constexpr ErrorCode kErrCopyWithoutList = 9111;
constexpr ErrorCode kErrCopyWithoutTable = 9114;

void DropDeleted(AttrList& list) {
    list.remove_if([](const AttrEntry& entry) { return !entry.IsLive(); });
}

void ShareValuesWithGroup(SignalRec& signal, bool redraw) {
    for (SignalRec& other : GroupOf(signal)) {
        if (&other == &signal) continue;
        const LRCT before = AttrListFramesRect(other.attributes);
        AttrMergeLists(signal.circuit->design, other.attributes, signal.attributes,
                       MergeRule::Mirror, FrameRule::Keep);
        DropDeleted(other.attributes);
        AttrClearMarks(other.attributes);
        RefreshAfterTextChange(other);
        if (redraw) RedrawObjectArea(other, AttrListFramesRect(other.attributes, before));
    }
}

// Makes the entry's frames agree with its Visible flag; true if the entry counts as changed.
bool SettleEntry(Record& object, AttrEntry& entry, bool redraw) {
    const bool visible = entry.flags.Has(AttrFlag::Visible);
    if (!visible && !entry.IsShown()) {
        const AttrEntry* inherited = AttrObjInheritedEntry(object, entry.number);
        if (entry.value == (inherited ? inherited->value : "")) entry.flags.Set(AttrFlag::Deleted);
    }
    const bool hide = !entry.IsLive() || (!visible && entry.IsShown());
    const bool show =
        !hide && visible && !entry.IsShown() && !entry.value.empty() && !object.as<CircuitRec>();
    if (!hide && !show && !entry.flags.Has(AttrFlag::Changed)) return false;

    const CircuitRec* design = ObjectDesign(&object);
    const LRCT before = AttrEntryFramesRect(entry);
    if (hide) entry.frames.clear();
    if (show) AttrAddFrame(design, entry, AttrDefaultFramePos(object, entry.number));
    AttrRefreshFrames(design, entry);
    if (redraw) RedrawObjectArea(object, UTLRECTUNION(before, AttrEntryFramesRect(entry)));
    entry.flags.Clear({AttrFlag::Changed, AttrFlag::FollowsType});
    return true;
}

void ShowTypeDefault(Record& object, const ObjectLists& lists, const FieldDef& def) {
    const AttrEntry* entry = AttrFindEntryByName(*lists.type, def.name);
    if (!entry || AttrFindEntryByNum(*lists.own, def.number)) return;
    if (!(def.flags | entry->flags).Has(AttrFlag::Visible)) return;
    AttrSetObjValueQuiet(object, def.number, entry->value, {.frame = 0, .redraw = false});
    RefreshAfterTextChange(object);
}

}  // namespace

void AttrObjListChanged(Record& object, bool redraw) {
    const ObjectLists lists = AttrObjLists(object);
    if (!lists.circuit || !lists.own) return;
    CircuitRec& design = *lists.circuit->design;
    CircuitRec& changedCircuit = object.as<CircuitRec>() ? design : *lists.circuit;
    const bool isCircuit = object.as<CircuitRec>() != nullptr;
    AttrListResolveNames(design.fieldTable.get(), *lists.own);

    std::vector<FieldNumber> changed;
    for (AttrEntry& entry : *lists.own) {
        if (SettleEntry(object, entry, redraw)) changed.push_back(entry.number);
    }
    DropDeleted(*lists.own);
    if (auto* signal = object.as<SignalRec>()) ShareValuesWithGroup(*signal, redraw);

    // A new name may free a signal's record, so it is acted on last.
    if (std::erase(changed, kFieldName) > 0) changed.push_back(kFieldName);
    for (const FieldNumber field : changed) {
        const FieldDef* def = AttrDefByNum(design.fieldTable.get(), field);
        const bool ofInstance = def && def->flags.Has(AttrFlag::KeepWithInstance);
        const std::string value(AttrGetObjValueByNum(object, field));
        AttrFieldSideEffects(object, field, value, SideEffectRun::Apply, redraw);
        MarkDesignChanged(changedCircuit,
                          ofInstance ? ChangeLevel::InstanceData : ChangeLevel::Definition);
    }
    if (isCircuit && !changed.empty()) RedrawDesignTexts(design);
}

bool AttrCopyObjAttrs(const Record& source, Record& destination) {
    AttrList* list = AttrObjListSlot(destination);
    const FieldTable* table = AttrObjDesignTable(&source);
    if (!table) table = AttrObjDesignTable(&destination);
    if (!list || !table) {
        ErrorSet(list ? kErrCopyWithoutTable : kErrCopyWithoutList, &destination);
        return false;
    }

    const bool byName = destination.as<DevTypeRec>() || destination.as<TypePinRec>();
    AttrList copy;
    for (const FieldDef* def : AttrFieldDefs(table, AttrObjKindMask(source), kUnlistedFields)) {
        const AttrEntry* entry = AttrObjFindEntry(source, def->name);
        if (!entry) continue;
        const AttrFlags flags = entry->flags.Without({AttrFlag::FollowsType, AttrFlag::Changed});
        if (byName) {
            AttrListSetByName(copy, def->name, entry->value, flags);
        } else {
            AttrListSetByNum(copy, def->number, entry->value, flags);
        }
    }
    *list = std::move(copy);
    return true;
}

AttrList AttrDetachObjList(Record& object) {
    AttrList* list = AttrObjLists(object).own;
    if (!list) {
        ErrorSet(kErrDetachWithoutList, &object);
        return {};
    }
    for (AttrEntry& entry : *list) {
        if (entry.number == kFieldName) continue;
        const AttrEntry* ofType = AttrObjInheritedEntry(object, entry.number);
        entry.flags.Set(AttrFlag::FollowsType, ofType && ofType->value == entry.value);
    }
    return std::exchange(*list, {});
}

bool AttrAttachObjList(Record& object, AttrList list) {
    AttrList* own = AttrObjLists(object).own;
    if (!own) {
        ErrorSet(kErrAttachWithoutList, &object);
        return false;
    }
    *own = std::move(list);

    std::vector<FieldNumber> following;
    for (AttrEntry& entry : *own) {
        if (entry.number == kFieldName || !entry.flags.Has(AttrFlag::FollowsType)) continue;
        entry.flags.Clear(AttrFlag::FollowsType);
        following.push_back(entry.number);
    }
    bool allSet = true;
    for (const FieldNumber field : following) {
        if (const AttrEntry* ofType = AttrObjInheritedEntry(object, field)) {
            allSet &= AttrSetObjValueKeepVis(object, field, ofType->value);
        }
    }
    return allSet;
}

void AttrShowTypeDefaults(Record& object) {
    const ObjectLists lists = AttrObjLists(object);
    if (!lists.own || !lists.type || lists.type->empty()) return;
    const FieldTable* table = AttrObjDesignTable(&object);
    const auto fields = AttrFieldDefs(table, AttrObjKindMask(object), kUnlistedFields);

    // Texts with a place of their own go first, so that the others can make way for them.
    for (const FieldDef* def : fields) {
        const std::string_view position = AttrFieldNameByNum(table, def->positionField);
        if (!position.empty() && !AttrListGetValueByName(*lists.type, position).empty()) {
            ShowTypeDefault(object, lists, *def);
        }
    }
    for (const FieldDef* def : fields) ShowTypeDefault(object, lists, *def);
}

}  // namespace drawing
