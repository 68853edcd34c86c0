// The application object, its event loop and the pacing of idle work.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Starts the window system. A program makes exactly one, before any window, font or image.
class Application {
public:
    // `argc` and `argv` must outlive the object.
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Handles events until Quit, and returns its status; at once if Quit was already called.
    int Run();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// What happens to the program as a whole.
class ApplicationHandler {
public:
    virtual ~ApplicationHandler() = default;

    // One idle step. True says there is more to do: steps then run back to back, with a turn for
    // input and painting every few milliseconds. Otherwise the next step follows the next input
    // event, or comes after about 15 ms. Steps never nest, and pause while a frame is dragged.
    virtual bool OnIdle() { return false; }

    // The user turned to this program, or to another one.
    virtual void OnActivation(bool /*active*/) {}
    // The user minimised or restored the host window.
    virtual void OnMinimized(bool /*minimized*/) {}
    virtual void OnColorsChanged() {}
    // Absolute paths of files dropped anywhere on the host window.
    virtual void OnFilesDropped(const std::vector<std::string>& /*paths*/) {}
};

// Null removes the handler.
void SetApplicationHandler(ApplicationHandler* handler);

// Idle steps are on at first.
void SetIdleEnabled(bool enabled);

// Asked when the desktop session is about to end; false asks the session to go on.
void SetSessionEndHandler(std::function<bool()> mayEnd);

// Ends Application::Run, and every wait inside it, once the current event has been handled.
void Quit(int status = 0);
bool IsQuitting();

// A modal wait: handles events in a nested loop, sleeping between them, until `done` says so or the
// program quits.
void RunEventsUntil(const std::function<bool()>& done);

// Sends the pending update events and puts the result on the screen. Input, timers and idle work
// keep waiting, so it is safe in the middle of long work.
void FlushDisplay();
// The same without update events, so that no window draws data that are being changed.
void ShowWhatIsDrawn();

// The program's arguments without its own name, as the file system's bytes.
std::vector<std::string> ProgramArguments();

void SetProgramIcon(std::string_view sketch);

void Beep();

}  // namespace platform
