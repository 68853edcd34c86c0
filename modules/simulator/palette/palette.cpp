/*
 * Runs the simulator's palette, a window with the time, buttons and a menu. It is made when first
 * shown and after that only hidden, until DestroyPalette. Commands look up the current design or
 * circuit at the moment they are given and pass it to the exported functions or the dialogs. The
 * time shown is taken from `readout`, while SetEvlPaletteName sets the title and the design that
 * the palette follows.
 */
#include "modules/simulator/palette/palette.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/util/system_attributes.h"
#include "framework/menus/menu.h"
#include "framework/windows/win_window.h"
#include "modules/clients/timing_interface.h"
#include "modules/simulator/dialogs/parameters_command.h"
#include "modules/simulator/dialogs/scope_dialog.h"
#include "modules/simulator/dialogs/stuck_dialog.h"
#include "modules/simulator/engine/alerts.h"
#include "modules/simulator/engine/readout.h"
#include "modules/simulator/engine/time_step.h"
#include "modules/simulator/module/current.h"
#include "resources/simulator/ids.h"

namespace simulator {
namespace {

constexpr std::string_view kStateSection = "Simulator";
constexpr std::string_view kPositionKey = "EvlPalPos";
constexpr size_t kMaxCircuitName = 255;

// Read in both directions: to tick the item of the present speed, and to find the speed of a
// chosen item.
constexpr std::pair<int, EvlSpeed> kSpeedItems[] = {
    {res::kCmdStop, EvlSpeed::Stop},       {res::kCmdOoze, EvlSpeed::Ooze},
    {res::kCmdCrawl, EvlSpeed::Crawl},     {res::kCmdMosey, EvlSpeed::Mosey},
    {res::kCmdSaunter, EvlSpeed::Saunter}, {res::kCmdWalk, EvlSpeed::Walk},
    {res::kCmdMarch, EvlSpeed::March},     {res::kCmdTrot, EvlSpeed::Trot},
    {res::kCmdJog, EvlSpeed::Jog},         {res::kCmdRun, EvlSpeed::Run},
};

constexpr std::pair<int, WvxZoomCode> kZoomButtons[] = {
    {res::kPaletteEnlarge, WvxZoomCode::Enlarge},
    {res::kPaletteNormalSize, WvxZoomCode::NormalSize},
    {res::kPaletteReduce, WvxZoomCode::Reduce},
};

// EvlRunStep puts back the speed it finds, so stopping first is what leaves the design stopped
// after its one step. Without it a running design would run on.
void StopAndStep(CircuitRec* design) {
    EvlSetSpeed(design, EvlSpeed::Stop);
    EvlRunStep(design, EvlStepMode::Advance);
}

class TEvlPalette : public WinWindow {
public:
    TEvlPalette() : WinWindow(theModule, nullptr, EWINLAYER::Palette, EWINNAVIGATE::None) {}

    void WinCreateDone() override {
        ShowTime();
        CTLTITLESET(res::kPaletteTrigger, EvlResString(res::kTriggerButtonTitle));
        // The zoom buttons call straight into the timing module, so they are enabled only when it
        // is present.
        for (const auto& zoom : kZoomButtons) CtlEnabledSet(zoom.first, timingPresent);
    }

    // Closing only hides the window, so `palette` stays valid and the next ShowPalette brings back
    // the same one.
    void WinClose() override { WINHIDE(); }

    // Buttons act on the whole design, where the menu acts on the circuit on the screen. With no
    // design open a click does nothing.
    void WINCONTROL(int id, const ControlInfo&) override {
        CircuitRec* design = EvlCurrentDesign();
        if (!design) return;
        for (const auto& [button, code] : kZoomButtons) {
            if (id == button) return WvxZoom(code);
        }
        switch (id) {
            case res::kPaletteStep: return StopAndStep(design);
            case res::kPaletteRun: return EvlSetSpeed(design, EvlSpeed::Run);
            case res::kPaletteReset:
                // Stopped before it is cleared back to time 0, so that no step at the former speed
                // follows the reset.
                EvlSetSpeed(design, EvlSpeed::Stop);
                return EvlClear(design, 0, EvlClearMode::Reset);
            case res::kPaletteClearUnknowns: return EvlClearUnknowns(design);
            case res::kPaletteTrigger: return EvlTrigDialog(design, 0);
            default: return;
        }
    }

    void WINMENUBEFORE(MenMenu& menu) override {
        CircuitRec* circuit = EvlCurrentCircuit();
        menu.MenEnabledSet(res::kCmdParameters, HasSelection(circuit));
        for (const int id : {res::kMenuSpeed, res::kCmdScope, res::kCmdStickSignals}) {
            menu.MenEnabledSet(id, circuit != nullptr);
        }
        for (const auto& [item, speed] : kSpeedItems) {
            // The test of `circuit` is needed: without one, EvlGetSpeed answers Stop, and that
            // item would be ticked although no design is open.
            menu.MenCheckedSet(item, circuit && speed == EvlGetSpeed(circuit));
        }
        menu.MENWINDOWUPDATE();
    }

    void WINMENUHIT(MenMenu&, int id, KeyModifiers) override {
        CircuitRec* circuit = EvlCurrentCircuit();
        if (!circuit) return;
        for (const auto& [item, speed] : kSpeedItems) {
            if (id == item) return EvlSetSpeed(circuit, speed);
        }
        switch (id) {
            case res::kCmdSingleStep: return StopAndStep(circuit);
            case res::kCmdParameters: return ParametersCommand(*circuit);
            case res::kCmdStickSignals: return StickSignalsCommand(*circuit);
            case res::kCmdScope: return ScopeCommand(*circuit);
            default: return;
        }
    }

