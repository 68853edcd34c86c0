/*
 * Carries out edits on the test design inside undo steps, and reads the design back so that tests
 * can compare it. An edit opens a step, does its work through the same calls as the editor and
 * closes the step; wiring and naming also record the signals and commit before they change them.
 * Copying fills the scrap design that pasting reads, so it has to come first. Of the readers, one
 * describes the nets as text, one judges contacts from geometry alone and one runs the structure
 * check.
 */
#include "tests/modules/drawing/editing/edit_fixture.h"

#include <algorithm>
#include <vector>

#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/check/structure_check.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/pages.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/signals/box_index.h"
#include "modules/drawing/signals/grouping.h"
#include "modules/drawing/signals/joining.h"
#include "modules/drawing/signals/reconnecting.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/signals/signal_hit_test.h"
#include "modules/drawing/signals/signal_names.h"
#include "modules/drawing/undo/undo.h"

namespace drawing {
namespace {

// Called between UndoOpen and UndoCommit and before the first change, so that the step holds the
// signal as it was.
void Record(CircuitRec& circuit, SignalRec& signal) {
    MarkObjChanged(circuit, signal);
    UndoAddObj(circuit, signal);
}

// Down comes first, then across, in whole grid steps: three steps down and five across give "3,5".
std::string GridPlace(LPNT point) {
    return std::to_string(point.v / kGridStep) + "," + std::to_string(point.h / kGridStep);
}

// Where an entry connects: a wire at its two ends, a pin at the end of its stub.
std::vector<LPNT> Ends(const SegmentNode& entry) {
    if (const auto* pin = entry.as<PinRec>()) return {pin->WireEnd()};
    return {entry.end1, entry.end2};
}

}  // namespace

// Puts the segments of all signals into one flat list, then groups touching ones of the same
// signal with a union-find and notes contacts between different signals. Entries of one signal
// stay next to each other in the list, which the last loop relies on.
EditTest::Drawing EditTest::Look() const {
    const CircuitRec& circuit = *design;
    struct Entry {
        const SignalRec* signal;
        const SegmentNode* node;
    };
    std::vector<Entry> entries;
    for (const SignalRec& signal : SignalsOf(circuit)) {
        for (const SegmentNode& node : SegmentsOf(signal)) entries.push_back({&signal, &node});
    }
    BoxIndex index(entries.size());
    for (size_t number = 0; number < entries.size(); ++number) {
        index.Insert(static_cast<int>(number), SegmentRect(*entries[number].node));
    }
    std::vector<size_t> piece(entries.size());
    for (size_t number = 0; number < piece.size(); ++number) piece[number] = number;
    // Finds the entry that stands for a piece and shortens the path on the way. If 3 leads to 2, 2
    // to 1 and 1 to 0, a call for 3 returns 0 and leaves 3 leading straight to 1.
    const auto root = [&](size_t number) {
        while (piece[number] != number) number = piece[number] = piece[piece[number]];
        return number;
    };
    Drawing drawing;
    for (size_t number = 0; number < entries.size(); ++number) {
        const auto& [signal, node] = entries[number];
        for (const int near : index.Near(SegmentRect(*node))) {
            const auto& [otherSignal, otherNode] = entries[static_cast<size_t>(near)];
            // Coordinates start afresh on each page, so equal places on two pages are no contact.
            if (otherSignal->page != signal->page) continue;
            if (otherSignal == signal) {
                // Within a signal a stub hangs together with what meets it anywhere.
                if (SegmentRect(*node).Touches(otherNode->end1) ||
                    SegmentRect(*node).Touches(otherNode->end2)) {
                    // Just the other entry's ends were tested; an end of this entry on the other
                    // is left to the other's own turn. The roots are linked, not the entries, so
                    // whole pieces merge, and an entry that finds itself changes nothing.
                    piece[root(static_cast<size_t>(near))] = root(number);
                }
            } else {
                // Wires of two signals that cross without an end on the crossing are not joined,
                // so ends alone count here.
                for (const LPNT end : Ends(*node)) {
                    if (SegmentRect(*otherNode).Touches(end))
                        drawing.meetings.insert(GridPlace(end));
                }
            }
        }
    }
    for (size_t number = 1; number < entries.size(); ++number) {
        const auto& [signal, node] = entries[number];
        if (entries[number - 1].signal != signal) continue;
        // Pieces a, b, a in list order give one line: the report at b links b to a, and the next
        // entry then has the same root.
        if (root(number) != root(number - 1)) {
            drawing.pieces += "signal " + std::to_string(signal->token) +
                              " is drawn in pieces at " + GridPlace(node->end1) + "\n";
        }
        piece[root(number)] = root(number - 1);  // one report for each gap
    }
    return drawing;
}

// The device is built at the origin of a circuit of its own, so the paste offset alone sets its
// place. That circuit is disposed of here, and the result is the pasted device, taken from the end
// of the design's list.
DeviceRec& EditTest::PlaceStep(DevTypeRec& type, LPNT position) {
    CircuitRec* part = NewCircuit();
    part->design = design;
    CctAddPage(*part);
    PlaceDevice(*part, type, {});
    UndoOpen(*design, design->currentPage, UndoOperation::Place);
    CopyCircuitMsg(*part, *design, CopyMode::Paste,
                   {.destinationPage = design->currentPage, .offset = position});
    UndoClearOpen(*design);
    DisposeCircuit(part);
    return *design->lastDevice;
}

SignalRec& EditTest::WireStep(const std::vector<LPNT>& points, bool bus) {
    const int page = design->currentPage;
    const HitFlag kind = bus ? HitFlag::Buses : HitFlag::PlainSignals;
    // The list of points must not be empty, as its first and last are read without a test.
    SignalRec* signal = HitTestSignals(*design, page, points.front(), {kind}).signal;
    if (!signal) signal = NewSignal(*design, page, bus);
    SignalRec* other = HitTestSignals(*design, page, points.back(), {kind, signal}).signal;

    UndoOpen(*design, page, UndoOperation::Line);
    Record(*design, *signal);
    // Joining changes both signals, so both go into the step before it is committed.
    if (other) Record(*design, *other);
    EXPECT_TRUE(UndoCommit(*design));
    for (size_t i = 1; i < points.size(); ++i) {
        // An L whose ends are in line has a corner equal to one of them, and that leg has no
        // length.
        if (points[i - 1] != points[i]) AddSignalLine(*design, signal, points[i - 1], points[i]);
    }
    if (other) JoinSignals(*design, signal, other);
    UndoClearOpen(*design);
    RebuildSignalSegments(*design, *signal);
    return *signal;
}

void EditTest::NameStep(SignalRec& signal, std::string_view name) {
    UndoOpen(*design, signal.page, UndoOperation::Attribute);
    Record(*design, signal);
    EXPECT_TRUE(UndoCommit(*design));
    AttrSetObjValueQuiet(signal, kFieldName, name, {.frame = 0});
    RegroupSignal(*design, signal);
    // Looks for signals by the new name, so the name has to be set by now.
    ConnectByName(*design, signal);
    UndoClearOpen(*design);
}

bool EditTest::CopySelection() {
    // Emptied so that a paste brings nothing from an earlier copy; the pages stay because the copy
    // goes to page 1.
    CctClear(ScrapDesign(), Pages::Keep);
    return CopyCircuitMsg(*design, ScrapDesign(), CopyMode::Selection,
                          {.sourcePage = design->currentPage, .destinationPage = 1});
}

bool EditTest::PasteStep(LPNT offset) {
    UndoOpen(*design, design->currentPage, UndoOperation::Place);
    const bool done = CopyCircuitMsg(ScrapDesign(), *design, CopyMode::Paste,
                                     {.destinationPage = design->currentPage, .offset = offset});
    // The step is closed whether or not the copy succeeded.
    UndoClearOpen(*design);
    return done;
}

DevTypeRec& EditTest::BreakoutType(std::initializer_list<const char*> members) {
    std::vector<PinSpec> pins = {{"BUS", PinType::Bus}};
    for (const char* member : members) pins.push_back({member, PinType::Output});
    return MakeType("BREAKOUT", Function::Breakout, pins);
}

// The text does not depend on list order, since the parts of a net and the nets are both sorted.
// Equal nets are kept apart by the multiset.
std::multiset<std::string> EditTest::Nets() const {
    std::multiset<std::string> nets;
    for (const SignalRec& head : NetsOf(*design)) {
        std::set<std::string> parts;
        for (const SignalRec& signal : GroupOf(head)) {
            if (HasFixedName(signal) || signal.bus) parts.insert("=" + SignalName(signal));
            for (const PinRec& pin : PinsOfSignal(signal)) {
                parts.insert(std::to_string(pin.device->token) + "." + std::to_string(pin.index));
            }
            for (const SegmentNode& entry : SegmentsOf(signal)) {
                const bool across = IsHorizontal(entry);
                const LPNT step = across ? LPNT{0, kGridStep} : LPNT{kGridStep, 0};
                // Writes a wire as its grid steps, so it does not matter how it is split into
                // segments: three steps across from 2,0 give -2,0 and -2,1 and -2,2. The loop ends
                // only on meeting end2 exactly, so end1 must come first and the length be whole
                // grid steps.
                for (LPNT at = entry.end1; at != entry.end2; at += step) {
                    parts.insert((across ? "-" : "|") + std::to_string(at.v / kGridStep) + "," +
                                 std::to_string(at.h / kGridStep));
                }
            }
        }
        // The test for a member comes first, as a member's head points to its bus.
        std::string net = head.bus ? "member" : head.IsBus() ? "bus" : "net";
        for (const std::string& part : parts) net += " " + part;
        nets.insert(net);
    }
    return nets;
}

std::string EditTest::CheckReport() {
    RunStructureCheck(*design);
    // The last text may be left from an earlier dialog, so it counts only when this run showed
    // one.
    return dialogs.Take().empty() ? "" : dialogs.lastText;
}

}  // namespace drawing
