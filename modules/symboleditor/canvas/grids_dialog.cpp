/*
 * Shows the three grid sizes as counts in a modal dialog and returns what was entered. A table
 * ties each size to its edit field, switch and unit, and filling, toggling and reading all loop
 * over it. The sign of a size carries the state of its switch, so a grid that is turned off keeps
 * its size.
 */
#include "modules/symboleditor/canvas/grids_dialog.h"

#include <algorithm>
#include <cstdlib>

#include "core/strings/bounded_string.h"
#include "framework/dialogs/centred_dialog.h"
#include "modules/symboleditor/canvas/page_view.h"
#include "resources/symboleditor/ids.h"

namespace symboleditor {
namespace {

constexpr int kNoSwitch = 0;

struct SizeField {
    int32_t Grids::* size;
    int edit;
    int onSwitch;
    int32_t unit;
};

constexpr SizeField kFields[] = {
    {&Grids::gridSize, res::kGridSize, res::kGridVisible, kUnitsPerPixel},
    {&Grids::snapSize, res::kSnapSize, res::kSnapOn, kUnitsPerPixel},
    {&Grids::pinSnapSize, res::kPinGridSize, kNoSwitch, kGridStep},
};

class TSnapDialog final : public WinWindow {
public:
    TSnapDialog(TskVornModule* module, const Grids& grids)
        : WinWindow(module, nullptr, EWINLAYER::Modal, EWINNAVIGATE::All), grids_(grids) {}

    const Grids& Result() const { return grids_; }

    void WinCreateDone() override {
        for (const SizeField& field : kFields) {
            const int32_t size = grids_.*field.size;
            CTLTITLESET(field.edit, "%d", std::abs(size) / field.unit);
            if (field.onSwitch == kNoSwitch) continue;
            CtlCheckedSet(field.onSwitch, size > 0);
            CtlEnabledSet(field.edit, size > 0);
        }
        // The search can't fail: the pin grid has no switch, so its field is not disabled here.
        const SizeField* first = std::ranges::find_if(
            kFields, [this](const SizeField& field) { return CTLISENABLED(field.edit); });
        CTLEDITTEXTSELECT(first->edit, 0, kTextEnd);
    }

    void WINCONTROL(int id, const ControlInfo& /*info*/) override {
        for (const SizeField& field : kFields) {
            // The new state of the switch decides at once whether its size can be edited.
            if (id == field.onSwitch) CtlEnabledSet(field.edit, CTLCHECKBOXTOGGLE(id));
            if (id == res::kGridsSet) grids_.*field.size = Entered(field);
        }
        if (id == res::kGridsSet || id == res::kGridsCancel) WINHIDE();
    }

private:
    // What is no positive number stands for the usual size.
    int32_t Entered(const SizeField& field) const {
        // Capped before it is multiplied, so the size stays within the page and can't overflow.
        const int32_t count = std::min(StrToLong(CTLTITLEGET(field.edit)), kPageSize / field.unit);
        const int32_t size = count >= 1 ? count * field.unit : Grids().*field.size;
        // With the switch off, an entered 5 is kept as minus 5 units.
        return field.onSwitch == kNoSwitch || CTLCHECKBOXSTATE(field.onSwitch) ? size : -size;
    }

    Grids grids_;
};

}  // namespace

Grids AskForGrids(TskVornModule* module, const Grids& present) {
    TSnapDialog dialog(module, present);
    // If the window can't be made, the present grids are returned unchanged.
    if (dialog.WINCREATERES(res::kGridsDialog) == EWINWINDOW::Created) WinRunCentred(dialog);
    return dialog.Result();
}

}  // namespace symboleditor
