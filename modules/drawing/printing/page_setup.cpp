/*
 * Creates, edits, removes and copies a design's print settings, and refreshes the pages after a
 * change. PageSetupChange picks removal or editing, and goes on to mark the design changed and
 * call PageSetupResize only if the chosen helper reports a change.
 */
#include "framework/printing/print_control.h"
#include "framework/tasks/task_manager.h"
#include "modules/clients/records.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/printing/printing.h"
#include "modules/drawing/signals/page_references.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

// These two answer whether the settings changed.
bool RemoveSettings(CircuitRec& design) {
    if (!Dialogs().AskRes(res::kAskRemovePrinterSetup)) return false;
    design.printSettings.reset();
    return true;
}

bool EditSettings(CircuitRec& design, bool withDialog) {
    const bool isNew = !design.printSettings;
    if (isNew) design.printSettings = GetNewPrtControl();
    // Still null when no settings could be made; the alert depends on whether the user asked for
    // the dialog.
    if (!design.printSettings) {
        Dialogs().AlertRes(withDialog ? res::kAlertNoPrinter : res::kAlertNoPrinterForSheet);
        return false;
    }
    // New settings count as a change even if the dialog is cancelled. Without the dialog, existing
    // settings are left alone and give false.
    return (withDialog && design.printSettings->PRTDLGSETUP()) || isNew;
}

}  // namespace

void PageSetupChange(CircuitRec& circuit, bool withDialog) {
    CircuitRec& design = *circuit.design;
    // Holding Control turns the dialog command into removal; a call without the dialog ignores the
    // key.
    const bool removing = withDialog && TSKGETKEYDOWN(TskKey::Control);
    if (!(removing ? RemoveSettings(design) : EditSettings(design, withDialog))) return;
    MarkDesignChanged(design, ChangeLevel::Graphics);
    PageSetupResize(circuit);
}

void PageSetupResize(CircuitRec& circuit) {
    if (circuit.pages.empty()) return;
    Editor().UpdatePageOrigin(circuit, kAllPages);
    UpdateAllPageRefs(circuit, RedrawMode::None, true);
    Editor().UpdateScrollBars(circuit, kAllPages);
    Editor().SetCircuitUpdate(circuit, kUpdateEveryView, {});
}

void CopyPrintSettings(const CircuitRec& from, CircuitRec& to) {
    // The target gets its own copy, so later edits do not reach the source. If the source has no
    // settings, the target keeps what it has.
    if (from.printSettings) to.printSettings = std::make_unique<PrtControl>(*from.printSettings);
}

}  // namespace drawing
