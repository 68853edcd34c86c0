// The schematic dialogs, worked through their controls.
#include <chrono>
#include <filesystem>

#include "core/paths/file_path.h"
#include "framework/printing/print_control.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/libraries_interface.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/commands/menu_commands.h"
#include "modules/drawing/dialogs/attribute_list_dialog.h"
#include "modules/drawing/dialogs/breakout_type.h"
#include "modules/drawing/dialogs/bus_dialogs.h"
#include "modules/drawing/dialogs/device_option_dialogs.h"
#include "modules/drawing/dialogs/fields_dialog.h"
#include "modules/drawing/dialogs/signal_list_text.h"
#include "modules/drawing/dialogs/single_attribute_dialog.h"
#include "modules/drawing/dialogs/type_name_dialogs.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/files/design_files.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/signals/signal_names.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/library_parts.h"
#include "modules/drawing/types/type_list.h"
#include "platform/keys.h"
#include "resources/drawing/ids.h"
#include "tests/modules/drawing/support/editor_fixture.h"

namespace drawing {
namespace {

class SchematicDialogs : public EditorTest {
protected:
    static void SelectOnly(Record& object) {
        SelectObject(object, RedrawMode::None, {.clearFirst = true});
    }
    static void Command(int id, std::string_view title, std::function<void(UiWindow)> script) {
        ExpectDialog(title, std::move(script));
        DoMenuCommand(id, {});
    }
    static void Ok(UiWindow dialog) { dialog.Control(res::kOk).Click(); }
};

TEST(SignalLists, RangesExpandAndRunsContract) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"D0..3, CLK", "D0..D3 CLK"},
        {"A3..A0", "A3..A0"},
        {"A1,A2", "A1 A2"},
        {"X..Y", ""},
        {"A0..B3 C", "C"},
        {"..", ""},
        {"Q08..10", "Q08..Q10"},
    };
    for (const auto& [text, compact] : cases)
        EXPECT_EQ(CompactNameList(ParseSignalList(text)), compact) << text;
}

TEST_F(SchematicDialogs, DeviceInfoStoresOnOkOnlyAndTheChangeIsSaved) {
    DeviceRec& gate = Place("AND-2", {0, 0});
    SelectOnly(gate);
    const std::function<void(UiWindow)> endings[] = {
        [](UiWindow d) { d.Button("Cancel").Click(); },
        [](UiWindow) { Press(platform::key::kEscape); }, [](UiWindow d) { d.Close(); }, Ok};
    for (const auto& end : endings) {
        EXPECT_FALSE(gate.flags.Has(DeviceFlag::PinNumbersHidden));
        Command(res::kCmdGetInfo, "Device Info", [&](UiWindow d) {
            d.Button("Show pin numbers").Click();
            end(d);
        });
    }
    const FilePath file(WorkFolder() + "/a.cct");
    ASSERT_TRUE(WriteDesign(Circuit(), file, true));
    CircuitRec* reopened = OpenDesign(file, {.withWindows = true});
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->firstDevice->flags.Has(DeviceFlag::PinNumbersHidden));
}

TEST_F(SchematicDialogs, GetInfoFollowsTheSelection) {
    DeviceRec& gate = Place("AND-2", {0, 0});
    ClearSelection(Circuit(), kAllPages, RedrawMode::None);
    Command(res::kCmdGetInfo, "1 devices", Ok);

    SelectOnly(*gate.Pin(1)->signal);
    Command(res::kCmdGetInfo, "Signal Info", [](UiWindow d) {
        d.Button("Omit from report").Click();
        Ok(d);
    });
    EXPECT_TRUE(gate.Pin(1)->signal->flags.Has(SignalFlag::OmitFromReports));

    SelectOnly(*gate.Pin(3));
    Command(res::kCmdGetInfo, "Pin Info", [](UiWindow d) {
        d.Control(res::kPinInfoNumber).Enter("42");
        d.Button("Next Pin").Click();
        EXPECT_EQ(d.Control(res::kPinInfoOrdinal).Text(), "Pin Ordinal Number: 1");
        d.Control(res::kPinInfoNumber).Enter("43");
        d.Button("Cancel").Click();
    });
    EXPECT_EQ(gate.Pin(3)->numberText, "42");
    EXPECT_NE(gate.Pin(1)->numberText, "43");
}

