/*
 * Moves the keyboard focus between a window's controls and text edits and presses its buttons on
 * Enter and Escape. The state is one signed number, navigation.focus: a positive value is a
 * control's id, a negative one the negated id of a text edit, and 0 means nothing. WinNavFocusSet
 * writes a new focus together with rememberedFocus and then moves the default button's look to
 * match. WinNavTextFocusTaken clears the focus but leaves rememberedFocus, from which
 * WinNavFocusRestore later brings it back. Pressing a button calls the window's own WINCONTROL,
 * which may close the window, so the callers make that their last step.
 */
#include "framework/windows/navigation.h"

#include <algorithm>
#include <vector>

#include "framework/windows/dispatch.h"
#include "framework/windows/win_window.h"
#include "framework/windows/window_ref.h"
#include "framework/windows/window_state.h"
#include "platform/control.h"
#include "platform/event.h"

namespace {

// The ids that the keyboard reaches run from 1 to this.
constexpr int kLastId = 255;

// Gives a mutable reference even for a const window, since State() does. That is how the functions
// below can record a focus through a const WinWindow.
WinNavigation& NavigationOf(const WinWindow& window) { return window.State().navigation; }

bool Navigates(const WinWindow& window) {
    return NavigationOf(window).mode != EWINNAVIGATE::None && window.WinIsCreated();
}

platform::Control* ControlOf(const WinWindow& window, int id) {
    return window.WinIsCreated() ? window.State().native->FindControl(id) : nullptr;
}

// None for a control that is missing, hidden or disabled.
E_WIN_TYPE UsableType(const WinWindow& window, int id) {
    const platform::Control* control = ControlOf(window, id);
    return control && control->IsVisible() && control->IsEnabled() ? window.CTLTYPE(id)
                                                                   : E_WIN_TYPE::None;
}

bool IsWritableTextEdit(const WinWindow& window, int id) {
    return window.TXTEXISTS(id) && !window.TXTREADONLYGET(id);
}

bool TakesTyping(E_WIN_TYPE type) {
    return type == E_WIN_TYPE::EditField || type == E_WIN_TYPE::ListEdit;
}

bool IsButtonOrList(E_WIN_TYPE type) {
    return type == E_WIN_TYPE::PushButton || type == E_WIN_TYPE::CheckBox ||
           type == E_WIN_TYPE::ListBox || type == E_WIN_TYPE::ListButton;
}

// Counts from 1; 0 if there are fewer.
int UsablePushButton(const WinWindow& window, int ordinal) {
    for (int id = 1; id <= kLastId; ++id) {
        // The ordinal is counted down only at a usable push button, because && stops before it
        // otherwise. With usable buttons 3 and 7, ordinal 2 drops to 1 at 3 and to 0 at 7, so 7 is
        // returned.
        if (UsableType(window, id) == E_WIN_TYPE::PushButton && --ordinal == 0) return id;
    }
    return 0;
}

// The button that its definition marks as the default, else the first by id.
int DefaultPushButton(const WinWindow& window) {
    // Tests the type alone, so a disabled or hidden button can still be the default and carry its
    // look. Whoever wants to press it goes through UsableDefaultButton.
    const int marked = window.State().markedDefault;
    if (marked != 0 && window.CTLTYPE(marked) == E_WIN_TYPE::PushButton) return marked;
    for (int id = 1; id <= kLastId; ++id) {
        if (window.CTLTYPE(id) == E_WIN_TYPE::PushButton) return id;
    }
    return 0;
}

// Falls back to the first usable push button while the default one is hidden or disabled; 0 if
// there is none at all.
int UsableDefaultButton(const WinWindow& window) {
    const int id = DefaultPushButton(window);
    return UsableType(window, id) == E_WIN_TYPE::PushButton ? id : UsablePushButton(window, 1);
}

// The button "Cancel", else the second one by id; 0 for none that can be pressed.
int CancelButton(const WinWindow& window) {
    for (int id = 1; id <= kLastId; ++id) {
        if (UsableType(window, id) == E_WIN_TYPE::PushButton &&
            window.CTLTITLEGET(id) == "Cancel") {
            return id;
        }
    }
    return UsablePushButton(window, 2);
}

void WinDefaultButtonLook(const WinWindow& window, int id, bool on) {
    if (platform::Control* button = ControlOf(window, id)) button->SetDefaultLook(on);
}

// A focused push button is its own default, so the look follows the focus from button to button.
// In a text edit of type NewLine no button is the default, hence 0.
int DefaultButtonFor(const WinWindow& window, int focus) {
    if (focus < 0 && window.TXTCRTYPEGET(-focus) == EWINTXTCRTYPE::NewLine) return 0;
    return focus > 0 && window.CTLTYPE(focus) == E_WIN_TYPE::PushButton ? focus
                                                                        : DefaultPushButton(window);
}

// Takes the look from the old button before giving it to the new one, and leaves both alone if
// nothing changes. If 1 is the marked default, moving from field 3 to button 5 passes the look
// from 1 to 5, and moving back to 3 returns it to 1.
void WinNavDefaultUpdate(const WinWindow& window) {
    WinNavigation& navigation = NavigationOf(window);
    if (navigation.mode != EWINNAVIGATE::All) return;
    const int button = DefaultButtonFor(window, navigation.focus);
    if (button == navigation.defaultButton) return;
    WinDefaultButtonLook(window, navigation.defaultButton, false);
    WinDefaultButtonLook(window, button, true);
    navigation.defaultButton = button;
}

// The focus here may be negative for a text edit. A window that does not navigate, or has no
// native window yet, records nothing.
void WinNavFocusSet(const WinWindow& window, int focus) {
    if (!Navigates(window)) return;
    NavigationOf(window).focus = NavigationOf(window).rememberedFocus = focus;
    WinNavDefaultUpdate(window);
}

// Where typing can go, if anywhere; else the first button or list.
int WinNavFirstGet(const WinWindow& window) {
    // A place for typing ends the search at once, while a button or list is merely kept in
    // reserve. With a button at 2 and a writable text edit at 9, the result is -9.
    int fallback = 0;
    for (int id = 1; id <= kLastId; ++id) {
        if (IsWritableTextEdit(window, id)) return -id;
        const E_WIN_TYPE type = UsableType(window, id);
        if (TakesTyping(type)) return id;
        if (fallback == 0 && IsButtonOrList(type)) fallback = id;
    }
    return fallback;
}

// Moving the focus from code raises no event, so WINCONTROL is called directly to make this count
// as the user's own click.
void WinNavControlHit(WinWindow& window, int id) {
    window.CTLFRONTSET(id);
    window.WINCONTROL(id, {.type = window.CTLTYPE(id)});
}

void WinNavButtonPress(WinWindow& window, int id) {
    if (id != 0) WinNavControlHit(window, id);
}

// Gives the focus to what has this id, if Tab stops there.
bool TabTo(WinWindow& window, int id) {
    const E_WIN_TYPE type = UsableType(window, id);
    if (IsButtonOrList(type) || TakesTyping(type)) {
        window.CTLFRONTSET(id);
        if (type == E_WIN_TYPE::EditField) window.CTLEDITTEXTSELECT(id, 0, kTextEnd);
        return true;
    }
    // Tab enters a radio group at its checked button, whichever member's id is met first. If that
    // button already has the focus the answer is false, so the walk leaves the group: from checked
    // button 5 of the group 4, 5, 6, id 6 leads back to 5 and is passed over.
    if (type == E_WIN_TYPE::RadioButton) {
        const int checked = window.CTLRADIOSTATE(id);
        if (checked == window.CTLFRONTGET() || UsableType(window, checked) != type) return false;
        window.CTLFRONTSET(checked);
        return true;
    }
    if (!IsWritableTextEdit(window, id)) return false;
    window.WinFront();
    window.TXTFRONTSET(id);
    window.TXTSELECTIONSET(id, 0, kTextEnd);
    return true;
}

// Moving the focus from code raises no events, yet a field that the user leaves with Tab must say
// so as it does when the user clicks elsewhere: dialogs read a field when it loses the focus.
void ReportFocusChange(WinWindow& window, int id, bool gained) {
    // Text edits have negative numbers here and are left out, as is 0 for no focus.
    if (id <= 0 || !TakesTyping(window.CTLTYPE(id))) return;
    using enum platform::ControlAction;
    WINHANDLER(window, {.type = platform::EventType::Control,
                        .id = id,
                        .action = gained ? FocusGained : FocusLost});
}

void WinNavTab(WinWindow& window, int direction) {
    const int left = NavigationOf(window).focus;
    const int start = left < 0 ? -left : left;
    for (int step = 1; step <= kLastId; ++step) {
        // The mask wraps the id around, which works because kLastId is one less than a power of
        // two. Backwards from 3, step 3 gives 0 and step 4 gives -1 & 255 = 255. The 255 steps
        // visit each other value once and never the start; 0 is no control's id and just fails in
        // TabTo.
        if (!TabTo(window, (start + step * direction) & kLastId)) continue;
        // Read back instead of taken from the loop, since TabTo may have landed on another member
        // of a radio group, and text edits are recorded as negative.
        const int reached = NavigationOf(window).focus;
        if (reached == left) return;
        const WinRef<> alive(&window);
        ReportFocusChange(window, left, false);
        // The handler of the loss may have deleted the window or moved the focus elsewhere. A gain
        // is reported only if the focus is still where Tab put it.
        if (alive && NavigationOf(window).focus == reached)
            ReportFocusChange(window, reached, true);
        return;
    }
}

// Searches from the focused button to the end of its group, without wrapping. For the group 4, 5,
// 6 with the focus on 5, direction -1 reverses it to 6, 5, 4 and finds 4; a further step back
// finds nothing. A focused text edit gives 0 and so no radio button.
void WinNavArrow(WinWindow& window, int direction) {
    const int focus = WinNavCtlFrontGet(window);
    if (window.CTLTYPE(focus) != E_WIN_TYPE::RadioButton) return;
    std::vector<int> group = window.CTLRADIOGROUP(focus);
    if (direction < 0) std::reverse(group.begin(), group.end());
    const auto next = std::find_if(
        std::find(group.begin(), group.end(), focus), group.end(),
        [&](int id) { return id != focus && UsableType(window, id) == E_WIN_TYPE::RadioButton; });
    if (next != group.end()) WinNavControlHit(window, *next);
}

void PressEnter(WinWindow& window) {
    const int focus = NavigationOf(window).focus;
    if (focus == 0) return;
    // A writable text edit keeps Enter for itself unless its type is Navigate. From a read-only
    // one, Enter goes on to the default button.
    if (focus < 0 && IsWritableTextEdit(window, -focus) &&
        window.TXTCRTYPEGET(-focus) != EWINTXTCRTYPE::Navigate) {
        return;
    }
    if (focus > 0 && UsableType(window, focus) == E_WIN_TYPE::PushButton) {
        WinNavControlHit(window, focus);
    } else {
        WinNavButtonPress(window, UsableDefaultButton(window));
    }
}

}  // namespace

