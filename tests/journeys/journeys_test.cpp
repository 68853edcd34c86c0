// Whole tasks done in the shipped program, from its first window to the files it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/journeys/desktop.h"
#include "tests/support/folders.h"

namespace journeys {
namespace {

// GoogleTest builds a new fixture for each test, so each has its own display, scratch folder and
// copy of the app. The helpers find frames in fresh screenshots by their size and place, and reach
// the controls inside by fixed offsets from the title bar.
class Journey : public testing::Test {
protected:
    void SetUp() override {
        // The hooks are called here and not in a constructor, so a subclass's overrides apply. The
        // desktop member exists by now, so they may put files in its scratch folder.
        desktop.Start(Arguments(), AddressSpace());
        page = *desktop.Take().ActiveFrame();
    }

    virtual std::vector<std::string> Arguments() { return {}; }
    virtual std::optional<int64_t> AddressSpace() { return std::nullopt; }

    void TearDown() override { EXPECT_TRUE(desktop.Running()) << "The program has ended"; }

    // A point on the main window's menu bar, which lies above the frames' grey ground.
    Point HostMenu(int x) const {
        const Shot shot = desktop.Take();
        // A point near the left edge at mid height is taken to be bare ground. The run up from it
        // ends where the menu bar begins: with ground from y 30 the answer is y 18.
        const int ground = shot.VerticalRun({3, shot.Height() / 2}).top;
        return {x, ground - 12};
    }

    // The top left of the page's white sheet.
    Point Sheet() const {
        const Shot shot = desktop.Take();
        // Only the top is measured, down the middle of the page to the first white pixel. The left
        // edge is taken to lie 250 pixels left of there, so x 250 on the sheet is the page's
        // middle.
        const Point middle{page.title.Centre().x, page.title.bottom + 2};
        const auto top = shot.FirstBelow(middle, kWhite, 200);
        EXPECT_TRUE(top) << "No white page";
        return {middle.x - 250, top.value_or(middle).y};
    }

    // The small frame with a white list in it.
    Frame PartsPalette() const {
        const Shot shot = desktop.Take();
        for (const Frame& frame : shot.Frames()) {
            const bool small = frame.title.Width() < 300;
            if (small && shot.Pixel(frame.Inside(frame.title.Width() / 2, 100)) == kWhite) {
                return frame;
            }
        }
        ADD_FAILURE() << "No parts palette";
        return {};
    }

    // The small frame lowest on the screen.
    Frame SimulatorPalette() const {
        std::optional<Frame> lowest;
        for (const Frame& frame : desktop.Take().Frames()) {
            if (frame.title.Width() < 300 && (!lowest || frame.title.top > lowest->title.top))
                lowest = frame;
        }
        EXPECT_TRUE(lowest) << "No simulator palette";
        return lowest.value_or(Frame{});
    }

    // The wide frame below the page.
    Frame Timing() const {
        for (const Frame& frame : desktop.Take().Frames()) {
            // The page is wide as well, so the distance below its title bar rules it out.
            if (frame.title.Width() >= 300 && frame.title.top > page.title.bottom + 100)
                return frame;
        }
        ADD_FAILURE() << "No timing window";
        return {};
    }

    void ChooseLibrary(std::string_view library) {
        const Frame parts = PartsPalette();
        desktop.Click(parts.Inside(parts.title.Width() / 2, 16));
        desktop.Type(library);
        desktop.Key("Return");
    }

    // Chooses a part in the palette, places it at the point and answers what it covers.
    Box Place(std::string_view library, std::string_view part, Point at) {
        ChooseLibrary(library);
        const Frame parts = PartsPalette();
        const int middle = parts.title.Width() / 2;
        const Shot shot = desktop.Take();
        // The search starts 30 pixels down, past the spot at 16 where ChooseLibrary clicks, and
        // takes the first white it meets within 60 rows as the field.
        const auto field = shot.FirstBelow(parts.Inside(middle, 30), kWhite, 60);
        EXPECT_TRUE(field) << "No filter field";
        desktop.Click(*field + Point{0, 6});
        desktop.Key("End shift+Home");
        desktop.Type(part);
        const Box around{at.x - 60, at.y - 40, at.x + 60, at.y + 60};
        // Taken after the filter is typed and before the part appears, so later differences in the
        // box come from the part. For (400, 300) the box runs from (340, 260) to (460, 360);
        // nothing else may change there, and a larger part would be cut off.
        const Shot before = desktop.Settled(around);
        desktop.Key("Return");
        // The part follows the pointer once the palette has chosen it.
        desktop.Move(at);
        desktop.WaitFor("the part at the pointer", [&](const Shot& shot) {
            return shot.ChangedWithin(before, around).has_value();
        });
        desktop.Click(at);
        desktop.Key("Escape");
        // The rectangle of changed pixels fits the part closely, and PinEnd depends on that to
        // find the pins.
        const auto placed = desktop.Settled(around).ChangedWithin(before, around);
        EXPECT_TRUE(placed) << part << " was not placed";
        return placed.value_or(around);
    }

