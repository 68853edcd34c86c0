// Random edits, with the structure check, the drawing of each net, the undo history and a walk of
// the lists in place of the object index and of the undo marks as oracles.
#include <algorithm>
#include <map>
#include <random>

#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/editing/rotation.h"
#include "modules/drawing/editing/zap.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/undo/delete_objects.h"
#include "modules/drawing/undo/undo.h"
#include "tests/modules/drawing/editing/edit_fixture.h"
#include "tests/modules/drawing/support/index_agreement.h"
#include "tests/modules/drawing/support/mark_agreement.h"

namespace drawing {
namespace {

using NetSet = std::multiset<std::string>;

std::string Joined(const std::set<std::string>& places) {
    std::string text;
    for (const std::string& place : places) text += " " + place;
    return text;
}

// Makes random edits on one small page. The parameter seeds the generator that all choices draw
// from, so a failing seed can be run again; one more or one fewer draw anywhere changes all the
// edits after it. Its parity also decides whether buses take part.
class RandomEdits : public EditTest, public testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        // Far above the 200 steps of a run: the test looks up earlier nets by the depth of the
        // undo chain, which would no longer match if old steps were dropped.
        Settings().undoLimit = 1000;
        // The gate is listed twice to make it likelier: two picks in four, or two in five with the
        // breakout.
        types_ = {&GateType(), &GateType(), &MakeSubCircuitType("BLOCK"),
                  &MakeType("VCC", Function::SignalConnector, {{"VCC"}})};
        if (WithBuses()) types_.push_back(&BreakoutType({"D0", "D1"}));
    }

    bool WithBuses() const { return GetParam() % 2 == 0; }
    // The limit must be above zero, since a remainder by zero is undefined. Pick passes the size
    // of its list, so it must not be given an empty one.
    size_t Below(size_t limit) { return random_() % limit; }
    template <typename Items>
    auto Pick(const Items& items) {
        return items[Below(items.size())];
    }
    // Stays on the grid, from 0 to one step less than the limit: 24 gives 0 to 23 steps. Nets
    // walks wires by whole steps and needs this.
    int32_t Coordinate(size_t steps) { return static_cast<int32_t>(Below(steps)) * kGridStep; }
    // The sheet is small, so that things often touch.
    LPNT Somewhere() { return {Coordinate(24), Coordinate(36)}; }

    // Gives a place on a wire or at the tip of a pin, so that edits mostly hit something. One time
    // in six, or when there are no signals, it is a place anywhere on the sheet.
    LPNT OnSomeSignal() {
        const auto signals = Snapshot(SignalsOf(*design));
        if (signals.empty() || Below(6) == 0) return Somewhere();
        // Relies on a signal having at least one segment. The snapshots are temporary, but the
        // picked pointers lead to records of the design and outlast them.
        const SegmentNode& entry = *Pick(Snapshot(SegmentsOf(*Pick(signals))));
        if (const auto* pin = entry.as<PinRec>()) return pin->WireEnd();
        const LRCT steps = SegmentRect(entry);
        // One is added so that both ends can be chosen. A level wire three steps long gives down
        // 1, which means no shift, and across 4, which means 0 to 3 steps from its first end.
        const int down = steps.Height() / kGridStep + 1;
        const int across = steps.Width() / kGridStep + 1;
        return entry.end1 +
               LPNT{Coordinate(static_cast<size_t>(down)), Coordinate(static_cast<size_t>(across))};
    }

    // Selects about a quarter of the devices and of the signals, and may well select nothing.
    void SelectSome() {
        ClearSelection(*design, kAllPages, RedrawMode::None);
        for (DeviceRec& device : DevicesOf(*design)) {
            SelectDevice(device, Below(4) == 0, RedrawMode::None);
        }
        for (SignalRec& signal : SignalsOf(*design)) {
            if (Below(4) == 0) SelectSignal(signal, true, RedrawMode::None);
        }
    }

