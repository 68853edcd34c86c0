/*
 * Gives both panes their painting frame, key handling and mouse following. WinUpdate clips to the
 * area, clears it, describes the view from the record shared with the parent window and hands over
 * to the derived class's Paint.
 */
#include "modules/timing/view/pane.h"

#include "modules/timing/module/alerts.h"
#include "modules/timing/view/timing_window.h"

namespace timing {

TimingDrawName::TimingDrawName(TimingParent& frame, Colour background)
    : WinWindow(theModule, &frame, EWINLAYER::Document, EWINNAVIGATE::None),
      frame_(frame),
      timing_(frame.Timing()),
      background_(background) {}

void TimingDrawName::WinUpdate(const LRCT& area) {
    const LRCT clip = WINCLIPGET();
    WINCLIPSET(area);
    WINRECTCLEAR(area, background_);
    PixelCanvas canvas(*this);
    // The area grows by a pixel on each side because ToPixels drops fractions, and a partly
    // covered pixel must still be drawn.
    Paint(canvas, {.axis = timing_.axis,
                   .tracePos = timing_.tracePos,
                   .showsFuture = !timing_.running,
                   .area = ToPixels(area).Grown(1),
                   .historyStands = !timing_.FollowsRun()});
    // The clip found on entry is put back, so painting leaves no trace in the window's state.
    WINCLIPSET(clip);
}

void TimingDrawName::WinKey(KeyPress key) { frame_.WinKey(key); }

void TimingDrawName::FollowMouse(bool follow) {
    if (follow) {
        WINMOUSEMOVEON();
        WINMOUSETRAPON();
    } else {
        WINMOUSEMOVEOFF();
        WINMOUSETRAPOFF();
    }
}

}  // namespace timing
