/*
 * Two modal windows are built here from resource templates: an alert that reports which button
 * ended it, and a list of lines beside the program's icon. Each window object lives for one call,
 * which creates it, fills and sizes it, centres it, shows it and then waits. A control event ends
 * the wait; the alert notes its answer first, and the list has none to give. If the window cannot
 * be created, the call returns at once with nothing shown.
 */
#include "framework/dialogs/message_box.h"

#include <algorithm>
#include <array>

#include "core/util/product.h"
#include "framework/windows/win_window.h"
#include "framework/windows/window_state.h"
#include "platform/control.h"
#include "resources/core/ids.h"

namespace {

// Longer texts get a taller box.
constexpr size_t kShortTextLength = 180;

// The position in this array links a button to its answer: button i stands for element i of
// Answers.
constexpr std::array kButtonIds = {res::kAlertButton1, res::kAlertButton2, res::kAlertButton3};
using Answers = std::array<MsgAnswer, kButtonIds.size()>;

// Escape presses the second button, so that is where Cancel stands.
Answers AnswersOf(EMSGBUTTON buttons) {
    using enum MsgAnswer;
    // Slots left out of a list become None, the enumerator with value 0, and ShowButtons hides
    // those buttons. Used slots therefore have to come first, without gaps.
    switch (buttons) {
        case EMSGBUTTON::AbortRetryIgnore: return {Abort, Retry, Ignore};
        case EMSGBUTTON::OkCancel: return {Ok, Cancel};
        case EMSGBUTTON::RetryCancel: return {Retry, Cancel};
        case EMSGBUTTON::YesNo: return {Yes, No};
        case EMSGBUTTON::YesNoCancel: return {Yes, Cancel, No};
        case EMSGBUTTON::Ok: break;
    }
    return {Ok};
}

// The answer's numeric value is the index, so the titles must keep the order of MsgAnswer: Retry
// is 6 and finds "Retry", None is 0 and finds the empty title of an unused button.
std::string_view TitleOf(MsgAnswer answer) {
    constexpr std::string_view kTitles[] = {"",   "Abort", "Cancel", "Ignore",
                                            "No", "OK",    "Retry",  "Yes"};
    return kTitles[static_cast<size_t>(answer)];
}

int IconIdOf(EMSGICON icon) {
    switch (icon) {
        case EMSGICON::Information: return res::kIconInformation;
        case EMSGICON::Exclamation: return res::kIconExclamation;
        case EMSGICON::Stop: return res::kIconStop;
        case EMSGICON::Question: return res::kIconQuestion;
    }
    // Reached only by a value outside the enumeration.
    return 0;
}

class MsgAlertObj final : public WinWindow {
public:
    MsgAlertObj(EMSGICON icon, EMSGBUTTON buttons)
        : WinWindow(nullptr, nullptr, EWINLAYER::Modal, EWINNAVIGATE::All),
          iconId_(IconIdOf(icon)),
          buttons_(buttons),
          answers_(AnswersOf(buttons)) {}

    // Creation comes first because the text and button steps work on the window's controls.
    // Returns None if that fails.
    MsgAnswer Ask(int defaultButton, std::string_view title, std::string_view text) {
        if (WINCREATERES(res::kAlertWindow) != EWINWINDOW::Created) return MsgAnswer::None;
        // A bare title bar would not say which program asks.
        WINTITLESET(title.empty() ? UTLPRODUCTIDGET().name : std::string(title));
        // Long text enlarges the window, so this has to come before the centring.
        ShowText(text);
        ShowButtons(defaultButton);
        WINPOSITION(kWinCentred);
        WinFront();
        WINSHOW();
        WINMODALWAIT();
        return answer_;
    }

    void WinUpdate(const LRCT& area) override {
        WINRECTCLEAR(area, Colour::Background);
        WINDRAWICON(CTLRECTOUTERGET(res::kMessageIcon).TopLeft(), iconId_);
    }

    // The answer is stored before the window goes, since Ask reads it once its wait returns. A
    // control that is none of the three buttons also ends the box, and the answer stays None.
    void WINCONTROL(int id, const ControlInfo&) override {
        for (size_t i = 0; i < kButtonIds.size(); ++i) {
            if (kButtonIds[i] == id) answer_ = answers_[i];
        }
        WinDestroy();
    }

private:
    void ShowText(std::string_view text) {
        CTLTITLESET(res::kMessageText, text);
        LRCT field = CTLRECTOUTERGET(res::kMessageText);
        LRCT client = *WINTRANSLATERECT(nullptr, WINRECTCLIENTGET());
        if (text.size() > kShortTextLength) {
            field.bottom += field.Height() / 4;
            client.bottom += client.Height() / 4;
        }
        // The control gives its text height in pixels, while the rectangles here are in logical
        // units. The comparison uses the field as already enlarged for long text, so a field that
        // is tall enough by then is left alone.
        const int32_t needed =
            State().native->FindControl(res::kMessageText)->HeightForText() * kUnitsPerPixel;
        if (needed > field.Height()) {
            field.bottom = field.top + needed;
            client.bottom = client.top + field.bottom + field.top;
        }
        WINMOVE(client);
        CTLMOVE(res::kMessageText, field);
    }

