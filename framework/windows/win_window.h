// The base class of every window: documents, palettes, dialogs and their child windows.
//
// The object exists apart from its native window. WINCREATERES makes that from a definition in the
// module's resources and WinDestroy ends it; without one, operations do nothing and queries give
// neutral values. Coordinates are logical units of 1/1008 inch, 14 to a screen pixel at zoom 1:1.
// Drawing goes to the current port: the screen, a captured bitmap or picture, or a printed page.
//
// Operations that take a text show it as it is. Only their forms with further arguments read it as
// a format.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/settings.h"
#include "core/strings/format.h"
#include "core/util/geometry.h"
#include "framework/drawing/colour.h"
#include "framework/drawing/font.h"
#include "framework/drawing/tool.h"
#include "framework/timers/timer.h"
#include "framework/windows/keys.h"
#include "framework/windows/window_events.h"
#include "framework/windows/window_types.h"

class BitBitmap;
class MenMenu;
class PicPicture;
class PrtControl;
class TskVornModule;
struct WinDrawingState;
struct WinEditState;
struct WinPrintState;
struct WinState;

class WinWindow : public TmrTimer {
public:
    // A null module stands for the core library. A window without a parent becomes the top of its
    // layer. A parent does not own its children.
    WinWindow(TskVornModule* module, WinWindow* parent, EWINLAYER layer, EWINNAVIGATE navigate);
    ~WinWindow() override;

    // Life

    // WinCreateDone runs inside this call.
    EWINWINDOW WINCREATERES(int definitionId);
    // Destroys the native windows of this window and its children; the objects stay.
    void WinDestroy();
    bool WinIsCreated() const;
    // Destroys the native window now and gives the object, which must come from `new`, to the
    // framework, which deletes it at the next idle step. Also for child windows.
    void WINDELAYEDDELETE();
    bool WINDELAYEDDELETEPENDING() const;

    // Attributes

    TskVornModule* WINMODULE() const;
    WinWindow* WINPARENT() const;
    std::vector<WinWindow*> WinChildren() const;
    EWINLAYER WINLAYERGET() const;
    void* WINAPPDATAGET() const;
    void WINAPPDATASET(void* data);
    const std::string& WINTITLEGET() const;
    void WINTITLESET(std::string_view title);
    template <typename Arg, typename... Args>
    void WINTITLESET(std::string_view format, const Arg& arg, const Args&... args) {
        WINTITLESET(StrFormat(format, arg, args...));
    }
    // Of the screen, in dots per inch.
    int WINRESOLUTIONHEIGHTGET() const;
    int WINRESOLUTIONWIDTHGET() const;

    // Takes the menu and returns true, unless the window has one already. Attach it before
    // WINCREATERES, or call MENWINDOWUPDATE afterwards.
    bool WINMENUATTACH(std::unique_ptr<MenMenu>&& menu);
    std::unique_ptr<MenMenu> WINMENUDETACH();
    MenMenu* WinMenu() const;

    // While started, WINIDLEEXPIRY runs at every idle step (see also TmrMoreToDo).
    void WinIdleStart();
    void WinIdleStop();

    // Modal wait

    // Handles events until WINMODALEXIT, WINHIDE or WinDestroy, then calls WinModalWaitDone.
    // Returns at once unless this is a visible top-level window of the modal layer.
    void WINMODALWAIT();
    bool WINMODALWAITING() const;
    void WINMODALEXIT();

    // Visibility

    // Raises the window within its layer. Gives it the focus and returns true if it and its
    // parents are enabled.
    virtual bool WinFront();
    void WINSHOW();
    void WINHIDE();
    bool WINISVISIBLE() const;
    // Also raises and shows the window.
    void WINSHOWSTATE(EWINSHOW state);
    bool WINISNORMAL() const;
    bool WINISMAXIMIZED() const;
    bool WINISMINIMIZED() const;

    // Geometry

