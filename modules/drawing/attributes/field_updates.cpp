/*
 * Carries changed field definitions through to the attribute lists of a circuit, and moves shown
 * texts from one field to another. Both public functions look up definitions first and then hand a
 * small edit to EditEveryList, which runs it on each visited object and redraws where the texts'
 * area changed. AttrApplyTableLinks works from the marks and links in the table: new fields pull
 * values in, deleted fields hand theirs on and lose their entries, and the table is purged last.
 * AttrMoveShownField leaves the table alone and shifts value and frames between two live fields.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/attributes/object_lists.h"
#include "modules/drawing/attributes/object_redraw.h"
#include "modules/drawing/attributes/placement.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/packaging/packaging_commands.h"
#include "modules/drawing/packaging/packaging_state.h"
#include "modules/drawing/queries/circuit_walk.h"
#include "modules/drawing/records/error_state.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrApplyWithoutTable = 8998;
constexpr ErrorCode kErrMoveWithoutTable = 8999;
constexpr ErrorCode kErrMoveOfUnknownField = 9000;

using ListEdit = std::function<void(Record& object, AttrList& own)>;

// Reaches the definitions and the copies kept for undo too, which use the same table.
void EditEveryList(CircuitRec& circuit, Visits what, const ListEdit& edit) {
    ScanCircuit(circuit, what, WalkMode::EverythingAndScrap, [&](Record& object) {
        AttrList& own = *AttrObjListSlot(object);
        // Measured ahead of the edit, since the old extent can't be recovered afterwards. The
        // union below covers both the place a text left and the one it now takes.
        const LRCT before = AttrListFramesRect(own);
        edit(object, own);
        if (const LRCT after = AttrListFramesRect(own); after != before) {
            RefreshAfterTextChange(object);
            RedrawObjectArea(object, UTLRECTUNION(before, after));
        }
        return true;
    });
}

// The source field may be deleted already, so the type's value is found by the definition's name.
// An instance record goes on inheriting what it does not hold itself.
const AttrEntry* ValueToCarry(const Record& object, const FieldDef& field) {
    const ObjectLists lists = AttrObjLists(object);
    // An entry of the object's own wins even if its value is empty; the type's list is a fallback.
    if (const AttrEntry* own = AttrFindEntryByNum(*lists.own, field.number)) return own;
    return lists.type && !lists.inherited ? AttrFindEntryByName(*lists.type, field.name) : nullptr;
}

void CopyValue(Record& object, AttrList& own, const FieldDef& from, const FieldDef& to) {
    const AttrEntry* source = ValueToCarry(object, from);
    if (!source) return;
    AttrEntry* entry = AttrFindEntryByNum(own, to.number);
    // An entry that exists keeps its frames and has its value overwritten; a new one starts empty
    // and is filled below.
    if (!entry) entry = &AttrListSetByNum(own, to.number, {});
    entry->value = source->value;
    // Adds to the flags already there. Changed is held back because it marks the definition as
    // pending, not this value.
    entry->flags.Set(to.flags.Without(AttrFlag::Changed));

    const CircuitRec* design = ObjectDesign(&object);
    // A visible field needs at least one frame to be seen, so one is made at the default place.
    // Signals are left without.
    if (to.flags.Has(AttrFlag::Visible) && !entry->IsShown() && !object.as<AnySignal>()) {
        AttrAddFrame(design, *entry, AttrDefaultFramePos(object, to.number));
    }
    AttrRefreshFrames(design, *entry);
}

// Unlike CopyValue, this takes the frames along too. An empty source value is skipped, so it can't
// wipe out the destination's. The old entry keeps its value and loses just its frames; if the
// source was not in the object's own list, there is nothing to clear.
void MoveShownText(Record& object, AttrList& own, FieldNumber from, const FieldDef& to) {
    const AttrEntry* source = AttrObjFindEntry(object, from);
    if (IsNonPartDevice(&object) || !source || source->value.empty()) return;

    AttrEntry& moved = AttrListSetByNum(own, to.number, source->value, to.flags);
    moved.frames = source->frames;
    if (AttrEntry* old = AttrFindEntryByNum(own, from)) old->frames.clear();
}

}  // namespace

void AttrApplyTableLinks(CircuitRec& circuit) {
    FieldTable* table = AttrObjDesignTable(&circuit);
    if (!table) return ErrorSet(kErrApplyWithoutTable, &circuit);

    // Created by the first edit, so a table without pending work shows no progress and scans
    // nothing.
    std::optional<ScopedProgress> progress;
    const auto apply = [&](const ListEdit& edit) {
        if (!progress) progress.emplace(&circuit, res::kUpdatingFields);
        EditEveryList(circuit, kVisitEverything, edit);
    };
    // A replacement that is zero, negative or the field itself counts as none. Pulling may read
    // from a deleted definition, but an heir has to be live, or its values would go with it.
    const auto partnerOf = [&](const FieldDef& field, bool includeDeleted) {
        return field.replacement > 0 && field.replacement != field.number
                   ? AttrFindDefByNumEx(table, field.replacement, includeDeleted)
                   : nullptr;
    };

    // Must run before the deletions below, which remove the entries it reads. If field 7 is
    // Changed with replacement 4, and 4 is deleted, each object's value of 4 is copied to 7 here,
    // and the entries of 4 go in the second loop.
    for (FieldDef* field : AttrFieldDefs(table, AttrFlag::Changed, AttrFlag::Temporary)) {
        if (const FieldDef* original = partnerOf(*field, true)) {
            apply(
                [&](Record& object, AttrList& own) { CopyValue(object, own, *original, *field); });
        }
        // The link is used up, so a later run does not copy the old value again.
        field->replacement = kNoField;
    }
    for (const FieldDef* field :
         AttrFieldDefs(table, {AttrFlag::Changed, AttrFlag::Deleted}, AttrFlag::Temporary)) {
        const FieldDef* heir = partnerOf(*field, false);
        apply([&](Record& object, AttrList& own) {
            if (heir) CopyValue(object, own, *field, *heir);
            AttrRemoveEntryByNum(own, field->number);
        });
    }
    // Last, because both loops select by the Changed mark and hold pointers to definitions that
    // this frees.
    AttrPurgeDeleted(*table);
}

bool AttrMoveShownField(CircuitRec& design, FieldNumber from, FieldNumber to) {
    const FieldTable* table = AttrObjDesignTable(&design);
    const FieldDef* destination = AttrDefByNum(table, to);
    if (!destination || !AttrDefByNum(table, from)) {
        // A null table yields no definitions either, so both failures arrive here and the code
        // tells them apart.
        ErrorSet(table ? kErrMoveOfUnknownField : kErrMoveWithoutTable, &design);
        return false;
    }
    // Needed as well as quick: with one entry as both source and destination, MoveShownText would
    // clear the frames it had just set.
    if (from == to) return true;

    const ScopedProgress progress(&design, res::kUpdatingFields);
    Visits what = kVisitAllDevices;
    what.Set(kVisitAllSignals, design.designFlags.Has(DesignFlag::Flat));
    EditEveryList(design, what, [&](Record& object, AttrList& own) {
        MoveShownText(object, own, from, *destination);
    });
    if (to == kFieldName && IsPackagingOn(design)) RescanDesignPackaging(design, false);
    return true;
}

}  // namespace drawing
