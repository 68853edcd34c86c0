/*
 * Edits the definitions of attribute fields on a private copy of the caller's table and hands the
 * copy over on OK. Load brings one field into the members and controls, Changed receives the
 * user's actions, and Commit writes the members into the copy before the list, a button or a box
 * takes effect. TakeName checks a new name and may add a field, rename one or merge two. The
 * members name_, maxLength_ and flags_ describe the current field, and rows_ links the list rows
 * to field numbers.
 */
#include "modules/drawing/dialogs/fields_dialog.h"

#include <algorithm>
#include <charconv>

#include "framework/dialogs/message_box.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/dialogs/alerts.h"
#include "modules/drawing/dialogs/ok_cancel_dialog.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/naming/name_series.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr AttrFlags kObjectTypes = {AttrFlag::Devices, AttrFlag::Signals, AttrFlag::Pins,
                                    AttrFlag::Design};
constexpr AttrFlags kRemoved = {AttrFlag::Deleted, AttrFlag::Changed};

struct FlagBox {
    int id;
    AttrFlag flag;
    // True for a box that cannot be changed on a Fixed field; the others stay open for it in full
    // mode.
    bool lockedWhenFixed;
};
constexpr FlagBox kBoxes[] = {
    {res::kFieldDevices, AttrFlag::Devices, true},
    {res::kFieldSignals, AttrFlag::Signals, true},
    {res::kFieldPins, AttrFlag::Pins, true},
    {res::kFieldDesign, AttrFlag::Design, true},
    {res::kFieldWithInstance, AttrFlag::KeepWithInstance, true},
    {res::kFieldReturns, AttrFlag::AllowReturns, true},
    {res::kFieldGrouped, AttrFlag::GroupWithName, false},
    {res::kFieldShowName, AttrFlag::ShowFieldName, false},
    {res::kFieldRotates, AttrFlag::RotateWithObject, false},
    {res::kFieldVisible, AttrFlag::Visible, false},
    {res::kFieldPrimary, AttrFlag::Primary, false},
    {res::kFieldLinkToPart, AttrFlag::LinkListToPart, false},
};

bool Confirm(std::string_view text) {
    return MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::OkCancel, 1, {}, text) == MsgAnswer::Ok;
}

class TDupAttribute : public OkCancelDialog {
public:
    // Plain OK copies the data too. The definition button clears this and then presses OK itself,
    // so both choices end as an accepted dialog.
    bool withData = true;

private:
    void Changed(int id, const ControlInfo&) override {
        if (id != res::kDuplicateDefinition) return;
        withData = false;
        PressOk();
    }
};

class AttrFieldsDialog : public OkCancelDialog {
public:
    AttrFieldsDialog(const FieldTable* original, AttrFlags defaults, FieldsMode mode)
        : table(original ? AttrCopyTable(original) : AttrNewTable()),
          defaults_(defaults),
          full_(mode == FieldsMode::Full) {}

    std::unique_ptr<FieldTable> table;
    FieldsResult result;
    FieldNumber current = kNoField;  // kNoField is the "*New Field*" item.

private:
    void Fill() override { Load(kNoField); }
    void Shown() override { FocusAndSelect(res::kFieldNameEdit); }

    // A number without a definition leads to the new field item, with defaults_ as its flags and
    // the greatest length allowed.
    void Load(FieldNumber number) {
        const FieldDef* def = AttrDefByNum(table.get(), number);
        current = def ? number : kNoField;
        name_ = def ? def->name : "";
        maxLength_ = def ? def->maxLength : kMaxValueLength;
        flags_ = def ? def->flags : defaults_;
        CTLTITLESET(res::kFieldNameEdit, name_);
        CTLTITLESET(res::kFieldLengthEdit, std::to_string(maxLength_));
        BuildList();
    }