    void Wire() {
        const LPNT from = OnSomeSignal();
        const LPNT to = OnSomeSignal();
        // The corner keeps the height of the start, so the wire goes across first and then down or
        // up. In runs with buses about one wire in three is a bus.
        if (from != to) WireStep({from, {from.v, to.h}, to}, WithBuses() && Below(3) == 0);
    }

    void Name() {
        std::vector<SignalRec*> signals = Snapshot(SignalsOf(*design));
        // Leaves out bus members, buses and signals that take their name from a pin.
        std::erase_if(signals, [](const SignalRec* signal) {
            return signal->bus || signal->IsBus() || signal->flags.Has(SignalFlag::NamedByPin);
        });
        // So few names make signals share one often, which brings about joins by name; VCC is also
        // the name of the connector's pin.
        if (!signals.empty()) NameStep(*Pick(signals), Pick(std::array{"A", "B", "VCC"}));
    }

    void Turn() {
        if (!design->firstDevice) return;
        SelectSome();
        DeviceRec& device = *Pick(Snapshot(DevicesOf(*design)));
        // The device that the rotation is given must itself be selected, whatever SelectSome
        // chose.
        SelectDevice(device, true, RedrawMode::None);
        using enum Orientation;
        RotateSelection(device, Pick(std::array{North, South, EastFlip, WestFlip}));
    }

    const char* Edit() {
        // Up to 12 devices, deleting has one chance in 13; above that it has four in 16, which
        // keeps the sheet from filling up. The returned word goes into the trail and tells the
        // test which edits put nothing down. An edit may also turn out to do nothing, such as a
        // wire between equal points.
        switch (Below(DevicesOf(*design).Count() > 12 ? 16 : 13)) {
            case 0:
            case 1:
            case 2: PlaceStep(*Pick(types_), Somewhere()); return "place";
            case 3:
            case 4:
            case 5:
            case 6: Wire(); return "wire";
            case 7: Name(); return "name";
            case 8:
            case 9: ZapAtPoint(*design, OnSomeSignal()); return "zap";
            case 10: Turn(); return "rotate";
            case 11:
                SelectSome();
                CopySelection();
                // The difference of two places can be negative, so pastes also move up and to the
                // left.
                PasteStep(Somewhere() - Somewhere());
                return "paste";
            default:
                SelectSome();
                DeleteObjects(*design, 1, DeleteMode::Selected);
                return "delete";
        }
    }

    // The depth is the index into the history of nets: undoing a step lowers it by one and redoing
    // raises it.
    int Depth() const {
        int depth = 0;
        for (const UndoRecord* step = design->undo; step; step = step->older) ++depth;
        return depth;
    }

    // Orders must rise strictly, so two equal ones fail as well, and the first must be above zero.
    // Devices and net heads are checked apart. A failed assertion leaves just this function, so
    // the caller has to look for it.
    void ExpectListOrdersRise() const {
        uint64_t last = 0;
        for (const DeviceRec& device : DevicesOf(*design)) {
            ASSERT_GT(device.listOrder, last) << "device " << device.token;
            last = device.listOrder;
        }
        last = 0;
        for (const SignalRec& head : NetsOf(*design)) {
            ASSERT_GT(head.listOrder, last) << "signal " << head.token;
            last = head.listOrder;
        }
    }

    // Counts the flags themselves, to compare with the count that the design keeps.
    int Selected() const {
        int count = 0;
        for (const DeviceRec& d : DevicesOf(*design)) count += d.flags.Has(DeviceFlag::Selected);
        for (const SignalRec& s : SignalsOf(*design)) count += s.flags.Has(SignalFlag::Selected);
        return count;
    }

