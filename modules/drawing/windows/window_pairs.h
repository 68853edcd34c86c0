// Opening, finding and closing the pair of windows, frame and DrawingWindow, that shows a page.
#pragma once

#include <optional>
#include <string_view>

#include "modules/drawing/windows/control_window.h"
#include "modules/drawing/windows/drawing_window.h"

namespace drawing {

// Null when there is no such page or it is not open. Pages count from 1.
DrawingWindow* PageDrawingWindow(const CircuitRec& circuit, int page);
ControlWindow* PageControlWindow(const CircuitRec& circuit, int page);
// Of the current page of the current circuit.
DrawingWindow* CurrentDrawingWindow();
std::optional<PageView> CurrentPageView();
PageRec* FindPageByControlWindow(const WinWindow* frame);

// Page 0 is the current one.
bool PageWindowVisible(const CircuitRec& circuit, int page);
inline bool PageWindowUsable(const CircuitRec& circuit, int page) {
    return page > 0 && PageWindowVisible(circuit, page);
}
bool AnyPageWindowOpen();

// Opens the pair unless it is open, and renews the titles. An empty title is the circuit's own.
bool OpenPageWindow(CircuitRec& circuit, int page, bool show, std::string_view title = {});
// Also makes the page the current one.
void ShowPageWindow(PageRec& page);
void SavePageWindowRect(PageRec& page);
// The windows are deleted at the next idle step, so this may be called from their own events.
void DisposePageWindow(CircuitRec& circuit, int page);
// With no window left, new designs are numbered and placed from the start again.
void ResetCountersWithoutWindows();

// The hidden window in which texts are measured and symbols captured; at zoom 1:1 on every call.
WinWindow* StatusWindowGet();
void StatusWindowDelete();

}  // namespace drawing
