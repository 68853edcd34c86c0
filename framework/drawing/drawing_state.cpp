/*
 * Switches a window's drawing between its screen port and a printer page, and sets up or clears
 * the drawing state as the native window comes and goes. `port` points at a port inside the state,
 * so ports are overwritten in place and the pointer stays good. Nothing is sent to a device here:
 * WinToolDirty only marks what was applied as outdated, and the next use realises it again.
 */
#include "framework/drawing/drawing_state.h"

#include "framework/pictures/picture_recorder.h"
#include "framework/windows/win_window.h"
#include "framework/windows/window_state.h"
#include "platform/image.h"

// Defined here because the unique_ptr members need PicRecorder and platform::Image complete, and
// the header only declares them.
WinDrawingState::WinDrawingState() = default;
WinDrawingState::~WinDrawingState() = default;

void WinPortsOpen(WinWindow& window) {
    WinPortsClose(window);
    WinDrawingState& state = window.DrawingState();
    state.screenPort = WinPort(PortKind::Screen, &window.State().native->Canvas());
    state.tool = WINTOOLSYSTEMGET();
    state.font = WINFONTSYSTEMGET();
    state.cursorId = kCursorArrow;
    state.spinCursorIds = kBusyCursors;
}

void WinPortsClose(WinWindow& window) {
    WinDrawingState& state = window.DrawingState();
    WinPort closed(PortKind::Screen, nullptr);
    // Offset and zoom outlive the native window; WinPortsOpen, which calls this first, then
    // replaces them with the plain mapping.
    closed.SetOffset(state.screenPort.Offset());
    closed.SetZoom(state.screenPort.Zoom());
    state.screenPort = closed;
    state.port = &state.screenPort;
    state.picture = {};
    state.capturedImage.reset();
    state.controlCount = 0;
    WinToolDirty(window);
}

const WinPort& WinCurrentPort(const WinWindow& window) { return *window.DrawingState().port; }

void WinScreenPortSelect(WinWindow& window) {
    WinDrawingState& state = window.DrawingState();
    if (state.port == &state.screenPort) return;
    state.port = &state.screenPort;
    WinToolDirty(window);
}

void WinPrinterPortSelect(WinWindow& window, platform::Surface& page, int dotsPerInchH,
                          int dotsPerInchV) {
    WinDrawingState& state = window.DrawingState();
    state.printerPort = WinPort(PortKind::Printer, &page, dotsPerInchH, dotsPerInchV);
    state.port = &state.printerPort;
    WinToolDirty(window);
}

void WinToolDirty(WinWindow& window) {
    WinDrawingState& state = window.DrawingState();
    state.appliedTool.reset();
    state.fontStale = true;
}
