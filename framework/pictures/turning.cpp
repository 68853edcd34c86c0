// A picture is turned by playing it into a window that maps each drawing call and hands it on to
// a second window, which records. Neither needs a native window.
#include <utility>

#include "framework/drawing/scratch_array.h"
#include "framework/pictures/picture.h"
#include "framework/windows/win_window.h"

namespace {

// Every turn is a choice of reflections about the origin, then perhaps an exchange of the axes.
struct Turn {
    bool negateV = false;
    bool negateH = false;
    bool exchange = false;

    // For an offset, not a position: with negateH and exchange, v 2 and h 5 become v 2 and h -5,
    // then v -5 and h 2.
    LPNT Of(LPNT vector) const {
        const LPNT reflected = {negateV ? -vector.v : vector.v, negateH ? -vector.h : vector.h};
        return exchange ? LPNT{reflected.h, reflected.v} : reflected;
    }
    // Each reflection, and the exchange too, reverses the sense of rotation, so an odd number of
    // them gives a mirror image. RotateLeft has two, MirrorRotateLeft three.
    bool IsMirror() const { return (negateV != negateH) != exchange; }
};

Turn TurnOf(EPICMIRRORROTATE mode) {
    using enum EPICMIRRORROTATE;
    switch (mode) {
        case RotateLeft: return {.negateH = true, .exchange = true};
        case RotateRight: return {.negateV = true, .exchange = true};
        case Rotate180: return {.negateV = true, .negateH = true};
        case None: return {};
        case MirrorRotateLeft: return {.negateV = true, .negateH = true, .exchange = true};
        case MirrorRotateRight: return {.exchange = true};
        case MirrorLeftRight: return {.negateH = true};
        case MirrorTopBottom: return {.negateV = true};
    }
    return {};
}

// Text is never mirrored or set on its head: it only changes between level and upright.
int ExchangedAngle(int angle) {
    switch (angle) {
        case 0: return 90;
        case 90: return 0;
        case 180: return 270;
        case 270: return 180;
        default: return angle;
    }
}

class PicEncodeWin : public WinWindow {
public:
    PicEncodeWin() : WinWindow(nullptr, nullptr, EWINLAYER::Document, EWINNAVIGATE::None) {}
};

class PicDecodeWin : public WinWindow {
public:
    PicDecodeWin(WinWindow& target, Turn turn, LPNT origin)
        : WinWindow(nullptr, nullptr, EWINLAYER::Document, EWINNAVIGATE::None),
          target_(target),
          turn_(turn),
          origin_(origin) {}

    LPNT Map(LPNT point) const { return origin_ + turn_.Of(point - origin_); }

    void WINTOOLSET(const WINTOOL& tool) override {
        WinWindow::WINTOOLSET(tool);
        target_.WINTOOLSET(tool);
    }
    void WINFONTSET(const WinFont& font) override {
        // The unturned font is kept here as well, because ShiftOfText and WinDrawTextInRect
        // measure with it while the target holds the turned one.
        WinWindow::WINFONTSET(font);
        WinFont turned = font;
        if (turn_.exchange) turned.angle = ExchangedAngle(font.angle);
        target_.WINFONTSET(turned);
    }

    void WinMoveTo(LPNT point) override { target_.WinMoveTo(Map(point)); }
    void WinDrawLine(LPNT end) override { target_.WinDrawLine(Map(end)); }
    void WinDrawRect(const LRCT& rect) override { target_.WinDrawRect(Map(rect)); }
    void WINDRAWOVAL(const LRCT& rect) override { target_.WINDRAWOVAL(Map(rect)); }

    void WINDRAWROUNDRECT(const LRCT& rect, int32_t cornerWidth, int32_t cornerHeight) override {
        const LPNT corner = turn_.Of({cornerHeight, cornerWidth});
        target_.WINDRAWROUNDRECT(Map(rect), corner.h, corner.v);
    }
    void WinDrawArc(const LRCT& rect, LPNT start, LPNT end) override {
        // A mirror reverses the direction in which an arc runs from start to end; swapping the two
        // keeps the same part of the oval.
        if (turn_.IsMirror()) std::swap(start, end);
        target_.WinDrawArc(Map(rect), Map(start), Map(end));
    }
    void WINDRAWPOLYGON(std::span<const LPNT> points) override {
        ScratchArray<LPNT> mapped(points, [this](LPNT point) { return Map(point); });
        target_.WINDRAWPOLYGON(mapped.Items());
    }

