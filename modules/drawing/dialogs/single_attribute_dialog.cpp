/*
 * Edits the text and the visibility of one attribute of an object. DoSingleAttrDialog merges the
 * field's definition with the object's own entry, picks a dialog layout to suit, and lets
 * SingleAttrDialog edit copies. After OK it writes to the object only if the value or the
 * visibility differs, hiding first and setting the value last.
 */
#include "modules/drawing/dialogs/single_attribute_dialog.h"

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/dialogs/ok_cancel_dialog.h"
#include "modules/drawing/environment/module_resources.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

// The resource ids of one dialog variant, which let a single class serve all three. A toAll of 0
// means that the variant has no such box.
struct Layout {
    int dialog, label, edit, visible, toAll;
};
constexpr Layout kShort = {res::kShortValueDialog, res::kValueLabel, res::kValueEdit,
                           res::kValueVisible, 0};
constexpr Layout kLong = {res::kLongValueDialog, res::kValueLabel, res::kValueEdit,
                          res::kValueVisible, 0};
constexpr Layout kSignalName = {res::kSignalValueDialog, res::kSignalValueLabel,
                                res::kSignalValueEdit, res::kSignalValueVisible,
                                res::kSignalValueToAll};

class SingleAttrDialog : public OkCancelDialog {
public:
    Layout layout = kLong;
    // Stands in for a field without a definition: no flags, and the general length limit.
    FieldDef field = {.flags = {}, .maxLength = kMaxValueLength, .name = {}};
    std::string value;
    bool visible = false;
    bool toAll = false;

private:
    void Fill() override {
        WINTITLESET(GetResString(res::kEditAttributeTitle));
        CTLTITLESET(layout.label, GetResString(res::kValueFor) + field.name);
        // Where returns are allowed, the Return key has to reach the text instead of working the
        // dialog.
        TXTCRTYPESET(layout.edit, field.flags.Has(AttrFlag::AllowReturns)
                                      ? EWINTXTCRTYPE::NewLine
                                      : EWINTXTCRTYPE::Navigate);
        SetTextEdit(layout.edit, value);
        TXTLIMITSET(layout.edit, field.maxLength);
        // Such a field can be looked at but not typed into; the caller skips writing it as well.
        TXTREADONLYSET(layout.edit, field.flags.Has(AttrFlag::ProgramOnly));
    }
    void Shown() override { FocusAndSelect(layout.edit); }
    void Refresh() override {
        CtlCheckedSet(layout.visible, visible);
        if (layout.toAll != 0) CtlCheckedSet(layout.toAll, toAll);
    }
    void Changed(int id, const ControlInfo&) override {
        if (id == layout.visible) visible = !visible;
        if (id == layout.toAll) toAll = !toAll;
    }
    bool Accept() override {
        value = TXTGET(layout.edit);
        return true;
    }
};

}  // namespace

// False when the object has no attribute list, the field is kNoField, or the user cancels. An OK
// that changes nothing still gives true.
bool DoSingleAttrDialog(Record& object, FieldNumber field) {
    const AttrList* list = AttrObjListSlot(object);
    if (!list || field == kNoField) return false;
    const AttrEntry* entry = AttrFindEntryByNum(*list, field);
    const FieldDef* def = AttrGetObjFieldDef(object, field);
    // Value and visibility are noted before the dialog, to be compared with the result afterwards.
    const std::string oldValue(AttrGetObjValueByNum(object, field));
    const bool wasVisible = entry && entry->IsShown();

    SingleAttrDialog dialog;
    if (def) dialog.field = *def;
    // Flags on the object's own entry are added to those of the definition, so either one can make
    // the field read-only or multi-line.
    if (entry) dialog.field.flags.Set(entry->flags);
    // Short fields on one line get the small dialog. The name of a signal gets its own, the only
    // one with the toAll box; everything else keeps kLong.
    if (dialog.field.maxLength <= static_cast<int>(kMaxNameLength) &&
        !dialog.field.flags.Has(AttrFlag::AllowReturns)) {
        dialog.layout = object.as<SignalRec>() && field == kFieldName ? kSignalName : kShort;
    }
    dialog.value = oldValue;
    dialog.visible = wasVisible;
    if (!dialog.Ask(dialog.layout.dialog)) return false;
    if (dialog.field.flags.Has(AttrFlag::ProgramOnly)) return true;
    // Ticking toAll alone is no change and writes nothing.
    if (dialog.value == oldValue && dialog.visible == wasVisible) return true;

    // Hiding comes first: once it has its new name, the object may be gone.
    if (wasVisible && !dialog.visible)
        AttrRemoveObjField(object, field, {.frame = kAllFrames, .group = dialog.toAll});
    // Frame 0 is passed only when the text turns from hidden to shown; otherwise kKeepFrames is
    // passed, also after the removal above. The object must not be used after this call.
    AttrSetObjValue(
        object, field, dialog.value,
        {.frame = dialog.visible && !wasVisible ? 0 : kKeepFrames, .group = dialog.toAll});
    return true;
}

}  // namespace drawing
