/*
 * Creates, places, shows and removes the two windows of each page: a frame with menu and scroll
 * bars, and the drawing pane inside it. OpenPageWindow builds a missing pair, lays it out and
 * shows it on request; DisposePageWindow takes it apart again. In between, the page record points
 * to both windows and stands in openPages, and each window points back to the page. The lookups
 * rely on these links, so they are set and cleared together. The scratch window at the end is
 * separate and belongs to no page.
 */
#include "modules/drawing/windows/window_pairs.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/util/system_attributes.h"
#include "framework/menus/menu.h"
#include "modules/clients/records.h"
#include "modules/clients/timing_interface.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/commands/added_menus.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/style/colours.h"
#include "modules/drawing/windows/activation.h"
#include "modules/drawing/windows/page_view.h"
#include "modules/drawing/windows/tool_palette.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrOpenNoPage = 5130;
constexpr ErrorCode kErrOpenNoWindow = 5241;
constexpr int kCascadePositions = 10;

// Holds just the pages that have a pair of windows. The records are not owned, so a page must go
// through DisposePageWindow before its record is freed.
std::vector<PageRec*> openPages;
// The step of the next new frame, from 0 to 9, after which the frames start again at the first
// place.
int cascade = 0;
std::unique_ptr<WinWindow> scratchWindow;

// The page owns the two windows until DisposePageWindow hands them to the framework.
bool CreatePair(PageRec& page) {
    // Until the end these local owners hold the windows, so each early return destroys what was
    // made and leaves the page untouched. The pane is declared after its parent frame and is
    // therefore destroyed first.
    auto frame = std::make_unique<ControlWindow>();
    auto menu = std::make_unique<MenMenu>(ThisModule());
    if (!menu->MENCREATERES(res::kSchematicMenuBar)) return false;
    // Must come before the menu is handed over to the frame.
    MenuBarCopyAdded(*menu);
    frame->WINMENUATTACH(std::move(menu));
    if (frame->WINCREATERES(res::kPageFrame) != EWINWINDOW::Created) return false;

    auto pane = std::make_unique<DrawingWindow>(frame.get());
    if (pane->WINCREATERES(res::kPagePane) != EWINWINDOW::Created) return false;
    if (!frame->CTLCREATE(kHorizontalBar, E_WIN_TYPE::HorizontalScrollBar, {}) ||
        !frame->CTLCREATE(kVerticalBar, E_WIN_TYPE::VerticalScrollBar, {})) {
        return false;
    }
    pane->renderMode = RenderMode::Screen;
    pane->WINMOUSEMOVEON();
    SetWindowColours(*pane, ColourEntry::Page);

    // Nothing below is an expected failure, so the page, the windows and the list are linked as
    // one step.
    frame->WINAPPDATASET(&page);
    pane->WINAPPDATASET(&page);
    page.controlWindow = frame.release();
    page.drawingWindow = pane.release();
    openPages.push_back(&page);
    return true;
}

// The palettes stand in a column at the right of the screen, and the timing window below the page.
void PlaceNewFrame(WinWindow& frame, bool aboveTiming) {
    constexpr int kMarginPercent = 1;
    constexpr int kTimingPercent = 37;
    constexpr int kMostPalettePercent = 30;
    // At least 1, as the width is a divisor below.
    const int32_t screen = std::max(UTLATTRGET(EUTLATTR::ScreenWidth), 1);
    // The column has a fixed width, so its share depends on the screen: at 16128 units it is 18
    // percent, 19 with the margin. On a narrow screen the cap of 30 leaves the page most of the
    // width.
    const int palettePercent =
        std::min(100 * kPaletteColumnWidth / screen + kMarginPercent, kMostPalettePercent);
    frame.WINPOSITION({
        .container = EWINPOSCONTAIN::BesideTaskWindow,
        .cascade = aboveTiming ? 0 : cascade,
        .left = {EWINPOS::Percent, kMarginPercent},
        .top = {EWINPOS::Percent, kMarginPercent},
        .right = {EWINPOS::Percent, palettePercent},
        .bottom = {EWINPOS::Percent, aboveTiming ? kTimingPercent : kMarginPercent},
    });
    // A frame above the timing window has one fixed place and uses up no step.
    if (!aboveTiming) cascade = (cascade + 1) % kCascadePositions;
}

// Moves the frame onto the screen. A frame saved on a larger screen would fill this one and lie
// under the palettes, so it takes the place of a new frame instead; false then.
bool RestoreFrame(WinWindow& frame, const LRCT& saved) {
    constexpr EdgePlacement kFollow = {EWINPOS::KeepSize};
    constexpr EdgePlacement kInside = {EWINPOS::PercentIfOutside};
    frame.WINMOVE(saved);
    // The first call brings the right and bottom edges onto the screen and lets the others follow,
    // so the size is kept. The second brings in the left and top edges alone, which shrinks a
    // frame too large for the screen.
    frame.WINPOSITION({.left = kFollow, .top = kFollow, .right = kInside, .bottom = kInside});
    frame.WINPOSITION({.left = kInside, .top = kInside});
    const LRCT placed = frame.WINTRANSLATERECT(nullptr, frame.WINRECTCLIENTGET()).value_or(saved);
    // A difference of up to one pixel is put down to rounding and does not count as shrinking.
    if (placed.Width() < saved.Width() - kUnitsPerPixel ||
        placed.Height() < saved.Height() - kUnitsPerPixel) {
        PlaceNewFrame(frame, WvxWindowWanted());
        return false;
    }
    return true;
}

