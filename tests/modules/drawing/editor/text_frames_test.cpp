/*
 * Checks that the text engine gives names, free texts and pin numbers frames of the right size in
 * the right place. Each test builds objects through the editor fixture, then compares the stored
 * frames with the body, the extent, the used area or a freshly computed frame. The last test sends
 * numbered gates through copy, paste, deletion and undo, and uses the shared circuit's state after
 * each stage as input for the next.
 */
#include "modules/drawing/text/text_frames.h"

#include "modules/clients/drawing_interface.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/queries/add_objects.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/undo/delete_objects.h"
#include "modules/drawing/undo/undo.h"
#include "tests/modules/drawing/support/editor_fixture.h"

namespace drawing {
namespace {

using TextFrames = EditorTest;

// The union with a rectangle that lies inside adds nothing: {0,0,10,10} with {2,2,5,5} stays
// {0,0,10,10}, while an inner edge at 12 would change it.
bool Holds(const LRCT& outer, const LRCT& inner) { return UTLRECTUNION(outer, inner) == outer; }

TEST_F(TextFrames, AShownNameLiesOutsideTheBodyAndInsideTheExtentInEveryOrientation) {
    using enum Orientation;
    int column = 0;
    for (const Orientation turn :
         {East, South, West, North, EastFlip, SouthFlip, WestFlip, NorthFlip}) {
        // Gates stand 2100 apart, from 1400 for the first to 16100 for the eighth, so each
        // orientation is measured on a gate of its own.
        DeviceRec& gate = Place("AND-2", {2800, 1400 + 2100 * column++}, turn);
        ASSERT_TRUE(AttrSetObjValue(gate, kFieldName, "U1", {.frame = 0}));
        const AttrEntry* name = AttrObjFindEntry(gate, kFieldName);
        ASSERT_TRUE(name && name->IsShown());
        const LRCT& frame = name->frames.front().rect;
        EXPECT_FALSE(frame.IsEmpty()) << static_cast<int>(turn);
        EXPECT_FALSE(RectsOverlap(frame, gate.body)) << static_cast<int>(turn);
        EXPECT_TRUE(Holds(gate.extent, frame)) << static_cast<int>(turn);
    }
}

TEST_F(TextFrames, AFreeTextIsMeasuredAndWidensTheUsedArea) {
    const MiscTextRec* text =
        AddMiscText(Circuit(), 1, "Clock tree", {700, 700}, WinFont{}, {}, RedrawMode::Invalidate);
    ASSERT_TRUE(text);
    EXPECT_GT(text->frame.bottom - text->frame.top, 0);
    EXPECT_GT(text->frame.right - text->frame.left, 0);
    EXPECT_TRUE(Holds(Page().usedArea, text->frame));

    // Both texts share their anchor and font, so only the longer wording can move the right edge.
    const MiscTextRec* longer = AddMiscText(Circuit(), 1, "Clock tree, Reset", {700, 700},
                                            WinFont{}, {}, RedrawMode::Invalidate);
    ASSERT_TRUE(longer);
    EXPECT_GT(longer->frame.right, text->frame.right);
    EXPECT_TRUE(ShowsFullRepaint());
}

// A copy measures each kind of pin number once and moves the frame to each pin that shows it, so
// every number of every orientation, copied, saved and put back, must lie where placing it afresh
// puts it.
TEST_F(TextFrames, ACopiedPinNumberLiesWherePlacingItAfreshPutsIt) {
    using enum Orientation;
    // Indexed by pin index less one. Pins 1 and 3 share the text "1" and pin 2 has a wider one, so
    // a frame reused for the wrong pin or text shows up as a difference.
    const char* const numbers[] = {"1", "22", "1"};
    int column = 0;
    for (const Orientation turn : {East, South, West, North, SouthFlip, WestFlip}) {
        DeviceRec& gate = Place("AND-2", {2800, 1400 + 2100 * column++}, turn);
        for (PinRec& pin : PinsOfDevice(gate)) SetPinNumberText(pin, numbers[pin.index - 1]);
    }
    const auto expectFreshFrames = [this](const char* step) {
        int measured = 0;
        for (DeviceRec& device : DevicesOf(Circuit())) {
            for (PinRec& pin : PinsOfDevice(device)) {
                // This has to be a copy, since the next call rewrites the frame in the pin and a
                // reference would compare the new frame with itself.
                const LRCT kept = pin.numberFrame;
                PlacePinNumberText(pin);
                EXPECT_EQ(kept, pin.numberFrame)
                    << step << ", device " << device.token << " pin " << pin.index;
                // Counts the frames that are not empty. Without it, a step that lost all the
                // numbers would pass by comparing empty rectangles.
                measured += !kept.IsEmpty();
            }
        }
        EXPECT_GT(measured, 0) << step;
    };

    for (DeviceRec& device : DevicesOf(Circuit())) SelectDevice(device, true, RedrawMode::None);
    ASSERT_TRUE(CopyCircuit(Circuit(), ScrapDesign(), CopyMode::Selection,
                            {.sourcePage = 1, .destinationPage = 1}));
    // The paste is recorded between opening and closing this undo step, so the deletion further
    // down is a separate step and the undo puts back just what that deletion took.
    UndoOpen(Circuit(), 1, UndoOperation::Place);
    ASSERT_TRUE(CopyCircuit(ScrapDesign(), Circuit(), CopyMode::Paste,
                            {.destinationPage = 1, .offset = {70, 4270}}));
    UndoClearOpen(Circuit());
    expectFreshFrames("pasted");
    ASSERT_TRUE(DeleteObjects(Circuit(), 1, DeleteMode::Selected));
    CctUndo(Circuit());
    expectFreshFrames("put back");
}

}  // namespace
}  // namespace drawing
