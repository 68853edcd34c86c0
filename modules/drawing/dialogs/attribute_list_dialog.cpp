/*
 * Edits attribute lists in a dialog, for one object or for a series that the user steps through. A
 * Stepper supplies a Subject with a copy of the list, the values it inherits and a function that
 * stores the result. The dialog merges the two, shows one field at a time, and stores on OK and on
 * each step to another subject. Cancel therefore drops the edits of the subject on show, but not
 * those already stored by stepping. The functions at the end differ mainly in the Stepper they
 * pass.
 */
#include "modules/drawing/dialogs/attribute_list_dialog.h"

#include <functional>

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/dialogs/alerts.h"
#include "modules/drawing/dialogs/fields_dialog.h"
#include "modules/drawing/dialogs/ok_cancel_dialog.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/packaging/packaging_edits.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

// What the dialog edits at one time.
struct Subject {
    AttrList list = {};
    // Inherited values. They fill gaps in the list for display, and are compared on storing so
    // that an unchanged one does not become the object's own.
    AttrList defaults = {};
    std::string title = {};
    // Takes over the edited list; whatever it refers to must outlive the dialog.
    std::function<void(AttrList)> store = {};
};
using Stepper = std::function<Subject(TSXMATTRDIAOP)>;

class AttrListDialog : public OkCancelDialog {
public:
    // The captions are those of the step buttons; without them there is only one subject.
    AttrListDialog(std::unique_ptr<FieldTable>& table, const AttrDialogOptions& options,
                   Stepper step, const AttrDialogSeries* captions = nullptr)
        : callersTable_(table),
          options_(options),
          step_(std::move(step)),
          captions_(captions),
          current_(options.initialField != kNoField ? options.initialField : LastAttributeField()) {
    }

    // The first subject is prepared before the dialog runs, because filling the controls reads it.
    // The current field is remembered even after Cancel, so the next dialog opens on it unless its
    // options name another.
    bool Edit() {
        Prepare(TSXMATTRDIAOP::First);
        const bool done = Ask(res::kAttributesDialog);
        if (done) Store();
        LastAttributeField() = current_;
        return done;
    }

private:
    AttrFlags Listed() const {
        // Adding Primary narrows the listing to the primary fields.
        return allFields_ ? options_.fields : options_.fields | AttrFlag::Primary;
    }
    AttrEntry* Entry() const { return AttrFindEntryByNum(subject_.list, current_); }
    AttrEntry* Default() const { return AttrFindEntryByNum(subject_.defaults, current_); }
    // A field that lacks a definition or an entry counts as ProgramOnly. SetValue relies on this:
    // once past its test for that flag it can use both without checking for null.
    AttrFlags CurrentFlags() const {
        const FieldDef* def = AttrDefByNum(table_.get(), current_);
        return def && Entry() ? def->flags | Entry()->flags : AttrFlags(AttrFlag::ProgramOnly);
    }

    // Loads a subject with a working copy of the field table, so that Cancel leaves the caller's
    // table alone. Names are resolved to numbers before the lists are merged, since the merge goes
    // by number. Each subject starts with the primary fields.
    void Prepare(TSXMATTRDIAOP step) {
        subject_ = step_(step);
        allFields_ = false;
        table_ = callersTable_ ? AttrCopyTable(callersTable_.get()) : AttrNewTable();
        AttrAddListDefs(table_, subject_.list);
        AttrListResolveNames(table_.get(), subject_.list);
        AttrListResolveNames(table_.get(), subject_.defaults);
        for (const AttrEntry& inherited : subject_.defaults) {
            // A value of the object's own takes precedence, and an entry still known by name alone
            // has no number to be matched by.
            if (inherited.IsByName() || AttrFindEntryByNum(subject_.list, inherited.number))
                continue;
            AttrListSetByNum(subject_.list, inherited.number, inherited.value);
        }
        AttrListAddDefaults(table_.get(), subject_.list, options_.fields, kUnlistedFields);
    }