    // Compares addresses without reading the design, which may already be closed.
    bool IsTurnedTo(const CircuitRec& design) const { return design_ == &design; }

    void ShowTime() {
        CTLTITLESET(res::kPaletteTime, readout.time ? std::to_string(*readout.time) : "Idle");
    }

    // A design that is stopped or idle takes no step that would replace another design's time.
    void TurnTo(const CircuitRec* design) {
        // The exchange records the new design even when it is null. The time is left alone if the
        // design is unchanged, so turning between pages of one design does not disturb it.
        if (std::exchange(design_, design) == design || !design) return;
        // A design without a `next` shows as "Idle"; one that has it and stands at time 120 shows
        // "120".
        ShowPaletteTime(design->sim.next ? std::optional(design->sim.time) : std::nullopt);
    }

    // A saved position wins. Without one, the palette goes to the bottom right corner of the
    // client area, drawn in by the width of the frame and scroll bars.
    void Place() {
        if (WINPOSITIONINIGET(RestoreSize::Keep, EINIFILE::State, kStateSection, kPositionKey)
                .found) {
            return;
        }
        constexpr EdgePlacement kFollow = {EWINPOS::KeepSize};
        constexpr EdgePlacement kInside = {EWINPOS::KeepInside};
        // Done in two calls, one for the right edge and one for the bottom. In each, a single edge
        // is kept inside and the others follow it with the size unchanged.
        WINPOSITION({.left = kFollow, .top = kFollow, .right = kInside, .bottom = kFollow});
        WINPOSITION({.left = kFollow, .top = kFollow, .right = kFollow, .bottom = kInside});
        // Clear of the ends of a maximised page's scroll bars, which run along those edges.
        using enum EUTLATTR;
        // The vertical offset comes first. With frames of 4 and scroll bars of 16, both offsets
        // are -20, which moves the palette up and to the left.
        const LPNT clearOfBars = {
            -(UTLATTRGET(DocumentFrameHeight) + UTLATTRGET(HorizontalScrollBarHeight)),
            -(UTLATTRGET(DocumentFrameWidth) + UTLATTRGET(VerticalScrollBarWidth))};
        WINMOVE(WINTRANSLATERECT(nullptr, WINRECTCLIENTGET()).value_or(LRCT{}).Moved(clearOfBars));
    }

private:
    const CircuitRec* design_ = nullptr;  // Only compared: it may have been closed.
};

// Null before the first successful ShowPalette and after DestroyPalette, so the functions below
// test it before use.
std::unique_ptr<TEvlPalette> palette;

// Gives null if the menu or the window cannot be made; ShowPalette then returns false and tries
// again at its next call.
std::unique_ptr<TEvlPalette> MakePalette() {
    auto menu = std::make_unique<MenMenu>(theModule);
    if (!menu->MENCREATERES(res::kPaletteMenu)) return nullptr;
    auto window = std::make_unique<TEvlPalette>();
    window->WINMENUATTACH(std::move(menu));
    if (window->WINCREATERES(res::kPalette) != EWINWINDOW::Created) return nullptr;
    // The window owns the menu since WINMENUATTACH, and the local pointer is empty, so the menu is
    // reached through the window.
    window->WinMenu()->MENWINDOWUPDATE();
    window->Place();
    return window;
}

}  // namespace

bool ShowPalette(CircuitRec* design) {
    if (!design) return false;
    if (!palette) palette = MakePalette();
    if (!palette) return false;
    // Named before it is shown, so that it does not appear with the title of an earlier design.
    SetEvlPaletteName(design);
    palette->WinFront();
    palette->WINSHOW();
    return true;
}

void RestorePalette() {
    if (palette) palette->WINSHOWSTATE(EWINSHOW::Normal);
}

void HidePalette() {
    if (palette) palette->WINHIDE();
}

bool IsPaletteVisible() { return palette && palette->WINISVISIBLE(); }

// The position must be saved while the window still exists. Place reads it back under the same
// section and key.
void DestroyPalette() {
    if (palette) palette->WINPOSITIONINISET(EINIFILE::State, kStateSection, kPositionKey);
    palette.reset();
}

// A circuit of a design other than the current one is ignored, so notices about designs in the
// background do not retitle the palette. Null passes that test and clears both the name, leaving
// empty brackets, and the design followed.
void SetEvlPaletteName(CircuitRec* circuit) {
    if (!palette || (circuit && circuit->ownerDesign != EvlCurrentDesign())) return;
    palette->TurnTo(circuit ? circuit->ownerDesign : nullptr);
    const std::string_view name = circuit ? SxmInfo(circuit, info::kName) : "";
    palette->WINTITLESET("%s [%s]", EvlResString(res::kSimulatorTitle),
                         name.substr(0, kMaxCircuitName));
}

// Clearing the followed design matters beyond the title: a later design might be given the same
// address, and TurnTo would then take it for the old one and leave the old time standing.
void ForgetPaletteDesign(const CircuitRec& design) {
    if (palette && palette->IsTurnedTo(design)) SetEvlPaletteName(nullptr);
}

void UpdatePaletteTime() {
    if (palette) palette->ShowTime();
}

}  // namespace simulator