TEST_F(SchematicDialogs, GetInfoOpensForPortsAndTexts) {
    SelectOnly(Place("Port In", {0, 0}));
    Command(res::kCmdGetInfo, "Port Info", Ok);

    ClearSelection(Circuit(), kAllPages, RedrawMode::None);
    MiscTextRec& text =
        *SxmAddMiscText(Circuit(), 1, {}, {}, {700, 700}, "A note", RedrawMode::Invalidate);
    Click({(text.frame.top + text.frame.bottom) / 2, (text.frame.left + text.frame.right) / 2});
    Command(res::kCmdGetInfo, "Text Object Info", [](UiWindow d) {
        d.Button("Draw Frame").Click();
        Ok(d);
    });
    EXPECT_TRUE(text.flags.Has(MiscFlag::Framed));
}

TEST_F(SchematicDialogs, AGateHasNoSubCircuitToPackage) {
    DeviceOptions options;
    DeviceRec& gate = Place("AND-2", {0, 0});
    ExpectDialog("Packaging Options", [](UiWindow d) {
        EXPECT_FALSE(d.Control(res::kPackageInside).IsEnabled());
        d.Control(res::kPackageUnchecked).Click();
        Ok(d);
    });
    DoDevPackageDialog(gate, options);
    EXPECT_EQ(options.packageLevel, PackageLevel::Tolerated);
}

TEST_F(SchematicDialogs, ValuesPassThroughBreakoutsOnABus) {
    DevTypeRec& type = *MakeBreakoutType(Circuit(), "D0..3, CLK");
    DeviceRec& in = *PlaceDevice(Circuit(), type, {-1400, -700});
    DeviceRec& out = *PlaceDevice(Circuit(), type, {700, -700});
    DeviceRec& source = Place("Switch", {-2100, 0});
    DeviceRec& probe = Place("Probe", {0, 1400});
    Drag(PinEnd(in, 1), PinEnd(out, 1));
    ASSERT_EQ(in.Pin(6)->signal->groupHead, out.Pin(6)->signal->groupHead);
    Drag(PinEnd(source, 1), PinEnd(in, 6));
    Drag(PinEnd(probe, 1), PinEnd(out, 6));
    Idle(10);
    EXPECT_EQ(CallEvlGetSignalRange(probe, 1, 1), 0);
    Click(Centre(source));
    Idle(10);
    EXPECT_EQ(CallEvlGetSignalRange(probe, 1, 1), 1);
}

TEST_F(SchematicDialogs, AttributeValuesAreEditedShownAndEmptied) {
    DeviceRec& gate = Place("AND-2", {0, 0});
    ExpectDialog("Attributes", [](UiWindow d) {
        d.Control(res::kAttrFields).Select("Value");
        Type("10k");
        d.Control(res::kAttrFields).Select("Name");
        Type("U7");
        d.Control(res::kAttrVisible).SetChecked(true);
        Ok(d);
    });
    EXPECT_TRUE(Dialogs().DoAttrObjDialog(gate));
    EXPECT_EQ(AttrGetObjValueByNum(gate, kFieldValue), "10k");
    ASSERT_EQ(AttrGetObjValueByNum(gate, kFieldName), "U7");
    EXPECT_TRUE(AttrObjFindEntry(gate, kFieldName)->IsShown());

    ExpectDialog("Edit Attribute", [](UiWindow d) {
        Press(platform::key::kBackspace);
        Ok(d);
    });
    DoSingleAttrDialog(gate, kFieldName);
    EXPECT_EQ(AttrGetObjValueByNum(gate, kFieldName), "");
}

