// Each operation maps its coordinates through the current port, and then either draws or, while
// a picture is captured, records.
#include <cstdlib>
#include <limits>

#include "core/settings/settings.h"
#include "core/strings/bounded_string.h"
#include "framework/clipboard/bitmap.h"
#include "framework/drawing/drawing_state.h"
#include "framework/drawing/realisation.h"
#include "framework/drawing/scratch_array.h"
#include "framework/drawing/tool_scope.h"
#include "framework/pictures/picture_recorder.h"
#include "framework/pictures/playback.h"
#include "framework/tasks/module_resources.h"
#include "framework/windows/win_window.h"
#include "platform/image.h"
#include "platform/surface.h"

namespace {

// Ports hold device coordinates to 16 bits, so a rectangle this large serves as no clip at all.
constexpr int kFarthestPixel = std::numeric_limits<int16_t>::max();
constexpr platform::Rect kUnclipped = {-kFarthestPixel, -kFarthestPixel, kFarthestPixel,
                                       kFarthestPixel};

// Applies the window's tool just before a shape is drawn and gives the surface to draw on; callers
// test it for null.
platform::Surface* ShapeSurface(WinWindow& window) {
    return WinToolApply(window, window.DrawingState().tool);
}

bool CoversAll(const platform::Rect& clip, platform::Size extent) {
    return clip.left <= 0 && clip.top <= 0 && clip.right >= extent.width &&
           clip.bottom >= extent.height;
}

// The platform leaves out a line's last pixel. Level and upright lines get it by going one further.
platform::Point PastEnd(platform::Point from, platform::Point to) {
    // From (2,3) to (8,3) the end becomes (9,3), and (1,3) for the way back from (8,3) to (2,3). A
    // line from a point to itself goes one down, so that its single pixel is drawn.
    if (to.x == from.x) return {to.x, to.y + (to.y >= from.y ? 1 : -1)};
    if (to.y == from.y) return {to.x + (to.x > from.x ? 1 : -1), to.y};
    return to;
}

bool IsTooSmallToRead(const WinDrawingState& state) {
    // Read once, at the first call; the default of 0 turns the substitution off.
    static const int threshold =
        StrToLong(INIGETSTRING(EINIFILE::Main, "System", "WindowTextClipUnder", "0"));
    // Relies on scaledFontSize, so the font must have been realised for this port. With a
    // threshold of 5, a size of 10 at zoom 1:2 scales to 4 and counts as too small. Printed text
    // is never replaced.
    return threshold > 0 && state.scaledFontSize < threshold &&
           state.port->Kind() != PortKind::Printer;
}

void DrawTextAsLine(WinWindow& window, LPNT start, std::string_view text) {
    const WinFont& font = window.DrawingState().font;
    WINTOOL tool = window.WINTOOLGET();
    tool.penKind = PenKind::Solid;
    tool.penWidth = 1;
    tool.foreColour = font.textColour;
    // Must stay alive until the line is drawn, because WinDrawLine takes the tool from the
    // window's state.
    const WinToolScope scope(window, tool);
    window.WinMoveTo(start);
    // LPNT holds v before h, so the end lies one text width to the right of the start and is then
    // turned about it by the font's angle.
    window.WinDrawLine(UTLPNTROTATE(start + LPNT{0, window.WINTEXTWIDTH(text)}, start, font.angle));
}

}  // namespace

LRCT WinWindow::WINCLIPGET() const {
    const WinDrawingState& state = DrawingState();
    if (const platform::Surface* drawable = state.port->Drawable()) {
        return state.port->ToLogical(drawable->Clip());
    }
    // The clip of a picture comes back just as it was set, in logical units, because the recorder
    // was given only the converted form.
    if (state.Recorder() && state.picture.clip) return *state.picture.clip;
    return state.port->ToLogical(kUnclipped);
}

void WinWindow::WINCLIPSET(std::optional<LRCT> clip) {
    WinDrawingState& state = DrawingState();
    if (PicRecorder* recorder = state.Recorder()) {
        // Kept for WINCLIPGET, including the empty value that stands for no clip.
        state.picture.clip = clip;
        recorder->PicCaptureClipSet(clip ? std::optional(state.port->ToPicture(*clip)) : clip);
    } else if (platform::Surface* drawable = state.port->Drawable()) {
        // Putting back what WINCLIPGET gave must not hold a window to the size it had then.
        const platform::Rect pixels = clip ? state.port->ToDevice(*clip) : kUnclipped;
        // Removing the clip takes this way too, as kUnclipped covers the extent. On a 640 by 480
        // surface a clip from (0,0) to (640,480) is dropped, while one that starts at (1,0) is
        // kept.
        drawable->SetClip(CoversAll(pixels, drawable->Extent()) ? std::nullopt
                                                                : std::optional(pixels));
    }
}

