// The schematic dialogs, worked through their controls.
#include <chrono>
#include <filesystem>

#include "core/paths/file_path.h"
#include "framework/printing/print_control.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/libraries_interface.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/commands/menu_commands.h"
#include "modules/drawing/dialogs/attribute_list_dialog.h"
#include "modules/drawing/dialogs/breakout_type.h"
#include "modules/drawing/dialogs/bus_dialogs.h"
#include "modules/drawing/dialogs/device_option_dialogs.h"
#include "modules/drawing/dialogs/external_dialogs.h"
#include "modules/drawing/dialogs/fields_dialog.h"
#include "modules/drawing/dialogs/library_update.h"
#include "modules/drawing/dialogs/pin_info_dialogs.h"
#include "modules/drawing/dialogs/settings_dialogs.h"
#include "modules/drawing/dialogs/signal_list_text.h"
#include "modules/drawing/dialogs/single_attribute_dialog.h"
#include "modules/drawing/dialogs/type_name_dialogs.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/files/design_files.h"
#include "modules/drawing/hierarchy/push_into.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/signals/signal_lists.h"
#include "modules/drawing/signals/signal_names.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/library_parts.h"
#include "modules/drawing/types/type_list.h"
#include "platform/keys.h"
#include "resources/drawing/ids.h"
#include "tests/modules/drawing/dialogs/tidy_layout.h"
#include "tests/modules/drawing/support/editor_fixture.h"

namespace drawing {
namespace {

// The script for a dialog is handed over before the call that opens it, and it runs while that
// call is still in progress. So lambdas may capture locals by reference, and results can be
// checked as soon as Command or the dialog function returns.
class SchematicDialogs : public EditorTest {
protected:
    // Empties the selection first, because the commands work on what is selected and a leftover
    // object would change which dialog opens.
    static void SelectOnly(Record& object) {
        SelectObject(object, RedrawMode::None, {.clearFirst = true});
    }
    // Registers the script and then runs the menu command. The order matters: the command does not
    // return until its dialog is closed, so a script registered afterwards would come too late.
    static void Command(int id, std::string_view title, std::function<void(UiWindow)> script) {
        ExpectDialog(title, std::move(script));
        DoMenuCommand(id, {});
    }
    // Has the shape of a script itself, so it can be passed directly as a whole dialog script or
    // as one of the endings in a table.
    static void Ok(UiWindow dialog) { dialog.Control(res::kOk).Click(); }
    // Writes the design and opens the file as a second design.
    static CircuitRec& SavedAndReopened() {
        // The counter gives each save its own file, saved1.cct, saved2.cct and so on, so a save
        // does not overwrite a design that an earlier call left open.
        const FilePath file(WorkFolder() + "/saved" + std::to_string(++saves_) + ".cct");
        EXPECT_TRUE(WriteDesign(Circuit(), file, true));
        // The result is a separate set of records. Pointers into the fixture's circuit say nothing
        // about it, so callers find their objects again through firstDevice, lastDevice, firstText
        // or SignalsOf.
        CircuitRec* reopened = OpenDesign(file, {.withWindows = true});
        EXPECT_TRUE(reopened);
        return *reopened;
    }
    // A sub-circuit type that is drawn as an AND gate.
    static DevTypeRec& InstallBlockType() {
        // The type is marked as a sub-circuit but gets no internal circuit here; a test that needs
        // one attaches it. Use the returned reference, which is the type as installed in the
        // circuit.
        DevTypeRec* block = NewDeviceType("Block", 0, Function::SubCircuit);
        block->picture = std::move(LibLookTypeByName("AND-2")->picture);
        return *InstallUserType(&Circuit(), *block);
    }
    // Saves the device's part, with the value "in library", into a new library mine.clf; the
    // device itself keeps no value.
    static void SaveToNewLibrary(DeviceRec& device) {
        // A failed ASSERT returns from this helper only, and the calling test goes on.
        LibPartId library;
        ASSERT_TRUE(
            BkvCreateLib(FilePath(WorkFolder() + "/mine.clf"), library, BkvCreateMode::Replace));
        // The value is on the device just long enough to be saved with the part. Once it is
        // removed below, finding "in library" on the device again proves that an update fetched it
        // from the library.
        AttrSetObjValue(device, kFieldValue, "in library");
        SelectOnly(device);
        Command(res::kCmdSaveToLibrary, "Save To Library", [](UiWindow d) {
            d.Control(res::kSaveLibraries).Select("mine.clf");
            Ok(d);
        });
        AttrRemoveObjField(device, kFieldValue);
    }
    // Shared by every test in the same process, so the file numbers go on counting from one test
    // to the next.
    static inline int saves_ = 0;
};

// Needs no circuit or window, since both functions work on text and name lists alone, hence the
// plain TEST without the fixture.
TEST(SignalLists, RangesExpandAndRunsContract) {
    // The end of a range may leave out the prefix: D0..3 gives D0, D1, D2, D3. A descending run
    // keeps its direction, and leading zeros survive, so Q08..10 is Q08, Q09, Q10. Three names in
    // sequence contract, while the pair A1 A2 stays as it is. A range without numbers or with two
    // different prefixes yields no names, yet the names after it still count, so "A0..B3 C" leaves
    // C.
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
    // OK writes the digits that the dialog showed, for a missing and an unusual value too.
    AttrSetObjValue(gate, kFieldPkgLevel, "xy");
    // Both values lie outside what the dialog can show, so a rewrite is visible: OK turns "xy"
    // into "1" and "9" into "7", while the other endings must leave the odd text untouched.
    AttrSetObjValue(gate, kFieldRestrict, "9");
    SelectOnly(gate);
    // Ok has to stay last. Each pass starts by expecting the flag to be clear, which holds only as
    // long as no earlier ending has stored the change.
    const std::function<void(UiWindow)> endings[] = {
        [](UiWindow d) { d.Button("Cancel").Click(); },
        [](UiWindow) { Press(platform::key::kEscape); }, [](UiWindow d) { d.Close(); }, Ok};
    for (const auto& end : endings) {
        // Besides checking the start state, this proves that the previous ending stored nothing.
        EXPECT_FALSE(gate.flags.Has(DeviceFlag::PinNumbersHidden));
        Command(res::kCmdGetInfo, "Device Info", [&](UiWindow d) {
            ExpectTidy(d);
            d.Button("Show pin numbers").Click();
            end(d);
        });
        // The flag tells whether this ending stored, and the two attributes must agree with it:
        // either all three have changed or none has.
        const bool stored = gate.flags.Has(DeviceFlag::PinNumbersHidden);
        EXPECT_EQ(AttrGetObjValueByNum(gate, kFieldPkgLevel), stored ? "1" : "xy");
        EXPECT_EQ(AttrGetObjValueByNum(gate, kFieldRestrict), stored ? "7" : "9");
    }
    // The last pass ended with OK, so the file has to carry the flag. This is also the check that
    // OK stored at all, because the loop accepts either outcome.
    const FilePath file(WorkFolder() + "/a.cct");
    ASSERT_TRUE(WriteDesign(Circuit(), file, true));
    CircuitRec* reopened = OpenDesign(file, {.withWindows = true});
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->firstDevice->flags.Has(DeviceFlag::PinNumbersHidden));
}

TEST_F(SchematicDialogs, GetInfoFollowsTheSelection) {
    DeviceRec& gate = Place("AND-2", {0, 0});
    // With nothing selected, Get Info falls back to the circuit as a whole.
    ClearSelection(Circuit(), kAllPages, RedrawMode::None);
    Command(res::kCmdGetInfo, "Statistics for circuit", [](UiWindow d) {
        ExpectTidy(d);
        EXPECT_FALSE(d.Control(res::kScopeDesign).IsVisible());
        EXPECT_FALSE(d.Control(res::kCircuitInfoReadOnly).IsVisible());
        // The client area may reach at most 12 below the Cancel button, so a blank strip left
        // under the buttons fails here.
        EXPECT_LE(d.ClientSize().height, d.Control(res::kCancel).Native()->Bounds().bottom + 12);
        EXPECT_NE(d.Control(res::kCircuitStatistics).Text().find("1 devices"), std::string::npos);
        Ok(d);
    });

    // A pin's signal is a record of its own, so selecting it brings up the signal's dialog and not
    // that of the pin or the gate.
    SelectOnly(*gate.Pin(1)->signal);
    Command(res::kCmdGetInfo, "Signal Info", [](UiWindow d) {
        ExpectTidy(d);
        EXPECT_FALSE(d.Control(res::kSignalInfoWidth).IsVisible());
        d.Button("Omit from report").Click();
        Ok(d);
    });
    EXPECT_TRUE(gate.Pin(1)->signal->flags.Has(SignalFlag::OmitFromReports));

    // Pin 3 is the gate's last pin, so Next Pin wraps round to ordinal 1. Stepping stores "42" for
    // the pin that is left; the Cancel that follows drops only "43", which was typed for pin 1.
    SelectOnly(*gate.Pin(3));
    Command(res::kCmdGetInfo, "Pin Info", [](UiWindow d) {
        ExpectTidy(d);
        d.Control(res::kPinInfoNumber).Enter("42");
        d.Button("Next Pin").Click();
        EXPECT_EQ(d.Control(res::kPinInfoOrdinal).Text(), "Pin Ordinal Number: 1");
        d.Control(res::kPinInfoNumber).Enter("43");
        d.Button("Cancel").Click();
    });
    EXPECT_EQ(gate.Pin(3)->numberText, "42");
    EXPECT_NE(gate.Pin(1)->numberText, "43");
}

// Each kind of object: what its dialog changes, and how to see that on a design.
TEST_F(SchematicDialogs, OnlyOkStoresAnInfoDialogsChangeAndItIsSaved) {
    DeviceRec& gate = Place("AND-2", {0, 0});
    MiscTextRec& text =
        *SxmAddMiscText(Circuit(), 1, {}, {}, {2800, 700}, "A note", RedrawMode::Invalidate);
    const struct {
        // Each case holds the object to select, the title its dialog must have, the edit to make,
        // and a predicate that recognises the edit. The predicate takes a design and not the
        // object, so it works on the open circuit and on the reopened copy alike.
        Record* object;
        std::string_view title;
        std::function<void(UiWindow)> change;
        std::function<bool(const CircuitRec&)> changed;
    } cases[] = {
        {gate.Pin(3)->signal, "Signal Info",
         [](UiWindow d) { d.Button("Omit from report").Click(); },
         [](const CircuitRec& design) {
             // Looks through all the signals, since the reopened design has other records than the
             // one that was edited.
             for (const SignalRec& signal : SignalsOf(design)) {
                 if (signal.flags.Has(SignalFlag::OmitFromReports)) return true;
             }
             return false;
         }},
        {gate.Pin(3), "Pin Info", [](UiWindow d) { d.Control(res::kPinInfoNumber).Enter("42"); },
         [](const CircuitRec& design) {
             // The null check makes a design that came back without its device fail as "not
             // changed" instead of crashing the run.
             return design.firstDevice && design.firstDevice->Pin(3)->numberText == "42";
         }},
        {&text, "Text Object Info", [](UiWindow d) { d.Button("Rule Between Lines").Click(); },
         [](const CircuitRec& design) {
             return design.firstText && design.firstText->flags.Has(MiscFlag::Ruled);
         }},
    };
    // The three endings that must discard the edit come first and Ok last, for the check at the
    // top of the inner loop relies on nothing having been stored yet.
    const std::function<void(UiWindow)> endings[] = {
        [](UiWindow d) { d.Button("Cancel").Click(); },
        [](UiWindow) { Press(platform::key::kEscape); }, [](UiWindow d) { d.Close(); }, Ok};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        for (const auto& end : endings) {
            // Runs before every ending, so a change stored by Cancel, Escape or closing the window
            // shows up at the start of the next pass.
            EXPECT_FALSE(c.changed(Circuit()));
            if (c.object == &text) {
                // Emptying the selection first leaves it to the click alone to decide what Get
                // Info opens on. The point is the middle of the text's frame, with the vertical
                // coordinate first.
                ClearSelection(Circuit(), kAllPages, RedrawMode::None);
                Click({(text.frame.top + text.frame.bottom) / 2,
                       (text.frame.left + text.frame.right) / 2});
            } else {
                SelectOnly(*c.object);
            }
            Command(res::kCmdGetInfo, c.title, [&](UiWindow d) {
                c.change(d);
                end(d);
            });
        }
        // After Ok the edit must be there, which also shows that the predicate can answer true and
        // that the earlier checks meant something.
        EXPECT_TRUE(c.changed(Circuit()));
    }
    // Saved once, after all the cases have run, so a single file has to hold the signal's, the
    // pin's and the text's change together.
    const CircuitRec& reopened = SavedAndReopened();
    for (const auto& c : cases) EXPECT_TRUE(c.changed(reopened)) << c.title;
}

