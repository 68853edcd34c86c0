/*
 * Builds one SVG picture of fixed width in which each library gets a heading and, below it, its
 * parts in rows of cells. AddLibrary appends finished markup to body_ and moves height_ down past
 * it, so libraries stand in the order of the calls. Shapes and pins are written in their symbol's
 * own coordinates, and a translated group puts them into the cell. Svg wraps what has been
 * gathered so far and changes nothing, so more libraries may follow it.
 */
#include "tools/library_builder/parts_sheet.h"

#include <algorithm>
#include <utility>

#include "core/strings/format.h"

namespace library_builder {
namespace {

constexpr int kSheetWidth = 900;
constexpr int kCellWidth = 100;
constexpr int kHeadingHeight = 36;
constexpr int kCaptionHeight = 14;
constexpr int kMargin = 16;  // around a body, with room for its pins
// From the body to the stub's free end, bubble included; less than kMargin, which keeps stubs
// inside their cell.
constexpr int kPinReach = 10;
constexpr int kNumberSize = 6;
constexpr int kNumberGap = 2;  // between a pin's number and its stub

constexpr std::string_view kStyle =
    "<style>polyline,polygon,rect,ellipse,path{fill:none;stroke:#000}.solid{fill:#000}"
    ".paper{fill:#fff;stroke:none}text{font-family:Arial,sans-serif}</style>\n";

// Writes '<', '&' and bytes from 0x80 up as numeric references, so each byte stands for one
// Latin-1 character: 0xB5 becomes &#181;. The unsigned loop variable keeps those codes from
// turning negative.
std::string Text(LPNT at, int size, std::string_view anchor, std::string_view text) {
    std::string escaped;
    for (const unsigned char c : text) {
        const bool plain = c != '<' && c != '&' && c < 0x80;
        escaped += plain ? std::string(1, static_cast<char>(c)) : StrFormat("&#%d;", int{c});
    }
    return StrFormat("<text x='%ld' y='%ld' font-size='%d' text-anchor='%s'>%s</text>", at.h, at.v,
                     size, anchor, escaped);
}

// SVG places text by its baseline, so the anchor is moved down by part of a capital's height,
// taken as 3/4 of the size. At size 12 that is 9: a top anchor moves by 9, a middle one by 4 and a
// bottom one not at all.
std::string Label(const Shape& shape) {
    const int capitalHeight = shape.textSize * 3 / 4;
    LPNT baseline = shape.points.front();
    if (shape.anchor == EUTLANCHOR::TopCentre) {
        baseline.v += capitalHeight;
    } else if (shape.anchor != EUTLANCHOR::BottomCentre) {
        baseline.v += capitalHeight / 2;
    }
    std::string_view anchor = "middle";
    if (shape.anchor == EUTLANCHOR::LeftMiddle) anchor = "start";
    if (shape.anchor == EUTLANCHOR::RightMiddle) anchor = "end";
    return Text(baseline, shape.textSize, anchor, shape.text);
}

// Keeps the half that integer division drops: 15 gives 7.5. It suits n from 0 up, as -1 would come
// out as 0.5.
std::string Half(int32_t n) { return StrFormat("%ld%s", n / 2, n % 2 != 0 ? ".5" : ""); }

// Needs at least one point. The box matters just to the kinds given by two corners, which are the
// first and last points.
std::string Element(const Shape& shape) {
    const std::string_view paint = shape.filled ? " class='solid'" : "";
    const LRCT box = LRCT::Spanning(shape.points.front(), shape.points.back());
    const int32_t width = box.right - box.left;
    const int32_t height = box.bottom - box.top;
    switch (shape.kind) {
        case Shape::Kind::Text: return Label(shape);
        case Shape::Kind::Rect:
            return StrFormat("<rect%s x='%ld' y='%ld' width='%ld' height='%ld'/>", paint, box.left,
                             box.top, width, height);
        case Shape::Kind::Oval:
            // The translation carries the position, so Half is given sizes alone, whatever the
            // sign of the coordinates.
            return StrFormat("<ellipse%s transform='translate(%ld %ld)' cx='%s' cy='%s' ", paint,
                             box.left, box.top, Half(width), Half(height)) +
                   StrFormat("rx='%s' ry='%s'/>", Half(width), Half(height));
        case Shape::Kind::RightArc:
            // Starts at the top centre and sweeps clockwise to the bottom centre, which is the
            // right half.
            return StrFormat("<path d='M%ld %ldm%s 0a%s %s 0 0 1 0 %ld'/>", box.left, box.top,
                             Half(width), Half(width), Half(height), height);
        case Shape::Kind::Line:
        case Shape::Kind::Polygon: break;
    }
    std::string points;
    for (const LPNT point : shape.points) points += StrFormat(" %ld,%ld", point.h, point.v);
    return StrFormat("<%s%s points='%s'/>",
                     shape.kind == Shape::Kind::Line ? "polyline" : "polygon", paint,
                     points.substr(1));
}

// The number stands above a level stub and to the right of an upright one, halfway along it.
std::string Number(const Pin& pin, LPNT middle) {
    if (Outward(pin.side).h != 0) {
        return Text({middle.v - kNumberGap, middle.h}, kNumberSize, "middle", pin.number);
    }
    // A third of the size lowers the baseline enough to centre the digits on the stub's middle.
    return Text({middle.v + kNumberSize / 3, middle.h + kNumberGap}, kNumberSize, "start",
                pin.number);
}

std::string Elements(const Pin& pin) {
    const LPNT outward = Outward(pin.side);
    const auto out = [&](int n) { return pin.onBody + LPNT{outward.v * n, outward.h * n}; };
    // With a bubble the stub runs from 5 to 10 and its number sits at 7; without, from 0 to 10
    // with the number at 5.
    const int start = pin.bubble ? kBubbleSize : 0;
    std::string stub = Element({Shape::Kind::Line, {out(start), out(kPinReach)}}) +
                       Number(pin, out((start + kPinReach) / 2));
    if (!pin.bubble) return stub;
    // Swapping v and h turns the outward step by a right angle, which gives the oval its extent to
    // both sides of the pin.
    const LPNT across{outward.h * (kBubbleSize / 2), outward.v * (kBubbleSize / 2)};
    return stub + Element({Shape::Kind::Oval, {out(0) - across, out(kBubbleSize) + across}});
}

// Covers the shapes' points, text anchors included, but not the pins, for which the cell's margin
// leaves room. The symbol must have a shape, and its first shape a point.
LRCT BodyOf(const Symbol& symbol) {
    const LPNT first = symbol.shapes.front().points.front();
    LRCT body = LRCT::Spanning(first, first);
    for (const Shape& shape : symbol.shapes) {
        for (const LPNT point : shape.points) {
            body = UTLRECTUNIONEMPTIES(body, LRCT::Spanning(point, point));
        }
    }
    return body;
}

}  // namespace

void PartsSheet::AddLibrary(std::string_view name, std::span<const Part> parts) {
    body_ += Text({height_ + kHeadingHeight - 12, 10}, 16, "start", name) + '\n';
    height_ += kHeadingHeight;
    int left = 0;
    int rowHeight = 0;
    for (const Part& part : parts) {
        const LRCT body = BodyOf(part.symbol);
        const int width = std::max<int>(kCellWidth, body.right - body.left + 2 * kMargin);
        // Nine cells of 100 fill a row exactly. The exchange closes the row and resets its height,
        // so a too wide part at the start of a library adds no blank row.
        if (left + width > kSheetWidth) {
            height_ += std::exchange(rowHeight, 0);
            left = 0;
        }
        const int centre = left + width / 2;
        body_ += Text({height_ + kCaptionHeight, centre}, 9, "middle", part.type->name);
        // Centres the body in its cell: one from 0 to 60 in a first cell of 100 moves by 20. The
        // extra half pixel lets strokes one unit wide cover whole pixels.
        body_ += StrFormat("<g transform='translate(%ld.5 %ld.5)'>",
                           centre - (body.left + body.right) / 2,
                           height_ + kCaptionHeight + kMargin - body.top);
        for (const Shape& shape : part.symbol.shapes) body_ += Element(shape);
        for (const Pin& pin : part.symbol.pins) body_ += Elements(pin);
        body_ += "</g>\n";
        left += width;
        rowHeight = std::max<int>(rowHeight, kCaptionHeight + body.bottom - body.top + 2 * kMargin);
    }
    // The last row is closed here, since no further part wraps after it.
    height_ += rowHeight;
}

std::string PartsSheet::Svg() const {
    std::string svg = StrFormat("<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d'>\n",
                                kSheetWidth, height_);
    svg += kStyle;
    // SVG paints in document order, so the paper has to come before the body.
    svg += StrFormat("<rect class='paper' width='%d' height='%d'/>\n", kSheetWidth, height_);
    return svg + body_ + "</svg>\n";
}

}  // namespace library_builder
