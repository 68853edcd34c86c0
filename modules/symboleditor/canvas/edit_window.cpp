/*
 * Receives the canvas's mouse, key, scroll and paint events and turns them into changes of the
 * drawing, mostly by handing them on: the mouse to the current tool, commands to functions for the
 * selection, zooming and scrolling to the page view. A tool and a text typed in place can both be
 * pending. Commands and mouse presses first drop a drag and end the typing, so that the text
 * reaches the drawing before anything else changes it. New looks go to the selection or, without
 * one, to the defaults that later shapes are made with.
 */
#include "modules/symboleditor/canvas/edit_window.h"

#include <utility>

#include "core/strings/bounded_string.h"
#include "framework/controls/cursors.h"
#include "framework/dialogs/common_dialogs.h"
#include "framework/drawing/font_settings.h"
#include "framework/pictures/picture.h"
#include "modules/clients/drawing_interface.h"
#include "modules/symboleditor/canvas/grids_dialog.h"
#include "modules/symboleditor/canvas/picture_capture.h"
#include "modules/symboleditor/pins/pin_list.h"
#include "modules/symboleditor/shapes/box_shapes.h"
#include "modules/symboleditor/tools/mouse_tool.h"
#include "modules/symboleditor/tools/select_tools.h"
#include "resources/symboleditor/ids.h"