TEST_F(SchematicDialogs, GetInfoOpensForPortsAndTexts) {
    SelectOnly(Place("Port In", {0, 0}));
    Command(res::kCmdGetInfo, "Port Info", [](UiWindow d) {
        ExpectTidy(d);
        Ok(d);
    });

    ClearSelection(Circuit(), kAllPages, RedrawMode::None);
    MiscTextRec& text =
        *SxmAddMiscText(Circuit(), 1, {}, {}, {700, 700}, "A note", RedrawMode::Invalidate);
    // The text is picked with a click in the middle of its frame, vertical coordinate first.
    Click({(text.frame.top + text.frame.bottom) / 2, (text.frame.left + text.frame.right) / 2});
    Command(res::kCmdGetInfo, "Text Object Info", [](UiWindow d) {
        ExpectTidy(d);
        EXPECT_FALSE(d.Control(res::kTextInfoBackground).IsVisible());
        d.Button("Draw Frame").Click();
        Ok(d);
    });
    EXPECT_TRUE(text.flags.Has(MiscFlag::Framed));
    // The design holds one text only, so firstText in the reopened file is the one that was
    // framed.
    EXPECT_TRUE(SavedAndReopened().firstText->flags.Has(MiscFlag::Framed));
}

TEST_F(SchematicDialogs, AGateHasNoSubCircuitToPackage) {
    DeviceOptions options;
    DeviceRec& gate = Place("AND-2", {0, 0});
    ExpectDialog("Packaging Options", [](UiWindow d) {
        ExpectTidy(d);
        // A gate has no internal circuit, so the choice that would package its inside is switched
        // off.
        EXPECT_FALSE(d.Control(res::kPackageInside).IsEnabled());
        d.Control(res::kPackageUnchecked).Click();
        Ok(d);
    });
    // Called directly and not through a menu command; the answer comes back in the options that
    // are passed in.
    DoDevPackageDialog(gate, options);
    EXPECT_EQ(options.packageLevel, PackageLevel::Tolerated);
}

