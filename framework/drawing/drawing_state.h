// What a window keeps for drawing and for its controls, and how the rest of the framework
// switches its ports.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "core/resources/definitions.h"
#include "framework/controls/cursors.h"
#include "framework/drawing/font.h"
#include "framework/drawing/port.h"
#include "framework/drawing/tool.h"
#include "platform/font.h"

class PicRecorder;
class WinWindow;
namespace platform {
class Image;
}

struct WinDrawingState {
    WinDrawingState();
    ~WinDrawingState();
    WinDrawingState(const WinDrawingState&) = delete;
    WinDrawingState& operator=(const WinDrawingState&) = delete;

    // Null unless drawing is going into a picture.
    PicRecorder* Recorder() const {
        return port == &picturePort ? picture.recorder.get() : nullptr;
    }

    WinPort screenPort;
    WinPort picturePort;
    WinPort bitmapPort;
    WinPort printerPort;
    WinPort* port = &screenPort;

    // Setting these only stores them: the drawable gets them when something is drawn.
    WINTOOL tool;
    WinFont font;
    platform::Point penPosition;

    // What the drawable was last given.
    std::optional<WINTOOL> appliedTool;
    int devicePenWidth = 1;
    bool fontStale = true;
    WinFont appliedFont;
    platform::FontSpec deviceFont;
    int scaledFontSize = 0;  // Unlike the device font's, this may be 0.
    std::optional<FontMetrics> metrics;

    struct PictureCapture {
        std::unique_ptr<PicRecorder> recorder;
        std::optional<LRCT> clip;
        WINTOOL savedTool;
        WinFont savedFont;
    } picture;
    std::unique_ptr<platform::Image> capturedImage;

    int controlCount = 0;
    int cursorId = kCursorArrow;
    std::array<int, 4> spinCursorIds = kBusyCursors;
};

// The window has just got its native window: no offset, zoom 1:1, the system tool and font.
void WinPortsOpen(WinWindow& window);
// The native window is about to go. Captures are dropped.
void WinPortsClose(WinWindow& window);

const WinPort& WinCurrentPort(const WinWindow& window);
void WinScreenPortSelect(WinWindow& window);
// Starts without offset or zoom. `page` must last until the screen port is selected again.
void WinPrinterPortSelect(WinWindow& window, platform::Surface& page, int dotsPerInchH,
                          int dotsPerInchV);

// Has the tool and the font realised afresh, as after a change of the system's colours.
void WinToolDirty(WinWindow& window);

// Adds the definition's controls and icons to the native window; text edits are not among them.
void WinControlsCreate(WinWindow& window, const WindowDefinition& definition);
