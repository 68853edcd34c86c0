// A polygon. Its frame is the box of its points.
#pragma once

#include <vector>

#include "modules/symboleditor/shapes/shape.h"

namespace symboleditor {

class PolyShape final : public TGShape {
public:
    static constexpr ShapeKind kKind = ShapeKind::Polygon;

    // At least one point.
    PolyShape(std::vector<LPNT> points, const WINTOOL& tool);

    const std::vector<LPNT>& Points() const { return points_; }

    ShapeKind Kind() const override { return kKind; }
    std::unique_ptr<TGShape> Clone() const override { return std::make_unique<PolyShape>(*this); }
    void RestoreFrom(TGShape& snapshot) override;
    // Only the edges between its points are hit, even if it is filled.
    bool HitTest(const WinWindow& window, LPNT point) const override;
    void Offset(LPNT by) override;
    void Transform(const SizeChange& change) override;

private:
    void DrawFigure(WinWindow& window, DrawPurpose purpose) const override;
    bool HasSameFigure(const TGShape& other) const override;

    std::vector<LPNT> points_;
};

}  // namespace symboleditor
