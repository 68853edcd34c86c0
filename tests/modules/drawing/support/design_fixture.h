// The design database without a window: one open design, and small ways to fill it. A test fails
// when it leaves an error code pending or an alert untaken.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "modules/clients/records.h"
#include "modules/drawing/editor_hooks.h"
#include "tests/modules/drawing/support/test_module.h"

namespace drawing {

// Pages count as open from OpenPageWindow to DisposePageWindow; nothing is drawn.
class FakeEditor : public EditorHooks {
public:
    bool PageHasWindow(const PageRec& page) override { return open_.contains(&page); }
    bool OpenPageWindow(CircuitRec& circuit, int page, bool show, std::string_view title) override;
    void DisposePageWindow(CircuitRec& circuit, int page) override;
    LRCT FullSizeClientRect(PageRec&) override { return clientRect; }
    void SxmProgressOpen(CircuitRec*, int stringId, std::string_view text) override;
    void SxmProgressPercent(int64_t done, int64_t total) override;
    void SxmProgressClose() override { progress.emplace_back("close"); }

    // What every page window shows at full size, in drawing units.
    LRCT clientRect = {0, 0, 7000, 9800};
    // What the progress display was told, in order: "open " with the string's id and the text,
    // "done/total", and "close".
    std::vector<std::string> progress;

private:
    std::set<const PageRec*> open_;
};

class FakeDialogs : public DialogHooks {
public:
    void AlertResStr(int stringId, std::string_view text) override;
    bool AskResStr(int stringId, std::string_view text) override;
    // Recorded as string 0.
    void AlertText(std::string_view text) override { AlertResStr(0, text); }
    SignalNameChoice DoSelectSignalName(std::string_view, std::string_view) override;
    CircuitRec* DoCircuitSelect(CircuitRec&) override { return chosenDesign; }
    std::optional<std::string> AskUniqueTypeName(CircuitRec&, std::string_view) override {
        return uniqueTypeName;
    }
    ChangedFileChoice AskReplaceChangedFile(std::string_view fileName) override {
        changedFileQuestions.emplace_back(fileName);
        return changedFileChoice;
    }
    // Answers with the path, unless it is empty, as if the user had typed it.
    bool ChooseSaveFile(FilePath& path, int promptId, std::string_view filter) override;

    // The string ids of the alerts and questions since the last call.
    std::vector<int> Take() { return std::exchange(shown_, {}); }

    std::string lastText;
    bool answerOk = true;
    SignalNameChoice nameChoice = SignalNameChoice::KeepFirst;
    int nameQuestions = 0;
    CircuitRec* chosenDesign = nullptr;
    std::optional<std::string> uniqueTypeName;
    std::vector<std::string> changedFileQuestions;  // The names the questions showed.
    ChangedFileChoice changedFileChoice = ChangedFileChoice::Cancel;
    std::string savePath;

private:
    std::vector<int> shown_;
};

struct PinSpec {
    std::string name;
    PinType type = PinType::Input;
    bool busMember = false;
};

// Usable without GoogleTest's fixtures, as in a benchmark.
class DesignWorld {
public:
    // The harness, for one, has started the window system already.
    enum class WindowSystem { Start, Running };
    DesignWorld() : DesignWorld(WindowSystem::Start) {}
    explicit DesignWorld(WindowSystem windowSystem);
    ~DesignWorld();

    // A box 420 wide, not installed. Outputs lie on the right and other pins on the left, 140 apart
    // from 70 below the top, with stubs of 140.
    static DevTypeRec* NewType(std::string_view name, Function function,
                               const std::vector<PinSpec>& pins);
    // Installed in the design.
    DevTypeRec& MakeType(std::string_view name, Function function,
                         const std::vector<PinSpec>& pins);
    // "NAND", with the pins A, B and Y; the same type at every call.
    DevTypeRec& GateType();
    // The pins A and Y, and a definition in which one gate lies between the two ports.
    DevTypeRec& MakeSubCircuitType(std::string_view name);

    // On page 1, not joined to anything. Clears the undo history.
    static DeviceRec& Place(CircuitRec& circuit, DevTypeRec& type, LPNT position);
    DeviceRec& Place(DevTypeRec& type, LPNT position) { return Place(*design, type, position); }

    // Where wires attach to a pin.
    static LPNT PinEnd(const DeviceRec& device, int pin) { return device.Pin(pin)->WireEnd(); }
    // Draws a wire between two pins, of up to three segments, and joins them. Not recorded for
    // undo.
    static SignalRec& Wire(DeviceRec& from, int fromPin, DeviceRec& to, int toPin);

    // What the idle pass does to the change queue.
    static void Idle();

    FakeEditor editor;
    FakeDialogs dialogs;
    CircuitRec* design = nullptr;  // Flat, open and current.

private:
    TestModule module_{"Drawing", "drawing_test_resources.so"};
    DevTypeRec* gateType_ = nullptr;
};

class DesignTest : public testing::Test, public DesignWorld {
protected:
    void TearDown() override;
};

}  // namespace drawing
