/*
 * Checks that the undo marks kept for a circuit agree with the change flags in its records while
 * records are marked, unflagged, pruned, copied and freed. The first test runs a table of steps
 * over one design, and each step builds on what the earlier ones left, so they depend on their
 * order. After each step MarkDisagreements compares the marks with a walk of the lists, for the
 * second circuit too while it exists. The second test frees a marked record and makes another, to
 * see that no entry of the first stays behind.
 */
#include "modules/drawing/records/undo_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "modules/clients/drawing_interface.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/records/factory.h"
#include "modules/drawing/undo/delete_objects.h"
#include "modules/drawing/undo/undo.h"
#include "tests/modules/drawing/support/design_fixture.h"
#include "tests/modules/drawing/support/mark_agreement.h"

namespace drawing {
namespace {

class UndoMarks : public DesignTest {
protected:
    void SetUp() override {
        for (int i = 0; i < 6; ++i) gates.push_back(&Place(GateType(), {i * 1400, 0}));
        // Pin 3, the output, goes to pin 1 of the next gate, so six gates give five nets, and
        // nets[i] joins gates[i] and gates[i + 1].
        for (int i = 0; i + 1 < 6; ++i) nets.push_back(&Wire(*gates[i], 3, *gates[i + 1], 1));
    }

    void Mark(Record& record) { MarkObjChanged(*design, record); }

    std::vector<DeviceRec*> gates;
    std::vector<SignalRec*> nets;
};

// Each step leaves the marks as a walk of the lists for the flag finds them. Freed records are
// read by nothing afterwards, which the address sanitizer holds.
TEST_F(UndoMarks, AgreeWithTheFlagsWhateverBecomesOfTheRecords) {
    CircuitRec* other = nullptr;
    const struct {
        const char* what;
        std::function<void()> step;
    } steps[] = {
        {"devices against the list's order, one by its pin, one twice",
         [&] {
             Mark(*gates[4]);
             Mark(*gates[1]->Pin(1));
             Mark(*gates[4]);
             Mark(*gates[0]);
         }},
        {"signals, one twice",
         [&] {
             Mark(*nets[3]);
             Mark(*nets[0]);
             Mark(*nets[3]);
         }},
        {"flags cleared by other means",
         [&] {
             // The flags go without the marks being told, so from here the marks must answer
             // without gates[4] and nets[0], though both were marked before.
             gates[4]->flags.Clear(DeviceFlag::Changed);
             nets[0]->flags.Clear(SignalFlag::Changed);
         }},
        {"marked again, then pruned",
         [&] {
             Mark(*gates[4]);
             Mark(*nets[0]);
             // Losing its flag just before the pruning and marked again just after, gates[0] must
             // come back once and in its place in the list's order.
             gates[0]->flags.Clear(DeviceFlag::Changed);
             PruneUndoMarks();
             Mark(*gates[0]);
         }},
        {"a text",
         [&] {
             SxmAddMiscText(*design, 1, {}, {}, {0, 2800}, "Note", RedrawMode::None);
             Mark(*design->firstText);
             EXPECT_TRUE(AnyItemMarked());
         }},
        {"copies of marked records, freed",
         [&] { DisposeCircuit(CopyToNewCircuit(*design, CopyMode::SubCircuit, design)); }},
        {"the marked records freed, and new ones made and marked",
         [&] {
             // By now gates 0, 1 and 4, nets 0 and 3 and the text are marked. The later steps can
             // still use gates[5] and nets[2] because neither has been marked yet.
             DeleteObjects(*design, kAllPages, DeleteMode::Marked);
             EXPECT_FALSE(AnyItemMarked());
             Mark(Place(GateType(), {0, 5600}));
             Mark(*nets[2]);
         }},
        {"a second circuit, marked, then the first cleared",
         [&] {
             other = CopyToNewCircuit(*design, CopyMode::SubCircuit, design);
             ASSERT_NE(other, nullptr);
             for (DeviceRec& device : DevicesOf(*other)) MarkObjChanged(*other, device);
             MarkObjChanged(*other, *other->firstSignal);
             ClearUndoMarks(*design);
             EXPECT_EQ(MarkedDevices(*other).size(),
                       static_cast<size_t>(DevicesOf(*other).Count()));
             EXPECT_EQ(MarkedSignals(*other).size(), 1U);
         }},
        {"the first marked again, and the second freed while marked",
         [&] {
             Mark(*gates[5]);
             Mark(*nets[2]);
             // The exchange sets other to null before the circuit is freed, so the check after
             // this step does not walk it.
             DisposeCircuit(std::exchange(other, nullptr));
         }},
    };
    for (const auto& s : steps) {
        s.step();
        EXPECT_EQ(MarkDisagreements(*design), "") << s.what;
        if (other) {
            EXPECT_EQ(MarkDisagreements(*other), "") << s.what;
        }
    }
    // The step before the last cleared the design's marks, so gates[5] is the one device marked
    // since.
    EXPECT_EQ(MarkedDevices(*design).size(), 1U);
    ClearUndoMarks(*design);
    EXPECT_TRUE(MarkedDevices(*design).empty());
    EXPECT_TRUE(MarkedSignals(*design).empty());
}

// The heap mostly hands a freed record's memory straight to the next record of its size, so a
// place that a freed record kept would hold the new one a second time.
TEST_F(UndoMarks, ARecordMadeWhereAFreedOneWasIsHeldOnce) {
    Mark(*gates[0]);  // The list keeps its places while it holds any record.
    const auto markedNew = [&] {
        // The record points to its circuit but is not added to the device list here, so the test
        // asks MarkedDevices directly instead of MarkDisagreements, which walks that list.
        auto* device = NewObject<DeviceRec>();
        device->circuit = design;
        Mark(*device);
        return device;
    };
    FreeObject(markedNew());
    DeviceRec* made = markedNew();
    const std::vector<DeviceRec*> marked = MarkedDevices(*design);
    EXPECT_EQ(std::count(marked.begin(), marked.end(), made), 1);
    FreeObject(made);
    EXPECT_EQ(MarkedDevices(*design), std::vector{gates[0]});
}

}  // namespace
}  // namespace drawing
