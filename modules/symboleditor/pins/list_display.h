// A child window that shows rows of equal height, with a scroll bar.
#pragma once

#include <cstddef>

#include "framework/windows/win_window.h"

namespace symboleditor {

class ListDisplay : public WinWindow {
public:
    // Makes the native window, hidden; see WinIsCreated.
    ListDisplay(WinWindow& parent, int definitionId);

    void ScrollToRow(int row);
    // Scrolls only if the row is not wholly in view.
    void Reveal(int row);

    void WinSize(int32_t height, int32_t width) override;
    void WinUpdate(const LRCT& area) override;
    void WINVSCROLL(ScrollAction action, int position) override;
    void WinKey(KeyPress key) override;

protected:
    // To be called when rows have come, gone or changed.
    void Refresh() { ScrollToRow(topRow_); }
    // May lie past the last row.
    size_t RowAt(LPNT point) const;
    void DrawRowText(const LRCT& rect, int32_t indent, std::string_view text);

private:
    virtual int RowCount() const { return 0; }
    virtual void DrawRow(size_t row, const LRCT& rect) = 0;

    int32_t RowHeight() const;
    int WholeRows() const;

    FontMetrics metrics_;
    int topRow_ = 0;
};

}  // namespace symboleditor
