// Shapes that are moved, resized and recoloured as one. Pins cannot be among them.
#pragma once

#include <utility>

#include "modules/symboleditor/shapes/shape_list.h"

namespace symboleditor {

class TGroupShape final : public TGShape {
public:
    static constexpr ShapeKind kKind = ShapeKind::Group;

    // At least one child.
    TGroupShape(ShapeList children, const WINTOOL& tool);

    ShapeList TakeChildren() { return std::exchange(children_, {}); }

    ShapeKind Kind() const override { return kKind; }
    std::unique_ptr<TGShape> Clone() const override;
    void RestoreFrom(TGShape& snapshot) override;
    void SetToolPart(const WINTOOL& tool, ToolPart part) override;
    LRCT DrawnRect(const WinWindow& window) const override;
    bool HitTest(const WinWindow& window, LPNT point) const override;
    void Offset(LPNT by) override;
    void Transform(const SizeChange& change) override;

private:
    void DrawFigure(WinWindow& window, DrawPurpose purpose) const override;
    bool HasSameFigure(const TGShape&) const override { return false; }

    ShapeList children_;
};

}  // namespace symboleditor
