/*
 * Draws parts, texts, selections and page borders in the editor and checks the resulting pixels,
 * mostly by comparing two grabbed pictures or counting colours in a small area. The Rendering
 * fixture turns the grid off, so that what a test places stands out from a plain page. Tests
 * change the circuit or drive a signal, let Idle or Repaint bring the window up to date, and then
 * grab. Macro expansion and picture capture are checked without the pane, on the text and on the
 * recorded bytes.
 */
#include <algorithm>
#include <limits>

#include "framework/pictures/picture.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/pin_comment.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/queries/add_objects.h"
#include "modules/drawing/rendering/page_painter.h"
#include "modules/drawing/rendering/text_macros.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/style/fonts.h"
#include "modules/drawing/windows/page_view.h"
#include "tests/modules/drawing/support/editor_fixture.h"

namespace drawing {
namespace {

using enum Orientation;
// The four turns and their mirrored forms, so that a loop over them covers pins and bodies facing
// each way.
constexpr Orientation kOrientations[] = {East,     South,     West,     North,
                                         EastFlip, SouthFlip, WestFlip, NorthFlip};

class Rendering : public EditorTest {
protected:
    // Grid dots would count as ink and spoil the comparisons with white, so the flag is cleared
    // and the page painted anew before a test begins.
    void SetUp() override {
        Start();
        Page().flags.Clear(PageFlag::ShowGrid);
        Repaint();
    }

    // Invalidating just marks the window; the painting happens in Idle. A test that changes page
    // fields directly needs both before it grabs.
    static void Repaint() {
        Page().drawingWindow->WINRECTINVALIDATE();
        Idle();
    }