    LRCT WINRECTCLIENTGET() const;
    // The frame, in the coordinates of the parent or the screen.
    LRCT WINRECTOUTERGET() const;
    // An update event follows. Without a rectangle: the whole window.
    virtual void WINRECTINVALIDATE(std::optional<LRCT> rect = std::nullopt);
    // During an update: whether any of the rectangle needs drawing.
    bool WINUPDATEREQUIRED(const LRCT& rect) const;
    void WINUPDATEDONOW();
    // Into the coordinates of another window, or of the screen for null. Nothing if either window
    // has no native window.
    std::optional<LPNT> WINTRANSLATEPNT(const WinWindow* other, LPNT point) const;
    std::optional<LRCT> WINTRANSLATERECT(const WinWindow* other, const LRCT& rect) const;
    // The client area becomes the rectangle, which is in the parent's or the screen's coordinates.
    void WINMOVE(const LRCT& client);
    // The same with a rectangle that includes the window's scroll bars.
    void WINMOVEWITHSCROLLBARS(const LRCT& rect);
    void WINPOSITION(const WinPlacement& placement);
    // Restores a saved position and brings the window onto the screen.
    RestoredPosition WINPOSITIONINIGET(RestoreSize size, EINIFILE file, std::string_view section,
                                       std::string_view name);
    bool WINPOSITIONINISET(EINIFILE file, std::string_view section, std::string_view name) const;

    // Mouse, caret and cursor

    // Whether the pointer is over the client area and over no child window.
    bool WINMOUSEINCLIENT() const;
    // WinMouseMove is called only between these two.
    void WINMOUSEMOVEON();
    void WINMOUSEMOVEOFF();
    // Between these two, all mouse events go to this window.
    void WINMOUSETRAPON();
    void WINMOUSETRAPOFF();
    void WINCARETON(LPNT at);
    void WINCARETOFF();
    void WINCARETDIMENSIONSET(int32_t width, int32_t height);
    int WINCURSORGET() const;
    void WINCURSORSET(int cursorId);
    void WINCURSORSPINSET(int first, int second, int third, int fourth);
    // Advances the busy cursor, at most ten times a second.
    void WINCURSORSPIN();

    // Coordinate mapping and scrolling

    // The logical point shown at the top left of the current port. Setting it redraws nothing.
    LPNT WINOFFSETGET() const;
    void WINOFFSETSET(LPNT origin);
    WinScale WINSCALEGET() const;
    void WINSCALESET(int numerator, int denominator);
    // Rounded to whole device pixels.
    int32_t WINSNAPWIDTH(int32_t width) const;
    int32_t WINSNAPHEIGHT(int32_t height) const;
    // Moved by whole pixels; a coordinate that is not moved is not rounded either.
    [[nodiscard]] LPNT WINPIXELADJUSTPNT(PixelMapping mapping, LPNT point, int dh, int dv) const;
    [[nodiscard]] LRCT WINPIXELADJUSTRECT(PixelMapping mapping, const LRCT& rect, int dLeft,
                                          int dTop, int dRight, int dBottom) const;
    // Shifts the pixels and invalidates what is uncovered.
    void WINRECTSCROLL(const LRCT& rect, int32_t dh, int32_t dv);
    int WINSCROLLPOSGET(ScrollBar bar) const;
    void WINSCROLLPOSSET(ScrollBar bar, int position);
    ScrollRange WINSCROLLRANGEGET(ScrollBar bar) const;
    void WINSCROLLRANGESET(ScrollBar bar, int minimum, int maximum);

    // Tool and font

    WINTOOL WINTOOLGET() const;
    virtual void WINTOOLSET(const WINTOOL& tool);
    WinFont WINFONTGET() const;
    virtual void WINFONTSET(const WinFont& font);
    FontMetrics WINFONTMETRICS();
    int32_t WINTEXTWIDTH(std::string_view text);

    // Drawing. A picture plays back through these, so a window that overrides them reads it.

