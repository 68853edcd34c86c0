/*
 * Carries out the drawing operations with a painter that PainterFor supplies. The setters only
 * store values; each operation then passes its bounds to Begin, which gives up when nothing would
 * show, fetches the painter and renews its clip and mode if they are out of date. BeginShape adds
 * the pen and brush for shapes that Qt strokes, while level or upright lines and plain rectangles
 * are filled directly. The clip and mode are remembered between operations, so a subclass whose
 * painter loses its settings must call ForgetPainterState.
 */
#include "platform/qt/painter_surface.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

#include "platform/host_window.h"
#include "platform/qt/conversions.h"
#include "platform/qt/raster_image.h"
#include "platform/qt/real_font.h"
#include "platform/qt/sketch_cache.h"

namespace platform {
namespace {

constexpr int kWidestPen = 1000;
constexpr int kFullCircle = 360 * 16;  // Qt counts sixteenths of a degree.

// Black is all zeros in these bitwise operations. With Or, Xor and Clear, white therefore leaves
// the surface alone, while black paints black, inverts or paints white. The Not modes do the same
// with the source inverted. Copy falls through to Qt's default mode.
QPainter::CompositionMode CompositionOf(DrawMode mode) {
    switch (mode) {
        case DrawMode::Copy: break;
        case DrawMode::Or: return QPainter::RasterOp_SourceAndDestination;
        case DrawMode::Xor: return QPainter::RasterOp_NotSourceXorDestination;
        case DrawMode::Clear: return QPainter::RasterOp_NotSourceOrDestination;
        case DrawMode::NotCopy: return QPainter::RasterOp_NotSource;
        case DrawMode::NotOr: return QPainter::RasterOp_NotSourceAndDestination;
        case DrawMode::NotXor: return QPainter::RasterOp_SourceXorDestination;
        case DrawMode::NotClear: return QPainter::RasterOp_SourceOrDestination;
    }
    return QPainter::CompositionMode_SourceOver;
}

Qt::BrushStyle PatternOf(BrushStyle style) {
    switch (style) {
        case BrushStyle::None: break;
        case BrushStyle::Solid: return Qt::SolidPattern;
        case BrushStyle::Horizontal: return Qt::HorPattern;
        case BrushStyle::Vertical: return Qt::VerPattern;
        case BrushStyle::ForwardDiagonal: return Qt::FDiagPattern;
        case BrushStyle::BackwardDiagonal: return Qt::BDiagPattern;
        case BrushStyle::Cross: return Qt::CrossPattern;
        case BrushStyle::DiagonalCross: return Qt::DiagCrossPattern;
    }
    return Qt::NoBrush;
}

bool IsHatch(BrushStyle style) { return style != BrushStyle::None && style != BrushStyle::Solid; }

QRect Spanning(QPoint a, QPoint b) {
    // Both corners belong to the rectangle, so two equal points span one pixel, not none.
    return {QPoint(qMin(a.x(), b.x()), qMin(a.y(), b.y())),
            QPoint(qMax(a.x(), b.x()), qMax(a.y(), b.y()))};
}

// The pixel of a line that comes just before its end.
QPoint BeforeEnd(QPoint from, QPoint to) {
    // Dividing by the longer side gives a step of one pixel along it. From (0,0) to (10,4) the
    // step is (1, 0.4), rounded to (1,0), and the result is (9,4). The points must differ, which
    // DrawLine checks first.
    const QPointF delta = to - from;
    return to - (delta / qMax(qAbs(delta.x()), qAbs(delta.y()))).toPoint();
}

// Qt measures angles as if the oval were a circle.
int AngleOf(const Rect& oval, Point point) {
    // Offsets are scaled by the oval's size, and y is turned over because angles run
    // anticlockwise. In an oval 200 wide and 100 high at the origin, the point (200,0) gives 0.5
    // and 0.5, which is 45 degrees or 720 sixteenths.
    const double x = (point.x - (oval.left + oval.right) / 2.0) / oval.Width();
    const double y = ((oval.top + oval.bottom) / 2.0 - point.y) / oval.Height();
    return qRound(qRadiansToDegrees(std::atan2(y, x)) * 16);
}

int SweepOf(const Rect& oval, Point start, Point end) {
    // The sweep runs anticlockwise from start to end. Adding a full circle keeps the sum from
    // being negative: from 90 degrees to 0 it is (0 - 1440 + 5760) % 5760 = 4320, or 270 degrees.
    // Equal angles mean the whole oval.
    const int sweep = (AngleOf(oval, end) - AngleOf(oval, start) + kFullCircle) % kFullCircle;
    return sweep == 0 ? kFullCircle : sweep;
}

}  // namespace

void DrawImageInBands(QPainter& painter, const QRect& target, const QImage& image,
                      const QRect& source) {
    if (target.isEmpty() || source.isEmpty()) return;
    // The limit counts rows of the image, and this turns it into rows of the target. With 128
    // image rows on 32 target rows, a band is 64 * 32 / 128 = 16 rows high and takes 64 from the
    // image.
    const int perBand = qMax(1, kRowsDrawnAtOnce * target.height() / source.height());
    for (int top = 0; top < target.height(); top += perBand) {
        const int rows = qMin(perBand, target.height() - top);
        // Both edges are worked out from the top by the same formula, so each band begins at the
        // image row where the last one ended, whatever the rounding.
        const int from = source.top() + top * source.height() / target.height();
        const int to = source.top() + (top + rows) * source.height() / target.height();
        painter.drawImage(QRect(target.left(), target.top() + top, target.width(), rows), image,
                          QRect(source.left(), from, source.width(), to - from));
    }
}

void PainterSurface::SetFont(const FontSpec& font) {
    if (font == fontSpec_) return;
    fontSpec_ = font;
    // The lookup waits until Font() is next called, so a font that is set but not used costs
    // nothing.
    font_ = nullptr;
}

const RealFont& PainterSurface::Font() const {
    if (!font_) font_ = &RealFont::Find(fontSpec_, device_.dotsPerInch);
    return *font_;
}

FontMetrics PainterSurface::Metrics() const { return Font().Metrics(); }

int PainterSurface::TextWidth(std::string_view text) const { return Font().Width(text); }

void PainterSurface::SetClip(const std::optional<Rect>& clip) {
    if (clip == clip_) return;
    clip_ = clip;
    clipIsCurrent_ = false;
}

Rect PainterSurface::Clip() const {
    return clip_.value_or(Rect{0, 0, Extent().width, Extent().height});
}

void PainterSurface::SetUpdateRegion(const std::optional<QRegion>& region) {
    updateRegion_ = region;
    clipIsCurrent_ = false;
}

void PainterSurface::ForgetPainterState() {
    clipIsCurrent_ = false;
    // Copy must match the mode a fresh painter starts with, or Begin would leave out a change that
    // is needed.
    painterMode_ = DrawMode::Copy;
}

QPainter* PainterSurface::Begin(const QRect& bounds, DrawMode mode, const QRect& covered) {
    QRect visible = ToQt(Clip()) & QRect({}, ToQt(Extent()));
    // Only the region's bounding box is tested here. A shape in a gap between its rectangles gets
    // a painter, and the clip then hides it.
    if (updateRegion_) visible &= updateRegion_->boundingRect();
    if (!visible.intersects(bounds)) return nullptr;
    const bool isRegionClip = updateRegion_ && updateRegion_->rectCount() > 1;
    // A region of several rectangles may have gaps where the old pixels stay, so nothing is then
    // promised as covered.
    QPainter* painter = PainterFor(visible & bounds, isRegionClip ? QRect() : covered & visible);
    if (!painter) return nullptr;

    // These tests come after PainterFor, so that a painter forgotten during that call gets its
    // settings again.
    if (!clipIsCurrent_) {
        // The clip is not narrowed to this shape's bounds, so it stays right for the shapes that
        // follow.
        painter->setClipRect(visible);
        if (updateRegion_ && updateRegion_->rectCount() > 1) {
            painter->setClipRegion(*updateRegion_ & visible);
        }
        clipIsCurrent_ = true;
    }
    // Other devices, such as a printed page, ignore the draw mode and paint as in Copy.
    if (device_.isRaster && mode != painterMode_) {
        painter->setCompositionMode(CompositionOf(mode));
        painterMode_ = mode;
    }
    return painter;
}

QPainter* PainterSurface::BeginShape(const QRect& bounds) {
    if (bounds.isEmpty()) return nullptr;
    QPainter* painter = Begin(WithPen(bounds), mode_);
    if (!painter) return nullptr;
    painter->setPen(QtPen());
    painter->setBrush(QBrush(ColorToQt(brush_.color), PatternOf(brush_.style)));
    const bool hatched = IsHatch(brush_.style);
    if (hatched) painter->setBackground(ColorToQt(backgroundColor_));
    // Opaque mode fills the gaps of a hatch with the background colour. The painter keeps the mode
    // from one shape to the next, so it is set both ways.
    painter->setBackgroundMode(hatched ? Qt::OpaqueMode : Qt::TransparentMode);
    return painter;
}

int PainterSurface::PenWidth() const { return std::clamp(pen_.width, 1, kWidestPen); }

QPen PainterSurface::QtPen() const {
    if (pen_.style == PenStyle::None) return Qt::NoPen;
    QPen pen(ColorToQt(pen_.color), PenWidth(), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    if (pen_.style != PenStyle::Solid) {
        // Qt counts dashes in pen widths, so the device's scale is divided by the width. At six
        // times the screen's resolution a pen 2 wide has a unit of 3, and its long dash is 6 * 3 *
        // 2 = 36 dots. The lower limit of 1 makes dashes grow with a wide pen.
        const qreal unit = qMax(qreal(device_.dotsPerInch) / kScreenDotsPerInch / PenWidth(), 1.0);
        const bool dashed = pen_.style == PenStyle::Dashed;
        pen.setDashPattern({(dashed ? 6 : 2) * unit, (dashed ? 3 : 2) * unit});
        // The square cap would lengthen each dash at both ends and eat into the gaps.
        pen.setCapStyle(Qt::FlatCap);
    } else if (PenWidth() > 2) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

// A pen of odd width runs through the middle of pixels. Qt's one-pixel pen does so by itself.
QPointF PainterSurface::PenOffset() const {
    const bool isHairline = device_.isRaster && device_.pixelRatio * PenWidth() == 1;
    const bool centred = pen_.style != PenStyle::None && PenWidth() % 2 == 1 && !isHairline;
    // Around 0.5 a pen 3 wide covers -1 to 2, which is whole pixels; around 0 it would cover -1.5
    // to 1.5.
    return centred ? QPointF(0.5, 0.5) : QPointF();
}

// Qt's outline reaches one pixel beyond its rectangle, and its fill does not.
QRectF PainterSurface::OutlineOf(const Rect& rect) const {
    if (pen_.style == PenStyle::None) return ToQt(rect);
    // A rectangle from 0 to 10 gets an outline from 0 to 9, whose last pixel is the rectangle's
    // own last one.
    return QRectF(ToQt(rect)).adjusted(0, 0, -1, -1).translated(PenOffset());
}

QRect PainterSurface::WithPen(const QRect& bounds) const {
    // More than the half width a stroke needs, which leaves room for the pen's offset and for
    // rounding: 4 pixels for a pen 3 wide.
    const int reach = PenWidth() + 1;
    return bounds.adjusted(-reach, -reach, reach, reach);
}

void PainterSurface::DrawLine(Point from, Point to) {
    if (from == to || pen_.style == PenStyle::None) return;
    const QPoint first = ToQt(from);
    // The end pixel is left out, so joined lines do not paint their joint twice, which would undo
    // it when inverting.
    const QPoint last = BeforeEnd(first, ToQt(to));
    const QRect span = Spanning(first, last);
    QPainter* painter = Begin(WithPen(span), mode_);
    if (!painter) return;

    // Nearly every line of a circuit is level or upright, and filling is far quicker than stroking.
    if (span.width() == 1 || span.height() == 1) {
        if (pen_.style != PenStyle::Solid) return FillDashes(*painter, span);
        // An even width has its extra pixel above or to the left: a pen 4 wide on row 10 fills
        // rows 8 to 11. The ends grow by the same amounts, as with a square cap.
        const int before = PenWidth() / 2;
        const int after = PenWidth() - 1 - before;
        painter->fillRect(span.adjusted(-before, -before, after, after), ColorToQt(pen_.color));
        return;
    }
    // A hatched shape may have left opaque mode on, which would fill the gaps between dashes.
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setPen(QtPen());
    painter->drawLine(QLineF(first, last).translated(PenOffset()));
}

// Qt starts a pattern where it has clipped the line, so the dashes of a scrolled window would not
// meet those of the strip that is drawn afresh.
void PainterSurface::FillDashes(QPainter& painter, const QRect& span) {
    const QList<qreal> pattern = QtPen().dashPattern();
    const int width = PenWidth();
    // The pattern is in pen widths, so it is multiplied back into pixels.
    const int dash = qRound(pattern[0] * width);
    const int period = dash + qRound(pattern[1] * width);
    const bool level = span.height() == 1;
    const int start = level ? span.left() : span.top();
    const int end =
        level ? qMin(span.right() + 1, Extent().width) : qMin(span.bottom() + 1, Extent().height);
    const int across = (level ? span.top() : span.left()) - width / 2;
    const QColor color = ColorToQt(pen_.color);
    // A start before the edge moves on by whole periods, which skips hidden dashes and keeps the
    // others in place: -25 with a period of 9 becomes -7.
    for (int at = start < 0 ? start % period : start; at < end; at += period) {
        const int length = qMin(dash, end - at);
        painter.fillRect(
            level ? QRect(at, across, length, width) : QRect(across, at, width, length), color);
    }
}

QRect PainterSurface::OutlinedArea(const QRect& rect) const {
    const int width = pen_.style == PenStyle::None ? 0 : PenWidth();
    const int before = width / 2;
    // Without a pen this would be -1 and shrink the rectangle, so it is held at 0.
    const int after = qMax(width - 1 - before, 0);
    return rect.adjusted(-before, -before, after, after);
}

// No pixel is touched twice, which matters when inverting.
void PainterSurface::OutlineSolidly(QPainter& painter, const QRect& rect) {
    const int width = pen_.style == PenStyle::None ? 0 : PenWidth();
    const QRect outer = OutlinedArea(rect);
    const QRect inner = outer.adjusted(width, width, -width, -width);
    const QColor color = ColorToQt(pen_.color);
    // A rectangle too small to have an inside is all outline. Without a pen the inside is the
    // whole rectangle, which DrawRect has found not to be empty, so this is not reached.
    if (inner.isEmpty()) {
        painter.fillRect(outer, color);
        return;
    }
    if (brush_.style == BrushStyle::Solid) painter.fillRect(inner, ColorToQt(brush_.color));
    if (width == 0) return;
    // The top and bottom bars take the corners and the side bars fit between them. A 10 by 10 area
    // with a pen 2 wide gets two bars of 10 by 2 and two of 2 by 6.
    painter.fillRect(outer.left(), outer.top(), outer.width(), width, color);
    painter.fillRect(outer.left(), inner.bottom() + 1, outer.width(), width, color);
    painter.fillRect(outer.left(), inner.top(), width, inner.height(), color);
    painter.fillRect(inner.right() + 1, inner.top(), width, inner.height(), color);
}

void PainterSurface::DrawRect(const Rect& rect) {
    if (rect.IsEmpty()) return;
    // Dashed outlines and hatches need Qt's own pen and brush; the rest can be done with plain
    // fills.
    const bool isPlainPen = pen_.style == PenStyle::None || pen_.style == PenStyle::Solid;
    if (isPlainPen && !IsHatch(brush_.style)) {
        // A solid fill inside a solid outline leaves nothing of what was beneath.
        const bool isOpaque = mode_ == DrawMode::Copy && brush_.style == BrushStyle::Solid;
        const QRect covered = isOpaque ? OutlinedArea(ToQt(rect)) : QRect();
        if (QPainter* painter = Begin(WithPen(ToQt(rect)), mode_, covered))
            OutlineSolidly(*painter, ToQt(rect));
    } else if (QPainter* painter = BeginShape(ToQt(rect))) {
        painter->drawRect(OutlineOf(rect));
    }
}

void PainterSurface::DrawRoundRect(const Rect& rect, Size cornerOval) {
    if (QPainter* painter = BeginShape(ToQt(rect))) {
        // Qt wants radii, and the corner's oval is given by its full width and height.
        painter->drawRoundedRect(OutlineOf(rect), cornerOval.width / 2.0, cornerOval.height / 2.0);
    }
}

void PainterSurface::DrawOval(const Rect& rect) {
    if (rect.Width() <= 2 || rect.Height() <= 2) {
        DrawRect(rect);
    } else if (pen_.style == PenStyle::None && brush_.style == BrushStyle::Solid &&
               mode_ == DrawMode::Copy) {
        // Qt's bare fill would stick out of an outline drawn over it, which is how pictures draw.
        const Pen none = pen_;
        // The oval is drawn again with an outline in the brush's colour, and then the caller's pen
        // is put back.
        SetPen({.color = brush_.color});
        DrawOval(rect);
        SetPen(none);
    } else if (QPainter* painter = BeginShape(ToQt(rect))) {
        painter->drawEllipse(OutlineOf(rect));
    }
}

void PainterSurface::DrawArc(const Rect& oval, Point start, Point end) {
    if (QPainter* painter = BeginShape(ToQt(oval))) {
        painter->drawArc(OutlineOf(oval), AngleOf(oval, start), SweepOf(oval, start, end));
    }
}

void PainterSurface::DrawPie(const Rect& oval, Point start, Point end) {
    if (QPainter* painter = BeginShape(ToQt(oval))) {
        painter->drawPie(OutlineOf(oval), AngleOf(oval, start), SweepOf(oval, start, end));
    }
}

void PainterSurface::DrawPolygon(std::span<const Point> points) {
    if (points.size() < 2) return;
    QPolygon polygon;
    for (const Point point : points) polygon << ToQt(point);
    // The bounding rectangle includes its last row and column, so even a level polygon is one
    // pixel high and is not taken for empty.
    if (QPainter* painter = BeginShape(polygon.boundingRect())) {
        painter->drawPolygon(QPolygonF(polygon).translated(PenOffset()));
    }
}

void PainterSurface::DrawText(Point at, std::string_view text) {
    if (text.empty()) return;
    const RealFont& font = Font();
    const FontMetrics& metrics = font.Metrics();
    // The given point lies on the baseline. With an ascent of 12 and a descent of 4 the cells take
    // rows -12 to 3 around it.
    const QRect cells(0, -metrics.ascent, font.Width(text), metrics.ascent + metrics.descent);
    // Qt turns clockwise on a surface whose y runs down, so the sign is changed to make positive
    // angles anticlockwise.
    const QTransform placement = QTransform::fromTranslate(at.x, at.y).rotate(-fontSpec_.angle);
    // Glyphs can lean out of their cells, so the bounds get a margin: 7 pixels for an ascent of
    // 12.
    const int overhang = metrics.ascent / 2 + 1;
    const QRect bounds =
        placement.mapRect(cells).adjusted(-overhang, -overhang, overhang, overhang);
    QPainter* painter = Begin(bounds, DrawMode::Copy);
    if (!painter) return;

    // Filled before the painter is turned, so for slanted text this is the upright box around it.
    if (opaqueText_) painter->fillRect(placement.mapRect(cells), ColorToQt(backgroundColor_));
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setPen(ColorToQt(textColor_));
    if (fontSpec_.angle == 0) {
        font.Draw(*painter, ToQt(at), text);
        return;
    }
    painter->save();
    // Combined with the painter's present transform, since replacing that would lose the margins
    // of a printed page.
    painter->setTransform(placement, true);
    font.Draw(*painter, {}, text);
    painter->restore();
}

void PainterSurface::DrawImage(const Rect& rect, const Image& image) {
    if (QPainter* painter = Begin(ToQt(rect), DrawMode::Copy)) {
        // The cast is unchecked, so the image must be a RasterImage.
        painter->drawImage(ToQt(rect), static_cast<const RasterImage&>(image).Pixels());
    }
}

void PainterSurface::DrawIcon(Point topLeft, std::string_view sketch) {
    // A device that is not raster gets the sketch at four times its size, so that it has detail
    // for finer dots. The division below brings it back: 128 pixels cover 32 units.
    const int ratio = device_.isRaster ? device_.pixelRatio : 4;
    const QImage& icon = CachedSketch(sketch, ratio);
    const QRect rect(ToQt(topLeft), icon.size() / ratio);
    if (QPainter* painter = Begin(rect, DrawMode::Copy))
        DrawImageInBands(*painter, rect, icon, icon.rect());
}

}  // namespace platform
