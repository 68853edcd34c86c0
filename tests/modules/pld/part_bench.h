// The whole program with an empty library and a new design, in which built parts are tried out.
#pragma once

#include "modules/clients/lib_part_id.h"
#include "modules/clients/records.h"
#include "tests/harness/harness.h"
#include "tests/harness/sheet_rows.h"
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
