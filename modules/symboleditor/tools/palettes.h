// The two palettes of a part editor. Both are children of the frame, to which they pass their keys,
// and are shown with it. The canvas must outlive them. Status() tells whether they were made.
#pragma once

#include "framework/dialogs/palette.h"
#include "modules/symboleditor/tools/tool_kind.h"

namespace symboleditor {

class TEditWin;

// Chooses the canvas's mouse tool.
class ToolPalette final : public PalPalette {
public:
    ToolPalette(TskVornModule* module, WinWindow& frame, TEditWin& canvas);

    void SelectTool(ToolKind kind);

    void PALCHANGE(int paletteId, int value) override;
    void WinKey(KeyPress key) override;

private:
    TEditWin& canvas_;
};

// Chooses colours, fill, line style and line width, and follows those of the selection.
class PalGraphics final : public PalPalette {
public:
    PalGraphics(TskVornModule* module, WinWindow& frame, TEditWin& canvas);

    void PALCHANGE(int paletteId, int value) override;
    void WINIDLEEXPIRY() override;
    void WinKey(KeyPress key) override;

private:
    TEditWin& canvas_;
    bool updating_ = false;
};

}  // namespace symboleditor
