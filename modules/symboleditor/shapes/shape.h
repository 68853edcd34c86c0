// The base of everything that a symbol is drawn with. A shape knows its geometry and its looks;
// selecting, undoing and repainting are the business of the SymbolDrawing that holds it.
//
// Where a shape is given a window, margins are counted in that window's pixels, so they stay the
// same size on the screen at every zoom.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/util/geometry.h"
#include "framework/drawing/tool.h"
#include "modules/symboleditor/shapes/size_change.h"

class WinWindow;

namespace symboleditor {

class SymbolDrawing;

enum class ShapeKind { Line, Rect, RoundedRect, Oval, Arc, Polygon, Text, Pin, Group };

enum class DrawPurpose {
    Store,  // The part's picture: pins leave only their brackets and bubbles.
    Screen,
    Carry,     // The clipboard and drags: pins also mark the edge of the body.
    Feedback,  // An inverting outline.
};

enum class ToolPart { PenColour, FillColour, PenWidth, PenKind, Fill };

void CopyToolPart(const WINTOOL& from, ToolPart part, WINTOOL& to);
// The hollow, inverting form of a tool.
WINTOOL FeedbackTool(WINTOOL tool);
LRCT GrownByPixels(const WinWindow& window, const LRCT& rect, int pixels);
LRCT GrownByPixels(const WinWindow& window, const LRCT& rect, int across, int down);
// Windows leave out a rectangle's bottom and right edges; a shape's frame includes them.
LRCT WithLastPixel(const LRCT& frame);

class TGShape {
public:
    virtual ~TGShape() = default;
    TGShape& operator=(const TGShape&) = delete;

    virtual ShapeKind Kind() const = 0;
    // The copy has no owner and is not selected.
    virtual std::unique_ptr<TGShape> Clone() const = 0;
    // Takes the geometry and looks of an earlier clone of this shape, which is used up.
    virtual void RestoreFrom(TGShape& snapshot);

    // Null unless the shape lies directly on a canvas.
    SymbolDrawing* Owner() const { return owner_; }
    bool IsSelected() const { return selected_; }
    const WINTOOL& Tool() const { return tool_; }
    virtual void SetToolPart(const WINTOOL& tool, ToolPart part);

    // What the shape is aligned and snapped by.
    const LRCT& Frame() const { return frame_; }
    // The box of the figure itself, without the width of the pen.
    virtual LRCT Bounds() const { return frame_; }
    // All that drawing the shape touches.
    virtual LRCT DrawnRect(const WinWindow& window) const;
    // The box within which clicks and marquees find the shape.
    virtual LRCT InvalidRect(const WinWindow& window) const;
    // What the shape adds to the frame of the part's picture.
    virtual std::optional<LRCT> ExportRect(const WinWindow& window) const;

    // A hollow shape is hit only near its outline.
    virtual bool HitTest(const WinWindow& window, LPNT point) const;
    bool InMarquee(const WinWindow& window, const LRCT& marquee, bool touchingCounts) const;
    virtual std::optional<HandleGrip> HitResizeHandle(const WinWindow& window, LPNT point) const;

    virtual void Offset(LPNT by);
    // About the corner opposite the change's handle.
    void Resize(const SizeChange& change);
    // About the origin.
    virtual void Transform(const SizeChange& change);

    void Draw(WinWindow& window, DrawPurpose purpose) const;
    // Shows the shape as selected, by inverting.
    virtual void DrawHandles(WinWindow& window) const;

    // A picture holds a filled shape as two figures, its fill and its outline. If `other` is this
    // shape's second half, takes on its looks and answers true.
    bool MergeWith(const TGShape& other);

protected:
    TGShape(const LRCT& frame, const WINTOOL& tool) : frame_(frame), tool_(tool) {}
    TGShape(const TGShape& other) : frame_(other.frame_), tool_(other.tool_) {}

    // With the shape's tool already set.
    virtual void DrawFigure(WinWindow& window, DrawPurpose purpose) const = 0;
    virtual std::vector<Handle> Handles() const;
    // `other` is of the same kind.
    virtual bool HasSameFigure(const TGShape& other) const;

    LRCT frame_;
    WINTOOL tool_;

private:
    friend class SymbolDrawing;
    SymbolDrawing* owner_ = nullptr;
    bool selected_ = false;
};

// Null for a shape of another kind.
template <typename Shape>
Shape* ShapeAs(TGShape* shape) {
    return shape && shape->Kind() == Shape::kKind ? static_cast<Shape*>(shape) : nullptr;
}

}  // namespace symboleditor
