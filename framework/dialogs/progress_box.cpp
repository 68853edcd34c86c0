/*
 * One progress window at a time is kept in openBox, either the plain box or the splash box with
 * its picture and product texts. Opening while one exists only changes its text; percentages go to
 * whichever is open and are dropped if there is none. Drawing is forced from the calls themselves,
 * at limited intervals, rather than left to the event loop.
 */
#include "framework/dialogs/progress_box.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/util/product.h"
#include "framework/clipboard/bitmap.h"
#include "framework/drawing/tool_scope.h"
#include "framework/windows/win_window.h"
#include "platform/application.h"
#include "resources/core/ids.h"

namespace {

constexpr uint32_t kRefreshMilliseconds = 50;
constexpr int64_t kWholePercent = 100;

class ProgressBox : public WinWindow {
public:
    ProgressBox() : ProgressBox(res::kProgressText, res::kProgressBar) {}

    // Draws at once without going through Refresh, so lastRefresh_ stays empty and the first
    // update after opening is never held back.
    void Show(std::string_view text) {
        CTLTITLESET(textId_, text);
        WINPOSITION(kWinCentred);
        WinFront();
        WINSHOW();
        WINUPDATEDONOW();
        platform::ShowWhatIsDrawn();
    }

    void SetText(std::string_view text) {
        CTLTITLESET(textId_, text);
        Refresh();
    }

    void SetPercent(int64_t percent) {
        if (percent != percent_) {
            percent_ = percent;
            WINRECTINVALIDATE(CTLRECTOUTERGET(barId_));
        }
        // Runs even for an unchanged percentage, so that drawing skipped by an earlier call is
        // caught up.
        Refresh();
    }

    void WinUpdate(const LRCT& area) override {
        WINRECTCLEAR(area, Colour::Background);
        const LRCT bar = CTLRECTOUTERGET(barId_);
        if (percent_ >= 0 && RectsOverlap(area, bar)) DrawBar(bar);
    }

protected:
    ProgressBox(int textId, int barId)
        : WinWindow(nullptr, nullptr, EWINLAYER::Modal, EWINNAVIGATE::None),
          textId_(textId),
          barId_(barId) {}

private:
    // The program is busy and handles no events, so the box has to be drawn from here.
    void Refresh() {
        const uint32_t now = TMRELAPSE();
        // Unsigned subtraction stays right when the timer wraps: from 0xFFFFFFF0 to 10 is 26
        // milliseconds. The optional marks "not yet drawn", since 0 is a possible time.
        if (lastRefresh_ && now - *lastRefresh_ < kRefreshMilliseconds) return;
        lastRefresh_ = now;
        WinFront();
        WINUPDATEDONOW();
        platform::ShowWhatIsDrawn();
    }

    void DrawBar(const LRCT& bar) {
        WinDrawRect(bar);
        LRCT done = bar;
        // A bar 2000 wide at 45 percent is filled for 900. Above 100 the filling stops at the full
        // width, while the text still gives the real number.
        done.right =
            bar.left +
            static_cast<int32_t>(bar.Width() * std::min(percent_, kWholePercent) / kWholePercent);
        {
            const WinToolScope red(*this, {.backColour = Colour::Red});
            WinDrawRect(done);
        }

        WINFONTSET(WINFONTSYSTEMGET());
        const FontMetrics metrics = WINFONTMETRICS();
        // Half the spare height goes below the line, and the descent lifts the baseline above
        // that. The text starts one "X" left of the middle whatever its length, so it does not
        // shift as digits are added.
        WinDrawText({bar.bottom - (bar.Height() - metrics.lineHeight) / 2 - metrics.descent,
                     bar.left + bar.Width() / 2 - WINTEXTWIDTH("X")},
                    std::to_string(percent_) + " %");
    }

    int textId_;
    int barId_;
    // Negative means no bar, which is the state until the first percentage arrives.
    int64_t percent_ = -1;
    std::optional<uint32_t> lastRefresh_;
};

class SplashBox : public ProgressBox {
public:
    SplashBox() : ProgressBox(res::kSplashText, res::kSplashBar) {
        picture_.BITCREATERES(res::kSplashBitmap);
    }

