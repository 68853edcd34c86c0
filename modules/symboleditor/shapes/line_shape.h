// A straight line: one of the two diagonals of its frame.
#pragma once

#include "modules/symboleditor/shapes/shape.h"

namespace symboleditor {

class LineShape final : public TGShape {
public:
    static constexpr ShapeKind kKind = ShapeKind::Line;

    LineShape(LPNT from, LPNT to, const WINTOOL& tool);

    // From left to right; a vertical line runs downwards.
    LPNT Start() const { return {rises_ ? frame_.bottom : frame_.top, frame_.left}; }
    LPNT End() const { return {rises_ ? frame_.top : frame_.bottom, frame_.right}; }

    ShapeKind Kind() const override { return kKind; }
    std::unique_ptr<TGShape> Clone() const override { return std::make_unique<LineShape>(*this); }
    void RestoreFrom(TGShape& snapshot) override;
    LRCT DrawnRect(const WinWindow& window) const override;
    bool HitTest(const WinWindow& window, LPNT point) const override;
    void Transform(const SizeChange& change) override;

private:
    void DrawFigure(WinWindow& window, DrawPurpose purpose) const override;
    std::vector<Handle> Handles() const override;
    bool HasSameFigure(const TGShape&) const override { return false; }

    bool rises_;  // Joins the bottom-left and top-right corners, as a horizontal line does.
};

}  // namespace symboleditor