void WinWindow::WinMoveTo(LPNT point) {
    WinDrawingState& state = DrawingState();
    if (PicRecorder* recorder = state.Recorder()) {
        recorder->PicCaptureMoveTo(state.port->ToPicture(point));
    } else {
        // Stored in pixels, so a change of offset or zoom before the next line does not move its
        // starting point.
        state.penPosition = state.port->ToDevice(point);
    }
}

void WinWindow::WinDrawLine(LPNT end) {
    WinDrawingState& state = DrawingState();
    if (PicRecorder* recorder = state.Recorder()) {
        recorder->PicCaptureLine(state.port->ToPicture(end));
    } else if (platform::Surface* surface = ShapeSurface(*this)) {
        const platform::Point from = state.penPosition;
        const platform::Point to = state.port->ToDevice(end);
        // devicePenWidth describes the tool last given to the drawable, so it is read only after
        // ShapeSurface has applied the current one. Only lines one pixel wide get the longer end.
        surface->DrawLine(from, state.devicePenWidth == 1 ? PastEnd(from, to) : to);
        // Keeps the true end, not the lengthened one, so that a line joined on starts at the right
        // pixel.
        state.penPosition = to;
    }
}

// Outline and filling both come from the current tool. WINRECTCLEAR and WINRECTINVERT rely on
// that: they set a tool of their own for the length of the call and draw through here.
void WinWindow::WinDrawRect(const LRCT& rect) {
    const WinPort& port = WinCurrentPort(*this);
    if (PicRecorder* recorder = DrawingState().Recorder()) {
        recorder->PicCaptureRect(port.ToPicture(rect));
    } else if (platform::Surface* surface = ShapeSurface(*this)) {
        surface->DrawRect(port.ToDevice(rect));
    }
}

void WinWindow::WINDRAWROUNDRECT(const LRCT& rect, int32_t cornerWidth, int32_t cornerHeight) {
    const WinPort& port = WinCurrentPort(*this);
    // Corner sizes are distances, so the offset does not count. The recorder gets them with their
    // sign, and only the surface needs them positive.
    const int width = port.WidthToDevice(cornerWidth);
    const int height = port.HeightToDevice(cornerHeight);
    if (PicRecorder* recorder = DrawingState().Recorder()) {
        recorder->PicCaptureRoundRect(port.ToPicture(rect), width, height);
    } else if (platform::Surface* surface = ShapeSurface(*this)) {
        // Turned pictures hold negative corner sizes.
        surface->DrawRoundRect(port.ToDevice(rect), {std::abs(width), std::abs(height)});
    }
}

void WinWindow::WINDRAWOVAL(const LRCT& rect) {
    const WinPort& port = WinCurrentPort(*this);
    if (PicRecorder* recorder = DrawingState().Recorder()) {
        recorder->PicCaptureOval(port.ToPicture(rect));
    } else if (platform::Surface* surface = ShapeSurface(*this)) {
        surface->DrawOval(port.ToDevice(rect));
    }
}

void WinWindow::WinDrawArc(const LRCT& rect, LPNT start, LPNT end) {
    const WinDrawingState& state = DrawingState();
    const WinPort& port = *state.port;
    if (PicRecorder* recorder = state.Recorder()) {
        recorder->PicCaptureArc(port.ToPicture(rect), port.ToPicture(start), port.ToPicture(end));
        return;
    }
    // Tested before any tool is applied, since the surfaces below are used without a test for
    // null.
    if (!port.Drawable()) return;

    const platform::Rect oval = port.ToDevice(rect);
    // The filling is a pie drawn without a pen, and the arc follows so that it lies on top. The
    // tool is changed in a copy; the window's own stays as it was, and ShapeSurface applies it
    // again for the arc. Without a brush there is only the arc.
    if (state.tool.brushKind != BrushKind::None) {
        WINTOOL fill = state.tool;
        fill.penKind = PenKind::None;
        WinToolApply(*this, fill)->DrawPie(oval, port.ToDevice(start), port.ToDevice(end));
    }
    ShapeSurface(*this)->DrawArc(oval, port.ToDevice(start), port.ToDevice(end));
}

