// A part of an ellipse. Its frame is that of the whole ellipse; its bounds are the curve's.
#pragma once

#include "modules/symboleditor/shapes/shape.h"

namespace symboleditor {

class ArcShape final : public TGShape {
public:
    static constexpr ShapeKind kKind = ShapeKind::Arc;

    // Anticlockwise, from the ray through `start` to that through `end`. The same ray twice gives
    // the whole ellipse.
    ArcShape(const LRCT& frame, LPNT start, LPNT end, const WINTOOL& tool);

    ShapeKind Kind() const override { return kKind; }
    std::unique_ptr<TGShape> Clone() const override { return std::make_unique<ArcShape>(*this); }
    void RestoreFrom(TGShape& snapshot) override;
    LRCT Bounds() const override;
    bool HitTest(const WinWindow& window, LPNT point) const override;
    void Transform(const SizeChange& change) override;

private:
    void DrawFigure(WinWindow& window, DrawPurpose purpose) const override;
    bool HasSameFigure(const TGShape& other) const override;
    bool Covers(double angle) const;

    double startAngle_;
    double endAngle_;
};

}  // namespace symboleditor
