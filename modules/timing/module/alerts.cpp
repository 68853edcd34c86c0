/*
 * Shows the module's messages, and holds back those that must wait. Errors and notices are only
 * stored when they arise; CheckForError and ShowNotices show them later, and each has a flag that
 * keeps it from starting again while its own box is open.
 */
#include "modules/timing/module/alerts.h"

#include <deque>
#include <utility>

#include "core/strings/resource_string.h"
#include "core/util/scope_guard.h"
#include "framework/dialogs/alt_alert.h"
#include "framework/dialogs/message_box.h"
#include "resources/timing/ids.h"

namespace timing {
namespace {

ErrorCode firstError = ErrorCode::None;
ErrorCode lastError = ErrorCode::None;
bool reportingEnabled = true;
bool reportShowing = false;
std::deque<std::string> notices;
bool noticeShowing = false;

// The button that was pressed.
int ShowErrors(ErrorCode first, ErrorCode last) {
    AltAlert alert(theModule);
    if (!alert.ALTCREATE(res::kErrorAlert)) return 0;
    if (last == ErrorCode::None) {
        alert.ALTMODIFY(res::kErrorText, "%r\nError: %X", theModule, res::kOneError, first);
    } else {
        alert.ALTMODIFY(res::kErrorText, "%r\nFirst error: %X\nLast error: %X", theModule,
                        res::kSeveralErrors, first, last);
    }
    return alert.ALTWAIT();
}

}  // namespace

std::string LoadTimingString(int id) { return STRRES(theModule, id); }

void AlertRes(int stringId) {
    MSGALERT(EMSGICON::Information, EMSGBUTTON::Ok, 1, "", LoadTimingString(stringId));
}

bool AskRes(int stringId) {
    return MSGALERT(EMSGICON::Question, EMSGBUTTON::OkCancel, 1, "", LoadTimingString(stringId)) ==
           MsgAnswer::Ok;
}

void NoticeLater(std::string text) { notices.push_back(std::move(text)); }

void ShowNotices() {
    if (noticeShowing) return;
    const ScopedValue showing(noticeShowing, true);
    while (!notices.empty()) {
        // Taken off the queue before the box opens; notices that arrive meanwhile line up behind,
        // and this loop shows them too.
        const std::string text = std::move(notices.front());
        notices.pop_front();
        MSGALERT(EMSGICON::Information, EMSGBUTTON::Ok, 1, "", text);
    }
}

// Keeps the first and the latest code: after A, B and C, only A and C are left.
void TimingError(ErrorCode code) {
    (firstError == ErrorCode::None ? firstError : lastError) = code;
}

void CheckForError() {
    if (firstError == ErrorCode::None || reportShowing) return;
    // Cleared before the report, so that errors raised while it shows are kept for the next one.
    const ErrorCode first = std::exchange(firstError, ErrorCode::None);
    const ErrorCode last = std::exchange(lastError, ErrorCode::None);
    // Once reports are disabled, codes are still cleared but no longer shown, and nothing turns
    // the reports on again.
    if (!reportingEnabled) return;
    const ScopedValue showing(reportShowing, true);
    if (ShowErrors(first, last) == res::kDisableErrors) reportingEnabled = false;
}

}  // namespace timing
