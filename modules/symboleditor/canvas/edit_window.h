// The canvas of a part editor, on which the symbol is drawn. It holds the drawing, the looks of new
// shapes, the grids and the mouse tool. A hidden editor's canvas is made but never shown.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "framework/windows/win_window.h"
#include "modules/symboleditor/canvas/grids.h"
#include "modules/symboleditor/canvas/page_view.h"
#include "modules/symboleditor/canvas/selection_commands.h"
#include "modules/symboleditor/canvas/symbol_clipboard.h"
#include "modules/symboleditor/canvas/symbol_drawing.h"
#include "modules/symboleditor/shapes/pin_shape.h"
#include "modules/symboleditor/shapes/text_shape.h"
#include "modules/symboleditor/tools/tool_kind.h"

namespace symboleditor {

class LiteWProcess;

enum class CanvasCommand {
    Undo,
    Cut,
    Copy,
    Paste,
    Duplicate,
    Clear,
    SelectAll,
    BringToFront,
    SendToBack,
    Group,
    Ungroup,
    AlignLeft,
    AlignRight,
    AlignTop,
    AlignBottom,
    MoveToGrid,
    Enlarge,
    NormalSize,
    Reduce,
    Font,
    Grids,
};

struct CanvasMenuState {
    bool hasObjects = false;
    bool hasSelection = false;
    bool canPaste = false;
    bool canUndo = false;
    int rotation = 0;
    EUTLANCHOR justification = EUTLANCHOR::TopLeft;
};

class TEditWin final : public WinWindow {
public:
    // Makes the native window, hidden; see WinIsCreated. Keys are passed to the frame's WinKey.
    TEditWin(TskVornModule* module, WinWindow* frame);
    ~TEditWin() override;

    // Give it the pin list with Drawing().SetPinList.
    SymbolDrawing& Drawing() { return drawing_; }
    // A text that is still being typed counts.
    bool IsChanged() const { return drawing_.IsChanged() || textEdit_.has_value(); }
    void MarkSaved() { drawing_.SetChanged(false); }

    const Grids& GetGrids() const { return grids_; }
    void SetGrids(const Grids& grids);

    // What new shapes and texts get.
    const WINTOOL& Attributes() const { return attributes_; }
    const TextStyle& CurrentTextStyle() const { return textStyle_; }
    const WinFont& CurrentFont() const { return textStyle_.font; }

    // New shapes go on top, unselected, and join the present undo step.
    void CreateRect(const LRCT& frame);
    void CreateText(LPNT at, EUTLANCHOR anchor, std::string_view text, const WinFont& font);
    // The entry and the shape are linked both ways.
    TPinShape& CreatePin(PinForm form, LPNT innerEnd, int steps, PinEntry& entry);
    // A pin that is not yet on the canvas.
    std::unique_ptr<TPinShape> MakePin(PinForm form, LPNT innerEnd, int steps) const;

    // The part's picture, in canvas coordinates; its frame starts on the grid. Null, with an error
    // pending, if the symbol is too large for a picture.
    std::unique_ptr<PicPicture> CaptureSymbol();

    // Menus and palettes. Looks go to the selection or, without one, to the shapes yet to be drawn.
    void Run(CanvasCommand command);
    void SetRotation(int degrees);
    void SetJustification(EUTLANCHOR justification);
    void SetToolPart(const WINTOOL& tool, ToolPart part);
    void ChooseTool(ToolKind kind);
    CanvasMenuState MenuState() const;
    // The looks of the only selected shape, or else those of new shapes.
    const WINTOOL& ShownTool() const;

    // Editing in place, for the text tool.
    void EditText(TextShape& text, LPNT click);
    void EditNewText(LPNT at);

    void WinUpdate(const LRCT& area) override;
    void WinSize(int32_t height, int32_t width) override;
    void WINVSCROLL(ScrollAction action, int position) override;
    void WINHSCROLL(ScrollAction action, int position) override;
    void WINMOUSEDOWN(const MouseEvent& mouse) override;
    void WinMouseUp(const MouseEvent& mouse) override;
    void WINMOUSEDBL(const MouseEvent& mouse) override;
    void WinMouseMove(const MouseEvent& mouse) override;
    void WINIDLEEXPIRY() override;
    void WinKey(KeyPress key) override;
    void WinEditTextInRectDone(int id, const InPlaceResult& result) override;

private:
    struct TextEdit {
        TextShape* shape;  // Null for a new text.
        LPNT at;
        TextStyle style;
    };

    void ReadSettings();
    void DrawShapes(const LRCT& area);
    void CancelDrag();
    void ChooseFont();
    const TextStyle& ShownTextStyle() const;
    void SetTextPart(const TextStyle& style, TextPart part);
    void StartTextEdit(TextEdit edit, InPlaceEdit field);
    void EndTextEdit();
    void EndTool();
    void EndToolIfDone();

    SymbolDrawing drawing_{*this};
    PageView view_{*this};
    Grids grids_;
    Colour gridColour_ = {};
    WINTOOL attributes_;
    TextStyle textStyle_;
    WinFont pinFont_;
    SymbolClipboard clipboard_{*this};
    ToolKind toolKind_ = ToolKind::Select;
    std::unique_ptr<LiteWProcess> tool_;
    std::optional<TextEdit> textEdit_;
};

}  // namespace symboleditor
