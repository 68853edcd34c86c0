/*
 * Runs the modal dialogs for settings of a design, a page and a text's anchor. Each Do function
 * loads a local dialog object with the current values, calls Ask, and writes the edited values
 * back only when Ask returns true. The dialog classes supply the steps that OkCancelDialog leaves
 * open: loading the controls, redrawing them from members, reacting to a control, and reading the
 * entry on OK. Because the members hold the edited state, the controls can be refreshed from them
 * at any time.
 */
#include "modules/drawing/dialogs/settings_dialogs.h"

#include "core/strings/bounded_string.h"
#include "framework/printing/print_control.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/frame_edits.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/dialogs/alerts.h"
#include "modules/drawing/dialogs/get_info.h"
#include "modules/drawing/dialogs/ok_cancel_dialog.h"
#include "modules/drawing/printing/printing.h"
#include "modules/drawing/style/fonts.h"
#include "modules/drawing/text/text_frames.h"
#include "modules/drawing/undo/undo.h"
#include "modules/drawing/windows/page_view.h"
#include "modules/drawing/windows/tool_palette.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

// Refresh and Changed both walk these two tables, so a checkbox that mirrors a flag directly needs
// just a row here. The box for rotated pin numbers is handled apart because it shows the opposite
// of its flag.
constexpr std::pair<int, DesignFlag> kDesignBoxes[] = {
    {res::kPrefCrosshairs, DesignFlag::ShowCrosshairs},
    {res::kPrefMemory, DesignFlag::ShowFreeMemory},
    {res::kPrefPageBreaks, DesignFlag::ShowPageBreaks},
    {res::kPrefDeviceFrames, DesignFlag::ShowDeviceFrames},
};
constexpr std::pair<int, PageFlag> kPageBoxes[] = {{res::kPrefShowGrid, PageFlag::ShowGrid},
                                                   {res::kPrefPrintGrid, PageFlag::PrintGrid}};

// Works on copies of the flags and fonts; the design stays as it is until Store runs. Page 1
// supplies and receives the page flags, so the design must have that page.
class TQXDesignPrefsDialog : public OkCancelDialog {
public:
    // A font size of 0 means that the design has no font of its own. The default then goes into
    // the copy, so that the font chooser has something to start from.
    explicit TQXDesignPrefsDialog(CircuitRec& design)
        : design_(design),
          flags_(design.designFlags),
          pageFlags_(design.Page(1)->flags),
          attributeFont_(design.attributeFont.size > 0 ? design.attributeFont
                                                       : GetDefaultFontInfo(TextKind::Attribute)),
          pinFont_(design.pinFont.size > 0 ? design.pinFont
                                           : GetDefaultFontInfo(TextKind::PinNumber)) {}

    // To be called after OK only. UndoClear comes before the comparison, so it also happens on an
    // OK that changes nothing.
    void Store() {
        UndoClear(design_, UndoScope::Design);
        // Flags are compared by value: ticking the grid box twice gives the old flags back and
        // counts as no change. Font choices and the rotation box are remembered in their own
        // booleans instead, so two clicks on rotation still refresh the pin texts.
        const bool flagsChanged =
            flags_ != design_.designFlags || pageFlags_ != design_.Page(1)->flags;
        if (!flagsChanged && !pinTextChanged_ && !attributeTextChanged_) return;
        design_.designFlags = flags_;
        design_.Page(1)->flags = pageFlags_;
        ToolPalUpdate(&design_);
        // The refresh calls receive nothing but the design, so the new flags and the font have to
        // be stored in it first. Rotation sets this boolean too, which is why the flags are
        // written above.
        if (pinTextChanged_) {
            design_.pinFont = pinFont_;
            RefreshPinNumberTexts(design_);
        }
        if (attributeTextChanged_) {
            design_.attributeFont = attributeFont_;
            AttrRefreshAllNames(design_);
        }
        SetCircuitUpdate(design_, kUpdateEveryView, {});
        MarkDesignChanged(design_, ChangeLevel::Graphics);
    }

private:
    void Refresh() override {
        for (const auto& [box, flag] : kDesignBoxes) CtlCheckedSet(box, flags_.Has(flag));
        for (const auto& [box, flag] : kPageBoxes) CtlCheckedSet(box, pageFlags_.Has(flag));
        // Inverted: the box is checked while UprightPinNumbers is absent. Toggling the flag in
        // Changed therefore flips the box as well.
        CtlCheckedSet(res::kPrefRotateNumbers, !flags_.Has(DesignFlag::UprightPinNumbers));
    }
    void Changed(int id, const ControlInfo&) override {
        for (const auto& [box, flag] : kDesignBoxes) {
            if (box == id) flags_.Toggle(flag);
        }
        for (const auto& [box, flag] : kPageBoxes) {
            if (box == id) pageFlags_.Toggle(flag);
        }
        if (id == res::kPrefRotateNumbers) {
            flags_.Toggle(DesignFlag::UprightPinNumbers);
            pinTextChanged_ = true;
        }
        // The |= keeps an earlier accepted choice: if the chooser is opened again and returns
        // false, the true from the first time must survive, or Store would skip the font.
        if (id == res::kPrefPinFont) pinTextChanged_ |= ChooseFontRec(pinFont_);
        if (id == res::kPrefAttributeFont) attributeTextChanged_ |= ChooseFontRec(attributeFont_);
    }

    CircuitRec& design_;
    DesignFlags flags_;
    PageFlags pageFlags_;
    WinFont attributeFont_;
    WinFont pinFont_;
    bool pinTextChanged_ = false;
    bool attributeTextChanged_ = false;
};

