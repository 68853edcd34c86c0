// The framework's multi-line text editor: a child window that draws its text itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/editors/line_store.h"
#include "framework/windows/win_window.h"

// What Enter does.
enum class EEDTCRTYPE {
    Ignored = 0,    // The text has no line ends.
    NewLine = 1,    // EDTCHARBEFORE is asked only when a line end could be inserted.
    AlwaysAsk = 2,  // EDTCHARBEFORE hears of every Enter.
};

// Between the client area and the text area, in pixels.
struct EdtMargins {
    int left = 4;
    int top = 4;
    int right = 4;
    int bottom = 4;
};

// Changing the font, the margins or the wrapping, or lowering the limit, returns the caret and the
// view to the start of the text.
class EdtEditor : public WinWindow {
public:
    // Starts hidden, with the parent's scale, tool and font (unturned).
    EdtEditor(TskVornModule* module, WinWindow* parent, int definitionId);

    // False when the native window could not be made.
    bool EDTINITED() const { return WinIsCreated(); }

    LRCT EDTRECTDRAWGET() const { return textArea_; }
    LRCT EDTRECTCLIENTGET() const { return clientArea_; }
    LRCT EDTRECTOUTERGET() const { return WINRECTOUTERGET(); }
    // Place the text area, or the frame, in the parent's coordinates.
    void EDTMOVECLIENT(const LRCT& rect);
    void EDTMOVEOUTER(const LRCT& rect);
    void EDTSHOW();
    void EDTHIDE() { WINHIDE(); }
    void EDTFRONT() { WinFront(); }

    EEDTCRTYPE EDTCRTYPEGET() const { return lineEnds_; }
    void EDTCRTYPESET(EEDTCRTYPE mode);
    WinFont EDTFONTGET() const { return WINFONTGET(); }
    void EDTFONTSET(const WinFont& font);
    // The most characters that typing and pasting may reach; negative for as many as possible.
    int EDTLIMITGET() const { return store_.Limit(); }
    void EDTLIMITSET(int limit);
    bool EDTREADONLYGET() const { return readOnly_; }
    void EDTREADONLYSET(bool readOnly);
    bool EDTVSCROLLBARGET() const { return hasScrollBar_; }
    void EDTVSCROLLBARSET(bool shown);
    bool EDTWRAPGET() const { return wraps_; }
    void EDTWRAPSET(bool wraps);
    // Whether the view scrolls to keep the caret visible.
    bool EDTSCROLLGET() const { return followsCaret_; }
    void EDTSCROLLSET(bool followsCaret);
    EdtMargins EDTMARGINGET() const { return margins_; }
    void EDTMARGINSET(const EdtMargins& margins);

    // What the clipboard or the limit refuses beeps and changes nothing.
    void EDTCLIPCUT();
    void EDTCLIPCOPY();
    void EDTCLIPPASTE();

    enum class Extent { Everything, Selection };
    void EDTCLEAR(Extent extent);
    int EDTCHARCOUNT() const { return store_.Count(); }
    // Lines end with LF.
    const std::string& EDTGET() const { return store_.Text(); }
    // The limit is not checked.
    void EDTSET(std::string_view text);
    TextSelection EDTSELECTIONGET() const;
    // The offsets may come in either order; the caret goes to the larger.
    void EDTSELECTIONSET(int first, int last);

    void WinCreateDone() override;
    void WinFocusGiven() override;
    void WINFOCUSTAKEN() override;
    void WinSize(int32_t height, int32_t width) override;
    void WinUpdate(const LRCT& area) override;
    void WINMOUSEDOWN(const MouseEvent& mouse) override;
    void WinMouseUp(const MouseEvent& mouse) override;
    void WINMOUSEDBL(const MouseEvent& mouse) override;
    void WinMouseMove(const MouseEvent& mouse) override;
    void WinKey(KeyPress key) override;
    void WINVSCROLL(ScrollAction action, int position) override;

protected:
    // Asked before a key edits the text. It may change the key; false drops it.
    virtual bool EDTCHARBEFORE(KeyPress& /*key*/) { return true; }
    virtual void EDTCHARAFTER(KeyPress /*key*/) {}
    // After a cut or a paste.
    virtual void EDTCLIPBOARDAFTER() {}
    virtual void EDTFOCUSGIVEN() {}
    virtual void EDTFOCUSTAKEN() {}

    // The position nearest to a point of the client area.
    EdtPosition EdtHitTest(LPNT point);
    void EdtSelect(EdtPosition caret, bool extend);

private:
    void Reset();
    void Reflow();
    void ShowChange();
    bool EdtCopy();

    bool HandleMoveKey(KeyPress key);
    void HandleEnter(KeyPress key);
    void HandleEditKey(KeyPress key);
    bool Permits(KeyPress& key);
    void Insert(char c, KeyPress key);
    void FinishKey(KeyPress key);
    int CaretOffset() const { return store_.OffsetOf(store_.EdtCaretGet()); }
    void EdtMove(EdtPosition caret, bool extend);

    int32_t LineHeight();
    int32_t RowTop(int row);
    int PageStep();
    int EdtPageUpRow(int row);
    int EdtPageDownRow(int row);
    int RowsBelowTop();
    int HighestTopRow();
    void EdtScrollTo(int row);
    void EdtScrollRangeUpdate();
    void EdtCaretShow();
    void EdtUpdateRow(int row);

    EdtLineStore store_;
    EEDTCRTYPE lineEnds_ = EEDTCRTYPE::NewLine;
    bool readOnly_ = false;
    bool hasScrollBar_ = false;
    bool wraps_ = true;
    bool followsCaret_ = true;
    EdtMargins margins_;

    LRCT clientArea_;
    LRCT textArea_;
    int topRow_ = 0;
    uint32_t nextAutoScroll_ = 0;  // Dragging outside the text area scrolls no sooner.
};
