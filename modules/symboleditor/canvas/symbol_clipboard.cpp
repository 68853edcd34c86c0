/*
 * Copies the selection into a list shared by all editors and puts a mark and a picture on the
 * clipboard. Pasting clones from that list while the mark is still there, and otherwise decodes
 * the clipboard's picture into shapes. Either way the old selection is dropped and a new undo step
 * begins before anything is added.
 */
#include "modules/symboleditor/canvas/symbol_clipboard.h"

#include <array>
#include <utility>

#include "framework/clipboard/clipboard.h"
#include "framework/pictures/picture.h"
#include "modules/symboleditor/canvas/edit_window.h"
#include "modules/symboleditor/canvas/picture_capture.h"
#include "modules/symboleditor/canvas/picture_decoder.h"
#include "modules/symboleditor/part/environment.h"

namespace symboleditor {
namespace {

constexpr ECLPTYPE kCopyListMark = ECLPTYPE::Second;
constexpr int kPastesInADiagonal = 5;
constexpr int32_t kAtPut = 515;
constexpr int32_t kAtOpenToCopy = 516;
constexpr int32_t kAtOpenToPaste = 1024;

ShapeList& CopyList() {
    static ShapeList copies;
    return copies;
}

// The mark goes when something else is put on the clipboard; the list may then still hold shapes,
// but they are out of date.
bool CopyListIsCurrent() { return !CopyList().empty() && CLPAPPLICATIONAVAILABLE(kCopyListMark); }

void PutOnClipboard(WinWindow& window) {
    const OpenClipboard clipboard(ClipboardAccess::Write);
    if (!clipboard) return RecordError(KzdError::OpenClipboard, kAtOpenToCopy);
    // The mark goes first, so that shapes that are too many for a picture can still be pasted.
    const bool marked = CLPAPPLICATIONPUT(kCopyListMark, std::array<uint8_t, 4>{});
    const std::unique_ptr<PicPicture> picture =
        CapturePicture(window, CopyList(), DrawPurpose::Carry);
    if (!marked || !picture || !CLPPICTUREPUT(*picture))
        RecordError(KzdError::WriteClipboard, kAtPut);
}

}  // namespace

bool SymbolClipboard::CopySelection() {
    const std::vector<TGShape*> selection = canvas_.Drawing().Selection();
    if (selection.empty()) return false;
    CopyList().clear();
    // Clones, so later changes to the originals do not reach the list.
    for (const TGShape* shape : selection) CopyList().push_back(shape->Clone());
    // The next paste starts the diagonal afresh.
    pasteOffset_ = {};
    PutOnClipboard(canvas_);
    return true;
}

bool SymbolClipboard::CanPaste() { return CopyListIsCurrent() || CLPPICTUREAVAILABLE(); }

void SymbolClipboard::Paste() {
    if (!CanPaste()) return;
    canvas_.Drawing().DeselectAll();
    canvas_.Drawing().NewCommand();
    CopyListIsCurrent() ? PasteCopies() : PastePicture();
}

void SymbolClipboard::PasteCopies() {
    const int32_t step = 2 * canvas_.GetGrids().pinSnapSize;
    // Offsets are (v, h). With a pin grid of 10 the step is 20, and pastes land at (20, 20) to
    // (100, 100). The sixth would reach v 120, so it starts a new diagonal at (0, 20), which runs
    // to (100, 120); the one after starts at (0, 40).
    pasteOffset_ = pasteOffset_.v + step > kPastesInADiagonal * step
                       ? LPNT{0, pasteOffset_.h + step - pasteOffset_.v}
                       : pasteOffset_ + LPNT{step, step};
    for (const auto& original : CopyList()) {
        // Cloned once more, so the list keeps its shapes where they were for the next paste.
        std::unique_ptr<TGShape> copy = original->Clone();
        copy->Offset(pasteOffset_);
        canvas_.Drawing().AddToListAndSelect(std::move(copy));
    }
}

void SymbolClipboard::PastePicture() {
    std::unique_ptr<PicPicture> picture;
    // The clipboard is open only while the picture is fetched, and closed again before the
    // decoding.
    if (const OpenClipboard clipboard(ClipboardAccess::Read); clipboard) {
        picture = CLPPICTUREGET();
    } else {
        RecordError(KzdError::OpenClipboard, kAtOpenToPaste);
    }
    if (picture) DecodePicture(canvas_, *picture, DecodeFor::Pasting);
}

}  // namespace symboleditor