    LRCT WINCLIPGET() const;
    // Without a rectangle: no clipping.
    virtual void WINCLIPSET(std::optional<LRCT> clip);
    virtual void WinMoveTo(LPNT point);
    virtual void WinDrawLine(LPNT end);
    virtual void WinDrawRect(const LRCT& rect);
    virtual void WINDRAWROUNDRECT(const LRCT& rect, int32_t cornerWidth, int32_t cornerHeight);
    virtual void WINDRAWOVAL(const LRCT& rect);
    // Of the oval in the rectangle, from the ray through `start` to the ray through `end`.
    virtual void WinDrawArc(const LRCT& rect, LPNT start, LPNT end);
    virtual void WINDRAWPOLYGON(std::span<const LPNT> points);
    virtual void WinDrawText(LPNT baseline, std::string_view text);
    // Stretched into the rectangle. False if the bitmap holds no image.
    virtual bool WINDRAWBITMAP(const LRCT& rect, const BitBitmap& bitmap);
    virtual void WinDrawPicture(LPNT topLeft, PicPicture& picture);
    // Recorded while a picture is captured; otherwise false.
    virtual bool WINPICTURECOMMENT(int kind, std::span<const uint8_t> data);
    bool WINDRAWICON(LPNT topLeft, int iconId);
    void WINRECTCLEAR(const LRCT& rect, Colour colour);
    void WINRECTINVERT(const LRCT& rect);

    // Text blocks: lines of text, turned with the font, with one anchor point lying on `at`.

    LRCT WinSizeTextInRect(LPNT at, EUTLANCHOR anchor, TextBlockFlags flags, std::string_view text);
    virtual void WinDrawTextInRect(LPNT at, EUTLANCHOR anchor, TextBlockFlags flags,
                                   std::string_view text);
    // That anchor point of a caret whose baseline point is `at`.
    LPNT WINCARETTEXTINRECT(LPNT at, EUTLANCHOR anchor);

    // Captures. Start and stop within one event operation: every event selects the screen again.

    bool WINBITMAPCAPTURESTART(const LRCT& rect);
    std::unique_ptr<BitBitmap> WINBITMAPCAPTURESTOP();
    bool WinPictureCaptureStart(const LRCT& rect);
    std::unique_ptr<PicPicture> WINPICTURECAPTURESTOP();

    // In-place editors. Each edit reports its end once, to WinEditTextInRectDone.

    bool WINEDITTEXTINRECTCREATE(int id, const InPlaceEdit& edit);
    void WINEDITTEXTINRECTDESTROY(int id);
    // Ends the edits 1 to 10 of this window and its children.
    void WINEDITTEXTINRECTDESTROYALL();

    // Controls. Ids are above 0; the keyboard reaches those up to 255, in the order of their ids.
    // Changing a control raises no event.

