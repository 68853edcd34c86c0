// Random clicks, drags, keys and menu picks on the whole program, with the simulation running.
// Its choosers stay in the work folder, and what it saved there must open again.
//
// QX_MONKEY_SEED and QX_MONKEY_STEPS choose another or a longer run; QX_MONKEY_LOG prints each
// step.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>

#include "core/paths/file_path.h"
#include "modules/clients/circuit_record.h"
#include "modules/clients/device_records.h"
#include "modules/clients/libraries_interface.h"
#include "modules/clients/record_ranges.h"
#include "modules/clients/type_records.h"
#include "modules/drawing/check/structure_check.h"
#include "modules/drawing/circuits/open_designs.h"
#include "tests/harness/harness.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

constexpr int kHighestControl = 120;
constexpr int kMostStepsInADialog = 12;
constexpr size_t kMostWindows = 14;

// What the program shows when it has found a fault of its own.
constexpr std::string_view kSignsOfAFault[] = {"nternal error", "nternal structure error",
                                               "Structure Check"};

// The simulator reports a part whose pins do not fit its function (a gate, a shift register, a
// register, a counter, an adder, a multiplexor, a decoder) in the words of an internal error, at a
// location of that function; where a function would drive a pin that the part has as an input
// (a buffer's, a flip-flop's), the event is refused at the engine's location for that. Only a
// part that the monkey drew and saved can be such a part.
constexpr std::string_view kPartDoesNotFit[] = {
    "Location = 7205.", "Location = 7221.", "Location = 7222.", "Location = 7223.",
    "Location = 7224.", "Location = 7228.", "Location = 7229.", "Location = 7309."};
// Where a function uses pins of fixed numbers, a part without them is reported as a pin out of
// range. A new part is a NOT until its type is chosen.
constexpr std::string_view kPinOutOfRange = "Location = 7321.";

// A NOT with fewer pins than its input and output, in the circuit or below it.
bool HoldsANotWithoutItsPins(const CircuitRec& circuit, int depth = 0) {
    constexpr int kDeepest = 16;
    for (const DeviceRec& device : DevicesOf(circuit)) {
        if (device.type && device.type->function == Function::Not && device.type->PinCount() < 2) {
            return true;
        }
        if (device.subCircuit && depth < kDeepest &&
            HoldsANotWithoutItsPins(*device.subCircuit, depth + 1)) {
            return true;
        }
    }
    return false;
}

int NumberFromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

class Monkey : public AppTest {
protected:
    void Step() {
        std::vector<UiWindow> frames = Windows();
        if (frames.size() > kMostWindows) return Any(frames).Close();
        const auto document = std::ranges::find_if(
            frames, [](const UiWindow& frame) { return frame.MenuState("File").exists; });
        const UiWindow front = document != frames.end() ? *document : TaskWindow();
        front.Activate();
        // Activating a design hides the palettes of another.
        frames = Windows();
        const int kind = Below(20);
        if (kind < 5 || frames.empty()) return PickFromMenu(front);
        // The task window's menu holds the tools of the modules.
        if (kind < 6) return PickFromMenu(Below(2) ? Any(frames) : TaskWindow());
        if (kind < 8) return PlacePart(frames, front);
        if (kind < 10) return PressKey();
        UseMouse(kind < 14 ? Any(frames) : front);
    }

    bool ActInDialog(const UiWindow& dialog) {
        const std::string shown = dialog.Title() + "\n" + dialog.Labels();
        if (ReportsAPartThatDoesNotFit(shown)) {
            Log("a part that does not fit: " + shown);
            // Cancel would hide every later report.
            dialog.Button("OK").Click();
            return true;
        }
        for (const std::string_view sign : kSignsOfAFault) {
            EXPECT_EQ(shown.find(sign), std::string::npos) << shown;
        }
        Log("in " + dialog.Title() + ": " + dialog.Labels().substr(0, 80));
        if (Below(kMostStepsInADialog) == 0) return false;
        std::vector<UiControl> controls;
        for (int id = 1; id <= kHighestControl; ++id) {
            const UiControl control = dialog.Control(id);
            if (control.Exists() && control.IsVisible() && control.IsEnabled()) {
                controls.push_back(control);
            }
        }
        const int kind = Below(6);
        if (kind == 0) {
            PressKey();
        } else if (kind == 1 || controls.empty()) {
            UseMouse(dialog);
        } else {
            Any(controls).Click();
        }
        return true;
    }

