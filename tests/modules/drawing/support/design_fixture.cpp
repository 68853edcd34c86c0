/*
 * Sets up the drawing module's global state around one new design and gives tests short ways to
 * fill it. The constructor installs the core hooks, the module and the fake editor and dialogs
 * before it makes the design, and the destructor frees the circuits before it takes these away.
 * The fakes record what they are told and answer from fields that a test sets beforehand. Types
 * are built by NewType and installed by MakeType, then Place and Wire turn them into devices and
 * nets.
 */
#include "tests/modules/drawing/support/design_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "core/paths/file_path.h"
#include "framework/tasks/core_hooks.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/hierarchy/push_into.h"
#include "modules/drawing/naming/lookup.h"
#include "modules/drawing/queries/add_objects.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/signals/joining.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/type_list.h"
#include "platform/application.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

// A new circuit asks for the default font, and fonts need the window system.
void StartWindowSystem() {
    // These are static because the application may read its arguments as long as it lives, and it
    // is never deleted. Being static, it is also made once however many worlds a program builds.
    // The platform variable must be set before that, as Qt reads it when the application starts.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    [[maybe_unused]] static auto* const application = new platform::Application(argc, argv);
}

}  // namespace

bool FakeEditor::OpenPageWindow(CircuitRec& circuit, int page, bool, std::string_view) {
    // A page the circuit lacks opens nothing and leaves the current page and circuit as they were.
    if (!circuit.Page(page)) return false;
    open_.insert(circuit.Page(page));
    circuit.currentPage = page;
    Designs().currentCircuit = &circuit;
    return true;
}

void FakeEditor::DisposePageWindow(CircuitRec& circuit, int page) {
    // Closing a page that was not open, or is not the current one, leaves currentPage alone; 0
    // stands for no current page.
    if (open_.erase(circuit.Page(page)) && circuit.currentPage == page) circuit.currentPage = 0;
}

void FakeEditor::SxmProgressOpen(CircuitRec*, int stringId, std::string_view text) {
    progress.push_back("open " + std::to_string(stringId) + " " + std::string(text));
}

void FakeEditor::SxmProgressPercent(int64_t done, int64_t total) {
    progress.push_back(std::to_string(done) + "/" + std::to_string(total));
}

void FakeDialogs::AlertResStr(int stringId, std::string_view text) {
    shown_.push_back(stringId);
    lastText = text;
}

bool FakeDialogs::AskResStr(int stringId, std::string_view text) {
    // A question is recorded like an alert, so a test must take its id as well before TearDown.
    AlertResStr(stringId, text);
    return answerOk;
}

bool FakeDialogs::ChooseSaveFile(FilePath& path, int /*promptId*/, std::string_view /*filter*/) {
    // An empty savePath plays the user who cancels, and path keeps its value.
    if (savePath.empty()) return false;
    path = FilePath(savePath);
    return true;
}

SignalNameChoice FakeDialogs::DoSelectSignalName(std::string_view, std::string_view) {
    ++nameQuestions;
    return nameChoice;
}

DesignWorld::DesignWorld(WindowSystem windowSystem) {
    if (windowSystem == WindowSystem::Start) StartWindowSystem();
    InstallCoreHooks();
    SetThisModule(&module_);
    // The hooks hold pointers to members of this object, so the destructor must reset them before
    // the members go.
    InstalledHooks() = {.editor = &editor, .dialogs = &dialogs};
    design = NewDesign(true);
    Idle();
}

// Every open design goes, including those a test opened itself. The type list is purged after
// them, because devices point to their types.
DesignWorld::~DesignWorld() {
    while (!Designs().openDesigns.empty()) DisposeCircuitWithWindows(Designs().openDesigns.front());
    DisposeScratchDesigns();
    TypeListPurge();
    InstalledHooks() = {};
    SetThisModule(nullptr);
}