    // Places a part so that its first pin touches, and so joins, a pin of another.
    static DeviceRec& PlaceTouching(std::string_view name, Orientation orientation, LPNT pinEnd) {
        // Where pin 1 lies relative to the part depends on its type and orientation, so a trial
        // part is placed out of the way first to measure it.
        constexpr LPNT kAside = {2800, 2800};
        DeviceRec& trial = Place(name, kAside, orientation);
        // If the trial's pin 1 lies at kAside + d, this comes to pinEnd - d, and a part placed
        // there has its pin 1 exactly on pinEnd.
        const LPNT position = kAside + pinEnd - PinEnd(trial, 1);
        // The trial must go before the real part comes, or it would stay in the circuit and in the
        // picture.
        SxmDeleteObj(&trial, RedrawMode::Invalidate);
        DeviceRec& device = Place(name, position, orientation);
        Idle(5);
        return device;
    }
};

TEST_F(Rendering, MacrosExpandAndEverythingElseStaysAsWritten) {
    Page().title = "Adder";
    AttrSetObjValue(Circuit(), "Designer", "Ada");
    AttrSetObjValue(Circuit(), "ABCDEFGHIJKLMNOP", "long");
    const PrintPass paper = {.printing = true, .pageNumber = 3, .pageCount = 7};
    // A $ macro is replaced wherever its name begins the text, so $PAGENUMBER gives "1BER", while
    // lower case and a lone $ stay. An & name is matched whole: the one with 16 letters is found,
    // the one with 17 stays as written although it starts with the same 16. Without a print pass
    // the print numbers read 1 of 1.
    const struct {
        std::string_view text;
        PrintPass print;
        std::string_view shown;
    } cases[] = {
        {"$PAGENUM/$NUMPAGES $PAGETITLE", {}, "1/1 Adder"},
        {"$PAGENUMBER $pagenum $", {}, "1BER $pagenum $"},
        {"$PRINTPAGENUMBER of $PRINTNUMPAGES", {}, "1 of 1"},
        {"$PRINTPAGENUMBER of $PRINTNUMPAGES", paper, "3 of 7"},
        {"$FILENAME by &Designer.", {}, "Design1.cct by Ada."},
        {"R & D &Nobody &", {}, "R & D &Nobody &"},
        {"&ABCDEFGHIJKLMNOP &ABCDEFGHIJKLMNOPQ", {}, "long &ABCDEFGHIJKLMNOPQ"},
    };
    MiscTextRec text;
    for (const auto& c : cases) {
        text.text = c.text;
        EXPECT_EQ(ExpandMiscText(Circuit(), text, c.print), c.shown);
    }
    // Unexpanded, the text is kMaxValueLength - 10 + 9 characters, one below the limit.
    // "Design1.cct" has 11 characters where the macro had 9, so the result would be one above it,
    // and no text comes back.
    text.text = std::string(kMaxValueLength - 10, 'x') + "$FILENAME";
    EXPECT_EQ(ExpandMiscText(Circuit(), text, {}), std::nullopt);
}

TEST_F(Rendering, AnyZoneValuesDrawAndAZeroPitchDrawsNoGrid) {
    const Pixels blank = Pane().Grab();
    Page().flags.Set({PageFlag::ShowGrid, PageFlag::ShowBorder});
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    // The range holds both ends of int32_t, where stepping from zone to zone could overflow;
    // -kMost - 1 is the lowest value.
    for (const int32_t pitch : {2100, -2100, 70, kMost, -kMost - 1}) {
        for (const int subdivisions : {-1, 0, 3, 32767}) {
            Page().zoneStep = Page().zoneOrigin = {pitch, pitch};
            Page().zoneSubdivisions = subdivisions;
            Repaint();
            // Each combination must still draw something, so refusing odd values altogether would
            // fail, as would a loop that does not end.
            EXPECT_NE(Pane().Grab(), blank) << pitch << " " << subdivisions;
        }
    }
    // One zero is enough: v still holds the loop's last pitch and both flags are still set, yet
    // the pane must look as it did at the start. A step of zero would never advance.
    Page().zoneStep.h = 0;
    Repaint();
    EXPECT_EQ(Pane().Grab(), blank);
}

TEST_F(Rendering, TheBorderStaysOnItsSheetAndLabelsAShortLastZoneInItsMiddle) {
    constexpr int32_t kPixel = kUnitsPerPixel;
    PageRec& page = Page();
    page.flags.Set(PageFlag::ShowBorder);
    const LRCT sheet = page.sheet;
    const int32_t band = page.labelCell.v;
    // Three whole columns; the edge leaves the fourth half a zone, the band and a little more, so
    // that the middle of a whole fourth zone would lie just inside the band.
    const int32_t pitch = (sheet.Width() - band - 3 * kPixel) * 2 / 7;
    page.zoneOrigin = {};
    page.zoneStep = {pitch, pitch};
    const LPNT corner = sheet.BottomRight();
    SetPageBounds(Circuit(), 1, &corner);
    Repaint();

    const platform::Color surround = 0xE4E7EC;
    // Two strips three pixels thick, one under the last column and one beside the last row, just
    // outside the sheet. A border line or label drawn too far would show in them.
    for (const LRCT& beyond :
         {LRCT{sheet.bottom, corner.h - pitch, corner.v + 3 * kPixel, corner.h},
          LRCT{corner.v - pitch, sheet.right, corner.v, corner.h + 3 * kPixel}}) {
        const Pixels pixels = Grab(beyond);
        EXPECT_EQ(pixels.Count(surround), pixels.colors.size());
    }
    const int32_t lastTick = sheet.left + 3 * pitch;
    const int32_t innerRight = sheet.right - page.labelCell.h;
    // The insets keep the border's own lines out of the area, so that what is found in it belongs
    // to the label; the 2 pixels past the tick below do the same for the tick.
    const int32_t top = sheet.bottom - band + 2 * kPixel;
    const int32_t bottom = sheet.bottom - 3 * kPixel;
    EXPECT_GT(
        Grab({top, lastTick + 2 * kPixel, bottom, innerRight}).CountOtherThan(platform::kWhite),
        0u);
    // The last 4 pixels before the side band must be white. A label centred on a whole zone would
    // reach into them.
    EXPECT_EQ(
        Grab({top, innerRight - 4 * kPixel, bottom, innerRight}).CountOtherThan(platform::kWhite),
        0u);
}

TEST_F(Rendering, AHexDisplayShowsTheKeyboardsDigitInEveryOrientation) {
    for (const Orientation orientation : kOrientations) {
        DeviceRec& keyboard = Place("Hex Keyboard", {0, 0}, orientation);
        DeviceRec& display = PlaceTouching("Hex Display", orientation, PinEnd(keyboard, 1));
        const auto show = [&](int key) {
            // The value is set on the keyboard's pins and read back at the display's, so the check
            // below also shows that placing them in touch joined their signals.
            CallEvlSetSignalRange(keyboard, 1, 4, key);
            Idle(5);
            EXPECT_EQ(CallEvlGetSignalRange(display, 1, 4), key);
            EXPECT_TRUE(ShowsFullRepaint());
            return std::pair(Grab(keyboard.body), Grab(display.body));
        };
        // B comes first and 1 second, so the display also has to remove the strokes that 1 does
        // not use.
        const auto [keyB, digitB] = show(0xB);
        const auto [key1, digit1] = show(1);
        EXPECT_NE(keyB, key1);
        // The digit 1 needs less ink than B, which holds in each orientation without knowing where
        // the strokes fall.
        EXPECT_GT(digitB.CountOtherThan(platform::kWhite), digit1.CountOtherThan(platform::kWhite));
        // Both parts are removed so that the next orientation starts from an empty place.
        for (DeviceRec* device : {&keyboard, &display})
            SxmDeleteObj(device, RedrawMode::Invalidate);
    }
}

// The smallest part of the picture that holds everything but white.
Pixels Ink(const Pixels& pixels) {
    // The bounds start inside out, top and left at the far edges and bottom and right at 0, so the
    // first pixel that is not white sets all four.
    int top = pixels.size.height, left = pixels.size.width, bottom = 0, right = 0;
    for (int y = 0; y < pixels.size.height; ++y) {
        for (int x = 0; x < pixels.size.width; ++x) {
            if (pixels.At({x, y}) == platform::kWhite) continue;
            top = std::min(top, y), left = std::min(left, x);
            // Bottom and right lie one past the last pixel. A single dot at x = 3, y = 5 gives
            // left 3, right 4, top 5, bottom 6, a picture of 1 by 1.
            bottom = std::max(bottom, y + 1), right = std::max(right, x + 1);
        }
    }
    // In a white picture 20 wide, right - left is 0 - 20; max turns that into 0, and the loops
    // below add no colours.
    Pixels ink{.size = {std::max(right - left, 0), std::max(bottom - top, 0)}};
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) ink.colors.push_back(pixels.At({x, y}));
    }
    return ink;
}

