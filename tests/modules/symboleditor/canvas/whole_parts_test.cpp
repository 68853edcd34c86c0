// Parts on their way between the editor, the libraries and a design.
#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "core/paths/file_path.h"
#include "framework/drawing/drawing_state.h"
#include "framework/pictures/picture.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/libraries_interface.h"
#include "modules/clients/records.h"
#include "modules/clients/simulator_interface.h"
#include "modules/clients/symboleditor_interface.h"
#include "modules/symboleditor/frame/frame_window.h"
#include "modules/symboleditor/part/edit_record.h"
#include "tests/modules/symboleditor/canvas/canvas_fixture.h"

namespace symboleditor {
namespace {

using WholeParts = CanvasTest;

// Puts a library part on the design without the mouse. It throws when the part is not found, since
// it answers a reference and has nothing to refer to.
DeviceRec& Place(CircuitRec& design, std::string_view part, LPNT at) {
    std::unique_ptr<DevTypeRec> record = SxmLookTypeByName(part);
    if (!record) throw std::runtime_error("No part " + std::string(part));
    DevTypeRec* type = SxmInstallTypeExpand(&design, *record, {});
    // The design has taken the record itself as its type, so it must not be freed here. If another
    // type was answered, the record is still ours and goes when the function returns.
    if (type == record.get()) std::ignore = record.release();
    return *SxmAddDevice(design, 1, *type, at, Orientation::East, false, RedrawMode::Invalidate);
}

// Pins are counted from 1, as everywhere in the device records.
void Join(DeviceRec& from, int fromPin, DeviceRec& to, int toPin) {
    EXPECT_TRUE(SxmJoinDevPinToDevPin(&from, fromPin, &to, toPin, {.force = true}));
}

// Of the parts palette.
constexpr int kLibraryChoice = 100;
constexpr int kPartList = 1000;
constexpr int kRowHeight = 10;  // At least.

UiWindow Sheet(const CircuitRec& design) {
    return UiWindow(*design.Page(design.currentPage)->drawingWindow);
}

// Turns a point of the design into a pixel of the window that shows its current page, which is
// what the mouse calls take.
platform::Point SheetPixel(const CircuitRec& design, LPNT point) {
    return WinCurrentPort(*design.Page(design.currentPage)->drawingWindow).ToDevice(point);
}

// By a double click in the parts palette and a click on the sheet.
const DeviceRec& PlaceWithMouse(CircuitRec& design, std::string_view library, std::string_view part,
                                LPNT at) {
    const UiWindow palette = FindWindow("Parts");
    palette.Control(kLibraryChoice).Select(library);
    const UiWindow list = palette.Child(kPartList);
    bool chosen = false;
    // Clicks down the list in steps no larger than a row, so no visible row is skipped; a higher
    // row may just be clicked twice. After each click the palette is asked which part is chosen.
    // The list is not scrolled, so the part has to be in view.
    for (int y = kRowHeight / 2; !chosen && y < list.ClientSize().height; y += kRowHeight) {
        list.Click({5, y});
        chosen = BkvPromptLibDev().partName == part;
        if (chosen) list.DoubleClick({5, y});
    }
    if (!chosen) throw std::runtime_error("No part " + std::string(part) + " in view");
    Sheet(design).MouseMove(SheetPixel(design, at));
    Sheet(design).Click(SheetPixel(design, at));
    // Escape ends the placing, so that later clicks on the sheet do not put down more devices. The
    // one just placed is then the design's last device.
    Press(platform::key::kEscape);
    Idle();
    return *design.lastDevice;
}

// Stores the open design of that name with the part, by the part type dialog.
void StoreCircuit(const UiWindow& editor, const std::string& design) {
    // Each dialog is announced before the action that opens it: this one before the menu command
    // at the end, and the inner one before the button that asks for a circuit.
    ExpectDialog("PartType Configuration", [&design](UiWindow dialog) {
        ExpectDialog("Select Internal Circuit",
                     [&design](UiWindow designs) { designs.Control(3).DoubleClick(design); });
        dialog.Button("Create a subcircuit symbol and store the subcircuit with it...").Click();
        dialog.Button("Done").Click();
    });
    editor.Menu("Options/Subcircuit  / Part Type");
}

// Callers pass the wire ends of two pins and afterwards look at the signal that the drag has given
// them.
void DrawWire(const CircuitRec& design, LPNT from, LPNT to) {
    Sheet(design).Drag(SheetPixel(design, from), SheetPixel(design, to));
    Idle(5);
}

// Notes the calls that a picture draws with, relative to its corner.
class ArtListing final : public WinWindow {
public:
    // The picture is played at the origin right in the constructor. That works because the base
    // window and the list of calls exist by then, and the overrides of this final class are
    // already in force.
    explicit ArtListing(PicPicture& picture)
        : WinWindow(nullptr, nullptr, EWINLAYER::Document, EWINNAVIGATE::None) {
        WinDrawPicture({}, picture);
    }

