// The child windows that show a part list.
#pragma once

#include "framework/windows/win_window.h"
#include "modules/libraries/windows/part_list.h"

namespace libraries {

// Of all part lists and of the palette's filter field.
const WinFont& ListFont();

// Draws and scrolls the list. What the mouse does is left to the derived classes.
class PartListWindow : public WinWindow {
public:
    explicit PartListWindow(WinWindow& parent);

    bool Create();
    PartList& List() { return list_; }
    const PartList& List() const { return list_; }

    void ShowLibrary(LibRecord* library);
    // After a change of the list.
    void Redraw();
    void RedrawFromTop();
    // After a change of the library. The lines stay where they are, so that a part moved up or
    // down stays in view.
    void Refresh();
    // The same, but the first line keeps its part, or passes to the next one still listed.
    void RefreshKeepingTopPart();

    void WinUpdate(const LRCT& area) override;
    void WinSize(int32_t height, int32_t width) override;
    void WINVSCROLL(ScrollAction action, int position) override;

protected:
    // The row at a point, if it has a part.
    std::optional<int> RowAt(LPNT point) const;

private:
    int VisibleRows() const;

    PartList list_;
    int topRow_ = 0;
    FontMetrics metrics_{.lineHeight = kUnitsPerPixel};
};

// A list for dialogs, in which several parts can be selected.
class TPartWin : public PartListWindow {
public:
    using PartListWindow::PartListWindow;

    // Takes the place of a hidden control of the dialog.
    void CreateOver(int controlId);

    void WINMOUSEDOWN(const MouseEvent& mouse) override;
    void WINMOUSEDBL(const MouseEvent& mouse) override { WINMOUSEDOWN(mouse); }
};

}  // namespace libraries
