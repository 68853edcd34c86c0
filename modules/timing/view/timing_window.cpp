/*
 * Builds the frame of a timing window, lays out its two panes, scroll bars and status line, and
 * keeps the list that owns the open windows. CreateTimingWindow lists a window once its Create has
 * succeeded, and CloseTimingWindow undoes this. The frame and both panes work on one timing
 * record, so a change to its rows goes through Relayout, which renumbers them, fits the name
 * column and clears the interval. Keys and menu choices are passed on to the command functions.
 */
#include "modules/timing/view/timing_window.h"

#include <algorithm>
#include <utility>

#include "core/util/system_attributes.h"
#include "framework/menus/menu.h"
#include "modules/clients/drawing_queries.h"
#include "modules/clients/page_records.h"
#include "modules/timing/module/alerts.h"
#include "modules/timing/module/settings.h"
#include "modules/timing/rows/display_list.h"
#include "modules/timing/view/commands.h"
#include "resources/timing/ids.h"

namespace timing {
namespace {

constexpr int kStatusIndent = 4;

// Owns the windows. A design holds only a raw pointer to its own, so CreateTimingWindow and
// CloseTimingWindow change both together.
std::vector<std::unique_ptr<TimingParent>> windows;

int32_t BarThickness() { return UTLATTRGET(EUTLATTR::VerticalScrollBarWidth); }

bool Fail(ErrorCode code) {
    TimingError(code);
    return false;
}

}  // namespace

TimingParent::TimingParent(TTIMINGREC& record)
    : WinWindow(theModule, nullptr, EWINLAYER::Document, EWINNAVIGATE::None),
      timing_(record),
      namePane_(*this),
      wavePane_(*this) {}

bool TimingParent::Create(const LRCT& rect) {
    auto menu = std::make_unique<MenMenu>(theModule);
    if (!menu->MENCREATERES(res::kFrameMenu)) return Fail(ErrorCode::MenuNotMade);
    WINMENUATTACH(std::move(menu));
    const auto made = [](WinWindow& window, int definition) {
        return window.WINCREATERES(definition) == EWINWINDOW::Created;
    };
    if (!made(*this, res::kFrame)) return Fail(ErrorCode::FrameNotMade);
    if (!made(namePane_, res::kPane)) return Fail(ErrorCode::NamePaneNotMade);
    if (!made(wavePane_, res::kPane)) return Fail(ErrorCode::WavePaneNotMade);
    if (!CTLCREATE(res::kHorizontalBar, E_WIN_TYPE::HorizontalScrollBar, {}) ||
        !CTLCREATE(res::kVerticalBar, E_WIN_TYPE::VerticalScrollBar, {})) {
        return Fail(ErrorCode::ScrollBarsNotMade);
    }
    Place(rect);
    SetTimingName();
    // Place may have resized the frame already, and WinSize ignores that while this is false.
    // Relayout does the first layout instead, as nameWidth_ starts at 0 and so differs from any
    // real width of the names.
    ready_ = true;
    Relayout();
    namePane_.WINSHOW();
    wavePane_.WINSHOW();
    return true;
}

void TimingParent::Place(const LRCT& rect) {
    if (rect.IsEmpty() || !Restore(rect)) {
        // The simulator's palette stands in the corner to the right of it, left of a maximised
        // page's scroll bar.
        using enum EUTLATTR;
        const int32_t paletteWidth = 300 * kUnitsPerPixel + UTLATTRGET(DocumentFrameWidth) +
                                     UTLATTRGET(VerticalScrollBarWidth);
        constexpr int kMostPalettePercent = 40;
        constexpr EdgePlacement kMargin = {EWINPOS::Percent, 1};
        const int32_t screen = std::max(UTLATTRGET(ScreenWidth), 1);
        // The division rounds down, so 1 is added to leave the palette its full share. A palette
        // of 320 on a screen of 1280 gives 25 + 1 = 26 percent; on a screen of 640 it would be 51,
        // and the limit makes it 40.
        const int right = std::min(100 * paletteWidth / screen + 1, kMostPalettePercent);
        WINPOSITION({.container = EWINPOSCONTAIN::BesideTaskWindow,
                     .left = kMargin,
                     .top = {EWINPOS::Percent, 73},
                     .right = {EWINPOS::Percent, right},
                     .bottom = kMargin});
        KeepClearOfPages();
    }
}

// Moves the window onto the screen; false when it had to shrink, as a window saved on a larger
// screen does, which would then cover the pages and lie under the simulator's palette.
bool TimingParent::Restore(const LRCT& rect) {
    constexpr EdgePlacement kFollow = {EWINPOS::KeepSize};
    constexpr EdgePlacement kInside = {EWINPOS::PercentIfOutside};
    WINMOVE(rect);
    // First the right and bottom edges come in and the other two follow, which keeps the size. The
    // second call brings in the left and top edges alone, so it is there that a window too large
    // for the screen shrinks.
    WINPOSITION({.left = kFollow, .top = kFollow, .right = kInside, .bottom = kInside});
    WINPOSITION({.left = kInside, .top = kInside});
    const LRCT placed = WINTRANSLATERECT(nullptr, WINRECTCLIENTGET()).value_or(rect);
    // One pixel of loss is allowed for: a saved width of 800 pixels passes at 799 and fails at
    // 798.
    return placed.Width() >= rect.Width() - kUnitsPerPixel &&
           placed.Height() >= rect.Height() - kUnitsPerPixel;
}

// On a short screen the page's title and menu bar take more of its height, and the page above
// reaches down into the frame's own; the frame then gives up height at its top.
void TimingParent::KeepClearOfPages() {
    constexpr int32_t kLeastHeight = 120 * kUnitsPerPixel;
    const LRCT outer = WINRECTOUTERGET();
    // Starting at the frame's own top means that only pages reaching below it count. With the
    // frame from 700 to 1000 pixels and a page down to 730, the top moves down by 30 and 270
    // remain; a page down to 900 would leave 100, less than the least height, and the frame stays
    // put.
    int32_t pagesBottom = outer.top;
    for (const auto& page : timing_.design.pages) {
        const WinWindow* frame = page ? page->controlWindow : nullptr;
        if (!frame) continue;
        const LRCT pageOuter = frame->WINRECTOUTERGET();
        if (pageOuter.left < outer.right && outer.left < pageOuter.right)
            pagesBottom = std::max(pagesBottom, pageOuter.bottom);
    }
    if (pagesBottom == outer.top || outer.bottom - pagesBottom < kLeastHeight) return;
    LRCT client = TimingWindowRect();
    client.top += pagesBottom - outer.top;
    WINMOVE(client);
}

LRCT TimingParent::TimingWindowRect() const {
    return WINTRANSLATERECT(nullptr, WINRECTCLIENTGET()).value_or(LRCT{});
}

void TimingParent::SetTimingName() {
    WINTITLESET("%s [%s]", LoadTimingString(res::kTimingTitle),
                SxmInfo(&timing_.design, info::kName));
}

void TimingParent::PlaceParts() {
    const LRCT client = WINRECTCLIENTGET();
    const int32_t bar = BarThickness();
    const int32_t split = nameWidth_ * kUnitsPerPixel;
    // Two strips stay free below the panes, one for the horizontal bar and one for the status
    // line. With a client height of 400 and bars of 16, the panes end at 368, the bar at 384 and
    // the status line at 400.
    const int32_t bottom = std::max(client.bottom - 2 * bar, 0);
    const int32_t right = std::max(client.right - bar, split);
    namePane_.WINMOVE({0, 0, bottom, split});
    wavePane_.WINMOVE({0, split, bottom, right});
    CTLMOVE(res::kHorizontalBar, {bottom, split, bottom + bar, right});
    CTLMOVE(res::kVerticalBar, {0, right, bottom, right + bar});
    // Read after the wave pane has moved, so that the record gets its new extent.
    timing_.design.timing.clip = ToPixels(wavePane_.WINRECTCLIENTGET());
    WINRECTINVALIDATE();
}

void TimingParent::Relayout() {
    NumberRows(timing_);
    const int width = namePane_.WidthNeeded();
    if (std::exchange(nameWidth_, width) != width) PlaceParts();
    UpdateTimingScrollBars();
    SetInterval(std::nullopt);
}

void TimingParent::RepaintPanes() {
    namePane_.WINRECTINVALIDATE();
    wavePane_.Repaint();
}

void TimingParent::SetInterval(std::optional<Interval> interval) {
    timing_.selection = interval;
    SetShownInterval(interval);
    RepaintPanes();
}

void TimingParent::SetShownInterval(std::optional<Interval> interval) {
    if (std::exchange(shownInterval_, interval) != interval) WINRECTINVALIDATE(StatusLine());
}

void TimingParent::DeselectAll() {
    SelectAllRows(timing_, false);
    SetInterval(std::nullopt);
}

LRCT TimingParent::StatusLine() const {
    LRCT line = WINRECTCLIENTGET();
    line.top = line.bottom - BarThickness();
    return line;
}

void TimingParent::WinUpdate(const LRCT& area) {
    WINRECTCLEAR(area, Colour::LightGrey);
    PixelCanvas canvas(*this);
    const LRCT line = ToPixels(StatusLine());
    const LRCT well = line.Grown(-1);
    // Black above and to the left, white below and to the right make the status line look sunken.
    canvas.Pen(Colour::Black);
    canvas.Across(timing_.ClipHeight(), 0, nameWidth_);
    canvas.Across(well.top, well.left, well.right);
    canvas.Down(well.left, well.top, well.bottom);
    canvas.Pen(Colour::White);
    canvas.Across(well.bottom, well.left, well.right + 1);
    canvas.Down(well.right, well.top, well.bottom);

    if (!shownInterval_) return;
    canvas.Font(Settings().statusFont, Colour::Black);
    canvas.Text(
        kStatusIndent, well.top + 1 + ToPixels(WINFONTMETRICS().ascent),
        StrFormat("Selection Interval %ld:%ld", shownInterval_->start, shownInterval_->end));
}

void TimingParent::WinClose() { WINHIDE(); }

void TimingParent::WinSize(int32_t, int32_t) {
    if (!ready_) return;
    PlaceParts();
    UpdateTimingScrollBars();
    RepaintPanes();
}

void TimingParent::WINMOUSEDOWN(const MouseEvent& mouse) {
    const int32_t left = WINRECTCLIENTGET().right - BarThickness();
    if (mouse.point.h < left || StatusLine().Contains(mouse.point)) return;
    WINRECTINVALIDATE();
    RepaintPanes();
}

void TimingParent::WinKey(KeyPress key) { DoKey(*this, key); }

void TimingParent::WINMENUBEFORE(MenMenu& menu) { EnableCommands(*this, menu); }

void TimingParent::WINMENUHIT(MenMenu&, int id, KeyModifiers) { DoCommand(*this, id); }

TimingParent* WindowOf(const CircuitRec* circuit) {
    if (!circuit || !circuit->ownerDesign) return nullptr;
    return static_cast<TimingParent*>(circuit->ownerDesign->timing.window);
}

const std::vector<std::unique_ptr<TimingParent>>& TimingWindows() { return windows; }

TimingParent* CreateTimingWindow(CircuitRec& design, const LRCT& rect) {
    auto window = std::make_unique<TimingParent>(NewTimingRecord(design));
    if (!window->Create(rect)) return nullptr;
    // Set only after Create has succeeded; on failure the design's pointer and the list stay as
    // they were.
    design.timing.window = window.get();
    return windows.emplace_back(std::move(window)).get();
}

// The window must still be in the list, as the place found is used directly. The caller's
// reference is dead once this returns.
void CloseTimingWindow(TimingParent& window) {
    TTIMINGREC& record = window.Timing();
    record.design.timing.window = nullptr;
    record.design.timing.flags.Clear(TimingFlag::DisplayOn);
    // The focus moves on as the window goes, and what follows from that must not find it listed.
    const auto place = std::find_if(windows.begin(), windows.end(),
                                    [&](const auto& open) { return open.get() == &window; });
    // Held here so that erasing the entry does not delete the object, which WinDestroy still
    // needs; it goes at the end of the function.
    const std::unique_ptr<TimingParent> closing = std::move(*place);
    windows.erase(place);
    closing->WinDestroy();
    record.rows.clear();
}

}  // namespace timing
