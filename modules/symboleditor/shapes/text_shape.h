// Free text, anchored at a point. Its frame follows from the text, so it cannot be resized.
#pragma once

#include <string>
#include <string_view>

#include "framework/drawing/font.h"
#include "modules/symboleditor/shapes/shape.h"

namespace symboleditor {

struct TextStyle {
    WinFont font;
    EUTLANCHOR justification = EUTLANCHOR::TopLeft;
};

enum class TextPart { Face, Rotation, Justification };  // Face: also the size and the style.

void CopyTextPart(const TextStyle& from, TextPart part, TextStyle& to);

// The window is needed to measure the text.
class TextShape final : public TGShape {
public:
    static constexpr ShapeKind kKind = ShapeKind::Text;

    TextShape(WinWindow& window, LPNT anchor, std::string_view text, TextStyle style,
              const WINTOOL& tool);

    LPNT Anchor() const { return anchor_; }
    const std::string& Text() const { return text_; }
    const TextStyle& Style() const { return style_; }
    void SetText(WinWindow& window, std::string_view text);
    void SetFont(WinWindow& window, const TextStyle& style, TextPart part);

    ShapeKind Kind() const override { return kKind; }
    std::unique_ptr<TGShape> Clone() const override;
    void RestoreFrom(TGShape& snapshot) override;
    // Only the colours apply.
    void SetToolPart(const WINTOOL& tool, ToolPart part) override;
    std::optional<HandleGrip> HitResizeHandle(const WinWindow&, LPNT) const override { return {}; }
    void Offset(LPNT by) override;
    void Transform(const SizeChange&) override {}
    void DrawHandles(WinWindow& window) const override;

private:
    void DrawFigure(WinWindow& window, DrawPurpose purpose) const override;
    bool HasSameFigure(const TGShape&) const override { return false; }
    void Measure(WinWindow& window);

    LPNT anchor_;
    std::string text_;
    TextStyle style_;
};

}  // namespace symboleditor