void WinNavKey(WinWindow& window, KeyPress key) {
    if (!Navigates(window)) return;
    // In a navigating mode other than All, Tab and the arrows still work, but Enter and Escape
    // press nothing.
    const bool pressesButtons = NavigationOf(window).mode == EWINNAVIGATE::All;
    switch (key.code) {
        case kKeyTab: return WinNavTab(window, +1);
        case kKeyBackTab: return WinNavTab(window, -1);
        case kKeyDown:
        case kKeyRight: return WinNavArrow(window, +1);
        case kKeyUp:
        case kKeyLeft: return WinNavArrow(window, -1);
        case kKeyEnter:
            if (pressesButtons) PressEnter(window);
            return;
        case kKeyEscape:
            if (pressesButtons && NavigationOf(window).focus != 0)
                WinNavButtonPress(window, CancelButton(window));
            return;
        default: return;
    }
}

void WinNavControl(WinWindow& window, int id, const ControlInfo& info) {
    if (!Navigates(window) || UsableType(window, id) == E_WIN_TYPE::None) return;
    if (info.focusChange) {
        // A loss changes nothing in the record; the next holder of the focus replaces the old one.
        if (!info.focusGained) return;
        window.CTLEDITTEXTSELECT(id, 0, kTextEnd);
    }
    WinNavFocusSet(window, id);
}

