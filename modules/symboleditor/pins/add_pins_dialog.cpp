/*
 * Keeps one shared, modeless window in which pins are typed as text, and appends them to whichever
 * part is current when the button is pressed. The text is parsed into a chain first, so text that
 * does not parse leaves the pin list untouched. The first new pin that can be drawn is then
 * selected, ready for the next pin shape.
 */
#include "modules/symboleditor/pins/add_pins_dialog.h"

#include <algorithm>
#include <utility>

#include "modules/symboleditor/part/edit_record.h"
#include "modules/symboleditor/part/environment.h"
#include "modules/symboleditor/pins/pin_text_parser.h"
#include "modules/symboleditor/pins/shared_window.h"
#include "resources/symboleditor/ids.h"

namespace symboleditor {
namespace {

constexpr size_t kMaxTextLength = 500;

// Members of a bus are passed over, so for a new bus with its members the bus itself is returned.
// Null if nothing in the chain is left to place.
PinEntry* FirstPinToPlace(const PinChain& chain) {
    const auto found = std::find_if(chain.begin(), chain.end(), [](const auto& pin) {
        return !pin->HasShape() && pin->kind != PinKind::BusMember;
    });
    return found == chain.end() ? nullptr : found->get();
}

void AddPins(TDEVICEEDITREC& part, PinChain chain) {
    RemoveGaps(chain);
    // Found before the chain is moved away. The pointer stays good because the chain holds
    // pointers to its entries, and moving it does not move the entries themselves.
    PinEntry* next = FirstPinToPlace(chain);
    // Leaves the new pin as the only selected row.
    part.pins.DeselectAllRows();
    part.pins.Append(std::move(chain));
    part.PinsEdited();
    // The next pin that is drawn takes the selected entry.
    if (next) part.pins.SelectItem(*next, true);
}

class TAddPinsDLOG final : public WinWindow {
public:
    TAddPinsDLOG() : WinWindow(ThisModule(), nullptr, EWINLAYER::Palette, EWINNAVIGATE::All) {}

    void WINCONTROL(int id, const ControlInfo& /*info*/) override {
        TDEVICEEDITREC* part = CurrentPart();
        if (id != res::kAddPinsButton || !part) return;
        auto chain = ParsePinText(CTLTITLEGET(res::kAddPinsText).substr(0, kMaxTextLength));
        if (chain) AddPins(*part, std::move(*chain));
    }

    // Closing only hides the window, so the typed text is there at the next showing.
    void WinClose() override { WINHIDE(); }
};

SharedWindow<TAddPinsDLOG> addPinsDialog;

}  // namespace

void ShowAddPins() {
    // Low over the part, left of the simulator's palette near the corner.
    const WinPlacement besidePalettes{.left = {EWINPOS::KeepSize},
                                      .top = {EWINPOS::KeepSize},
                                      .right = LeftOfPalettes(330 * kUnitsPerPixel),
                                      .bottom = {EWINPOS::Percent, 10}};
    TAddPinsDLOG* dialog = addPinsDialog.Show(res::kAddPinsDialog, besidePalettes);
    if (!dialog) return;
    dialog->CTLFRONTSET(res::kAddPinsText);
    // Selects the old text, so that typing replaces it.
    dialog->CTLEDITTEXTSELECT(res::kAddPinsText, 0, kTextEnd);
}

void AddPinsSuspend(bool resuming) { addPinsDialog.Suspend(resuming); }

void AddPinsDestroy() { addPinsDialog.Destroy(); }

}  // namespace symboleditor