    // Where a walk over the circuit's list takes each group: the buses, each followed by its
    // members, and then the other heads.
    std::map<const SignalRec*, size_t> WalkPositions() const {
        std::map<const SignalRec*, size_t> positions;
        for (const SignalRec& bus : NetsOf(*design)) {
            if (!bus.IsBus()) continue;
            // The size before the insertion is the next number. A bus with two members and one
            // plain net get 0 for the bus, 1 and 2 for the members and 3 for the net.
            positions.try_emplace(&bus, positions.size());
            for (const SignalRec& member : MembersOf(bus)) {
                positions.try_emplace(&member, positions.size());
            }
        }
        for (const SignalRec& head : NetsOf(*design)) {
            if (!head.IsBus() && !head.bus) positions.try_emplace(&head, positions.size());
        }
        return positions;
    }

    // A saved copy of some objects, marked in any order, holds each of them, in the order of the
    // circuit's lists.
    void ExpectSavedCopyInListOrder() {
        std::vector<DeviceRec*> devices = Snapshot(DevicesOf(*design));
        std::vector<SignalRec*> signals = Snapshot(SignalsOf(*design));
        // Keeps about a third, still in list order.
        std::erase_if(devices, [this](const DeviceRec*) { return Below(3) != 0; });
        std::erase_if(signals, [this](const SignalRec*) { return Below(3) != 0; });
        // Taken before the shuffle, so this is the order that the copy must show.
        std::vector<int32_t> deviceTokens;
        for (const DeviceRec* device : devices) deviceTokens.push_back(device->token);
        // A token that several signals share does not tell which of them a copy came from, so such
        // tokens are left out of the checks below.
        std::map<int32_t, int> tokenCounts;
        for (const SignalRec& signal : SignalsOf(*design)) ++tokenCounts[signal.token];
        std::map<int32_t, const SignalRec*> marked;
        for (const SignalRec* signal : signals) marked.emplace(signal->token, signal);

        std::shuffle(devices.begin(), devices.end(), random_);
        std::shuffle(signals.begin(), signals.end(), random_);
        // A pin stands for its device.
        for (DeviceRec* device : devices) {
            // A device may have no pins, and is then marked itself.
            PinRec* pin = device->Pin(1);
            MarkObjChanged(*design, pin && Below(2) == 0 ? *pin : static_cast<Record&>(*device));
        }
        for (SignalRec* signal : signals) MarkObjChanged(*design, *signal);
        ASSERT_EQ(MarkDisagreements(*design), "");
        CircuitRec* saved = CopyToNewCircuit(*design, CopyMode::SaveForUndo, design);
        ASSERT_NE(saved, nullptr);

        std::vector<int32_t> copiedDevices;
        for (const DeviceRec& device : DevicesOf(*saved)) copiedDevices.push_back(device.token);
        EXPECT_EQ(copiedDevices, deviceTokens);
        const std::map<const SignalRec*, size_t> positions = WalkPositions();
        size_t reached = 0;
        std::set<int32_t> copied;
        for (const SignalRec& copy : SignalsOf(*saved)) {
            const auto source = marked.find(copy.token);
            // The copy also holds signals that were not marked, such as those made for the pins of
            // copied devices.
            if (source == marked.end() || tokenCounts[copy.token] > 1) continue;
            copied.insert(copy.token);
            const auto position = positions.find(source->second->groupHead);
            ASSERT_NE(position, positions.end());
            // Signals of one group share the position of their head, so an equal position is in
            // order and just a step back is wrong.
            EXPECT_GE(position->second, reached) << "signal " << copy.token << " out of order";
            reached = std::max(reached, position->second);
        }
        for (const auto& [token, signal] : marked) {
            if (tokenCounts[token] == 1) {
                EXPECT_TRUE(copied.contains(token)) << "lost " << token;
            }
        }
        // Making the copy must also use up the marks, or the next copy would take these devices
        // again.
        for (const DeviceRec& device : DevicesOf(*design)) {
            EXPECT_FALSE(device.flags.Has(DeviceFlag::Changed));
        }
        DisposeCircuit(saved);
    }

    std::mt19937 random_{GetParam()};
    std::vector<DevTypeRec*> types_;
};

