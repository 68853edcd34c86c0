/*
 * Runs the floating tool palette and keeps it in step with the cursor mode and the orientation for
 * new parts. A click arrives in PALCHANGE, which finds the tool or orientation for the cell's
 * value and applies it to the current page. Changes from the program take the other way: they set
 * the mode themselves and only highlight the cell, with PALCHANGE kept quiet meanwhile. The
 * palette shows only while it is switched on and a page window is open. It may also be missing
 * altogether, so the functions at the end test for it.
 */
#include "modules/drawing/windows/tool_palette.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/util/scope_guard.h"
#include "core/util/system_attributes.h"
#include "framework/controls/cursors.h"
#include "framework/dialogs/palette.h"
#include "modules/clients/records.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/windows/window_pairs.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

// Ties the value of a palette cell to the command that picks the tool and to the cursor mode it
// sets.
struct Tool {
    int value;
    int command;
    CursorMode mode;
};
// The first stands in for any value or command that is not here.
constexpr Tool kTools[] = {
    {1, kCursorArrow, CursorMode::Point},
    {2, kCursorZap, CursorMode::Zap},
    {3, kCursorPencil, CursorMode::Name},
    {4, kCursorThickCross, CursorMode::DrawBus},
    {5, kCursorCross, CursorMode::DrawSignal},
    {6, kCursorMagnifier, CursorMode::Magnify},
    {7, kCursorQuestion, CursorMode::ShowAttribute},  // It has no cell.
    {8, kCursorProbe, CursorMode::Probe},
};

// The key is a pointer to a member, so one search serves both values and commands. An unknown
// number gives the Point tool.
const Tool& FindTool(int Tool::* key, int wanted) {
    for (const Tool& tool : kTools) {
        if (tool.*key == wanted) return tool;
    }
    return kTools[0];
}

// Follows the tool values 1 to 8, because Show passes tools and orientations to the same
// PALVALUESET and the numbers must not meet.
constexpr int kFirstOrientationValue = 9;
constexpr std::array kOrientations = {
    Orientation::East,     Orientation::South,     Orientation::West,     Orientation::North,
    Orientation::EastFlip, Orientation::SouthFlip, Orientation::WestFlip, Orientation::NorthFlip};

// Built by the compiler from the order of kOrientations. The icons must be numbered in that order,
// each plain one followed by its chosen one: West, third in the list, gets kIconEast + 4,
// kIconEast + 5 and the value 11.
constexpr auto kOrientationItems = [] {
    std::array<PalItem, kOrientations.size()> items;
    for (int n = 0; PalItem & item : items) {
        const int icon = res::kIconEast + 2 * n;
        item = {icon, icon + 1, kFirstOrientationValue + n++};
    }
    return items;
}();

constexpr int32_t kCell = 25 * kUnitsPerPixel;
constexpr PALDEF kOrientationPalette = {.id = 2,
                                        .linked = true,
                                        .cellWidth = kCell,
                                        .cellHeight = kCell,
                                        .columns = 8,
                                        .initialValue = kFirstOrientationValue,
                                        .items = kOrientationItems};

// Apart from the first cell, which leads to the orientations, each value here must also stand in
// kTools, or a click would pick the Point tool.
constexpr PalItem kToolItems[] = {
    {res::kIconEast, res::kIconEastChosen, -2, &kOrientationPalette},
    {res::kIconPoint, res::kIconPointChosen, 1},
    {res::kIconZap, res::kIconZapChosen, 2},
    {res::kIconName, res::kIconNameChosen, 3},
    {res::kIconBus, res::kIconBusChosen, 4},
    {res::kIconSignal, res::kIconSignalChosen, 5},
    {res::kIconMagnify, res::kIconMagnifyChosen, 6},
    {res::kIconProbe, res::kIconProbeChosen, 8},
};
constexpr PALDEF kToolPalette = {.id = 1,
                                 .statusLine = true,
                                 .cellWidth = kCell,
                                 .cellHeight = kCell,
                                 .columns = 8,
                                 .initialValue = 1,
                                 .items = kToolItems};

void PaletteToolChange(const Tool& tool) {
    const auto view = CurrentPageView();
    if (!view) return;
    Editor().CctEnd();
    // Magnifying and showing attributes leave the selection as it is; every other tool starts
    // without one.
    if (tool.mode != CursorMode::Magnify && tool.mode != CursorMode::ShowAttribute) {
        ClearSelection(view->circuit, view->number, RedrawMode::Invalidate);
    }
    if (view->page.controlWindow) view->page.controlWindow->WinFront();
    SetCursorMode(tool.mode);
}

void PaletteOrientationChange(int value) {
    const auto view = CurrentPageView();
    // A value below 9 turns into a huge unsigned index, so the single test against the size
    // catches both ends. 12 gives index 3, North.
    const auto index = static_cast<size_t>(value - kFirstOrientationValue);
    if (!view || index >= kOrientations.size()) return;
    view->page.orientation = kOrientations[index];
    if (view->page.controlWindow) view->page.controlWindow->WinFront();
}