    bool CTLCREATE(int id, E_WIN_TYPE type, const LRCT& rect, ControlStyles styles = {},
                   std::string_view title = {});
    template <typename Arg, typename... Args>
    bool CTLCREATE(int id, E_WIN_TYPE type, const LRCT& rect, ControlStyles styles,
                   std::string_view format, const Arg& arg, const Args&... args) {
        return CTLCREATE(id, type, rect, styles, StrFormat(format, arg, args...));
    }
    void CTLDESTROY(int id);
    int CTLCOUNTGET() const;
    bool CTLEXISTS(int id) const;
    E_WIN_TYPE CTLTYPE(int id) const;
    // The control that has the focus, or 0.
    int CTLFRONTGET() const;
    void CTLFRONTSET(int id);
    void CTLMOVE(int id, const LRCT& rect);
    LRCT CTLRECTCLIENTGET(int id) const;
    LRCT CTLRECTOUTERGET(int id) const;
    void CTLENABLE(int id);
    void CTLDISABLE(int id);
    void CtlEnabledSet(int id, bool enabled) { enabled ? CTLENABLE(id) : CTLDISABLE(id); }
    bool CTLISENABLED(int id) const;
    void CTLSHOW(int id);
    void CTLHIDE(int id);
    void CtlVisibleSet(int id, bool visible) { visible ? CTLSHOW(id) : CTLHIDE(id); }
    bool CTLISVISIBLE(int id) const;
    // The label, or the text of an edit field.
    std::string CTLTITLEGET(int id) const;
    void CTLTITLESET(int id, std::string_view title);
    template <typename Arg, typename... Args>
    void CTLTITLESET(int id, std::string_view format, const Arg& arg, const Args&... args) {
        CTLTITLESET(id, StrFormat(format, arg, args...));
    }
    void CTLCHECKBOXSET(int id);
    void CTLCHECKBOXCLEAR(int id);
    void CtlCheckedSet(int id, bool checked) {
        checked ? CTLCHECKBOXSET(id) : CTLCHECKBOXCLEAR(id);
    }
    // Returns the new state.
    bool CTLCHECKBOXTOGGLE(int id);
    bool CTLCHECKBOXSTATE(int id) const;
    // A radio group is the radio buttons whose corners lie in one group box.
    void CTLRADIOSET(int id);
    // The checked button of this button's group, or -1.
    int CTLRADIOSTATE(int id) const;
    std::vector<int> CTLRADIOGROUP(int id) const;
    void CTLEDITTEXTSELECT(int id, int first, int last);
    void CTLLISTSUSPEND(int id);
    void CTLLISTRESUME(int id);
    void CtlListAdd(int id, int index, std::span<const std::string> items);
    void CTLLISTCLEAR(int id);
    int CTLLISTCOUNT(int id) const;
    std::vector<std::string> CTLLISTGET(int id) const;
    void CTLLISTITEMADD(int id, int index, std::string_view item);
    template <typename Arg, typename... Args>
    void CTLLISTITEMADD(int id, int index, std::string_view format, const Arg& arg,
                        const Args&... args) {
        CTLLISTITEMADD(id, index, StrFormat(format, arg, args...));
    }
    void CTLLISTITEMDELETE(int id, int index);
    std::string CTLLISTITEMGET(int id, int index) const;
    void CTLLISTITEMSELECTEDSET(int id, int index);
    void CTLLISTITEMSELECTEDCLEAR(int id, int index);
    bool CTLLISTITEMISSELECTED(int id, int index) const;
    int CTLLISTSELECTEDCOUNT(int id) const;
    std::vector<std::string> CTLLISTSELECTEDGET(int id) const;
    std::optional<std::string> CTLLISTSELECTEDFIRST(int id) const;
    std::optional<int> CTLLISTSELECTEDFIRSTINDEX(int id) const;
    int CTLSCROLLPOSGET(int id) const;
    void CTLSCROLLPOSSET(int id, int position);
    ScrollRange CTLSCROLLRANGEGET(int id) const;
    void CTLSCROLLRANGESET(int id, int minimum, int maximum);

    // Multi-line text edits. They share the controls' range of ids.

    bool TXTCREATE(int id, const LRCT& rect);
    void TXTDESTROY(int id);
    int TXTCOUNTGET() const;
    bool TXTEXISTS(int id) const;
    // The text edit that has the focus, or 0.
    int TXTFRONTGET() const;
    void TXTFRONTSET(int id);
    void TXTMOVECLIENT(int id, const LRCT& rect);
    void TXTMOVEOUTER(int id, const LRCT& rect);
    LRCT TXTRECTCLIENTGET(int id) const;
    LRCT TXTRECTOUTERGET(int id) const;
    EWINTXTCRTYPE TXTCRTYPEGET(int id) const;
    void TXTCRTYPESET(int id, EWINTXTCRTYPE type);
    WinFont TXTFONTGET(int id) const;
    void TXTFONTSET(int id, const WinFont& font);
    int TXTLIMITGET(int id) const;
    void TXTLIMITSET(int id, int limit);
    bool TXTREADONLYGET(int id) const;
    void TXTREADONLYSET(int id, bool readOnly);
    bool TXTVSCROLLBARGET(int id) const;
    void TXTVSCROLLBARSET(int id, bool shown);
    void TXTCLEAR(int id);
    int TXTCHARCOUNT(int id) const;
    // Gives the text to the editor's EDTSET.
    bool TXTADD(int id, std::string_view text);
    std::string TXTGET(int id) const;
    void TXTSELECTIONSET(int id, int first, int last);
    TextSelection TXTSELECTIONGET(int id) const;