TEST_F(SchematicDialogs, ValuesPassThroughBreakoutsOnABus) {
    // Five names make six pins: pin 1 is the bus, pins 2 to 5 are D0 to D3 and pin 6 is CLK.
    DevTypeRec& type = *MakeBreakoutType(Circuit(), "D0..3, CLK");
    DeviceRec& in = *PlaceDevice(Circuit(), type, {-1400, -700});
    DeviceRec& out = *PlaceDevice(Circuit(), type, {700, -700});
    DeviceRec& source = Place("Switch", {-2100, 0});
    DeviceRec& probe = Place("Probe", {0, 1400});
    // Only the two bus pins are joined by a line. The CLK pins have no line of their own between
    // them, so whatever links them has to come through the bus.
    Drag(PinEnd(in, 1), PinEnd(out, 1));
    // Each CLK pin keeps its own signal record; sharing a group head is what makes the two records
    // one signal.
    ASSERT_EQ(in.Pin(6)->signal->groupHead, out.Pin(6)->signal->groupHead);
    Drag(PinEnd(source, 1), PinEnd(in, 6));
    Drag(PinEnd(probe, 1), PinEnd(out, 6));
    // The simulation runs in idle time, so the value needs a few rounds to travel from the switch
    // through both breakouts to the probe before it is read.
    Idle(10);
    EXPECT_EQ(CallEvlGetSignalRange(probe, 1, 1), 0);
    // The click flips the switch, and the probe must follow from 0 to 1. Checking both values
    // rules out a probe that merely sits at one level.
    Click(Centre(source));
    Idle(10);
    EXPECT_EQ(CallEvlGetSignalRange(probe, 1, 1), 1);
}

TEST_F(SchematicDialogs, AttributeValuesAreEditedShownAndEmptied) {
    DeviceRec& gate = Place("AND-2", {0, 0});
    ExpectDialog("Attributes", [](UiWindow d) {
        ExpectTidy(d);
        // Choosing a field sends the typing that follows to its value. Moving on to another field
        // keeps what was typed, so "10k" is still there when OK is clicked.
        d.Control(res::kAttrFields).Select("Value");
        Type("10k");
        d.Control(res::kAttrFields).Select("Name");
        Type("U7");
        // Applies to the field chosen at that moment, which is Name.
        d.Control(res::kAttrVisible).SetChecked(true);
        Ok(d);
    });
    EXPECT_TRUE(Dialogs().DoAttrObjDialog(gate));
    EXPECT_EQ(AttrGetObjValueByNum(gate, kFieldValue), "10k");
    ASSERT_EQ(AttrGetObjValueByNum(gate, kFieldName), "U7");
    EXPECT_TRUE(AttrObjFindEntry(gate, kFieldName)->IsShown());

    ExpectDialog("Edit Attribute", [](UiWindow d) {
        ExpectTidy(d);
        // One Backspace removes both characters of "U7", so the dialog must open with the whole
        // value selected.
        Press(platform::key::kBackspace);
        Ok(d);
    });
    DoSingleAttrDialog(gate, kFieldName);
    EXPECT_EQ(AttrGetObjValueByNum(gate, kFieldName), "");
}

// The dialog opens on the field used last, so the user often clicks the field already chosen.
// What is typed then must reach its value, not the list, whose search would pick another field.
TEST_F(SchematicDialogs, ClickingTheChosenFieldAgainSendsTheTypingToItsValue) {
    DeviceRec& gate = Place("AND-2", {0, 0});
    // Serves as a witness. "NAND 2" begins with the same letter as "Name", so if the list received
    // the keys, its search would move to that field and U1 would be at risk.
    AttrSetObjValue(gate, kFieldName, "U1");
    ExpectDialog("Attributes", [](UiWindow d) {
        d.Control(res::kAttrFields).Select("Value");
        Type("X1");
        // Choosing the same field again must also select the old text: the result is "NAND 2" and
        // not "X1NAND 2".
        d.Control(res::kAttrFields).Select("Value");
        Type("NAND 2");
        EXPECT_EQ(d.Control(res::kAttrFields).SelectedItems(), std::vector<std::string>{"Value"});
        Ok(d);
    });
    EXPECT_TRUE(Dialogs().DoAttrObjDialog(gate));
    EXPECT_EQ(AttrGetObjValueByNum(gate, kFieldValue), "NAND 2");
    EXPECT_EQ(AttrGetObjValueByNum(gate, kFieldName), "U1");
}

TEST_F(SchematicDialogs, NewBreakoutRefusesTooManyNamesAndMakesAPinForEach) {
    Command(res::kCmdNewBreakout, "New Breakout", [](UiWindow d) {
        ExpectTidy(d);
        // 0 to 198 makes 199 names, which brings one alert; 0 to 199 makes 200 and brings two.
        // Either way the dialog has to stay open, and the next typing replaces the refused text.
        Type("D0..198");
        ExpectAlert("format is invalid");
        Ok(d);
        ASSERT_TRUE(d.Exists());
        Type("D0..199");
        // Alerts are registered in the order in which they will appear, and before the click that
        // raises them.
        ExpectAlert("?????");
        ExpectAlert("format is invalid");
        Ok(d);
        ASSERT_TRUE(d.Exists());
        Type("D0..3, CLK");
        Ok(d);
    });
    // After OK the new breakout still has to be placed: the move brings it to the spot, the click
    // puts it down and Escape ends the placing.
    Pane().MouseMove(Pixel({0, 0}));
    Click({0, 0});
    Press(platform::key::kEscape);
    DeviceRec* breakout = Circuit().lastDevice;
    ASSERT_TRUE(breakout);
    // D0 to D3 and CLK make five pins, and the bus pin makes the sixth.
    EXPECT_EQ(breakout->PinCount(), 6);
    // The same names written another way must find the type that already exists, so one set of
    // names does not end up with two types.
    EXPECT_EQ(MakeBreakoutType(Circuit(), "D0..D3 CLK"), breakout->type);

    SelectOnly(*breakout->Pin(1)->signal);
    // For a bus, the dialog goes by the contracted list of its members.
    Command(res::kCmdGetInfo, "D0..D3 CLK", Ok);

    ExpectDialog("Bus Pin Info", [](UiWindow d) {
        ExpectTidy(d);
        ExpectTidy(d);
        d.Control(res::kBusPinPins).Select("D0");
        d.Control(res::kBusPinSignals).Select("CLK");
        // Joining exchanges the two: the pin of D0 takes CLK, and the pin that had CLK takes D0.
        // No signal is lost, as the checks on pins 2 and 6 show.
        d.Control(res::kBusPinJoin).Click();
        Ok(d);
    });
    // Cleared just before the call, so that the flag found afterwards can only have been set by
    // the dialog's change.
    Circuit().flags.Clear(CircuitFlag::NeedsSave);
    DoBusPinDialog(*breakout->Pin(1));
    Idle();
    EXPECT_TRUE(Circuit().flags.Has(CircuitFlag::NeedsSave));
    EXPECT_EQ(SignalName(*breakout->Pin(2)->signal), "CLK");
    EXPECT_EQ(SignalName(*breakout->Pin(6)->signal), "D0");
    // The breakout is the only device in this design, so lastDevice finds it again in the reopened
    // copy.
    const DeviceRec* reopened = SavedAndReopened().lastDevice;
    ASSERT_TRUE(reopened);
    EXPECT_EQ(SignalName(*reopened->Pin(2)->signal), "CLK");
}

