// Cells as text: the clipboard, and editing in place.
#include <algorithm>
#include <utility>

#include "framework/clipboard/clipboard.h"
#include "framework/sheet/sheet.h"
#include "platform/application.h"

namespace {

constexpr size_t kMaxSheetText = 64000;
constexpr int kEditorId = 1;
constexpr int kMaxEditedText = 15000;

struct Field {
    std::string_view text;
    bool endsRow = false;
};

Field TakeField(std::string_view& text) {
    const size_t length = std::min(text.find_first_of("\t\r\n"), text.size());
    const Field field{text.substr(0, length), text.substr(length, 1) != "\t"};
    text.remove_prefix(length);
    text.remove_prefix(text.starts_with("\r\n") ? 2 : std::min<size_t>(text.size(), 1));
    return field;
}

}  // namespace

std::optional<std::string> ShtSheet::SHTSHEETTOBUFFER(bool selectionOnly) {
    EditEnd();
    const ShtRange range = selectionOnly ? SHTSHEETSELECTGET().value_or(ShtRange{})
                                         : ShtRange{0, 0, rows_.Count() - 1, columns_.Count() - 1};
    std::string text;
    for (int row = range.top; row <= range.bottom; ++row) {
        for (int column = range.left; column <= range.right; ++column) {
            if (column > range.left) text += '\t';
            text += SHTCELLGET(row, column).text;
        }
        text += '\r';
        if (text.size() > kMaxSheetText) return std::nullopt;
    }
    return text;
}

bool ShtSheet::SHTSHEETFROMBUFFER(std::string_view text, bool atSelection, bool grow) {
    grow = grow || virtual_;
    if (text.empty() || (rows_.Count() == 0 && !grow)) return true;
    const std::optional<ShtRange> start = atSelection ? SHTSHEETSELECTGET() : ShtRange{};
    if (!start) return false;
    const std::string copy(text);  // it may be a cell's own
    EditEnd();

    Position at{start->top, start->left};
    bool goOn = true;
    for (text = copy; !text.empty() && goOn;) {
        const Field field = TakeField(text);
        const bool inSheet = rows_.Find(at.row) && columns_.Find(at.column);
        TShtCell* cell = inSheet || grow ? MakeCell(at.row, at.column) : nullptr;
        if (cell && !cell->isProtected) {
            Erase(*cell);
            cell->text = field.text;
            goOn = SHTPROGCELLCHANGE(at.row, at.column);
        }
        at = field.endsRow ? Position{at.row + 1, start->left} : Position{at.row, at.column + 1};
    }
    SHTPROGCELLCHANGEDONE(goOn);
    CellInvalidate({start->top, start->left, at.row, kLast});
    return true;
}

bool ShtSheet::CopySelection() {
    std::string text = SHTSHEETTOBUFFER(true).value_or("");
    std::ranges::replace(text, '\r', '\n');  // as other programs end their lines
    bool copied = false;
    if (!text.empty() && text.size() <= kMaxClipboardText) {
        const OpenClipboard clipboard(ClipboardAccess::Write);
        copied = clipboard && CLPTEXTPUT(text);
    }
    if (!copied) platform::Beep();
    return copied;
}

void ShtSheet::SHTSHEETCOPY() { CopySelection(); }

void ShtSheet::SHTSHEETCUT() {
    if (CopySelection()) SHTSHEETCLEAR(true, false);
}

bool ShtSheet::SHTSHEETPASTE() {
    if (!CLPTEXTAVAILABLE()) return false;
    std::optional<std::string> text;
    {
        const OpenClipboard clipboard(ClipboardAccess::Read);
        if (!clipboard) return false;
        text = CLPTEXTGET();
    }
    if (!text || text->empty() || !SHTSHEETFROMBUFFER(*text, true, false)) platform::Beep();
    return true;
}

// The edit waits for the idle step, so that the editor before it has gone. Modal windows get none.
void ShtSheet::EditRequest() {
    editPending_ = true;
    if (WINLAYERGET() == EWINLAYER::Modal) return EditStart();
    WinIdleStart();
}

void ShtSheet::WINIDLEEXPIRY() {
    WinIdleStop();
    EditStart();
}

void ShtSheet::EditStart() {
    const std::optional<Position> at = SelectedCell();
    if (!std::exchange(editPending_, false) || protected_ || !at) return;
    const TShtCell cell = SHTCELLGET(at->row, at->column);
    const std::optional<LRCT> rect = CellRect(at->row, at->column);
    if (cell.isProtected || !rect) return;

    using enum InPlaceFlag;
    InPlaceFlags flags =
        InPlaceFlags(SelectAll) | EnterEnds | FocusLossEnds | EscapeCancels | NavigationKeys;
    flags.Set(ControlEnterNewLine, cell.multiLine);
    WINFONTSET(font_);
    if (WINEDITTEXTINRECTCREATE(kEditorId, {rect->TopLeft(), EUTLANCHOR::TopLeft, flags,
                                            rect->TopLeft(), kMaxEditedText, cell.text})) {
        edited_ = at;
    }
}

void ShtSheet::EditEnd() {
    if (edited_) WINEDITTEXTINRECTDESTROY(kEditorId);
}

void ShtSheet::WinEditTextInRectDone(int /*id*/, const InPlaceResult& result) {
    const std::optional<Position> at = std::exchange(edited_, std::nullopt);
    if (!at || result.cancelled) return;
    const TShtCell& cell = SHTCELLGET(at->row, at->column);
    if (result.text != cell.text) {
        SHTCELLSET(at->row, at->column, result.text, cell.data);
        if (!SHTUSERCELLCHANGE(at->row, at->column)) return;
    }
    if (result.moveH == 0 && result.moveV == 0) return;
    SelectionMove(-result.moveV, -result.moveH);
    EditRequest();
}