    // Marks entries that say nothing new as deleted. If "10" is inherited, an entry of "10" that
    // is not visible goes, while a visible one stays; with nothing inherited, an empty value goes.
    // The list is moved out at the end, so Prepare must supply a new subject before the dialog
    // goes on.
    void Store() {
        for (AttrEntry& entry : subject_.list) {
            const AttrEntry* inherited = AttrFindEntryByNum(subject_.defaults, entry.number);
            const bool addsNothing =
                inherited ? !entry.flags.Has(AttrFlag::Visible) && entry.value == inherited->value
                          : entry.value.empty();
            if (addsNothing) entry.flags.Set(AttrFlag::Deleted);
        }
        // Comes after the comparison above, which finds the inherited entries by number.
        if (options_.byName) AttrListToNames(table_.get(), subject_.list);
        // Prepare starts from the caller's table, so a field created for one subject is there for
        // the next.
        if (options_.keepTable) callersTable_ = AttrCopyTable(table_.get());
        subject_.store(std::move(subject_.list));
    }

    void Fill() override {
        constexpr int32_t kBottomMargin = 140;
        CtlVisibleSet(res::kAttrNewField, options_.keepTable);
        CtlVisibleSet(res::kAttrPrevious, captions_ != nullptr);
        CtlVisibleSet(res::kAttrNext, captions_ != nullptr);
        if (captions_) {
            CTLTITLESET(res::kAttrPrevious, captions_->previousCaption);
            CTLTITLESET(res::kAttrNext, captions_->nextCaption);
            DlgFitToControl(res::kAttrPrevious);
        } else {
            // Without step buttons the window is cut off below the value box: with the box ending
            // at 300, the client area ends at 440. The window stays as it is when the rectangle
            // cannot be translated to the screen.
            LRCT client = WINRECTCLIENTGET();
            client.bottom = TXTRECTOUTERGET(res::kAttrValue).bottom + kBottomMargin;
            if (const auto onScreen = WINTRANSLATERECT(nullptr, client)) WINMOVE(*onScreen);
        }
        ShowSubject();
    }
    void Shown() override { FocusAndSelect(res::kAttrValue); }

    void ShowSubject() {
        CTLTITLESET(res::kAttrTitle, subject_.title.substr(0, kMaxTypeNameLength));
        if (Settings().trapAny) DebugBreak("TrapAny: filling the attribute list");
        CTLLISTCLEAR(res::kAttrFields);
        rows_.clear();
        int selected = -1;
        for (const FieldDef* def : SortedFields(table_.get(), Listed())) {
            const int row = static_cast<int>(rows_.size());
            // The current field wins wherever it stands, and the name is chosen just as long as
            // nothing else is. With the name in row 1 and the current field in row 4, row 1 is
            // picked first and then replaced by 4. If neither is listed, no row is selected.
            if (def->number == current_ || (selected < 0 && def->number == kFieldName))
                selected = row;
            CTLLISTITEMADD(res::kAttrFields, row, def->name);
            rows_.push_back(def->number);
        }
        if (selected >= 0) CTLLISTITEMSELECTEDSET(res::kAttrFields, selected);
        ShowValue();
    }

    void ShowValue() {
        // With no selection the negative row becomes a huge unsigned number, fails the range test
        // and gives kNoField.
        const auto row = static_cast<size_t>(SelectedRow(res::kAttrFields));
        current_ = row < rows_.size() ? rows_[row] : kNoField;
        // The box is made writable and given the widest limit before the text goes in, so that
        // neither the state nor the limit left by the previous field can affect it. The field's
        // own limit and read-only state follow afterwards.
        TXTREADONLYSET(res::kAttrValue, false);
        TXTLIMITSET(res::kAttrValue, kMaxValueLength);
        TXTCRTYPESET(res::kAttrValue, CurrentFlags().Has(AttrFlag::AllowReturns)
                                          ? EWINTXTCRTYPE::NewLine
                                          : EWINTXTCRTYPE::Navigate);
        SetTextEdit(res::kAttrValue, AttrListGetByNum(subject_.list, current_));
        // Read back from the control and not taken from the list, so a change that the control
        // itself makes to the text does not count as an edit.
        shownText_ = TXTGET(res::kAttrValue);
        if (const FieldDef* def = AttrDefByNum(table_.get(), current_))
            TXTLIMITSET(res::kAttrValue, def->maxLength);
        TXTREADONLYSET(res::kAttrValue, CurrentFlags().Has(AttrFlag::ProgramOnly));
        ShowOfferedValues();
        FocusAndSelect(res::kAttrValue);
    }