    // Saves go to a few names, with the extension that the chooser proposes, so that files are
    // written over; opening offers what is there, of whatever kind, and a name that is not.
    std::string ChooseFile(const ChooserView& chooser) {
        Log("chooser " + chooser.title);
        if (Below(4) == 0) return "";
        if (chooser.saves) {
            return WorkFolder() + "/" + Any(Texts{"a", "b"}) + "." +
                   ExtensionOf(chooser.types.empty() ? "" : chooser.types.front());
        }
        Texts names{"missing.cct"};
        for (const fs::directory_entry& file : fs::directory_iterator(WorkFolder())) {
            names.push_back(file.path().filename());
        }
        const std::string path = WorkFolder() + "/" + Any(names);
        const std::string proposed = chooser.types.empty() ? "" : chooser.types.front();
        if (fs::path(path).extension() != "." + ExtensionOf(proposed)) foreignOpens.insert(path);
        return path;
    }

    // Files opened as another kind, which a save may have turned into that kind.
    std::set<std::string> foreignOpens;

    // "Library Files (*.clf)" gives "clf".
    static std::string ExtensionOf(const std::string& type) {
        const size_t dot = type.find("(*.");
        const size_t end = type.find(')', dot);
        if (dot == type.npos || end == type.npos) return "dat";
        return type.substr(dot + 3, end - dot - 3);
    }

    bool ReportsAPartThatDoesNotFit(const std::string& shown) const {
        const auto says = [&](std::string_view text) { return shown.find(text) != shown.npos; };
        if (std::ranges::any_of(kPartDoesNotFit, says)) return HasWrittenALibrary();
        return says(kPinOutOfRange) &&
               std::ranges::any_of(drawing::Designs().openDesigns, [](const CircuitRec* design) {
                   return HoldsANotWithoutItsPins(*design);
               });
    }

    // A part library that this run wrote, wherever it lies.
    bool HasWrittenALibrary() const {
        for (const std::string& folder : {ProgramFolder(), ConfigFolder(), WorkFolder()}) {
            for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder)) {
                if (file.path().extension() == ".clf" && file.last_write_time() > started) {
                    return true;
                }
            }
        }
        return false;
    }

    fs::file_time_type started;

    int Below(size_t limit) { return static_cast<int>(random() % limit); }
    template <typename List>
    typename List::value_type Any(const List& list) {
        return list[static_cast<size_t>(Below(list.size()))];
    }

    std::mt19937 random{static_cast<unsigned>(NumberFromEnvironment("QX_MONKEY_SEED", 1))};

private:
    static void Log(const std::string& text) {
        if (std::getenv("QX_MONKEY_LOG")) std::cerr << text << '\n';
    }

    void PickFromMenu(const UiWindow& window) {
        std::string path;
        for (Texts items = window.MenuItems(""); !items.empty(); items = window.MenuItems(path)) {
            const std::string item = Any(items);
            if (item == "-" || item == "Exit") return;
            path += (path.empty() ? "" : "/") + item;
            if (!window.MenuState(path).enabled) return;
        }
        Log("menu " + path);
        if (!path.empty()) window.Menu(path);
    }

    void PressKey() {
        namespace key = platform::key;
        constexpr std::array kKeys = {key::kEscape, key::kEnter, key::kTab,  key::kDelete,
                                      key::kUp,     key::kDown,  key::kLeft, key::kRight};
        const int kind = Below(3);
        Log("key");
        if (kind == 0) return Type(Any(Texts{"A", "D0..3", "7", "65536", "-1", "%s", " "}));
        if (kind == 1) return Press(Any(kKeys));
        Press(Any(std::string_view("acdvxzz")), kControl);
    }

    // A coarse grid makes it likely that things meet.
    platform::Point PointIn(const UiWindow& window) {
        const platform::Size size = window.ClientSize();
        const auto along = [this](int length) {
            return length > 300 ? Below(20) * 15 : Below(static_cast<size_t>(std::max(length, 1)));
        };
        return {along(size.width), along(size.height)};
    }

    void UseMouse(const UiWindow& window) {
        const platform::Point at = PointIn(window);
        const Modifiers modifiers{.shift = Below(8) == 0, .control = Below(12) == 0};
        const int kind = Below(10);
        Log("mouse " + std::to_string(kind) + " on " + window.Title());
        if (kind < 4) return window.Click(at, modifiers);
        if (kind < 7) return window.Drag(at, PointIn(window), modifiers);
        if (kind < 8) return window.DoubleClick(at, modifiers);
        if (kind < 9) return window.RightClick(at, modifiers);
        window.Wheel(at, Below(5) - 2, modifiers);
    }

    // Picks a row of the parts palette and clicks into the front window.
    void PlacePart(const std::vector<UiWindow>& frames, const UiWindow& target) {
        for (const UiWindow& frame : frames) {
            if (frame.Title() != "Parts") continue;
            Log("part");
            frame.DoubleClick({30, frame.ClientSize().height / 3 + Below(200)});
            if (target) target.Click(PointIn(target));
            return Press(platform::key::kEscape);
        }
    }
};

