/*
 * Checks how sub-circuits tied to an external design file are updated, cleared or left alone by a
 * scan. The fixture takes the place of the file hooks, so loading a file yields a circuit built in
 * memory. The number of devices in an instance then tells where its definition came from: 3 for
 * the original one, 1 for one that was loaded.
 */
#include "modules/drawing/hierarchy/external_refs.h"

#include "modules/clients/drawing_queries.h"
#include "modules/drawing/attributes/design_fields.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/pages.h"
#include "modules/drawing/types/library_parts.h"
#include "modules/drawing/types/type_list.h"
#include "resources/drawing/ids.h"
#include "tests/modules/drawing/support/design_fixture.h"
#include "tests/support/scratch_folder.h"

namespace drawing {
namespace {

// Every file that exists holds one gate.
class ExternalRefs : public DesignTest, public FileHooks {
protected:
    ExternalRefs() {
        InstalledHooks().files = this;
        // The reference is stored without a file date, so the first scan treats the type as out of
        // date.
        TypeSetExtCctRef(*design, *device.type, file, FileDate::Omit);
    }

    bool CheckDesignFileHeader(const FilePath& path) override { return path.FILEEXISTS(); }
    // Ignores the path and options and builds a new circuit on each call, with its page and
    // attribute table in place before the gate is added.
    CircuitRec* OpenDesign(const FilePath&, OpenOptions) override {
        CircuitRec* circuit = NewCircuit();
        CctAddPage(*circuit);
        AttrBuildDesignTable(*circuit);
        Place(*circuit, *InstallUserType(circuit, *NewType("NOT", Function::Not, {{"A"}})), {0, 0});
        return circuit;
    }

    // Scans the whole design; true means the action went through, false that there was nothing to
    // do.
    bool Run(SxmScanAction action) {
        return SxmCctScanAction(*design, {.scope = ScanScope::Design}, 0, action,
                                SxmScanDialogs::Confirm);
    }

    // Must stay declared before the file, whose initializer writes into this folder.
    ScratchFolder folder;
    FilePath file{folder.Write("cell.cct", "design")};
    DeviceRec& device = Place(MakeSubCircuitType("Cell"), {0, 0});
};

TEST_F(ExternalRefs, AnOutOfDateTypeIsLoadedOnceAndCanBeCleared) {
    EXPECT_TRUE(Run(SxmScanAction::UpdateExternal));
    EXPECT_EQ(device.subCircuit->instanceDevices.size(), 1u);
    // The loaded definition has to belong to the host design, not to the circuit it was opened as.
    EXPECT_EQ(device.subCircuit->source->design, design);

    // The first update brought the reference up to date, so a second finds no work and says so.
    EXPECT_FALSE(Run(SxmScanAction::UpdateExternal));
    EXPECT_EQ(dialogs.Take(), std::vector{res::kReferencesUpToDate});

    EXPECT_TRUE(Run(SxmScanAction::ClearExternal));
    EXPECT_EQ(device.subCircuit, nullptr);
}

TEST_F(ExternalRefs, AMissingFileLeavesTheDefinition) {
    // Makes the header check fail, since the hook goes by existence alone.
    file.FILEDELETE();
    // Skipping the missing file still counts as success.
    EXPECT_TRUE(Run(SxmScanAction::UpdateExternal));
    EXPECT_EQ(dialogs.Take(), std::vector{res::kAskSkipMissingFiles});
    EXPECT_EQ(dialogs.lastText, "Cell");
    EXPECT_EQ(device.subCircuit->instanceDevices.size(), 3u);
}

TEST_F(ExternalRefs, UpdatingTheSelectionAsksAboutDevicesOfTheSameTypeThatAreNot) {
    DeviceRec& other = Place(*device.type, {0, 2800});
    SxmSetInfo(&other, info::kName, "U2");
    // Only this device is selected, but the other shares its type and would change with it, hence
    // the question.
    device.flags.Set(DeviceFlag::Selected);
    dialogs.answerOk = false;
    const ScanOptions selection{.scope = ScanScope::Circuit, .flags = ScanFlag::SelectedOnly};
    EXPECT_FALSE(SxmCctScanAction(*design, selection, 0, SxmScanAction::UpdateExternal,
                                  SxmScanDialogs::Confirm));
    EXPECT_EQ(dialogs.Take(), std::vector{res::kAskUpdateUnselected});
    EXPECT_EQ(dialogs.lastText, "U2");
    // Refusing leaves the original three connectors in place.
    EXPECT_EQ(other.subCircuit->instanceDevices.size(), 3u);

    dialogs.answerOk = true;
    EXPECT_TRUE(SxmCctScanAction(*design, selection, 0, SxmScanAction::UpdateExternal,
                                 SxmScanDialogs::Confirm));
    EXPECT_EQ(dialogs.Take(), std::vector{res::kAskUpdateUnselected});
    // Once confirmed, the unselected device gets the loaded definition too.
    EXPECT_EQ(other.subCircuit->instanceDevices.size(), 1u);
}

}  // namespace
}  // namespace drawing