TEST_F(SchematicDialogs, AddedBusMembersAreJoinedInSequence) {
    DeviceRec& breakout = *PlaceDevice(Circuit(), *MakeBreakoutType(Circuit(), "D0..3"), {0, 0});
    DeviceRec& other = *PlaceDevice(Circuit(), *breakout.type, {0, 2100});
    Drag(PinEnd(breakout, 1), PinEnd(other, 1));
    ExpectDialog("Bus Pin Info", [](UiWindow d) {
        // Nested inside the script because the second dialog opens from a button of the first. It
        // must be registered before that button is clicked.
        ExpectDialog("Add Bus Sigs", [](UiWindow add) {
            ExpectTidy(add);
            Type("A1..3");
            Ok(add);
        });
        d.Button("Add Bus Sigs...").Click();
        // Added members go behind the existing ones and take no pin until they are joined.
        EXPECT_EQ(d.Control(res::kBusPinSignals).Items(),
                  (std::vector<std::string>{"D0", "D1", "D2", "D3", "A1", "A2", "A3"}));
        // Join Sequential starts at the chosen pair and pairs the rest in order: the pins of D1,
        // D2 and D3 take A1, A2 and A3. The displaced signals move behind the joined ones.
        d.Control(res::kBusPinPins).Select("D1");
        d.Control(res::kBusPinSignals).Select("A1");
        d.Button("Join Sequential").Click();
        EXPECT_EQ(d.Control(res::kBusPinSignals).Items(),
                  (std::vector<std::string>{"D0", "A1", "A2", "A3", "D1", "D2", "D3"}));
        d.Button("Show bus pin annotation").Click();
        Ok(d);
    });
    DoBusPinDialog(*breakout.Pin(1));
    // Pin 1 is the bus and pin 2 is D0, so the pins that changed are 3 to 5, now A1 to A3.
    EXPECT_EQ(SignalName(*breakout.Pin(3)->signal), "A1");
    EXPECT_EQ(SignalName(*breakout.Pin(5)->signal), "A3");
    const AttrEntry* annotation = AttrFindEntryByNum(breakout.Pin(1)->attributes, kFieldBusInfo);
    ASSERT_TRUE(annotation);
    // The annotation names the signals that are on pins, in pin order and contracted. D1 to D3 are
    // still members of the bus but have no pin here, so they are left out.
    EXPECT_EQ(annotation->value, "D0 A1..A3");
    EXPECT_TRUE(annotation->IsShown());
}

TEST_F(SchematicDialogs, AnUnnamedBusMemberCanBeJoined) {
    DeviceRec& breakout = *PlaceDevice(Circuit(), *MakeBreakoutType(Circuit(), "D0..1"), {0, 0});
    DeviceRec& other = *PlaceDevice(Circuit(), *breakout.type, {0, 2100});
    Drag(PinEnd(breakout, 1), PinEnd(other, 1));
    // Made without a name and appended straight to the bus, which gives a member that the dialog
    // cannot identify by its name.
    SignalRec& unnamed = *NewSignal(Circuit(), 1, false);
    AppendBusMember(*breakout.Pin(1)->signal, unnamed);
    ExpectDialog("Bus Pin Info", [](UiWindow d) {
        EXPECT_EQ(d.Control(res::kBusPinSignals).Items(),
                  (std::vector<std::string>{"D0", "D1", "#unnamed"}));
        d.Control(res::kBusPinPins).Select("D1");
        d.Control(res::kBusPinSignals).Select("#unnamed");
        d.Button("Join").Click();
        EXPECT_EQ(d.Control(res::kBusPinSignals).Items(),
                  (std::vector<std::string>{"D0", "#unnamed", "D1"}));
        Ok(d);
    });
    DoBusPinDialog(*breakout.Pin(1));
    ASSERT_TRUE(breakout.Pin(3)->signal);
    // The pin keeps a piece of its own, so the comparison goes through the group head and not the
    // signal record itself.
    EXPECT_EQ(breakout.Pin(3)->signal->groupHead, &unnamed);
    // The neighbouring pin must not be drawn into the join.
    EXPECT_NE(breakout.Pin(2)->signal->groupHead, &unnamed);
}

// A member's piece that the dialog leaves without a pin is disposed; when it was the one last
// selected, nothing of the selection may still point at it.
TEST_F(SchematicDialogs, ABusMemberPieceLeftWithoutAPinLeavesNoSelectionBehind) {
    DeviceRec& breakout = *PlaceDevice(Circuit(), *MakeBreakoutType(Circuit(), "D0..1"), {0, 0});
    // D0's piece at pin 2. There is no second breakout, so once that pin takes another signal,
    // nothing else holds the piece.
    SignalRec* selected = breakout.Pin(2)->signal;
    ASSERT_TRUE(selected);
    SelectOnly(*selected);
    // Makes sure that the record really is the one last selected; without that, the checks at the
    // end would pass without proving anything.
    ASSERT_EQ(Circuit().lastSelected, selected);
    ExpectDialog("Bus Pin Info", [](UiWindow d) {
        ExpectDialog("Add Bus Sigs", [](UiWindow add) {
            Type("A1");
            Ok(add);
        });
        d.Button("Add Bus Sigs...").Click();
        d.Control(res::kBusPinPins).Select("D0");
        d.Control(res::kBusPinSignals).Select("A1");
        d.Control(res::kBusPinJoin).Click();
        // A1 and D0 have changed places: A1 now belongs to pin 2, and D0 stands at the end without
        // a pin.
        EXPECT_EQ(d.Control(res::kBusPinSignals).Items(),
                  (std::vector<std::string>{"A1", "D1", "D0"}));
        Ok(d);
    });
    DoBusPinDialog(*breakout.Pin(1));
    // The old record may be gone by now, so its address is only compared and its contents are not
    // read.
    for (int pin = 1; pin <= breakout.PinCount(); ++pin) {
        ASSERT_NE(breakout.Pin(pin)->signal, selected) << "pin " << pin;
    }
    // The pointer and the count must be cleared together, or later code could follow the pointer
    // to a disposed record or count an object that no longer exists.
    EXPECT_EQ(Circuit().lastSelected, nullptr);
    EXPECT_EQ(Circuit().selectedCount, 0);
}