namespace symboleditor {
namespace {

constexpr std::string_view kSection = "KzdEditor";
constexpr Colour kDefaultGridColour = ColourFromRgb(0x208080);
constexpr int kTextEditId = 1;
constexpr int kNewTextLimit = 1000;
constexpr int kEditedTextLimit = 10000;

// The setting counts grid steps. A value outside 1 to 100 leaves `size` as it was, which for a new
// canvas is the default in Grids.
void ReadGridSteps(std::string_view key, int32_t& size) {
    constexpr int32_t kMostSteps = 100;
    const int32_t steps = StrToLong(INIGETSTRING(EINIFILE::Main, kSection, key));
    if (steps >= 1 && steps <= kMostSteps) size = steps * kGridStep;
}

int CursorOf(ToolKind kind) {
    if (kind == ToolKind::Select) return kCursorArrow;
    if (kind == ToolKind::Text) return kCursorIBeam;
    return IsPinTool(kind) ? kCursorMove : kCursorCross;
}

}  // namespace

TEditWin::TEditWin(TskVornModule* module, WinWindow* frame)
    : WinWindow(module, frame, EWINLAYER::Document, EWINNAVIGATE::None) {
    WINCREATERES(res::kCanvasWindow);
    ReadSettings();
    WINFONTSET(textStyle_.font);
    // The scroll ranges are worked out from the client size in logical units, so the scale must be
    // set before them.
    view_.ApplyScale();
    view_.UpdateScrollBars();
    WINMOUSEMOVEON();
}

// The native window goes first: its last events still find the members.
TEditWin::~TEditWin() {
    // Once the record is gone, a late WinEditTextInRectDone returns without touching the drawing.
    textEdit_.reset();
    tool_.reset();
    WinDestroy();
}

void TEditWin::ReadSettings() {
    pinFont_ = SxmGetCurrentFontInfo(TextKind::PinNumber);
    textStyle_.font =
        INIGETFONT(EINIFILE::Main, kSection, "Font", SxmGetCurrentFontInfo(TextKind::Symbol));
    ReadGridSteps("GridSize", grids_.gridSize);
    ReadGridSteps("SnapSize", grids_.snapSize);
    ReadGridSteps("PinSnapSize", grids_.pinSnapSize);
    gridColour_ = INIGETCOLOR(EINIFILE::Main, kSection, "GridColor", kDefaultGridColour);
}

void TEditWin::SetGrids(const Grids& grids) {
    grids_ = grids;
    WINRECTINVALIDATE();
}

// Making shapes

void TEditWin::CreateRect(const LRCT& frame) {
    drawing_.AddToList(std::make_unique<RectShape>(frame, attributes_));
}

void TEditWin::CreateText(LPNT at, EUTLANCHOR anchor, std::string_view text, const WinFont& font) {
    drawing_.AddToList(
        std::make_unique<TextShape>(*this, at, text, TextStyle{font, anchor}, attributes_));
}

std::unique_ptr<TPinShape> TEditWin::MakePin(PinForm form, LPNT innerEnd, int steps) const {
    return std::make_unique<TPinShape>(form, innerEnd, steps, attributes_, pinFont_);
}

TPinShape& TEditWin::CreatePin(PinForm form, LPNT innerEnd, int steps, PinEntry& entry) {
    // The cast holds because MakePin has just made this very shape as a TPinShape.
    auto& pin = static_cast<TPinShape&>(drawing_.AddToList(MakePin(form, innerEnd, steps)));
    pin.SetEntry(entry);
    return pin;
}

std::unique_ptr<PicPicture> TEditWin::CaptureSymbol() {
    // Text still being typed would otherwise be missing from the picture.
    EndTextEdit();
    return CapturePicture(*this, drawing_.Shapes(), DrawPurpose::Store);
}

// Commands

void TEditWin::Run(CanvasCommand command) {
    // A drag holds on to shapes that the command may delete or regroup. Tools that are no drag
    // stay, so one can zoom in the middle of a drawing.
    CancelDrag();
    EndTextEdit();
    switch (command) {
        case CanvasCommand::Undo: return drawing_.UndoLast();
        case CanvasCommand::Cut:
            // Nothing is deleted unless the copy succeeded, so a failed Cut loses no shapes.
            if (clipboard_.CopySelection()) DeleteSelection(drawing_);
            return;
        case CanvasCommand::Copy: clipboard_.CopySelection(); return;
        case CanvasCommand::Paste: return clipboard_.Paste();
        case CanvasCommand::Duplicate:
            // After a failed copy, pasting would insert whatever the clipboard held before.
            if (clipboard_.CopySelection()) clipboard_.Paste();
            return;
        case CanvasCommand::Clear: return DeleteSelection(drawing_);
        case CanvasCommand::SelectAll: return drawing_.SelectAll();
        case CanvasCommand::BringToFront: return ArrangeSelection(drawing_, Layer::Front);
        case CanvasCommand::SendToBack: return ArrangeSelection(drawing_, Layer::Back);
        case CanvasCommand::Group: return GroupSelection(drawing_, attributes_);
        case CanvasCommand::Ungroup: return UngroupSelection(drawing_);
        case CanvasCommand::AlignLeft: return AlignSelection(drawing_, grids_, Edge::Left);
        case CanvasCommand::AlignRight: return AlignSelection(drawing_, grids_, Edge::Right);
        case CanvasCommand::AlignTop: return AlignSelection(drawing_, grids_, Edge::Top);
        case CanvasCommand::AlignBottom: return AlignSelection(drawing_, grids_, Edge::Bottom);
        case CanvasCommand::MoveToGrid: return SnapSelection(drawing_, grids_);
        case CanvasCommand::Enlarge: return view_.Zoom(ZoomStep::Enlarge);
        case CanvasCommand::NormalSize: return view_.Zoom(ZoomStep::Normal);
        case CanvasCommand::Reduce: return view_.Zoom(ZoomStep::Reduce);
        case CanvasCommand::Font: return ChooseFont();
        // After Cancel the same grids are set again, which merely repaints the canvas.
        case CanvasCommand::Grids: return SetGrids(AskForGrids(WINMODULE(), grids_));
    }
}

CanvasMenuState TEditWin::MenuState() const {
    const TextStyle& style = ShownTextStyle();
    return {.hasObjects = !drawing_.Shapes().empty(),
            .hasSelection = drawing_.HasSelection(),
            .canPaste = SymbolClipboard::CanPaste(),
            .canUndo = drawing_.CanUndo(),
            .rotation = style.font.angle,
            .justification = style.justification};
}

const WINTOOL& TEditWin::ShownTool() const {
    const TGShape* shape = drawing_.OnlySelected();
    return shape ? shape->Tool() : attributes_;
}

void TEditWin::SetToolPart(const WINTOOL& tool, ToolPart part) {
    // With a selection the defaults for new shapes stay as they are.
    if (drawing_.HasSelection()) return SetToolPartOfSelection(drawing_, tool, part);
    CopyToolPart(tool, part, attributes_);
    if (tool_) WINRECTINVALIDATE();  // A polygon may be half drawn.
}

// Text

const TextStyle& TEditWin::ShownTextStyle() const {
    const TextShape* text = ShapeAs<TextShape>(drawing_.OnlySelected());
    return text ? text->Style() : textStyle_;
}

void TEditWin::SetTextPart(const TextStyle& style, TextPart part) {
    // The typed text is stored with the style it was begun in, before the new style is applied.
    EndTextEdit();
    if (drawing_.HasSelection()) return SetFontOfSelection(drawing_, style, part);
    CopyTextPart(style, part, textStyle_);
}

void TEditWin::ChooseFont() {
    // The dialog works on a copy, so nothing changes unless it is confirmed.
    TextStyle style = ShownTextStyle();
    WinFront();
    if (DLGFONT(style.font)) SetTextPart(style, TextPart::Face);
}

void TEditWin::SetRotation(int degrees) {
    // Only the angle matters here: the part named in the call says which field of the style is
    // taken over.
    TextStyle style;
    style.font.angle = degrees;
    SetTextPart(style, TextPart::Rotation);
}

void TEditWin::SetJustification(EUTLANCHOR justification) {
    SetTextPart({{}, justification}, TextPart::Justification);
}

void TEditWin::EditText(TextShape& text, LPNT click) {
    StartTextEdit({&text, text.Anchor(), text.Style()},
                  {.click = click, .limit = kEditedTextLimit, .text = text.Text()});
}

void TEditWin::EditNewText(LPNT at) {
    StartTextEdit({nullptr, at, textStyle_}, {.click = at, .limit = kNewTextLimit});
}

void TEditWin::StartTextEdit(TextEdit edit, InPlaceEdit field) {
    field.at = edit.at;
    field.anchor = edit.style.justification;
    field.flags = {InPlaceFlag::FocusLossEnds, InPlaceFlag::EscapeCancels};
    WINFONTSET(edit.style.font);
    // The edit is recorded only if the field exists. Otherwise IsChanged would report a text that
    // nobody is typing.
    if (WINEDITTEXTINRECTCREATE(kTextEditId, field)) textEdit_ = std::move(edit);
}

// Doesn't clear the record itself: that happens in WinEditTextInRectDone, where the text is stored
// as well.
void TEditWin::EndTextEdit() {
    if (textEdit_) WINEDITTEXTINRECTDESTROY(kTextEditId);
}

void TEditWin::WinEditTextInRectDone(int id, const InPlaceResult& result) {
    if (id != kTextEditId) return;
    // The record is taken out first, so that a call of EndTextEdit during the storing finds
    // nothing to end.
    const std::optional<TextEdit> edit = std::exchange(textEdit_, std::nullopt);
    if (!edit || result.cancelled) return;
    // If the shape has left the drawing in the meantime, what was typed becomes a new text at the
    // same place.
    TextShape* shape = drawing_.Contains(edit->shape) ? edit->shape : nullptr;
    // Unchanged text, or a new text left empty, makes no undo step.
    if (result.text == (shape ? shape->Text() : "")) return;

    // Must precede the changes: CreateText joins the present undo step, which would otherwise be
    // that of an earlier command.
    drawing_.NewCommand();
    if (!shape) {
        CreateText(edit->at, edit->style.justification, result.text, edit->style.font);
    } else if (result.text.empty()) {
        // An existing text that has been emptied is removed, as an empty shape could hardly be
        // found again.
        drawing_.DeleteWithUndo(*shape);
    } else {
        drawing_.ChangeWithUndo(*shape, [&] { shape->SetText(*this, result.text); });
    }
}

// Tools

void TEditWin::ChooseTool(ToolKind kind) {
    EndTextEdit();
    // The old tool finishes while its kind is still the current one.
    EndTool();
    toolKind_ = kind;
    WINCURSORSET(CursorOf(kind));
    if (IsPinTool(kind)) {
        // A pin tool is made at once and gets idle events, so it can act before the first press.
        // Other drawing tools are made in WINMOUSEDOWN.
        tool_ = MakeDrawingTool(*this, kind);
        WinIdleStart();
    } else {
        WinIdleStop();
    }
}

void TEditWin::EndTool() {
    // Moving the tool out empties tool_ before Finish runs, so calls back into the canvas find no
    // tool. The old one is deleted at the end of the statement.
    if (const std::unique_ptr<LiteWProcess> tool = std::move(tool_)) tool->Finish();
}

void TEditWin::EndToolIfDone() {
    if (tool_ && tool_->IsDone()) tool_.reset();
}

void TEditWin::CancelDrag() {
    // Dropped without Finish, unlike in EndTool.
    if (tool_ && tool_->IsDrag()) tool_.reset();
}

void TEditWin::WINMOUSEDOWN(const MouseEvent& mouse) {
    CancelDrag();
    EndTextEdit();
    if (toolKind_ == ToolKind::Select) {
        // The arrow gets a new tool with each press, and that tool is handed the event here.
        tool_ = PressWithArrow(*this, mouse);
        return;
    }
    // A drawing tool is kept from press to press until it says that it is done, as shapes with
    // several points need.
    if (!tool_) tool_ = MakeDrawingTool(*this, toolKind_);
    if (PinList* pins = drawing_.Pins()) pins->RememberCursor();
    drawing_.DeselectAll();
    tool_->MouseDown(mouse);
    EndToolIfDone();
}

void TEditWin::WinMouseUp(const MouseEvent& mouse) {
    if (tool_) tool_->MouseUp(mouse);
    EndToolIfDone();
}

void TEditWin::WINMOUSEDBL(const MouseEvent& /*mouse*/) {
    if (tool_) tool_->MouseDouble();
    EndToolIfDone();
}

void TEditWin::WinMouseMove(const MouseEvent& mouse) {
    if (tool_) tool_->MouseMove(mouse);
}

void TEditWin::WINIDLEEXPIRY() {
    if (tool_) tool_->Idle();
}

void TEditWin::WinKey(KeyPress key) {
    // Any key that arrives here ends a drag before the frame acts on it.
    CancelDrag();
    if (WinWindow* frame = WINPARENT()) frame->WinKey(key);
}

// The view

void TEditWin::WinUpdate(const LRCT& area) {
    view_.DrawPage(area);
    view_.DrawGrid(area, grids_.gridSize, gridColour_);
    DrawShapes(area);
    if (tool_) tool_->DrawFeedback();
}

void TEditWin::DrawShapes(const LRCT& area) {
    const std::optional<LPNT> carriedBy = tool_ ? tool_->CarriedBy() : std::nullopt;
    std::vector<const TGShape*> withHandles;
    for (const auto& shape : drawing_.Shapes()) {
        // Carried shapes are moved, drawn and moved back, so painting leaves the drawing as it
        // was. They skip the overlap test, which would look at their old place.
        if (carriedBy && shape->IsSelected()) {
            shape->Offset(*carriedBy);
            shape->Draw(*this, DrawPurpose::Carry);
            shape->Offset(-*carriedBy);
        } else if (RectsOverlap(RepaintRect(*this, *shape), area)) {
            shape->Draw(*this, DrawPurpose::Screen);
            if (shape->IsSelected()) withHandles.push_back(shape.get());
        }
    }
    // Handles come last, so that no shape in front hides them.
    for (const TGShape* shape : withHandles) shape->DrawHandles(*this);
}

void TEditWin::WinSize(int32_t /*height*/, int32_t /*width*/) { view_.UpdateScrollBars(); }

void TEditWin::WINVSCROLL(ScrollAction action, int position) {
    // Typing ends before the view moves away beneath the field.
    EndTextEdit();
    view_.Scroll(ScrollBar::Vertical, action, position);
}

void TEditWin::WINHSCROLL(ScrollAction action, int position) {
    EndTextEdit();
    view_.Scroll(ScrollBar::Horizontal, action, position);
}

}  // namespace symboleditor