void WinWindow::WINDRAWPOLYGON(std::span<const LPNT> points) {
    // No points means nothing is drawn and nothing is recorded.
    if (points.empty()) return;
    const WinPort& port = WinCurrentPort(*this);
    if (PicRecorder* recorder = DrawingState().Recorder()) {
        // The recorder takes device coordinates as LPNT, the surface takes them as platform
        // points, so each branch maps the points for itself.
        ScratchArray<LPNT> mapped(points, [&](LPNT point) { return port.ToPicture(point); });
        recorder->PicCapturePolygon(mapped.Items());
    } else if (platform::Surface* surface = ShapeSurface(*this)) {
        ScratchArray<platform::Point> mapped(points,
                                             [&](LPNT point) { return port.ToDevice(point); });
        surface->DrawPolygon(mapped.Items());
    }
}

void WinWindow::WinDrawText(LPNT baseline, std::string_view text) {
    const WinDrawingState& state = DrawingState();
    if (PicRecorder* recorder = state.Recorder()) {
        // Empty text is still passed to the recorder, whereas on a surface it ends the call before
        // the font is selected.
        recorder->PicCaptureText(state.port->ToPicture(baseline), text);
    } else if (platform::Surface* surface = text.empty() ? nullptr : WinFontSelect(*this)) {
        // Comes after WinFontSelect, which brings scaledFontSize up to date for the current port
        // and zoom.
        if (IsTooSmallToRead(state)) return DrawTextAsLine(*this, baseline, text);
        surface->DrawText(state.port->ToDevice(baseline), text);
    }
}

bool WinWindow::WINDRAWBITMAP(const LRCT& rect, const BitBitmap& bitmap) {
    const platform::Image* image = bitmap.BitPixmapGet();
    // False means that the bitmap has no image. A port without a drawable still answers true,
    // though nothing is drawn.
    if (!image) return false;
    const WinPort& port = WinCurrentPort(*this);
    if (PicRecorder* recorder = DrawingState().Recorder()) {
        // The recorder gets the picture form of the bitmap instead of the image.
        recorder->PicCaptureBitmap(port.ToPicture(rect), bitmap.BitPictureMake());
    } else if (platform::Surface* surface = port.Drawable()) {
        surface->DrawImage(port.ToDevice(rect), *image);
    }
    return true;
}

void WinWindow::WinDrawPicture(LPNT topLeft, PicPicture& picture) {
    PicDraw(picture, topLeft, *this);
}

bool WinWindow::WINPICTURECOMMENT(int kind, std::span<const uint8_t> data) {
    PicRecorder* recorder = DrawingState().Recorder();
    if (recorder) recorder->PicCaptureComment(kind, data);
    // Comments exist only in pictures, so the answer tells whether one was being captured.
    return recorder != nullptr;
}

bool WinWindow::WINDRAWICON(LPNT topLeft, int iconId) {
    const WinPort& port = WinCurrentPort(*this);
    const std::string_view sketch = TskResIcon(WINMODULE(), iconId);
    // A picture port has no drawable, so icons are not recorded and the answer is false during a
    // capture.
    if (!port.Drawable() || sketch.empty()) return false;
    port.Drawable()->DrawIcon(port.ToDevice(topLeft), sketch);
    return true;
}

void WinWindow::WINRECTCLEAR(const LRCT& rect, Colour colour) {
    // Pen and brush both use the background kind, so the edge is cleared along with the inside.
    // The window's foreground colour is carried over, and its tool is left for the scope to put
    // back.
    const WinToolScope scope(*this, {.penKind = PenKind::Background,
                                     .brushKind = BrushKind::Background,
                                     .foreColour = WINTOOLGET().foreColour,
                                     .backColour = colour});
    WinDrawRect(rect);
}

void WinWindow::WINRECTINVERT(const LRCT& rect) {
    // Exclusive-or undoes itself, so a second call with the same rectangle and mapping restores
    // the pixels.
    const WinToolScope scope(*this, {.penKind = PenKind::None,
                                     .brushKind = BrushKind::Solid,
                                     .foreColour = Colour::Black,
                                     .backColour = WINTOOLGET().backColour,
                                     .mode = DrawMode::Xor});
    WinDrawRect(rect);
}