    void WinDrawText(LPNT baseline, std::string_view text) override {
        target_.WinDrawText(Map(baseline + ShiftOfText(text)), text);
    }
    void WinDrawTextInRect(LPNT at, EUTLANCHOR anchor, TextBlockFlags flags,
                           std::string_view text) override {
        // The box is measured with the unturned font and mapped as a whole. The point handed on is
        // where the anchor, rotated by the target's angle, lies on the mapped box.
        const LRCT box = Map(WinSizeTextInRect(at, anchor, {}, text));
        const EUTLANCHOR turnedAnchor = UTLANCHORROTATE(anchor, target_.WINFONTGET().angle);
        target_.WinDrawTextInRect(UTLRECTANCHORTOPNT(box, turnedAnchor), anchor, flags, text);
    }

private:
    // By the first and the last pixel that the rectangle covers.
    LRCT Map(const LRCT& rect) const {
        // The bottom and right edges lie one pixel beyond the last one covered. With a pixel of 1,
        // left 2 and right 5 cover 2 to 4; reflected about 0 that is -4 to -2, so the new edges
        // are -4 and -1. Mapping the edges themselves would give -5 and -2.
        constexpr LPNT kPixel = {kUnitsPerPixel, kUnitsPerPixel};
        const LRCT mapped = LRCT::Spanning(Map(rect.TopLeft()), Map(rect.BottomRight() - kPixel));
        return {mapped.top, mapped.left, mapped.bottom + kPixel.v, mapped.right + kPixel.h};
    }

    // From a text's start to the corner of its box at which the turned text must start, so that
    // it covers the turned box.
    LPNT ShiftOfText(std::string_view text) {
        const int angle = WINFONTGET().angle;
        if (angle != 0 && angle != 90 && angle != 180 && angle != 270) return {};
        const int newAngle = target_.WINFONTGET().angle;
        const auto isReversed = [&](LPNT direction) {
            return turn_.Of(UTLPNTROTATE(direction, {}, angle)) !=
                   UTLPNTROTATE(direction, {}, newAngle);
        };

        const FontMetrics metrics = WINFONTMETRICS();
        LPNT shift;
        // With leading 2, ascent 10 and descent 3, the box reaches 12 above the baseline and 3
        // below. Upside down it reaches 3 above and 12 below, so the baseline has to move by 12 -
        // 3 = 9.
        if (isReversed({1, 0})) shift.v = -(metrics.leading + metrics.ascent - metrics.descent);
        if (isReversed({0, 1})) shift.h = WINTEXTWIDTH(text);
        // Found along the text's own axes, then rotated to those of the unturned picture, because
        // the caller adds it before mapping.
        return UTLPNTROTATE(shift, {}, angle);
    }

    // Not owned, so it has to outlive this window.
    WinWindow& target_;
    Turn turn_;
    LPNT origin_;
};

}  // namespace

std::unique_ptr<PicPicture> PicPicture::PICDUPLICATE(EPICMIRRORROTATE turn) {
    LRCT frame;
    if (PICRECTGET(frame) != PicResult::Ok) return nullptr;
    if (turn == EPICMIRRORROTATE::None) return PICDUPLICATE();
    if (PICSIZE() == 0) return nullptr;

    PicEncodeWin encoder;
    PicDecodeWin decoder(encoder, TurnOf(turn), frame.TopLeft());
    // Gives both windows a font, turned in the encoder, before the picture plays and draws any
    // text.
    decoder.WINFONTSET(WINFONTDEFAULTGET());
    // Spanning puts the corners in order again. For RotateLeft, a frame from v 10, h 10 to v 30, h
    // 50 has its far corner mapped to v -30, h 30, so it becomes 40 high and 20 wide.
    encoder.WinPictureCaptureStart(
        LRCT::Spanning(decoder.Map(frame.TopLeft()), decoder.Map(frame.BottomRight())));
    decoder.WinDrawPicture(frame.TopLeft(), *this);
    return encoder.WINPICTURECAPTURESTOP();
}
