// The tools that stretch a rubber band from where the button went down. Shift makes it square, and
// Control frees it from the grid.
#pragma once

#include "modules/symboleditor/tools/mouse_tool.h"

namespace symboleditor {

class LPRect : public LiteWProcess {
public:
    void MouseDown(const MouseEvent& mouse) override;
    void MouseMove(const MouseEvent& mouse) override;
    void MouseUp(const MouseEvent& mouse) override;

protected:
    explicit LPRect(TEditWin& canvas) : LiteWProcess(canvas, Gesture::Drag) {}
    virtual void Create(const MouseEvent& release) = 0;

    LPNT start_;
    LPNT end_;
};

// Draws lines, rectangles, rounded rectangles, ovals and quarters of ellipses.
class CreateShape final : public LPRect {
public:
    CreateShape(TEditWin& canvas, ToolKind kind) : LPRect(canvas), kind_(kind) {}
    void DrawFeedback() const override;

private:
    void Create(const MouseEvent& release) override;
    // Null while the band has no extent.
    std::unique_ptr<TGShape> BandShape() const;

    ToolKind kind_;
};

// Selects what lies within it or, with Control, what it touches. Shift adds to the selection.
class Marquee final : public LPRect {
public:
    Marquee(TEditWin& canvas, LPNT from);
    void DrawFeedback() const override;

private:
    void Create(const MouseEvent& release) override;
};

}  // namespace symboleditor