void WinNavMouseDown(WinWindow& window) { WinNavFocusRestore(window); }

void WinNavReset(WinWindow& window) {
    // Keeps the mode and returns the rest to its initial values, including rememberedFocus and
    // defaultButton. The restore therefore starts from the first suitable control and gives the
    // default look afresh.
    NavigationOf(window) = {.mode = NavigationOf(window).mode};
    WinNavFocusRestore(window);
}

void WinNavFocusRestore(WinWindow& window) {
    if (!Navigates(window)) return;
    const WinNavigation& navigation = NavigationOf(window);
    // After text edit 7 has lost the focus, focus is 0 while rememberedFocus is still -7, so the
    // edit gets it back.
    int focus = navigation.focus != 0 ? navigation.focus : navigation.rememberedFocus;
    if (focus == 0) focus = WinNavFirstGet(window);
    WinNavFocusSet(window, focus);
    if (focus > 0) window.CTLFRONTSET(focus);
    if (focus < 0) window.TXTFRONTSET(-focus);
}

void WinNavTextFocusGiven(WinWindow& window, int id) { WinNavFocusSet(window, -id); }

void WinNavTextFocusTaken(WinWindow& window) {
    // The control that takes the focus may have been recorded already.
    WinNavigation& navigation = NavigationOf(window);
    if (navigation.focus < 0) navigation.focus = 0;
}

void WinNavControlGone(WinWindow& window, int id) {
    WinNavigation& navigation = NavigationOf(window);
    if (navigation.focus != id) return;
    // Both are cleared, or the restore would return to the control that has just gone.
    navigation.focus = navigation.rememberedFocus = 0;
    WinNavFocusRestore(window);
}

// Text edits are negative, so they come out as 0: a recorded -7 gives 0 here and 7 from
// WinNavTxtFrontGet.
int WinNavCtlFrontGet(const WinWindow& window) { return std::max(NavigationOf(window).focus, 0); }

int WinNavTxtFrontGet(const WinWindow& window) { return std::max(-NavigationOf(window).focus, 0); }

void WinNavCtlFrontSet(WinWindow& window, int id) { WinNavFocusSet(window, id); }

void WinNavTxtFrontSet(WinWindow& window, int id) { WinNavFocusSet(window, -id); }

bool WinNavCancel(WinWindow& window) {
    const int id = CancelButton(window);
    // CancelButton may have fallen back to the second push button, which must not be pressed here,
    // so the title is tested again.
    if (id == 0 || window.CTLTITLEGET(id) != "Cancel") return false;
    WinNavControlHit(window, id);
    return true;
}
