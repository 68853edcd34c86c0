// What the two panes of a timing window share.
#pragma once

#include "modules/timing/view/diagram_painter.h"

namespace timing {

class TimingParent;

class TimingDrawName : public WinWindow {
public:
    TimingDrawName(TimingParent& frame, Colour background);

    void WinUpdate(const LRCT& area) override;
    void WinKey(KeyPress key) override;

protected:
    // The area has been cleared, and drawing is clipped to it.
    virtual void Paint(PixelCanvas& canvas, const DiagramView& view) = 0;
    void FollowMouse(bool follow);

    TimingParent& frame_;
    TTIMINGREC& timing_;

private:
    Colour background_;
};

}  // namespace timing