TEST_F(SchematicDialogs, RenamingAFieldToAnotherMergesTheirValues) {
    DeviceRec& gate = Place("AND-2", {0, 0});
    // The two fields allow different kinds of object, X only devices and Y devices and signals
    // too, so this merge also joins fields with unlike flags.
    const FieldNumber x = AttrAddFieldDef(Circuit().fieldTable, "X", {.flags = AttrFlag::Devices});
    AttrAddFieldDef(Circuit().fieldTable, "Y", {.flags = {AttrFlag::Devices, AttrFlag::Signals}});
    AttrSetObjValue(gate, x, "kept");
    Command(res::kCmdDefineFields, "Field Attributes", [](UiWindow d) {
        d.Control(res::kFieldList).Select("X");
        // Backing out of the merge puts the name back, and the box that was clicked still works.
        d.Control(res::kFieldNameEdit).Enter("Y");
        // The name is checked when the edit box loses the focus, so it is the click on the check
        // box that raises the alert. It has to be registered before that click.
        ExpectAlert("Merge: 'X' and 'Y'.", "Cancel");
        d.Button("Signals").Click();
        EXPECT_EQ(d.Control(res::kFieldNameEdit).Text(), "X");
        EXPECT_TRUE(d.Control(res::kFieldSignals).IsChecked());
        d.Control(res::kFieldNameEdit).Enter("Y");
        // Here the click on OK takes the focus away. The alert is not cancelled this time, so the
        // merge goes ahead.
        ExpectAlert("Merge: 'X' and 'Y'.");
        Ok(d);
    });
    // The value was stored under X; after the merge it is found under Y, and X no longer has a
    // definition.
    EXPECT_EQ(AttrGetObjValueByName(gate, "Y"), "kept");
    EXPECT_EQ(AttrFieldNumByName(Circuit().fieldTable.get(), "X"), kNoField);
}

TEST_F(SchematicDialogs, DefiningFieldsAppliesEveryChangeButAnswersOnlyWhetherAFieldWasMade) {
    AttrAddFieldDef(Circuit().fieldTable, "X", {.flags = AttrFlag::Devices});
    ExpectDialog("Field Attributes", [](UiWindow d) {
        d.Control(res::kFieldList).Select("X");
        d.Control(res::kFieldNameEdit).Enter("Z");
        Ok(d);
    });
    // Renaming X to Z takes effect, yet the answer is false, since no field was added. Callers
    // cannot use the answer to learn whether anything changed.
    EXPECT_FALSE(SxmAttrObjTableDialog(Circuit()));
    EXPECT_NE(AttrFieldNumByName(Circuit().fieldTable.get(), "Z"), kNoField);
    // No field is picked from the list this time, so the name that is entered makes a new field
    // and the answer is true.
    ExpectDialog("Field Attributes", [](UiWindow d) {
        d.Control(res::kFieldNameEdit).Enter("W");
        d.Button("Devices").Click();
        Ok(d);
    });
    EXPECT_TRUE(SxmAttrObjTableDialog(Circuit()));
    EXPECT_NE(AttrFieldNumByName(Circuit().fieldTable.get(), "W"), kNoField);
}

TEST_F(SchematicDialogs, APartIsSavedToALibraryAndUpdatedFromIt) {
    LibPartId library;
    ASSERT_TRUE(
        BkvCreateLib(FilePath(WorkFolder() + "/mine.clf"), library, BkvCreateMode::Replace));
    DeviceRec& gate = Place("AND-2", {0, 0});
    DeviceRec& probe = Place("Probe", {0, 1400});
    Drag(PinEnd(gate, 3), PinEnd(probe, 1));
    // Saves the gate with the given value and returns the value the library then holds, or "no
    // part". An empty second argument means that no overwrite question is expected; otherwise it
    // names the button that answers it.
    const auto save = [&](std::string_view value, std::string_view overwrite) {
        AttrSetObjValue(gate, kFieldValue, value);
        SelectOnly(gate);
        Command(res::kCmdSaveToLibrary, "Save To Library", [&](UiWindow d) {
            ExpectTidy(d);
            d.Control(res::kSaveLibraries).Select("mine.clf");
            if (!overwrite.empty()) ExpectAlert("OK to overwrite", overwrite);
            Ok(d);
        });
        const auto part = LibReadPart("AND-2", library);
        return part ? std::string(AttrGetObjValueByName(*part, "Value")) : "no part";
    };
    // Without a name Save is off, and a double click does not save either.
    SelectOnly(gate);
    Command(res::kCmdSaveToLibrary, "Save To Library", [](UiWindow d) {
        d.Control(res::kSaveName).Enter("");
        EXPECT_FALSE(d.Control(res::kOk).IsEnabled());
        d.Control(res::kSaveLibraries).DoubleClick("mine.clf");
        ASSERT_TRUE(d.Exists());
        d.Button("Cancel").Click();
    });
    EXPECT_FALSE(LibReadPart("AND-2", library));
    // The first save finds no part of that name and asks nothing. The second is refused at the
    // question, so the library keeps "1", and the third is allowed and replaces it with "3".
    EXPECT_EQ(save("1", ""), "1");
    EXPECT_EQ(save("2", "Cancel"), "1");
    EXPECT_EQ(save("3", "OK"), "3");

    Command(res::kCmdUpdateFromLibrary, "Update From Library", [](UiWindow d) {
        ExpectTidy(d);
        // This only sets the choice. The list of libraries opens on OK, so its script can be
        // registered after this click but has to be there before Ok.
        d.Button("Select new source").Click();
        ExpectDialog("Select Library", [](UiWindow list) {
            ExpectTidy(list);
            list.Control(res::kSelectLibraries).Select("mine.clf");
            Ok(list);
        });
        Ok(d);
    });
    // Read through gate.type afresh, as the update may have given the device another type record.
    EXPECT_EQ(AttrGetObjValueByName(*gate.type, "Value"), "3");
    // The line to the probe must survive the change of type.
    EXPECT_EQ(gate.Pin(3)->signal, probe.Pin(1)->signal);
}

TEST_F(SchematicDialogs, AnExternalCircuitIsAttachedFoundOutOfDateAndUpdated) {
    const std::string path = WorkFolder() + "/inner.cct";
    CircuitRec& outer = Circuit();
    DeviceRec& gate = Place("AND-2", {0, 0});
    // inner.cct is written while the design holds one gate, and changed.cct after a second was
    // placed. The device counts 1 and 2 further down tell which version is attached.
    ASSERT_TRUE(WriteDesign(outer, FilePath(path), true));
    const std::string changedPath = WorkFolder() + "/changed.cct";
    Place("AND-2", {1400, 0});
    ASSERT_TRUE(WriteDesign(outer, FilePath(changedPath), true));

    DevTypeRec* block = NewDeviceType("Block", 0, Function::SubCircuit);
    block->picture = std::move(LibLookTypeByName("AND-2")->picture);
    // The symbol's rectangle is set along with the picture, so that the block has the same extent
    // as the gate whose drawing it borrows.
    block->symbolRect = gate.type->symbolRect;
    DeviceRec& device = *PlaceDevice(outer, *InstallUserType(&outer, *block), {2800, 0});
    SelectOnly(device);
    // The text expected from this command follows the state of the link: "No external reference"
    // before a file is attached, "File is newer" once the attached file has changed.
    Command(res::kCmdExternalSubCircuit, "No external reference", [&](UiWindow d) {
        ExpectTidy(d);
        ExpectFileChooser(path);
        d.Button("Select Design File").Click();
        Ok(d);
    });
    ASSERT_TRUE(TypeGetSubCircuit(*device.type));
    EXPECT_EQ(DevicesOf(*TypeGetSubCircuit(*device.type)).Count(), 1);

    // Renaming onto an existing file replaces it, so the attached path now holds the design with
    // two gates.
    std::filesystem::rename(changedPath, path);
    // The files are written within moments of each other, and a coarse file clock could make them
    // look equally old. An extra hour makes the new one clearly later.
    std::filesystem::last_write_time(
        path, std::filesystem::last_write_time(path) + std::chrono::hours(1));
    // Only looks at the state and closes, which leaves the update to the next command.
    Command(res::kCmdExternalSubCircuit, "File is newer", [](UiWindow d) {
        ExpectTidy(d);
        d.Close();
    });
    Command(res::kCmdUpdateExternal, "Update External", [](UiWindow d) {
        ExpectTidy(d);
        ExpectDialog("1 were updated", [](UiWindow report) {
            ExpectTidy(report);
            Ok(report);
        });
        Ok(d);
    });
    EXPECT_EQ(DevicesOf(*TypeGetSubCircuit(*device.type)).Count(), 2);
}

