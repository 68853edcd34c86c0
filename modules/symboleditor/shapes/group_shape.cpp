#include "modules/symboleditor/shapes/group_shape.h"

#include "framework/windows/win_window.h"

namespace symboleditor {

TGroupShape::TGroupShape(ShapeList children, const WINTOOL& tool)
    : TGShape(children.front()->Bounds(), tool), children_(std::move(children)) {
    for (const auto& child : children_) frame_ = UTLRECTUNIONEMPTIES(frame_, child->Bounds());
}

std::unique_ptr<TGShape> TGroupShape::Clone() const {
    ShapeList copies;
    for (const auto& child : children_) copies.push_back(child->Clone());
    auto copy = std::make_unique<TGroupShape>(std::move(copies), tool_);
    copy->frame_ = frame_;
    return copy;
}

void TGroupShape::RestoreFrom(TGShape& snapshot) {
    TGShape::RestoreFrom(snapshot);
    children_ = static_cast<TGroupShape&>(snapshot).TakeChildren();
}

void TGroupShape::SetToolPart(const WINTOOL& tool, ToolPart part) {
    for (const auto& child : children_) child->SetToolPart(tool, part);
    TGShape::SetToolPart(tool, part);
}

// Thick pens reach beyond the frame, and so may texts, which resizing leaves alone.
LRCT TGroupShape::DrawnRect(const WinWindow& window) const {
    return UTLRECTUNION(WithLastPixel(frame_), DrawnBox(window, children_));
}

bool TGroupShape::HitTest(const WinWindow& window, LPNT point) const {
    return HitObject(window, children_, point) != nullptr;
}

void TGroupShape::Offset(LPNT by) {
    for (const auto& child : children_) child->Offset(by);
    TGShape::Offset(by);
}

void TGroupShape::Transform(const SizeChange& change) {
    for (const auto& child : children_) child->Transform(change);
    TGShape::Transform(change);
}

void TGroupShape::DrawFigure(WinWindow& window, DrawPurpose purpose) const {
    if (purpose == DrawPurpose::Feedback) return window.WinDrawRect(WithLastPixel(frame_));
    DrawList(window, children_, purpose);
}

}  // namespace symboleditor