    // The end of the pin that sticks out of a placed part's left or right side.
    Point PinEnd(Box part, bool left) const {
        const Shot shot = desktop.Take();
        // The outermost column of the part's box should hold the tip of the pin. The right edge
        // lies outside the box, so right 340 means column 339. The first dark pixel from the top
        // is the answer.
        const int x = left ? part.left : part.right - 1;
        for (int y = part.top; y < part.bottom; ++y) {
            if (qGray(shot.Pixel({x, y})) < 100) return {x, y};
        }
        ADD_FAILURE() << "No pin at the side of " << part.left << "," << part.top;
        return part.Centre();
    }

    void Wire(Box from, Box to) { desktop.Drag(PinEnd(from, false), PinEnd(to, true)); }

    // Picks an item of the main window's Tools menu, which lists the modules by name.
    void Tool(int position) {
        desktop.OpenMenuAt(HostMenu(60));
        // The position is simply the number of Down presses, so the constants below must follow
        // the order of the menu.
        for (int down = 0; down < position; ++down) desktop.Key("Down");
        desktop.Key("Return");
    }

    void NameSignal(Point on, std::string_view name) {
        desktop.Key("ctrl+n");
        desktop.Click(on);
        desktop.Type(name);
        desktop.Key("Return Escape");
    }

    void Save(const std::string& path) {
        // ctrl+s goes to the frame in front, so the page is brought there first. The helper suits
        // a design that has no file yet, since it waits for the chooser.
        ActivatePage();
        desktop.Key("ctrl+s");
        desktop.Choose("Save Design", path);
        desktop.WaitForFile(path);
    }

    std::string Netlist(const std::string& path) {
        Tool(kReport);
        // The wait accepts any active frame that is not at the page's place, so the page should be
        // in front beforehand, or another frame passes for the dialog at once.
        desktop.WaitForFrameOtherThan(page, "the report dialog");
        desktop.Key("Return");
        desktop.Choose("Enter Report File Name", path);
        desktop.WaitForFile(path);
        return ReadFile(path);
    }

    // The spot near the right edge keeps clear of the parts, which the tests place at the page's
    // middle or left of it.
    void ActivatePage() { desktop.Click(page.Inside(page.title.Width() - 40, 60)); }

    static constexpr int kSymbolEditor = 2;
    static constexpr int kProgrammable = 4;
    static constexpr int kReport = 5;

