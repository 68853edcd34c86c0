// Something to draw on: a window, an image or a printed page. Drawing is allowed at any time. Every
// setting holds until it is changed, and setting what is already set costs next to nothing.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/color.h"
#include "platform/font.h"
#include "platform/geometry.h"

namespace platform {

class Image;

enum class PenStyle { None, Solid, Dotted, Dashed, RubberBand };

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;  // Less than 1 counts as 1.
    Color color = kBlack;
    friend bool operator==(const Pen&, const Pen&) = default;
};

// The gaps of a hatch take the background colour.
enum class BrushStyle {
    None,
    Solid,
    Horizontal,
    Vertical,
    ForwardDiagonal,
    BackwardDiagonal,
    Cross,
    DiagonalCross,
};

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Color color = kWhite;
    friend bool operator==(const Brush&, const Brush&) = default;
};

// How pen and brush combine with what is there. Black counts as ink: Xor with black inverts, Or
// adds ink and Clear takes it away. The Not modes invert the source first. A printer only copies.
enum class DrawMode { Copy, Or, Xor, Clear, NotCopy, NotOr, NotXor, NotClear };

class Surface {
public:
    virtual void SetPen(const Pen& pen) = 0;
    virtual void SetBrush(const Brush& brush) = 0;
    virtual void SetDrawMode(DrawMode mode) = 0;
    virtual void SetTextColor(Color color) = 0;
    virtual void SetBackgroundColor(Color color) = 0;
    // Whether a text's cells are first filled with the background colour.
    virtual void SetOpaqueText(bool opaque) = 0;
    virtual void SetFont(const FontSpec& font) = 0;

    // Of the font that is set.
    virtual FontMetrics Metrics() const = 0;
    virtual int TextWidth(std::string_view text) const = 0;

    // Nothing removes the clip; Clip then gives the whole surface.
    virtual void SetClip(const std::optional<Rect>& clip) = 0;
    virtual Rect Clip() const = 0;
    virtual Size Extent() const = 0;

    // Without the pixel at `to`. A wider pen is centred on the line.
    virtual void DrawLine(Point from, Point to) = 0;

    // Shapes are filled with the brush and outlined with the pen. With a one-pixel pen or none they
    // cover exactly their rectangle.
    virtual void DrawRect(const Rect& rect) = 0;
    virtual void DrawRoundRect(const Rect& rect, Size cornerOval) = 0;
    virtual void DrawOval(const Rect& rect) = 0;
    // Anticlockwise from the ray through `start` to the ray through `end`; equal rays give the
    // whole oval. An arc uses the pen alone.
    virtual void DrawArc(const Rect& oval, Point start, Point end) = 0;
    virtual void DrawPie(const Rect& oval, Point start, Point end) = 0;
    virtual void DrawPolygon(std::span<const Point> points) = 0;

    // `at` is the start of the baseline, about which a turned font turns. Texts, images and icons
    // ignore the draw mode.
    virtual void DrawText(Point at, std::string_view text) = 0;
    // Stretched to fill the rectangle.
    virtual void DrawImage(const Rect& rect, const Image& image) = 0;
    virtual void DrawIcon(Point topLeft, std::string_view sketch) = 0;

    // Black outside the surface, and on a printer.
    virtual Color PixelAt(Point point) const = 0;

protected:
    ~Surface() = default;
};

}  // namespace platform
