#include "modules/drawing/attributes/attribute_setter.h"

#include <algorithm>
#include <vector>

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/attributes/object_redraw.h"
#include "modules/drawing/attributes/placement.h"
#include "modules/drawing/attributes/side_effects.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/packaging/packaging_edits.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/signals/signal_tracker.h"
#include "modules/drawing/text/text_frames.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrNoSuchField = 8966;
constexpr ErrorCode kErrInvalidFieldName = 8969;
constexpr ErrorCode kErrListItemNotSet = 9025;
constexpr ErrorCode kErrObjectHasNoList = 9062;

// A request with its field settled and its value copied: the caller's text may be the very value
// that is about to change.
struct Change {
    CircuitRec* design = nullptr;
    FieldNumber number = kNoField;
    std::optional<std::string> value;
    SetOptions options;
};

FieldNumber ResolveField(Record& object, CircuitRec& design, const FieldRef& field) {
    if (field.number != kNoField) return field.number;
    if (const FieldNumber known = AttrFieldNumByName(design.fieldTable.get(), field.name)) {
        return known;
    }
    if (!AttrValidFieldName(field.name)) {
        ErrorSet(field.name.empty() ? kErrNoSuchField : kErrInvalidFieldName, &object);
        return kNoField;
    }
    const FieldNumber added =
        AttrAddFieldDef(design.fieldTable, field.name, {.flags = AttrObjKindMask(object)});
    return added > 0 ? added : kNoField;
}

void StoreValue(AttrEntry& entry, std::string_view value, AttrFlags flags) {
    entry.value = std::string(value);
    entry.flags.Clear(AttrFlag::FollowsType);
    entry.flags.Set(flags.Without({AttrFlag::Deleted, AttrFlag::ByName}));
}

// Types and their pins belong to no circuit: they have no table, no frames and no side effects.
void ChangeLooseList(AttrList& list, const FieldRef& field, std::optional<std::string_view> value,
                     AttrFlags flags) {
    const bool byName = field.number == kNoField;
    AttrEntry* entry =
        byName ? AttrFindEntryByName(list, field.name) : AttrFindEntryByNum(list, field.number);
    if (!value) {
        if (entry) AttrUnlinkEntry(list, *entry);
    } else if (entry) {
        StoreValue(*entry, *value, flags);
    } else if (byName) {
        AttrListSetByName(list, field.name, *value, flags);
    } else {
        AttrListSetByNum(list, field.number, *value, flags);
    }
}

FramePlace PlaceFor(const Record& target, const AttrEntry* entry, const Change& change) {
    const bool shown = entry && entry->IsShown();
    if (!shown && !change.options.anchor) return AttrDefaultFramePos(target, change.number);

    const Orientation rotation = shown ? entry->frames.back().rotation : Orientation::East;
    if (change.options.anchor) return {*change.options.anchor, change.options.alignment, rotation};
    return {entry->frames.front().anchor, entry->frames.back().alignment, rotation};
}

AttrEntry& SetValue(Record& target, AttrList& list, AttrEntry* entry, int frame,
                    const Change& change) {
    const FramePlace place = frame >= 0 ? PlaceFor(target, entry, change) : FramePlace();
    if (entry) {
        StoreValue(*entry, *change.value, change.options.flags);
    } else {
        entry = &AttrListSetByNum(list, change.number, *change.value, change.options.flags);
    }

    const int count = static_cast<int>(entry->frames.size());
    if (entry->value.empty()) {
        entry->frames.clear();
    } else if (frame >= 0 && std::min(frame, count) < kMaxTextFrames) {
        if (frame >= count) AttrSetFrameCount(*entry, count + 1);
        AttrEntrySetFrame(*entry, std::min(frame, count), place);
    }
    AttrRefreshFrames(change.design, *entry);
    return *entry;
}

void ChangeOne(Record& target, int frame, const Change& change) {
    AttrList& list = *AttrObjListSlot(target);
    AttrEntry* entry = AttrFindEntryByNum(list, change.number);
    const LRCT before = entry ? AttrEntryFramesRect(*entry) : LRCT();
    LRCT after;

    if (change.value) {
        after = AttrEntryFramesRect(SetValue(target, list, entry, frame, change));
    } else if (entry && frame == kKeepFrames) {
        AttrUnlinkEntry(list, *entry);
    } else if (entry && frame >= 0) {
        AttrDelFieldFrame(*entry, frame < static_cast<int>(entry->frames.size()) ? frame : -1);
    }
    if (change.options.redraw) RedrawObjectArea(target, UTLRECTUNION(before, after));
}

std::vector<Record*> TargetsOf(Record& object, const Change& change) {
    const auto* signal = object.as<SignalRec>();
    if (!signal || (change.number == kFieldName && !change.options.group)) return {&object};
    std::vector<Record*> targets;
    for (SignalRec& piece : GroupOf(*signal)) targets.push_back(&piece);
    return targets;
}

void RunSideEffects(const std::vector<Record*>& targets, const Change& change) {
    const auto run = [&](Record& target) {
        const std::string value(AttrGetObjValueByNum(target, change.number));
        AttrFieldSideEffects(target, change.number, value, SideEffectRun::Apply,
                             change.options.redraw);
    };
    if (targets.size() == 1) return run(*targets.front());

    // A new name may join signals, and so free some of the targets.
    SignalTracker tracker;
    std::vector<SignalTracker::Handle> handles;
    handles.reserve(targets.size());
    for (Record* target : targets) handles.push_back(tracker.Track(*target->as<SignalRec>()));
    for (const SignalTracker::Handle handle : handles) {
        if (SignalRec* signal = tracker[handle]) run(*signal);
    }
}

