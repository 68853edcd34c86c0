// The pane with the time scale and the traces, where intervals of time are selected.
#pragma once

#include "modules/timing/rows/replay.h"
#include "modules/timing/view/pane.h"

namespace timing {

class TimingWaveChild : public TimingDrawName {
public:
    explicit TimingWaveChild(TimingParent& frame);

    void Repaint();
    // Brings the picture up to the record's left edge and plotted time by moving what is there and
    // painting only what is new.
    void CatchUp();

    void WINMOUSEDOWN(const MouseEvent& mouse) override;
    void WinMouseMove(const MouseEvent& mouse) override;
    void WinMouseUp(const MouseEvent& mouse) override;

private:
    enum class Drag {
        None,
        Interval,  // From the time scale: moves one end of the interval.
        Rectangle  // Among the traces: selects rows as well.
    };

    void Paint(PixelCanvas& canvas, const DiagramView& view) override;
    std::vector<TDISPSIG*> GroupsInView() const;
    // When the values that the groups in view have at the time began, from what the last frame
    // found there where it can tell, or else from the history.
    ValueStarts GroupStartsAt(SimTime time, SimTime notBefore) const;
    void DrawSelection(PixelCanvas& canvas, const DiagramView& view) const;
    void DrawDrag(PixelCanvas& canvas);
    void DrawEndMark(int x, int inwards);

    LPNT PixelOf(const MouseEvent& mouse) const;
    SimTime FixedEndFor(int x, bool extend) const;
    Interval Dragged() const;
    void SelectRowsBetween(int top, int bottom);

    // What the pixels show.
    TimeAxis shownAxis_;
    SimTime shownPlotTime_ = 0;
    bool mixed_ = false;  // Some of them were painted for another axis.

    Drag drag_ = Drag::None;
    SimTime anchorTime_ = 0;
    int anchorY_ = 0;
    LPNT pointer_;
};

}  // namespace timing
