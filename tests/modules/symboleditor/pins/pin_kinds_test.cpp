// Pins as the editor keeps them on the canvas and in its list, seen from inside the module.
#include "modules/clients/symboleditor_interface.h"
#include "modules/symboleditor/canvas/edit_window.h"
#include "modules/symboleditor/frame/frame_window.h"
#include "modules/symboleditor/part/edit_record.h"
#include "modules/symboleditor/shapes/pin_shape.h"
#include "tests/harness/harness.h"

namespace symboleditor {
namespace {

class PinKinds : public harness::AppTest {
protected:
    void SetUp() override { Start(); }

    // Returns a hidden editor with its symbol already drawn. It stays open until the caller passes
    // it to KzdFinished. Sides that are not given get an empty list and so no pins.
    static TDEVICEEDITREC& AutoSymbol(std::string_view left, std::string_view top = "",
                                      std::string_view bottom = "") {
        TDEVICEEDITREC& editor = *KzdCreateEditor("Wide", false);
        KzdSetAttr(editor, "AutoSym.Top", top);
        KzdSetAttr(editor, "AutoSym.Bottom", bottom);
        KzdSetAttr(editor, "AutoSym.Left", left);
        EXPECT_TRUE(KzdAutoSym(editor, {}));
        return editor;
    }
};

TEST_F(PinKinds, AHiddenPinLoadsWithoutAShapeAndIsSavedHidden) {
    TDEVICEEDITREC& maker = AutoSymbol("A VCC");
    auto type = KzdGetType(maker);
    KzdFinished(maker);
    // Pin() counts from 1 and Entries() from 0, so the pin changed here is the one looked up below
    // as entry 1.
    type->Pin(2)->direction = Orientation::System;

    // The type is moved into the editor with an empty library id, so this part is not tied to a
    // library entry. Saving has to restore System from the pin list, as there is no shape to take
    // a direction from.
    TDEVICEEDITREC& editor = *TKzdWin::OpenLibraryPart(std::move(type), {});
    EXPECT_FALSE(editor.pins.Entries()[1]->HasShape());
    const auto saved = KzdGetType(editor);
    EXPECT_EQ(saved->Pin(1)->direction, Orientation::West);
    EXPECT_EQ(saved->Pin(2)->direction, Orientation::System);
    KzdFinished(editor);
}

TEST_F(PinKinds, UndoAfterAutocreateLeavesThePinList) {
    TDEVICEEDITREC& editor = AutoSymbol("A B");
    // The helper has already drawn the symbol once, so this second run gives Undo an existing
    // symbol to work against.
    KzdAutoSym(editor, {});
    editor.canvas->Run(CanvasCommand::Undo);
    std::string names;
    // A star marks a pin that has a shape. Both pins must keep theirs after the undo, with nothing
    // further left to undo.
    for (const auto& pin : editor.pins.Entries()) names += pin->name + (pin->shape ? "* " : " ");
    EXPECT_EQ(names, "A* B* ");
    EXPECT_FALSE(editor.canvas->Drawing().CanUndo());
    KzdFinished(editor);
}

// Top pins run from the left, bottom pins from the right, each group in the middle of its side.
TEST_F(PinKinds, TopAndBottomPinsAreCentredOnTheirSides) {
    TDEVICEEDITREC& editor = AutoSymbol("L", "T1 T2", "B1 B2 B3");
    // The body is the first shape in the drawing, and pin positions are measured from its top left
    // corner.
    const LRCT body = editor.canvas->Drawing().Shapes().front()->Bounds();
    std::vector<LPNT> top;
    std::vector<LPNT> bottom;
    for (const auto& pin : editor.pins.Entries()) {
        ASSERT_TRUE(pin->shape) << pin->name;
        const LPNT at = pin->shape->InnerEnd() - body.TopLeft();
        if (pin->name.starts_with('T')) top.push_back(at);
        if (pin->name.starts_with('B')) bottom.push_back(at);
    }
    ASSERT_EQ(top.size(), 2u);
    ASSERT_EQ(bottom.size(), 3u);
    const int32_t pitch = top[1].h - top[0].h;
    // The spacing depends on the layout, so it is read from the top pins and only checked to be at
    // least one grid step. The bottom pins must have the same spacing in the other direction.
    EXPECT_GE(pitch, kGridStep);
    EXPECT_EQ(bottom[0].h - bottom[1].h, pitch);
    const int32_t width = body.Width();
    // Integer division rounds down to a grid step: with a step of 70, 150 becomes 140.
    const auto snapped = [](int32_t h) { return h / kGridStep * kGridStep; };
    // LPNT takes the vertical value first. Two pins span one pitch and three span two, and half of
    // what remains is the margin. With a width of 700, a pitch of 140 and a step of 70, the top
    // starts at 280 and the bottom at 700 - 210 = 490.
    EXPECT_EQ(top[0], (LPNT{0, snapped((width - pitch) / 2)}));
    EXPECT_EQ(bottom[0], (LPNT{body.Height(), snapped(width - (width - 2 * pitch) / 2)}));
    KzdFinished(editor);
}

}  // namespace
}  // namespace symboleditor