void ApplyChange(Record& object, const Change& change) {
    const bool sideEffects = change.options.sideEffects;
    const bool packaged = sideEffects && object.as<AnyDevice>() &&
                          (change.value || change.options.frame == kKeepFrames);
    const bool isDesign = &object == change.design;
    if (packaged) PackagingBeforeFieldChange(object, change.number, change.value.value_or(""));

    const std::vector<Record*> targets = TargetsOf(object, change);
    // Frames are each record's own; only hiding reaches the rest of the group.
    const bool hidesAll = !change.value && change.options.frame != kKeepFrames;
    const int othersFrame = hidesAll ? kAllFrames : kKeepFrames;
    for (Record* target : targets) {
        ChangeOne(*target, target == &object ? change.options.frame : othersFrame, change);
    }

    if (sideEffects) RunSideEffects(targets, change);
    if (packaged) PackagingAfterFieldChange(object);
    if (sideEffects && isDesign) RedrawDesignTexts(*change.design);
}

// A request names the frames as they are, one that exists, or a new one while there is room.
bool NamesAFrame(const AttrList& list, const Change& change) {
    const int frame = change.options.frame;
    if (frame == kKeepFrames) return true;
    if (frame < kKeepFrames) return false;
    const AttrEntry* entry = AttrFindEntryByNum(list, change.number);
    const int count = entry ? static_cast<int>(entry->frames.size()) : 0;
    return !change.value || frame < count || count < kMaxTextFrames;
}

SetOptions Quiet(SetOptions options) {
    options.group = false;
    options.sideEffects = false;
    return options;
}

}  // namespace

bool AttrSetObjAttribute(Record& given, FieldRef field, std::optional<std::string_view> value,
                         const SetOptions& options) {
    auto* const circuitGiven = given.as<CircuitRec>();
    Record& object = circuitGiven ? *circuitGiven->design : given;
    AttrList* list = AttrObjListSlot(object);
    if (!list) {
        ErrorSet(kErrObjectHasNoList, &object);
        return false;
    }
    CircuitRec* circuit = ObjectCircuit(&object);
    if (!circuit) {
        ChangeLooseList(*list, field, value, options.flags);
        return true;
    }

    Change change{circuit->design, ResolveField(object, *circuit->design, field), {}, options};
    if (change.number == kNoField) return false;
    if (value) change.value = *value;
    AttrFlags& flags = change.options.flags;
    if (const FieldDef* def = AttrGetObjFieldDef(object, change.number)) {
        flags.Set(def->flags.Without(AttrFlag::Changed));
    }
    if (options.frame == kDefaultFrame) {
        const bool show = flags.Has(AttrFlag::Visible) && !object.as<AnySignal>();
        change.options.frame = show ? 0 : kKeepFrames;
    }
    if (!NamesAFrame(*list, change)) return false;

    ApplyChange(object, change);
    if (!flags.Has(AttrFlag::Temporary)) {
        MarkDesignChanged(*circuit, flags.Has(AttrFlag::KeepWithInstance)
                                        ? ChangeLevel::InstanceData
                                        : ChangeLevel::Definition);
    }
    return true;
}

bool AttrSetObjValueQuiet(Record& object, FieldRef field, std::string_view value,
                          SetOptions options) {
    return AttrSetObjValue(object, field, value, Quiet(options));
}

bool AttrRemoveObjFieldQuiet(Record& object, FieldRef field, SetOptions options) {
    return AttrRemoveObjField(object, field, Quiet(options));
}

bool AttrSetObjVis(Record& object, FieldRef field, bool show, bool redraw) {
    const AttrEntry* entry = field.number != kNoField ? AttrObjFindEntry(object, field.number)
                                                      : AttrObjFindEntry(object, field.name);
    if (!entry) return true;
    if (show) return AttrSetObjValue(object, field, entry->value, {.frame = 0, .redraw = redraw});
    // Without a circuit nothing is shown, and removing would take the value itself.
    if (!ObjectCircuit(&object)) return true;
    return AttrRemoveObjField(object, field, {.frame = kAllFrames, .redraw = redraw});
}

bool AttrDuplicateFrame(Record& object, AttrEntry& entry, int frame, bool redraw) {
    const TextFrame* original = NthOrNull(entry.frames, frame + 1);
    return original && AttrSetObjValue(object, entry, entry.value,
                                       {.frame = kNewFrame,
                                        .anchor = original->rect.BottomRight(),
                                        .alignment = original->alignment,
                                        .redraw = redraw});
}

bool AttrChooseListItem(Record& object, FieldNumber listField, int item) {
    const FieldDef* def = AttrGetObjFieldDef(object, listField);
    const auto value = AttrGetObjListItem(object, listField, item);
    if (!def || def->baseField == kNoField || !value) return false;
    if (AttrSetObjValue(object, def->baseField, *value, {.frame = kDefaultFrame})) return true;
    ErrorSet(kErrListItemNotSet, &object);
    return false;
}

}  // namespace drawing
