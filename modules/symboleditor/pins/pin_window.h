// The pin list of a part editor, beside its canvas.
#pragma once

#include "modules/symboleditor/pins/list_display.h"
#include "modules/symboleditor/pins/pin_list.h"

namespace symboleditor {

class TPinWin final : public ListDisplay, private PinList::Observer {
public:
    // The list must outlive the window.
    TPinWin(WinWindow& frame, PinList& pins);
    ~TPinWin() override;

    void WINMOUSEDOWN(const MouseEvent& mouse) override;
    void WINMOUSEDBL(const MouseEvent& mouse) override;

private:
    int RowCount() const override;
    void DrawRow(size_t row, const LRCT& rect) override;
    void DrawPlacedMark(const LRCT& rect);

    void PinsChanged() override;
    void RevealRow(size_t row) override;

    PinList& pins_;
};

}  // namespace symboleditor