    Desktop desktop;
    // Holds where the page's title bar was when last looked up. Sheet, Timing and ActivatePage
    // measure from it, so a test that reopens the page must set it again.
    Frame page;
};

class ExampleJourney : public Journey {
protected:
    std::vector<std::string> Arguments() override {
        // The copy lands in the program's working folder, so the bare name is enough as an
        // argument and the app folder's example stays unchanged.
        std::filesystem::copy_file(desktop.AppFolder() + "/examples/counter.cct",
                                   desktop.Scratch("counter.cct"));
        return {"counter.cct"};
    }
};

// The example that the README shows, started as it says.
TEST_F(ExampleJourney, TheCounterCountsAndShowsItsWaveforms) {
    desktop.Key("ctrl+shift+e");
    const Frame timing = Timing();
    const Box waves{timing.title.left + 45, timing.title.bottom + 40, timing.title.right - 30,
                    timing.title.bottom + 140};
    // The example opens at a speed that a person can follow; the picture waits until the traces
    // have crossed most of the window, below the lines of the time scale.
    const Box farRight{waves.right - 160, waves.top + 18, waves.right - 120, waves.bottom};
    // The strip is 40 pixels wide and 82 high, so more than 100 of its 3280 pixels must be
    // something other than white before the picture is taken.
    const Shot running = desktop.WaitFor(
        "the counter's waveforms",
        [&](const Shot& shot) { return shot.CountOtherThan(kWhite, farRight) > 100; },
        std::chrono::seconds(60));
    desktop.Picture("quindarvel", running, {0, 0, running.Width(), running.Height()});
    desktop.Picture("waveforms", running,
                    {timing.title.left - 1, timing.title.top - 1, timing.title.right + 1,
                     timing.title.bottom + 190});
}

// Draw, simulate, see waveforms, save and reopen.
TEST_F(Journey, ACircuitDrawnRunsShowsItsWaveformsAndComesBackFromItsFile) {
    const Point sheet = Sheet();
    const Box clock = Place("Input", "Clock", sheet + Point{100, 100});
    const Box probe = Place("Input", "Probe", sheet + Point{250, 100});
    Wire(clock, probe);
    NameSignal({(clock.right + probe.left) / 2, PinEnd(probe, true).y}, "CLK");
    const Shot drawn = desktop.Take();
    desktop.Picture("draw", drawn,
                    {page.title.left - 1, page.title.top - 1, sheet.x + 450, sheet.y + 200});

    const Frame timing = Timing();
    const Box waves{timing.title.left + 45, timing.title.bottom + 40, timing.title.right - 30,
                    timing.title.bottom + 140};
    desktop.WaitFor("waveforms",
                    [&](const Shot& shot) { return shot.CountOtherThan(kWhite, waves) > 100; });

    // Menu works on the active frame, so a click on its title bar brings the timing window to the
    // front first.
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
    // The search text has only the opening quote, so each name must begin a quoted string in the
    // file but may have more after it.
    for (const char* text : {"\"Clock", "\"Probe", "\"CLK"}) {
        EXPECT_NE(saved.find(text), std::string::npos) << text;
    }

    ActivatePage();
    desktop.Menu("fc");
    // Another frame may become active when the page goes, so the test looks through all frames for
    // one at the page's old corner.
    desktop.WaitFor("the page to close", [&](const Shot& shot) {
        for (const Frame& frame : shot.Frames()) {
            if (frame.title.left == page.title.left && frame.title.top == page.title.top)
                return false;
        }
        return true;
    });
    desktop.OpenMenuAt(HostMenu(20));
    desktop.Key("Down Down Return");
    desktop.Choose("Open Design", design);
    desktop.WaitFor("the design to open",
                    [](const Shot& shot) { return shot.ActiveFrame().has_value(); });
    // The reopened page may lie elsewhere, and Netlist compares with this frame to notice its
    // dialog.
    page = *desktop.Take().ActiveFrame();
    const std::string netlist = Netlist(desktop.Scratch("clock.net"));
    // Only the first line counts, cut at either kind of line end. The name with both pins after it
    // shows that the wire and its label came back from the file.
    EXPECT_EQ(netlist.substr(0, netlist.find_first_of("\r\n")), "CLK D00001-1 D00002-1");
}

class CappedJourney : public Journey {
protected:
    std::vector<std::string> Arguments() override {
        std::filesystem::copy_file(desktop.AppFolder() + "/examples/full_adder.cct",
                                   desktop.Scratch("other.cct"));
        std::filesystem::copy_file(SourceFolder() + "/tests/journeys/zero_delay_ring.cct",
                                   desktop.Scratch("ring.cct"));
        return {"other.cct"};
    }
    // That is 1,536,000,000 bytes. Spawn sets the limit in the child, so the program alone is
    // capped, not the test or the display server.
    std::optional<int64_t> AddressSpace() override { return int64_t{1500000} * 1024; }
};

// A ring of three inverters without delays, whose nets the timing window shows, keeps every change
// at time 0. Under a cap on its memory the program stops the run and says why, and another design
// with an edit that was not saved is saved afterwards.
TEST_F(CappedJourney, ARunawayHistoryStopsTheRunAndEveryDesignCanStillBeSaved) {
    const std::string other = desktop.Scratch("other.cct");
    const std::string original = ReadFile(other);
    ActivatePage();
    desktop.Key("ctrl+a ctrl+d");

    desktop.OpenMenuAt(HostMenu(20));
    desktop.Key("Down Down Return");
    desktop.Choose("Open Design", desktop.Scratch("ring.cct"));
    const Frame ring = desktop.WaitForFrameOtherThan(page, "the ring's page");
    const Frame palette = SimulatorPalette();
    desktop.Click(palette.title.At(129, 59));  // Reset
    desktop.Click(palette.title.At(193, 59));  // Run
    // The clicks can leave the ring's page or the palette in front, so the alert is known as an
    // active frame level with neither. WaitFor returns the very shot that passed the test, so
    // value() finds a frame in it.
    const Frame alert = desktop
                            .WaitFor(
                                "the Low Memory alert",
                                [&](const Shot& shot) {
                                    const auto active = shot.ActiveFrame();
                                    return active && active->title.top != ring.title.top &&
                                           active->title.top != palette.title.top;
                                },
                                std::chrono::seconds(120))
                            .ActiveFrame()
                            .value();
    desktop.Picture("low_memory", desktop.Take(),
                    {alert.title.left - 1, alert.title.top - 1, alert.title.right + 1,
                     alert.title.bottom + 120});
    desktop.Key("Return");
    ASSERT_TRUE(desktop.Running());

    // The Window menu lists the pages after Cascade and Tile, the first opened first.
    desktop.OpenMenuAt(HostMenu(110));
    desktop.Key("Down Down Down Return");
    // Only the wait matters here, not the shot: the chosen page should be in front before ctrl+s
    // goes out.
    desktop.Settled();
    desktop.Key("ctrl+s");
    // This file exists from the start, so WaitForFile would be content with the old one. The
    // difference shows that the edit was written, and the opening text rules out a file that was
    // just emptied for writing.
    desktop.WaitFor("the edited design to be saved", [&](const Shot&) {
        const std::string saved = ReadFile(other);
        return saved.starts_with("(F103") && saved != original;
    });
}

// Make a part in a new library with the symbol editor, use it, and print the page.
TEST_F(Journey, APartMadeInTheSymbolEditorIsPlacedWiredAndPrinted) {
    const Frame parts = PartsPalette();
    desktop.Click(parts.Inside(parts.title.Width() / 2, 120), 3);
    desktop.Key("n");
    const std::string library = desktop.Scratch("Mine.clf");
    desktop.Choose("Save Library As", library);
    desktop.WaitForFile(library);

    Tool(kSymbolEditor);
    const Frame editor = desktop.WaitForFrameOtherThan(page, "the symbol editor");
    desktop.Menu("oc");
    desktop.WaitForFrameOtherThan(editor, "the symbol dialog");
    desktop.Type("BUF");
    desktop.Key("Tab");
    desktop.Type("A");
    desktop.Key("Tab");
    desktop.Type("Y");
    // From the field with Y, two steps back lead to the one with BUF, and Return then confirms the
    // dialog.
    desktop.Key("shift+Tab shift+Tab Return");
    const Shot symbol = desktop.WaitFor("the symbol", [&](const Shot& shot) {
        return shot.ActiveFrame() && shot.ActiveFrame()->title.left == editor.title.left;
    });
    desktop.Picture("symbol", symbol,
                    {editor.title.left - 1, editor.title.top - 1, editor.title.right + 1,
                     editor.title.bottom + 420});
    desktop.Key("ctrl+b");
    desktop.WaitForFrameOtherThan(editor, "the library chooser");
    desktop.Key("Return");
    // The library is new, so the strip of 52 by 15 pixels in the palette's list stays white until
    // the part's name is drawn there.
    desktop.WaitFor("the part in the palette", [&](const Shot& shot) {
        return shot.CountOtherThan(kWhite, {parts.title.left + 8, parts.title.bottom + 60,
                                            parts.title.left + 60, parts.title.bottom + 75}) > 10;
    });
    EXPECT_NE(ReadFile(library).find("\"BUF"), std::string::npos);
    desktop.Click(editor.title.At(editor.title.Width() - 9, 8));
    desktop.WaitFor("the editor to close", [&](const Shot& shot) {
        return !shot.ActiveFrame() || shot.ActiveFrame()->title.left != editor.title.left;
    });

    ActivatePage();
    const Point sheet = Sheet();
    const Box in = Place("Input", "Switch", sheet + Point{100, 100});
    const Box buffer = Place("Mine", "BUF", sheet + Point{250, 100});
    Wire(in, buffer);
    NameSignal({(in.right + buffer.left) / 2, PinEnd(buffer, true).y}, "IN");
    const std::string netlist = Netlist(desktop.Scratch("buffer.net"));
    EXPECT_EQ(netlist.substr(0, netlist.find_first_of("\r\n")), "IN D00001-1 D00002-1");

    ActivatePage();
    desktop.Menu("fp");
    desktop.WaitForWindow("Print");
    desktop.Key("Return");
    const std::string pdf = desktop.Scratch("page.pdf");
    desktop.Choose("Print to PDF", pdf);
    desktop.WaitForFile(pdf);
    // The shell gives 0 only if every step succeeds. The $ in the pattern demands exactly one
    // page, so a count of 10 fails, and the text is extracted only after that check.
    const std::string command = "pdfinfo " + pdf + " | grep -q '^Pages: *1$' && pdftotext " + pdf +
                                " " + desktop.Scratch("page.txt");
    ASSERT_EQ(std::system(command.c_str()), 0) << "Not a page of PDF";
    const std::string text = ReadFile(desktop.Scratch("page.txt"));
    for (const char* word : {"BUF", "IN"}) EXPECT_NE(text.find(word), std::string::npos) << word;
}

// The words of a PROM as its type's data block holds them: a plane of value bits for each output,
// then one of undetermined bits, address 0 in the lowest bit.
std::vector<int> PromWords(const std::string& file) {
    // The length is given because the text contains zero bytes, where a plain conversion would
    // stop.
    const std::string header("\0\1\x80\0", 4);
    const size_t at = file.find(header);
    if (at == std::string::npos || at + 8 > file.size()) return {};
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(file[i]); };
    // Four bytes, highest first. With 7 outputs the block is 28 bytes long, two planes of 2 bytes
    // for each, and 28 / 4 gives the 7 back.
    const size_t length =
        byte(at + 4) << 24 | byte(at + 5) << 16 | byte(at + 6) << 8 | byte(at + 7);
    constexpr int kAddresses = 16;
    constexpr size_t kPlane = kAddresses / 8;
    const size_t outputs = length / (2 * kPlane);
    std::vector<int> words(kAddresses);
    for (size_t output = 0; output < outputs; ++output) {
        const size_t plane = at + 8 + output * 2 * kPlane;
        for (int address = 0; address < kAddresses; ++address) {
            // Address 10 is bit 2 of the plane's second byte. Each output adds its own bit to the
            // word: outputs 1 and 2 set at address 1 make 0x06. The plane of undetermined bits is
            // stepped over.
            if (byte(plane + address / 8) >> (address % 8) & 1) words[address] |= 1 << output;
        }
    }
    return words;
}

// Build a PROM from a HEX file, place it and look at what it holds.
TEST_F(Journey, APromBuiltFromAHexFileHoldsItsWords) {
    const std::string hex = desktop.Scratch("digits.hex");
    std::filesystem::copy_file(desktop.AppFolder() + "/examples/seven_segment.hex", hex);
    // The expected word at each address from 0 to 15. All are below 0x80, so the 7 outputs entered
    // below can hold them, and 4 address bits reach all 16.
    const std::vector<int> digits{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07,
                                  0x7F, 0x6F, 0x77, 0x7C, 0x39, 0x5E, 0x79, 0x71};

    ChooseLibrary("Input");
    Tool(kProgrammable);
    const Frame kinds = desktop.WaitForFrameOtherThan(page, "the kinds of part");
    desktop.Key("Return");
    const Frame synthesizer = desktop.WaitForFrameOtherThan(kinds, "the PROM dialog");
    desktop.Key("End shift+Home");
    desktop.Type("4");
    desktop.Key("Tab End shift+Home");
    desktop.Type("7");
    desktop.Key("Tab");
    desktop.Type("SEG7");
    desktop.Click(synthesizer.title.At(89, 217));
    desktop.Choose("Select Hex File", hex);
    const Shot ready = desktop.Settled();
    desktop.Picture("prom", ready,
                    {synthesizer.title.left - 1, synthesizer.title.top - 1,
                     synthesizer.title.right + 1, synthesizer.title.top + 293});
    desktop.Click(synthesizer.title.At(313, 267));
    // This library belongs to the copied app folder, so the built one does not gain the part.
    const std::string library = desktop.AppFolder() + "/libraries/In and Out.clf";
    desktop.WaitFor("the PROM in its library",
                    [&](const Shot&) { return PromWords(ReadFile(library)) == digits; });

    const Point sheet = Sheet();
    const Box prom = Place("Input", "SEG7", sheet + Point{200, 150});
    // With the PROM selected, the same Tools item that offered the kinds of part before now opens
    // the viewer.
    desktop.Click(prom.Centre());
    Tool(kProgrammable);
    const Frame viewer = desktop.WaitForFrameOtherThan(page, "the PROM viewer");
    const Box sheetArea{viewer.title.left + 20, viewer.title.bottom + 100, viewer.title.left + 300,
                        viewer.title.bottom + 330};
    const Shot shown = desktop.WaitFor("the PROM's words", [&](const Shot& shot) {
        return shot.CountOtherThan(kWhite, sheetArea) > 500;
    });
    desktop.Picture("prom-viewer", shown,
                    {viewer.title.left - 1, viewer.title.top - 1, viewer.title.right + 1,
                     viewer.title.top + 463});

    const std::string design = desktop.Scratch("prom.cct");
    desktop.Click(viewer.title.At(531, 436));
    Save(design);
    // The words were found in the library earlier; finding them here shows that the design file
    // carries its own copy.
    EXPECT_EQ(PromWords(ReadFile(design)), digits) << "The design keeps the PROM's words";
}

}  // namespace
}  // namespace journeys