TEST_F(SchematicDialogs, SettingsAreStoredOnOk) {
    // Compared with the state found at the start, so the check does not depend on the default.
    const bool frames = Circuit().designFlags.Has(DesignFlag::ShowDeviceFrames);
    Command(res::kCmdDesignPreferences, "Design Preferences", [](UiWindow d) {
        ExpectTidy(d);
        d.Control(res::kPrefDeviceFrames).Click();
        Ok(d);
    });
    EXPECT_NE(Circuit().designFlags.Has(DesignFlag::ShowDeviceFrames), frames);

    Command(res::kCmdOrientation, "Device Orientation", [](UiWindow d) {
        ExpectTidy(d);
        d.Control(res::kOrientNorthFlip).Click();
        Ok(d);
    });
    EXPECT_EQ(Page().orientation, Orientation::NorthFlip);

    Command(res::kCmdPrintOptions, "Print Scaling", [](UiWindow d) {
        ExpectTidy(d);
        // 401 is refused and 400 accepted, which makes 400 the largest scale. The refusal leaves
        // the dialog open, so the value can be corrected and OK clicked again.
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
    // The dialog opens on the field used last. Setting it here lets the script type into Note
    // without choosing it first.
    LastAttributeField() = note;
    ExpectDialog("Attributes", [](UiWindow d) {
        ExpectTidy(d);
        Type("stored");
        // Next Pin stores "stored" for pin 3 and wraps round to pin 1. The Cancel after it drops
        // only what was typed for pin 1.
        d.Button("Next Pin").Click();
        Type("dropped");
        d.Button("Cancel").Click();
    });
    // Returns the pin that the dialog had reached when it ended, not the one it was opened for.
    EXPECT_EQ(&EditPinAttributes(*gate.Pin(3)), gate.Pin(1));
    EXPECT_EQ(AttrGetObjValueByNum(*gate.Pin(3), note), "stored");
    EXPECT_EQ(AttrGetObjValueByNum(*gate.Pin(1), note), "");
}

TEST_F(SchematicDialogs, ADuplicateTypeNameInUseNeedsConsent) {
    // The device puts the type in use; the question about a name "already in use" depends on that.
    Place("AND-2", {0, 0});
    std::string name = "AND-2";
    ExpectDialog("Duplicate Type Name", [](UiWindow d) {
        ExpectTidy(d);
        d.Control(res::kDuplicateTypeName).Enter("AND-2");
        // Cancelling the question returns to the dialog and decides nothing, so a choice still has
        // to be made.
        ExpectAlert("already in use", "Cancel");
        Ok(d);
        d.Button("Use old").Click();
    });
    EXPECT_EQ(DoDupTypeNameDialog(Circuit(), name), DuplicateTypeChoice::UseOld);
}

TEST_F(SchematicDialogs, SignalInfoWritesItsOwnFlagOnlyAndNothingWhileLocked) {
    DeviceRec& gate = Place("AND-2", {0, 0});
    SignalRec& signal = *gate.Pin(3)->signal;
    // An unrelated flag as a witness: if OK wrote the whole set of flags and not just its own,
    // Stuck would be lost.
    signal.flags.Set(SignalFlag::Stuck);
    const auto toggle = [&] {
        SelectOnly(signal);
        Command(res::kCmdGetInfo, "Signal Info", [](UiWindow d) {
            d.Button("Omit from report").Click();
            Ok(d);
        });
    };
    toggle();
    EXPECT_TRUE(signal.flags.HasAll({SignalFlag::OmitFromReports, SignalFlag::Stuck}));

    // In a locked design the dialogs still open, but their controls are off, and OK must leave the
    // flags as they were.
    Circuit().designFlags.Set(DesignFlag::Locked);
    SelectOnly(signal);
    Command(res::kCmdGetInfo, "Signal Info", [](UiWindow d) {
        EXPECT_FALSE(d.Control(res::kSignalInfoOmit).IsEnabled());
        Ok(d);
    });
    // Still set from the time before the lock, so OK did not write a cleared value either.
    EXPECT_TRUE(signal.flags.Has(SignalFlag::OmitFromReports));
    SelectOnly(gate);
    Command(res::kCmdGetInfo, "Device Info", [](UiWindow d) {
        EXPECT_FALSE(d.Control(res::kDeviceInfoPinNumbers).IsEnabled());
        Ok(d);
    });
    EXPECT_FALSE(gate.flags.Has(DeviceFlag::PinNumbersHidden));
    Circuit().designFlags.Clear(DesignFlag::Locked);
    // Exactly one signal may carry the flag after reopening: none would mean it was not saved,
    // more that it had spread to the gate's other signals.
    int omitted = 0;
    for (const SignalRec& saved : SignalsOf(SavedAndReopened()))
        omitted += saved.flags.Has(SignalFlag::OmitFromReports);
    EXPECT_EQ(omitted, 1);
}

TEST_F(SchematicDialogs, FieldsAreDuplicatedWithTheirValuesAndDeleted) {
    DeviceRec& gate = Place("AND-2", {0, 0});
    const FieldNumber x = AttrAddFieldDef(Circuit().fieldTable, "X", {.flags = AttrFlag::Devices});
    AttrSetObjValue(gate, x, "kept");
    Command(res::kCmdDefineFields, "Field Attributes", [](UiWindow d) {
        ExpectTidy(d);
        d.Control(res::kFieldList).Select("X");
        // Duplicating a field asks whether the values should be copied too, and the copy gets the
        // first name with a number added, X1.
        ExpectDialog("Duplicate Attribute", [](UiWindow question) {
            ExpectTidy(question);
            question.Button("Duplicate Data").Click();
        });
        d.Button("Duplicate").Click();
        EXPECT_EQ(d.Control(res::kFieldNameEdit).Text(), "X1");
        Ok(d);
    });
    EXPECT_EQ(AttrGetObjValueByName(gate, "X1"), "kept");

    Command(res::kCmdDefineFields, "Field Attributes", [](UiWindow d) {
        d.Control(res::kFieldList).Select("X");
        // Deleting has to be confirmed. Afterwards the list falls back to the entry for a new
        // field, since the chosen one is gone.
        ExpectAlert("Delete: 'X'.");
        d.Button("Delete").Click();
        EXPECT_EQ(d.Control(res::kFieldList).SelectedItems(),
                  std::vector<std::string>{"*New Field*"});
        Ok(d);
    });
    EXPECT_EQ(AttrFieldNumByName(Circuit().fieldTable.get(), "X"), kNoField);
    // X1 holds its own copy of the value, so deleting X must not take it away.
    EXPECT_EQ(AttrGetObjValueByName(gate, "X1"), "kept");
    const DeviceRec* reopened = SavedAndReopened().lastDevice;
    ASSERT_TRUE(reopened);
    EXPECT_EQ(AttrGetObjValueByName(*reopened, "X1"), "kept");
}

TEST_F(SchematicDialogs, TheDefaultPrefixStartsEmptyAndIsKept) {
    // Expects an empty box on each call. That holds for the second call as well, because the first
    // one is confirmed without typing anything.
    const auto prefix = [](std::string_view typed) {
        ExpectDialog("Default Package Prefix", [&](UiWindow d) {
            ExpectTidy(d);
            EXPECT_EQ(d.Control(res::kPrefixEdit).Text(), "");
            if (!typed.empty()) d.Control(res::kPrefixEdit).Enter(typed);
            Ok(d);
        });
        DoDefPrefixDialog(Circuit());
    };
    // Removes any prefix the circuit may already have, so that the start is known to be empty.
    AttrRemoveObjField(Circuit(), kFieldPkgPrefix);
    prefix("");
    EXPECT_EQ(AttrGetObjValueByNum(Circuit(), kFieldPkgPrefix), "");
    prefix("IC");
    // The prefix is an attribute of the circuit itself, so it is read from the reopened design and
    // not from a device.
    EXPECT_EQ(AttrGetObjValueByNum(SavedAndReopened(), kFieldPkgPrefix), "IC");
}

TEST_F(SchematicDialogs, ABusMemberTakesItsDefaultsFromTheBus) {
    DeviceRec& breakout = *PlaceDevice(Circuit(), *MakeBreakoutType(Circuit(), "D0..1"), {0, 0});
    DeviceRec& other = *PlaceDevice(Circuit(), *breakout.type, {0, 2100});
    Drag(PinEnd(breakout, 1), PinEnd(other, 1));
    // The pin's signal may be just one piece of the bus, so the value is set on the group head,
    // where the members look for their default.
    SignalRec& bus = *breakout.Pin(1)->signal->groupHead;
    const FieldNumber width = AttrAddFieldDef(Circuit().fieldTable, "Width",
                                              {.flags = {AttrFlag::Signals, AttrFlag::Primary}});
    AttrSetObjValue(bus, width, "8");
    SignalRec& member = *MembersOf(bus).begin();
    ExpectDialog("Attributes", [](UiWindow d) {
        d.Control(res::kAttrFields).Select("Width");
        // While the member has no value of its own, it already shows the bus's "8" and there is
        // nothing to go back to. Typing "4" gives it one and switches the button on.
        EXPECT_FALSE(d.Control(res::kAttrUseDefault).IsEnabled());
        Type("4");
        EXPECT_TRUE(d.Control(res::kAttrUseDefault).IsEnabled());
        Ok(d);
    });
    EXPECT_TRUE(Dialogs().DoAttrObjDialog(member));
    EXPECT_EQ(AttrGetObjValueByNum(member, width), "4");

    // Back to the bus's value, which the member then need not keep.
    ExpectDialog("Attributes", [](UiWindow d) {
        d.Control(res::kAttrFields).Select("Width");
        d.Control(res::kAttrUseDefault).Click();
        Ok(d);
    });
    EXPECT_TRUE(Dialogs().DoAttrObjDialog(member));
    // The entry has to be gone, not filled with a copy of "8"; a copy would no longer follow the
    // bus if its value changed.
    EXPECT_EQ(AttrFindEntryByNum(member.attributes, width), nullptr);
}

TEST_F(SchematicDialogs, APinListWithoutGoToOnlyShowsThePins) {
    DeviceRec& gate = Place("AND-2", {0, 0});
    DeviceRec& probe = Place("Probe", {0, 1400});
    Drag(PinEnd(gate, 3), PinEnd(probe, 1));
    ExpectDialog("Pin List", [](UiWindow d) {
        ExpectTidy(d);
        EXPECT_EQ(d.Control(res::kPinListPins).Items().size(), 2U);
        // The last argument of DoSigPinList is false here, so the list is for reading only: OK is
        // off, and a double click must not act as OK either.
        EXPECT_FALSE(d.Control(res::kOk).IsEnabled());
        d.Control(res::kPinListPins).DoubleClick(d.Control(res::kPinListPins).Items()[0]);
        ASSERT_TRUE(d.Exists());
        d.Button("Cancel").Click();
    });
    EXPECT_FALSE(DoSigPinList(*gate.Pin(3)->signal, nullptr, false));

    ExpectDialog("Pin List", [](UiWindow d) {
        d.Control(res::kPinListPins).Select(1);
        Ok(d);
    });
    // With going allowed, OK answers true and leaves one object selected.
    EXPECT_TRUE(DoSigPinList(*gate.Pin(3)->signal, nullptr, true));
    EXPECT_EQ(Circuit().selectedCount, 1);
}

TEST_F(SchematicDialogs, OptionAndQuestionDialogsAnswerAsChosen) {
    DeviceRec& gate = Place("AND-2", {0, 0});
    DeviceOptions options;
    ExpectDialog("Device Reporting Options", [](UiWindow d) {
        ExpectTidy(d);
        EXPECT_TRUE(d.Control(res::kReportDevice).IsChecked());
        // A gate has no internal circuit to report on, so this choice is off.
        EXPECT_FALSE(d.Control(res::kReportInside).IsEnabled());
        d.Control(res::kReportOmit).Click();
        Ok(d);
    });
    DoDevReportDialog(gate, options);
    // The one choice to omit the device sets both options.
    EXPECT_TRUE(options.omitFromReports && options.reportAsOne);

    ExpectDialog("Justification", [](UiWindow d) {
        ExpectTidy(d);
        // The dialog is opened with 42, for which it shows the first button as chosen.
        EXPECT_TRUE(d.Control(res::kFirstJustification).IsChecked());
        // The sample word lies behind the buttons.
        const platform::Rect box = d.Control(res::kJustificationBox).Native()->Bounds();
        // The pixel just inside the corner gives the background colour. More than 1000 pixels that
        // differ from it show that something is drawn in the box behind the buttons.
        EXPECT_GT(d.Grab(box).CountOtherThan(d.PixelAt({box.left + 1, box.top + 1})), 1000U);
        // The buttons have consecutive ids, so the third one is two after the first and answers
        // TopRight.
        d.Control(res::kFirstJustification + 2).Click();
        Ok(d);
    });
    EXPECT_EQ(DoOrientDialog(static_cast<EUTLANCHOR>(42)), EUTLANCHOR::TopRight);

    ExpectDialog("Circuit Select", [](UiWindow d) {
        ExpectTidy(d);
        // The circuit holds only a gate, so there is no circuit to offer, and OK on the empty list
        // must answer null.
        EXPECT_TRUE(d.Control(res::kCircuitSelectList).Items().empty());
        Ok(d);
    });
    EXPECT_EQ(DoCircuitSelect(Circuit()), nullptr);

    ExpectDialog("External Circuit", [](UiWindow d) {
        ExpectTidy(d);
        EXPECT_NE(d.Control(res::kMissingCircuitPath).Text().find("gone.cct"), std::string::npos);
        // The file does not exist. Declining to look for it gives a null circuit, so callers must
        // be ready for that.
        d.Button("Load Without Circuit").Click();
    });
    EXPECT_EQ(DoExtCctDialog(FilePath(WorkFolder() + "/gone.cct")), nullptr);

    // Without a selection the scope "selected" has nothing to work on, so it is off and "all" is
    // chosen.
    ClearSelection(Circuit(), kAllPages, RedrawMode::None);
    Command(res::kCmdClearExternal, "Clear External", [](UiWindow d) {
        ExpectTidy(d);
        EXPECT_TRUE(d.Control(res::kScopeAll).IsChecked());
        EXPECT_FALSE(d.Control(res::kScopeSelected).IsEnabled());
        d.Button("Cancel").Click();
    });
}

TEST_F(SchematicDialogs, MakeUniqueGivesTheSubCircuitDeviceATypeOfItsOwn) {
    DevTypeRec& type = InstallBlockType();
    // Both devices share one type, so renaming that type in place would show on the first device
    // as well.
    DeviceRec& first = *PlaceDevice(Circuit(), type, {0, 0});
    DeviceRec& second = *PlaceDevice(Circuit(), type, {0, 2800});
    SelectOnly(second);
    Command(res::kCmdMakeUnique, "Make Unique", [](UiWindow d) {
        ExpectTidy(d);
        EXPECT_NE(d.Control(res::kTypeNameMessage).Text().find("make the selected device unique"),
                  std::string::npos);
        d.Control(res::kTypeNameEdit).Enter("Block");
        // "Block" is the name of the shared type and is questioned. Cancelling keeps the dialog
        // open for another name.
        ExpectAlert("already in use", "Cancel");
        Ok(d);
        d.Control(res::kTypeNameEdit).Enter("Own");
        Ok(d);
    });
    EXPECT_EQ(second.type->name, "Own");
    EXPECT_EQ(first.type->name, "Block");
}

// Keeping the internal circuit gives it to a type of the device's own, so that the devices that
// already use the library's part, and those left with the old type, keep theirs.
TEST_F(SchematicDialogs, AnUpdateFromTheLibraryCanKeepTheInternalCircuit) {
    Place("AND-2", {0, 0});
    const std::string inner = WorkFolder() + "/inner.cct";
    // Written before any block is placed, so the inner circuit holds just the one gate.
    ASSERT_TRUE(WriteDesign(Circuit(), FilePath(inner), true));
    DevTypeRec& type = InstallBlockType();
    DeviceRec& kept = *PlaceDevice(Circuit(), type, {2800, 0});
    DeviceRec& other = *PlaceDevice(Circuit(), type, {2800, 2800});
    DeviceRec& early = *PlaceDevice(Circuit(), type, {2800, 5600});

    // Happens before a circuit is attached to the type, so the part in the library has no internal
    // circuit.
    SaveToNewLibrary(kept);
    // Updates one device from mine.clf. circuitChoice is the id of the button that decides between
    // the library's internal circuit and the present one.
    const auto update = [&](DeviceRec& device, int circuitChoice) {
        SelectOnly(device);
        Command(res::kCmdUpdateFromLibrary, "Update From Library", [&](UiWindow d) {
            d.Button("Select new source").Click();
            ExpectDialog("Select Library", [](UiWindow list) {
                list.Control(res::kSelectLibraries).Select("mine.clf");
                Ok(list);
            });
            d.Button("Update selected devices only").Click();
            d.Control(circuitChoice).Click();
            Ok(d);
        });
    };
    // Brings the library's part into the design before the real case is tried, so that a type
    // which another device already uses stands ready to be reused by mistake.
    update(early, res::kUpdateInternal);
    DevTypeRec* part = early.type;
    ASSERT_NE(part, &type);
    ASSERT_FALSE(TypeGetSubCircuit(*part));

    // The circuit is attached to the type that kept and other still share; early has already left
    // it.
    SelectOnly(kept);
    Command(res::kCmdExternalSubCircuit, "Attach External", [&](UiWindow d) {
        ExpectFileChooser(inner);
        d.Button("Select Design File").Click();
        Ok(d);
    });
    const CircuitRec* circuit = TypeGetSubCircuit(type);
    ASSERT_TRUE(circuit);
    update(kept, res::kKeepInternal);
    EXPECT_EQ(AttrGetObjValueByNum(kept, kFieldValue), "in library");
    // Reusing the part would hand the circuit to early too, so kept needs a type of its own.
    ASSERT_NE(kept.type, part);
    ASSERT_TRUE(TypeGetSubCircuit(*kept.type));
    // The circuit must be a copy. The old type still owns the first one for the other device, and
    // two types sharing a record would change or dispose it under each other.
    EXPECT_NE(TypeGetSubCircuit(*kept.type), circuit);
    EXPECT_EQ(DevicesOf(*TypeGetSubCircuit(*kept.type)).Count(), DevicesOf(*circuit).Count());
    // The remaining checks cover the devices that were not updated: early still has the library's
    // part without a circuit, and other has the old type with its circuit.
    EXPECT_EQ(early.type, part);
    EXPECT_FALSE(TypeGetSubCircuit(*part));
    EXPECT_EQ(other.type, &type);
    EXPECT_EQ(TypeGetSubCircuit(type), circuit);
}

TEST_F(SchematicDialogs, UpdatingEveryDeviceWaitsWhileATypeMadeFromTheSameMasterIsOpen) {
    DevTypeRec& master = InstallBlockType();
    DeviceRec& device = *PlaceDevice(Circuit(), master, {0, 0});
    SaveToNewLibrary(device);

    DevTypeRec& copy = *CopyType(master, 0, &Circuit(), true);
    // Makes the copy a descendant of master, so an update of every device of master concerns the
    // copy's devices too.
    TypeSetMaster(copy, &master);
    // A device on the stack, filled only as far as needed to create an internal circuit for its
    // type; it is not placed in the design.
    DeviceRec model;
    model.type = &copy;
    model.circuit = &Circuit();
    ASSERT_TRUE(TypeSetSubCircuit(copy, NewDeviceInternalCircuit(model)));
    DeviceRec& open = *PlaceDevice(Circuit(), copy, {0, 2800});
    // Opens the copy's internal circuit for editing, the state in which its type must not be
    // replaced.
    ASSERT_TRUE(PushIntoDevice(open));
    // Cleared before the call, so that the code read afterwards can only come from it.
    ErrorClear();
    // The chosen device is itself open, so the request ends with an error before a dialog appears;
    // that is why no script is registered here.
    DoUpdateFromLibDialog(open);
    EXPECT_EQ(PendingErrorCode(), 10588);
    ErrorClear();
    EXPECT_EQ(open.type, &copy);
    // This device is not open, so the dialog does appear. Its default scope covers every device,
    // among them the open one made from the same master, and that stops the update at OK.
    ExpectDialog("Update From Library", [](UiWindow d) {
        d.Button("Select new source").Click();
        ExpectDialog("Select Library", [](UiWindow list) {
            list.Control(res::kSelectLibraries).Select("mine.clf");
            Ok(list);
        });
        ExpectAlert("there are instances that are either open for editing");
        Ok(d);
    });
    DoUpdateFromLibDialog(device);
    // Nothing may be updated halfway: even the device that could have been changed keeps its type.
    EXPECT_EQ(device.type, &master);
}

}  // namespace
}  // namespace drawing
