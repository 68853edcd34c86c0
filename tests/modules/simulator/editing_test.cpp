// The editor may change anything between two steps. The sanitizers watch these tests for events and
// queues that still point at what has gone.
#include <algorithm>
#include <map>
#include <random>
#include <utility>

#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/hierarchy/push_into.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/signals/grouping.h"
#include "modules/drawing/signals/reconnecting.h"
#include "modules/drawing/undo/delete_objects.h"
#include "modules/drawing/undo/undo.h"
#include "modules/simulator/engine/time_step.h"
#include "modules/simulator/engine/work_queues.h"
#include "tests/modules/simulator/support/simulator_world.h"

namespace simulator {
namespace {

using enum Function;

class Editing : public SimulatorTest {
protected:
    DevTypeRec& Inverter() {
        return SubCircuitType("io", {"in", "out"},
                              [](Netlist& inner) { inner.Add(Not, "io", "in out", "3"); });
    }

    void SelectOnly(Record& object) { SxmSelectObj(&object, RedrawMode::None, {.alone = true}); }

    // Changes such as imported timing text gives a net: 1 at 10, 0 at 20, and so on to 60.
    void Stimulate(const std::string& net) {
        for (SimTime time = 10; time <= 60; time += 10) {
            EvlSetUpSignalEvent(&Net(net), nullptr, kEvlNoPin, time,
                                time % 20 ? EvlValue::High : EvlValue::Low);
        }
    }

    void Delete(Record& object) {
        SelectOnly(object);
        drawing::DeleteObjects(*design, kAllPages, drawing::DeleteMode::Selected);
    }

    void Duplicate(DeviceRec& device, LPNT offset) {
        SelectOnly(device);
        CircuitRec* copy = drawing::CopyToNewCircuit(*design, drawing::CopyMode::Selection, design);
        ASSERT_NE(copy, nullptr);
        drawing::UndoClear(*design);
        drawing::CopyCircuit(*copy, *design, drawing::CopyMode::PasteUnjoined, {.offset = offset});
        drawing::DisposeCircuitWithWindows(copy);
    }

    // The names of the queued nets, newest first.
    std::string QueuedNets(const std::map<const void*, std::string>& names) {
        std::string seen;
        ForEachQueuedNet(*design, [&](AnySignal& net) { seen += names.at(&net) + " "; });
        return seen;
    }

    // The names of the queue's records, newest first.
    template <typename Record>
    std::vector<std::string> Queued(WorkQueue<Record>& queue,
                                    const std::map<const void*, std::string>& names) {
        std::vector<std::string> seen;
        ForEachQueued(EngineOf(*design), queue,
                      [&](auto& record) { seen.push_back(names.at(&record)); });
        return seen;
    }
    static void TakeOff(std::vector<std::string>& names, const std::string& name) {
        names.erase(std::find(names.begin(), names.end(), name));
    }