// Lists what the first set has beyond the second. Both are sorted, as the algorithm needs, and
// repeats count: a net twice in the first and once in the second is listed once.
std::string Difference(const NetSet& a, const NetSet& b) {
    std::vector<std::string> only;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(only));
    std::string text;
    for (const std::string& net : only) text += "  " + net + "\n";
    return text;
}

TEST_P(RandomEdits, KeepTheStructureSoundTheDrawingTrueAndCanBeUndone) {
    std::vector<NetSet> history = {Nets()};  // by depth of the undo chain
    std::string trail;
    // Makes the extent known at the start, so that the edits have one to keep up to date.
    PageContentArea(*design, 1);
    int extentKept = 0;
    for (int step = 0; step < 200; ++step) {
        const size_t choice = Below(10);
        const int before = Depth();
        const Drawing was = Look();
        // With both directions open, three choices in ten undo, three redo and four edit. A choice
        // below 3 with nothing to undo redoes instead, if it can.
        const bool travels = (choice < 3 && design->undo) || (choice < 6 && design->redo);
        const char* edit = nullptr;
        if (!travels) {
            trail += edit = Edit();
        } else if (choice < 3 && design->undo) {
            CctUndo(*design);
            trail += "UNDO";
        } else {
            CctRedo(*design);
            trail += "REDO";
        }
        trail += ' ';
        SCOPED_TRACE(trail.substr(trail.size() - std::min<size_t>(trail.size(), 120)));
        Idle();
        // They have to be taken out here, or CheckReport would count them as its own.
        dialogs.Take();  // Refused joins and the like.
        ASSERT_EQ(PendingErrorCode(), 0);
        ASSERT_EQ(CheckReport(), "");
        ASSERT_EQ(IndexDisagreements(*design), "");
        ASSERT_EQ(MarkDisagreements(*design), "");
        const Drawing drawing = Look();
        ASSERT_EQ(drawing.pieces, "");
        // Only what is put down may be drawn over another signal: taking things away or renaming
        // them never draws two signals as joined where none were.
        const bool putsNothingDown =
            edit && (std::string_view(edit) == "delete" || std::string_view(edit) == "zap" ||
                     std::string_view(edit) == "name");
        // A contact that was there before may rightly remain, so the rule is tested just from a
        // drawing without any.
        if (putsNothingDown && was.meetings.empty()) {
            ASSERT_TRUE(drawing.meetings.empty())
                << "signals drawn as joined at" << Joined(drawing.meetings);
        }
        ASSERT_EQ(design->selectedCount, Selected());
        ASSERT_NO_FATAL_FAILURE(ExpectListOrdersRise());
        if (Below(4) == 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectSavedCopyInListOrder());
        }
        // The extent that the edits keep is the one that a walk over the page finds.
        extentKept += design->Page(1)->contents.known;
        ASSERT_EQ(PageContentArea(*design, 1).Grown(kGridStep),
                  GetPageFrame(*design, 1, ObjectFilter::All));

        const auto depth = static_cast<size_t>(Depth());
        const NetSet nets = Nets();
        if (travels) {
            // Undo and redo must bring back exactly the nets noted at this depth. The plain
            // comparison keeps the message down to the nets that differ.
            ASSERT_TRUE(nets == history[depth]) << "lost:\n"
                                                << Difference(history[depth], nets) << "gained:\n"
                                                << Difference(nets, history[depth]);
        } else if (Depth() != before || !design->undo) {
            // The list does not shrink, and a new edit overwrites what an undone one left: from
            // depth 5, two undos and an edit lead to depth 4, and entry 4 is replaced. An edit
            // that added no step to a chain that has some is not noted.
            history.resize(std::max(history.size(), depth + 1));
            history[depth] = nets;
        }
    }
    EXPECT_GT(extentKept, 0);
}

// Seeds 1 to 50, so half of the runs have buses.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomEdits, testing::Range(1U, 51U));

}  // namespace
}  // namespace drawing
