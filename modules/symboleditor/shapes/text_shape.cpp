/*
 * Keeps a text, its anchor and its style, and derives the frame from the three. The constructor,
 * SetText and SetFont therefore end by calling Measure, which needs a window. Offset and
 * RestoreFrom have no window and do not measure: they leave the base part to TGShape and update
 * the text's own fields themselves.
 */
#include "modules/symboleditor/shapes/text_shape.h"

#include <utility>

#include "framework/drawing/tool_scope.h"
#include "modules/clients/design_codes.h"
#include "modules/symboleditor/shapes/font_scope.h"

namespace symboleditor {

// The two colours of the font belong to no part and stay as they are in the target; TextShape
// changes them through SetToolPart.
void CopyTextPart(const TextStyle& from, TextPart part, TextStyle& to) {
    switch (part) {
        case TextPart::Face:
            to.font.face = from.font.face;
            to.font.size = from.font.size;
            to.font.style = from.font.style;
            to.font.opaque = from.font.opaque;
            break;
        case TextPart::Rotation: to.font.angle = from.font.angle; break;
        case TextPart::Justification: to.justification = from.justification; break;
    }
}

TextShape::TextShape(WinWindow& window, LPNT anchor, std::string_view text, TextStyle style,
                     const WINTOOL& tool)
    : TGShape({}, tool), anchor_(anchor), text_(text), style_(std::move(style)) {
    tool_.brushKind = BrushKind::Background;  // So that the whole box can be clicked.
    tool_.penWidth = 1;
    Measure(window);
}

void TextShape::Measure(WinWindow& window) {
    // The font has to be in the window while the text is measured, or the frame would fit another
    // font.
    const FontScope font(window, style_.font);
    frame_ = window.WinSizeTextInRect(anchor_, style_.justification, {}, text_);
}

void TextShape::SetText(WinWindow& window, std::string_view text) {
    text_ = text;
    Measure(window);
}

void TextShape::SetFont(WinWindow& window, const TextStyle& style, TextPart part) {
    CopyTextPart(style, part, style_);
    Measure(window);
}

std::unique_ptr<TGShape> TextShape::Clone() const { return std::make_unique<TextShape>(*this); }

// The snapshot must be a TextShape, since the cast is unchecked. Its text and style are moved out,
// so it can serve for one restore.
void TextShape::RestoreFrom(TGShape& snapshot) {
    TGShape::RestoreFrom(snapshot);
    auto& earlier = static_cast<TextShape&>(snapshot);
    anchor_ = earlier.anchor_;
    text_ = std::move(earlier.text_);
    style_ = std::move(earlier.style_);
}

void TextShape::SetToolPart(const WINTOOL& tool, ToolPart part) {
    // Each colour is held twice, in the font for the text and in the tool for the shape, and both
    // copies must change together.
    if (part == ToolPart::PenColour) style_.font.textColour = tool_.foreColour = tool.foreColour;
    if (part == ToolPart::FillColour) style_.font.backColour = tool_.backColour = tool.backColour;
}

void TextShape::Offset(LPNT by) {
    TGShape::Offset(by);
    anchor_ += by;
}

void TextShape::DrawHandles(WinWindow& window) const {
    TGShape::DrawHandles(window);
    const WinToolScope tool(window, {.penWidthScaled = false, .mode = DrawMode::Xor});
    // Two strokes through the anchor, vertical and then horizontal, each reaching one grid step to
    // either side.
    for (const LPNT arm : {LPNT{kGridStep, 0}, LPNT{0, kGridStep}}) {
        window.WinMoveTo(anchor_ - arm);
        window.WinDrawLine(anchor_ + arm);
    }
}

void TextShape::DrawFigure(WinWindow& window, DrawPurpose purpose) const {
    // Feedback shows the frame alone, without selecting a font or drawing the text.
    if (purpose == DrawPurpose::Feedback) return window.WinDrawRect(frame_);
    const FontScope font(window, style_.font);
    window.WinDrawTextInRect(anchor_, style_.justification, TextBlockFlag::Transparent, text_);
}

}  // namespace symboleditor
