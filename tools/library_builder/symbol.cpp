/*
 * Turns a symbol into the picture, pin records, counts and frame of a device type. RecordSymbol
 * first works out the frame, because the picture and the pin positions are both measured from its
 * top left corner. A Recorder then captures the drawing calls, shapes before pins, until the
 * capture is stopped. Picture units are scaled by kUnit on the way.
 */
#include "tools/library_builder/symbol.h"

#include <algorithm>

#include "framework/windows/win_window.h"
#include "modules/clients/pin_comment.h"
#include "modules/libraries/format/tags.h"

namespace library_builder {
namespace {

constexpr int32_t kUnit = kLogicalPerPictureUnit;

LPNT Times(LPNT point, int32_t factor) { return {point.v * factor, point.h * factor}; }

// Where the pin's stub begins: on the body, or on the far side of the bubble.
LPNT InnerEnd(const Pin& pin) {
    return Times(pin.onBody + Times(Outward(pin.side), pin.bubble ? kBubbleSize : 0), kUnit);
}

// A square one grid step wide that touches the body at the pin's point.
LRCT BubbleRect(const Pin& pin) {
    const LPNT centre = Times(pin.onBody, kUnit) + Times(Outward(pin.side), kGridStep / 2);
    return LRCT::Spanning(centre, centre).Grown(kGridStep / 2);
}

// Points name drawn pixels, so the far edges go one unit further: points at 0 and 10 give a box
// from 0 to 11 units. At least one point is needed.
LRCT Enclosing(const std::vector<LPNT>& points) {
    LRCT box = LRCT::Spanning(points.front(), points.front());
    for (const LPNT point : points) box = UTLRECTUNIONEMPTIES(box, LRCT::Spanning(point, point));
    return {box.top * kUnit, box.left * kUnit, (box.bottom + 1) * kUnit, (box.right + 1) * kUnit};
}

// Rounds towards minus infinity. The remainder of a negative x is negative, hence the second
// modulo: with a step of 8, -3 would give -8, where a plain remainder would give 0 and cut the
// shape off.
int32_t DownToGrid(int32_t x) { return x - (x % kGridStep + kGridStep) % kGridStep; }

// Texts are expected to lie within the rest.
LRCT FrameOf(const Symbol& symbol) {
    LRCT frame;
    for (const Shape& shape : symbol.shapes) {
        if (shape.kind != Shape::Kind::Text) frame = UTLRECTUNION(frame, Enclosing(shape.points));
    }
    for (const Pin& pin : symbol.pins) {
        if (pin.bubble) frame = UTLRECTUNION(frame, BubbleRect(pin));
    }
    // With the top left on the grid, the later shift is a whole number of steps and points on the
    // grid stay on it.
    return {DownToGrid(frame.top), DownToGrid(frame.left), frame.bottom, frame.right};
}

// Construction starts the capture, so what is drawn from then on lands in the picture, moved so
// that the frame begins at 0,0. The owner has to stop the capture to get the picture.
class Recorder : public WinWindow {
public:
    explicit Recorder(const LRCT& frame)
        : WinWindow(nullptr, nullptr, EWINLAYER::Document, EWINNAVIGATE::None),
          shift_(-frame.TopLeft()) {
        WinPictureCaptureStart(frame.Moved(shift_));
    }

    void Draw(const Shape& shape) {
        WINTOOLSET({.brushKind = shape.filled ? BrushKind::Solid : BrushKind::None});
        std::vector<LPNT> points;
        points.reserve(shape.points.size());
        for (const LPNT point : shape.points) points.push_back(Times(point, kUnit) + shift_);
        const LRCT box = Enclosing(shape.points).Moved(shift_);
        switch (shape.kind) {
            case Shape::Kind::Line: return DrawLine(points);
            case Shape::Kind::Polygon: return WINDRAWPOLYGON(points);
            case Shape::Kind::Rect: return WinDrawRect(box);
            case Shape::Kind::Oval: return WINDRAWOVAL(box);
            case Shape::Kind::RightArc: return DrawRightHalf(box);
            case Shape::Kind::Text:
                WINFONTSET({.face = "Arial", .size = shape.textSize});
                return WinDrawTextInRect(points[0], shape.anchor, TextBlockFlag::Transparent,
                                         shape.text);
        }
    }

    // The comments enclose each pin's graphics, even when there is no bubble and nothing lies
    // between them. The stub is not drawn; TypePinOf records its length instead.
    void Draw(const Pin& pin) {
        WINTOOLSET({.brushKind = BrushKind::None});
        WINPICTURECOMMENT(kPinCommentOpen, kPinCommentSignature);
        if (pin.bubble) WINDRAWOVAL(BubbleRect(pin).Moved(shift_));
        WINPICTURECOMMENT(kPinCommentClose, kPinCommentSignature);
    }

private:
    // As a polygon that retraces itself: the symbol editor gives a line half a pixel on every side,
    // which on the frame's edge would grow the frame by a grid step at each save.
    void DrawLine(std::vector<LPNT> points) {
        // Points A B C become A B C B, and the polygon closes back to A. Two points need no
        // addition; fewer than two would make the unsigned start wrap.
        for (size_t back = points.size() - 2; back > 0; --back) points.push_back(points[back]);
        WINDRAWPOLYGON(points);
    }

    // Two quarters that meet at the rightmost point, from the bottom centre round to the top
    // centre.
    void DrawRightHalf(const LRCT& oval) {
        const LPNT centre = UTLRECTANCHORTOPNT(oval, EUTLANCHOR::Centre);
        const LPNT right{centre.v, oval.right};
        WinDrawArc(oval, {oval.bottom, centre.h}, right);
        WinDrawArc(oval, right, {oval.top, centre.h});
    }

    LPNT shift_;
};

TypePinRec TypePinOf(const Pin& pin, LPNT origin) {
    TypePinRec record;
    record.name = pin.name;
    record.numberText = pin.number;
    record.pinType = pin.type;
    record.direction = pin.side;
    record.flags.Set(TypePinFlag::Inverted, pin.bubble);
    // A bubble moves this point one grid step outwards, which the shorter stub makes up for.
    record.endPoint = InnerEnd(pin) - origin;
    // The free ends of a side's pins line up, with a bubble or without.
    record.stubLength = libraries::kDefaultPinLength - (pin.bubble ? kGridStep : 0);
    return record;
}

}  // namespace

// Points are {v, h} with v growing downwards, so North is negative.
LPNT Outward(Orientation side) {
    switch (side) {
        case Orientation::North: return {-1, 0};
        case Orientation::South: return {1, 0};
        case Orientation::West: return {0, -1};
        default: return {0, 1};
    }
}

// Pins and counts are added to what the type already holds, so it should arrive with none. Pins
// that are not inputs count as outputs.
void RecordSymbol(const Symbol& symbol, DevTypeRec& type) {
    const LRCT frame = FrameOf(symbol);
    Recorder recorder(frame);
    for (const Shape& shape : symbol.shapes) recorder.Draw(shape);
    for (const Pin& pin : symbol.pins) {
        recorder.Draw(pin);
        type.pins.push_back(TypePinOf(pin, frame.TopLeft()));
        ++(pin.type == PinType::Input ? type.inputCount : type.outputCount);
    }
    type.picture = recorder.WINPICTURECAPTURESTOP();
    type.symbolRect = frame.Moved(-frame.TopLeft());
}

}  // namespace library_builder
