/*
 * A window's drawing is diverted into an image or a recorded picture by pointing the drawing state
 * at another port, and the matching stop call selects the screen port again. A start fails while a
 * capture of its own kind is running, and a stop without a start returns null.
 */
#include <utility>

#include "framework/clipboard/bitmap.h"
#include "framework/drawing/drawing_state.h"
#include "framework/pictures/picture_recorder.h"
#include "framework/windows/win_window.h"
#include "platform/image.h"

bool WinWindow::WINBITMAPCAPTURESTART(const LRCT& rect) {
    WinDrawingState& state = DrawingState();
    if (state.capturedImage) return false;
    const platform::Rect pixels = state.port->ToDevice(rect);
    // One pixel more each way takes in the right and bottom edges: a width of 99 gives 100 pixels.
    state.capturedImage = platform::Image::Create({pixels.Width() + 1, pixels.Height() + 1});
    if (!state.capturedImage) return false;

    state.bitmapPort = WinPort(PortKind::Bitmap, &state.capturedImage->Canvas());
    state.bitmapPort.SetZoom(state.screenPort.Zoom());
    // Puts the rectangle's top left corner at the image's origin.
    state.bitmapPort.SetOffset(rect.TopLeft());
    state.port = &state.bitmapPort;
    WinToolDirty(*this);
    return true;
}

std::unique_ptr<BitBitmap> WinWindow::WINBITMAPCAPTURESTOP() {
    WinDrawingState& state = DrawingState();
    if (!state.capturedImage) return nullptr;
    // The bitmap port draws on the captured image, so it is deselected before the image is given
    // away.
    WinScreenPortSelect(*this);
    auto bitmap = std::make_unique<BitBitmap>(WINMODULE());
    bitmap->BitPixmapSet(std::move(state.capturedImage));
    return bitmap;
}

bool WinWindow::WinPictureCaptureStart(const LRCT& rect) {
    WinDrawingState& state = DrawingState();
    if (state.picture.recorder) return false;

    state.picturePort = WinPort(PortKind::Picture, nullptr);
    state.picturePort.SetOffset(state.screenPort.Offset());
    state.port = &state.picturePort;
    WinToolDirty(*this);

    state.picture.recorder =
        std::make_unique<PicRecorder>(state.port->ToPicture(rect), state.tool, state.font);
    state.picture.savedTool = state.tool;
    state.picture.savedFont = state.font;
    return true;
}

std::unique_ptr<PicPicture> WinWindow::WINPICTURECAPTURESTOP() {
    if (!DrawingState().picture.recorder) return nullptr;
    // Emptying the state first means that no recorder is set while the tool and font from before
    // the capture are put back.
    const WinDrawingState::PictureCapture capture = std::exchange(DrawingState().picture, {});
    WinScreenPortSelect(*this);
    WINTOOLSET(capture.savedTool);
    WINFONTSET(capture.savedFont);
    return capture.recorder->PicCaptureEnd(WINMODULE());
}