    // Printing

    // Runs PRTTHREAD, then PRTDONE. False if the job failed. A file is asked for in `folder`, or
    // with none in the folder last used.
    bool PRTSTART(PrtControl& control, std::string_view jobName, std::string_view folder = {});
    // Prints one page, whose top left corner is `origin`, through PRTUPDATE.
    bool PRTPAGE(LPNT origin);
    // Null outside a job.
    PrtControl* PRTCONTROLGET() const;
    // Prints the document's pages with PRTPAGE. By default: one page.
    virtual bool PRTTHREAD();
    // Draws this part of the page. By default: a test line.
    virtual void PRTUPDATE(const LRCT& band);
    virtual void PRTDONE(bool succeeded);

    // Events. They do nothing by default, except where said.

    // Around every event operation but WinCreateDone.
    virtual void WINBEFORE(WinEventType type);
    virtual void WINAFTER(WinEventType type);
    virtual void WinCreateDone();
    virtual void WinFocusGiven();
    virtual void WINFOCUSTAKEN();
    // The close button. By default a window of the modal layer presses its "Cancel" button, or
    // without one hides, and stays its owner's; any other window calls WINDELAYEDDELETE.
    virtual void WinClose();
    virtual void WinSize(int32_t height, int32_t width);
    // By default clears the area to the background colour.
    virtual void WinUpdate(const LRCT& area);
    virtual void WINMOUSEDOWN(const MouseEvent& mouse);
    virtual void WinMouseUp(const MouseEvent& mouse);
    virtual void WINMOUSEDBL(const MouseEvent& mouse);
    virtual void WinMouseMove(const MouseEvent& mouse);
    virtual void WinKey(KeyPress key);
    virtual void WINVSCROLL(ScrollAction action, int position);
    virtual void WINHSCROLL(ScrollAction action, int position);
    // The attached menu is about to open: adjust its items and call MENWINDOWUPDATE.
    virtual void WINMENUBEFORE(MenMenu& menu);
    virtual void WINMENUHIT(MenMenu& menu, int id, KeyModifiers modifiers);
    virtual void WINCONTROL(int id, const ControlInfo& info);
    virtual void WINIDLEEXPIRY();
    virtual void WINCOLORCHANGE();
    virtual void WinModalWaitDone();
    virtual void WinEditTextInRectDone(int id, const InPlaceResult& result);
    // May change the key. Returning false drops it; by default the text edit takes it.
    virtual bool TXTCHARBEFORE(int id, KeyPress& key);
    virtual void TXTCHARAFTER(int id, KeyPress key);
    virtual void TXTCLIPBOARDAFTER(int id);
    virtual void TXTFOCUSGIVEN(int id);
    virtual void TXTFOCUSTAKEN(int id);

    TmrResult TmrExpiry() override;

    // The framework's own state, kept out of this header so that changing it rebuilds no module.
    WinState& State() const { return *state_; }
    WinDrawingState& DrawingState() const { return *drawingState_; }
    WinEditState& EditState() const { return *editState_; }
    WinPrintState& PrintState() const { return *printState_; }

private:
    std::unique_ptr<WinState> state_;
    std::unique_ptr<WinDrawingState> drawingState_;
    std::unique_ptr<WinEditState> editState_;
    std::unique_ptr<WinPrintState> printState_;
};
