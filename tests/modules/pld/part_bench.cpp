/*
 * Drives the program as a user would, so that a test can build a part, place it and try it out.
 * SetUp makes the library and design that the other methods need; Make and View queue their script
 * before WakeUp opens the menu command that runs it. Place and SaveAndReopen set the current
 * device, and Apply and View need one.
 */
#include "tests/modules/pld/part_bench.h"

#include "core/paths/file_path.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/libraries_interface.h"
#include "modules/clients/simulator_interface.h"

namespace pld {
namespace {

// The position of a character is the number of its EvlValue, both when levels are set and when
// they are read. Reordering it would change the meaning of each test string.
constexpr std::string_view kLevels = "01XZC";
constexpr int kStepsToSettle = 30;

void WakeUp() { TaskWindow().Menu("Tools/Prom/Pld/Ram"); }

}  // namespace

void PartBench::SetUp() {
    Start();
    ASSERT_TRUE(BkvCreateLib(FilePath(folder / "Bench.clf"), library, BkvCreateMode::Replace));
    design = SxmNewDesign(true);
    Idle();
}

void PartBench::Make(std::string_view kind, std::function<void(UiWindow)> script) {
    ExpectAlert("Part Type", kind);
    ExpectDialog("Synthesizer", std::move(script));
    WakeUp();
}

void PartBench::View(std::function<void(UiWindow)> script) {
    SxmSelectObj(device, RedrawMode::Invalidate, {.alone = true});
    ExpectDialog("Viewer", std::move(script));
    WakeUp();
}

void PartBench::ChooseLibrary(const UiControl& list) {
    for (const std::string& item : list.Items()) {
        if (item.ends_with("Bench.clf")) list.Select(item);
    }
}

std::unique_ptr<DevTypeRec> PartBench::ReadPart(std::string name) const {
    // A copy is passed because the conversion changes it; it becomes null if the library has no
    // part of that name.
    LibPartId part = library;
    BkvConvertLibDev(part, nullptr, &name, BkvConvert::NameToPart);
    return part ? BkvReadLibDev(part, true) : nullptr;
}

void PartBench::Place(const std::string& name, LPNT at) {
    std::unique_ptr<DevTypeRec> read = ReadPart(name);
    ASSERT_NE(read, nullptr);
    DevTypeRec* type = SxmInstallType(design, *read);
    // If the design took this very record it now owns it, and the pointer must let go to avoid a
    // second deletion. If the design answered with another record, the one just read is freed on
    // return.
    if (type == read.get()) static_cast<void>(read.release());
    device = SxmAddDevice(*design, 1, *type, at, Orientation::East, true, RedrawMode::Invalidate);
    // A fatal assertion leaves only this function, so callers wrap Place in
    // ASSERT_NO_FATAL_FAILURE before they use device.
    ASSERT_NE(device, nullptr);
    Idle();
}

// Pins count from 1, and a dash still uses up its pin. Levels set earlier stay in force where a
// dash stands. Characters must come from kLevels. The simulator then runs a fixed 30 steps,
// without checking that it has settled, so slower parts would need a higher count.
std::string PartBench::Apply(std::string_view levels) {
    int pin = 1;
    for (const char level : levels) {
        SignalRec* signal = device->Pin(pin++)->signal;
        if (level != '-') EvlSetUpStuckEvent(signal, 1, static_cast<EvlValue>(kLevels.find(level)));
    }
    for (int step = 0; step < kStepsToSettle; ++step) EvlRunStep(design, EvlStepMode::Advance);
    std::string others;
    for (; pin <= device->PinCount(); ++pin) {
        others += kLevels.at(static_cast<size_t>(EvlGetSignalNewValue(device->Pin(pin)->signal)));
    }
    return others;
}

void PartBench::SaveAndReopen() {
    const FilePath file(folder / "bench.cct");
    // The token is taken while the device still exists; closing the design ends the life of its
    // records, and pointers kept from before must not be used afterwards.
    const int32_t token = device->token;
    Idle();
    ASSERT_TRUE(SxmSaveDesignAs(*design, &file, true));
    ASSERT_TRUE(SxmCloseDesign(*design));
    design = SxmOpenNamedDesign(&file, true);
    ASSERT_NE(design, nullptr);
    device = SxmLookDevByToken(*design, kAllPages, token);
    ASSERT_NE(device, nullptr);
    Idle();
}

}  // namespace pld