DevTypeRec* DesignWorld::NewType(std::string_view name, Function function,
                                 const std::vector<PinSpec>& pins) {
    constexpr int32_t kWidth = 420;
    constexpr int16_t kPitch = 140;
    DevTypeRec* type = NewDeviceType(name, static_cast<int>(pins.size()), function);
    int left = 0;
    int right = 0;
    for (size_t i = 0; i < pins.size(); ++i) {
        TypePinRec& pin = type->pins[i];
        pin.name = pins[i].name;
        pin.pinType = pins[i].type;
        if (pins[i].busMember) {
            // A bus member gets no end point or stub and takes up no place on either side.
            pin.direction = Orientation::BusMember;
            continue;
        }
        const bool output = pin.pinType == PinType::Output;
        pin.direction = output ? Orientation::East : Orientation::West;
        // The point is (v, h). For NAND, with a grid step of 70, A lies at (70, 0), B at (210, 0)
        // and Y at (70, 420).
        pin.endPoint = {kGridStep + kPitch * (output ? right++ : left++), output ? kWidth : 0};
        pin.stubLength = kPitch;
    }
    type->outputCount = static_cast<int16_t>(right);
    // Whatever is not a placed output counts as an input, bus members included; NAND gets 2 inputs
    // and 1 output.
    type->inputCount = static_cast<int16_t>(type->PinCount() - right);
    type->picture = LoadResPicture(res::kPortBusSymbol);
    // The fuller side sets the height: the two inputs of NAND make it 280. The 1 keeps a type
    // without placed pins one pitch high.
    type->picture->PICRECTSET({0, 0, kPitch * std::max({left, right, 1}), kWidth});
    TypeChecksumReset(*type);
    return type;
}

DevTypeRec& DesignWorld::MakeType(std::string_view name, Function function,
                                  const std::vector<PinSpec>& pins) {
    return *InstallUserType(design, *NewType(name, function, pins));
}

DevTypeRec& DesignWorld::GateType() {
    const std::vector<DevTypeRec*> installed = InstalledTypes();
    // The remembered type may have left the design since the last call, so its address is only
    // looked for among the installed types, and NAND is made anew when it is missing.
    if (std::find(installed.begin(), installed.end(), gateType_) == installed.end()) {
        gateType_ = &MakeType("NAND", Function::Nand, {{"A"}, {"B"}, {"Y", PinType::Output}});
    }
    return *gateType_;
}

DevTypeRec& DesignWorld::MakeSubCircuitType(std::string_view name) {
    DevTypeRec& type = MakeType(name, Function::SubCircuit, {{"A"}, {"Y", PinType::Output}});
    // This device is never placed; it only carries the type and the parent circuit to the call
    // that makes the definition. The ports found below have the names of the type's pins.
    DeviceRec model;
    model.type = &type;
    model.circuit = design;
    CircuitRec& circuit = *NewDeviceInternalCircuit(model);
    DeviceRec& gate = Place(circuit, GateType(), {1400, 0});
    Wire(*LookupDeviceByName(circuit, "A"), 1, gate, 1);
    Wire(*LookupDeviceByName(circuit, "Y"), 1, gate, 3);
    TypeSetSubCircuit(type, &circuit);
    return type;
}

DeviceRec& DesignWorld::Place(CircuitRec& circuit, DevTypeRec& type, LPNT position) {
    DeviceRec* device = AddDevice(circuit, type, {.position = position});
    if (!device) throw std::runtime_error("not placed: " + std::to_string(PendingErrorCode()));
    return *device;
}

SignalRec& DesignWorld::Wire(DeviceRec& from, int fromPin, DeviceRec& to, int toPin) {
    CircuitRec& circuit = *from.circuit;
    const LPNT start = PinEnd(from, fromPin);
    const LPNT end = PinEnd(to, toPin);
    // The upright part lies halfway, cut down to the grid: with a step of 70, ends at h 420 and
    // 1330 give 1750 / 140 * 70 = 840, not 875. Both devices must be in the circuit of the first.
    const int32_t middle = (start.h + end.h) / (2 * kGridStep) * kGridStep;
    const LPNT corners[] = {start, {start.v, middle}, {end.v, middle}, end};

    SignalRec* signal = from.Pin(fromPin)->signal;
    for (size_t i = 1; i < std::size(corners); ++i) {
        // Corners that coincide are skipped, so pins at the same v get a straight wire and no
        // segment of zero length.
        if (corners[i - 1] != corners[i])
            AddSignalLine(circuit, signal, corners[i - 1], corners[i]);
    }
    SignalRec* other = to.Pin(toPin)->signal;
    JoinSignals(circuit, signal, other);
    RebuildSignalSegments(circuit, *signal);
    return *signal;
}

void DesignWorld::Idle() { ProcessChangeQueue(); }

void DesignTest::TearDown() {
    EXPECT_EQ(PendingErrorCode(), 0);
    EXPECT_EQ(dialogs.Take(), std::vector<int>{});
}

}  // namespace drawing
