/*
 * Prints a small two-page drawing to a PDF and inspects the file with pdftotext and pdftoppm, then
 * checks the settings a PrtControl holds. PRTSTART asks for the file, runs the window's PRTTHREAD,
 * which calls PRTPAGE for its pages, has PRTUPDATE draw them and reports the end through PRTDONE.
 * Dialogs are answered by expectations that must be set before the call that opens them. The tests
 * name out.pdf without a folder, so they rely on the work folder being the current one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "framework/dialogs/message_box.h"
#include "framework/printing/print_control.h"
#include "tests/framework/windows/recording_window.h"
#include "tests/harness/harness.h"

namespace {

constexpr platform::Size kLetter{612, 792};
// Drawing units to the inch, 14 to each of the 72 points in which paper is measured.
constexpr int32_t kInch = 1008;

std::string OutputOf(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    // The byte is held in an int so that a 0xFF in binary output is not taken for EOF.
    for (int byte; (byte = std::fgetc(pipe)) != EOF;) output += static_cast<char>(byte);
    pclose(pipe);
    return output;
}

// The page at ten dots an inch, from the corner of the sheet.
bool IsInked(int page, double inchesRight, double inchesDown) {
    const std::string number = std::to_string(page);
    const std::string pixel = OutputOf("pdftoppm -gray -r 10 -f " + number + " -l " + number +
                                       " -W 1 -H 1 -x " + std::to_string(int(inchesRight * 10)) +
                                       " -y " + std::to_string(int(inchesDown * 10)) + " out.pdf");
    // The image is a single grey pixel, so its value is the last byte. Without the cast, white
    // (255) would be negative where char is signed and would count as ink.
    return !pixel.empty() && static_cast<unsigned char>(pixel.back()) < 128;
}

// A drawing two pages wide, with a black square inch and a caption on each.
class TwoPages : public RecordingWindow {
public:
    TwoPages() : RecordingWindow("Drawing") {}

    // The pages lie side by side in the drawing, the second starting one page width to the right.
    // When the job is to be abandoned, false is returned only after both pages have gone out, so
    // there is finished output to throw away.
    bool PRTTHREAD() override {
        pageWidth_ = PRTCONTROLGET()->PRTPAGEWIDTHGET();
        return PRTPAGE({}) && PRTPAGE({0, pageWidth_}) && !abandons;
    }
    // Draws both pages' contents whichever band is asked for and leaves it to clipping to keep the
    // other page's part off the paper. The second square and caption are placed by pageWidth_,
    // which PRTTHREAD must have set first.
    void PRTUPDATE(const LRCT& band) override {
        bands.push_back(band);
        WINRECTCLEAR({kInch, kInch, 2 * kInch, 2 * kInch}, Colour::Black);
        WINRECTCLEAR({4 * kInch, pageWidth_ + 3 * kInch, 5 * kInch, pageWidth_ + 4 * kInch},
                     Colour::Black);
        WinDrawText({kInch / 2, kInch}, "Adder");
        WinDrawText({kInch / 2, pageWidth_ + kInch}, "Counter");
    }
    void PRTDONE(bool succeeded) override { outcomes.push_back(succeeded); }

    bool abandons = false;
    std::vector<LRCT> bands;
    std::vector<bool> outcomes;

private:
    int32_t pageWidth_ = 0;
};

class Printing : public AppTest {
protected:
    void SetUp() override { Start(WithoutModules()); }

    // Fixes the paper so that the page sizes expected below do not depend on the machine's default
    // printer.
    static PrtControl OnLetter() {
        PrtControl control;
        control.SetPrinter({.paper = kLetter});
        return control;
    }
};

TEST_F(Printing, ATwoPageJobGivesATwoPagePdfAtTrueSize) {
    TwoPages window;
    PrtControl control = OnLetter();
    ExpectFileChooser(WorkFolder() + "/out");
    EXPECT_TRUE(window.PRTSTART(control, "Design"));

    EXPECT_EQ(window.outcomes, std::vector{true});
    EXPECT_EQ(window.PRTCONTROLGET(), nullptr);
    // Rectangles run top, left, bottom, right. A page is 8064 by 10584 units, 8 by 10.5 inches,
    // which leaves a quarter inch free on each side of a Letter sheet.
    EXPECT_EQ(window.bands, (std::vector<LRCT>{{0, 0, 10584, 8064}, {0, 8064, 10584, 16128}}));
    const std::string text = OutputOf("pdftotext out.pdf -");
    EXPECT_EQ(std::ranges::count(text, '\f'), 2);
    EXPECT_LT(text.find("Adder"), text.find('\f'));
    // pdftotext ends a page with a form feed, so "Counter" right behind the first one means that
    // the second page holds no caption of the first.
    EXPECT_EQ(text.find("Counter"), text.find('\f') + 1);

    const struct {
        int page;
        double right, down;
        // The margin of a quarter inch shifts the drawing on the sheet: the first square covers
        // 1.25 to 2.25 inches both ways, so 1.3 and 2.1 are black while 1.1 and 2.3 are not. This
        // catches a wrong scale as well as a wrong origin.
        bool inked;
    } points[] = {
        {1, 1.3, 1.3, true},  {1, 2.1, 2.1, true}, {1, 1.1, 1.7, false}, {1, 2.3, 1.7, false},
        {1, 3.7, 4.7, false}, {2, 3.7, 4.7, true}, {2, 1.7, 1.7, false},
    };
    for (const auto& p : points) {
        EXPECT_EQ(IsInked(p.page, p.right, p.down), p.inked)
            << p.page << ": " << p.right << ", " << p.down;
    }
}

TEST_F(Printing, AJobThatDoesNotCompleteLeavesTheOldFile) {
    std::ofstream("out.pdf") << "old";
    TwoPages window;
    PrtControl control = OnLetter();
    ExpectFileChooser("");
    EXPECT_FALSE(window.PRTSTART(control, "Cancelled"));
    // A cancelled chooser ends the job before it begins, so PRTDONE is not called at all, whereas
    // an abandoned job reports false.
    EXPECT_TRUE(window.outcomes.empty());

    window.abandons = true;
    ExpectFileChooser(WorkFolder() + "/out.pdf");
    EXPECT_FALSE(window.PRTSTART(control, "Abandoned"));
    EXPECT_EQ(window.outcomes, std::vector{false});

    // With no copies PRTSTART succeeds without opening the chooser. The window still abandons its
    // jobs, so true also shows that PRTTHREAD did not run.
    control.PRTCOPIESSET(0);
    EXPECT_TRUE(window.PRTSTART(control, "No copies"));
    EXPECT_EQ(std::filesystem::file_size("out.pdf"), 3u);
}

TEST_F(Printing, ThePdfIsNamedForTheFileInTheTitle) {
    const struct {
        std::string_view title, name;
    } cases[] = {
        {"counter.cct", "counter.pdf"},
        {"Timing [counter.cct]", "Timing [counter].pdf"},
        {"sub/adder.cct", "sub-adder.pdf"},
        {"", "Untitled.pdf"},
    };
    TwoPages window;
    PrtControl control = OnLetter();
    for (const auto& c : cases) {
        ChooserView seen;
        // An empty path cancels the chooser, so nothing is written; the name it offered is left in
        // seen.
        ExpectFileChooser("", &seen);
        EXPECT_FALSE(window.PRTSTART(control, c.title));
        EXPECT_EQ(seen.name, c.name) << c.title;
    }
}

TEST_F(Printing, AnAlertDuringAJobLeavesIdleWorkOffUntilTheJobEnds) {
    struct Asking final : RecordingWindow {
        Asking() : RecordingWindow("Drawing") {}
        bool PRTTHREAD() override {
            MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::Ok, 1, "Printing", "The page is wide.");
            // Gives idle work its chance while the job is still open, after the alert has run and
            // closed. The alert must not switch idle work back on by itself.
            Idle(3);
            stepsDuringJob = idleSteps;
            return PRTPAGE({});
        }
        // Starts at -1 so that a PRTTHREAD that never ran cannot pass for one that saw no idle
        // steps.
        int stepsDuringJob = -1;
    } window;
    window.WinIdleStart();
    PrtControl control = OnLetter();
    ExpectFileChooser(WorkFolder() + "/out");
    ExpectAlert("The page is wide.");
    EXPECT_TRUE(window.PRTSTART(control, "Design"));
    EXPECT_EQ(window.stepsDuringJob, 0);
    Idle();
    EXPECT_GT(window.idleSteps, 0);
}

TEST_F(Printing, ThePageGrowsAsTheScaleShrinks) {
    const struct {
        // Scales are held between 20 and 400: 10 is stored as 20 and gives 8064 * 100 / 20, which
        // is 40320, and 500 is stored as 400 and gives 2016.
        int asked, stored;
        int32_t width;
    } cases[] = {
        {100, 100, 8064}, {50, 50, 16128}, {99, 99, 8228}, {10, 20, 40320}, {500, 400, 2016}};
    PrtControl control = OnLetter();
    for (const auto& c : cases) {
        control.PRTSCALESET(c.asked);
        EXPECT_EQ(control.PRTSCALEGET(), c.stored);
        EXPECT_EQ(control.PRTPAGEWIDTHGET(), c.width) << c.asked;
    }
}

TEST_F(Printing, WhatTheDialogsSetSurvivesInTheRecord) {
    PrtControl control = OnLetter();
    control.PRTPAGESET({.highest = 9});
    ExpectPageSetup({.paper = "A4", .landscape = true});
    EXPECT_TRUE(control.PRTDLGSETUP());
    // Three copies that are not collated count as copies of the page, leaving the document's
    // copies at 1. The cancelled dialog after it must not let its 8 through.
    ExpectPrintDialog({.copies = 3, .collate = false, .firstPage = 2, .lastPage = 4});
    EXPECT_TRUE(control.PRTDLGJOB());
    ExpectPrintDialog({.accept = false, .copies = 8});
    EXPECT_FALSE(control.PRTDLGJOB());

    PrtControl copy;
    EXPECT_TRUE(copy.PRTRECORDSET(control.PRTRECORDGET()));
    EXPECT_EQ(copy.Printer(), (platform::PrinterSettings{"", {595, 842}, true}));
    // The paper stays stored upright as 595 by 842; landscape only shows in the page being wider
    // than it is high.
    EXPECT_GT(copy.PRTPAGEWIDTHGET(), copy.PRTPAGEHEIGHTGET());
    EXPECT_EQ(copy.PRTPAGEGET(), (PrtPages{false, 2, 4, 1, 9}));
    EXPECT_EQ(copy.PRTDOCCOPIESGET(), 1);
    EXPECT_EQ(copy.PRTPAGECOPIESGET(), 3);
}

TEST_F(Printing, ABadRecordFallsBackToTheDefaultPrinterAndKeepsItsOptions) {
    PrtControl original = OnLetter();
    original.PRTCOPIESSET(2);
    // The signature, the paper's width and the name's length, short and absurd.
    for (const size_t damaged : {64, 69, 74, 75}) {
        PRTRECORD record = original.PRTRECORDGET();
        record[damaged] = 0x7F;
        // A scale of 0 must come back as 100 even though the rest of the options, such as the two
        // copies, are kept from the refused record.
        record[36] = 0;  // The scale.
        PrtControl control;
        EXPECT_FALSE(control.PRTRECORDSET(record)) << damaged;
        EXPECT_EQ(control.Printer(), PrtDefaultGet());
        EXPECT_EQ(control.PRTDOCCOPIESGET(), 2);
        EXPECT_EQ(control.PRTSCALEGET(), 100);
    }
}

TEST_F(Printing, APrinterThatHasGoneLeadsToTheSetupDialogFirst) {
    PrtControl control;
    control.SetPrinter({"No such printer", kLetter});
    // Only the setup dialog is expected. Refusing it ends PRTDLGJOB with false before the print
    // dialog is reached.
    ExpectPageSetup({.accept = false});
    EXPECT_FALSE(control.PRTDLGJOB());
}

}  // namespace
