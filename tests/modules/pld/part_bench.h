// The whole program with an empty library and a new design, in which built parts are tried out.
#pragma once

#include "framework/sheet/sheet.h"
#include "modules/clients/lib_part_id.h"
#include "modules/clients/records.h"
#include "tests/harness/harness.h"
#include "tests/support/scratch_folder.h"

namespace pld {

class PartBench : public AppTest {
protected:
    void SetUp() override;

    // Goes from the Tools menu to the dialog for a kind of part.
    void Make(std::string_view kind, std::function<void(UiWindow dialog)> script);
    // Opens the placed device's viewer.
    void View(std::function<void(UiWindow viewer)> script);
    // Chooses the bench's library in a dialog's list.
    static void ChooseLibrary(const UiControl& list);
    static ShtSheet* SheetOf(const UiWindow& viewer);
    // The rows of a viewer's sheet, as "heading:cells".
    static std::vector<std::string> Rows(const UiWindow& viewer);

    std::unique_ptr<DevTypeRec> ReadPart(std::string name) const;
    // The device is placed at `at`, with its type from the library or the design.
    void Place(const std::string& name, LPNT at = {1400, 1400});
    // Holds the device's first pins at these levels, "-" letting one be, until all has settled.
    // Answers the levels of the other pins.
    std::string Apply(std::string_view levels);
    void SaveAndReopen();

    ScratchFolder folder;
    LibPartId library;
    CircuitRec* design = nullptr;
    DeviceRec* device = nullptr;
};

}  // namespace pld