    void BuildList() {
        std::vector<std::string> names = {GetResString(res::kNewFieldItem)};
        rows_ = {kNoField};
        for (const FieldDef* def : SortedFields(table.get(), {})) {
            names.push_back(def->name);
            rows_.push_back(def->number);
        }
        if (names != CTLLISTGET(res::kFieldList)) {
            CTLLISTCLEAR(res::kFieldList);
            CtlListAdd(res::kFieldList, 0, names);
        }
        // A field that lists leave out cannot stay current.
        auto row = std::find(rows_.begin(), rows_.end(), current) - rows_.begin();
        if (static_cast<size_t>(row) == rows_.size()) {
            row = 0;
            current = kNoField;
        }
        CTLLISTITEMSELECTEDSET(res::kFieldList, static_cast<int>(row));
    }

    void Refresh() override {
        const bool fixed = flags_.Has(AttrFlag::Fixed);
        CtlEnabledSet(res::kFieldDelete, full_ && current != kNoField && !fixed);
        CtlEnabledSet(res::kFieldDuplicate, full_ && current != kNoField);
        CtlEnabledSet(res::kFieldNameEdit, !fixed);
        CtlEnabledSet(res::kFieldLengthEdit, !fixed);
        for (const FlagBox& box : kBoxes) {
            CtlCheckedSet(box.id, flags_.Has(box.flag));
            CtlEnabledSet(
                box.id, (full_ || box.id == res::kFieldReturns) && !(fixed && box.lockedWhenFixed));
        }
        // This has to follow the loop, which would enable the box again in full mode.
        if (current == kFieldPart) CTLDISABLE(res::kFieldLinkToPart);
    }

    // Writes the controls into the table. False when the user backs out of a merge, which keeps
    // the dialog open on OK but lets any other control go on.
    bool Commit() {
        const std::string typed = EditText(res::kFieldNameEdit, kMaxNameLength);
        // An unchanged name skips TakeName, so the new field item with an empty edit box adds
        // nothing.
        const bool proceed = typed == name_ || TakeName(typed);
        if (current != kNoField) {
            // After a merge current is the heir, whose own values Load has just read, so the heir
            // keeps its definition. A refused name never reaches name_, and the edit box goes back
            // to the old one.
            AttrRedefineField(*table, current, name_, maxLength_, flags_);
            result.changed = true;
        }
        CTLTITLESET(res::kFieldNameEdit, name_);
        BuildList();
        return proceed;
    }

    bool TakeName(const std::string& typed) {
        const FieldNumber other = AttrFieldNumByName(table.get(), typed);
        if (!AttrValidFieldName(typed)) {
            AlertRes(res::kFieldNameInvalid);
        } else if (other == kNoField) {
            // If Add fails, current stays kNoField and name_ keeps its old text, so the typed name
            // is dropped.
            if (current == kNoField) result.created = current = Add(typed);
            if (current != kNoField) name_ = typed;
        } else if (current == kNoField || !full_) {
            AlertRes(res::kFieldNameExists);
        } else {
            return MergeInto(*AttrDefByNum(table.get(), other));
        }
        return true;
    }

    FieldNumber Add(const std::string& name) {
        // A result below kNoField is raised to kNoField, so callers have one value to test for
        // failure.
        return std::max(
            kNoField,
            AttrAddFieldDef(table, name,
                            {.flags = flags_, .maxLength = maxLength_, .replaceFlags = true}));
    }

    bool MergeInto(const FieldDef& target) {
        // The heir must apply to every object type of the current field: a field for devices and
        // pins cannot be merged into one for devices only.
        if (!target.flags.HasAll(flags_ & kObjectTypes)) {
            AlertRes(res::kFieldsNotMergeable);
            return true;
        }
        if (!Confirm(StrFormat("Merge: '%s' and '%s'.", name_, target.name))) return false;
        Remove(target.number);
        return true;
    }

    // The field's values go to the heir or, without one, are dropped.
    void Remove(FieldNumber heir) {
        // The link and the flags are written first, because Load replaces current, name_,
        // maxLength_ and flags_ with those of the heir.
        AttrSetFieldDefLink(*table, current, heir);
        AttrRedefineField(*table, current, name_, maxLength_, flags_ | kRemoved);
        result.changed = true;
        Load(heir);
    }

