// The page's extent, which the edits keep up to date, against a walk over every object.
#include "modules/drawing/circuits/page_extent.h"

#include <cstdlib>
#include <functional>

#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/commands/menu_commands.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/editing/rotation.h"
#include "modules/drawing/mouse/selection_move.h"
#include "modules/drawing/queries/add_objects.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/view/zoom.h"
#include "modules/drawing/windows/window_pairs.h"
#include "resources/drawing/ids.h"
#include "tests/modules/drawing/support/editor_fixture.h"

namespace drawing {
namespace {

class PageExtent : public EditorTest {
protected:
    static void SelectOnly(DeviceRec& device) {
        ClearSelection(Circuit(), kAllPages, RedrawMode::None);
        SelectDevice(device, true, RedrawMode::None);
    }

    // Undo puts back copies, so the device is found again each time.
    static DeviceRec& Outermost() {
        DeviceRec* outermost = Circuit().firstDevice;
        for (DeviceRec& device : DevicesOf(Circuit())) {
            if (device.extent.bottom > outermost->extent.bottom) outermost = &device;
        }
        return *outermost;
    }

    static void MoveSelection(const DeviceRec& device, LPNT by) {
        const LPNT from = Centre(device);
        const DragPtr move = PressSelection(*CurrentPageView(), {from});
        move->Step({from + by});
        move->Release({from + by});
    }
};

// The outermost objects are the ones that decide the extent, so most edits here take one of them
// away, move it inward, or put another beyond it.
TEST_F(PageExtent, EachEditLeavesTheExtentThatAWalkOverThePageFinds) {
    constexpr int32_t kStep = kGridStep;
    DeviceRec& left = Place("AND-2", {10 * kStep, 4 * kStep});
    DeviceRec& right = Place("NOT", {10 * kStep, 30 * kStep});
    Drag(PinEnd(left, 3), PinEnd(right, 1));
    ComputePageExtent(Circuit(), 1);

    const struct {
        const char* edit;
        std::function<void()> make;
    } edits[] = {
        {"place beyond the edge", [] { Place("NOT", {40 * kStep, 40 * kStep}); }},
        {"wire beyond the edge",
         [] { Drag(PinEnd(Outermost(), 2), PinEnd(Outermost(), 2) + LPNT{0, 8 * kStep}); }},
        {"undo", [] { DoMenuCommand(res::kCmdUndo); }},
        {"redo", [] { DoMenuCommand(res::kCmdRedo); }},
        {"move the outermost inward",
         [] {
             SelectOnly(Outermost());
             MoveSelection(Outermost(), {-20 * kStep, -20 * kStep});
         }},
        {"undo the move", [] { DoMenuCommand(res::kCmdUndo); }},
        {"place a lone part below everything", [] { Place("AND-2", {60 * kStep, 20 * kStep}); }},
        {"move the lone part inward",
         [] {
             SelectOnly(Outermost());
             MoveSelection(Outermost(), {-10 * kStep, 0});
         }},
        {"rotate the outermost",
         [] {
             SelectOnly(Outermost());
             RotateSelection(Outermost(), Orientation::North);
         }},
        {"delete the outermost",
         [&] {
             SelectOnly(Outermost());
             DoMenuCommand(res::kCmdClear);
         }},
        {"undo the delete", [] { DoMenuCommand(res::kCmdUndo); }},
        {"copy and paste",
         [&] {
             SelectOnly(*Circuit().firstDevice);
             DoMenuCommand(res::kCmdCopy);
             DoMenuCommand(res::kCmdPaste);
         }},
        {"text beyond the edge",
         [] {
             AddMiscText(Circuit(), 1, "A NOTE", {60 * kStep, 2 * kStep}, UnsetTextStyle(), {},
                         RedrawMode::Invalidate);
         }},
        {"zoom out", [] { DoZoom(Circuit(), 1, Zoom::Reduce); }},
        {"zoom in", [] { DoZoom(Circuit(), 1, Zoom::Enlarge); }},
        {"delete everything",
         [] {
             DoMenuCommand(res::kCmdSelectAll);
             DoMenuCommand(res::kCmdClear);
         }},
        {"undo everything", [] { DoMenuCommand(res::kCmdUndo); }},
    };
    int kept = 0;
    for (const auto& edit : edits) {
        edit.make();
        Idle();
        kept += Page().contents.known;
        EXPECT_EQ(PageContentArea(Circuit(), 1).Grown(kGridStep),
                  GetPageFrame(Circuit(), 1, ObjectFilter::All))
            << edit.edit;
    }
    // Most edits keep the extent without a walk; were none to, the table would test nothing.
    EXPECT_GT(kept, 5);
}

// A walk that finds the extent anew must also find every object on its edges, among the many that
// reached an edge only until later ones passed it; the kept extent relies on them when objects go.
// Each step of a staircase passes the bottom edge, a twin beside the last step shares it, and a
// part placed first holds the right edge throughout.
TEST_F(PageExtent, AWalkOverManyObjectsKnowsEachThatHoldsAnEdge) {
    constexpr int kSteps = 150;
    const auto at = [](int down, int across) { return LPNT{down * kGridStep, across * kGridStep}; };
    Place("NOT", at(4, 1200));
    for (int i = 0; i < kSteps; ++i) Place("NOT", at(4 + 6 * i, 4 + 6 * i));
    Place("NOT", at(4 + 6 * (kSteps - 1), 100));
    ForgetPageContents(Circuit());
    ASSERT_EQ(PageContentArea(Circuit(), 1).Grown(kGridStep),
              GetPageFrame(Circuit(), 1, ObjectFilter::All));

    for (int taken = 0; taken < 4; ++taken) {
        // Last, the part that holds the right edge alone.
        SelectOnly(taken < 3 ? Outermost() : *Circuit().firstDevice);
        DoMenuCommand(res::kCmdClear);
        Idle();
        // The last step goes first, and its twin still holds the bottom.
        if (taken == 0) {
            EXPECT_TRUE(Page().contents.known);
        }
        EXPECT_EQ(PageContentArea(Circuit(), 1).Grown(kGridStep),
                  GetPageFrame(Circuit(), 1, ObjectFilter::All))
            << taken;
    }
}

// The going of an object on an edge asks the count of the listed objects that hold each edge, in
// place of a walk of the list; after each edit the kept counts must be those that a walk of the
// list finds against the frame, or a page would keep a frame too large, or walk for nothing. A
// twin beside the right part shares its edge, so its going keeps the extent.
TEST_F(PageExtent, TheHoldersOfEachEdgeAreThoseThatAWalkOfTheListFinds) {
    const auto at = [](int down, int across) { return LPNT{down * kGridStep, across * kGridStep}; };
    // Undo puts back copies, so each part is found again by where it stands.
    const auto nearest = [](LPNT to) -> DeviceRec& {
        DeviceRec* found = Circuit().firstDevice;
        const auto distance = [to](const DeviceRec& device) {
            const LPNT centre = Centre(device);
            return std::abs(int64_t{centre.v} - to.v) + std::abs(int64_t{centre.h} - to.h);
        };
        for (DeviceRec& device : DevicesOf(Circuit())) {
            if (distance(device) < distance(*found)) found = &device;
        }
        return *found;
    };
    const auto move = [&](LPNT from, LPNT by) {
        SelectOnly(nearest(from));
        MoveSelection(nearest(from), by);
    };
    const auto remove = [&](LPNT from) {
        SelectOnly(nearest(from));
        DoMenuCommand(res::kCmdClear);
    };
    for (const LPNT place : {at(20, 60), at(50, 20), at(90, 60), at(50, 110), at(50, 60)}) {
        Place("NOT", place);
    }
    ComputePageExtent(Circuit(), 1);

    const struct {
        const char* edit;
        std::function<void()> make;
    } edits[] = {
        {"a twin on the right edge", [&] { Place("NOT", at(70, 110)); }},
        {"delete the twin", [&] { remove(at(70, 110)); }},
        {"undo", [] { DoMenuCommand(res::kCmdUndo); }},
        {"redo", [] { DoMenuCommand(res::kCmdRedo); }},
        {"undo again", [] { DoMenuCommand(res::kCmdUndo); }},
        {"delete the right part beside its twin", [&] { remove(at(50, 110)); }},
        {"place beyond the top", [&] { Place("NOT", at(8, 40)); }},
        {"move the top part along its edge", [&] { move(at(8, 40), at(0, 10)); }},
        {"move the top part inward", [&] { move(at(8, 50), at(30, 0)); }},
        {"undo the move", [] { DoMenuCommand(res::kCmdUndo); }},
        {"delete the middle", [&] { remove(at(50, 60)); }},
        {"undo the delete", [] { DoMenuCommand(res::kCmdUndo); }},
        {"move the middle beyond the bottom", [&] { move(at(50, 60), at(60, 0)); }},
        {"wire beyond the left edge",
         [&] {
             const DeviceRec& left = nearest(at(50, 20));
             Drag(PinEnd(left, 1), PinEnd(left, 1) + at(0, -12));
         }},
        {"delete the left part and its wire", [&] { remove(at(50, 20)); }},
        {"undo the left part", [] { DoMenuCommand(res::kCmdUndo); }},
        {"redo the left part", [] { DoMenuCommand(res::kCmdRedo); }},
        {"copy and paste",
         [&] {
             SelectOnly(nearest(at(20, 60)));
             DoMenuCommand(res::kCmdCopy);
             DoMenuCommand(res::kCmdPaste);
         }},
        {"delete everything",
         [] {
             DoMenuCommand(res::kCmdSelectAll);
             DoMenuCommand(res::kCmdClear);
         }},
        {"undo everything", [] { DoMenuCommand(res::kCmdUndo); }},
        {"redo everything", [] { DoMenuCommand(res::kCmdRedo); }},
        {"undo everything again", [] { DoMenuCommand(res::kCmdUndo); }},
    };
    const auto expectHoldersWalked = [](const char* edit) {
        const PageContentFrame& contents = Page().contents;
        if (!contents.known) return;
        const LRCT& frame = contents.frame;
        PageContentFrame::EdgeHolders walked;
        for (const PageContentFrame::OnEdge& entry : contents.onEdge) {
            walked.top += entry.area.top <= frame.top;
            walked.left += entry.area.left <= frame.left;
            walked.bottom += entry.area.bottom >= frame.bottom;
            walked.right += entry.area.right >= frame.right;
        }
        const PageContentFrame::EdgeHolders& kept = contents.holders;
        EXPECT_EQ(kept, walked) << edit << ": kept " << kept.top << " " << kept.left << " "
                                << kept.bottom << " " << kept.right << ", walked " << walked.top
                                << " " << walked.left << " " << walked.bottom << " "
                                << walked.right;
    };
    int kept = 0;
    for (const auto& edit : edits) {
        edit.make();
        Idle();
        kept += Page().contents.known;
        expectHoldersWalked(edit.edit);
        EXPECT_EQ(PageContentArea(Circuit(), 1).Grown(kGridStep),
                  GetPageFrame(Circuit(), 1, ObjectFilter::All))
            << edit.edit;
        expectHoldersWalked(edit.edit);
    }
    // The twin's going and most additions keep the extent; were none to, the counts kept across
    // edits would go untested.
    EXPECT_GT(kept, 8);
}

// The objects of the other pages lie anywhere, and add nothing to the page's extent.
TEST_F(PageExtent, AWalkOverThePageLeavesOutTheOtherPagesObjects) {
    Place("AND-2", {10 * kGridStep, 4 * kGridStep});
    DeviceRec& far = Place("NOT", {200 * kGridStep, 300 * kGridStep});
    ASSERT_TRUE(AddPageWithWindow(Circuit(), false));
    far.page = 2;
    for (PinRec* pin : far.pins) pin->signal->page = 2;
    ForgetPageContents(Circuit());
    for (const int page : {1, 2}) {
        EXPECT_EQ(PageContentArea(Circuit(), page).Grown(kGridStep),
                  GetPageFrame(Circuit(), page, ObjectFilter::All))
            << page;
    }
    EXPECT_FALSE(PageContentArea(Circuit(), 1).Contains(far.body.TopLeft()));
}

// Each object on an edge knows its place in the page's list, and keeps that place once a fresh walk
// has listed others instead. The part placed first stands alone, is listed first, and is inside
// the frame once the others come; after the walk, its old place holds the part that alone holds
// the top and left edges. The inner part goes without a walk, and the corner's going is seen.
TEST_F(PageExtent, AnObjectNoLongerListedIsNotTakenForTheOneInItsOldPlace) {
    const auto at = [](int down, int across) { return LPNT{down * kGridStep, across * kGridStep}; };
    DeviceRec& inside = Place("NOT", at(20, 20));
    ComputePageExtent(Circuit(), 1);
    DeviceRec& corner = Place("NOT", at(4, 4));
    Place("NOT", at(40, 40));
    ForgetPageContents(Circuit());
    ASSERT_EQ(PageContentArea(Circuit(), 1).Grown(kGridStep),
              GetPageFrame(Circuit(), 1, ObjectFilter::All));
    ASSERT_EQ(Page().contents.onEdge.front().object, &corner);

    for (DeviceRec* device : {&inside, &corner}) {
        const bool wasInside = device == &inside;
        SelectOnly(*device);
        DoMenuCommand(res::kCmdClear);
        Idle();
        if (wasInside) {
            EXPECT_TRUE(Page().contents.known);
        }
        EXPECT_EQ(PageContentArea(Circuit(), 1).Grown(kGridStep),
                  GetPageFrame(Circuit(), 1, ObjectFilter::All))
            << (wasInside ? "inside" : "corner");
    }
}

// A copy of part of the design takes the page's set-up, but not what the page knew of the objects
// that it left behind.
TEST_F(PageExtent, ACopyOfTheSelectionFindsTheExtentOfWhatItHolds) {
    DeviceRec& near = Place("AND-2", {4 * kGridStep, 4 * kGridStep});
    Place("NOT", {40 * kGridStep, 40 * kGridStep});
    ComputePageExtent(Circuit(), 1);
    SelectOnly(near);
    CircuitRec* copy = CopyToNewCircuit(Circuit(), CopyMode::Selection, &Circuit());
    ASSERT_TRUE(copy);
    EXPECT_EQ(PageContentArea(*copy, 1).Grown(kGridStep),
              GetPageFrame(*copy, 1, ObjectFilter::All));
    DisposeCircuit(copy);
}

}  // namespace
}  // namespace drawing
