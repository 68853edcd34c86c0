// The standard modal messages.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/strings/format.h"

enum class EMSGICON { Information, Exclamation, Stop, Question };

enum class EMSGBUTTON { AbortRetryIgnore = 10, Ok, OkCancel, RetryCancel, YesNo, YesNoCancel };

// None: the box could not be shown, or was ended without a button.
enum class MsgAnswer { None, Abort, Cancel, Ignore, No, Ok, Retry, Yes };

// Shows an alert and waits for a button. `defaultButton` counts from 1 in the order of the set's
// name, except that YesNoCancel counts Yes, Cancel, No; 0 chooses none. The text is shown as it is.
// An empty title shows the product's name.
MsgAnswer MSGALERT(EMSGICON icon, EMSGBUTTON buttons, int defaultButton, std::string_view title,
                   std::string_view text);
template <typename Arg, typename... Args>
MsgAnswer MSGALERT(EMSGICON icon, EMSGBUTTON buttons, int defaultButton, std::string_view title,
                   std::string_view format, const Arg& arg, const Args&... args) {
    return MSGALERT(icon, buttons, defaultButton, title, StrFormat(format, arg, args...));
}

// Shows lines of text beside the program's icon and waits. A line that starts with "*" is a rule.
void MSGINFO(std::string_view title, std::span<const std::string> lines);
