// The tools that work by clicks: polygons, texts and pins.
#pragma once

#include <optional>
#include <vector>

#include "modules/symboleditor/shapes/pin_shape.h"
#include "modules/symboleditor/tools/mouse_tool.h"

namespace symboleditor {

// Each click adds a corner; a double click, or choosing another tool, closes the polygon.
class CreatePoly final : public LiteWProcess {
public:
    explicit CreatePoly(TEditWin& canvas) : LiteWProcess(canvas, Gesture::Clicks) {}

    void MouseDown(const MouseEvent& mouse) override;
    void MouseMove(const MouseEvent& mouse) override;
    void MouseDouble() override { Finish(); }
    void Finish() override;
    void DrawFeedback() const override;

private:
    std::vector<LPNT> points_;
    LPNT bandEnd_;
};

// Edits the text under the click, or starts a new one there.
class CreateText final : public LiteWProcess {
public:
    explicit CreateText(TEditWin& canvas) : LiteWProcess(canvas, Gesture::Clicks) {}

    void MouseDown(const MouseEvent& mouse) override;
};

// A ghost of the pin follows the mouse on the pin grid, and a click places the pin there.
class LPPin final : public LiteWProcess {
public:
    LPPin(TEditWin& canvas, ToolKind kind);

    void MouseDown(const MouseEvent& mouse) override;
    void MouseMove(const MouseEvent& mouse) override;
    void Idle() override;
    void DrawFeedback() const override;

private:
    void ShowGhost(std::optional<LPNT> at);

    PinForm form_;
    std::optional<LPNT> ghost_;
};

}  // namespace symboleditor
