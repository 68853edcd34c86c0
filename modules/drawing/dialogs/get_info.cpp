/*
 * Shows information about the one selected object, or about the circuit itself when nothing is
 * selected. DoGetInfo sorts by record type and passes signals, devices and pins on to their own
 * dialogs, while the two dialog classes here handle circuits and text or picture items. Both
 * classes hold the edited flags in public members, which the calling function copies into the
 * record after OK before it clears undo. ChooseFontRec serves the font button and can be called
 * from other code as well.
 */
#include "modules/drawing/dialogs/get_info.h"

#include <algorithm>
#include <span>

#include "framework/dialogs/common_dialogs.h"
#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/dialogs/alerts.h"
#include "modules/drawing/dialogs/attribute_list_dialog.h"
#include "modules/drawing/dialogs/device_info_dialog.h"
#include "modules/drawing/dialogs/ok_cancel_dialog.h"
#include "modules/drawing/dialogs/pin_info_dialogs.h"
#include "modules/drawing/dialogs/signal_info_dialogs.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/style/fonts.h"
#include "modules/drawing/text/text_frames.h"
#include "modules/drawing/undo/undo.h"
#include "modules/drawing/windows/page_view.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

// The scopes are radio buttons that the layout keeps hidden; it opens on the current circuit.
class CircuitInfoDialog : public OkCancelDialog {
public:
    explicit CircuitInfoDialog(CircuitRec& circuit)
        : readOnly(circuit.designFlags.Has(DesignFlag::Locked)), circuit_(circuit) {}

    bool readOnly;

private:
    struct Scope {
        int radio;
        const char* title;
        ScanOptions scan;
    };

    // A scope_ outside the three cases gives the circuit scope, and radio then names that button.
    // The page title stays empty because ShowTitle builds that heading itself, with the page
    // number.
    Scope CurrentScope() const {
        constexpr ScanFlags kParents = ScanFlag::Parents;
        switch (scope_) {
            case res::kScopePage:
                return {scope_, "", {.page = circuit_.currentPage, .scope = ScanScope::Circuit}};
            case res::kScopeUnrestricted:
                return {
                    scope_,
                    "Statistics for unrestricted circuits in design ",
                    {.scope = ScanScope::Design, .flags = kParents, .limitField = kFieldRestrict}};
            case res::kScopeDesign:
                return {scope_,
                        "Statistics for design ",
                        {.scope = ScanScope::Design,
                         .flags = {ScanFlag::Parents, ScanFlag::EvenIfFlat}}};
            default:
                return {
                    res::kScopeCircuit, "Statistics for circuit ", {.scope = ScanScope::Circuit}};
        }
    }

    void ShowTitle() {
        const Scope scope = CurrentScope();
        const std::string title = GetCircuitTitle(circuit_);
        CTLTITLESET(res::kCircuitInfoTitle, scope.radio == res::kScopePage
                                                ? StrFormat("Statistics for page %d of circuit %s",
                                                            circuit_.currentPage, title)
                                                : scope.title + title);
        // A locked parent circuit locks this one too, and shows so.
        const DeviceRec* parent = As<DeviceRec>(circuit_.parentDevice);
        const bool parentLocked = parent && EditingLocked(*parent->circuit, true);
        CtlCheckedSet(res::kCircuitInfoReadOnly, parentLocked || readOnly);
        CtlEnabledSet(res::kCircuitInfoReadOnly, parentLocked || scope.radio == res::kScopeCircuit);
        CTLRADIOSET(scope.radio);
        // For a circuit without a parent the button follows the read-only box at once, before OK
        // stores the flag; a circuit with a parent goes by the lock of its design.
        CtlEnabledSet(res::kInfoAttributes,
                      parent ? !EditingLocked(*circuit_.design, true) : !readOnly);
    }

    void ShowStatistics() {
        constexpr int64_t kKilobyte = 1024;
        int32_t pins = 0;
        int32_t signals = 0;
        int32_t devices = 0;
        // A failed count is logged and the statistics text stays as it was.
        if (!SxmCountObjects(&circuit_, CurrentScope().scan,
                             {{CountCode::Pins, &pins},
                              {CountCode::Signals, &signals},
                              {CountCode::Devices, &devices}}))
            return RecordDialogError(DialogError::CountFailed);
        int64_t bytes = CircuitMemorySize(circuit_, ObjectFilter::All, true);
        // A size above zero is raised to at least one kilobyte, so 300 bytes show as 1K and not
        // 0K. The division drops the rest: 5000 bytes show as 4K.
        if (bytes > 0) bytes = std::max(kKilobyte, bytes);
        CTLTITLESET(res::kCircuitStatistics,
                    "%ld devices\n%ld signals\n%ld pins\n%ld changes made\n%ldK memory used",
                    devices, signals, pins, circuit_.revision, bytes / kKilobyte);
    }

    void Fill() override {
        ShowTitle();
        ShowStatistics();
        DlgFitToControl(res::kCancel);
    }
    void Changed(int id, const ControlInfo&) override {
        if (id == res::kInfoAttributes) DoAttrObjDialog(circuit_);
        if (id == res::kCircuitInfoReadOnly) readOnly = !readOnly;
        // The range test needs the scope ids to be consecutive, with no other control's id between
        // them. Objects are counted again only when a scope is picked, while the title and the
        // boxes are refreshed after every change.
        if (id >= res::kScopePage && id <= res::kScopeDesign) {
            scope_ = id;
            ShowStatistics();
        }
        ShowTitle();
    }