    // The items of the field's ".List" companion, unless the part owns that list.
    void ShowOfferedValues() {
        constexpr size_t kLongestItem = 255;
        CTLLISTCLEAR(res::kAttrOffered);
        const FieldNumber linked =
            Entry() ? AttrLinkedField(table_.get(), current_, true) : kNoField;
        const std::string_view items = AttrListGetByNum(subject_.list, linked);
        int row = 0;
        // Commas and blanks both separate items, and runs of them count as one. "10k, 22k,47k"
        // gives the three items 10k, 22k and 47k. The last item ends at the end of the text, where
        // no separator is found.
        for (size_t end = 0, start;
             (start = items.find_first_not_of(", ", end)) != std::string_view::npos;) {
            end = std::min(items.find_first_of(", ", start), items.size());
            CTLLISTITEMADD(res::kAttrOffered, row++,
                           items.substr(start, std::min(end - start, kLongestItem)));
        }
        CtlEnabledSet(res::kAttrOffered, row > 0);
    }

    void SelectOfferedValue() {
        const std::string text = TXTGET(res::kAttrValue);
        for (int row = 0; row < CTLLISTCOUNT(res::kAttrOffered); ++row) {
            if (CTLLISTITEMGET(res::kAttrOffered, row) == text)
                return CTLLISTITEMSELECTEDSET(res::kAttrOffered, row);
        }
        // No row stays selected when the text matches none of the items exactly.
        CTLLISTITEMSELECTEDSET(res::kAttrOffered, -1);
    }

    void Refresh() override {
        // Compares with the text in the box, so typing counts at once, before it is accepted into
        // the list.
        CtlEnabledSet(res::kAttrUseDefault,
                      Default() && Default()->value != TXTGET(res::kAttrValue));
        CtlEnabledSet(res::kAttrVisible, Entry() != nullptr);
        CtlCheckedSet(res::kAttrVisible, Entry() && Entry()->flags.Has(AttrFlag::Visible));
        SelectOfferedValue();
        CTLRADIOSET(allFields_ ? res::kAttrAllFields : res::kAttrPrimaryFields);
    }

    void SetValue(std::string text) {
        const AttrFlags flags = CurrentFlags();
        // Also covers a missing entry or definition, as CurrentFlags reports these the same way.
        if (flags.Has(AttrFlag::ProgramOnly)) return;
        const FieldDef& def = *AttrDefByNum(table_.get(), current_);
        // With a limit of 10, a text of 14 characters brings up the alert and keeps its first 10.
        // A default can arrive here without having passed through the text box and its limit.
        if (text.size() > static_cast<size_t>(def.maxLength)) {
            AlertResStr(res::kValueTruncated, def.name);
            text.resize(static_cast<size_t>(def.maxLength));
        }
        Entry()->value = std::move(text);
        // StoreList tells the Packager about the entries with the Changed mark, so a new value
        // must set it.
        Entry()->flags.Set((flags & AttrFlag::AllowReturns) | AttrFlag::Changed);
    }

    bool Accept() override {
        // Just looking at a field leaves its entry unmarked, because the text is stored only when
        // it differs from what was shown.
        if (const std::string text = TXTGET(res::kAttrValue); text != shownText_) SetValue(text);
        return true;
    }

