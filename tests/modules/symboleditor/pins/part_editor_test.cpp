/*
 * Drives the part editor from outside its module and checks the part type or library entry that
 * results. One route needs no window: KzdCreateEditor, attributes that list the pins, KzdAutoSym
 * to draw them, KzdGetType for the result and KzdFinished to end. The other works as a user would,
 * typing pins into Add Pins, saving through the menus, then reading the part back with FindPart
 * and BkvReadLibDev. Answers to dialogs and alerts must be registered before the action that
 * brings them up, and those for nested dialogs are registered inside the outer one's script.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "modules/clients/drawing_interface.h"
#include "modules/clients/libraries_interface.h"
#include "modules/clients/symboleditor_interface.h"
#include "tests/harness/harness.h"

namespace {

// The first number finds a child window of the editor. The others find controls, and each holds
// only within its own dialog or palette, which is why 4 can occur twice.
constexpr int kPinListWindow = 1012;
constexpr int kAddPinsText = 2;
constexpr int kPinName = 3;
constexpr int kPinLength = 19;
constexpr int kTypePrimitives = 11;
constexpr int kOtherTypeValue = 4;
constexpr int kSaveAsName = 4;
constexpr int kAttrSubject = 13;
constexpr int kAttrFields = 10;

// Searches the open libraries in order and returns the first part of that name, or an empty id
// when none has it. The name is taken by value because BkvConvertLibDev wants a pointer to a
// string it may write to.
LibPartId FindPart(std::string name) {
    LibPartId library;
    for (BkvWalkLibDev(library, BkvWalk::FirstLibrary); library;
         BkvWalkLibDev(library, BkvWalk::NextLibrary)) {
        // The conversion turns the library id it is given into a part id, so it works on a copy
        // and the walk keeps its place.
        LibPartId part = library;
        if (BkvConvertLibDev(part, nullptr, &name, BkvConvert::NameToPart) && part) return part;
    }
    return {};
}

class PartEditor : public AppTest {
protected:
    void SetUp() override { Start(); }

    // Leaves an editor with its pins added and not yet saved, so closing it brings the save
    // question. The window is looked up by the start of its title, as the rest is the part's name.
    static UiWindow OpenEditor(std::string_view pins) {
        TaskWindow().Menu("Tools/KzdEditor");
        const UiWindow editor = FindWindow("KzdEditor:");
        editor.Menu("Options/Add Pins");
        FindWindow("Add Pins").Control(kAddPinsText).Enter(pins);
        FindWindow("Add Pins").Button("Add").Click();
        return editor;
    }
};

TEST_F(PartEditor, BuildsAPartWithoutShowingAWindow) {
    const auto windows = WindowTitles();
    TDEVICEEDITREC* editor = KzdCreateEditor("Gate", false);
    ASSERT_NE(editor, nullptr);
    // In a pin list, "~" marks an inverted pin and the brackets hold the pin's number. Pins of the
    // left list come out facing West.
    EXPECT_TRUE(KzdSetAttr(*editor, "AutoSym.Left", "A(1) ~B(2)"));
    EXPECT_TRUE(KzdAutoSym(*editor, {}));
    // B is found when the second argument is empty, but not when it is "A". The failed call
    // changes nothing: B stays an output, which the count of one output below confirms.
    EXPECT_EQ(KzdSetPortTypeByName(*editor, "", "B", PinType::Output), KzdPinResult::Set);
    EXPECT_EQ(KzdSetPortTypeByName(*editor, "A", "B", PinType::Low), KzdPinResult::NotFound);
    const auto type = KzdGetType(*editor);
    // Compared while the editor still exists. After KzdFinished the lists would match even if a
    // window had been shown.
    EXPECT_EQ(WindowTitles(), windows);
    KzdFinished(*editor);

    ASSERT_TRUE(type);
    ASSERT_EQ(type->PinCount(), 2);
    for (const TypePinRec& pin : type->pins) {
        EXPECT_EQ(pin.direction, Orientation::West);
        EXPECT_EQ(pin.flags.Has(TypePinFlag::Inverted), pin.name == "B");
    }
    EXPECT_EQ(type->Pin(2)->numberText, "2");
    EXPECT_EQ(type->outputCount, 1);
}

TEST_F(PartEditor, RefusesMoreThanEightHundredPins) {
    TDEVICEEDITREC& editor = *KzdCreateEditor("Wide", false);
    // "A1..400" stands for the 400 names A1 to A400, so the two sides make exactly 800, which is
    // still accepted. The single pin C then makes 801.
    KzdSetAttr(editor, "AutoSym.Left", "A1..400");
    KzdSetAttr(editor, "AutoSym.Right", "B1..400");
    KzdAutoSym(editor, {});
    EXPECT_TRUE(KzdGetType(editor));
    KzdSetAttr(editor, "AutoSym.Top", "C");
    KzdAutoSym(editor, {});
    // Placed after KzdAutoSym on purpose: drawing 801 pins brings no complaint, and it is
    // KzdGetType that refuses and returns nothing.
    ExpectAlert("There are 801 pins");
    EXPECT_FALSE(KzdGetType(editor));
    KzdFinished(editor);
}

TEST_F(PartEditor, TypedPinsAreRenamedDrawnAndSaved) {
    // This makes A0 to A3 numbered 1 to 4, a bus D whose members D0 to D3 have numbers 20 to 23,
    // and CLK with number 9. The empty item between the two commas adds no pin.
    const UiWindow editor = OpenEditor("A0..3(1..4) D[0..3(20..23)],,CLK(9)");
    // A point this near the top falls on the first row of the pin list, here A0.
    editor.Child(kPinListWindow).DoubleClick({40, 5});
    const UiControl name = FindWindow("Pin Information").Control(kPinName);
    EXPECT_EQ(name.Text(), "A0");
    // The newline accepts the name and moves on to the next pin. The bus comes before its members,
    // and after CLK the round returns to the first pin, now called EN.
    name.Enter("EN\n");
    for (const char* next : {"A1", "A2", "A3", "D", "D0", "D1", "D2", "D3", "CLK", "EN"}) {
        EXPECT_EQ(name.Text(), next);
        Type("\n");
    }

    // A pin missing from the extracted text would bring the "Unmatched Pins" alert.
    ExpectDialog("AUTOSYM", [](UiWindow dialog) {
        dialog.Button("Extract Pin List").Click();
        dialog.Button("Generate").Click();
    });
    editor.Menu("Options/Autocreate Symbol");
    ExpectDialog("PartType", [](UiWindow dialog) {
        dialog.Button("Set to Primitive Type, use with caution!").Click();
        dialog.Button("Done").Click();
    });
    editor.Menu("Options/Subcircuit  / Part Type");

    // Answering Yes starts a Save As because the part has no library yet. Cancelling that also
    // cancels the close.
    ExpectAlert("Do you wish to save 'Part1'", "Yes");
    ExpectDialog("Save As", [](UiWindow dialog) { dialog.Button("Cancel").Click(); });
    editor.Close();
    ASSERT_TRUE(editor.Exists());

    // Saving under a new name retitles the editor and clears the change, so the close that follows
    // asks nothing.
    ExpectDialog("Save As", [](UiWindow dialog) {
        dialog.Control(kSaveAsName).Enter("Mine");
        dialog.Button("Save As").Click();
    });
    editor.Menu("File/Save Part As");
    EXPECT_EQ(editor.Title(), "KzdEditor:Mine");
    editor.Close();
    EXPECT_FALSE(editor.Exists());

    std::string saved;
    // EN keeps the number 1 that A0 was given, so a rename touches the name alone. The bus D has
    // no number of its own and is written without one.
    const auto type = BkvReadLibDev(FindPart("Mine"), false);
    for (const TypePinRec& pin : type->pins) {
        saved += pin.name + (pin.numberText.empty() ? "" : "=" + pin.numberText) + ' ';
    }
    EXPECT_EQ(saved, "EN=1 A1=2 A2=3 A3=4 D D0=20 D1=21 D2=22 D3=23 CLK=9 ");
}

// Generate with names it cannot read says where they stop making sense, and the dialog stays.
TEST_F(PartEditor, GenerateSaysWhatIsWrongWithThePinNames) {
    // The text quoted in a syntax error is where reading stopped, so a list that ends in a comma
    // is faulted at that comma. The last case is one too many: 0 to 32767 makes 32768 pins.
    const std::pair<const char*, const char*> cases[] = {
        {"Q0..99999Q0..9999", "Syntax error in the pin names at '..9999'."},
        {"A, B,", "Syntax error in the pin names at ','."},
        {"Q0..32767", "The pin names make more than 32767 pins."},
    };
    // Shown, unlike most editors made by this call, because the test needs its menu.
    TDEVICEEDITREC& part = *KzdCreateEditor("Counter", true);
    for (const auto& [names, complaint] : cases) {
        // The dialog takes its text from this attribute, so setting it replaces typing into the
        // field.
        KzdSetAttr(part, "AutoSym.Right", names);
        ExpectDialog("AUTOSYM", [complaint](UiWindow dialog) {
            ExpectAlert(complaint);
            dialog.Button("Generate").Click();
            // A refused Generate leaves the dialog open, so it must be cancelled before the menu
            // command can finish.
            EXPECT_TRUE(dialog.Exists());
            dialog.Button("Cancel").Click();
        });
        FindWindow("KzdEditor:Counter").Menu("Options/Autocreate Symbol");
    }
    KzdFinished(part);
}

// The dialog shows the lists that Generate stored, so Extract Pin List in a later run names every
// pin twice; the second pin of a name would be a plain input, wherever it sits.
TEST_F(PartEditor, GenerateRefusesToGiveANameToTwoPins) {
    TDEVICEEDITREC& part = *KzdCreateEditor("Reset", true);
    // Pins can be separated by spaces alone. The zeros in A007 belong to the name and must survive
    // being extracted and read again.
    KzdSetAttr(part, "AutoSym.Left", "~RST A007 Q");
    KzdAutoSym(part, {});
    ExpectDialog("AUTOSYM", [](UiWindow dialog) {
        dialog.Button("Extract Pin List").Click();
        ExpectAlert("'A007' is given to more than one pin");
        dialog.Button("Generate").Click();
        dialog.Button("Cancel").Click();
    });
    FindWindow("KzdEditor:Reset").Menu("Options/Autocreate Symbol");

    const auto type = KzdGetType(part);
    KzdFinished(part);
    ASSERT_TRUE(type);
    // The doubled list is stored although Generate was refused, while the symbol keeps its first
    // three pins. The extracted text was added straight after the old one, with no space between Q
    // and ~RST.
    EXPECT_EQ(SxmAttrGetValueByName(type->attributes, nullptr, "AutoSym.Left"),
              "~RST A007 Q~RST A007 Q ");
    ASSERT_EQ(type->PinCount(), 3);
    for (const TypePinRec& pin : type->pins) {
        EXPECT_EQ(pin.flags.Has(TypePinFlag::Inverted), pin.name == "RST") << pin.name;
        EXPECT_EQ(pin.direction, Orientation::West) << pin.name;
    }
    EXPECT_EQ(type->Pin(2)->name, "A007");
}

TEST_F(PartEditor, PinAttributesStepRoundThePinListAndPartAttributesCountAsAChange) {
    const UiWindow editor = OpenEditor("A B C");
    // This point lies below the three rows, so no pin is selected and the command for pin
    // attributes is disabled.
    editor.Child(kPinListWindow).Click({40, 200});
    EXPECT_FALSE(editor.MenuState("Options/Pin Attributes").enabled);

    editor.Child(kPinListWindow).Click({40, 5});
    ExpectDialog("Attributes", [](UiWindow dialog) {
        const UiControl subject = dialog.Control(kAttrSubject);
        std::vector<std::string> shown = {subject.Text()};
        // From A the buttons lead to B, C, round to A, back round to C, and then B. The dialog
        // therefore ends on B, and the delay typed next belongs to that pin alone.
        for (const char* button : {"Next", "Next", "Next", "Prev", "Prev"}) {
            dialog.Button(button).Click();
            shown.push_back(subject.Text());
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "C", "A", "C", "B"}));
        dialog.Control(kAttrFields).Select("Delay.Pin");
        Type("5");
        dialog.Button("Done").Click();
    });
    editor.Menu("Options/Pin Attributes");
    ExpectDialog("Save As", [](UiWindow dialog) { dialog.Button("Save As").Click(); });
    editor.Menu("File/Save Part As");
    const auto type = BkvReadLibDev(FindPart("Part1"), false);
    for (const TypePinRec& pin : type->pins) {
        EXPECT_EQ(pin.attributes.empty(), pin.name != "B") << pin.name;
    }

    // Even when the dialog is cancelled.
    ExpectDialog("Attributes", [](UiWindow dialog) { dialog.Button("Cancel").Click(); });
    editor.Menu("Options/Part Attributes");
    // The save just before this had cleared the change, so the question can only come from the
    // cancelled attributes dialog.
    ExpectAlert("Do you wish to save 'Part1'", "No");
    editor.Close();
    EXPECT_FALSE(editor.Exists());
}

// The first row is D and the newline moves on to the bus E, which becomes an internal bus pin. All
// three pins are saved as inputs, but E alone of the first two gets the direction BusMember.
TEST_F(PartEditor, ABusTurnedIntoAPinIsSavedAsAnInput) {
    const UiWindow editor = OpenEditor("D E[E0]");
    editor.Child(kPinListWindow).DoubleClick({40, 5});
    FindWindow("Pin Information").Button("Normal").Click();
    Type("\n");
    FindWindow("Pin Information").Button("Bus Internal").Click();
    ExpectDialog("Save As", [](UiWindow dialog) { dialog.Button("Save As").Click(); });
    editor.Menu("File/Save Part As");

    const auto type = BkvReadLibDev(FindPart("Part1"), false);
    ASSERT_EQ(type->PinCount(), 3);
    for (const TypePinRec& pin : type->pins) EXPECT_EQ(pin.pinType, PinType::Input) << pin.name;
    EXPECT_NE(type->Pin(1)->direction, Orientation::BusMember);
    EXPECT_EQ(type->Pin(2)->direction, Orientation::BusMember);
}

TEST_F(PartEditor, AClickInAFieldOfPinInformationTypesThere) {
    TDEVICEEDITREC& part = *KzdCreateEditor("Clicked", true);
    KzdSetAttr(part, "AutoSym.Left", "A B");
    KzdAutoSym(part, {});
    const UiWindow editor = FindWindow("KzdEditor:Clicked");
    editor.Child(kPinListWindow).DoubleClick({40, 5});
    const UiWindow info = FindWindow("Pin Information");
    // Clicking the list again takes the keys back to the editor. Entering the length must then
    // move them to that field, not to the name, which is why A is checked to be unchanged.
    editor.Child(kPinListWindow).Click({40, 5});
    info.Control(kPinLength).Enter("4\n");
    const auto type = KzdGetType(part);
    EXPECT_EQ(type->Pin(1)->name, "A");
    // Lengths are entered in steps of 70 units, so 4 is stored as 280.
    EXPECT_EQ(type->Pin(1)->stubLength, 4 * 70);
}

TEST_F(PartEditor, ItsPalettesHideWhileAnotherModuleIsInFront) {
    const UiWindow editor = OpenEditor("A");
    editor.Child(kPinListWindow).DoubleClick({40, 5});
    const UiWindow info = FindWindow("Pin Information");
    const UiWindow addPins = FindWindow("Add Pins");
    // Hiding on a switch and being closed by the user have to stay apart. Both palettes are out of
    // sight while the design is in front, but only the one that was left open may return.
    addPins.Close();
    FindWindow("Pg 1:").Activate();
    EXPECT_FALSE(info.IsVisible());
    editor.Activate();
    EXPECT_TRUE(info.IsVisible());
    EXPECT_FALSE(addPins.IsVisible());
}

TEST_F(PartEditor, ClosingItHandsTheKeysToTheDesignInFront) {
    const UiWindow design = FindWindow("Pg 1:");
    const UiWindow editor = OpenEditor("A");
    // A click in a palette of another module puts the focus outside the editor before it closes.
    // The design must still come to the front, along with the simulator title and tools that
    // belong to it.
    FindWindow("Parts").Click({5, 5});
    ExpectAlert("Do you wish to save 'Part1'", "No");
    editor.Close();
    EXPECT_EQ(FrontWindow().Title(), design.Title());
    EXPECT_EQ(FindWindow("Simulator [").Title(), "Simulator [Design1.cct]");
    EXPECT_TRUE(FindWindow("Tools").IsVisible());
}

TEST_F(PartEditor, ItsPalettesStandClearOfTheOthers) {
    const UiWindow editor = OpenEditor("A");
    editor.Child(kPinListWindow).DoubleClick({40, 5});
    // The comparisons are strict, so windows that only touch don't overlap: with a.right and
    // b.left both at 100, 100 < 100 is false.
    const auto overlap = [](const platform::Rect& a, const platform::Rect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    for (const char* ours : {"Pin Information", "Add Pins"}) {
        for (const char* other : {"Parts", "Simulator [Design1.cct]"}) {
            EXPECT_FALSE(overlap(FindWindow(ours).OuterRect(), FindWindow(other).OuterRect()))
                << ours << " covers " << other;
        }
    }
}

TEST_F(PartEditor, AnOtherTypeIdMustFitSixteenBits) {
    const UiWindow editor = OpenEditor("A");
    // The rounds work on one part in this order, so the 0 after 40000 shows that a refused value
    // replaces the earlier 300 and doesn't leave it standing.
    const struct {
        const char* typed;
        bool refused;
        int saved;
    } cases[] = {{"300", false, 300}, {"40000", true, 0}, {"-3", true, 0}, {"32767", false, 32767}};
    bool first = true;
    for (const auto& c : cases) {
        ExpectDialog("PartType", [&](UiWindow dialog) {
            ExpectDialog("Type ID - Other", [&](UiWindow other) {
                other.Control(kOtherTypeValue).Enter(c.typed);
                other.Button("OK").Click();
            });
            if (c.refused) ExpectAlert("Illegal Primitive Value");
            dialog.Button("Set to Primitive Type, use with caution!").Click();
            dialog.Control(kTypePrimitives).Select("Other...");
            dialog.Button("Done").Click();
        });
        editor.Menu("Options/Subcircuit  / Part Type");
        // Only the first round needs Save As, as the part has no library until then. Later rounds
        // write to the same entry with Save Part and bring up no dialog.
        const bool saveAs = std::exchange(first, false);
        if (saveAs) {
            ExpectDialog("Save As", [](UiWindow dialog) { dialog.Button("Save As").Click(); });
        }
        editor.Menu(saveAs ? "File/Save Part As" : "File/Save Part");
        EXPECT_EQ(static_cast<int>(BkvReadLibDev(FindPart("Part1"), false)->function), c.saved)
            << c.typed;
    }
}

// The names of the parts of the library that holds the part.
std::vector<std::string> PartNamesBeside(LibPartId part) {
    std::vector<std::string> names;
    // The walk can start from any part of the library, since FirstPart goes back to its beginning.
    // It ends when the id no longer names a part.
    for (BkvWalkLibDev(part, BkvWalk::FirstPart); part.part;
         BkvWalkLibDev(part, BkvWalk::NextPart)) {
        std::string name;
        BkvConvertLibDev(part, nullptr, &name, BkvConvert::PartToPathAndName);
        names.push_back(name);
    }
    return names;
}

TEST_F(PartEditor, SavingOverAPartOfTheSameNameWhateverItsCaseAsksFirst) {
    // A null answer means that no overwrite question is expected, and an alert that came up anyway
    // would have no answer waiting.
    const auto saveAs = [](const UiWindow& editor, const char* name, const char* answer) {
        ExpectDialog("Save As", [&](UiWindow dialog) {
            dialog.Control(kSaveAsName).Enter(name);
            if (answer) ExpectAlert("OverWrite", answer);
            dialog.Button("Save As").Click();
            // Refusing to overwrite returns to the Save As dialog, which then has to be cancelled.
            // After a save it is already gone.
            if (dialog.Exists()) dialog.Button("Cancel").Click();
        });
        editor.Menu("File/Save Part As");
    };
    // The second name replaces the first in each pair, and names that differ only in case count as
    // the same part.
    const struct {
        const char* first;
        const char* second;
    } cases[] = {{"Same", "Same"}, {"Port In", "port in"}, {"New Name", "NEW NAME"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        const UiWindow first = OpenEditor("A");
        // "Port In" can already be in a library before this test saves it, so whether to expect
        // the question is looked up for each name.
        saveAs(first, c.first, FindPart(c.first) ? "OK" : nullptr);
        first.Close();
        const std::vector<std::string> before = PartNamesBeside(FindPart(c.first));
        const UiWindow second = OpenEditor("B C");
        // The pin count tells which version is stored: 1 for the first editor's A, 2 for the
        // second's B and C. Cancel must leave the 1.
        const auto savedPins = [&] { return BkvReadLibDev(FindPart(c.second), false)->PinCount(); };
        saveAs(second, c.second, "Cancel");
        EXPECT_EQ(savedPins(), 1);
        saveAs(second, c.second, "OK");
        EXPECT_EQ(savedPins(), 2);
        second.Close();

        std::vector<std::string> after = PartNamesBeside(FindPart(c.second));
        EXPECT_EQ(after.size(), before.size()) << "a second part was added";
        // The entry takes on the spelling of the later save, so "port in" is found exactly once
        // while the number of parts stays the same.
        EXPECT_EQ(std::ranges::count(after, std::string(c.second)), 1);
    }
}

TEST_F(PartEditor, AsksBeforeSavingWithAPortThatHasNoPin) {
    // Builds a circuit with a single port named IN, to be stored inside the symbol. The editor's
    // own pin EXTRA has no port there, so pins and ports disagree from the start.
    CircuitRec& inside = *SxmNewDesign(true);
    SxmSetCctName(inside, "Inside");
    // release() gives up the type read from the library, and the test goes on with the reference
    // that SxmInstallType returns.
    DevTypeRec& port =
        *SxmInstallType(&inside, *BkvReadLibDev(FindPart("Port In"), true).release());
    SxmSetDevName(*SxmAddDevice(inside, 1, port, {700, 700}, Orientation::East, false, {}), "IN",
                  {});

    const UiWindow editor = OpenEditor("EXTRA");
    ExpectDialog("PartType", [](UiWindow dialog) {
        ExpectDialog("Select Internal",
                     [](UiWindow list) { list.Control(3).DoubleClick("Inside"); });
        dialog.Button("Create a subcircuit symbol and store the subcircuit with it...").Click();
        dialog.Button("Done").Click();
    });
    editor.Menu("Options/Subcircuit  / Part Type");
    ExpectAlert("the pins 'EXTRA'", "OK");
    ExpectDialog("Save As", [](UiWindow dialog) { dialog.Button("Save As").Click(); });
    editor.Menu("File/Save Part As");
    const auto savedPins = [] { return BkvReadLibDev(FindPart("Part1"), false)->PinCount(); };
    // Only EXTRA was typed in, so the second pin is the one added for the port IN when the circuit
    // was chosen.
    ASSERT_EQ(savedPins(), 2);

    editor.Child(kPinListWindow).DoubleClick({40, 5});
    ExpectAlert("OK to delete pins.");
    ExpectAlert("Delete Ports");
    FindWindow("Pin Information").Button("Delete").Click();

    // With its pin deleted, the port IN is left uncovered. Cancel stops the save, so the library
    // still holds two pins. The second attempt accepts this warning and the one about EXTRA, and
    // only then is one pin stored.
    ExpectAlert("Eg: 'IN'", "Cancel");
    editor.Menu("File/Save Part");
    EXPECT_EQ(savedPins(), 2);
    ExpectAlert("Ports Not Covered", "OK");
    ExpectAlert("the pins 'EXTRA'", "OK");
    editor.Menu("File/Save Part");
    EXPECT_EQ(savedPins(), 1);
}

TEST_F(PartEditor, AddPinsGoesToTheEditorThatWasClickedLast) {
    const UiWindow first = OpenEditor("A");
    TDEVICEEDITREC& second = *KzdCreateEditor("Second", true);
    const UiControl add = FindWindow("Add Pins").Button("Add");
    // The Add Pins palette keeps its text, so each press adds a pin to whichever editor was
    // clicked before it. The order first, second, first gives the second editor exactly one. The
    // clicks land below the rows and only change which editor is current.
    for (const UiWindow& editor : {first, FindWindow("KzdEditor:Second"), first}) {
        editor.Child(kPinListWindow).Click({40, 200});
        add.Click();
    }
    EXPECT_EQ(KzdGetType(second)->PinCount(), 1);
}

class WithoutTheEditor : public AppTest {};

// Client calls remain usable when the module isn't loaded: creating an editor gives a null
// pointer, so callers can test the result or ask KZDAVAILABLE first.
TEST_F(WithoutTheEditor, ItsFunctionsAnswerNothing) {
    Start({.modules = std::vector<std::string>{"libraries"}});
    EXPECT_FALSE(KZDAVAILABLE());
    EXPECT_EQ(KzdCreateEditor("Gate", false), nullptr);
}

TEST_F(WithoutTheEditor, ItSaysWhatItNeedsWithoutTheDrawingModule) {
    // Expected before Start because the alert comes up while the modules load. It names both
    // required modules even though only Drawing is absent.
    ExpectAlert("The Vorn modules Drawing (sxm.bqx) and LibIO (bkv.bqx) are required");
    Start({.modules = std::vector<std::string>{"symboleditor", "libraries"}});
    EXPECT_FALSE(KZDAVAILABLE());
}

}  // namespace
