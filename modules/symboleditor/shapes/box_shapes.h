// The shapes that their frame defines: rectangles, rounded rectangles and ovals.
#pragma once

#include "modules/symboleditor/shapes/shape.h"

namespace symboleditor {

class RectShape final : public TGShape {
public:
    RectShape(const LRCT& frame, const WINTOOL& tool) : TGShape(frame, tool) {}

    ShapeKind Kind() const override { return ShapeKind::Rect; }
    std::unique_ptr<TGShape> Clone() const override { return std::make_unique<RectShape>(*this); }

private:
    void DrawFigure(WinWindow& window, DrawPurpose purpose) const override;
};

class RoundedRectShape final : public TGShape {
public:
    RoundedRectShape(const LRCT& frame, const WINTOOL& tool) : TGShape(frame, tool) {}

    ShapeKind Kind() const override { return ShapeKind::RoundedRect; }
    std::unique_ptr<TGShape> Clone() const override {
        return std::make_unique<RoundedRectShape>(*this);
    }

private:
    void DrawFigure(WinWindow& window, DrawPurpose purpose) const override;
};

class OvalShape final : public TGShape {
public:
    OvalShape(const LRCT& frame, const WINTOOL& tool) : TGShape(frame, tool) {}

    ShapeKind Kind() const override { return ShapeKind::Oval; }
    std::unique_ptr<TGShape> Clone() const override { return std::make_unique<OvalShape>(*this); }
    bool HitTest(const WinWindow& window, LPNT point) const override;

private:
    void DrawFigure(WinWindow& window, DrawPurpose purpose) const override;
};

}  // namespace symboleditor