// A page that was saved in a larger frame than the screen now holds is centred like a new one;
// where its drawing does not fit, the view shows its top and left edge, where a heading is read.
void ShowTopLeftOfDrawing(CircuitRec& circuit, int number) {
    const PageRec& page = *circuit.Page(number);
    const LRCT& used = page.usedArea;
    const LRCT& seen = page.visibleArea;
    // Nothing to do for an empty page, or when the top and left edge of the drawing are in view
    // already.
    if (used.IsEmpty() || (used.top >= seen.top && used.left >= seen.left)) return;
    LPNT centre = UTLRECTANCHORTOPNT(seen, EUTLANCHOR::Centre);
    // Moves the centre by the hidden part and one grid step more. If the view starts at 0 and the
    // drawing at -500, it moves by 500 and a step, which leaves a narrow margin above the drawing.
    if (used.top < seen.top) centre.v -= seen.top - (used.top - kGridStep);
    if (used.left < seen.left) centre.h -= seen.left - (used.left - kGridStep);
    SetPageBounds(circuit, number, &centre);
}

// A maximised page in front says that the user looks at one page at a time.
bool FrontPageIsMaximised() {
    const PageRec* page = nullptr;
    if (const CircuitRec* circuit = CurrentCircuit()) page = circuit->Page(circuit->currentPage);
    return page && page->controlWindow && page->controlWindow->WINISMAXIMIZED();
}

}  // namespace

DrawingWindow* PageDrawingWindow(const CircuitRec& circuit, int page) {
    const PageRec* record = circuit.Page(page);
    // The cast holds because CreatePair stores a DrawingWindow here, and a ControlWindow in the
    // other field.
    return record ? static_cast<DrawingWindow*>(record->drawingWindow) : nullptr;
}

ControlWindow* PageControlWindow(const CircuitRec& circuit, int page) {
    const PageRec* record = circuit.Page(page);
    return record ? static_cast<ControlWindow*>(record->controlWindow) : nullptr;
}

// The result refers to the records themselves, so it must not be kept beyond the life of the
// circuit or page.
std::optional<PageView> CurrentPageView() {
    CircuitRec* circuit = CurrentCircuit();
    PageRec* page = circuit ? circuit->Page(circuit->currentPage) : nullptr;
    if (!page) return std::nullopt;
    return PageView{*circuit, *page, circuit->currentPage};
}

DrawingWindow* CurrentDrawingWindow() {
    const auto view = CurrentPageView();
    return view ? PageDrawingWindow(view->circuit, view->number) : nullptr;
}

// Only compares pointers, so the frame need not belong to a page; for a foreign window or null the
// result is null.
PageRec* FindPageByControlWindow(const WinWindow* frame) {
    const auto found = std::find_if(openPages.begin(), openPages.end(), [&](const PageRec* page) {
        return page->controlWindow == frame;
    });
    return found == openPages.end() ? nullptr : *found;
}

bool PageWindowVisible(const CircuitRec& circuit, int page) {
    const DrawingWindow* window =
        PageDrawingWindow(circuit, page == kCurrentPage ? circuit.currentPage : page);
    return window && window->WINISVISIBLE();
}

bool AnyPageWindowOpen() { return !openPages.empty(); }

