/*
 * Shows trace lines in a window of its own and ties that window to the start and end of the trace
 * service. DbgInit starts the log and hands it a viewer that draws each line if the window exists.
 * DBGSHOWINTERNAL makes the window on first use, and closing it only hides it. DbgExit may wait
 * for the user, then stops the log and destroys the window, which stores its place for the next
 * run. The window keeps no text itself, so a replay takes its lines from the log's ring.
 */
#include "framework/debug/trace_window.h"

#include <memory>
#include <optional>
#include <utility>

#include "core/debug/trace.h"
#include "core/settings/settings.h"
#include "core/util/system_attributes.h"
#include "framework/windows/keys.h"
#include "platform/application.h"
#include "platform/host_window.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace {

constexpr std::string_view kPositionKey = "Debug WindowPos";
constexpr int kInset = 5;

// Uses the stored place unless it is missing or empty. Otherwise the window takes the lower right
// of the screen: 1200 by 900 gives left 600, top 300, right 1195 and bottom 895.
platform::Rect InitialPlace() {
    if (const auto stored = INIGETRECT(EINIFILE::State, kTraceSection, kPositionKey);
        stored && !stored->IsEmpty()) {
        return {stored->left, stored->top, stored->right, stored->bottom};
    }
    const platform::Size screen = platform::ScreenSize();
    return {screen.width / 2, screen.height / 3, screen.width - kInset, screen.height - kInset};
}

// It stands outside the framework's window classes, so that it can trace their start and end. Lines
// do not scroll: at the bottom they start over at the top, with a blank band after the newest.
class TraceWindow final : platform::WindowHandler {
public:
    TraceWindow()
        : window_(platform::Window::Create({.title = "Debug", .closable = true, .resizable = true},
                                           *this)) {
        window_->MoveOuter(InitialPlace());
        window_->Open();
    }

    ~TraceWindow() {
        const platform::Rect place = window_->NormalOuterRect();
        // Settings rectangles list top before left, platform rectangles left before top. The place
        // must be read before the window is destroyed.
        INISETRECT(EINIFILE::State, kTraceSection, kPositionKey,
                   {place.top, place.left, place.bottom, place.right});
        window_.reset();
    }

    void Show() {
        showing_ = true;
        window_->Focus();
        window_->Raise();
        window_->SetVisible(true);
        window_->UpdateNow();
    }

    void Hold() {
        // Without a visible window the user could neither close it nor press a key in it, and the
        // wait below would not end.
        if (!showing_) return;
        holding_ = true;
        Show();
        DrawLine("Close this window or Press the SpaceBar to continue shutdown ... ");
        // Events go on being handled here until OnEvent or OnKey clears showing_.
        platform::RunEventsUntil([&] { return !showing_; });
    }

    void DrawLine(std::string_view line) {
        if (!showing_) return;
        platform::Surface& canvas = window_->Canvas();
        canvas.SetFont({.face = "Courier", .points = 8, .bold = true});
        canvas.SetTextColor(UtlSystemColorGet(EUTLATTR::WindowTextColor));
        const platform::FontMetrics metrics = canvas.Metrics();
        const int height = metrics.leading + metrics.ascent + metrics.descent;
        const platform::Size size = window_->ClientSize();

        // The window may have become lower since the last line, so the room is checked again
        // before drawing as well as after.
        if (nextTop_ + height > size.height) nextTop_ = 0;
        canvas.DrawText({kInset, nextTop_ + height - metrics.descent}, line);
        nextTop_ += height;
        if (nextTop_ + height > size.height) nextTop_ = 0;
        Erase({0, nextTop_, size.width, nextTop_ + height});
    }

private:
    void OnEvent(platform::Window& window, const platform::Event& event) override {
        switch (event.type) {
            // Only the background is restored. Lines that were covered stay blank until they are
            // replayed.
            case platform::EventType::Update: return Erase(event.area);
            case platform::EventType::Character: return OnKey(event.key);
            case platform::EventType::Close:
                window.SetVisible(false);
                // Clearing the flag also ends a wait in Hold. The next line after a new Show
                // starts at the top.
                showing_ = false;
                nextTop_ = 0;
                return;
            default: return;
        }
    }

    void OnKey(int key) {
        switch (key) {
            case KeyWithControl('S'): return TheTraceLog().SetLogging(true);
            case KeyWithControl('Q'): return TheTraceLog().SetLogging(false);
            case KeyWithControl('R'): return Replay();
            case ' ':
                // The space bar counts only during the wait at exit; before that it must not mark
                // a visible window as hidden.
                if (holding_) showing_ = false;
                return;
        }
    }

    void Replay() {
        const platform::Size size = window_->ClientSize();
        Erase({0, 0, size.width, size.height});
        nextTop_ = 0;
        // If the ring holds more lines than fit, the later ones start over at the top, just as
        // live lines do.
        for (const std::string& line : TheTraceLog().Ring()) DrawLine(line);
    }

    void Erase(const platform::Rect& area) {
        platform::Surface& canvas = window_->Canvas();
        canvas.SetPen({.style = platform::PenStyle::None});
        canvas.SetBrush(
            {.color = static_cast<platform::Color>(UTLATTRGET(EUTLATTR::DocumentBackground))});
        canvas.DrawRect(area);
    }

    bool showing_ = false;
    bool holding_ = false;
    int nextTop_ = 0;
    // Declared last, so the flags and nextTop_ have their values before the window is created with
    // this object as its handler.
    std::unique_ptr<platform::Window> window_;
};

bool started = false;
bool holdAtExit = false;
// Made when it is first shown, which in most runs is never.
std::optional<TraceWindow> traceWindow;

}  // namespace

bool DbgInit() {
    // A second call changes nothing. The flag must be set before the window is shown below, since
    // DBGSHOWINTERNAL does nothing without it.
    if (std::exchange(started, true)) return true;
    TheTraceLog().Start();
    TheTraceLog().SetViewer([](std::string_view line) {
        // Looks the window up for each line, so the viewer can be set before there is a window.
        if (traceWindow) traceWindow->DrawLine(line);
    });
    holdAtExit = INIGETBOOLEAN(EINIFILE::Main, kTraceSection, "hold", false);
    if (INIGETBOOLEAN(EINIFILE::Main, kTraceSection, "showwindow", false)) DBGSHOWINTERNAL();
    return true;
}

void DbgExit() {
    if (traceWindow && holdAtExit) traceWindow->Hold();
    TheTraceLog().Stop();
    traceWindow.reset();
    started = false;
}

void DBGSHOWINTERNAL() {
    if (!started) return;
    if (!traceWindow) traceWindow.emplace();
    traceWindow->Show();
}