    // The used slots are the first ones, so their count is also the number of the last usable
    // button.
    void ShowButtons(int defaultButton) {
        int count = 0;
        for (size_t i = 0; i < kButtonIds.size(); ++i) {
            const bool used = answers_[i] != MsgAnswer::None;
            CTLTITLESET(kButtonIds[i], TitleOf(answers_[i]));
            CtlVisibleSet(kButtonIds[i], used);
            if (used) ++count;
        }
        // Cancel has to keep the second id for the Escape key, so only the places are exchanged:
        // No is shown where the second button was. Ids, answers and default numbers still follow
        // the slots.
        if (buttons_ == EMSGBUTTON::YesNoCancel) {
            const LRCT middle = CTLRECTOUTERGET(res::kAlertButton2);
            CTLMOVE(res::kAlertButton2, CTLRECTOUTERGET(res::kAlertButton3));
            CTLMOVE(res::kAlertButton3, middle);
        }
        if (defaultButton > 0) {
            // Too large a number falls back to the last used button: 3 with YesNo becomes 2, which
            // is No. The test above keeps 0 and negative numbers from becoming an index.
            CTLFRONTSET(kButtonIds[static_cast<size_t>(std::min(defaultButton, count) - 1)]);
        }
    }

    int iconId_;
    EMSGBUTTON buttons_;
    Answers answers_;
    MsgAnswer answer_ = MsgAnswer::None;
};

// Holds only views of the title and the lines, so the caller's strings must outlive the object.
// They do, because MSGINFO does not return before the wait is over.
class MsgInfoObj final : public WinWindow {
public:
    MsgInfoObj(std::string_view title, std::span<const std::string> lines)
        : WinWindow(nullptr, nullptr, EWINLAYER::Modal, EWINNAVIGATE::All),
          title_(title),
          lines_(lines) {}

    // The font is set before FitAroundLines measures with it, and the window has its final size
    // before it is centred. The bottom of the template's text field serves as the first baseline.
    void WinCreateDone() override {
        WINFONTSET({.face = "Arial", .size = 12});
        WINTOOLSET({.penWidth = 3});
        WINTITLESET(title_);
        iconOrigin_ = CTLRECTOUTERGET(res::kMessageIcon).TopLeft();
        const LRCT firstLine = CTLRECTOUTERGET(res::kMessageText);
        textOrigin_ = {firstLine.bottom, firstLine.left};
        FitAroundLines();
        WINPOSITION(kWinCentred);
        WinFront();
        WINSHOW();
    }

    void WinUpdate(const LRCT& area) override {
        WINRECTCLEAR(area, Colour::Background);
        WINDRAWICON(iconOrigin_, res::kIconProgram);
        const FontMetrics metrics = WINFONTMETRICS();
        LPNT baseline = textOrigin_;
        for (const std::string& line : lines_) {
            if (line.starts_with('*')) {
                // Baseline plus descent is the bottom of the line, and half a line height up from
                // there is its middle: with baseline 1000, descent 40 and line height 200 the rule
                // is drawn at 940.
                const int32_t middle = baseline.v + metrics.descent - metrics.lineHeight / 2;
                WinMoveTo({middle, baseline.h});
                WinDrawLine({middle, textRight_});
            } else {
                WinDrawText(baseline, line);
            }
            baseline.v += metrics.lineHeight;
        }
    }

    void WinClose() override { WINMODALEXIT(); }
    void WINCONTROL(int, const ControlInfo&) override { WINMODALEXIT(); }

private:
    static constexpr int32_t kButtonGap = 100;
    static constexpr int32_t kMargin = 200;

    // The button's width is the least width, so short lines or an empty list still leave room for
    // it. With the first baseline at 300 and three lines of 200, the button's top is at 300 + 100
    // + 600 = 1000; its right edge lines up with that of the widest line.
    void FitAroundLines() {
        const LRCT button = CTLRECTOUTERGET(res::kInfoOk);
        int32_t widest = button.Width();
        for (const std::string& line : lines_) widest = std::max(widest, WINTEXTWIDTH(line));
        textRight_ = textOrigin_.h + widest;

        const int32_t top = textOrigin_.v + kButtonGap +
                            static_cast<int32_t>(lines_.size()) * WINFONTMETRICS().lineHeight;
        const int32_t bottom = top + button.Height();
        CTLMOVE(res::kInfoOk, {top, textRight_ - button.Width(), bottom, textRight_});
        WINMOVE({0, 0, bottom + kMargin, textRight_ + kMargin});
    }

    std::string_view title_;
    std::span<const std::string> lines_;
    LPNT iconOrigin_;
    LPNT textOrigin_;
    int32_t textRight_ = 0;
};

}  // namespace

MsgAnswer MSGALERT(EMSGICON icon, EMSGBUTTON buttons, int defaultButton, std::string_view title,
                   std::string_view text) {
    return MsgAlertObj(icon, buttons).Ask(defaultButton, title, text);
}

void MSGINFO(std::string_view title, std::span<const std::string> lines) {
    MsgInfoObj info(title, lines);
    if (info.WINCREATERES(res::kInfoWindow) == EWINWINDOW::Created) info.WINMODALWAIT();
}
