// The pane that lists the rows' names, where rows are selected and dragged into order.
#pragma once

#include <optional>

#include "modules/timing/view/pane.h"

namespace timing {

class TimingNameChild : public TimingDrawName {
public:
    explicit TimingNameChild(TimingParent& frame);

    // In pixels.
    int WidthNeeded();

    void WINMOUSEDOWN(const MouseEvent& mouse) override;
    void WinMouseMove(const MouseEvent& mouse) override;
    void WinMouseUp(const MouseEvent& mouse) override;
    void WINMOUSEDBL(const MouseEvent& mouse) override;

private:
    void Paint(PixelCanvas& canvas, const DiagramView& view) override;
    TDISPSIG* HitRow(const MouseEvent& mouse) const;
    int EdgeNearest(int y) const;

    std::optional<int> pressedY_;
    std::optional<int> dragY_;  // Once the pointer has moved away from there.
};

}  // namespace timing
