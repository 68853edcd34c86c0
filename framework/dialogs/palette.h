// A tool palette: a grid of icons, each a choice, over an optional status line. A cell may hold a
// sub-palette, which pops up under it while the mouse is down. Closing a palette only hides it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/windows/win_window.h"

struct PALDEF;

// The icons are the module's.
struct PalItem {
    int iconId = 0;
    int selectedIconId = 0;
    int value = 0;  // Not 0.
    const PALDEF* subPalette = nullptr;
};

struct PALDEF {
    int id = 0;  // Passed to PALCHANGE.
    bool statusLine = false;
    bool linked = false;    // A sub-palette whose choice is shown in its parent's cell.
    int32_t cellWidth = 0;  // Logical units, rounded to whole pixels.
    int32_t cellHeight = 0;
    int columns = 1;
    int rows = 1;
    int initialValue = 0;
    std::span<const PalItem> items = {};  // Row by row.
};

enum class EPALWINTYPE {
    Attached,  // A child of its owner.
    Titled,
    Plain,
};

class PalPalette : public WinWindow {
public:
    // `position` is that of the client area, in the owner or on the screen. The native window is
    // made here, so a derived class's WinCreateDone does not run; see Status.
    PalPalette(TskVornModule* module, EPALWINTYPE type, WinWindow* owner, const PALDEF& definition,
               LPNT position, bool show);
    ~PalPalette() override;

    EWINWINDOW Status() const { return status_; }

    void PALHIDE() { WINHIDE(); }
    void PALSHOW() { WINSHOW(); }

    // Chooses the value, here or in a sub-palette, and calls PALCHANGE. False if nobody has it.
    virtual bool PALVALUESET(int value);
    // The current value of the palette or sub-palette that has a cell with this value; else 0.
    int PALVALUEGET(int value) const;

    void PALSTATUSLEFTSET(std::string_view text);
    void PALSTATUSRIGHTSET(std::string_view text);
    template <typename Arg, typename... Args>
    void PALSTATUSLEFTSET(std::string_view format, const Arg& arg, const Args&... args) {
        PALSTATUSLEFTSET(StrFormat(format, arg, args...));
    }
    template <typename Arg, typename... Args>
    void PALSTATUSRIGHTSET(std::string_view format, const Arg& arg, const Args&... args) {
        PALSTATUSRIGHTSET(StrFormat(format, arg, args...));
    }

    // A value was chosen, in this palette or in the sub-palette with that id.
    virtual void PALCHANGE(int paletteId, int value);
    // The user has closed the window.
    virtual void PalHideDone() {}

    void WinClose() override;
    void WinUpdate(const LRCT& area) override;
    void WINMOUSEDOWN(const MouseEvent& mouse) override;
    void WinMouseMove(const MouseEvent& mouse) override;
    void WinMouseUp(const MouseEvent& mouse) override;

private:
    struct Cell {
        int iconId;
        int selectedIconId;
        int value;
        std::unique_ptr<PalPalette> subPalette;
    };

    EWINWINDOW Create(EPALWINTYPE type, const PALDEF& definition);
    LRCT CellRect(const Cell& cell) const;
    LRCT StatusRect() const;
    Cell* CellAt(LPNT point);
    int HighlightedValue() const { return trackedValue_ != 0 ? trackedValue_ : value_; }

    void InvalidateValue(int value);
    void SetStatus(std::string& status, std::string_view text);
    void DrawStatusLine();

    void Track(const Cell* cell);
    void HoldMouse(bool hold);
    void EndTracking();
    void PopUp(const Cell& cell);
    void ClosePopUp();
    bool IsOverParentCell(LPNT point) const;
    void Choose(const Cell& cell);
    void ShowInParent(const Cell& cell);

    int id_;
    bool statusLine_;
    bool linked_;
    LPNT cellSize_;
    int columns_;
    int rows_;
    int value_;
    std::vector<Cell> cells_;
    std::string leftStatus_;
    std::string rightStatus_;
    EWINWINDOW status_ = EWINWINDOW::Failed;

    PalPalette* parentPalette_ = nullptr;
    LRCT parentCell_;  // On the screen.
    bool tracking_ = false;
    int trackedValue_ = 0;
};