    std::vector<std::string> calls;

private:
    void Note(std::string_view what, const auto&... values) {
        // The pen and brush in force are noted with each call, but only by kind. Two pictures that
        // differ merely in colour or pen width therefore give the same list.
        const WINTOOL tool = WINTOOLGET();
        // Loaded bubbles are filled with the background, as those of new pins are.
        if (tool.penKind == PenKind::None && tool.brushKind == BrushKind::Background) return;
        calls.push_back(testing::PrintToString(std::tuple(
            what, static_cast<int>(tool.penKind), static_cast<int>(tool.brushKind), values...)));
    }
    void WinMoveTo(LPNT point) override { Note("move", point); }
    void WinDrawLine(LPNT end) override { Note("line", end); }
    void WinDrawRect(const LRCT& rect) override { Note("rect", rect); }
    void WINDRAWOVAL(const LRCT& rect) override { Note("oval", rect); }
    void WinDrawArc(const LRCT& rect, LPNT from, LPNT to) override { Note("arc", rect, from, to); }
    void WINDRAWPOLYGON(std::span<const LPNT> points) override { Note("polygon", points); }
    void WinDrawTextInRect(LPNT at, EUTLANCHOR anchor, TextBlockFlags,
                           std::string_view text) override {
        // Texts skip Note, as pen and brush say nothing about them, and are listed with their
        // anchor, face and size instead.
        calls.push_back(testing::PrintToString(
            std::tuple(text, at, static_cast<int>(anchor), WINFONTGET().face, WINFONTGET().size)));
    }
};

// Gathers what a saved pin must keep into one value, so that a single comparison covers it and a
// failure prints both sides.
auto Fields(const TypePinRec& pin) {
    return std::tuple(pin.name, pin.numberText, pin.pinType, pin.direction, pin.flags.Bits(),
                      pin.endPoint, pin.stubLength);
}

// Only the size is compared, because a saved picture may have its frame at another origin.
LPNT FrameSize(PicPicture& picture) {
    LRCT frame;
    picture.PICRECTGET(frame);
    return frame.BottomRight() - frame.TopLeft();
}

// Compares a part read back with the one it came from. An internal circuit and a data block are
// checked only for being there, not for what they hold. Attributes must match in number, order,
// name and value.
void ExpectSamePart(DevTypeRec& saved, DevTypeRec& original) {
    EXPECT_EQ(saved.function, original.function);
    EXPECT_EQ(saved.defaultParams, original.defaultParams);
    EXPECT_EQ(saved.inputCount, original.inputCount);
    EXPECT_EQ(saved.outputCount, original.outputCount);
    EXPECT_TRUE(std::ranges::equal(saved.attributes, original.attributes, [](auto& a, auto& b) {
        return a.name == b.name && a.value == b.value;
    }));
    // Has to stop the comparison when it fails, since the loop reads the same pin numbers from
    // both parts.
    ASSERT_EQ(saved.PinCount(), original.PinCount());
    for (int pin = 1; pin <= saved.PinCount(); ++pin) {
        EXPECT_EQ(Fields(*saved.Pin(pin)), Fields(*original.Pin(pin)));
    }
    EXPECT_EQ(static_cast<bool>(saved.internalFile), static_cast<bool>(original.internalFile));
    EXPECT_EQ(static_cast<bool>(saved.dataBlock), static_cast<bool>(original.dataBlock));
    EXPECT_EQ(FrameSize(*saved.picture), FrameSize(*original.picture));
    // The lists hold the drawing calls in order, so shapes that were saved in another order count
    // as a difference.
    EXPECT_EQ(ArtListing(*saved.picture).calls, ArtListing(*original.picture).calls);
}

// Opens each part of the open libraries in the editor, takes it out unchanged and saves it to a
// scratch library, then compares the copy with the source.
TEST_F(WholeParts, EveryStarterPartIsSavedAsItWasOpened) {
    std::vector<LibPartId> parts;
    LibPartId library;
    // An id equal to a default one marks the end of either walk. The inner walk moves a copy,
    // because the outer one needs its own id to find the next library.
    for (BkvWalkLibDev(library, BkvWalk::FirstLibrary); library != LibPartId{};
         BkvWalkLibDev(library, BkvWalk::NextLibrary)) {
        LibPartId id = library;
        for (BkvWalkLibDev(id, BkvWalk::FirstPart); id != LibPartId{};
             BkvWalkLibDev(id, BkvWalk::NextPart)) {
            parts.push_back(id);
        }
    }
    // Without this a walk that found nothing would let the test pass with no part compared.
    EXPECT_GT(parts.size(), 50u);
    // Made only after the walk, so the scratch library is not among the libraries that were
    // listed.
    LibPartId copies;
    ASSERT_TRUE(
        BkvCreateLib(FilePath(WorkFolder() + "/copies.clf"), copies, BkvCreateMode::Replace));

    for (const LibPartId id : parts) {
        const std::unique_ptr<DevTypeRec> original = BkvReadLibDev(id, true);
        SCOPED_TRACE(original->name);
        // The part is read a second time for the editor, which takes the record over; the first
        // reading stays untouched for the comparison.
        TDEVICEEDITREC* editor = TKzdWin::OpenLibraryPart(BkvReadLibDev(id, true), id);
        ASSERT_NE(editor, nullptr);
        EXPECT_FALSE(editor->canvas->Drawing().CanUndo()) << "Undo would erase the symbol";
        EXPECT_FALSE(editor->IsChanged());
        // The type must be fetched before the editor is finished with.
        const std::unique_ptr<DevTypeRec> type = KzdGetType(*editor);
        KzdFinished(*editor);
        ASSERT_NE(type, nullptr);
        // Starts as the id of the library and names the written part after the call, which is how
        // it can be read back and deleted.
        LibPartId copy = copies;
        ASSERT_TRUE(BkvWriteLibDev(copy, *type, true, BkvWriteMode::Add));
        ExpectSamePart(*BkvReadLibDev(copy, true), *original);
        // Leaves the library empty for the next round, so parts of the same name from different
        // libraries do not meet in it.
        BkvDeleteLibDev(copy);
    }
}

TEST_F(WholeParts, ADeviceCopiedFromADesignBringsItsPins) {
    // The editor's window is remembered first, because the new design comes to the front and
    // receives the menu commands until the editor is activated again.
    const UiWindow editor = Frame();
    CircuitRec& design = *SxmNewDesign(true);
    DeviceRec& gate = Place(design, "NAND-2", {1400, 2100});
    // Gives the device's pins the numbers 4, 5 and 6. The paste has to bring these, which belong
    // to the device and are set after its type was installed.
    for (int pin = 1; pin <= 3; ++pin) gate.Pin(pin)->numberText = std::to_string(pin + 3);
    Idle();
    FrontWindow().Menu("Edit/Select All");
    FrontWindow().Menu("Edit/Copy");

    editor.Activate();
    editor.Menu("Edit/Paste");
    ASSERT_EQ(PinNames(), "A* B* Y*");
    // The paste may land anywhere, so the first pin gives the offset, and the wire ends of all
    // pins must then fit it.
    const LPNT moved = Pins().Entries()[0]->shape->InnerEnd() - gate.Pin(1)->BodyEnd();
    for (const auto& entry : Pins().Entries()) {
        // Rows count from zero and device pins from one.
        const PinRec& pin = *gate.Pin(static_cast<int>(entry->row) + 1);
        EXPECT_EQ(entry->number, pin.numberText);
        EXPECT_EQ(entry->pinType, pin.TypePin()->pinType);
        EXPECT_EQ(entry->shape->IsInverted(), entry->name == "Y");
        EXPECT_EQ(entry->shape->OuterEnd(), pin.WireEnd() + moved);
    }
    // Stubs and bubbles are part of the pins that were made. Had they also been decoded from the
    // picture, they would show up here as lines and ovals.
    for (const auto& shape : Drawing().Shapes()) {
        EXPECT_NE(shape->Kind(), ShapeKind::Oval) << "The bubble is there twice";
        EXPECT_NE(shape->Kind(), ShapeKind::Line) << "A stub is there twice";
    }
}

// Takes the ports of a circuit into a part that already has a drawn pin, first beside that pin and
// then in its place.
TEST_F(WholeParts, PortsJoinThePinsOrReplaceThem) {
    CircuitRec& inside = *SxmNewDesign(true);
    SxmSetCctName(inside, "Inside");
    SxmSetDevName(Place(inside, "Port In", {1400, 700}), "IN", {});
    SxmSetDevName(Place(inside, "Port Out", {1400, 3500}), "OUT", {});
    const UiWindow editor = Frame();
    editor.Activate();
    DrawPin(ToolKind::WestPin, {1400, 700});
    // Runs the part type dialog with the given choice. Pressing the choice brings up the list of
    // circuits, so the check box is set after it and before Done.
    const auto configure = [&](const char* choice, bool deletePins) {
        ExpectDialog("PartType Configuration", [&](UiWindow dialog) {
            ExpectDialog("Select Internal Circuit",
                         [](UiWindow designs) { designs.Control(3).DoubleClick("Inside"); });
            dialog.Button(choice).Click();
            dialog.Button("Delete pin list before merging ports.").SetChecked(deletePins);
            dialog.Button("Done").Click();
        });
        editor.Menu("Options/Subcircuit  / Part Type");
    };

    configure("Import the port list from a circuit without storing the circuit...", false);
    // The ports come in ahead of the drawn pin, as entries without a shape; the star shows that
    // PIN1 has kept its own.
    EXPECT_EQ(PinNames(), "IN OUT PIN1*");
    EXPECT_EQ(CurrentPart()->function, Function::SubCircuit);
    // The import makes the part a subcircuit but only copies the port list, so no circuit is
    // attached.
    EXPECT_FALSE(CurrentPart()->internalDesign);
    EXPECT_EQ(Drawing().Shapes().size(), 1u);

    // Now the old pins go first, PIN1 together with its shape, and the ports are merged into an
    // empty list. IN and OUT therefore appear once.
    configure("Create a subcircuit symbol and store the subcircuit with it...", true);
    EXPECT_EQ(PinNames(), "IN OUT");
    EXPECT_TRUE(CurrentPart()->internalDesign);
    EXPECT_TRUE(Drawing().Shapes().empty());
}

// Follows a part through its whole life: circuit stored, symbol drawn with every kind of shape and
// pin, saved to a library, placed on a new design, wired and simulated.
TEST_F(WholeParts, ADrawnPartWithACircuitIsSavedPlacedAndSimulated) {
    const UiWindow editor = Frame();
    CircuitRec& inside = *SxmNewDesign(true);
    SxmSetCctName(inside, "Inside");
    DeviceRec& in = Place(inside, "Port In", {1400, 700});
    DeviceRec& gate = Place(inside, "NOT", {1400, 2100});
    DeviceRec& out = Place(inside, "Port Out", {1400, 3500});
    // The names of the port devices become the names of the part's pins.
    SxmSetDevName(in, "IN", {});
    SxmSetDevName(out, "OUT", {});
    Join(in, 1, gate, 1);
    Join(gate, 2, out, 1);
    LibPartId library;
    ASSERT_TRUE(
        BkvCreateLib(FilePath(WorkFolder() + "/mine.clf"), library, BkvCreateMode::Replace));

    editor.Activate();
    StoreCircuit(editor, "Inside");
    ASSERT_EQ(PinNames(), "IN OUT");

    Draw(ToolKind::RoundedRect, {700, 700}, {2100, 2100});
    Draw(ToolKind::Rect, {840, 840}, {1120, 1120});
    Draw(ToolKind::Oval, {840, 1260}, {1120, 1540});
    Draw(ToolKind::Arc, {840, 1680}, {1120, 1960});
    Draw(ToolKind::Line, {1260, 840}, {1260, 1960});
    DrawText({1960, 1540}, "Inv");
    Choose(ToolKind::Polygon);
    Click({1400, 980});
    Click({1960, 980});
    Pane().DoubleClick(Pixel({1680, 1400}));
    // Selecting the first row makes the two pins drawn next take IN and OUT in that order. All
    // later ones find no free entry and get new ones.
    Pins().ClickRow(0, false, false);
    DrawPin(ToolKind::WestPin, {1400, 700});
    DrawPin(ToolKind::EastInvertedPin, {1400, 2170});
    ASSERT_EQ(PinNames(), "IN* OUT*");
    const struct {
        ToolKind tool;
        LPNT at;
    } morePins[] = {
        {ToolKind::NorthPin, {700, 980}},           {ToolKind::NorthInvertedPin, {700, 1400}},
        {ToolKind::NorthBusPin, {700, 1820}},       {ToolKind::SouthPin, {2100, 980}},
        {ToolKind::SouthInvertedPin, {2100, 1400}}, {ToolKind::SouthBusPin, {2100, 1820}},
        {ToolKind::WestInvertedPin, {980, 700}},    {ToolKind::WestBusPin, {1820, 700}},
        {ToolKind::EastPin, {980, 2100}},           {ToolKind::EastBusPin, {1820, 2100}},
    };
    for (const auto& pin : morePins) DrawPin(pin.tool, pin.at);
    // Seven shapes and the pins for IN and OUT make nine, and the ten further pins are counted on
    // top.
    EXPECT_EQ(Drawing().Shapes().size(), 9u + std::size(morePins));
    EXPECT_EQ(std::ranges::count_if(Pins().Entries(), &PinEntry::HasShape), 12);
    Click({900, 900}, kShift);

    // The pins drawn last stand for no port.
    ExpectAlert("so nothing inside reaches them", "OK");
    // Both the alert and this dialog come up within the menu command below, so they are prepared
    // before it.
    ExpectDialog("Save As", [](UiWindow dialog) {
        // Entries are searched by a piece of their name, and the list must hold the library made
        // above.
        const std::vector<std::string> libraries = dialog.Control(3).Items();
        dialog.Control(3).Select(*std::ranges::find_if(
            libraries, [](const std::string& name) { return name.find("mine") != name.npos; }));
        dialog.Control(4).Enter("Inverter");
        dialog.Button("Save As").Click();
    });
    editor.Menu("File/Save Part As");
    editor.Close();
    // The part has just been saved, so closing meets no question about changes.
    EXPECT_FALSE(editor.Exists());

    CircuitRec& design = *SxmNewDesign(true);
    const DeviceRec& inverter = PlaceWithMouse(design, "mine.clf", "Inverter", {1400, 2100});
    const DeviceRec& source = PlaceWithMouse(design, "Connectors.clf", "Ground", {2800, 700});
    const DeviceRec& probe = PlaceWithMouse(design, "In and Out.clf", "Probe", {1400, 4900});
    // The west pin was drawn with its outer end at {1400, 560}. Measured from {700, 700}, the
    // corner of the rounded rectangle, that is {700, -140}, so a device's position stands for the
    // corner of the body and not for the tips of the pins.
    EXPECT_EQ(inverter.Pin(1)->WireEnd(), inverter.position + (LPNT{700, -140}));
    DrawWire(design, source.Pin(1)->WireEnd(), inverter.Pin(1)->WireEnd());
    DrawWire(design, inverter.Pin(2)->WireEnd(), probe.Pin(1)->WireEnd());
    // Needed before the next line too, as two missing signals would compare equal.
    ASSERT_NE(probe.Pin(1)->signal, nullptr);
    EXPECT_EQ(probe.Pin(1)->signal, inverter.Pin(2)->signal);
    // Ground feeds a low level to IN and the NOT inside turns it high. The bubble on OUT is only
    // drawn and does not invert the level again.
    EXPECT_TRUE(IdleUntil(
        [&] { return EvlGetSignalNewValue(probe.Pin(1)->signal) == EvlValue::High; }, 5000));
}

}  // namespace
}  // namespace symboleditor

