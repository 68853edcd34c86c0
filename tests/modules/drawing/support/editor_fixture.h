// The running program with its first, empty page. Points are the page's own (v, h) unless they are
// platform::Points. After a test no error code may be pending, and the structure check must be
// silent.
#pragma once

#include <string_view>

#include "modules/clients/records.h"
#include "tests/harness/harness.h"

namespace drawing {

class EditorTest : public harness::AppTest {
protected:
    // Starts every module. A fixture that needs other options overrides this and calls Start.
    void SetUp() override { Start(); }
    void TearDown() override;

    // Of the page being edited.
    static CircuitRec& Circuit();
    static PageRec& Page();
    static UiWindow Frame();  // With the menu bar and the scroll bars.
    static UiWindow Pane();   // With the drawing.

    // Where a point of the page lies in the pane.
    static platform::Point Pixel(LPNT point);
    static void Click(LPNT at, Modifiers modifiers = {}) { Pane().Click(Pixel(at), modifiers); }
    static void RightClick(LPNT at) { Pane().RightClick(Pixel(at)); }
    static void Drag(LPNT from, LPNT to, Modifiers modifiers = {}) {
        Pane().Drag(Pixel(from), Pixel(to), modifiers);
    }
    // The pane's pixels within a rectangle of the page.
    static Pixels Grab(const LRCT& area);

    // A part of the starter libraries, installed in the design.
    static DevTypeRec& PartType(std::string_view name);
    // A sub-circuit type with the symbol of a part, whose new definition holds its port connectors.
    // It keeps the part's name unless given another.
    static DevTypeRec& BlockType(std::string_view part = "AND-2", std::string_view name = {});
    // Adds it without the mouse, with its top left corner at the point, and joins the pins that
    // touch others. Clears the undo history.
    static DeviceRec& Place(std::string_view name, LPNT at,
                            Orientation orientation = Orientation::East);
    // Picks it in the parts palette as a user would; a click on the page then places it.
    static void ChoosePart(std::string_view name);

    static LPNT Centre(const DeviceRec& device);
    // Where wires attach to a pin.
    static LPNT PinEnd(const DeviceRec& device, int pin) { return device.Pin(pin)->WireEnd(); }

    // Once pending updates have run, the pane shows what a full repaint does.
    static testing::AssertionResult ShowsFullRepaint();
};

}  // namespace drawing
