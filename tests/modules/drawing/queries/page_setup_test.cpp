/*
 * Checks copying the setup of one page to another, within a design and into an instance circuit.
 * The fixture prepares page 1 with a zoom, a zone step, a title and two texts, only one of which
 * is a border item. The tests copy from that page and then compare settings and count texts to see
 * what came across.
 */
#include "modules/drawing/circuits/pages.h"
#include "modules/drawing/queries/add_objects.h"
#include "modules/drawing/records/error_state.h"
#include "tests/modules/drawing/support/design_fixture.h"

namespace drawing {
namespace {

class PageSetup : public DesignTest {
protected:
    PageSetup() {
        PageRec& source = *design->Page(1);
        source.zoomPercent = 150;
        source.zoneStep = {2100, 2800};
        source.title = "Sheet";
        EXPECT_TRUE(AddMiscText(*design, 1, "Drawn by", {700, 700}, source.textStyle,
                                MiscFlag::BorderItem, RedrawMode::None));
        EXPECT_TRUE(AddMiscText(*design, 1, "Not decoration", {1400, 700}, source.textStyle, {},
                                RedrawMode::None));
    }

    static int TextsOnPage(CircuitRec& circuit, int page) {
        int count = 0;
        // The comparison adds 1 for a text on the page and 0 for others, since the circuit keeps
        // the texts of its pages in one list.
        for (const MiscTextRec& text : TextsOf(circuit)) count += text.page == page;
        return count;
    }
};

TEST_F(PageSetup, APageCopiedOntoItselfIsLeftAlone) {
    // Cleared first, so that a set flag afterwards could only come from the copy.
    design->flags.Clear(CircuitFlag::NeedsSave);
    EXPECT_TRUE(CopyPageSetup(*design, 1, *design, 1, PageContents::WithDecoration));
    EXPECT_FALSE(design->flags.Has(CircuitFlag::NeedsSave));
    EXPECT_EQ(TextsOnPage(*design, 1), 2);
}

TEST_F(PageSetup, TheDecorationIsCopiedOnceAndTheTitleStays) {
    ASSERT_TRUE(CctAddPage(*design));
    design->Page(2)->title = "Second";
    // The second round must not add the border text again: page 2 still has one text afterwards,
    // and page 1 keeps its two.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(CopyPageSetup(*design, 1, *design, 2, PageContents::WithDecoration));
    }
    const PageRec& target = *design->Page(2);
    EXPECT_EQ(target.zoomPercent, 150);
    EXPECT_EQ(target.zoneStep, (LPNT{2100, 2800}));
    EXPECT_EQ(target.title, "Second");
    EXPECT_EQ(TextsOnPage(*design, 2), 1);
    EXPECT_EQ(TextsOnPage(*design, 1), 2);
}

// Even when decoration is asked for, an instance gets the zoom but no text, and the call still
// succeeds.
TEST_F(PageSetup, AnInstanceCircuitTakesTheSettingsOnly) {
    DeviceRec& cell = Place(MakeSubCircuitType("Cell"), {2800, 0});
    ASSERT_TRUE(cell.subCircuit && cell.subCircuit->IsInstance());
    CircuitRec& instance = *cell.subCircuit;
    EXPECT_TRUE(CopyPageSetup(*design, 1, instance, 1, PageContents::WithDecoration));
    EXPECT_EQ(instance.Page(1)->zoomPercent, 150);
    EXPECT_EQ(TextsOnPage(instance, 1), 0);

    // There is no page 9, so the copy fails and leaves an error pending, which is cleared so that
    // it does not outlast the test.
    EXPECT_FALSE(CopyPageSetup(*design, 1, *design, 9, PageContents::SettingsOnly));
    EXPECT_EQ(PendingErrorCode(), 5168);
    ErrorClear();
}

}  // namespace
}  // namespace drawing
