// Works the real, built program on a virtual X display, the way a user does: with keys and the
// mouse through xdotool, looking at screenshots to find where things are. The journeys use it, and
// so does the script that takes the user guide's pictures.
#pragma once

#include <sys/types.h>

#include <QImage>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace journeys {

struct Point {
    int x = 0;
    int y = 0;
    Point operator+(Point offset) const { return {x + offset.x, y + offset.y}; }
};

// Screen pixels; right and bottom lie outside.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    Point Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    Point At(int dx, int dy) const { return {left + dx, top + dy}; }
};

// A frame inside the program's window, known by its title bar.
struct Frame {
    Box title;
    bool active = false;
    // Where the frame's contents begin, just below the title bar.
    Point Inside(int dx, int dy) const { return {title.left + dx, title.bottom + dy}; }
};

// One capture of the whole screen.
class Shot {
public:
    explicit Shot(QImage image) : image_(std::move(image)) {}
    const QImage& Image() const { return image_; }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    QRgb Pixel(Point p) const { return image_.pixel(p.x, p.y) & 0xFFFFFF; }

    // The frames that show a title bar, from the top of the screen down.
    std::vector<Frame> Frames() const;
    std::optional<Frame> ActiveFrame() const;
    // The rectangle around every pixel within the box that differs from the other shot.
    std::optional<Box> ChangedWithin(const Shot& before, Box within) const;
    // How many pixels within the box have some other colour than the one given.
    int CountOtherThan(QRgb colour, Box within) const;
    // The run of one colour that holds the point, going down the screen from it.
    Box VerticalRun(Point from) const;
    Box HorizontalRun(Point from) const;
    // The first point, going down from the one given, that has this colour.
    std::optional<Point> FirstBelow(Point from, QRgb colour, int limit) const;

private:
    QImage image_;
};

constexpr QRgb kWhite = 0xFFFFFF;

// A private X display, the program's app folder copied into a scratch folder, and a configuration
// folder of its own. Everything ends with the object. The program needs no window manager: its
// frames are its own.
class Desktop {
public:
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Starts QXRUN in the scratch folder with these arguments and waits for its first window. A
    // limit caps the program's address space, as `ulimit -v` does.
    void Start(const std::vector<std::string>& arguments = {},
               std::optional<int64_t> addressSpaceBytes = {});
    // Whether the program still runs; a crash fails the journey that sees it.
    bool Running();
    // The running program's process, or 0.
    pid_t Program() const { return program_; }
    std::string Scratch(std::string_view name = {}) const;
    std::string AppFolder() const;

    // xdotool's names: "ctrl+s", "alt+f", "Return".
    void Key(std::string_view keys);
    void Type(std::string_view text);
    void Click(Point at, int button = 1);
    void Drag(Point from, Point to);
    void Move(Point to);

    Shot Take() const;
    // Waits until the screen in the box has not changed for a moment, and gives that screen.
    Shot Settled(std::optional<Box> within = {});
    // Repeats the test on fresh screenshots until it holds; fails the journey after the timeout.
    Shot WaitFor(std::string_view what, const std::function<bool(const Shot&)>& test,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Waits for a new active frame that is not the one given, as a dialog or alert opens.
    Frame WaitForFrameOtherThan(const Frame& old, std::string_view what);
    // Waits until the file exists and has stopped growing.
    void WaitForFile(const std::string& path);

    // Waits for a top-level window whose whole title matches the pattern, such as a file chooser,
    // and gives it the keyboard.
    void WaitForWindow(std::string_view title);
    void WaitForNoWindow(std::string_view title);
    // Answers a file chooser with a path, and waits for it to close.
    void Choose(std::string_view title, std::string_view path);

    // Picks an item of the active frame's menu bar by its mnemonics, such as "fp" for File >
    // Print Design.
    void Menu(std::string_view mnemonics);
    // Clicks a menu's title, such as one of the main window's, and waits for the menu to drop.
    void OpenMenuAt(Point title);

    // With QX_SCREENSHOT_FOLDER set, keeps this part of the screen as NAME.png there.
    void Picture(std::string_view name, const Shot& shot, Box area) const;

private:
    pid_t Spawn(const std::vector<std::string>& command, const std::string& folder,
                std::optional<int64_t> addressSpaceBytes = {});
    std::string Run(const std::vector<std::string>& command);

    std::string root_;
    std::string display_;
    pid_t server_ = 0;
    pid_t program_ = 0;
};

// Reads a whole file as bytes; a missing file reads as empty.
std::string ReadFile(const std::string& path);

}  // namespace journeys