    void ExpectCountsMatchTheList() {
        int targets = 0;
        int devices = 0;
        for (const EvlEvent* event = design->sim.head; event; event = event->later) {
            targets += event->target != nullptr;
            devices += event->device != nullptr;
        }
        for (const SignalRec& signal : SignalsOf(*design)) targets -= signal.state->eventCount;
        for (const DeviceRec& device : DevicesOf(*design)) devices -= device.state->eventCount;
        EXPECT_EQ(targets, 0);
        EXPECT_EQ(devices, 0);
    }
};

// The queues' order is the order of evaluation. Records taken off them leave the others where they
// were, a successor takes the place of the net it stands in for, and a queue left with nothing
// starts again empty.
TEST_F(Editing, RecordsTakenOffTheQueuesLeaveTheOthersInOrder) {
    Inputs({"in"});
    std::map<const void*, std::string> names;
    std::vector<DeviceRec*> gates;
    const auto addGate = [&](int n) {
        const std::string out = "o" + std::to_string(n);
        gates.push_back(&Add(Not, "io", "in " + out));
        names[&Net(out)] = out;
        names[gates.back()] = "g" + std::to_string(n);
    };
    for (int n = 0; n < 6; ++n) addGate(n);
    Settle();
    addGate(6);  // These two join after the wiring, so the queues keep them aside.
    addGate(7);
    names[&Net("in")] = "in";
    const auto nets = [&] { return QueuedNets(names); };
    const auto devices = [&] {
        std::string seen;
        ForEachQueuedDevice(*design, [&](AnyDevice& device) { seen += names.at(&device) + " "; });
        return seen;
    };
    for (int n = 0; n < 8; ++n) {
        EvlMarkNet(Net("o" + std::to_string(n)));
        EvlMarkDevice(*gates[static_cast<size_t>(n)]);
    }
    // Newest first; adding the last two gates queued their nets.
    ASSERT_EQ(nets(), "o5 o4 o3 o2 o1 o0 o7 in o6 ");
    ASSERT_EQ(devices(), "g5 g4 g3 g2 g1 g0 g7 g6 ");

    EvlUnqueueNet(Net("o2"));
    EvlUnqueueNet(Net("o6"));
    EvlUnqueueNet(Net("o5"), &Net("o2"));
    EvlUnqueueNet(Net("o5"));
    UnqueueDevice(*gates[3]);
    UnqueueDevice(*gates[7]);
    EXPECT_EQ(nets(), "o2 o4 o3 o1 o0 o7 in ");
    EXPECT_EQ(devices(), "g5 g4 g2 g1 g0 g6 ");

    for (const char* net : {"o7", "in", "o4", "o3", "o2", "o1", "o0"}) EvlUnqueueNet(Net(net));
    EXPECT_FALSE(HasQueuedNets(*design));
    for (DeviceRec* gate : gates) UnqueueDevice(*gate);
    EXPECT_FALSE(HasQueuedDevices(*design));
    EvlMarkNet(Net("o1"));
    EvlMarkNet(Net("o5"));
    EXPECT_EQ(nets(), "o5 o1 ");

    Set("in", '1');
    Settle();
    EXPECT_EQ(Levels({"o0", "o1", "o2", "o3", "o4", "o5", "o6", "o7"}), "00000000");
}

// Many records taken off in one edit, as a large delete does, leave the queues as taking them off
// one at a time from a plain list would: records that come back, and successors that are taken off
// in their turn, included.
TEST_F(Editing, ManyRecordsTakenOffInOneEditKeepTheQueuesInOrder) {
    Inputs({"in"});
    std::map<const void*, std::string> names;
    std::vector<std::string> model;  // Oldest first.
    const auto addGate = [&](int n) {
        const std::string out = "o" + std::to_string(n);
        names[&Add(Not, "io", "in " + out)] = "g" + std::to_string(n);
        names[&Net(out)] = out;
    };
    for (int n = 0; n < 12; ++n) addGate(n);
    Settle();
    for (int n = 12; n < 15; ++n) addGate(n);  // Kept aside, as they joined after the wiring.
    names[&Net("in")] = "in";
    const auto expected = [&] {
        std::string nets;
        for (auto name = model.rbegin(); name != model.rend(); ++name) nets += *name + " ";
        return nets;
    };
    const auto queued = [&](const std::string& net) {
        return std::ranges::find(model, net) != model.end();
    };
    const auto mark = [&](const std::string& net) {
        EvlMarkNet(Net(net));
        if (!queued(net)) model.push_back(net);
    };
    for (int n = 0; n < 15; ++n) mark("o" + std::to_string(n));
    model = {};
    ForEachQueuedNet(*design, [&](AnySignal& net) { model.insert(model.begin(), names.at(&net)); });
    ASSERT_EQ(model.size(), 16u);  // The gates added late queued the input too.

    // "a" takes a off, "a>b" puts b in its place, "+a" queues a again.
    const std::string_view edits[] = {"o3",     "o7>o1",  "o7>o14", "o12",   "+o3",    "o14>o3",
                                      "o1>o13", "+o7",    "o13",    "o0>o5", "o3",     "in>o12",
                                      "+o13",   "o12>o2", "o5",     "o10",   "o4>o10", "+o4",
                                      "o4",     "o2>o7",  "+o1",    "o9"};
    for (const std::string_view edit : edits) {
        const std::string text(edit);
        if (text.starts_with('+')) {
            mark(text.substr(1));
        } else {
            const size_t arrow = text.find('>');
            const std::string net = text.substr(0, arrow);
            std::string successor = arrow == std::string::npos ? "" : text.substr(arrow + 1);
            EvlUnqueueNet(Net(net), successor.empty() ? nullptr : &Net(successor));
            if (queued(net) && queued(successor)) successor.clear();
            for (std::string& entry : model) {
                if (entry == net) entry = successor;
            }
            std::erase(model, "");
        }
        ASSERT_EQ(QueuedNets(names), expected()) << "after " << edit;
    }
    Set("in", '1');
    Settle();
    ExpectNoInternalErrors();
}

// Records whose changes were moved away and that were given new ones, many at once: each move and
// deletion takes exactly the record's own changes, as a walk over the list finds them.
TEST_F(Editing, ChangesMovedAndDeletedInOneEditAreExactlyTheRecordsOwn) {
    constexpr int kNets = 24;
    std::vector<std::string> nets;
    for (int n = 0; n < kNets; ++n) {
        nets.push_back("s" + std::to_string(n));
        Add(Buffer, "io", nets.back() + " b" + std::to_string(n));
    }
    Add(Buffer, "io", "late seen");
    Reset();
    std::map<std::string, int> model;
    const auto stimulate = [&](const std::string& net, SimTime from, int changes) {
        for (SimTime time = from; time < from + changes; ++time) {
            EvlSetUpSignalEvent(&Net(net), nullptr, kEvlNoPin, time,
                                time % 2 ? EvlValue::High : EvlValue::Low);
        }
        model[net] += changes;
    };
    for (const std::string& net : nets) stimulate(net, 1, 6);
    stimulate("late", 100, 80);  // More than a walk from the list's end meets before it looks up.
    const auto move = [&](const std::string& from, const std::string& to) {
        EvlMoveSignalEvents(&Net(from), to.empty() ? nullptr : &Net(to));
        if (!to.empty()) model[to] += model[from];
        model[from] = 0;
    };
    for (int n = 0; n < kNets; n += 2) move(nets[n], nets[n + 1]);
    // As many new changes as were moved away.
    for (int n = 0; n < kNets; n += 4) stimulate(nets[n], 10, 6);
    for (int n = 0; n < kNets; n += 8) move(nets[n], nets[n + 3]);
    for (int n = 1; n < kNets; n += 4) move(nets[n], "");

    ExpectCountsMatchTheList();
    std::map<std::string, int> found;
    for (const EvlEvent* event = design->sim.head; event; event = event->later) {
        for (const auto& [net, changes] : model) {
            if (event->target == &Net(net)) ++found[net];
        }
    }
    std::erase_if(model, [](const auto& entry) { return entry.second == 0; });
    EXPECT_EQ(found, model);
}

// An edit that has looked its records' changes up may give them more before it moves or deletes
// them; those go with the rest, whether they wait for a net or come from a device.
TEST_F(Editing, ChangesGivenAfterAnEditLookedTheOthersUpGoWithThem) {
    std::map<std::string, DeviceRec*> devices;
    for (const char* net : {"s0", "s1", "s2", "s3"}) {
        devices[net] = &Add(Buffer, "io", std::string(net) + " b" + net);
    }
    Add(Buffer, "io", "late seen");
    Reset();
    std::map<std::string, int> toNets;
    std::map<std::string, int> fromDevices;
    const auto stimulate = [&](const std::string& net, SimTime from, int changes) {
        for (SimTime time = from; time < from + changes; ++time) {
            const EvlValue value = time % 2 ? EvlValue::High : EvlValue::Low;
            EvlSetUpSignalEvent(&Net(net), nullptr, kEvlNoPin, time, value);
            if (devices.contains(net)) EvlSetUpDeviceEvent(devices[net], 2, time, value);
        }
        toNets[net] += changes;
        if (devices.contains(net)) fromDevices[net] += changes;
    };
    for (const char* net : {"s0", "s1", "s2", "s3"}) stimulate(net, 1, 6);
    stimulate("late", 100, 80);  // More than a walk from the list's end meets before it looks up.
    EvlMoveSignalEvents(&Net("s0"), nullptr);
    EvlDeleteDeviceEvents(devices["s0"]);
    toNets["s0"] = fromDevices["s0"] = 0;
    stimulate("s1", 10, 6);
    stimulate("s2", 20, 6);

    EvlDeleteDeviceEvents(devices["s1"]);
    fromDevices["s1"] = 0;
    EvlMoveSignalEvents(&Net("s1"), &Net("s3"));
    toNets["s3"] += std::exchange(toNets["s1"], 0);
    EvlMoveSignalEvents(&Net("s2"), nullptr);
    toNets["s2"] = 0;
    ExpectCountsMatchTheList();
    std::map<std::string, int> foundToNets;
    std::map<std::string, int> foundFromDevices;
    for (const EvlEvent* event = design->sim.head; event; event = event->later) {
        for (const auto& [net, device] : devices) {
            if (event->target == &Net(net)) ++foundToNets[net];
            if (event->device == device) ++foundFromDevices[net];
        }
        if (event->target == &Net("late")) ++foundToNets["late"];
    }
    const auto withChanges = [](std::map<std::string, int> counts) {
        std::erase_if(counts, [](const auto& entry) { return entry.second == 0; });
        return counts;
    };
    EXPECT_EQ(foundToNets, withChanges(toNets));
    EXPECT_EQ(foundFromDevices, withChanges(fromDevices));
}

// A queue of which most records have been taken off drops their entries, and the rest keep their
// order, their places and the records kept aside, so that the next step goes as it would have.
TEST_F(Editing, AQueueThatDropsTheEntriesOfRecordsTakenOffKeepsTheRestInOrder) {
    constexpr int kWired = 160;
    constexpr int kCount = 200;  // The last of them join after the wiring and are kept aside.
    Inputs({"in"});
    std::map<const void*, std::string> names;
    std::vector<DeviceRec*> gates;
    const auto net = [&](int n) -> SignalRec& { return Net("o" + std::to_string(n)); };
    const auto addGate = [&](int n) {
        gates.push_back(&Add(Not, "io", "in o" + std::to_string(n)));
        names[&net(n)] = "o" + std::to_string(n);
        names[gates.back()] = "g" + std::to_string(n);
    };
    for (int n = 0; n < kWired; ++n) addGate(n);
    Settle();
    for (int n = kWired; n < kCount; ++n) addGate(n);
    names[&Net("in")] = "in";
    CircuitEngine& engine = EngineOf(*design);
    const auto walk = [&](auto& queue) { return Queued(queue, names); };
    for (int n = 0; n < kCount; ++n) {
        EvlMarkNet(net(n));
        EvlMarkDevice(*gates[static_cast<size_t>(n)]);
    }
    std::vector<std::string> nets = walk(engine.netQueue);
    std::vector<std::string> toResolve = walk(engine.resolveQueue);
    std::vector<std::string> devices = walk(engine.deviceQueue);
    const auto takeOff = TakeOff;
    // Three of each four go, among them most of those kept aside; each fifth net taken off hands
    // its place to one that went before.
    int successors = 0;
    for (int n = 0; n < kCount; ++n) {
        if (n % 4 == 1) continue;
        const std::string name = "o" + std::to_string(n);
        if (n % 5 == 0 && n >= 4 && n % 4 != 1) {
            const int before = n - 4;  // Taken off already, so free to take the place.
            const std::string successor = "o" + std::to_string(before);
            EvlUnqueueNet(net(n), &net(before));
            for (auto* names : {&nets, &toResolve}) {
                *std::find(names->begin(), names->end(), name) = successor;
            }
            ++successors;
        } else {
            EvlUnqueueNet(net(n));
            takeOff(nets, name);
            takeOff(toResolve, name);
        }
        UnqueueDevice(*gates[static_cast<size_t>(n)]);
        takeOff(devices, "g" + std::to_string(n));
    }
    ASSERT_GT(successors, 0);
    EXPECT_EQ(walk(engine.netQueue), nets);
    EXPECT_EQ(walk(engine.resolveQueue), toResolve);
    EXPECT_EQ(walk(engine.deviceQueue), devices);
    // The entries of the records taken off have gone.
    EXPECT_LT(engine.netQueue.Size(), 2 * nets.size());
    EXPECT_LT(engine.resolveQueue.Size(), 2 * toResolve.size());
    EXPECT_LT(engine.deviceQueue.Size(), 2 * devices.size());

    // The places are true of the queues as they now are.
    for (const int n : {1, 9, 197, 5}) {
        const std::string name = "o" + std::to_string(n);
        EvlUnqueueNet(net(n));
        takeOff(nets, name);
        takeOff(toResolve, name);
        UnqueueDevice(*gates[static_cast<size_t>(n)]);
        takeOff(devices, "g" + std::to_string(n));
    }
    EvlUnqueueNet(net(13), &net(2));
    for (auto* names : {&nets, &toResolve}) *std::find(names->begin(), names->end(), "o13") = "o2";
    EXPECT_EQ(walk(engine.netQueue), nets);
    EXPECT_EQ(walk(engine.resolveQueue), toResolve);
    EXPECT_EQ(walk(engine.deviceQueue), devices);

    Set("in", '1');
    Settle();
    EXPECT_EQ(Levels({"o0", "o2", "o13", "o159", "o160", "o199"}), "000000");
}

// The lookups that an edit of many records makes are given back between edits; the next edit makes
// them again from the queues and the list as they are by then, records kept aside among them.
TEST_F(Editing, EditsAfterTheirLookupsWereGivenBackTakeOffExactlyTheirRecords) {
    constexpr int kWired = 40;
    constexpr int kCount = 60;
    Inputs({"in"});
    std::map<const void*, std::string> names;
    std::vector<DeviceRec*> gates;
    const auto net = [&](int n) -> SignalRec& { return Net("o" + std::to_string(n)); };
    for (int n = 0; n < kCount; ++n) {
        if (n == kWired) Settle();
        gates.push_back(&Add(Buffer, "io", "in o" + std::to_string(n)));
        names[&net(n)] = "o" + std::to_string(n);
        names[gates.back()] = "g" + std::to_string(n);
    }
    names[&Net("in")] = "in";
    CircuitEngine& engine = EngineOf(*design);
    const auto walk = [&](auto& queue) { return Queued(queue, names); };
    std::map<std::string, int> changes;
    for (int n = 0; n < kCount; ++n) {
        EvlMarkNet(net(n));
        EvlMarkDevice(*gates[static_cast<size_t>(n)]);
        for (SimTime time = 100 + n; time < 104 + n; ++time) {
            EvlSetUpSignalEvent(&net(n), nullptr, kEvlNoPin, time,
                                time % 2 ? EvlValue::High : EvlValue::Low);
        }
        changes["o" + std::to_string(n)] = 4;
    }
    std::vector<std::string> nets = walk(engine.netQueue);
    std::vector<std::string> devices = walk(engine.deviceQueue);
    const auto takeOff = TakeOff;

    // Each round takes off wired and aside records, the first in a net's place and moving its
    // changes, the rest with their changes; between rounds the lookups go.
    const struct {
        int first, step;
    } rounds[] = {{0, 7}, {3, 7}, {5, 11}, {1, 13}};
    for (const auto& round : rounds) {
        for (int n = round.first; n < kCount; n += round.step) {
            const std::string name = "o" + std::to_string(n);
            if (std::find(nets.begin(), nets.end(), name) == nets.end()) continue;
            if (n == round.first) {
                const std::string heir = "o" + std::to_string((n + kCount / 2) % kCount);
                EvlMoveSignalEvents(&net(n), &Net(heir));
                if (std::find(nets.begin(), nets.end(), heir) == nets.end()) {
                    *std::find(nets.begin(), nets.end(), name) = heir;
                } else {
                    takeOff(nets, name);
                }
                changes[heir] += changes[name];
            } else {
                EvlMoveSignalEvents(&net(n), nullptr);
                takeOff(nets, name);
            }
            changes[name] = 0;
            UnqueueDevice(*gates[static_cast<size_t>(n)]);
            takeOff(devices, "g" + std::to_string(n));
        }
        ASSERT_EQ(walk(engine.netQueue), nets);
        ASSERT_EQ(walk(engine.deviceQueue), devices);
        ForgetEditLookups(*design);
    }

    ExpectCountsMatchTheList();
    std::map<std::string, int> found;
    for (const EvlEvent* event = design->sim.head; event; event = event->later) {
        if (event->target) ++found[names.at(event->target)];
    }
    std::erase_if(changes, [](const auto& entry) { return entry.second == 0; });
    EXPECT_EQ(found, changes);
    Set("in", '1');
    Settle();
    ExpectNoInternalErrors();
}

// Each clock has a change waiting; deleting many of them at once takes exactly their own changes
// with them, wherever those are in the list.
TEST_F(Editing, DevicesDeletedTogetherTakeOnlyTheirOwnChanges) {
    constexpr int kClocks = 300;
    std::vector<DeviceRec*> clocks;
    for (int n = 0; n < kClocks; ++n) {
        clocks.push_back(&Add(Clock, "o", "c" + std::to_string(n), n % 2 ? "10,20" : "5,15"));
    }
    Reset();
    RunUntil(25);
    const int pending = PendingEvents();
    ASSERT_GE(pending, kClocks);
    drawing::ClearSelection(*design, kAllPages, RedrawMode::None);
    for (size_t n = 0; n < clocks.size(); n += 3) {
        drawing::SelectDevice(*clocks[n], true, RedrawMode::None);
    }
    drawing::DeleteObjects(*design, kAllPages, drawing::DeleteMode::Selected);
    ExpectCountsMatchTheList();
    EXPECT_EQ(PendingEvents(), pending / 3 * 2);
    EXPECT_EQ(Trace("c1", 60), "30:0 40:1 60:0");
    EXPECT_EQ(Trace("c2", 120), "65:1 80:0 85:1 100:0 105:1 120:0");
    drawing::CctUndo(*design);
    ExpectCountsMatchTheList();
}

TEST_F(Editing, AClockThatIsDeletedAndBroughtBackGoesOn) {
    Add(Not, "io", "clock out");
    DeviceRec& clock = Add(Clock, "o", "clock", "10,20");
    Reset();
    RunUntil(100);
    Delete(clock);
    EXPECT_EQ(Trace("clock", 200), "101:Z");
    drawing::CctUndo(*design);
    const SimTime now = design->sim.time;
    RunUntil(now + 300);
    EXPECT_GT(design->sim.time, now + 300);
}

// Changes given to a net that only the deleted gate read, as imported timing text gives them, come
// back with it.
TEST_F(Editing, AStimulusOnTheNetOfADeletedGateComesBackWithIt) {
    Inputs({"k"});
    Add(Buffer, "io", "out seen");
    DeviceRec& gate = Add(Xor, "iio", "k g out");
    Set("k", '0');
    Stimulate("g");
    RunUntil(15);
    Delete(gate);
    drawing::CctUndo(*design);
    EXPECT_EQ(Trace("seen", 100), "22:0 32:1 42:0 52:1 62:0");
}

class DeletedStimulus : public Editing, public testing::WithParamInterface<std::string_view> {};

// Changes given to a net that two deleted gates read come back with them, as often as the edit is
// undone and redone.
TEST_P(DeletedStimulus, ComesBackWithTheGatesThatReadIt) {
    Inputs({"k"});
    Add(Or, "iio", "out other seen");
    DeviceRec& first = Add(Xor, "iio", "k g out");
    DeviceRec& second = Add(Xor, "iio", "k g other");
    Set("k", '0');
    Stimulate("g");
    RunUntil(15);
    SelectOnly(first);
    SxmSelectObj(&second, RedrawMode::None, {});
    drawing::DeleteObjects(*design, kAllPages, drawing::DeleteMode::Selected);
    for (const char step : GetParam()) {
        if (step == 'u') drawing::CctUndo(*design);
        if (step == 'r') drawing::CctRedo(*design);
    }
    ExpectCountsMatchTheList();
    EXPECT_EQ(Trace("seen", 100), "22:0 32:1 42:0 52:1 62:0");
}

INSTANTIATE_TEST_SUITE_P(UndoAndRedo, DeletedStimulus, testing::Values("u", "uru", "ururu"));

class DeletedChange : public Editing, public testing::WithParamInterface<SimTime> {};

// A deleted gate's change, just ahead or far ahead, leaves its time free for new events, which
// keep the order in which they are scheduled.
TEST_P(DeletedChange, LeavesItsTimeToNewEvents) {
    const SimTime delay = GetParam();
    Inputs({"in", "out"});
    DeviceRec& gate = Add(Not, "io", "in out", std::to_string(delay));
    Add(Not, "io", "in later", std::to_string(delay + 1));
    Add(Not, "io", "in soon", "1");
    Set("in", '0');
    Set("out", 'Z');
    Settle();
    ASSERT_EQ(Level("out"), '1');
    const SimTime start = design->sim.time + 1;
    Set("in", '1', 1);
    RunUntil(start);
    ASSERT_EQ(PendingEvents(), 3);
    Delete(gate);
    EXPECT_EQ(PendingEvents(), 2);

    const SimTime freed = start + delay;
    const SimTime now = design->sim.time;
    Set("out", '1', freed - now);
    Set("out", '0', freed - now);
    Set("out", '1', freed + 2 - now);
    // Without its driver the net floats from the next step on.
    EXPECT_EQ(Trace("out", freed + 10), std::to_string(start + 1) + ":Z " + std::to_string(freed) +
                                            ":0 " + std::to_string(freed + 2) + ":1");
    EXPECT_EQ(Levels({"later", "soon"}), "00");
}

INSTANTIATE_TEST_SUITE_P(NearAndFar, DeletedChange, testing::Values(3, 300, 5000));

TEST_F(Editing, ASubCircuitRunsOnWhileItIsOpen) {
    DevTypeRec& inverter = Inverter();
    Add(Clock, "o", "clock", "10,20");
    DeviceRec& block = Add(inverter, {"clock", "out"});
    Add(inverter, {"out", "-"});
    Reset();
    RunUntil(100);
    ASSERT_TRUE(drawing::PushIntoDevice(block));
    EXPECT_EQ(Trace("out", 130), "103:0 123:1");
    ASSERT_TRUE(drawing::CloseSubCircuitEdit(*block.subCircuit));
    EXPECT_EQ(Trace("out", 160), "133:0 153:1");
}

// A NAND of the clock and its inverse lets a pulse as long as the inverter's delay through, at each
// rising edge; without the inverter it sees an unknown input.
TEST_F(Editing, GatesAddedAndDeletedWhileItRunsTakeAndLeaveTheirNets) {
    Add(Clock, "o", "clock", "10,20");
    DeviceRec& inverter = Add(Not, "io", "clock inverse", "1");
    Reset();
    RunUntil(100);
    Add(Nand, "iio", "clock inverse pulses", "2");
    EXPECT_EQ(Trace("pulses", 160), "103:1 132:0 133:1");
    Delete(inverter);
    EXPECT_EQ(Trace("pulses", 220), "162:0 163:X 182:1 192:X 212:1");
}

class RandomEditing : public Editing, public testing::WithParamInterface<unsigned> {};

TEST_P(RandomEditing, LeavesNothingStale) {
    DevTypeRec& inverter = Inverter();
    for (const std::string n : {"1", "2", "3"}) {
        Add(Clock, "o", "c" + n, n + ",4");
        Add(inverter, {"c" + n, "i" + n});
        Add(Xor, "iio", "c1 i" + n + " x" + n, "7");
        Add(Spst, "bb", "x" + n + " s" + n).flags.Set(DeviceFlag::State);
        Add(Probe, "i", "s" + n);
    }
    Reset();
    std::mt19937 random(GetParam());
    for (int edit = 1; edit <= 60 && design->firstDevice; ++edit) {
        const std::vector<DeviceRec*> devices = Snapshot(DevicesOf(*design));
        const auto anyDevice = [&]() -> DeviceRec& { return *devices[random() % devices.size()]; };
        const auto anyPin = [&] {
            DeviceRec& device = anyDevice();
            return device.pins[random() % device.pins.size()];
        };
        switch (random() % 6) {
            case 0: Delete(anyDevice()); break;
            case 1: Delete(*anyPin()->signal); break;
            case 2:
                drawing::UndoClear(*design);
                SxmJoinSigToSig(anyPin(), anyPin(), {.force = true});
                break;
            case 3: Duplicate(anyDevice(), {edit * 20 * kGridStep, 0}); break;
            case 4: drawing::CctUndo(*design); break;
            default: drawing::CctRedo(*design);
        }
        ExpectCountsMatchTheList();
        for (auto steps = random() % 8; steps > 0; --steps) EvlStep(*design, EvlStepMode::Advance);
        ExpectNoInternalErrors();
        ASSERT_FALSE(HasFailure()) << "after edit " << edit;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEditing, testing::Range(1u, 7u));

// Edits between two steps while changes wait: what the design keeps of its nets, devices and pins
// must follow the records that go, come back, are copied or are shown.
class RunningEdits : public Editing {
protected:
    // Inverters from "in" to "o1".."o4", each slower than the one before; "in" rises at the time
    // answered and their outputs fall 10, 20, 30 and 40 later.
    SimTime AddSlowInverters() {
        Inputs({"in"});
        for (int n = 1; n <= 4; ++n) {
            inverters.push_back(
                &Add(Not, "io", "in o" + std::to_string(n), std::to_string(10 * n)));
        }
        Set("in", '0');
        Settle();
        const SimTime rise = design->sim.time + 1;
        Set("in", '1', 1);
        RunUntil(rise);
        return rise;
    }

    // The levels of the outputs but one at each of the four times their changes are due.
    std::string LevelsAtTheirTimes(SimTime rise, int without = 0) {
        std::string seen;
        for (int n = 1; n <= 4; ++n) {
            RunUntil(rise + 10 * n);
            if (!seen.empty()) seen += ' ';
            for (int m = 1; m <= 4; ++m) {
                if (m != without) seen += Level("o" + std::to_string(m));
            }
        }
        return seen;
    }

    std::vector<DeviceRec*> inverters;
};

struct Deletion {
    int output;  // Of o1..o4.
    bool net;    // Or else the inverter that drives it.
    const char* seen;
};

class ChangesStillDue : public RunningEdits, public testing::WithParamInterface<Deletion> {};

// Deleting a record ahead of others in the simulator's order, while their changes wait, must not
// hand those changes to another net.
TEST_P(ChangesStillDue, ReachTheirNetsAfterEarlierRecordsGo) {
    const Deletion& c = GetParam();
    const SimTime rise = AddSlowInverters();
    ASSERT_EQ(PendingEvents(), 4);
    if (c.net) {
        Delete(Net("o" + std::to_string(c.output)));
    } else {
        Delete(*inverters.at(static_cast<size_t>(c.output - 1)));
    }
    EXPECT_EQ(LevelsAtTheirTimes(rise, c.output), c.seen);
    Settle();
    Set("in", '0', 1);
    Settle();
    std::string left;
    for (int m = 1; m <= 4; ++m) {
        if (m != c.output) left += Level("o" + std::to_string(m));
    }
    EXPECT_EQ(left, "111");
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangesStillDue,
                         testing::Values(Deletion{1, false, "111 011 001 000"},
                                         Deletion{2, false, "011 011 001 000"},
                                         Deletion{1, true, "111 011 001 000"},
                                         Deletion{3, true, "011 001 001 000"}));

// Undo puts the deleted inverter back ahead of the others; redo takes it away again. Each time the
// changes that wait keep their nets and times.
TEST_F(RunningEdits, UndoAndRedoWhileChangesWaitKeepTheirNets) {
    const SimTime rise = AddSlowInverters();
    Delete(*inverters.front());
    RunUntil(rise + 10);
    EXPECT_EQ(Levels({"o2", "o3", "o4"}), "111");
    drawing::CctUndo(*design);
    RunUntil(rise + 20);
    EXPECT_EQ(Levels({"o2", "o3", "o4"}), "011");
    drawing::CctRedo(*design);
    RunUntil(rise + 30);
    EXPECT_EQ(Levels({"o2", "o3", "o4"}), "001");
    drawing::CctUndo(*design);
    RunUntil(rise + 40);
    EXPECT_EQ(Levels({"o2", "o3", "o4"}), "000");
    Set("in", '0', 1);
    Settle();
    EXPECT_EQ(Levels({"o2", "o3", "o4"}), "111");
}

// A gate whose input goes in the same edit as a device ahead of it is still the one that the next
// step evaluates.
TEST_F(RunningEdits, AGateWhoseInputGoesWithAnEarlierDeviceIsEvaluatedItself) {
    Inputs({"a", "b"});
    DeviceRec& first = Add(Not, "io", "a x1");
    Add(Not, "io", "b x2");
    Add(Not, "io", "a x3");
    Set("a", '1');
    Set("b", '1');
    Settle();
    ASSERT_EQ(Levels({"x1", "x2", "x3"}), "000");
    SignalRec& b = Net("b");
    Delete(first);
    Delete(b);
    Settle();
    EXPECT_EQ(Levels({"x2", "x3"}), "X0");
}

// A pasted copy of a running sub-circuit starts from the values of the original, but from then on
// each has its own.
TEST_F(RunningEdits, APastedSubCircuitKeepsValuesOfItsOwn) {
    DevTypeRec& inverter = Inverter();
    Inputs({"in"});
    DeviceRec& original = Add(inverter, {"in", "out"});
    Set("in", '0');
    Settle();
    ASSERT_EQ(Level("out"), '1');
    Duplicate(original, {40 * kGridStep, 0});
    ASSERT_EQ(Snapshot(DevicesOf(*design)).size(), 3u);
    DeviceRec* copy = nullptr;
    for (DeviceRec& device : DevicesOf(*design)) {
        if (&device != &original && device.subCircuit) copy = &device;
    }
    ASSERT_NE(copy, nullptr);
    SignalRec& copyOut = *copy->Pin(2)->signal->groupHead;
    ASSERT_NE(&copyOut, &Net("out"));

    Set("in", '1');
    Settle();
    EXPECT_EQ(Level("out"), '0');
    EXPECT_NE(copyOut.state->values.newValue, EvlValue::Low);
    // The copy's input floats, so its output is unknown from then on; the original's stays.
    SxmJoinSigToDevPin(original.Pin(1), copy, 1, {.force = true});
    Set("in", '0', 1);
    Settle();
    EXPECT_EQ(Level("out"), '1');
    EXPECT_EQ(Net("out").state->values.newValue, EvlValue::High);
    EXPECT_EQ(copy->Pin(2)->signal->groupHead->state->values.newValue, EvlValue::High);
}

// Sub-circuits placed on a net that is already driven read it when they are first wired: placed
// as the clock falls at 120, each level is unknown until its delay has passed.
TEST_F(RunningEdits, ASubCircuitPlacedOnADrivenNetFollowsIt) {
    DevTypeRec& inverter = Inverter();
    Add(Clock, "o", "clock", "10,20");
    Reset();
    RunUntil(100);
    Add(inverter, {"clock", "inverse"});
    Add(inverter, {"inverse", "again"});
    ASSERT_EQ(design->sim.time, 120);
    EXPECT_EQ(Trace("again", 160), "120:X 126:0 136:1 156:0");
    EXPECT_EQ(Levels({"clock", "inverse"}), "11");
}

// A push into a running sub-circuit and a pop out of it leave the instance its values.
TEST_F(RunningEdits, ASubCircuitEditedWhileItRunsGoesOn) {
    DevTypeRec& inverter = Inverter();
    Add(Clock, "o", "clock", "10,20");
    DeviceRec& block = Add(inverter, {"clock", "out"});
    Reset();
    RunUntil(100);
    ASSERT_TRUE(drawing::PushIntoDevice(block));
    CircuitRec& inside = *block.subCircuit;
    DeviceRec& gate = *inside.firstDevice;
    Delete(gate);
    drawing::CctUndo(inside);
    ASSERT_TRUE(drawing::CloseSubCircuitEdit(inside));
    EXPECT_EQ(Trace("out", 160), "103:0 123:1 133:0 153:1");
}

// A net made while the design runs keeps a history as soon as it is shown, and one shown when it
// goes leaves nothing behind.
TEST_F(RunningEdits, ANetShownAfterItWasMadeKeepsAHistory) {
    Inputs({"in"});
    Add(Not, "io", "in out", "1");
    Set("in", '0');
    Settle();
    DeviceRec& late = Add(Not, "io", "out later", "2");
    int row = 0;
    Net("later").Show(reinterpret_cast<timing::TDISPSIG*>(&row));
    Set("in", '1', 1);
    Settle();
    std::string kept;
    for (const EvlEvent* event = design->sim.head; event; event = event->later) {
        if (event->target == &Net("later")) kept += std::to_string(static_cast<int>(event->value));
    }
    EXPECT_EQ(kept, "01");
    EXPECT_EQ(Level("later"), '1');

    Set("in", '0', 1);
    RunUntil(design->sim.time + 2);
    Delete(Net("later"));
    Delete(late);
    Settle();
    Set("in", '1', 1);
    Settle();
    EXPECT_EQ(Level("out"), '0');
}

// A name that no longer joins two records of a net parts it while a change is on its way: the
// change goes on to the part that its driver is on.
TEST_F(RunningEdits, AChangeOnItsWayStaysWithItsDriverWhenANameNoLongerJoins) {
    Inputs({"in"});
    SignalRec& driven = *Add(Not, "io", "in x", "10").Pin(2)->signal;
    SignalRec& load = *Add(Not, "io", "y out").Pin(1)->signal;
    const auto name = [this](SignalRec& signal, std::string_view text) {
        drawing::AttrSetObjValueQuiet(signal, kFieldName, text, {.frame = 0});
        drawing::RegroupSignal(*design, signal);
        drawing::ConnectByName(*design, signal);
    };
    name(load, "X");
    name(driven, "X");
    ASSERT_EQ(driven.groupHead, &load);
    Set("in", '0');
    Settle();
    ASSERT_EQ(Levels({"x", "out"}), "10");

    Set("in", '1', 1);
    RunUntil(design->sim.time + 1);
    name(driven, "D");
    ASSERT_EQ(driven.groupHead, &driven);
    Settle();
    EXPECT_EQ(EvlGetSignalNewValue(&driven), EvlValue::Low);
    EXPECT_EQ(Level("out"), 'X');
}

}  // namespace
}  // namespace simulator