    void Changed(int id, const ControlInfo&) override {
        if (id == res::kAttrValue) return;
        if (id == res::kAttrOffered) {
            // Choosing an offered value fills the text box and no more; it enters the list with
            // the next Accept.
            if (const int row = SelectedRow(id); row >= 0)
                SetTextEdit(res::kAttrValue, CTLLISTITEMGET(id, row));
            return;
        }
        // Typed text must be stored while current_ still names its field. The selection in the
        // field list may already have moved, and ShowValue then makes that row the current one.
        Accept();
        switch (id) {
            case res::kAttrPrimaryFields:
            case res::kAttrAllFields: allFields_ = id == res::kAttrAllFields; return ShowSubject();
            case res::kAttrVisible:
                if (Entry()) {
                    Entry()->flags.Toggle(AttrFlag::Visible);
                    Entry()->flags.Set(AttrFlag::Changed);
                }
                break;
            case res::kAttrUseDefault:
                if (Default()) SetValue(Default()->value);
                break;
            case res::kAttrNewField:
                // The new field becomes the current one. It needs an entry in the list before it
                // can be edited, which the next line provides.
                current_ = DoAttrFieldsDialog(table_, Listed(), FieldsMode::Restricted).created;
                AttrListAddDefaults(table_.get(), subject_.list, options_.fields, kUnlistedFields);
                return ShowSubject();
            case res::kAttrPrevious:
            case res::kAttrNext:
                // Must come before Prepare, which replaces the subject and with it the edits.
                Store();
                Prepare(id == res::kAttrNext ? TSXMATTRDIAOP::Next : TSXMATTRDIAOP::Previous);
                return ShowSubject();
        }
        ShowValue();
    }

    // Refers to the caller's pointer, which has to outlive the dialog; it is replaced when the
    // options ask to keep the table.
    std::unique_ptr<FieldTable>& callersTable_;
    AttrDialogOptions options_;
    Stepper step_;
    const AttrDialogSeries* captions_;
    FieldNumber current_;
    std::unique_ptr<FieldTable> table_;
    Subject subject_;
    // The field number for each row of the list box, rebuilt together with it.
    std::vector<FieldNumber> rows_;
    std::string shownText_;
    bool allFields_ = false;  // else only the primary fields are listed
};

Subject FreeList(AttrList& list, std::string_view title) {
    return {.list = list, .title = std::string(title), .store = [&list](AttrList edited) {
                // The caller gets a list without dead entries, and only at this point does its own
                // list change.
                edited.remove_if([](const AttrEntry& entry) { return !entry.IsLive(); });
                list = std::move(edited);
            }};
}

// Types and pins go by the name in their type data. A pin without a type pin falls through to its
// name attribute, like other objects; a circuit has a name field of its own.
std::string TitleOf(const Record& object) {
    if (const auto* type = object.as<DevTypeRec>()) return type->name;
    if (const auto* typePin = object.as<TypePinRec>()) return typePin->name;
    if (const auto* pin = object.as<PinRec>(); pin && pin->TypePin()) return pin->TypePin()->name;
    const std::string_view name =
        AttrGetObjValueByNum(object, object.as<CircuitRec>() ? kFieldCctName : kFieldName);
    return name.empty() ? GetResString(res::kUnnamed) : std::string(name);
}

void StoreList(Record& object, AttrList list) {
    // The Packager follows a gate by its package name and unit.
    for (const AttrEntry& entry : list) {
        if (entry.flags.Has(AttrFlag::Changed))
            PackagingBeforeFieldChange(object, entry.number, entry.value);
    }
    const bool isDevice = object.as<DeviceRec>() != nullptr;
    SxmAttrSetObjList(object, 0, std::move(list));
    if (isDevice) PackagingAfterFieldChange(object);
}