TEST_F(Rendering, AHexDisplayFedElevenShowsTheLetterB) {
    DeviceRec& keyboard = Place("Hex Keyboard", {0, 0});
    DeviceRec& display = PlaceTouching("Hex Display", East, PinEnd(keyboard, 1));
    CallEvlSetSignalRange(keyboard, 1, 4, 0xB);
    Idle(5);
    const LPNT at = display.position;
    // A square of 140 units inside the display, placed relative to its position, that takes in the
    // digit and leaves out the outline of the part.
    const Pixels digit = Grab({at.v + 210, at.h + 70, at.v + 350, at.h + 210});

    const MiscTextRec* letter =
        AddMiscText(Circuit(), 1, "B", {-2800, -2800}, GetCurrentFontInfo(TextKind::Symbol), {},
                    RedrawMode::Invalidate);
    ASSERT_TRUE(letter);
    Idle();
    // Two empty pictures would compare equal, so the digit must be shown to have ink first.
    EXPECT_GT(Ink(digit).colors.size(), 0u);
    // Both are trimmed to their ink, so it does not matter where in its area each glyph was drawn.
    EXPECT_EQ(Ink(digit), Ink(Grab(letter->frame)));
}

TEST_F(Rendering, ALampLightsInItsColourOnlyWhenCurrentFlows) {
    DeviceRec& lamp = Place("LED Red", {0, 0});
    const auto red = [&] { return Grab(lamp.body).Count(0xFF0000); };
    PlaceTouching("Power", East, PinEnd(lamp, 1));
    // With power on one pin and the other open no current flows, so the red counted here is what
    // an unlit lamp shows.
    const size_t outline = red();
    PlaceTouching("Ground", East, PinEnd(lamp, 2));
    EXPECT_GT(red(), outline);
}

TEST_F(Rendering, ADecimalPointShowsItsOutlineWhenOffAndIsFilledWhenOn) {
    DeviceRec& display = Place("7-Segment Display", {0, 0});
    DeviceRec& source = PlaceTouching("Switch", East, PinEnd(display, 8));
    const LPNT centre = UTLRECTANCHORTOPNT(display.body, EUTLANCHOR::Centre);
    // The point is a square of 56 units, given by its offset from the centre of the body.
    const LRCT point = LRCT{0, 0, 56, 56}.Moved(centre + LPNT{182, 168});
    // One pixel at the point's middle, 28 being half of 56. It tells an outline from a filled dot,
    // which the count over the whole square could not do alone.
    const LRCT middle =
        LRCT{0, 0, kUnitsPerPixel, kUnitsPerPixel}.Moved(point.TopLeft() + LPNT{28, 28});
    const auto show = [&](int value) {
        CallEvlSetSignalRange(source, 1, 1, value);
        Idle(5);
        EXPECT_EQ(CallEvlGetSignalRange(display, 8, 8), value);
        return std::pair(Grab(point).Count(platform::kBlack), Grab(middle).Count(platform::kBlack));
    };
    const auto [off, offMiddle] = show(0);
    const auto [on, onMiddle] = show(1);
    EXPECT_GT(off, 0u);
    EXPECT_EQ(offMiddle, 0u);
    EXPECT_GT(on, off);
    // The area grabbed is a single pixel, so a count of 1 means that it is black.
    EXPECT_EQ(onMiddle, 1u);
}