TEST_F(SchematicDialogs, NewBreakoutRefusesTooManyNamesAndMakesAPinForEach) {
    Command(res::kCmdNewBreakout, "New Breakout", [](UiWindow d) {
        Type("D0..198");
        ExpectAlert("format is invalid");
        Ok(d);
        ASSERT_TRUE(d.Exists());
        Type("D0..3, CLK");
        Ok(d);
    });
    Pane().MouseMove(Pixel({0, 0}));
    Click({0, 0});
    Press(platform::key::kEscape);
    DeviceRec* breakout = Circuit().lastDevice;
    ASSERT_TRUE(breakout);
    EXPECT_EQ(breakout->PinCount(), 6);
    EXPECT_EQ(MakeBreakoutType(Circuit(), "D0..D3 CLK"), breakout->type);

    SelectOnly(*breakout->Pin(1)->signal);
    Command(res::kCmdGetInfo, "D0..D3 CLK", Ok);

    ExpectDialog("Bus Pin Info", [](UiWindow d) {
        d.Control(res::kBusPinPins).Select("D0");
        d.Control(res::kBusPinSignals).Select("CLK");
        d.Control(res::kBusPinJoin).Click();
        Ok(d);
    });
    DoBusPinDialog(*breakout->Pin(1));
    EXPECT_EQ(SignalName(*breakout->Pin(2)->signal), "CLK");
    EXPECT_EQ(SignalName(*breakout->Pin(6)->signal), "D0");
}

TEST_F(SchematicDialogs, RenamingAFieldToAnotherMergesTheirValues) {
    DeviceRec& gate = Place("AND-2", {0, 0});
    const FieldNumber x = AttrAddFieldDef(Circuit().fieldTable, "X", {.flags = AttrFlag::Devices});
    AttrAddFieldDef(Circuit().fieldTable, "Y", {.flags = {AttrFlag::Devices, AttrFlag::Signals}});
    AttrSetObjValue(gate, x, "kept");
    Command(res::kCmdDefineFields, "Field Attributes", [](UiWindow d) {
        d.Control(res::kFieldList).Select("X");
        d.Control(res::kFieldNameEdit).Enter("Y");
        ExpectAlert("Merge: 'X' and 'Y'.");
        Ok(d);
    });
    EXPECT_EQ(AttrGetObjValueByName(gate, "Y"), "kept");
    EXPECT_EQ(AttrFieldNumByName(Circuit().fieldTable.get(), "X"), kNoField);
}

TEST_F(SchematicDialogs, APartIsSavedToALibraryAndUpdatedFromIt) {
    LibPartId library;
    ASSERT_TRUE(
        BkvCreateLib(FilePath(WorkFolder() + "/mine.clf"), library, BkvCreateMode::Replace));
    DeviceRec& gate = Place("AND-2", {0, 0});
    DeviceRec& probe = Place("Probe", {0, 1400});
    Drag(PinEnd(gate, 3), PinEnd(probe, 1));
    const auto save = [&](std::string_view value, std::string_view overwrite) {
        AttrSetObjValue(gate, kFieldValue, value);
        SelectOnly(gate);
        Command(res::kCmdSaveToLibrary, "Save To Library", [&](UiWindow d) {
            d.Control(res::kSaveLibraries).Select("mine.clf");
            if (!overwrite.empty()) ExpectAlert("OK to overwrite", overwrite);
            Ok(d);
        });
        const auto part = LibReadPart("AND-2", library);
        return part ? std::string(AttrGetObjValueByName(*part, "Value")) : "no part";
    };
    EXPECT_EQ(save("1", ""), "1");
    EXPECT_EQ(save("2", "Cancel"), "1");
    EXPECT_EQ(save("3", "OK"), "3");

    Command(res::kCmdUpdateFromLibrary, "Update From Library", [](UiWindow d) {
        d.Button("Select new source").Click();
        ExpectDialog("Select Library", [](UiWindow list) {
            list.Control(res::kSelectLibraries).Select("mine.clf");
            Ok(list);
        });
        Ok(d);
    });
    EXPECT_EQ(AttrGetObjValueByName(*gate.type, "Value"), "3");
    EXPECT_EQ(gate.Pin(3)->signal, probe.Pin(1)->signal);
}