Subject ObjectList(Record& object) {
    Subject subject = {.list = *AttrObjListSlot(object),
                       .title = TitleOf(object),
                       .store = [&object](AttrList list) { StoreList(object, std::move(list)); }};
    // An object outside a circuit is edited with its own list alone, with no inherited values.
    if (!ObjectCircuit(&object)) return subject;
    // The check box reads this flag, so it is first set to whether the text is really shown.
    for (AttrEntry& entry : subject.list) entry.flags.Set(AttrFlag::Visible, entry.IsShown());
    // A bus member takes what it lacks from its bus, as a device does from its type.
    const SignalRec* member = object.as<SignalRec>();
    const AttrList* inherited =
        member && member->bus ? &member->bus->attributes : AttrObjLists(object).type;
    if (inherited) {
        subject.defaults = AttrCopyList(*inherited);
        for (AttrEntry& entry : subject.defaults) entry.flags.Clear(AttrFlag::Visible);
    }
    return subject;
}

bool EditObjects(Record& first, Stepper step, const AttrDialogSeries* captions) {
    CircuitRec* design = ObjectDesign(&first);
    // Stands in for the table when there is no design, and must last until Edit returns. Without a
    // design the list is stored by name, since there is no shared table to give its numbers a
    // meaning.
    std::unique_ptr<FieldTable> none;
    // The field mask comes from the first object and holds for the whole series, so the objects
    // stepped through should be of one kind.
    const AttrDialogOptions options = {
        .fields = AttrObjKindMask(first), .byName = !design, .keepTable = false};
    return AttrListDialog(design ? design->fieldTable : none, options, std::move(step), captions)
        .Edit();
}

}  // namespace

bool DoAttrListDialog(AttrList& list, std::unique_ptr<FieldTable>& table,
                      const AttrDialogOptions& options, std::string_view title) {
    return AttrListDialog(table, options, [&](TSXMATTRDIAOP) { return FreeList(list, title); })
        .Edit();
}

bool DoAttrCallbackDialog(std::unique_ptr<FieldTable>& table, const AttrDialogOptions& options,
                          const AttrDialogSeries& series) {
    // Used when a step supplies no list; what is entered there is gone when the dialog ends.
    AttrList none;
    const auto step = [&](TSXMATTRDIAOP op) {
        const AttrDialogSubject subject = series.step(op);
        return FreeList(subject.list ? *subject.list : none, subject.title);
    };
    return AttrListDialog(table, options, step, &series).Edit();
}

bool DoAttrObjDialog(Record& object) {
    // An object that cannot hold attributes gives false without showing the dialog.
    return AttrObjListSlot(object) &&
           EditObjects(object, [&](TSXMATTRDIAOP) { return ObjectList(object); }, nullptr);
}

PinRec& EditPinAttributes(PinRec& pin) {
    const AttrDialogSeries captions = {
        GetResString(res::kPreviousPinCaption), GetResString(res::kNextPinCaption), {}};
    // Follows the steps, so the caller learns which pin was shown last, also after Cancel.
    PinRec* shown = &pin;
    const auto step = [&](TSXMATTRDIAOP op) {
        if (op != TSXMATTRDIAOP::First)
            shown = &PinAfter(*shown, op == TSXMATTRDIAOP::Next ? 1 : -1);
        return ObjectList(*shown);
    };
    EditObjects(pin, step, &captions);
    return *shown;
}

PinRec& PinAfter(PinRec& pin, int step) {
    const int count = pin.device->PinCount();
    // Pin numbers start at 1 and wrap round. With four pins, a step of 1 from pin 4 gives (3 + 1 +
    // 4) % 4 + 1 = 1, and a step of -1 from pin 1 gives (0 - 1 + 4) % 4 + 1 = 4. Adding the count
    // keeps the remainder from going negative as long as a backward step is no longer than the
    // count. An empty slot gives the same pin back.
    PinRec* other = pin.device->Pin((pin.index - 1 + step + count) % count + 1);
    return other ? *other : pin;
}

}  // namespace drawing
