#include "modules/clients/drawing_interface.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/queries/add_objects.h"
#include "tests/modules/drawing/support/editor_fixture.h"

namespace drawing {
namespace {

using TextFrames = EditorTest;

bool Holds(const LRCT& outer, const LRCT& inner) { return UTLRECTUNION(outer, inner) == outer; }

TEST_F(TextFrames, AShownNameLiesOutsideTheBodyAndInsideTheExtentInEveryOrientation) {
    using enum Orientation;
    int column = 0;
    for (const Orientation turn :
         {East, South, West, North, EastFlip, SouthFlip, WestFlip, NorthFlip}) {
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

    const MiscTextRec* longer = AddMiscText(Circuit(), 1, "Clock tree, Reset", {700, 700},
                                            WinFont{}, {}, RedrawMode::Invalidate);
    ASSERT_TRUE(longer);
    EXPECT_GT(longer->frame.right, text->frame.right);
    EXPECT_TRUE(ShowsFullRepaint());
}

}  // namespace
}  // namespace drawing