bool OpenPageWindow(CircuitRec& circuit, int number, bool show, std::string_view title) {
    if (Settings().trapWin) DebugBreak("TrapWin: opening a page window");
    PageRec* page = circuit.Page(number);
    if (!page) {
        ErrorSet(kErrOpenNoPage, &circuit);
        return false;
    }
    const std::string name = title.empty() ? GetCircuitTitle(circuit) : std::string(title);
    // These four answers must be taken before CreatePair and SavePageWindowRect fill in the very
    // fields they test, and while the page that was in front is still the current one.
    const bool isNew = !page->drawingWindow;
    const bool firstPlacement = isNew && page->savedWindowRect.IsEmpty();
    const bool withTiming = firstPlacement && WvxWindowWanted();
    const bool joinsMaximised = firstPlacement && FrontPageIsMaximised();
    if (isNew) {
        page->circuit = &circuit;
        if (!CreatePair(*page)) {
            ErrorSet(kErrOpenNoWindow, &circuit);
            return false;
        }
        // Laying the frame out forgets the state in which it is to be shown.
        const PageFlags flags = page->flags;
        // Each step builds on the one before: the frame gets its place, the pane is laid out in
        // it, and the extent of the drawing gives the sheet. Only then can the view be centred and
        // the scroll bars set to match.
        SetPageScale(circuit, number, page->scale);
        bool centre = firstPlacement;
        bool shrunk = false;
        if (firstPlacement) {
            PlaceNewFrame(*page->controlWindow, withTiming);
        } else {
            // A frame that fits again keeps its old view; one that had to be placed anew is
            // centred and then moved to the top left of its drawing.
            centre = shrunk = !RestoreFrame(*page->controlWindow, page->savedWindowRect);
        }
        LayoutPageWindow(circuit, number);
        ComputePageExtent(circuit, number);
        UpdatePageOrigin(circuit, number);
        if (centre) SetPageBounds(circuit, number, nullptr);
        if (shrunk) ShowTopLeftOfDrawing(circuit, number);
        PlaceScrollBars(circuit, number);
        // Stores the place actually taken, so that the next opening counts as a return and not as
        // a first placement.
        SavePageWindowRect(*page);
        page->flags = flags;
        if (joinsMaximised) page->flags.Set(PageFlag::Maximised);
    }
    ToolPalShow();
    SetCircuitName(circuit, name);
    if (show) {
        // The flags are put back before the second call, so the page is shown in the state it had
        // when this block began.
        const PageFlags flags = page->flags;
        if (withTiming && !circuit.ownerDesign->timing.window) {
            // The simulator's palette comes up with the timing window, for the current design.
            ShowPageWindow(*page);
            WvxForceWindowOpen(circuit);
        }
        page->flags = flags;
        // Comes after the timing window, so that the page ends up in front.
        ShowPageWindow(*page);
    }
    return true;
}

void ShowPageWindow(PageRec& page) {
    auto* pane = static_cast<DrawingWindow*>(page.drawingWindow);
    if (!pane) return;
    EWINSHOW state = EWINSHOW::Normal;
    // Maximised wins if both flags are set.
    if (page.flags.Has(PageFlag::Maximised)) {
        state = EWINSHOW::Maximized;
    } else if (page.flags.Has(PageFlag::Minimised)) {
        state = EWINSHOW::Minimized;
    }
    pane->WINSHOW();
    page.controlWindow->WINSHOWSTATE(state);
    page.controlWindow->WinFront();
    ActivateCircuitWindow(*pane);
}

void SavePageWindowRect(PageRec& page) {
    const WinWindow* frame = page.controlWindow;
    // A minimised frame has no useful size, so the rectangle saved earlier stays.
    if (!frame || frame->WINISMINIMIZED()) return;
    // Saves the client area in screen coordinates, the form that RestoreFrame passes to WINMOVE.
    // If it cannot be translated, the old value is kept.
    page.savedWindowRect =
        frame->WINTRANSLATERECT(nullptr, frame->WINRECTCLIENTGET()).value_or(page.savedWindowRect);
}

void DisposePageWindow(CircuitRec& circuit, int number) {
    PageRec* page = circuit.Page(number);
    if (!page || !page->drawingWindow) return;
    // Both calls come first because they may still need the windows, whose pointers are cleared
    // below.
    DeactivateCircuit(circuit);
    SavePageWindowRect(*page);

    std::erase(openPages, page);
    WinWindow* pane = std::exchange(page->drawingWindow, nullptr);
    WinWindow* frame = std::exchange(page->controlWindow, nullptr);
    page->windowNumber = 0;
    if (circuit.currentPage == number) circuit.currentPage = 0;
    if (Designs().focusCircuit == &circuit) Designs().focusCircuit = nullptr;

    // The windows live on until the framework deletes them. Without their link to the page, a late
    // message cannot lead back to a record that may be gone by then.
    for (WinWindow* window : {pane, frame}) window->WINAPPDATASET(nullptr);
    for (WinWindow* window : {pane, frame}) window->WINDELAYEDDELETE();
    if (openPages.empty()) ToolPalHide();
}

void ResetCountersWithoutWindows() {
    // With a page still open, starting again could put a new frame right over it or repeat the
    // number of an untitled design.
    if (AnyPageWindowOpen()) return;
    cascade = 0;
    Designs().untitledCounter = 1;
}

WinWindow* StatusWindowGet() {
    if (!scratchWindow) {
        scratchWindow = std::make_unique<WinWindow>(ThisModule(), nullptr, EWINLAYER::Document,
                                                    EWINNAVIGATE::None);
        SetWindowColours(*scratchWindow, ColourEntry::Page);
    }
    // Set on every call, so that a scale left by an earlier user does not carry over.
    scratchWindow->WINSCALESET(1, 1);
    // The window stays owned here; the pointer is good until StatusWindowDelete, after which the
    // next call makes a new one.
    return scratchWindow.get();
}

void StatusWindowDelete() { scratchWindow.reset(); }

}  // namespace drawing