TEST_F(SchematicDialogs, AnExternalCircuitIsAttachedFoundOutOfDateAndUpdated) {
    const std::string path = WorkFolder() + "/inner.cct";
    CircuitRec& outer = Circuit();
    DeviceRec& gate = Place("AND-2", {0, 0});
    ASSERT_TRUE(WriteDesign(outer, FilePath(path), true));
    const std::string changedPath = WorkFolder() + "/changed.cct";
    Place("AND-2", {1400, 0});
    ASSERT_TRUE(WriteDesign(outer, FilePath(changedPath), true));

    DevTypeRec* block = NewDeviceType("Block", 0, Function::SubCircuit);
    block->picture = std::move(LibLookTypeByName("AND-2")->picture);
    block->symbolRect = gate.type->symbolRect;
    DeviceRec& device = *PlaceDevice(outer, *InstallUserType(&outer, *block), {2800, 0});
    SelectOnly(device);
    Command(res::kCmdExternalSubCircuit, "No external reference", [&](UiWindow d) {
        ExpectFileChooser(path);
        d.Button("Select Design File").Click();
        Ok(d);
    });
    ASSERT_TRUE(TypeGetSubCircuit(*device.type));
    EXPECT_EQ(DevicesOf(*TypeGetSubCircuit(*device.type)).Count(), 1);

    std::filesystem::rename(changedPath, path);
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::hours(1));
    Command(res::kCmdExternalSubCircuit, "File is newer", [](UiWindow d) { d.Close(); });
    Command(res::kCmdUpdateExternal, "Update External", [](UiWindow d) {
        ExpectAlert("1 were updated");
        Ok(d);
    });
    EXPECT_EQ(DevicesOf(*TypeGetSubCircuit(*device.type)).Count(), 2);
}

TEST_F(SchematicDialogs, SettingsAreStoredOnOk) {
    const bool frames = Circuit().designFlags.Has(DesignFlag::ShowDeviceFrames);
    Command(res::kCmdDesignPreferences, "Design Preferences", [](UiWindow d) {
        d.Control(res::kPrefDeviceFrames).Click();
        Ok(d);
    });
    EXPECT_NE(Circuit().designFlags.Has(DesignFlag::ShowDeviceFrames), frames);

    Command(res::kCmdOrientation, "Device Orientation", [](UiWindow d) {
        d.Control(res::kOrientNorthFlip).Click();
        Ok(d);
    });
    EXPECT_EQ(Page().orientation, Orientation::NorthFlip);

    Command(res::kCmdPrintOptions, "Print Scaling", [](UiWindow d) {
        d.Control(res::kPrintScale).Enter("401");
        ExpectAlert("out of range");
        Ok(d);
        d.Control(res::kPrintScale).Enter("400");
        Ok(d);
    });
    EXPECT_EQ(Circuit().printSettings->PRTSCALEGET(), 400);
}

TEST_F(SchematicDialogs, SteppingToTheNextPinStoresThePinThatIsLeft) {
    DeviceRec& gate = Place("AND-2", {0, 0});
    const FieldNumber note = AttrAddFieldDef(Circuit().fieldTable, "Note",
                                             {.flags = {AttrFlag::Pins, AttrFlag::Primary}});
    LastAttributeField() = note;
    ExpectDialog("Attributes", [](UiWindow d) {
        Type("stored");
        d.Button("Next Pin").Click();
        Type("dropped");
        d.Button("Cancel").Click();
    });
    EXPECT_EQ(&EditPinAttributes(*gate.Pin(3)), gate.Pin(1));
    EXPECT_EQ(AttrGetObjValueByNum(*gate.Pin(3), note), "stored");
    EXPECT_EQ(AttrGetObjValueByNum(*gate.Pin(1), note), "");
}

TEST_F(SchematicDialogs, ADuplicateTypeNameInUseNeedsConsent) {
    Place("AND-2", {0, 0});
    std::string name = "AND-2";
    ExpectDialog("Duplicate Type Name", [](UiWindow d) {
        d.Control(res::kDuplicateTypeName).Enter("AND-2");
        ExpectAlert("already in use", "Cancel");
        Ok(d);
        d.Button("Use old").Click();
    });
    EXPECT_EQ(DoDupTypeNameDialog(Circuit(), name), DuplicateTypeChoice::UseOld);
}

}  // namespace

}  // namespace drawing