// Closes every design without saving it.
void CloseDesigns() {
    Improvise({[](const UiWindow& dialog) {
                   if (!dialog.Button("No").Exists()) return false;
                   dialog.Button("No").Click();
                   return true;
               },
               [](const Texts&) { return std::string(); }, [](const ChooserView&) { return ""; }});
    for (UiWindow design = FindWindow(".cct"); design; design = FindWindow(".cct")) {
        if (!design.MenuState("File/Close Design").enabled) break;
        design.Menu("File/Close Design");
    }
    Improvise({});
}

// Opens without an alert, and passes the structure check.
void ExpectDesignReopens(const std::string& path) {
    SCOPED_TRACE(path);
    ExpectFileChooser(path);
    TaskWindow().Menu("File/Open Design");
    CircuitRec* design = drawing::CurrentCircuit();
    ASSERT_TRUE(design);
    EXPECT_TRUE(design->filePath->FILECOMPARE(FilePath(path)));
    drawing::RunStructureCheck(*design);
    Idle();
}

// Opens without an alert, and each of its parts reads back whole.
void ExpectLibraryReopens(const std::string& path) {
    SCOPED_TRACE(path);
    FilePath file(path);
    LibPartId library;
    ASSERT_TRUE(BkvConvertLibDev(library, &file, nullptr, BkvConvert::PathToLibrary));
    if (library) {
        ASSERT_TRUE(BkvCloseLib(library));
    }
    ASSERT_TRUE(BkvOpenLib(file, library, BkvOpenMode::AtPath));
    LibPartId part = library;
    for (BkvWalkLibDev(part, BkvWalk::FirstPart); part.part;
         BkvWalkLibDev(part, BkvWalk::NextPart)) {
        EXPECT_TRUE(BkvReadLibDev(part, true));
    }
}

TEST_F(Monkey, BreaksNothingAndWhatItSavesOpensAgain) {
    Start();
    started = fs::file_time_type::clock::now();
    Improvise({[this](UiWindow dialog) { return ActInDialog(dialog); },
               [this](const Texts& items) { return items.empty() ? "" : Any(items); },
               [this](const ChooserView& chooser) { return ChooseFile(chooser); }});
    const int steps = NumberFromEnvironment("QX_MONKEY_STEPS", 600);
    for (int i = 0; i < steps && !HasQuit() && !HasFatalFailure(); ++i) Step();
    Improvise({});
    if (HasQuit() || HasFatalFailure()) return;

    for (CircuitRec* design : drawing::Designs().openDesigns) drawing::RunStructureCheck(*design);
    CloseDesigns();
    std::vector<fs::path> saved;
    for (const fs::directory_entry& file : fs::directory_iterator(WorkFolder())) {
        saved.push_back(file.path());
    }
    std::ranges::sort(saved);
    for (const fs::path& file : saved) {
        if (foreignOpens.contains(file)) continue;
        if (file.extension() == ".cct") ExpectDesignReopens(file);
        if (file.extension() == ".clf") ExpectLibraryReopens(file);
    }
}

}  // namespace
