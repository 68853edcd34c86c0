// The base of the mouse tools. The canvas holds at most one, hands it every mouse event, lets it
// draw over the symbol at each repaint, and destroys it once it is done.
#pragma once

#include <memory>
#include <optional>

#include "framework/windows/window_events.h"
#include "modules/symboleditor/tools/tool_kind.h"

namespace symboleditor {

class TEditWin;
class TGShape;

class LiteWProcess {
public:
    virtual ~LiteWProcess();
    LiteWProcess(const LiteWProcess&) = delete;
    LiteWProcess& operator=(const LiteWProcess&) = delete;

    virtual void MouseDown(const MouseEvent& /*mouse*/) {}
    virtual void MouseMove(const MouseEvent& /*mouse*/) {}
    virtual void MouseUp(const MouseEvent& /*mouse*/) {}
    virtual void MouseDouble() {}
    virtual void Idle() {}
    // The user has turned to something else: what is worth keeping is kept.
    virtual void Finish() { done_ = true; }
    bool IsDone() const { return done_; }
    // A drag holds the mouse until its button is released.
    bool IsDrag() const { return gesture_ == Gesture::Drag; }

    virtual void DrawFeedback() const {}
    // While the selection is being dragged: how far from its place it is to be shown.
    virtual std::optional<LPNT> CarriedBy() const { return std::nullopt; }

protected:
    enum class Gesture { Clicks, Drag };
    LiteWProcess(TEditWin& canvas, Gesture gesture);

    // To the shapes' grid, unless Control is held.
    LPNT Snapped(LPNT point, const MouseEvent& mouse) const;
    void FeedbackChanged();
    // As an undo step of its own.
    void Place(std::unique_ptr<TGShape> shape);

    TEditWin& canvas_;

private:
    Gesture gesture_;
    bool done_ = false;
};

// Any kind but Select.
std::unique_ptr<LiteWProcess> MakeDrawingTool(TEditWin& canvas, ToolKind kind);

}  // namespace symboleditor
