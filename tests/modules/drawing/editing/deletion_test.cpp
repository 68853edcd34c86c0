/*
 * Deletes devices, signals, texts and pictures, singly or by selection or mark, and checks that
 * nothing left in the design still refers to them. The direct calls cover the links that one
 * object has to others: the port table, pin and segment lists, and the last selected object. The
 * larger tests go through DeleteObjects, compute beforehand what should stay, and then compare
 * lists, nets and the design's own check report, often again after undo and redo. Since undo
 * creates new records, these tests recognise objects by token or position, or compare whole nets.
 * The last test compares the two ways of finding marked objects: through the undo marks and by
 * walking the lists.
 */
#include "modules/drawing/editing/deletion.h"

#include <algorithm>
#include <functional>
#include <type_traits>

#include "modules/clients/drawing_interface.h"
#include "modules/drawing/circuits/pages.h"
#include "modules/drawing/circuits/port_table.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/mouse/rectangles.h"
#include "modules/drawing/naming/lookup.h"
#include "modules/drawing/queries/add_objects.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/records/factory.h"
#include "modules/drawing/records/undo_marks.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/undo/delete_objects.h"
#include "modules/drawing/undo/undo.h"
#include "tests/modules/drawing/editing/edit_fixture.h"

namespace drawing {
namespace {

using Deleting = EditTest;

TEST_F(Deleting, AFreeTextOrPictureThatGoesIsNoLongerTheLastSelected) {
    MiscTextRec* text = AddMiscText(*design, 1, "Note", {700, 700}, {}, {}, RedrawMode::None);
    ASSERT_NE(text, nullptr);
    // The picture is built by hand and linked in as the design's only one, so the list must be
    // empty once it is deleted.
    auto& picture = *NewObject<MiscPictRec>();
    picture.page = 1;
    picture.frame = {0, 0, 140, 140};
    design->firstPicture = &picture;

    SelectMiscItem(*design, *text, true);
    DeleteMiscText(*design, *text, RedrawMode::None);
    // The design keeps a plain pointer to the last selected object, which would point at a deleted
    // record if the delete did not clear it.
    EXPECT_EQ(design->lastSelected, nullptr);
    SelectMiscItem(*design, picture, true);
    DeleteMiscPicture(*design, picture, RedrawMode::None);
    EXPECT_EQ(design->lastSelected, nullptr);
    EXPECT_EQ(design->selectedCount, 0);
    EXPECT_EQ(design->firstPicture, nullptr);
}

TEST_F(Deleting, APortConnectorLeavesNothingInThePortTable) {
    DevTypeRec& port = MakeType("PORT", Function::PortConnector, {{"P"}});
    DeviceRec& kept = Place(port, {0, 0});
    DeviceRec& gone = Place(port, {1400, 0});
    // The table is built before the delete, so the test covers the removal of an existing entry
    // and not a table built without the device.
    ASSERT_TRUE(BuildTopPortTable(*design));
    ASSERT_EQ(design->ports.size(), 2U);

    DeleteDevice(*design, gone, RedrawMode::None);
    for (const PortTableEntry& entry : design->ports) {
        EXPECT_NE(entry.device, static_cast<AnyDevice*>(&gone));
    }
    // The remaining port keeps its place at the front of the table.
    EXPECT_EQ(design->ports[0].device, static_cast<AnyDevice*>(&kept));
    EXPECT_EQ(CheckReport(), "");
}

TEST_F(Deleting, APinAddedToAnotherSignalLeavesTheOldOne) {
    DeviceRec& a = Place(GateType(), {0, 0});
    DeviceRec& b = Place(GateType(), {700, 1400});
    SignalRec& old = Wire(a, 3, b, 1);
    SignalRec& other = *b.Pin(2)->signal;
    PinRec& pin = *a.Pin(3);

    // The pin is still on the old signal when it is added to the other one, so the call must first
    // take it off both the old pin list and the old segment list.
    AddPinToSignal(other, a, 3, "3");
    EXPECT_EQ(pin.signal, &other);
    for (const PinRec& p : PinsOfSignal(old)) EXPECT_NE(&p, &pin);
    // A pin is itself a segment node, its stub being an entry in the signal's segment list. It is
    // compared as that base type to find it there.
    for (const SegmentNode& entry : SegmentsOf(old)) {
        EXPECT_NE(&entry, static_cast<const SegmentNode*>(&pin));
    }
    // The pin is added at the end, behind the one that b's second input already had.
    EXPECT_EQ(other.lastPin, &pin);
    EXPECT_EQ(PinsOfSignal(other).Count(), 2);
    EXPECT_EQ(PendingErrorCode(), 0);
}

TEST_F(Deleting, ADeviceThatInstancesStillUseIsKept) {
    DevTypeRec& cell = MakeSubCircuitType("Cell");
    Place(cell, {0, 0});
    Idle();
    CircuitRec& definition = *cell.subCircuit;
    DeviceRec* gate = nullptr;
    for (DeviceRec& device : DevicesOf(definition)) {
        // The gate wanted is one inside the definition that has instances, because those are what
        // makes the delete refuse.
        if (device.firstInstance && device.type == &GateType()) gate = &device;
    }
    ASSERT_NE(gate, nullptr);
    const int devices = DevicesOf(definition).Count();

    // The pending error is cleared first, so that the code read below can only come from this
    // delete.
    ErrorClear();
    DeleteDevice(definition, *gate, RedrawMode::None);
    EXPECT_EQ(PendingErrorCode(), 8233);
    EXPECT_EQ(DevicesOf(definition).Count(), devices);
    // The refusal must come before anything is taken apart: the device count is unchanged and the
    // pins still have their signals.
    EXPECT_NE(gate->Pin(1)->signal, nullptr);

    // A delete of the selection takes the rest and passes over the device.
    DeviceRec& added = Place(definition, GateType(), {2800, 0});
    // The new gate joins the net at the old gate's output, which then has three pins: the gate,
    // the Y port and the new input.
    Wire(*gate, 3, added, 1);
    ErrorClear();
    SelectDevice(*gate, true, RedrawMode::None);
    SelectDevice(added, true, RedrawMode::None);
    // The call succeeds although one selected device was passed over; the pending error is what
    // tells of it.
    EXPECT_TRUE(DeleteObjects(definition, 1, DeleteMode::Selected));
    EXPECT_EQ(PendingErrorCode(), 8233);
    // The count is back to what it was before the new gate was added, so that gate went and the
    // one in use stayed.
    EXPECT_EQ(DevicesOf(definition).Count(), devices);
    EXPECT_EQ(gate->kind, Kind::Device);
    ASSERT_NE(gate->Pin(3)->signal, nullptr);
    EXPECT_EQ(PinsOfSignal(*gate->Pin(3)->signal).Count(), 2) << "the gate and the Y port";
    ErrorClear();
}

TEST_F(Deleting, ASignalLeavesEachOfItsPinsOnASignalOfItsOwn) {
    DeviceRec& a = Place(GateType(), {0, 0});
    DeviceRec& b = Place(GateType(), {700, 1400});
    SignalRec& wire = Wire(a, 3, b, 1);
    NameStep(wire, "N1");
    // This signal has a line but no pins, so deleting it leaves nothing behind, while the named
    // wire has two pins that each still need a signal.
    SignalRec* bare = NewSignal(*design, 1, false);
    AddSignalLine(*design, bare, {2800, 2800}, {2800, 3500});
    const int signals = SignalsOf(*design).Count();

    DeleteSignal(*design, wire, RedrawMode::None);
    DeleteSignal(*design, *bare, RedrawMode::None);
    EXPECT_EQ(SignalsOf(*design).Count(), signals);  // one more pin signal, one bare signal less
    // The pieces are reached through the pins, as the record of the deleted wire can no longer be
    // relied on.
    ASSERT_NE(a.Pin(3)->signal, b.Pin(1)->signal);
    for (const SignalRec* piece : {a.Pin(3)->signal, b.Pin(1)->signal}) {
        EXPECT_EQ(PinsOfSignal(*piece).Count(), 1);
        EXPECT_EQ(SegmentsOf(*piece).Count(), 1);  // the stub alone
    }
    // Neither piece may inherit the name.
    EXPECT_EQ(LookupSignalByName(*design, "N1"), nullptr);
    EXPECT_EQ(CheckReport(), "");
}

TEST_F(Deleting, TheSelectedCountFollowsWhatIsLeft) {
    DeviceRec& a = Place(GateType(), {0, 0});
    DeviceRec& b = Place(GateType(), {700, 1400});
    DeviceRec& c = Place(GateType(), {2800, 0});
    SignalRec& wire = Wire(a, 3, b, 1);
    Wire(b, 3, c, 1);
    // Devices a and c and the wire between a and b are selected. Gate b is not, but it loses the
    // neighbours at both its input and its output.
    SelectDevice(a, true, RedrawMode::None);
    SelectSignal(wire, true, RedrawMode::None);
    SelectDevice(c, true, RedrawMode::None);
    ASSERT_GT(design->selectedCount, 0);

    ASSERT_TRUE(DeleteObjects(*design, 1, DeleteMode::Selected));
    // The count is made again from the flags of devices, pins and signals, and the design's
    // running count must match it. A delete that removed a selected object without counting it
    // down would show here.
    int selected = 0;
    for (const DeviceRec& device : DevicesOf(*design)) {
        selected += device.flags.Has(DeviceFlag::Selected);
        for (const PinRec& pin : PinsOfDevice(device)) selected += pin.flags.Has(PinFlag::Selected);
    }
    for (const SignalRec& signal : SignalsOf(*design)) {
        selected += signal.flags.Has(SignalFlag::Selected);
    }
    EXPECT_EQ(design->selectedCount, selected);
    // The object selected last was deleted, so no pointer to it may remain.
    EXPECT_EQ(design->lastSelected, nullptr);
    EXPECT_EQ(CheckReport(), "");
    EXPECT_EQ(DevicesOf(*design).Count(), 1);
}

TEST_F(Deleting, PiecesOfOneNameLeaveTheRestOfTheirGroupInOrder) {
    // Which of eight pieces of one name go; the fourth also holds a gate's input.
    const char* const cases[] = {"xxx.....", "..xxx...", ".....xxx",
                                 "xxxxxxxx", "x.x.x.x.", "xxxxx..x"};
    int row = 0;
    for (const std::string_view deleted : cases) {
        // Each row has a name of its own, so the group of one case never mixes with that of
        // another.
        const std::string name = "CLK" + std::to_string(++row);
        DeviceRec& gate = Place(GateType(), {row * 1400, 2800});
        std::vector<LPNT> starts;
        for (int i = 0; i < 8; ++i) {
            // Pieces start 280 apart and are 140 long, so they do not touch and are joined by name
            // alone. The fourth, number 3, starts at the gate's input instead.
            starts.push_back(i == 3 ? PinEnd(gate, 1) : LPNT{row * 1400, i * 280});
            SignalRec& piece = WireStep({starts.back(), starts.back() + LPNT{0, 140}});
            NameStep(piece, name);
        }
        // Tells which piece a record is by where its wire starts, because that survives undo and
        // redo while record addresses do not. It returns 8, the number of pieces, for a record
        // with none of these wires.
        const auto pieceOf = [&](const SignalRec& record) {
            for (const SegmentNode& entry : SegmentsOf(record)) {
                const auto start = std::find(starts.begin(), starts.end(), entry.end1);
                // Only drawn segments count. A pin's stub is in the same list and can have its end
                // at the very point where piece 3 starts.
                if (entry.kind == Kind::Segment && start != starts.end()) {
                    return static_cast<size_t>(start - starts.begin());
                }
            }
            return starts.size();
        };
        const auto before = Nets();
        std::string kept;
        for (SignalRec& record : SignalsOf(*design)) {
            if (pieceOf(record) < starts.size() && deleted[pieceOf(record)] == 'x') {
                SelectSignal(record, true, RedrawMode::None);
            }
        }
        // The others keep their order; the gate's input stays, if only as its stub.
        for (const SignalRec& record : GroupOf(*LookupSignalByName(*design, name))) {
            const size_t piece = pieceOf(record);
            if (piece == starts.size() || deleted[piece] == '.') {
                // The order is read from the group itself before the delete, so none is assumed.
                // For x.x.x.x. the string holds 1, 3, 5 and 7 in whatever order the group has
                // them.
                kept += static_cast<char>('0' + piece);
            }
        }

        ASSERT_TRUE(DeleteObjects(*design, 1, DeleteMode::Selected));
        std::string left;
        // When all eight pieces go, the lookup finds nothing and the string stays empty, as the
        // expected one is.
        if (const SignalRec* clk = LookupSignalByName(*design, name)) {
            EXPECT_TRUE(clk->IsGroupHead()) << deleted;
            for (const SignalRec& record : GroupOf(*clk)) {
                // If the head was among the deleted pieces, another must take its place and each
                // remaining record must point to the new one.
                EXPECT_EQ(record.groupHead, clk) << deleted;
                left += static_cast<char>('0' + pieceOf(record));
            }
        }
        EXPECT_EQ(left, kept) << deleted;
        EXPECT_EQ(CheckReport(), "") << deleted;
        CctUndo(*design);
        EXPECT_EQ(Nets(), before) << deleted;
        EXPECT_EQ(CheckReport(), "") << deleted;
        // Redo finds the pieces again among the rest of their group.
        const auto after = Nets();
        CctRedo(*design);
        std::string redone;
        if (const SignalRec* clk = LookupSignalByName(*design, name)) {
            for (const SignalRec& record : GroupOf(*clk)) {
                redone += static_cast<char>('0' + pieceOf(record));
            }
        }
        EXPECT_EQ(redone, kept) << deleted;
        EXPECT_EQ(CheckReport(), "") << deleted;
        CctUndo(*design);
        EXPECT_EQ(Nets(), after) << deleted;
    }
}

TEST_F(Deleting, TheMarkedObjectsOfOnePageGoAndThoseOfOthersStay) {
    CctAddPage(*design);
    std::vector<DeviceRec*> gates;
    std::vector<SignalRec*> wires;
    for (int page = 1; page <= 2; ++page) {
        // The steps below take no page, so the current page decides where their objects go.
        design->currentPage = page;
        gates.push_back(&PlaceStep(GateType(), {0, 0}));
        wires.push_back(&WireStep({{0, 2800}, {0, 3080}}));
        SxmAddMiscText(*design, page, {}, {}, {0, 4200}, "Note", RedrawMode::None);
    }
    // Writes the page number of each object in list order, with devices, signals and texts apart.
    // One text on each page gives "12", for example, and leaves "1" once page 2 is emptied.
    const auto pagesOf = [this] {
        std::string pages;
        for (const DeviceRec& device : DevicesOf(*design)) pages += std::to_string(device.page);
        pages += " ";
        for (const SignalRec& signal : SignalsOf(*design)) pages += std::to_string(signal.page);
        pages += " ";
        for (const MiscTextRec& text : TextsOf(*design)) pages += std::to_string(text.page);
        return pages;
    };
    std::string kept = pagesOf();
    std::erase(kept, '2');
    // Objects on both pages are marked, so only the page passed to the delete protects those on
    // page 1.
    for (DeviceRec* gate : gates) MarkObjChanged(*design, *gate);
    for (SignalRec* wire : wires) MarkObjChanged(*design, *wire);
    for (MiscTextRec& text : TextsOf(*design)) MarkObjChanged(*design, text);

    ASSERT_TRUE(DeleteObjects(*design, 2, DeleteMode::Marked));
    EXPECT_EQ(pagesOf(), kept);
    EXPECT_EQ(CheckReport(), "");
}

TEST_F(Deleting, PageConnectorsOfOneNameLeaveTheRestOfTheirNetInOrder) {
    DevTypeRec& type = MakeType("PAGE", Function::PageConnector, {{"P"}});
    const char* const cases[] = {"xxx.....", "..xxx...", ".....xxx", "xxxxxxxx", "x.x.xx.x"};
    int row = 0;
    for (const std::string_view deleted : cases) {
        const std::string name = "DATA" + std::to_string(++row);
        std::vector<DeviceRec*> connectors;
        for (int i = 0; i < 8; ++i) {
            connectors.push_back(&PlaceStep(type, {row * 1400, i * 700}));
            NameStep(*connectors.back()->Pin(1)->signal, name);
        }
        // Lists the net's records in group order, each as the number of the connector that its
        // first pin belongs to. It also checks on the way that they all name the same head.
        const auto order = [&] {
            std::string chain;
            if (const SignalRec* net = LookupSignalByName(*design, name)) {
                for (const SignalRec& record : GroupOf(*net)) {
                    EXPECT_EQ(record.groupHead, net) << deleted;
                    const auto at = std::find(connectors.begin(), connectors.end(),
                                              record.firstPin ? record.firstPin->device : nullptr);
                    chain += static_cast<char>('0' + (at - connectors.begin()));
                }
            }
            return chain;
        };
        // All eight must be in one group before the delete, though no wire joins them.
        ASSERT_EQ(order().size(), connectors.size()) << deleted;
        std::string kept;
        for (const char piece : order()) {
            if (deleted[static_cast<size_t>(piece - '0')] == '.') kept += piece;
        }
        const auto before = Nets();
        for (size_t i = 0; i < connectors.size(); ++i) {
            // Connectors marked with a dot are deselected here, so nothing selected by an earlier
            // step can slip into the delete.
            SelectDevice(*connectors[i], deleted[i] == 'x', RedrawMode::None);
        }

        ASSERT_TRUE(DeleteObjects(*design, 1, DeleteMode::Selected));
        for (size_t i = 0; i < connectors.size(); ++i) {
            // These records are gone, so their addresses must not be matched against the devices
            // that remain.
            if (deleted[i] == 'x') connectors[i] = nullptr;
        }
        EXPECT_EQ(order(), kept) << deleted;
        EXPECT_EQ(CheckReport(), "") << deleted;
        CctUndo(*design);
        // Nets are compared here and not order(), since undo brings back connectors at other
        // addresses than those in the vector.
        EXPECT_EQ(Nets(), before) << deleted;
        EXPECT_EQ(CheckReport(), "") << deleted;
    }
}

// A delete of the selection takes the devices it saved for Undo: the selected ones of its page,
// from anywhere in the list, and no others; Undo brings back just those. Clear finds the devices in
// the walk that asks about open sub-circuits, and must take the same. The rows are longer than the
// look-ahead of a large delete, and their joins leave many signals empty.
TEST_F(Deleting, ADeleteOfTheSelectionTakesTheSelectedDevicesOfItsPageAlone) {
    ASSERT_TRUE(CctAddPage(*design));
    std::vector<DeviceRec*> gates;
    // Page 1 comes twice, so its devices stand both before and after those of page 2 in the list,
    // and a delete cannot take one unbroken stretch.
    for (const int page : {1, 2, 1}) {
        for (int i = 0; i < 10; ++i) {
            gates.push_back(
                AddDevice(*design, GateType(), {.page = page, .position = {i * 1400, 0}}));
            ASSERT_NE(gates.back(), nullptr);
        }
    }
    for (size_t i = 0; i + 1 < gates.size(); ++i) {
        // Only neighbours on the same page are wired. The pairs 9 and 10, and 19 and 20, are
        // skipped, which leaves three separate chains of ten.
        if (gates[i]->page == gates[i + 1]->page) Wire(*gates[i], 3, *gates[i + 1], 1);
    }
    std::vector<int32_t> gateTokens;
    for (const DeviceRec* gate : gates) gateTokens.push_back(gate->token);
    // The first, last and middle, and some of page 2.
    const std::string chosen =
        "x.xxxxxx.x"
        "..x.x....x"
        "xxxxx.xxxx";
    const auto tokens = [&] {
        std::vector<int32_t> found;
        for (const DeviceRec& device : DevicesOf(*design)) found.push_back(device.token);
        return found;
    };
    // Undo need not put devices back at their old places in the list, so the comparison after it
    // uses sorted tokens.
    const std::vector<int32_t> before = [&] {
        std::vector<int32_t> sorted = tokens();
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }();
    const struct {
        const char* way;
        std::function<bool()> remove;
    } ways[] = {
        {"DeleteObjects", [&] { return DeleteObjects(*design, 1, DeleteMode::Selected); }},
        {"Clear's one walk",
         [&] {
             SelectionToDelete selection = FindSelectionToDelete(*design, 1);
             // DeleteSelection takes over the devices found by this walk instead of searching
             // again, so the question about open sub-circuits has to be settled first.
             EXPECT_FALSE(selection.subCircuitOpen);
             return DeleteSelection(*design, 1, std::move(selection.devices));
         }},
    };
    // The second way runs on the design that undo restored after the first, and so starts with the
    // same devices.
    for (const auto& way : ways) {
        for (size_t i = 0; i < gates.size(); ++i) {
            SelectDevice(*gates[i], chosen[i] == 'x', RedrawMode::None);
        }
        std::vector<int32_t> kept;
        for (const DeviceRec& device : DevicesOf(*design)) {
            // The three selected gates of page 2 count as kept. Of the 30 gates, 8 and 9 go from
            // the two rows on page 1, which leaves 13.
            if (!device.flags.Has(DeviceFlag::Selected) || device.page != 1) {
                kept.push_back(device.token);
            }
        }

        ASSERT_TRUE(way.remove()) << way.way;
        // The remaining devices must also be in their old order, so this comparison is not sorted.
        EXPECT_EQ(tokens(), kept) << way.way;
        EXPECT_EQ(CheckReport(), "") << way.way;
        CctUndo(*design);
        std::vector<int32_t> restored = tokens();
        std::sort(restored.begin(), restored.end());
        EXPECT_EQ(restored, before) << way.way;
        EXPECT_EQ(CheckReport(), "") << way.way;
        // Undo brings back records of their own; the rows are found again by their tokens.
        for (size_t i = 0; i < gates.size(); ++i) {
            // The gates were replaced by undo, so each pointer is looked up again before the next
            // pass selects through it.
            for (DeviceRec& device : DevicesOf(*design)) {
                if (device.token == gateTokens[i]) gates[i] = &device;
            }
        }
    }
}

// An undo step takes its objects from the undo marks; they must be what a walk of the lists for the
// change mark finds, in the lists' order, on each page.
TEST_F(Deleting, AnUndoStepTakesAwayWhatAWalkForTheChangeMarkFinds) {
    // The reference result: a plain walk of the whole list that collects each object with the
    // change mark on the page. Its vector has the same pointer type as the one it is compared
    // with, so order counts as well as content.
    const auto walk = [&](const auto& objects, int page) {
        std::vector<typename std::decay_t<decltype(objects)>::Element*> found;
        for (auto& object : objects) {
            if (ObjectInFilter(object, ObjectFilter::Changed, page)) found.push_back(&object);
        }
        return found;
    };
    const auto agree = [&](const char* what) {
        // All pages together are checked as well as each one, since objects marked in turn on both
        // pages must come out in list order, too.
        for (const int page : {kAllPages, 1, 2}) {
            EXPECT_EQ(DevicesToDelete(*design, page, DeleteMode::Marked),
                      walk(DevicesOf(*design), page))
                << what << ", page " << page;
            EXPECT_EQ(SignalsToDelete(*design, page, DeleteMode::Marked),
                      walk(SignalsOf(*design), page))
                << what << ", page " << page;
        }
    };
    const auto mark = [&](Record& record) { MarkObjChanged(*design, record); };

    // A chain of gates on each page, and three pieces of one name on each.
    std::vector<DeviceRec*> gates;
    // Numbers 0 to 3 of the gates and 0 to 2 of the pieces are on page 1, the rest on page 2.
    std::vector<SignalRec*> pieces;
    ASSERT_TRUE(CctAddPage(*design));
    for (const int page : {1, 2}) {
        design->currentPage = page;
        for (int i = 0; i < 4; ++i) gates.push_back(&PlaceStep(GateType(), {i * 1400, 0}));
        for (int i = 0; i < 3; ++i) {
            SignalRec& piece = WireStep({{i * 1400, 2800}, {i * 1400, 3080}});
            NameStep(piece, "CLK");
            pieces.push_back(&piece);
        }
    }
    design->currentPage = 1;
    for (size_t i = 0; i + 1 < gates.size(); ++i) {
        if (gates[i]->page == gates[i + 1]->page) Wire(*gates[i], 3, *gates[i + 1], 1);
    }
    // The pieces form one group on each page, headed by the first one drawn there. The steps below
    // rely on 0 and 3 being the heads.
    ASSERT_EQ(pieces[2]->groupHead, pieces[0]);
    ASSERT_EQ(pieces[5]->groupHead, pieces[3]);
    // With nothing marked, both ways must come out empty or at least the same.
    agree("nothing marked");

    const struct {
        const char* what;
        std::function<void()> step;
    } steps[] = {
        {"against the lists' order, pieces of a group without its head",
         [&] {
             // Marked out of list order on purpose: gate 6 before gate 2, and piece 5 before piece
             // 4. A result in the order of marking would differ from the walk.
             mark(*gates[6]);
             mark(*gates[1]->Pin(3)->signal);
             mark(*gates[2]);
             mark(*pieces[5]);
             mark(*pieces[4]);
             mark(*pieces[2]);
             mark(*gates[5]->Pin(1)->signal);
         }},
        {"the head too, and a flag cleared by other means",
         [&] {
             mark(*pieces[0]);
             mark(*pieces[3]);
             // The flags are cleared directly, without telling the undo marks. Gate 2 and piece 4
             // must then be left out, because the flag decides and not the earlier marking.
             gates[2]->flags.Clear(DeviceFlag::Changed);
             pieces[4]->flags.Clear(SignalFlag::Changed);
         }},
        {"what was marked deleted, the rest of the group with a new head",
         [&] {
             // This removes gate 6 and pieces 0, 2, 3 and 5. Pieces 1 and 4 stay and must head
             // what is left of their groups, and no earlier mark may lead to a deleted record.
             DeleteObjects(*design, kAllPages, DeleteMode::Marked);
             mark(*gates[0]);
             for (SignalRec& record : SignalsOf(*design)) {
                 // The last signal is added whatever its page, so the end of the list is covered
                 // too.
                 if (record.page == 2 || &record == design->lastSignal) mark(record);
             }
         }},
        {"undone and done again",
         [&] {
             // Starts again without marks, so that what is found afterwards comes from the delete,
             // undo and redo and from the marks set below.
             ClearUndoMarks(*design);
             SelectDevice(*gates[3], true, RedrawMode::None);
             SelectSignal(*gates[0]->Pin(3)->signal, true, RedrawMode::None);
             ASSERT_TRUE(DeleteObjects(*design, 1, DeleteMode::Selected));
             CctUndo(*design);
             CctRedo(*design);
             CctUndo(*design);
             // The list is walked here because gate 3 was deleted and restored, and the pointer
             // kept for it is no longer valid.
             for (DeviceRec& device : DevicesOf(*design)) {
                 if (device.page == 1) mark(device);
             }
             for (SignalRec& record : SignalsOf(*design)) {
                 if (record.page == 1) mark(record);
             }
         }},
    };
    for (const auto& s : steps) {
        // The steps build on each other and must run in this order: each one works on the marks
        // and records that the one before left.
        s.step();
        agree(s.what);
    }
    EXPECT_EQ(CheckReport(), "");
}

}  // namespace
}  // namespace drawing