class TQXPrintOptions : public OkCancelDialog {
public:
    // A percentage, set by the caller before Ask and read back after it.
    int scale = 0;

private:
    void Fill() override {
        CTLTITLESET(res::kPrintScaleRange, "Printer scaling can be between %d and %d%%.",
                    PrtControl::PRTSCALEMINGET(), PrtControl::PRTSCALEMAXGET());
        CTLTITLESET(res::kPrintScale, std::to_string(scale));
    }
    void Shown() override { FocusAndSelect(res::kPrintScale); }
    // Both limits are themselves valid. The member is overwritten before the test, so after a
    // refusal it holds the refused number; the caller may use it only once Ask has returned true.
    bool Accept() override {
        scale = STRDEC2BIN(CTLTITLEGET(res::kPrintScale));
        if (scale >= PrtControl::PRTSCALEMINGET() && scale <= PrtControl::PRTSCALEMAXGET())
            return true;
        AlertWarning("Scale value is out of range, please enter a valid value.");
        return false;
    }
};

class TDefPrefix : public OkCancelDialog {
public:
    std::string prefix;

private:
    void Fill() override { CTLTITLESET(res::kPrefixEdit, prefix); }
    void Shown() override { FocusAndSelect(res::kPrefixEdit); }
    // Takes the text as it is, an empty prefix included.
    bool Accept() override {
        prefix = CTLTITLEGET(res::kPrefixEdit);
        return true;
    }
};

// A dialog of radio buttons alone.
class ChoiceDialog : public OkCancelDialog {
public:
    // The resource id of the selected button, not an index. Callers translate it to and from their
    // own values.
    int button = 0;

private:
    void Refresh() override { CTLRADIOSET(button); }
    void Changed(int id, const ControlInfo&) override { button = id; }
};

// The buttons stand at the anchor points of a sample word drawn behind them.
class OrientDialog : public ChoiceDialog {
    void WinUpdate(const LRCT& area) override {
        constexpr int kSampleSize = 95;
        WinWindow::WinUpdate(area);
        WinFont font = GetCurrentFontInfo(TextKind::Default);
        font.size = kSampleSize;
        // Clears the style of the default font, so that the sample word looks the same whatever
        // style is set there.
        font.style = {};
        WINFONTSET(font);
        // The centre of the box, vertical coordinate first. Each edge is halved before adding,
        // which cannot overflow: 40 and 100 give 20 + 50 = 70. Two odd edges such as 41 and 101
        // also give 70, one unit short of the middle.
        const LRCT box = CTLRECTOUTERGET(res::kJustificationBox);
        WinDrawTextInRect({box.top / 2 + box.bottom / 2, box.left / 2 + box.right / 2},
                          EUTLANCHOR::Centre, {}, "TEXT");
    }
};

// Read in both directions: from orientation to button before the dialog, and from button to
// orientation after it.
constexpr std::pair<int, Orientation> kOrientationButtons[] = {
    {res::kOrientEast, Orientation::East},   {res::kOrientEastFlip, Orientation::EastFlip},
    {res::kOrientNorth, Orientation::North}, {res::kOrientNorthFlip, Orientation::NorthFlip},
    {res::kOrientWest, Orientation::West},   {res::kOrientWestFlip, Orientation::WestFlip},
    {res::kOrientSouth, Orientation::South}, {res::kOrientSouthFlip, Orientation::SouthFlip},
};

}  // namespace

void DoDesignPrefsDialog(CircuitRec& circuit) {
    TQXDesignPrefsDialog dialog(*circuit.design);
    if (dialog.Ask(res::kPreferencesDialog)) dialog.Store();
}

void DoPrintScaling(CircuitRec& circuit) {
    CircuitRec& design = *circuit.design;
    // A design without print settings gets a chance to obtain them here; if it still has none, the
    // function ends without a dialog. Settings obtained this way stay even if the scaling dialog
    // is then cancelled.
    if (!design.printSettings) PageSetupChange(design, false);
    if (!design.printSettings) return;
    TQXPrintOptions dialog;
    dialog.scale = design.printSettings->PRTSCALEGET();
    if (!dialog.Ask(res::kPrintScalingDialog)) return;
    design.printSettings->PRTSCALESET(dialog.scale);
    // Has to follow the new scale, since it is told only which design to work on.
    PageSetupResize(design);
}

void DoDefPrefixDialog(CircuitRec& circuit) {
    TDefPrefix dialog;
    dialog.prefix = AttrGetObjValueByNum(*circuit.design, kFieldPkgPrefix);
    if (dialog.Ask(res::kPrefixDialog))
        AttrSetObjValue(*circuit.design, kFieldPkgPrefix, dialog.prefix);
}

void DoOrientationDialog(CircuitRec& circuit) {
    PageRec& page = *circuit.Page(circuit.currentPage);
    ChoiceDialog dialog;
    // If no row matches, the button stays 0; the loop after the dialog then leaves the page's
    // orientation alone unless a listed button was chosen.
    for (const auto& [button, orientation] : kOrientationButtons) {
        if (orientation == page.orientation) dialog.button = button;
    }
    if (!dialog.Ask(res::kOrientationDialog)) return;
    for (const auto& [button, orientation] : kOrientationButtons) {
        if (button == dialog.button) page.orientation = orientation;
    }
    ToolPalSetOrientation(page.orientation);
}

std::optional<EUTLANCHOR> DoOrientDialog(EUTLANCHOR alignment) {
    OrientDialog dialog;
    // The button ids must run without gaps from kFirstJustification, in the order of the external
    // numbers. External number 4 selects the first id + 4, and the subtraction below turns that id
    // back into 4.
    dialog.button = res::kFirstJustification + FrameOrientToExternal(alignment);
    if (!dialog.Ask(res::kJustificationDialog)) return std::nullopt;
    return FrameOrientToInternal(dialog.button - res::kFirstJustification);
}

}  // namespace drawing