class SxmPal : public PalPalette {
public:
    SxmPal() : PalPalette(ThisModule(), EPALWINTYPE::Titled, nullptr, kToolPalette, {}, false) {}

    void WinCreateDone() override {
        WINTITLESET(GetResString(res::kToolPaletteTitle));
        const LRCT client = WINRECTCLIENTGET();
        // Centres the palette in its column. With a client width of 1000 it starts 2012 from the
        // right edge of the screen, which leaves 1012 free on either side.
        const int32_t left =
            UTLATTRGET(EUTLATTR::ScreenWidth) - (kPaletteColumnWidth + client.Width()) / 2;
        // Below the title, the menu bar and the first scroll arrow of a maximised page.
        using enum EUTLATTR;
        const int32_t top = UTLATTRGET(DocumentFrameHeight) + UTLATTRGET(TitleBarHeight) +
                            UTLATTRGET(MenuBarHeight) + UTLATTRGET(HorizontalScrollBarHeight) +
                            UTLATTRGET(TitleBarHeight);
        WINMOVE(client.Moved({top, left}));
        ToolPalPosGet(this);
    }

    // Highlights a value without acting on it.
    void Show(int value) {
        // PALCHANGE returns at once while this is set. The old value comes back at the end of the
        // scope.
        const ScopedValue quiet(changeSuppressed_, true);
        PALVALUESET(value);
    }

    void ShowFreeMemory(bool wanted) {
        const auto kilobytes =
            wanted ? static_cast<int32_t>(UTLMEMORYFREE() / 1024) : kNoMemoryShown;
        // The text is set only when the number changes, so frequent calls do not make the palette
        // flicker or repaint.
        if (std::exchange(shownKilobytes_, kilobytes) == kilobytes) return;
        PALSTATUSRIGHTSET(wanted ? StrFormat("%ldK", kilobytes) : "");
    }

    bool switchedOn = true;

private:
    // Differs from any real amount, so the change to or from an empty display is noticed as well.
    static constexpr int32_t kNoMemoryShown = -1;

    // Both palettes report here, and the id tells them apart.
    void PALCHANGE(int paletteId, int value) override {
        if (changeSuppressed_) return;
        if (paletteId == kToolPalette.id) PaletteToolChange(FindTool(&Tool::value, value));
        if (paletteId == kOrientationPalette.id) PaletteOrientationChange(value);
    }

    void PalHideDone() override { switchedOn = false; }

    bool changeSuppressed_ = false;
    int32_t shownKilobytes_ = kNoMemoryShown;
};

std::unique_ptr<SxmPal> palette;

}  // namespace

bool ToolPalCreate() {
    auto made = std::make_unique<SxmPal>();
    // The global pointer is set only after the window exists, so a failure leaves it as it was.
    if (made->Status() != EWINWINDOW::Created) return false;
    made->WinCreateDone();
    palette = std::move(made);
    return true;
}

void ToolPalDelete() {
    // The position must be taken while the window still exists.
    ToolPalPosSet(palette.get());
    palette.reset();
}

void ToolPalSelect(int command) {
    const Tool& tool = FindTool(&Tool::command, command);
    // Show does not reach PaletteToolChange, so the mode is set separately below, which also works
    // without a palette.
    if (palette) palette->Show(tool.value);
    SetCursorMode(tool.mode);
}

void ToolPalSetOrientation(Orientation orientation) {
    const auto found = std::find(kOrientations.begin(), kOrientations.end(), orientation);
    // An orientation that is not in the list is shown as East. WestFlip has index 6 and so the
    // value 15.
    const auto index = found == kOrientations.end() ? 0 : found - kOrientations.begin();
    if (palette) palette->Show(kFirstOrientationValue + static_cast<int>(index));
}

void ToolPalShow() {
    if (palette && palette->switchedOn && AnyPageWindowOpen()) palette->PALSHOW();
}

void ToolPalHide() {
    if (palette) palette->PALHIDE();
}

void ToolPalTurnOn() {
    // Must come before ToolPalShow, which does nothing while the switch is off.
    if (palette) palette->switchedOn = true;
    ToolPalShow();
}

void ToolPalTurnOff() {
    if (palette) palette->switchedOn = false;
    ToolPalHide();
}

bool ToolPalVisible() { return palette && palette->WINISVISIBLE(); }

void ToolPalUpdate(const CircuitRec* circuit) {
    // A hidden palette is skipped, so the amount of memory is not even asked for.
    if (!circuit || !ToolPalVisible()) return;
    palette->ShowFreeMemory(circuit->design->designFlags.Has(DesignFlag::ShowFreeMemory));
}

}  // namespace drawing
