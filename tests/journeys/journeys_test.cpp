// Whole tasks done in the shipped program, from its first window to the files it writes.
#include <gtest/gtest.h>

#include <string>

#include "tests/journeys/desktop.h"

namespace journeys {
namespace {

class Journey : public testing::Test {
protected:
    void SetUp() override {
        desktop.Start();
        page = *desktop.Take().ActiveFrame();
    }

    void TearDown() override { EXPECT_TRUE(desktop.Running()) << "The program has ended"; }

    // A point on the main window's menu bar, which lies above the frames' grey ground.
    Point HostMenu(int x) const {
        const Shot shot = desktop.Take();
        const int ground = shot.VerticalRun({3, shot.Height() / 2}).top;
        return {x, ground - 12};
    }

    // The top left of the page's white sheet.
    Point Sheet() const {
        const Shot shot = desktop.Take();
        const Point middle{page.title.Centre().x, page.title.bottom + 2};
        const auto top = shot.FirstBelow(middle, kWhite, 200);
        EXPECT_TRUE(top) << "No white page";
        return {middle.x - 250, top.value_or(middle).y};
    }

    Frame Palette(std::string_view which) const {
        const Shot shot = desktop.Take();
        for (const Frame& frame : shot.Frames()) {
            const bool small = frame.title.Width() < 300;
            const bool tall = shot.Pixel(frame.Inside(frame.title.Width() / 2, 100)) == kWhite;
            if (small && tall == (which == "Parts")) {
                if (which != "Tools" || frame.title.top < page.title.bottom + 200) return frame;
            }
        }
        ADD_FAILURE() << "No palette " << which;
        return {};
    }

    // The wide frame below the page.
    Frame Timing() const {
        for (const Frame& frame : desktop.Take().Frames()) {
            if (frame.title.Width() >= 300 && frame.title.top > page.title.bottom + 100)
                return frame;
        }
        ADD_FAILURE() << "No timing window";
        return {};
    }

    // Chooses a part in the palette, places it at the point and answers what it covers.
    Box Place(std::string_view library, std::string_view part, Point at) {
        const Frame parts = Palette("Parts");
        const int middle = parts.title.Width() / 2;
        desktop.Click(parts.Inside(middle, 16));
        desktop.Type(library);
        desktop.Key("Return");
        const Shot shot = desktop.Take();
        const auto field = shot.FirstBelow(parts.Inside(middle, 30), kWhite, 60);
        EXPECT_TRUE(field) << "No filter field";
        desktop.Click(*field + Point{0, 6});
        desktop.Key("End shift+Home");
        desktop.Type(part);
        desktop.Key("Return");
        const Box around{at.x - 60, at.y - 40, at.x + 60, at.y + 60};
        const Shot before = desktop.Settled(around);
        desktop.Click(at);
        desktop.Key("Escape");
        const auto placed = desktop.Settled(around).ChangedWithin(before, around);
        EXPECT_TRUE(placed) << part << " was not placed";
        return placed.value_or(around);
    }

    void NameSignal(Point on, std::string_view name) {
        desktop.Key("ctrl+n");
        desktop.Click(on);
        desktop.Type(name);
        desktop.Key("Return Escape");
    }

    void Save(const std::string& path) {
        desktop.Click(page.Inside(page.title.Width() - 40, 60));
        desktop.Key("ctrl+s");
        desktop.Choose("Save Design", path);
        desktop.WaitForFile(path);
    }

    std::string Netlist(const std::string& path) {
        desktop.Click(HostMenu(60));
        desktop.Key("Down Down Down Down Down Return");
        const Frame report = desktop.WaitForFrameOtherThan(page, "the report dialog");
        desktop.Key("Return");
        desktop.Choose("Enter Report File Name", path);
        desktop.WaitForFile(path);
        (void)report;
        return ReadFile(path);
    }

    Desktop desktop;
    Frame page;
};

// Draw, simulate, see waveforms, save and reopen.
TEST_F(Journey, ACircuitDrawnRunsShowsItsWaveformsAndComesBackFromItsFile) {
    const Point sheet = Sheet();
    const Box clock = Place("Input", "Clock", sheet + Point{100, 100});
    const Box probe = Place("Input", "Probe", sheet + Point{250, 100});
    const Point from{clock.right - 1, clock.top + 10};
    const Point to{probe.left, probe.top + 10};
    desktop.Drag(from, to);
    NameSignal({(from.x + to.x) / 2, from.y}, "CLK");
    const Shot drawn = desktop.Take();
    desktop.Picture("draw", drawn,
                    {page.title.left - 1, page.title.top - 1, page.title.right + 1, sheet.y + 200});

    const Frame timing = Timing();
    const Box waves{timing.title.left + 45, timing.title.bottom + 40, timing.title.right - 30,
                    timing.title.bottom + 140};
    const Shot running = desktop.WaitFor(
        "waveforms", [&](const Shot& shot) { return shot.CountOtherThan(kWhite, waves) > 100; });
    desktop.Picture("waveforms", running,
                    {timing.title.left - 1, timing.title.top - 1, timing.title.right + 1,
                     timing.title.bottom + 200});

    desktop.Click(timing.title.At(100, 8));
    desktop.Menu("fe");
    const std::string table = desktop.Scratch("clock.wvx");
    desktop.Choose("Export Timing", table);
    desktop.WaitForFile(table);
    const std::string exported = ReadFile(table);
    EXPECT_NE(exported.find("CLK"), std::string::npos) << exported;
    EXPECT_NE(exported.find("\t0"), std::string::npos) << exported;
    EXPECT_NE(exported.find("\t1"), std::string::npos) << exported;

    const std::string design = desktop.Scratch("clock.cct");
    Save(design);
    const std::string saved = ReadFile(design);
    for (const char* text : {"\"Clock", "\"Probe", "\"CLK"}) {
        EXPECT_NE(saved.find(text), std::string::npos) << text;
    }

    desktop.Click(page.Inside(page.title.Width() - 40, 60));
    desktop.Menu("fc");
    desktop.WaitFor("the page to close", [&](const Shot& shot) {
        for (const Frame& frame : shot.Frames()) {
            if (frame.title.left == page.title.left && frame.title.top == page.title.top)
                return false;
        }
        return true;
    });
    desktop.Click(HostMenu(20));
    desktop.Key("Down Down Return");
    desktop.Choose("Open Design", design);
    desktop.WaitFor("the design to open",
                    [](const Shot& shot) { return shot.ActiveFrame().has_value(); });
    page = *desktop.Take().ActiveFrame();
    const std::string netlist = Netlist(desktop.Scratch("clock.net"));
    EXPECT_EQ(netlist.substr(0, netlist.find_first_of("\r\n")), "CLK D00001-1 D00002-1");
}

}  // namespace
}  // namespace journeys