    CircuitRec& circuit_;
    int scope_ = res::kScopeCircuit;
};

struct FlagBox {
    int id;
    MiscFlag flag;
};
constexpr FlagBox kTextBoxes[] = {{res::kTextInfoFrame, MiscFlag::Framed},
                                  {res::kTextInfoRules, MiscFlag::Ruled},
                                  {res::kTextInfoBackground, MiscFlag::Background},
                                  {res::kTextInfoBorder, MiscFlag::BorderItem}};
constexpr FlagBox kPictureBoxes[] = {{res::kPictureInfoFrame, MiscFlag::Framed},
                                     {res::kPictureInfoBackground, MiscFlag::Background},
                                     {res::kPictureInfoBorder, MiscFlag::BorderItem}};

class MiscItemDialog : public OkCancelDialog {
public:
    MiscItemDialog(const MiscItem& item, bool locked)
        : flags(item.flags), text_(item.as<MiscTextRec>()), locked_(locked) {
        // The font starts as the current one for this kind of text and is replaced only if the
        // item has a size of its own; a size of 0 keeps the current font.
        if (text_ && text_->textStyle.size > 0) CopyFontRec(font, text_->textStyle);
    }

    MiscFlags flags;
    WinFont font = GetCurrentFontInfo(TextKind::MiscText);

private:
    std::span<const FlagBox> Boxes() const {
        // The two arrays differ in length, so one branch is made a span explicitly and the other
        // converts to it. A null text_ marks a picture.
        return text_ ? std::span<const FlagBox>(kTextBoxes) : kPictureBoxes;
    }

    void Fill() override {
        if (text_) DlgFitToControl(res::kCancel);
    }
    void Refresh() override {
        if (text_) CtlEnabledSet(res::kTextInfoFont, !locked_);
        for (const FlagBox& box : Boxes()) {
            CtlCheckedSet(box.id, flags.Has(box.flag));
            CtlEnabledSet(box.id, !locked_);
        }
    }
    void Changed(int id, const ControlInfo&) override {
        // The chosen font stays in the dialog until OK, so Cancel leaves both the item and the
        // current font alone.
        if (text_ && id == res::kTextInfoFont) ChooseFontRec(font);
        for (const FlagBox& box : Boxes()) {
            if (box.id == id) flags.Toggle(box.flag);
        }
    }

    const MiscTextRec* text_;
    bool locked_;
};

void DoMiscItemDialog(CircuitRec& circuit, MiscItem& item) {
    auto* text = item.as<MiscTextRec>();
    const bool locked = EditingLocked(circuit, true);
    MiscItemDialog dialog(item, locked);
    // A locked circuit still gets the dialog, with its boxes disabled, but nothing is stored
    // whichever button closes it.
    if (!dialog.Ask(text ? res::kTextInfoDialog : res::kPictureInfoDialog) || locked) return;
    item.flags = dialog.flags;
    // The alert appears whenever the item ends up with the flag, also if it had it before.
    if (item.flags.Has(MiscFlag::Background)) AlertRes(res::kAlertBackgroundItem);
    if (text) {
        // The font is stored in the item before its frame and the page origin are worked out
        // again. It also becomes the current font, which this dialog then offers for text without
        // a size of its own.
        CopyFontRec(text->textStyle, dialog.font);
        SetCurrentFontEntry(dialog.font, TextKind::MiscText);
        ComputeMiscTextFrame(circuit, *text);
        UpdatePageOrigin(circuit, item.page);
    }
    SetCircuitUpdate(circuit, kUpdateCurrentView, {});
    MarkDesignChanged(circuit, ChangeLevel::Graphics);
    UndoClear(circuit);
}

}  // namespace

void DoGetInfo(CircuitRec& circuit) {
    if (circuit.selectedCount > 1) return AlertRes(res::kAlertOneItemOnly);
    if (circuit.selectedCount == 1) FindCurrentSelection(circuit);
    // The count is read again after FindCurrentSelection, and lastSelected is used only if it is
    // still 1.
    Record* object = circuit.selectedCount == 1 ? circuit.lastSelected : nullptr;
    if (auto* signal = As<SignalRec>(object))
        return signal->IsBus() ? DoBusInfoDialog(*signal) : DoSignalDialog(*signal, true);
    if (auto* device = As<DeviceRec>(object)) return DoDeviceGetInfo(*device);
    if (auto* pin = As<PinRec>(object)) return DoPinInfoDialog(*pin, true);
    if (auto* item = As<MiscItem>(object)) return DoMiscItemDialog(circuit, *item);
    // A selected record of some other kind is logged; only a null object goes on to the circuit
    // dialog.
    if (object) return RecordDialogError(DialogError::UnexpectedKind, object);
    CircuitInfoDialog dialog(circuit);
    if (!dialog.Ask(res::kCircuitInfoDialog)) return;
    // OK stores the flag and clears undo for the whole design even if the box was not changed.
    circuit.designFlags.Set(DesignFlag::Locked, dialog.readOnly);
    UndoClear(circuit, UndoScope::Design);
}

bool ChooseFontRec(WinFont& font) {
    // The font dialog works on a copy, so when it is cancelled font stays as it was and the result
    // is false.
    WinFont sample;
    CopyFontRec(sample, font);
    if (!DLGFONT(sample)) return false;
    CopyFontRec(font, sample);
    return true;
}

}  // namespace drawing