// The blade of a selected switch is drawn in the colours that its inverted symbol exchanged.
TEST_F(Rendering, ASelectedSwitchLooksLikeItsInverseWithTheBladeInPlace) {
    DeviceRec& source = Place("Switch", {0, 0});
    // Sets both selection and level before grabbing, so that the order of the calls below does not
    // matter. Selecting redraws at once, and the picture must agree with a full repaint.
    const auto shown = [&](int level, bool selected) {
        SelectDevice(source, selected, RedrawMode::Now);
        CallEvlSetSignalRange(source, 1, 1, level);
        Idle(5);
        EXPECT_TRUE(ShowsFullRepaint());
        // Without the last column, where the wire of the pin starts.
        const LRCT& body = source.body;
        return Grab(LRCT{body.top, body.left, body.bottom, body.right - kUnitsPerPixel});
    };
    for (const int level : {0, 1}) {
        Pixels inverse = shown(level, false);
        // The exclusive or flips each channel: white becomes black and 0xFF0000 becomes 0x00FFFF.
        for (platform::Color& colour : inverse.colors) colour ^= 0xFFFFFF;
        EXPECT_EQ(shown(level, true), inverse) << level;
    }
}

TEST_F(Rendering, SelectingShowsAndDeselectingLeavesNothingBehind) {
    DeviceRec& gate = Place("NAND-2", {0, 0});
    AttrSetObjValue(gate, kFieldName, "U1", {.frame = 0});
    AddMiscText(Circuit(), 1, "Page $PAGENUM", {700, 0}, {.face = "Arial"}, MiscFlag::Framed,
                RedrawMode::Now);
    for (const char* zoom : {"Schematic/Reduce", "Schematic/Normal Size", "Schematic/Enlarge"}) {
        Frame().Menu(zoom);
        const Pixels plain = Pane().Grab();
        // A part, a signal and a pin are selected together, each redrawn at once, so that where
        // they overlap one cannot undo another's marks.
        SelectDevice(gate, true, RedrawMode::Now);
        SelectSignal(*gate.Pin(1)->signal, true, RedrawMode::Now);
        SelectPin(*gate.Pin(2), true, RedrawMode::Now);
        EXPECT_TRUE(ShowsFullRepaint()) << zoom;
        // Without this, a selection that drew nothing would pass the other two checks.
        EXPECT_NE(Pane().Grab(), plain);
        ClearSelection(Circuit(), kAllPages, RedrawMode::Now);
        Idle();
        EXPECT_EQ(Pane().Grab(), plain) << zoom;
    }
}

TEST_F(Rendering, ACaptureMarksEachPinAndShowsNoSelection) {
    DeviceRec& gate = Place("AND-2", {0, 0});
    // Records the page into a window object of its own and returns the picture's bytes as a
    // string, so that they can be searched and compared. The drawing has to fall between the start
    // and the stop of the capture.
    const auto capture = [&] {
        DrawingWindow window;
        window.WinPictureCaptureStart(gate.extent);
        DrawCircuitPage(Circuit(), 1, &window, gate.extent, RenderMode::Capture);
        const auto picture = window.WINPICTURECAPTURESTOP();
        return std::string(picture->PICBUFFERGET().begin(), picture->PICBUFFERGET().end());
    };
    const std::string plain = capture();
    for (const PinRec& pin : PinsOfDevice(gate)) {
        // The signature begins 26 bytes before the pin's name, so finding the name leads back to
        // where the comment starts.
        constexpr size_t kNameOffset = 26;
        const std::string signature(kPinCommentSignature.begin(), kPinCommentSignature.end());
        // The zero bytes after the name belong to the search, so that the name's letters inside
        // longer text are not taken for the field.
        const size_t name = plain.find(pin.TypePin()->name + std::string(8, '\0'));
        // A name that is not found gives npos, and substr would throw at the position computed
        // from it.
        ASSERT_NE(name, std::string::npos) << pin.index;
        EXPECT_EQ(plain.substr(name - kNameOffset, signature.size()), signature);
    }

    // The part is selected without redrawing; the second capture must then match the first byte
    // for byte, so the selection leaves no trace in the picture.
    SelectDevice(gate, true, RedrawMode::None);
    EXPECT_EQ(capture(), plain);
}

}  // namespace
}  // namespace drawing
