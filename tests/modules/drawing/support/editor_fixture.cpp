/*
 * Drives the running program for tests, partly through its windows and partly by calling the
 * drawing module directly. The accessors look up the current circuit, page and windows at each
 * call, so they follow a test that changes pages, and they throw when one is missing. Points of
 * the page pass through Pixel on their way to the pane. PartType loads and installs library parts,
 * and both BlockType and Place build on it.
 */
#include "tests/modules/drawing/support/editor_fixture.h"

#include <algorithm>
#include <stdexcept>

#include "core/paths/file_path.h"
#include "framework/drawing/drawing_state.h"
#include "modules/clients/libraries_interface.h"
#include "modules/drawing/check/structure_check.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/hierarchy/push_into.h"
#include "modules/drawing/queries/add_objects.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/library_parts.h"
#include "modules/drawing/types/type_list.h"
#include "modules/drawing/windows/window_pairs.h"

namespace drawing {
namespace {

// Of the parts palette.
constexpr int kLibraryChoice = 100;
constexpr int kPartList = 1000;
constexpr int kRowHeight = 10;  // At least.

// The exception fails the test, where a null reference would end the program.
template <typename T>
T& Required(T* object, std::string_view what) {
    if (!object) throw std::runtime_error("Missing: " + std::string(what));
    return *object;
}

}  // namespace

void EditorTest::TearDown() {
    // After the program has quit there is no state left to check. Otherwise the checks come before
    // the base class's TearDown, while the circuit still exists.
    if (!HasQuit()) {
        EXPECT_EQ(PendingErrorCode(), 0);
        if (CurrentCircuit()) RunStructureCheck(*CurrentCircuit());
    }
    AppTest::TearDown();
}

CircuitRec& EditorTest::Circuit() { return Required(CurrentCircuit(), "current circuit"); }

PageRec& EditorTest::Page() {
    return Required(Circuit().Page(Circuit().currentPage), "current page");
}

UiWindow EditorTest::Frame() { return UiWindow(Required(Page().controlWindow, "frame")); }

UiWindow EditorTest::Pane() { return UiWindow(Required(Page().drawingWindow, "pane")); }

platform::Point EditorTest::Pixel(LPNT point) {
    return WinCurrentPort(Required(Page().drawingWindow, "pane")).ToDevice(point);
}

Pixels EditorTest::Grab(const LRCT& area) {
    const platform::Point from = Pixel(area.TopLeft());
    const platform::Point to = Pixel(area.BottomRight());
    return Pane().Grab({.left = from.x, .top = from.y, .right = to.x, .bottom = to.y});
}

DevTypeRec& EditorTest::PartType(std::string_view name) {
    std::unique_ptr<DevTypeRec> record = LibLookTypeByName(name);
    DevTypeRec* installed = InstallUserType(Circuit().design, Required(record.get(), name));
    // If the design took the loaded record, ownership passes to it and the pointer lets go. If it
    // answered with another record, the loaded one is freed here and the installed one is
    // returned.
    return installed == record.get() ? *record.release() : Required(installed, name);
}

DevTypeRec& EditorTest::BlockType(std::string_view part, std::string_view name) {
    // The function and name are changed on a copy, before it is installed, so the part's own type
    // stays as it was for devices that use it.
    DevTypeRec& type = *CopyType(PartType(part), 0, &Circuit(), false);
    type.function = Function::SubCircuit;
    if (!name.empty()) type.name = name;
    InstallUserType(&Circuit(), type);
    DeviceRec model;
    model.type = &type;
    model.circuit = &Circuit();
    TypeSetSubCircuit(type, NewDeviceInternalCircuit(model));
    return type;
}

DeviceRec& EditorTest::Place(std::string_view name, LPNT at, Orientation orientation) {
    DeviceRec* device = AddDevice(Circuit(), PartType(name),
                                  {.page = Circuit().currentPage,
                                   .position = at,
                                   .orientation = orientation,
                                   .join = true,
                                   .redraw = RedrawMode::Invalidate});
    // The new device is only invalidated, so the program gets a turn to paint it before the test
    // goes on.
    Idle();
    return Required(device, name);
}

void EditorTest::ChoosePart(std::string_view name) {
    // The empty id asks for the first library, and any other for the one after it. The loop has no
    // body: it ends at the first library that has the part, or when the walk runs out.
    LibPartId library;
    while (BkvWalkLibDev(library,
                         library == LibPartId{} ? BkvWalk::FirstLibrary : BkvWalk::NextLibrary) &&
           library != LibPartId{} && LibFindPart(name, library) == LibPartId{}) {
    }
    ASSERT_TRUE(library != LibPartId{}) << "No library has " << name;
    FilePath file;
    BkvConvertLibDev(library, &file, nullptr, BkvConvert::LibraryToPath);

    const UiWindow palette = FindWindow("Parts");
    palette.Control(kLibraryChoice).Select(file.FILEFULLNAMEGET());
    const UiWindow list = palette.Child(kPartList);
    // Clicks fall at y 5, 15, 25 and so on. Rows are at least 10 high, so none is passed over, and
    // a taller one is merely clicked twice. The palette's own selection tells which part was hit;
    // the list is not scrolled.
    for (int y = kRowHeight / 2; y < list.ClientSize().height; y += kRowHeight) {
        list.Click({5, y});
        if (BkvPromptLibDev().partName == name) return list.DoubleClick({5, y});
    }
    FAIL() << name << " is not among the rows in view";
}

LPNT EditorTest::Centre(const DeviceRec& device) {
    return UTLRECTANCHORTOPNT(device.body, EUTLANCHOR::Centre);
}

testing::AssertionResult EditorTest::ShowsFullRepaint() {
    Idle(2);
    // This picture must be taken before the invalidation, as it shows what the program's partial
    // updates left on the screen.
    const Pixels shown = Pane().Grab();
    Page().drawingWindow->WINRECTINVALIDATE();
    Page().drawingWindow->WINUPDATEDONOW();
    const Pixels repainted = Pane().Grab();
    const auto differing =
        std::mismatch(shown.colors.begin(), shown.colors.end(), repainted.colors.begin()).first;
    if (differing == shown.colors.end()) return testing::AssertionSuccess();
    // Colors run row by row: in a pane 800 wide, index 1605 is x 5, y 2.
    const auto index = differing - shown.colors.begin();
    return testing::AssertionFailure()
           << "A full repaint differs first at x " << index % shown.size.width << ", y "
           << index / shown.size.width;
}

}  // namespace drawing
