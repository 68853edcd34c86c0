// The window that shows a page and takes its mouse and keys. Printing and picture captures draw
// through windows of this class too, which then belong to no page.
#pragma once

#include <optional>

#include "framework/windows/win_window.h"
#include "modules/clients/record.h"

namespace drawing {

enum class RenderMode {
    Capture = 0,  // Into a picture or bitmap: no page background, and macros stay as written.
    Print = 1,
    Screen = 2,  // The only mode that shows the selection.
};

struct PrintPass {
    bool printing = false;
    int scalePercent = 100;
    int pageNumber = 0;  // Of the sheet being printed, for the text macros.
    int pageCount = 0;
};

// A page that is open on the screen.
struct PageView {
    CircuitRec& circuit;
    PageRec& page;
    int number;
};

class DrawingWindow : public WinWindow {
public:
    // The frame is null for a window that shows no page.
    explicit DrawingWindow(WinWindow* frame = nullptr);

    bool WinFront() override;
    void WINRECTINVALIDATE(std::optional<LRCT> rect = std::nullopt) override;
    void WinFocusGiven() override;
    void WinUpdate(const LRCT& area) override;
    void WINMOUSEDOWN(const MouseEvent& mouse) override;
    void WinMouseUp(const MouseEvent& mouse) override;
    void WINMOUSEDBL(const MouseEvent& mouse) override;
    void WinMouseMove(const MouseEvent& mouse) override;
    void WinKey(KeyPress key) override;
    void WINIDLEEXPIRY() override;
    void WinEditTextInRectDone(int id, const InPlaceResult& result) override;

    RenderMode renderMode = RenderMode::Capture;
    PrintPass print;

private:
    bool inUpdate_ = false;
};

// The page of a drawing window or of its frame; nothing once that page was closed.
std::optional<PageView> WhichCircuit(const WinWindow& window);

}  // namespace drawing
