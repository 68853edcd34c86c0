// A design's timing window: the frame around the two panes, with its scroll bars and status line.
// Closing it only hides it; it lasts as long as the design has a window of its own.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "modules/timing/view/name_pane.h"
#include "modules/timing/view/wave_pane.h"

namespace timing {

class TimingParent : public WinWindow {
public:
    explicit TimingParent(TTIMINGREC& record);

    // Hidden at first. An empty rectangle stands for the default place, below the page windows.
    bool Create(const LRCT& rect);

    TTIMINGREC& Timing() const { return timing_; }
    int NameWidth() const { return nameWidth_; }  // In pixels.
    bool IsShown() const { return WINISVISIBLE() && !WINISMINIMIZED(); }
    // The client area on the screen, as Create takes it.
    LRCT TimingWindowRect() const;
    void SetTimingName();

    // After any change to the list of rows. Clears the selected interval.
    void Relayout();
    void RepaintPanes();
    void UpdateTimingScrollBars();

    // The simulator has taken a step. The picture follows at the next PaintProgress.
    void PlotTheOutputs();
    // Called at every idle step; while the simulator runs, it paints only once a frame.
    void PaintProgress();

    void ResolutionStep(Zoom step);
    // Scrolls, if need be, so that the time is in view.
    void ShowTime(SimTime time);
    void ShowRow(const TDISPSIG& row);

    void SetInterval(std::optional<Interval> interval);
    // Only what the status line says.
    void SetShownInterval(std::optional<Interval> interval);
    // The rows and the interval.
    void DeselectAll();

    void WinClose() override;
    void WinSize(int32_t height, int32_t width) override;
    void WinUpdate(const LRCT& area) override;
    void WINMOUSEDOWN(const MouseEvent& mouse) override;
    void WinKey(KeyPress key) override;
    void WINMENUBEFORE(MenMenu& menu) override;
    void WINMENUHIT(MenMenu& menu, int id, KeyModifiers modifiers) override;
    void WINCONTROL(int id, const ControlInfo& info) override;

private:
    void Place(const LRCT& rect);
    void KeepClearOfPages();
    bool Restore(const LRCT& rect);
    void PlaceParts();
    LRCT StatusLine() const;

    int MaxTracePos() const;
    int XFromNow(int64_t time) const;
    SimTime TimeAfterNow(int pixels) const;
    void SetScrollBar(int id, ScrollRange range, int position);
    void ScrollSideways(const ControlInfo& info);
    void ScrollRowsTo(int tracePos);

    TTIMINGREC& timing_;
    TimingNameChild namePane_;
    TimingWaveChild wavePane_;
    bool ready_ = false;
    int nameWidth_ = 0;
    std::optional<Interval> shownInterval_;
    bool progressPending_ = false;
    bool barFollowsRun_ = false;  // The horizontal bar is disabled while the window follows a run.
    uint32_t lastFrame_ = 0;
};

// Null if the design that simulates the circuit has none.
TimingParent* WindowOf(const CircuitRec* circuit);
const std::vector<std::unique_ptr<TimingParent>>& TimingWindows();

// Null after an internal error.
TimingParent* CreateTimingWindow(CircuitRec& design, const LRCT& rect);
// Also removes its rows.
void CloseTimingWindow(TimingParent& window);

}  // namespace timing
