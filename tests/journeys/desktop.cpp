/*
 * Drives a program from outside through child processes: Xvfb provides the screen, xdotool sends
 * the input and import captures the pixels. The Desktop constructor sets the environment that the
 * program and the tools inherit, and Start must follow before any wait that checks for a running
 * program. The waits poll screenshots, window titles or file sizes, and shots find frames by exact
 * colours. Failures are thrown, so a wait that returns has what it waited for, except Settled,
 * which gives up quietly.
 */
#include "tests/journeys/desktop.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "tests/support/folders.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The colours of the program's own frames.
constexpr QRgb kActiveTitle = 0xD9E5F7;
constexpr QRgb kInactiveTitle = 0xE7E9ED;
constexpr QRgb kActiveBorder = 0x5B87C9;
constexpr QRgb kInactiveBorder = 0x9AA2AD;
// In pixels: a run of 39 is passed over as a stray patch or a mostly covered title, a run of 40
// counts.
constexpr int kShortestTitle = 40;

constexpr char kScreenSize[] = "1366x768x24";

void Pause(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

// Makes one shell word of any text. Within single quotes only the quote itself is special, so it
// closes them, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
std::string Quote(std::string_view word) {
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Asks with SIGTERM and looks up to 40 times, 50 ms apart, before it kills. Zero from waitpid
// means the child still runs; once the loop has reaped it, the next call gives -1 and the kill is
// skipped. The pid becomes 0 so that a second call does nothing.
void Stop(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int tries = 0; tries < 40 && waitpid(pid, nullptr, WNOHANG) == 0; ++tries) Pause(50ms);
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    pid = 0;
}

bool SameWithin(const Shot& a, const Shot& b, Box box) {
    return a.Image().copy(box.left, box.top, box.Width(), box.Height()) ==
           b.Image().copy(box.left, box.top, box.Width(), box.Height());
}

}  // namespace

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Screenshots

std::vector<Frame> Shot::Frames() const {
    // A title bar is recognised by its top left pixel: a title colour with border to the left and
    // above. Both neighbours are read, so the scan starts at 1. The runs right and down from that
    // pixel give the title's size.
    std::vector<Frame> frames;
    for (int y = 1; y < Height(); ++y) {
        for (int x = 1; x < Width(); ++x) {
            const QRgb colour = Pixel({x, y});
            if (colour != kActiveTitle && colour != kInactiveTitle) continue;
            // A frame above may hide the top border.
            const auto isBorder = [&](Point p) {
                return Pixel(p) == kActiveBorder || Pixel(p) == kInactiveBorder;
            };
            if (!isBorder({x - 1, y}) || !isBorder({x, y - 1})) continue;
            const Box run = HorizontalRun({x, y});
            if (run.Width() < kShortestTitle) continue;
            const Box column = VerticalRun({x, y});
            frames.push_back({{x, y, run.right, column.bottom}, colour == kActiveTitle});
            // run.right is the first pixel past the title. Its left neighbour is title and not
            // border, so the loop's ++x can step over it without missing a frame.
            x = run.right;
        }
    }
    return frames;
}

std::optional<Frame> Shot::ActiveFrame() const {
    for (const Frame& frame : Frames()) {
        if (frame.active) return frame;
    }
    return std::nullopt;
}

std::optional<Box> Shot::ChangedWithin(const Shot& before, Box within) const {
    std::optional<Box> changed;
    for (int y = within.top; y < within.bottom; ++y) {
        for (int x = within.left; x < within.right; ++x) {
            if (Pixel({x, y}) == before.Pixel({x, y})) continue;
            // Rows come top down, so the first difference fixes the top and later ones can only
            // lower the bottom. Differences at (5, 2) and (3, 4) give left 3, top 2, right 6,
            // bottom 5.
            if (!changed) changed = Box{x, y, x + 1, y + 1};
            changed->left = std::min(changed->left, x);
            changed->right = std::max(changed->right, x + 1);
            changed->bottom = y + 1;
        }
    }
    return changed;
}

int Shot::CountOtherThan(QRgb colour, Box within) const {
    int count = 0;
    for (int y = within.top; y < within.bottom; ++y) {
        for (int x = within.left; x < within.right; ++x) count += Pixel({x, y}) != colour;
    }
    return count;
}