    void WinUpdate(const LRCT& area) override {
        // Has to come first, because it clears the area that the picture and texts are then drawn
        // on.
        ProgressBox::WinUpdate(area);
        const LRCT pictureArea = CTLRECTOUTERGET(res::kSplashPicture);
        if (RectsOverlap(area, pictureArea)) WINDRAWBITMAP(pictureArea, picture_);
        const LRCT textArea = CTLRECTOUTERGET(res::kSplashProduct);
        if (RectsOverlap(area, textArea)) DrawProductTexts(textArea);
    }

private:
    static constexpr int kLargestNameSize = 36;
    static constexpr int kSmallestNameSize = 13;
    static constexpr int kDetailSize = 12;
    static constexpr int32_t kRoomForTrademark = 200;

    void SetFontSize(int size) {
        WINFONTSET({.face = "Arial", .size = size, .style = FontStyle::Bold});
    }

    void DrawProductTexts(const LRCT& area) {
        // Takes the largest size at which the name leaves room for the trademark sign. If none
        // fits, the loop ends with the smallest size set.
        for (int size = kLargestNameSize; size >= kSmallestNameSize; --size) {
            SetFontSize(size);
            if (WINTEXTWIDTH(product_.name) < area.Width() - kRoomForTrademark) break;
        }
        const int32_t nameHeight = WINFONTMETRICS().lineHeight;
        // Measured while the name's font is still set; the trademark sign needs this width after
        // the change to the small font.
        const int32_t nameWidth = WINTEXTWIDTH(product_.name);
        LPNT at = {area.top + nameHeight, area.left};
        WinDrawText(at, product_.name);
        at.v += WINFONTMETRICS().descent;

        SetFontSize(kDetailSize);
        WinDrawText({area.top + nameHeight / 2, area.left + nameWidth}, product_.trademarkSign);

        const int32_t line = WINFONTMETRICS().lineHeight;
        const int32_t spaced = line * 5 / 4;
        // Moves the baseline down before drawing, so each distance counts from the line drawn
        // last.
        const auto drawBelow = [&](int32_t distance, std::string_view text) {
            at.v += distance;
            WinDrawText(at, text);
        };
        drawBelow(line, product_.platform);
        drawBelow(2 * line, "Version " + product_.version);
        drawBelow(spaced, product_.copyrightSign + product_.years);
        drawBelow(spaced, product_.maker);
        drawBelow(spaced + line * 3 / 2, "For news, examples and other");
        drawBelow(spaced, "product information, please visit");
        drawBelow(spaced, "the project's web site.");
    }

    BitBitmap picture_;
    ProductId product_ = UTLPRODUCTIDGET();
};

std::unique_ptr<ProgressBox> openBox;

template <typename Box>
bool Open(int definitionId, std::string_view text) {
    // A box of the other kind is kept too; the window definition asked for is then not used.
    if (openBox) {
        openBox->SetText(text);
        return true;
    }
    auto box = std::make_unique<Box>();
    if (box->WINCREATERES(definitionId) != EWINWINDOW::Created) return false;
    box->Show(text);
    // Stored only after creation has succeeded, so a failure leaves no box open.
    openBox = std::move(box);
    return true;
}

}  // namespace

bool UTLPROGRESSOPEN(std::string_view text) {
    return Open<ProgressBox>(res::kProgressWindow, text);
}

bool UTLSPLASHOPEN(std::string_view text) { return Open<SplashBox>(res::kSplashWindow, text); }

void UTLPROGRESSPERCENT(int64_t done, int64_t total) {
    // Multiplying before dividing keeps the fraction: 3 of 8 gives 300 / 8 = 37, where 3 / 8 would
    // already be 0.
    if (openBox) openBox->SetPercent(total == 0 ? done : done * kWholePercent / total);
}

void UTLPROGRESSCLOSE() { openBox.reset(); }