namespace symboleditor {
namespace {

// As the guide has it: ports on named wires, pins drawn by Autocreate, the circuit stored. The
// ports must have the pins' names too, and a pin that no port has the name of is shown.
TEST_F(WholeParts, APinWithoutAPortIsShownBeforeThePartIsSaved) {
    CircuitRec& inside = *SxmNewDesign(true);
    SxmSetCctName(inside, "Inside");
    DeviceRec& in = Place(inside, "Port In", {1400, 700});
    DeviceRec& gate = Place(inside, "NOT", {1400, 2100});
    DeviceRec& out = Place(inside, "Port Out", {1400, 3500});
    Join(in, 1, gate, 1);
    Join(gate, 2, out, 1);
    // This names the wire at the input, but the port device itself stays unnamed, while the output
    // port gets its name as well. That leaves IN as the one pin without a port.
    SxmSetSigName(in.Pin(1)->signal, "IN", {.show = true});
    SxmSetSigName(out.Pin(1)->signal, "OUT", {.show = true});
    SxmSetDevName(out, "OUT", {});
    LibPartId library;
    ASSERT_TRUE(
        BkvCreateLib(FilePath(WorkFolder() + "/mine.clf"), library, BkvCreateMode::Replace));

    TDEVICEEDITREC& part = *KzdCreateEditor("Inverter", true);
    // The attributes list the pins for each side and must be set before KzdAutoSym, which draws
    // the symbol from them.
    KzdSetAttr(part, "AutoSym.Left", "IN");
    KzdSetAttr(part, "AutoSym.Right", "OUT");
    ASSERT_TRUE(KzdAutoSym(part, {}));
    const UiWindow editor = FindWindow("KzdEditor:Inverter");
    const auto storeCircuit = [&] { StoreCircuit(editor, "Inside"); };
    const auto saveAs = [&] {
        ExpectDialog("Save As", [](UiWindow dialog) {
            dialog.Control(4).Enter("Inverter");
            dialog.Button("Save As").Click();
        });
        editor.Menu("File/Save Part As");
    };

    storeCircuit();
    // Only IN is named, since OUT has found its port. Cancel gives up the save, so no Save As
    // dialog is prepared and the part still counts as changed.
    ExpectAlert("the pins 'IN', so nothing inside reaches them", "Cancel");
    editor.Menu("File/Save Part As");
    EXPECT_TRUE(part.IsChanged());

    SxmSetDevName(in, "IN", {});
    // The part has to take the circuit in again, because the port was named after it was first
    // stored. No alert is expected this time.
    storeCircuit();
    saveAs();
    EXPECT_FALSE(part.IsChanged());
    editor.Close();

    CircuitRec& design = *SxmNewDesign(true);
    const DeviceRec& inverter = PlaceWithMouse(design, "mine.clf", "Inverter", {1400, 2100});
    const DeviceRec& source = PlaceWithMouse(design, "Connectors.clf", "Ground", {2800, 700});
    const DeviceRec& probe = PlaceWithMouse(design, "In and Out.clf", "Probe", {1400, 4900});
    DrawWire(design, source.Pin(1)->WireEnd(), inverter.Pin(1)->WireEnd());
    DrawWire(design, inverter.Pin(2)->WireEnd(), probe.Pin(1)->WireEnd());
    ASSERT_NE(probe.Pin(1)->signal, nullptr);
    // As the input is grounded, a high level at the probe shows that both pins reach the circuit
    // inside the saved part.
    EXPECT_TRUE(IdleUntil(
        [&] { return EvlGetSignalNewValue(probe.Pin(1)->signal) == EvlValue::High; }, 5000));
}

}  // namespace
}  // namespace symboleditor