    void Duplicate() {
        constexpr int kMaxTries = 1001;
        TDupAttribute question;
        if (!question.Ask(res::kDuplicateFieldDialog)) return;
        std::string name = name_;
        int tries = 0;
        do {
            // Each try derives its name from the previous one. After 1001 taken names the search
            // gives up and no field is added.
            if (++tries > kMaxTries) return AlertRes(res::kFieldNameExists);
            name = NextNumberedName(name, kMaxNameLength);
        } while (AttrFindDefByName(table.get(), name));
        const FieldNumber copy = Add(name);
        if (copy == kNoField) return;
        // The link runs from the copy to its source, while Remove links the removed field to its
        // heir. Fixed is taken off the copy so that it can be renamed and deleted.
        if (question.withData) AttrSetFieldDefLink(*table, copy, current);
        AttrRedefineField(*table, copy, name, maxLength_,
                          flags_.Without(AttrFlag::Fixed) | AttrFlag::Changed);
        Load(copy);
    }

    bool MayLeave() {
        return current == kNoField || flags_.HasAny(kObjectTypes) ||
               Confirm(StrFormat("%r '%s'.", ThisModule(), res::kFieldHasNoObjectTypes, name_));
    }

    void ReadLength() {
        const std::string text = CTLTITLEGET(res::kFieldLengthEdit);
        int length = 0;
        // The number ends at the first character that does not belong to it, and length stays 0
        // when there is none: "12x" gives 12, "abc" gives 0. A value out of range leaves
        // maxLength_ as it was.
        std::from_chars(text.data(), text.data() + text.size(), length);
        if (length >= 1 && length <= kMaxValueLength) maxLength_ = length;
    }

    void Changed(int id, const ControlInfo&) override {
        // A name still being typed is left alone; it is committed when the list, a button or a box
        // is used, or on OK.
        if (id == res::kFieldNameEdit) return;
        if (id == res::kFieldLengthEdit) return ReadLength();
        const auto row = static_cast<size_t>(SelectedRow(res::kFieldList));
        // The row is turned into a field number before Commit, which rebuilds rows_ and puts the
        // selection back on the current field. If MayLeave then refuses, the list already shows
        // the field that stays.
        const FieldNumber picked = row < rows_.size() ? rows_[row] : current;
        Commit();
        if (id == res::kFieldList && MayLeave()) Load(picked);
        if (id == res::kFieldDuplicate) Duplicate();
        if (id == res::kFieldDelete && Confirm(StrFormat("Delete: '%s'.", name_))) Remove(kNoField);
        for (const FlagBox& box : kBoxes) {
            // The toggle comes after Commit, so the new state reaches the table with the next
            // Commit, on OK at the latest.
            if (box.id == id) flags_.Toggle(box.flag);
        }
    }

    bool Accept() override { return Commit() && MayLeave(); }

    AttrFlags defaults_;
    bool full_;
    std::vector<FieldNumber> rows_;
    std::string name_;
    int maxLength_ = kMaxValueLength;
    AttrFlags flags_;
};

}  // namespace

FieldsResult DoAttrFieldsDialog(std::unique_ptr<FieldTable>& table, AttrFlags defaults,
                                FieldsMode mode) {
    // A null table is allowed: the dialog then starts from a new one, which the caller owns after
    // OK.
    AttrFieldsDialog dialog(table.get(), defaults, mode);
    const bool accepted = dialog.Ask(res::kFieldsDialog);
    LastAttributeField() = dialog.current;
    if (!accepted) return {};
    table = std::move(dialog.table);
    AttrLinkListFields(*table);
    return dialog.result;
}

std::vector<FieldDef*> SortedFields(const FieldTable* table, AttrFlags need) {
    std::vector<FieldDef*> fields = AttrFieldDefs(table, need, kUnlistedFields);
    // Names compare by character code, so "Zone" comes before "area".
    std::sort(fields.begin(), fields.end(),
              [](const FieldDef* a, const FieldDef* b) { return a->name < b->name; });
    return fields;
}

FieldNumber& LastAttributeField() {
    static FieldNumber last = kNoField;
    return last;
}

}  // namespace drawing