Box Shot::VerticalRun(Point from) const {
    const QRgb colour = Pixel(from);
    Box run{from.x, from.y, from.x + 1, from.y + 1};
    while (run.top > 0 && Pixel({from.x, run.top - 1}) == colour) --run.top;
    while (run.bottom < Height() && Pixel({from.x, run.bottom}) == colour) ++run.bottom;
    return run;
}

Box Shot::HorizontalRun(Point from) const {
    const QRgb colour = Pixel(from);
    Box run{from.x, from.y, from.x + 1, from.y + 1};
    while (run.left > 0 && Pixel({run.left - 1, from.y}) == colour) --run.left;
    while (run.right < Width() && Pixel({run.right, from.y}) == colour) ++run.right;
    return run;
}

// The limit counts the starting row: from y 100 with limit 60, rows 100 to 159 are searched, or
// fewer where the screen ends.
std::optional<Point> Shot::FirstBelow(Point from, QRgb colour, int limit) const {
    for (int y = from.y; y < std::min(Height(), from.y + limit); ++y) {
        if (Pixel({from.x, y}) == colour) return Point{from.x, y};
    }
    return std::nullopt;
}

// The desktop

Desktop::Desktop() {
    std::string pattern = (fs::temp_directory_path() / "quindarvel-XXXXXX").string();
    if (!mkdtemp(pattern.data())) Fail("No scratch folder");
    root_ = pattern;
    fs::create_directories(root_ + "/config");
    fs::create_directories(root_ + "/designs");
    fs::create_directory(root_ + "/runtime");
    fs::permissions(root_ + "/runtime", fs::perms::owner_all);
    // The program runs from a copy, so a journey that changes a library leaves the built one
    // alone. The leading :: picks the free function over the member of the same name.
    fs::copy(::AppFolder(), root_ + "/app", fs::copy_options::recursive);

    // Servers that start together may pick the same free display, so they start one at a time.
    // The lock is on the folder where the servers keep theirs: every user can open it, and nothing
    // is left behind.
    const int starting = open("/tmp", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // O_CLOEXEC matters here: a flock lasts until every descriptor from the same open is closed,
    // so a server that inherited this one would hold the lock for its whole life. A signal can
    // interrupt the wait, which is then tried again.
    int locked = -1;
    do {
        locked = starting < 0 ? -1 : flock(starting, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) Fail(std::string("Cannot lock the temporary folder: ") + std::strerror(errno));
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) Fail("No pipe");
    server_ = Spawn({"Xvfb", "-displayfd", std::to_string(pipe_ends[1]), "-screen", "0",
                     kScreenSize, "-nolisten", "tcp"},
                    root_);
    // The server has its own copy of the writing end. With this one closed, the read below meets
    // the end of the pipe if the server dies, instead of blocking for good.
    close(pipe_ends[1]);
    std::string number;
    char c = 0;
    while (read(pipe_ends[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipe_ends[0]);
    // Closing the folder gives up the lock, which is held until the server has reported its
    // display.
    close(starting);
    if (number.empty()) Fail("Xvfb did not start");
    display_ = ":" + number;

    // These settings hold for the whole process, so they reach every child started from here on:
    // the program, xdotool and import. With two Desktop objects alive, the tools would work on the
    // newer one's display.
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root_ + "/runtime").c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("QT_SCALE_FACTOR");
}

Desktop::~Desktop() {
    Stop(program_);
    Stop(server_);
    std::error_code ignored;
    // Any value of the variable keeps the folder, even an empty one. With an error code,
    // remove_all reports a failed removal there instead of throwing from a destructor.
    if (!std::getenv("QX_JOURNEY_KEEP")) fs::remove_all(root_, ignored);
}

pid_t Desktop::Spawn(const std::vector<std::string>& command, const std::string& folder,
                     std::optional<int64_t> addressSpaceBytes) {
    // Between fork and exec the child only makes calls that allocate nothing.
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) Fail("Cannot start " + command.front());
    if (pid == 0) {
        // This setting survives exec, so the child is killed even if the test dies without running
        // the destructor. It is tied to the thread that forks, which must therefore outlive the
        // child.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (chdir(folder.c_str()) != 0) _exit(126);
        if (addressSpaceBytes) {
            const auto bytes = static_cast<rlim_t>(*addressSpaceBytes);
            const rlimit limit{bytes, bytes};
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
        }
        const int log = open("output.log", O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (log >= 0) {
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
        }
        execvp(argv.front(), argv.data());
        _exit(127);
    }
    return pid;
}

// Blocks until the command ends. Its error output and exit status are dropped, so a failed command
// looks like one that printed nothing, which the window searches read as no match.
std::string Desktop::Run(const std::vector<std::string>& command) {
    std::string line;
    for (const std::string& word : command) line += Quote(word) + " ";
    FILE* output = popen((line + "2>/dev/null").c_str(), "r");
    if (!output) Fail("Cannot run " + command.front());
    std::string text;
    char buffer[4096];
    while (const size_t n = fread(buffer, 1, sizeof buffer, output)) text.append(buffer, n);
    pclose(output);
    return text;
}

void Desktop::Start(const std::vector<std::string>& arguments,
                    std::optional<int64_t> addressSpaceBytes) {
    std::vector<std::string> command{root_ + "/app/QXRUN"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    program_ = Spawn(command, Scratch(), addressSpaceBytes);
    WaitForWindow("Quindarvel.*");
    const Shot first = WaitFor("the first window",
                               [](const Shot& shot) { return shot.ActiveFrame().has_value(); });
    Settled(first.ActiveFrame()->title);
}

// waitpid gives 0 while the child runs, its pid once when it has ended, and -1 after that, so the
// answer stays false on later calls.
bool Desktop::Running() { return program_ > 0 && waitpid(program_, nullptr, WNOHANG) == 0; }

std::string Desktop::Scratch(std::string_view name) const {
    return name.empty() ? root_ + "/designs" : root_ + "/designs/" + std::string(name);
}

std::string Desktop::AppFolder() const { return root_ + "/app"; }

// Input

void Desktop::Key(std::string_view keys) {
    std::vector<std::string> command{"xdotool", "key", "--delay", "40"};
    size_t start = 0;
    // Each word becomes an argument of one xdotool call, and extra spaces are skipped: "Down Down
    // Return" sends three keys.
    while (start < keys.size()) {
        const size_t end = std::min(keys.find(' ', start), keys.size());
        if (end > start) command.emplace_back(keys.substr(start, end - start));
        start = end + 1;
    }
    Run(command);
    Pause(100ms);
}

void Desktop::Type(std::string_view text) {
    Run({"xdotool", "type", "--delay", "30", std::string(text)});
    Pause(100ms);
}

void Desktop::Move(Point to) {
    Run({"xdotool", "mousemove", std::to_string(to.x), std::to_string(to.y)});
    Pause(50ms);
}

void Desktop::Click(Point at, int button) {
    Move(at);
    Run({"xdotool", "click", std::to_string(button)});
    Pause(150ms);
}

void Desktop::Drag(Point from, Point to) {
    Move(from);
    Run({"xdotool", "mousedown", "1"});
    constexpr int kSteps = 6;
    // Small steps let the program see motion while the button is down. Multiplying before dividing
    // makes the last step land exactly on the target: from 0 to 100 the stops are 16, 33, 50, 66,
    // 83 and 100.
    for (int step = 1; step <= kSteps; ++step) {
        Move({from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps});
    }
    Pause(100ms);
    Run({"xdotool", "mouseup", "1"});
    Pause(150ms);
}

void Desktop::Menu(std::string_view mnemonics) {
    // The wait below compares with this shot, so it must come before the key. The letters after
    // the first go out only once something has dropped; sent earlier, they could reach the page
    // instead of the menu.
    const Shot before = Take();
    const auto frame = before.ActiveFrame();
    if (!frame) Fail("No window in front for its menu");
    Key(std::string("alt+") + mnemonics.front());
    const Box dropped{frame->title.left, frame->title.bottom + 25, frame->title.left + 300,
                      frame->title.bottom + 120};
    WaitFor("the menu",
            [&](const Shot& shot) { return shot.ChangedWithin(before, dropped).has_value(); });
    for (const char c : mnemonics.substr(1)) Key(std::string(1, c));
}

void Desktop::OpenMenuAt(Point title) {
    const Shot before = Take();
    Click(title);
    // For a point from HostMenu the box begins exactly at the lower edge of the menu bar, so a
    // title that is merely highlighted does not count as a dropped menu.
    const Box dropped{title.x - 20, title.y + 12, title.x + 150, title.y + 100};
    WaitFor("the menu",
            [&](const Shot& shot) { return shot.ChangedWithin(before, dropped).has_value(); });
}

// Looking

Shot Desktop::Take() const {
    const std::string file = root_ + "/screen.png";
    const std::string command = "import -silent -window root " + Quote("png:" + file);
    if (std::system(command.c_str()) != 0) Fail("No screenshot");
    QImage image(QString::fromStdString(file));
    if (image.isNull()) Fail("Unreadable screenshot");
    return Shot(image.convertToFormat(QImage::Format_RGB32));
}

Shot Desktop::Settled(std::optional<Box> within) {
    Shot last = Take();
    const Box box = within.value_or(Box{0, 0, last.Width(), last.Height()});
    for (int tries = 0; tries < 30; ++tries) {
        Pause(150ms);
        Shot next = Take();
        if (SameWithin(last, next, box)) return next;
        last = std::move(next);
    }
    // After 30 tries the latest shot is handed back without a failure, since a screen with
    // something moving on it may never rest.
    return last;
}

Shot Desktop::WaitFor(std::string_view what, const std::function<bool(const Shot&)>& test,
                      std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // This comes first so that a crash is reported as one, not as a timeout. The deadline
        // comes after the test, so at least one shot is tried.
        if (!Running()) Fail("The program ended while waiting for " + std::string(what));
        Shot shot = Take();
        if (test(shot)) return shot;
        if (std::chrono::steady_clock::now() > deadline) {
            Picture("failed", shot, {0, 0, shot.Width(), shot.Height()});
            Fail("Waited in vain for " + std::string(what));
        }
        Pause(100ms);
    }
}

Frame Desktop::WaitForFrameOtherThan(const Frame& old, std::string_view what) {
    // The test leaves the latest active frame here, and WaitFor returns only when the test held,
    // so there is a value at the end. Only the left, top and right edges are compared.
    std::optional<Frame> found;
    WaitFor(what, [&](const Shot& shot) {
        found = shot.ActiveFrame();
        return found && (found->title.left != old.title.left || found->title.top != old.title.top ||
                         found->title.right != old.title.right);
    });
    Pause(200ms);
    return *found;
}

void Desktop::WaitForFile(const std::string& path) {
    std::error_code error;
    // Finished means two looks in a row with the same size above zero: sizes 0, 4096, 9000, 9000
    // return at the fourth. A file that was there before passes too, so a rewrite needs a test of
    // its contents.
    uintmax_t size = 0;
    for (int tries = 0; tries < 100; ++tries) {
        if (fs::exists(path, error)) {
            const uintmax_t now = fs::file_size(path, error);
            if (now > 0 && now == size) return;
            size = now;
        }
        Pause(100ms);
    }
    Fail("No file " + path);
}

void Desktop::WaitForWindow(std::string_view title) {
    // The search takes a regular expression that may match part of a title, hence the anchors:
    // "Print" must not find "Print to PDF".
    const std::string pattern = "^" + std::string(title) + "$";
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    for (;;) {
        const std::string ids = Run({"xdotool", "search", "--onlyvisible", "--name", pattern});
        if (!ids.empty()) {
            const std::string id = ids.substr(0, ids.find('\n'));
            Run({"xdotool", "windowraise", id});
            Run({"xdotool", "windowfocus", "--sync", id});
            Pause(200ms);
            return;
        }
        if (!Running()) Fail("The program ended while waiting for " + std::string(title));
        if (std::chrono::steady_clock::now() > deadline) {
            const std::string names = Run({"xdotool", "search", "--onlyvisible", "--name", "."});
            Fail("No window " + std::string(title) + " among " + names);
        }
        Pause(100ms);
    }
}

void Desktop::WaitForNoWindow(std::string_view title) {
    const std::string pattern = "^" + std::string(title) + "$";
    for (int tries = 0; tries < 100; ++tries) {
        if (Run({"xdotool", "search", "--onlyvisible", "--name", pattern}).empty()) return;
        Pause(100ms);
    }
    Fail("The window " + std::string(title) + " stays");
}

void Desktop::Choose(std::string_view title, std::string_view path) {
    WaitForWindow(title);
    Type(path);
    Key("Return");
    WaitForNoWindow(title);
    Pause(200ms);
}

void Desktop::Picture(std::string_view name, const Shot& shot, Box area) const {
    const char* folder = std::getenv("QX_SCREENSHOT_FOLDER");
    if (!folder || !*folder) return;
    const std::string file = std::string(folder) + "/" + std::string(name) + ".png";
    shot.Image()
        .copy(area.left, area.top, area.Width(), area.Height())
        .convertToFormat(QImage::Format_RGB888)
        .save(QString::fromStdString(file), "PNG", 9);
}

}  // namespace journeys
