/*
 * Checks that designs survive being written and read, that damaged or older files are handled, and
 * that saving protects what is on disk. Most tests build or hand-write a byte string, read it
 * through the fixture and compare the result by a text description that avoids the writer. The
 * fixture owns the last circuit read and disposes it at the next read. Dialogs, pending errors,
 * installed types and open designs are shared state, so many tests take or clear the dialogs
 * between steps.
 */
#include "modules/drawing/files/circuit_file.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>

#include "core/paths/file_path.h"
#include "framework/printing/print_control.h"
#include "modules/clients/drawing_queries.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/check/structure_check.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/circuits/pages.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/files/conversion.h"
#include "modules/drawing/files/conversion_progress.h"
#include "modules/drawing/files/design_files.h"
#include "modules/drawing/files/internal_file.h"
#include "modules/drawing/hierarchy/push_into.h"
#include "modules/drawing/queries/add_objects.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/signals/joining.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/type_list.h"
#include "platform/file_system.h"
#include "resources/drawing/ids.h"
#include "tests/modules/drawing/support/design_fixture.h"
#include "tests/support/allocation_faults.h"
#include "tests/support/file_faults.h"
#include "tests/support/scratch_folder.h"

namespace drawing {
namespace {

// A type of the function with the input A and the output Y.
std::string TwoPinType(const std::string& function, const std::string& serial = "1") {
    // The length is given because the data holds zero bytes; a conversion from a plain literal
    // would stop at the first one and yield an empty string.
    const std::string picture("\0\x0D\0\0\0\0\0\x0A\0\x1E\x11\x01\xFF", 13);
    // Literals such as "\x95" and "8C" are kept apart because a hexadecimal escape takes in every
    // hex digit that follows it, so joined they would form one oversized escape. The serial keeps
    // two types of the same function distinct within a file.
    return "(8(j1 \"T)(c(rD " + picture + "))(U" + function + " " + serial +
           ")(92 1 1(7(W0 46)(I2)(\x95"
           "8C)(h1 \"A))" +
           "(7(W1A4 46)(\x88"
           "1)(\x95"
           "8C)(h1 \"Y))))";
}

void Describe(std::ostream& out, const AttrList& list, const CircuitRec& circuit) {
    // The set sorts the entries, so two lists that hold the same attributes in a different order
    // describe alike.
    std::set<std::string> entries;
    for (const AttrEntry& entry : list) {
        if (!entry.IsLive()) continue;
        std::string text =
            std::string(AttrEntryName(entry, circuit.design->fieldTable.get())) + "=" + entry.value;
        for (const TextFrame& frame : entry.frames) text += "@" + std::to_string(frame.anchor.h);
        entries.insert(text);
    }
    for (const std::string& entry : entries) out << " [" << entry << "]";
}

// What a user could find out about a circuit, without going through the writer.
std::string Describe(const CircuitRec& circuit) {
    std::ostringstream out;
    out << circuit.PageCount() << " pages, flags " << circuit.designFlags.Bits() << '\n';
    for (const MiscTextRec& text : TextsOf(circuit)) out << text.text << text.anchor.h << '\n';
    for (const DeviceRec& device : DevicesOf(circuit)) {
        out << device.type->name << device.token << ' ' << device.page << ' ' << device.position.h
            << ',' << device.position.v << ' ' << device.delay1;
        Describe(out, device.attributes, circuit);
        // Sub-circuits are described in full at each device that uses them, so a difference at any
        // depth changes the outer string.
        if (device.subCircuit) out << '{' << Describe(*device.subCircuit) << '}';
        out << '\n';
    }
    for (const auto& device : circuit.instanceDevices) {
        // Of the instance flags only the state flags take part, so other flags may differ between
        // a design and its copy without failing a comparison.
        out << device->source->token << ':' << (device->flags & kDeviceStateFlags).Bits();
        Describe(out, device->attributes, circuit);
    }
    for (const SignalRec& signal : SignalsOf(circuit)) {
        out << signal.token << " of " << signal.groupHead->token << " in "
            << (signal.bus ? signal.bus->token : 0) << " on " << signal.page << signal.IsBus();
        Describe(out, signal.attributes, circuit);
        for (const PinRec& pin : PinsOfSignal(signal))
            out << ' ' << pin.device->token << '.' << pin.index;
        // Sorting makes the order of the segments irrelevant, while a multiset still notices a
        // doubled line. The two ends are not sorted, so a line stored the other way round counts
        // as different.
        std::multiset<std::array<int32_t, 4>> lines;
        for (const SegmentNode& s : SegmentsOf(signal))
            lines.insert({s.end1.h, s.end1.v, s.end2.h, s.end2.v});
        for (const auto& line : lines)
            out << " /" << line[0] << ',' << line[1] << ',' << line[2] << ',' << line[3];
        out << '\n';
    }
    return out.str();
}

// Owns the circuit of the latest read. A pointer that Read returned is dangling after the next
// Read, so a test that needs two circuits at once must open one of them itself.
class CircuitFile : public DesignTest {
protected:
    CircuitFile() { InstalledHooks().files = &DesignFileHooks(); }
    ~CircuitFile() override { DisposeCircuitWithWindows(read_); }

    CircuitRec* Read(std::string_view bytes, OpenOptions options = {}) {
        // The member is emptied before the old circuit goes, so if the opening below does not
        // finish, the destructor will not dispose the same circuit twice. Before the first read
        // the exchanged pointer is null.
        DisposeCircuitWithWindows(std::exchange(read_, nullptr));
        // The temporary file object lives until the end of this full expression, which covers the
        // whole opening.
        return read_ = OpenInternalDesign(*InternalFileSpec::Holding(bytes), options);
    }

    void Edit() {
        // Each edit places its gate 1400 further along, so repeated edits never coincide and every
        // saved version differs from the one before.
        Place(GateType(), {0, 1400 * ++edits_});
        Idle();
        design->flags.Set(CircuitFlag::NeedsSave);
    }

    ScratchFolder folder;

private:
    CircuitRec* read_ = nullptr;
    int edits_ = 0;
};

// The full save puts an item naming the maker ahead of the design; the other kind goes straight
// from the header to the circuit.
TEST_F(CircuitFile, OnlyAFullSaveNamesItsMaker) {
    EXPECT_TRUE(WriteCircuitFile(*design, true)
                    .starts_with("(F103 D(V(gA \"Quindarvel)(g3 \"DUV)(g4 \"TRWK))"));
    EXPECT_TRUE(WriteCircuitFile(*design, false).starts_with("(F103 D(E(G"));
}

TEST_F(CircuitFile, ReadsAFileWrittenByHand) {
    CircuitRec* read =
        Read("(F103 D" + TwoPinType("0") +
             "(E(G0)\r\n (<1(W- 8C 118)(X0 1)(\x83(g2 \"U1))) (<10001(W578 0)(I2)(X0 1))"
             "(B1(@1(?(=0 0 46 0)(>(Y1 2))(>(Y10001 1)))))))");
    ASSERT_TRUE(read);
    const DeviceRec& first = *read->firstDevice;
    // Numbers in the file are hexadecimal with the sign in front and the horizontal part first: "-
    // 8C" is -140 and "118" is 280. LPNT takes the vertical part first, hence {280, -140}.
    EXPECT_EQ(first.position, (LPNT{280, -140}));
    EXPECT_EQ(AttrGetName(first.attributes), "U1");
    EXPECT_EQ(first.type->Pin(2)->pinType, PinType::Output);
    EXPECT_EQ(read->lastDevice->orientation, Orientation::West);
    // The net in the file lists pin 2 of device 1 and pin 1 of device 10001, so both must end on
    // one signal object. Pin 1 of the first device is listed nowhere.
    EXPECT_EQ(first.Pin(2)->signal, read->lastDevice->Pin(1)->signal);
    EXPECT_TRUE(first.Pin(1)) << "a pin that the file leaves out gets a signal of its own";
}

TEST_F(CircuitFile, DamageIsReportedByItsCodeAndWhatIsWrong) {
    // Ends inside the circuit item, so each case that starts with it must supply the contents and
    // the closing parentheses.
    const std::string typed = "(F103 D" + TwoPinType("48") + "(E";
    const struct {
        std::string bytes;
        bool opens;
        std::string code;
    } cases[] = {
        {"(F103 D)", true, ""},
        {"(F104 D)", false,
         "3001\n   The file is a design of a kind that this version cannot read."},
        {"(E)", false, "3039\n   The file is not a design."},
        {"(F103 D(k))", true, "3036."},
        {"(F103 D(V(g7FFFFFFF \"x)))", false, "6\n   The file ends in the middle of an item."},
        {"(F103 D(E(1(K3E9(0)))))", true, "322B."},
        {"(F103 D(8(U0 1)(X0 2)))", false,
         "3028\n   A part in the file is a copy of a part that the file lacks."},
        {typed + "(<1(X48 1))(<1(X48 1))))", false,
         "3062\n   Two devices in the file have the same number."},
        {typed + "(<1(X48 1)(E(G0)(<1(X48 1))))))", false,
         "3061\n   A sub-circuit in the file contains itself."},
        {typed + "(<1(X48 1))(B1(@1(?(>(Y1 3)))))))", true, "304F."},
        {typed + "(B1)(C(@2)(D 1 1))))", false,
         "3033\n   A bus in the file has a member that it cannot have."},
        {"(F101" + TwoPinType("27") + "(E(<1(X27 1)(R1))))", false,
         "3063\n   The file is damaged."},
    };
    for (const auto& c : cases) {
        // Cleared for each case, since a case without damage expects an empty text and would
        // otherwise see the message of the case before.
        dialogs.lastText.clear();
        EXPECT_EQ(Read(c.bytes) != nullptr, c.opens) << c.bytes;
        EXPECT_EQ(dialogs.lastText, c.code) << c.bytes;
        // Damage that can be skipped still opens the design and gives a bare code, as in "3036.";
        // damage that cannot be skipped gives the code with a sentence and no circuit.
        const int alert = c.opens ? res::kAlertItemsSkipped : res::kAlertReadFailed;
        // The parentheses choose the constructor taking a count and a value: no alerts when no
        // code is expected, otherwise exactly one of the expected kind.
        EXPECT_EQ(dialogs.Take(), std::vector<int>(c.code.empty() ? 0 : 1, alert)) << c.bytes;
    }
}

TEST_F(CircuitFile, AUserFieldNamedLikeAStandardOneIsMergedIntoIt) {
    CircuitRec* read = Read(
        "(F103 D(\x85(\x84"
        "64)(g7 \"Package))" +
        TwoPinType("0") +
        "(E(<1(X0 1)(\x83(\x84"
        "64)(g4 \"DIP8)))))");
    ASSERT_TRUE(read);
    // The value was stored under the user field number 64, but is found under the standard field
    // because the names agree. The alert then tells the user which field was merged.
    EXPECT_EQ(AttrGetObjValueByNum(*read->firstDevice, kFieldPackage), "DIP8");
    EXPECT_EQ(dialogs.Take(), std::vector<int>{res::kAlertMergedFields});
    EXPECT_EQ(dialogs.lastText, "Package");
}

TEST_F(CircuitFile, OtherModulesHandOverBlocksThatTheFileKeeps) {
    struct Supplier {
        std::vector<std::string> blocks{"abc", "de"};
        size_t next = 0;
    } supplier;
    // Called repeatedly, handing over one block each time. When none is left it returns without
    // filling in the message, which ends the round, so the index must move on with every block.
    const auto hand = [](void*, int32_t, void* user, uint32_t, void* data) {
        auto& from = *static_cast<Supplier*>(user);
        auto& message = *static_cast<SxmNotifyMsg*>(data);
        if (from.next == from.blocks.size()) return true;
        message.blockId = static_cast<uint32_t>(from.next + 0xA1);
        const std::string& block = from.blocks[from.next++];
        message.block = {reinterpret_cast<const uint8_t*>(block.data()), block.size()};
        return true;
    };
    ASSERT_TRUE(SxmAddCctNotify(nullptr, Kind::TimingRecord, hand, &supplier, mSxmNotPACK));
    const std::string bytes = WriteCircuitFile(*design, false);
    // Taken off with the same arguments as it was added, and before the supplier goes out of
    // scope, because the registration holds a pointer to that local object.
    SxmDelCctNotify(nullptr, Kind::TimingRecord, hand, &supplier, mSxmNotPACK);
    // Block numbers and lengths are written in hexadecimal: the first block has number A1 and
    // three bytes, giving "6A1" and "r3".
    EXPECT_NE(bytes.find("(6A1(r3 abc))(6A2(r2 de))"), std::string::npos) << bytes;
    EXPECT_TRUE(Read(bytes));
    EXPECT_EQ(dialogs.Take(), std::vector<int>{});
}

TEST_F(CircuitFile, ThePrinterOfTheEnvironmentIsRead) {
    PrtControl printer;
    printer.PRTSCALESET(250);
    const PRTRECORD record = printer.PRTRECORDGET();
    const std::string block(record.begin(), record.end());
    design->printSettings = std::make_unique<PrtControl>(printer);
    // As with the blocks above, the number after the r is the length in hexadecimal, so 112A
    // stands for a printer record of 4394 bytes. The scale of 250 set earlier proves that the
    // record's contents came back too.
    EXPECT_NE(WriteCircuitFile(*design, true).find("(2(b(r112A " + block + "))"),
              std::string::npos);

    CircuitRec* read = Read("(F103 D(E(G0)(2(b(r112A " + block + ")))))");
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->printSettings);
    EXPECT_EQ(read->printSettings->PRTSCALEGET(), 250);
}

TEST_F(CircuitFile, RandomDesignsReadBackEqual) {
    // The fixed seed gives the same designs on every run, so a failure can be repeated. Adding or
    // removing a draw anywhere in the loop changes everything built after it.
    std::mt19937 random(7);
    DevTypeRec& block = MakeSubCircuitType("Block");
    CctAddPage(*design);
    // The parenthesis, line break and quote are characters that the file format itself uses, so
    // the writer has to keep them apart from its own syntax.
    AddMiscText(*design, 2, "a (note\n\"", {70, 70}, {}, {}, RedrawMode::None);
    SignalRec& bus = *NewSignal(*design, 1, true);
    SignalRec* line = &bus;
    AddSignalLine(*design, line, {-700, 0}, {-700, 700});
    RefreshObjectGeometry(bus);
    // The design keeps growing and is written and read back whole in every round, so a failure
    // appears in the first round that introduces its cause.
    for (int round = 0; round < 20; ++round) {
        const int32_t v = 2100 * round;
        // Namesakes on both pages make name groups that span them.
        const int page = 1 + static_cast<int>(random() % 2);
        const auto place = [&](DevTypeRec& type, LPNT position) -> DeviceRec& {
            return *AddDevice(*design, type, {.page = page, .position = position});
        };
        DeviceRec& gate = place(GateType(), {v, 0});
        DeviceRec& next = place(random() % 2 ? block : GateType(), {v + 700, 1400});
        SignalRec& wire = Wire(gate, 3, next, 1);
        const std::string name = "N" + std::to_string(random() % 4);
        // About two wires in three get a name, drawn from four, so names soon repeat; the rest
        // become members of the bus under a name with B in front.
        if (random() % 3) {
            AttrSetObjValue(wire, kFieldName, name, {.frame = 0});
        } else {
            MergeBusSignal(bus, &wire, "B" + name);
        }
        AttrSetObjValue(gate, "Vendor" + name, "maker", {.frame = 0});
        // Only devices of the block type have a sub-circuit. Their state and instance name belong
        // to this one use of the block and not to its definition, and must come back per instance.
        if (next.subCircuit) {
            InstanceDeviceRec& inner = *next.subCircuit->InstanceDevice(0);
            inner.flags.Set(DeviceFlag::State);
            AttrListSetByNum(inner.attributes, kFieldInstName, name, AttrFlag::KeepWithInstance);
        }
        Idle();
        const bool fullSave = round % 2 == 0;
        const std::string bytes = WriteCircuitFile(*design, fullSave);
        // The counting pass has to agree with the writer byte for byte, in both kinds of save.
        ASSERT_EQ(CountCircuitFile(*design, fullSave), bytes.size());
        CircuitRec* read = Read(bytes);
        ASSERT_TRUE(read);
        ASSERT_EQ(Describe(*read), Describe(*design));
        RunStructureCheck(*read);
        ASSERT_EQ(dialogs.Take(), std::vector<int>{}) << dialogs.lastText;
    }
}

TEST_F(CircuitFile, ANameGroupKeepsItsPages) {
    DevTypeRec& connector = MakeType("Page", Function::PageConnector, {{"P"}});
    CctAddPage(*design);
    for (const int page : {1, 2}) {
        editor.OpenPageWindow(*design, page, true, {});
        // Both connectors have the same position on different pages, so they are joined by the
        // name CLK alone and not by touching.
        DeviceRec& device = *AddDevice(*design, connector, {.page = page, .position = {0, 70000}});
        AttrSetObjValue(*device.Pin(1)->signal, kFieldName, "CLK", {.frame = 0});
    }
    CircuitRec* read = Read(WriteCircuitFile(*design, true));
    ASSERT_TRUE(read);
    EXPECT_EQ(Describe(*read), Describe(*design));
    // The second signal must keep its own page and still share the group head of the first, so the
    // group spans the pages without being merged into one signal.
    const SignalRec& second = *read->lastDevice->Pin(1)->signal;
    EXPECT_EQ(second.page, 2);
    EXPECT_EQ(second.groupHead, read->firstDevice->Pin(1)->signal->groupHead);
}

TEST_F(CircuitFile, APortListIsReadWithoutTheCircuit) {
    const std::string bytes =
        "(F103 D(92(7(\x88"
        "0)(h1 \"A))(7(\x88"
        "1)(h1 \"Y)))" +
        TwoPinType("0") + "(E(<1(X0 1))))";
    // Only the list of ports ahead of the type is used: the devices found are port connectors
    // named A and Y, and not the device that the circuit item holds.
    CircuitRec* read = Read(bytes, {.portListOnly = true});
    ASSERT_TRUE(read);
    std::set<std::string> ports;
    for (const DeviceRec& device : DevicesOf(*read)) {
        EXPECT_TRUE(IsPortConnector(&device));
        ports.emplace(AttrGetName(device.attributes));
    }
    EXPECT_EQ(ports, (std::set<std::string>{"A", "Y"}));
}

// The parameters are the hierarchy mode, the number of devices of the edited type, and whether the
// sub-circuit is still open when the design is saved.
class EditedSubCircuit : public CircuitFile,
                         public testing::WithParamInterface<std::tuple<DesignFlags, int, bool>> {};

TEST_P(EditedSubCircuit, KeepsItsEditThroughSaveAndRevert) {
    const auto [mode, count, leftOpen] = GetParam();
    // Replaces only the bits of the hierarchy mode and keeps the design's other flags.
    design->designFlags = design->designFlags.Without(kHierarchyModeFlags) | mode;
    DevTypeRec& block = MakeSubCircuitType("Block");
    for (int n = 0; n < count; ++n) Place(block, {1400 * n, 0});
    Idle();
    // Cleared once the devices are placed, so the need to save that is checked later can only come
    // from the work inside the sub-circuit.
    design->flags.Clear(CircuitFlag::NeedsSave);
    ASSERT_TRUE(PushIntoDevice(*design->firstDevice));
    Idle();
    CircuitRec& inner = *Designs().currentCircuit;
    inner.Page(1)->savedWindowRect = {0, 0, 4200, 4200};
    Place(inner, GateType(), {4200, 0});
    Idle();
    // Taken while the sub-circuit is surely there, since closing the edit below may end the life
    // of the circuit that inner refers to.
    const auto devicesInside = DevicesOf(inner).Count();
    // The edit was made in the inner circuit, yet it is the outer design that must ask to be
    // saved.
    EXPECT_TRUE(CircuitNeedsSave(*design));
    if (!leftOpen) {
        ASSERT_TRUE(CloseSubCircuitEdit(inner));
    }

    ASSERT_TRUE(WriteDesign(*design, FilePath(folder / "a.cct"), true));
    RevertDesign(*design);
    ASSERT_EQ(Designs().openDesigns.size(), 1u);
    // The revert replaces the circuit object, so the fixture's pointer is fetched again from the
    // list of open designs. The list must hold exactly one, which also shows that the old design
    // is gone.
    design = Designs().openDesigns.front();
    Idle();
    EXPECT_FALSE(CircuitNeedsSave(*design));
    // A pure hierarchy edits the definition itself, whose window the file does not record.
    if (leftOpen && !mode.Has(DesignFlag::PureHierarchy)) {
        CircuitRec& reopened = *DevGetSubCircuit(*design->firstDevice);
        ASSERT_TRUE(HasOpenWindows(reopened));
        ASSERT_TRUE(CloseSubCircuitEdit(reopened));
        Idle();
    }
    ASSERT_EQ(DevicesOf(*design).Count(), count);
    for (DeviceRec& device : DevicesOf(*design)) {
        // An edit through one device must reach the others of its type, so with two devices both
        // share one type and hold the same number of devices inside.
        EXPECT_EQ(device.type, design->firstDevice->type);
        EXPECT_EQ(DevicesOf(*DevGetSubCircuit(device)->source).Count(), devicesInside);
    }
    RunStructureCheck(*design);
}

// Three modes, two device counts and two ways of closing make twelve runs.
INSTANTIATE_TEST_SUITE_P(Modes, EditedSubCircuit,
                         testing::Combine(testing::Values(DesignFlags(),
                                                          DesignFlags(DesignFlag::Flat),
                                                          DesignFlags(DesignFlag::PureHierarchy)),
                                          testing::Values(1, 2), testing::Bool()));

TEST_F(CircuitFile, EveryTruncationFailsAndLeavesNothingBehind) {
    Place(MakeSubCircuitType("Block"), {0, 0});
    // Drops types that nothing uses before the snapshot is taken, so a later difference in the
    // installed types can only stem from a failed read.
    TypeListPurge();
    const std::string bytes = WriteCircuitFile(*design, false);
    const std::string before = Describe(*design);
    const auto types = InstalledTypes();
    // Tries every length from nothing up to one byte short. Each must fail with exactly one dialog
    // and leave no type installed, so a cut at any point is noticed and undone.
    for (size_t size = 0; size < bytes.size(); ++size) {
        ASSERT_FALSE(Read(bytes.substr(0, size))) << size;
        ASSERT_EQ(dialogs.Take().size(), 1u) << size;
        ASSERT_EQ(InstalledTypes(), types) << size;
    }
    EXPECT_EQ(Describe(*design), before);
}

TEST_F(CircuitFile, AReadThatRunsOutOfMemoryFailsSaysSoAndLeavesNothingBehind) {
    Place(GateType(), {0, 0});
    Place(GateType(), {0, 1400});
    TypeListPurge();
    const std::string bytes = WriteCircuitFile(*design, false);
    const std::string before = Describe(*design);
    const auto types = InstalledTypes();
    int failures = 0;
    // Each round lets a later allocation fail, starting with the first, until a read finishes
    // without meeting the fault. The break skips the increment, so failures ends as the number of
    // failed reads.
    for (bool struck = true; struck; ++failures) {
        // Made outside the scope of the fault, so that its own allocations do not use up the count
        // and only the reading is put to the test.
        const auto file = InternalFileSpec::Holding(bytes);
        CircuitRec* read = nullptr;
        {
            // The inner scope ends the fault before anything is asserted, because the checks
            // allocate as well.
            const AllocationFault fault(failures + 1);
            read = OpenInternalDesign(*file, {});
            struck = fault.Struck();
        }
        if (!struck) {
            EXPECT_TRUE(read);
            DisposeCircuitWithWindows(read);
            break;
        }
        ASSERT_FALSE(read) << failures;
        ASSERT_EQ(dialogs.Take(), std::vector<int>{0}) << failures;
        ASSERT_EQ(dialogs.lastText, "Memory Full: 1182") << failures;
        ASSERT_EQ(InstalledTypes(), types) << failures;
    }
    // Guards the loop itself: if the fault never struck, the first read would succeed and the
    // checks on failure would never run.
    EXPECT_GT(failures, 50);
    EXPECT_EQ(Describe(*design), before);
}

TEST_F(CircuitFile, AnOlderGroupBecomesASubCircuitWithPorts) {
    CircuitRec* read =
        Read("(F101" + TwoPinType("27") + TwoPinType("D") +
             "(E(<1(X27 1)(R2)(3(g13 \"pkg=DIP8; Mine = x;)))(<2(G4000)(W578 0)(XD 1))"
             "(B1(@1(?(>(Y1 1))(>(Y2 1)))))(B2(@2(?(>(Y1 2))(>(Y2 2)))))))");
    ASSERT_TRUE(read) << dialogs.lastText;
    // The file has two devices, but the member moved into the sub-circuit of the group's device,
    // leaving one at the top.
    ASSERT_EQ(DevicesOf(*read).Count(), 1);
    const DeviceRec& device = *read->firstDevice;
    // The old text "pkg=DIP8; Mine = x;" is split at the semicolons and stripped of spaces: pkg
    // becomes the standard package field, and the unknown name becomes a user field.
    EXPECT_EQ(AttrGetObjValueByNum(device, kFieldPackage), "DIP8");
    EXPECT_EQ(AttrGetObjValueByName(device, "Mine"), "x");

    const CircuitRec* inner = device.type->subCircuit;
    ASSERT_TRUE(inner);
    ASSERT_EQ(inner->PortCount(), 2);
    const DeviceRec& buffer = *inner->firstDevice;
    EXPECT_EQ(buffer.type->function, Function::Buffer);
    for (int pin = 1; pin <= 2; ++pin) {
        ASSERT_TRUE(inner->Port(pin)->device);
        // Each port must lead to the pin of the buffer with the same number, 1 to the input and 2
        // to the output. The comparison is by group head because the two signals may be joined
        // without being one object.
        EXPECT_EQ(inner->Port(pin)->device->Source().Pin(1)->signal->groupHead,
                  buffer.Pin(pin)->signal->groupHead);
    }
    RunStructureCheck(*read);
    EXPECT_EQ(dialogs.Take(), std::vector<int>{}) << dialogs.lastText;
}

TEST_F(CircuitFile, NestedOlderGroupsBecomeNestedSubCircuits) {
    CircuitRec* read =
        Read("(F101" + TwoPinType("27") + TwoPinType("27", "2") + TwoPinType("D") +
             "(E(<1(X27 1)(R2))(<2(G4000)(W578 0)(X27 2)(R3))(<3(G4000)(WAF0 0)(XD 1))"
             "(B1(@1(?(>(Y1 1))(>(Y2 1))(>(Y3 1)))))(B2(@2(?(>(Y1 2))(>(Y2 2))(>(Y3 2)))))))");
    ASSERT_TRUE(read) << dialogs.lastText;
    const DeviceRec* device = read->firstDevice;
    // Goes down through device 1, whose group holds device 2, whose group holds device 3. After
    // two steps the device reached must be the buffer itself.
    for (int level = 0; level < 2; ++level) {
        const CircuitRec* inner = device->type->subCircuit;
        ASSERT_TRUE(inner) << level;
        EXPECT_EQ(inner->PortCount(), 2);
        device = inner->firstDevice;
    }
    EXPECT_EQ(device->type->function, Function::Buffer);
    RunStructureCheck(*read);
}

TEST_F(CircuitFile, AnOlderGroupThatWouldHoldItsOwnTypeIsRefused) {
    std::string holder = TwoPinType("27", "2");
    // Inserts before the closing parenthesis, so the circuit becomes part of the second type. Type
    // 27 2 then holds a device of type 27 1, and the group would put 27 2 into 27 1, closing a
    // circle.
    holder.insert(holder.size() - 1, "(E(<1(X27 1)))");
    const std::string bytes = "(F101" + TwoPinType("27") + holder +
                              "(E(<1(X27 1)(R2))(<2(G4000)(W578 0)(X27 2))"
                              "(B1(@1(?(>(Y1 1))(>(Y2 1)))))))";
    EXPECT_FALSE(Read(bytes));
    EXPECT_EQ(dialogs.Take(), std::vector<int>{res::kAlertReadFailed});
    EXPECT_EQ(dialogs.lastText, "3068\n   The design of the older version could not be converted.");
}

// A group whose own device is not drawn cannot be made into a sub-circuit: the read fails, and the
// error of the group stays pending for the structure check to report.
TEST_F(CircuitFile, AnOlderGroupWithoutADrawnDeviceFailsTheReadWithItsError) {
    // The file is cut just after the number of the first device, so the same text can be joined
    // plainly, or with the item (G4000) put on the group's own device. Reading the plain form
    // first shows that this item alone causes the failure.
    const std::string group = "(F101" + TwoPinType("27") + TwoPinType("D") + "(E(<1";
    const std::string rest =
        "(X27 1)(R2))(<2(G4000)(W578 0)(XD 1))"
        "(B1(@1(?(>(Y1 1))(>(Y2 1)))))(B2(@2(?(>(Y1 2))(>(Y2 2)))))))";
    ASSERT_TRUE(Read(group + rest)) << dialogs.lastText;
    EXPECT_EQ(PendingErrorCode(), 0);

    dialogs.lastText.clear();
    EXPECT_EQ(Read(group + "(G4000)" + rest), nullptr);
    EXPECT_EQ(dialogs.lastText, "3068\n   The design of the older version could not be converted.");
    EXPECT_EQ(dialogs.Take(), std::vector<int>{res::kAlertReadFailed});
    EXPECT_EQ(PendingErrorCode(), static_cast<ErrorCode>(-2));
    // The pending error outlives the circuit and would otherwise be met by the next test.
    ErrorClear();
}

TEST_F(CircuitFile, APortOfAnOlderGroupTakesItsTypeFromWhatDrivesItInside) {
    DevTypeRec& input = MakeType("In", Function::Buffer, {{"A"}, {"Y", PinType::Output}});
    DevTypeRec& tristate =
        MakeType("Tri", Function::TristateBuffer, {{"A"}, {"Y", PinType::Output}});
    DevTypeRec& clock = MakeType("Clk", Function::Clock, {{"Y", PinType::Input}});
    DevTypeRec& pullup = MakeType("Up", Function::Pullup, {{"Y", PinType::Pullup}});
    // Pairs of a type and a pin number that share one signal, with the port type expected for it.
    // Inputs alone give an input and a tristate output beside an input gives both directions, but
    // a plain output beside a tristate one gives an output. Clock and pullup count as drivers
    // although their pins are not declared as outputs.
    const struct {
        std::vector<std::pair<DevTypeRec*, int>> pins;
        PinType port;
    } cases[] = {
        {{{&input, 1}, {&input, 1}}, PinType::Input},
        {{{&tristate, 2}, {&input, 1}}, PinType::Bidirectional},
        {{{&clock, 1}, {&input, 1}}, PinType::Output},
        {{{&pullup, 1}}, PinType::Output},
        {{{&input, 2}, {&tristate, 2}}, PinType::Output},
    };
    int32_t row = 0;
    for (const auto& c : cases) {
        std::vector<DeviceRec*> devices;
        row += 2800;
        for (const auto& [type, pin] : c.pins) {
            devices.push_back(&Place(*type, {row, 1400 * static_cast<int32_t>(devices.size())}));
        }
        // Every further device is wired to the first, so all the pins of a case end on one signal
        // however many there are.
        for (size_t n = 1; n < devices.size(); ++n) {
            Wire(*devices[0], c.pins[0].second, *devices[n], c.pins[n].second);
        }
        const SignalRec& signal = *devices[0]->Pin(c.pins[0].second)->signal;
        EXPECT_EQ(PortTypeOfSignal(signal), c.port) << static_cast<int>(c.port);
    }
}

// What the progress display was told from the opening of the box of that title to its closing.
std::vector<std::string> ShownIn(const std::vector<std::string>& progress, std::string_view title) {
    const auto from = std::find(progress.begin(), progress.end(), "open 0 " + std::string(title));
    const auto to = std::find(from, progress.end(), "close");
    // Includes the closing entry when there is one. If no box of that title was opened, the search
    // for "close" starts at the end too, and the result is empty.
    return {from, to == progress.end() ? to : to + 1};
}

TEST_F(CircuitFile, TheConversionShowsItsProgressByGroupsStepsAndDevices) {
    const std::string kTitle = "Quindarvel Circuit Conversion...";
    const auto box = [&](std::vector<int> values) {
        std::vector<std::string> lines{"open 0 " + kTitle};
        for (const int value : values) lines.push_back(std::to_string(value) + "/10000");
        lines.emplace_back("close");
        return lines;
    };
    // Devices and groups share the first 7500 of 10000, and the final steps bring it to 8500 and
    // 10000. Two plain devices thus take 3750 each. With one group and its member, the share of a
    // sixth is 1250. Repeated values are steps that were reported without moving the display.
    const struct {
        std::string bytes;
        std::vector<std::string> shown;
    } cases[] = {
        // Two devices and no group: each device is half of the three quarters.
        {"(F101" + TwoPinType("D") + "(E(<1(XD 1))(<2(W578 0)(XD 1))))",
         box({3750, 7500, 7500, 8500, 10000})},
        // A group and its member: the group takes 5/6 of the three quarters, step by step.
        {"(F101" + TwoPinType("27") + TwoPinType("D") +
             "(E(<1(X27 1)(R2))(<2(G4000)(W578 0)(XD 1))"
             "(B1(@1(?(>(Y1 1))(>(Y2 1)))))(B2(@2(?(>(Y1 2))(>(Y2 2)))))))",
         box({1250, 2500, 3750, 5000, 6250, 7500, 7500, 7500, 8500, 10000})},
        // A group in a group: the steps of both depths count while the inner one is converted.
        {"(F101" + TwoPinType("27") + TwoPinType("27", "2") + TwoPinType("D") +
             "(E(<1(X27 1)(R2))(<2(G4000)(W578 0)(X27 2)(R3))(<3(G4000)(WAF0 0)(XD 1))"
             "(B1(@1(?(>(Y1 1))(>(Y2 1))(>(Y3 1)))))(B2(@2(?(>(Y1 2))(>(Y2 2))(>(Y3 2)))))))",
         box({666, 1333, 2000, 2666, 3499, 4166, 4833, 5499, 5499, 6166, 6832, 7499, 7500, 7500,
              8500, 10000})},
    };
    for (const auto& c : cases) {
        editor.progress.clear();
        ASSERT_TRUE(Read(c.bytes, {.withWindows = true})) << dialogs.lastText;
        EXPECT_EQ(ShownIn(editor.progress, kTitle), c.shown) << c.bytes;
        EXPECT_EQ(dialogs.Take(), std::vector<int>{res::kAlertFileConverted});
    }
    editor.progress.clear();
    // The same file as the first case, now read without windows: it is converted as before but
    // must not open a progress box.
    ASSERT_TRUE(Read(cases[0].bytes));
    EXPECT_EQ(ShownIn(editor.progress, kTitle), std::vector<std::string>{}) << "without windows";
}

TEST_F(CircuitFile, TheConversionProgressNeverGoesBack) {
    using Final = ConversionProgress::FinalStep;
    ConversionProgress progress(*design, false);
    progress.Step(Final::ConnectionsRepaired);
    EXPECT_EQ(progress.Shown(), 8500);
    // A step that comes out of turn does not fall back to its usual mark: from 8500 it moves on to
    // 8550. Once 10000 has been reached, the same step shows 9900, so the display does not claim
    // to be finished while work is still reported.
    progress.Step(Final::GroupsConverted);
    EXPECT_EQ(progress.Shown(), 8550);
    progress.Step(Final::DefinitionsCleaned);
    EXPECT_EQ(progress.Shown(), 10000);
    progress.Step(Final::GroupsConverted);
    EXPECT_EQ(progress.Shown(), 9900) << "a step back after the end stops short of it";
    // No devices are left to count here, so a further one does not move the display.
    progress.PlainDevice();
    EXPECT_EQ(progress.Shown(), 9900);
}

TEST_F(CircuitFile, AnOlderDefinitionGetsItsPortsUnderItsOwnProgressBox) {
    std::string block = TwoPinType("27");
    // Places a circuit inside the type by inserting ahead of its last parenthesis. The type then
    // arrives as an older definition with contents, which is converted on its own and not as a
    // group.
    block.insert(block.size() - 1, "(E(<1(XD 1)))");
    ASSERT_TRUE(Read("(F101" + TwoPinType("D") + block + "(E(<1(X27 1))))", {.withWindows = true}))
        << dialogs.lastText;
    EXPECT_EQ(
        ShownIn(editor.progress, "Quindarvel Type Conversion..."),
        (std::vector<std::string>{"open 0 Quindarvel Type Conversion...", "100/100", "close"}));
    EXPECT_EQ(dialogs.Take(), std::vector<int>{res::kAlertFileConverted});
}

// The repair runs when something is missing or left over, such as an empty signal. Then a wire that
// says it is a stub, and the stubs of a hidden device, become wires.
TEST_F(CircuitFile, TheConnectionRepairMakesWiresOfStubsThatNoDrawnPinClaims) {
    // Three stubs stand for the marked wire and one at each of the two pins. The repair turns the
    // marked wire back, leaving two, and with the second gate hidden also that gate's stub,
    // leaving one. Without an empty signal nothing runs and all three stay.
    const struct {
        bool emptySignal;
        bool hidden;
        int stubsLeft;
    } cases[] = {{false, false, 3}, {false, true, 3}, {true, false, 2}, {true, true, 1}};
    int32_t row = 0;
    for (const auto& c : cases) {
        row += 7000;
        DeviceRec& gate = Place(GateType(), {row, 0});
        DeviceRec& other = Place(GateType(), {row, 2800});
        SignalRec& signal = Wire(gate, 3, other, 1);
        for (SegmentNode& entry : SegmentsOf(signal)) {
            // The list also holds the pins themselves, so the kind is checked to mark a real wire,
            // and only the first one found.
            if (entry.kind == Kind::Segment) {
                entry.segFlags.Set(SegmentFlag::PinStub);
                break;
            }
        }
        if (c.emptySignal) NewSignal(*design, 1, false);
        other.flags.Set(DeviceFlag::Hidden, c.hidden);
        Idle();
        // Cleared last, after the idle work, so that the flag afterwards tells whether the repair
        // did anything.
        design->flags.Clear(CircuitFlag::StructureChanged);

        RepairConnections(*design);
        const int label = 2 * c.emptySignal + c.hidden;
        EXPECT_EQ(design->flags.Has(CircuitFlag::StructureChanged), c.emptySignal) << label;
        int stubs = 0;
        bool otherHasStub = false;
        for (const SegmentNode& entry : SegmentsOf(signal)) {
            stubs += entry.segFlags.Has(SegmentFlag::PinStub);
            // Compared by address, because a pin is itself an entry in the list of segments of its
            // signal.
            otherHasStub |= &entry == other.Pin(1);
        }
        EXPECT_EQ(stubs, c.stubsLeft) << label;
        EXPECT_EQ(otherHasStub, !(c.emptySignal && c.hidden)) << label;
        // Losing its stub must not cost the hidden device its connection.
        EXPECT_EQ(other.Pin(1)->signal, &signal) << label;
        for (const SignalRec& each : SignalsOf(*design)) {
            EXPECT_TRUE(each.segments || each.firstPin) << label;
        }
        RunStructureCheck(*design);
    }
}

TEST_F(CircuitFile, AFrameOfKindTwoIsAnchoredByItsSize) {
    CircuitRec* read = Read("(F102" + TwoPinType("0") +
                            "(E(<1(X0 1)(\x83(\x82"
                            "1(\x81"
                            "8C 46)(^(\x91"
                            "8)(W46 0)))(g2 \"U1)))))");
    ASSERT_TRUE(read) << dialogs.lastText;
    const TextFrame& frame = AttrNameEntry(read->firstDevice->attributes)->frames.at(0);
    // The file gives a size of 8C by 46, which is 140 by 70, and an origin 70 across and 0 down.
    // The far corner is then 210 across and 70 down, stored as {70, 210} with the vertical part
    // first.
    EXPECT_EQ(frame.anchor, (LPNT{70, 210}));
    EXPECT_EQ(frame.alignment, EUTLANCHOR::BottomRight);
}

TEST_F(CircuitFile, SavingKeepsThePreviousVersion) {
    // The backup replaces the extension with bak. A design already named b.bak would then be its
    // own backup, so there the extension is added once more.
    for (const auto& [name, backup] : {std::pair("a.cct", "a.bak"), {"b.bak", "b.bak.bak"}}) {
        ASSERT_TRUE(WriteDesign(*design, FilePath(folder / name), true));
        const std::string first = folder.Read(name);
        Edit();
        ASSERT_TRUE(SaveDesign(*design));
        EXPECT_EQ(folder.Read(backup), first);
        EXPECT_NE(folder.Read(name), first);
        EXPECT_FALSE(CircuitNeedsSave(*design));
    }
}

// Another copy of the program that saved the same design, or any other program, may have written
// the file since this one read or wrote it.
TEST_F(CircuitFile, ASaveAsksBeforeReplacingAFileThatChangedOnDisk) {
    const std::string theirs = "(F103 their version)";
    // Three ways in which the file at the path can become another: new contents in the same file,
    // a different file moved onto the name, and a link that leads elsewhere.
    const struct {
        const char* how;
        std::function<void(const std::string& path)> change;
    } changes[] = {
        {"written in place", [&](const std::string& /*path*/) { folder.Write("a.cct", theirs); }},
        {"replaced",
         [&](const std::string& path) {
             ASSERT_EQ(std::rename(folder.Write("new.cct", theirs).c_str(), path.c_str()), 0);
         }},
        {"made a link to another design",
         [&](const std::string& path) {
             folder.Write("other.cct", theirs);
             ASSERT_EQ(std::remove(path.c_str()), 0);
             // The target is relative, so it is resolved from the folder of the link, where
             // other.cct was just written.
             ASSERT_EQ(symlink("other.cct", path.c_str()), 0);
         }},
    };
    const FilePath path(folder / "a.cct");
    for (const auto& change : changes) {
        SCOPED_TRACE(change.how);
        // Starts each round without the file, so the first write creates it and has nothing to ask
        // about.
        std::remove(path.FILESTRINGGET().c_str());
        ASSERT_TRUE(WriteDesign(*design, path, true));
        Edit();
        change.change(path.FILESTRINGGET());

        dialogs.changedFileChoice = ChangedFileChoice::Cancel;
        EXPECT_FALSE(SaveDesign(*design));
        // One question is kept per attempt; later checks count on the list growing from here to
        // two and then three.
        EXPECT_EQ(dialogs.changedFileQuestions, std::vector<std::string>{"a.cct"});
        EXPECT_EQ(folder.Read("a.cct"), theirs);
        EXPECT_TRUE(CircuitNeedsSave(*design));

        // No, the default, asks for another name, and leaves theirs alone.
        dialogs.changedFileChoice = ChangedFileChoice::SaveElsewhere;
        dialogs.savePath = folder / "mine.cct";
        EXPECT_TRUE(SaveDesign(*design));
        EXPECT_EQ(folder.Read("a.cct"), theirs);
        EXPECT_TRUE(folder.Read("mine.cct").starts_with("(F103 D"));
        // After saving under another name the design belongs to mine.cct, so the next write to the
        // first path is a save under a new name.
        EXPECT_TRUE(design->filePath->FILECOMPARE(FilePath(folder / "mine.cct")));

        // Saved over on purpose, theirs is the backup as after any save.
        ASSERT_TRUE(WriteDesign(*design, path, true));
        EXPECT_EQ(dialogs.changedFileQuestions.size(), 2u) << "a file it did not have was asked of";
        change.change(path.FILESTRINGGET());
        dialogs.changedFileChoice = ChangedFileChoice::Replace;
        Edit();
        EXPECT_TRUE(SaveDesign(*design));
        EXPECT_TRUE(folder.Read("a.cct").starts_with("(F103 D"));
        // The version of the others is moved to the backup, so replacing it on purpose loses
        // nothing.
        EXPECT_EQ(folder.Read("a.bak"), theirs);
        EXPECT_EQ(dialogs.changedFileQuestions.size(), 3u);

        // What it wrote itself is no change.
        Edit();
        EXPECT_TRUE(SaveDesign(*design));
        EXPECT_EQ(dialogs.changedFileQuestions.size(), 3u);
        // The recorded questions and the chosen path are reset and all files removed, so the next
        // kind of change starts from an empty folder.
        dialogs.changedFileQuestions.clear();
        dialogs.savePath.clear();
        for (const char* name : {"a.cct", "a.bak", "mine.cct", "mine.bak", "other.cct"}) {
            std::remove((folder / name).c_str());
        }
    }
}

// As when two copies of the program have opened one design: the second save asks.
TEST_F(CircuitFile, OfTwoOpenedVersionsOfOneFileTheSecondToBeSavedAsks) {
    const FilePath path(folder / "a.cct");
    ASSERT_TRUE(WriteDesign(*design, path, true));
    // Both circuits now know the same version of the file. Saving one of them makes the knowledge
    // of the other out of date.
    CircuitRec* other = ReadDesign(path, {});
    ASSERT_NE(other, nullptr);
    other->flags.Set(CircuitFlag::NeedsSave);
    EXPECT_TRUE(SaveDesign(*other));
    EXPECT_TRUE(dialogs.changedFileQuestions.empty());
    // Holds what the first save wrote, to show that the refused second save left it untouched.
    const std::string saved = folder.Read("a.cct");

    Edit();
    EXPECT_FALSE(SaveDesign(*design));
    EXPECT_EQ(dialogs.changedFileQuestions, std::vector<std::string>{"a.cct"});
    EXPECT_EQ(folder.Read("a.cct"), saved);
    DisposeCircuitWithWindows(other);
}

TEST_F(CircuitFile, AFailedOrKilledSaveLeavesAWholeFile) {
    const FilePath path(folder / "a.cct");
    Edit();
    // The file holds the name it is saved under.
    AttrListSetByNum(design->attributes, kFieldCctName, "a.cct");
    const std::string fresh = WriteCircuitFile(*design, true);
    // Kills the save at an ever later point until it runs through. Whatever the point, the file
    // must be entirely the old or entirely the new one, never a mixture.
    for (int n = 1;; ++n) {
        folder.Write("a.cct", "old");
        if (!RunUntilKilled(n, [&] { WriteDesign(*design, path, true); })) break;
        EXPECT_TRUE(folder.Read("a.cct") == "old" || folder.Read("a.cct") == fresh) << n;
    }
    int failures = 0;
    for (bool struck = true; struck;) {
        folder.Write("a.cct", "old");
        // Lets a later file operation fail in each round. Unlike a kill, a reported failure must
        // always leave the old contents, show one dialog and keep the design marked as unsaved and
        // without a file.
        const FileFault fault(failures + 1);
        if (WriteDesign(*design, path, true)) {
            EXPECT_EQ(folder.Read("a.cct"), fresh);
            break;
        }
        struck = fault.Struck();
        ++failures;
        EXPECT_EQ(folder.Read("a.cct"), "old");
        EXPECT_EQ(dialogs.Take().size(), 1u);
        EXPECT_TRUE(CircuitNeedsSave(*design));
        EXPECT_FALSE(design->flags.Has(CircuitFlag::HasFile));
    }
    // Makes sure that the faults really reached the save, which cannot be done in fewer than three
    // file operations.
    EXPECT_GE(failures, 3);
}

TEST_F(CircuitFile, ASaveOntoAFolderSaysThatAFolderIsInTheWay) {
    std::filesystem::create_directory(folder / "a.cct");
    EXPECT_FALSE(WriteDesign(*design, FilePath(folder / "a.cct"), true));
    EXPECT_EQ(dialogs.Take(), std::vector<int>{0});
    EXPECT_EQ(dialogs.lastText, "Writing error: 1152\n   Is a directory.");
}

TEST_F(CircuitFile, CancelAndAFailedRevertKeepTheDesign) {
    design->flags.Set(CircuitFlag::NeedsSave);
    // The question about unsaved changes is the first of the three dialogs checked below, and
    // closing is refused, so the design remains usable.
    EXPECT_FALSE(CloseDesign(*design, true));
    ASSERT_TRUE(WriteDesign(*design, FilePath(folder / "a.cct"), true));
    Edit();
    // A file cut short makes the read of the revert fail. The design in memory must therefore not
    // be given up until its replacement has been read.
    folder.Write("a.cct", "(F103");
    RevertDesign(*design);
    EXPECT_EQ(dialogs.Take(), (std::vector<int>{res::kAskDiscardChanges, res::kAlertReadFailed,
                                                res::kAlertRevertFailed}));
    EXPECT_TRUE(design->firstDevice);
}

TEST_F(CircuitFile, InternalFilesBehaveAlikeInMemoryAndOnDisk) {
    // One size on each side of the limit: just below it the contents stay in memory and no file
    // exists, and at the limit a file appears on disk.
    for (const int32_t size :
         {InternalFileSpec::kMemoryLimit - 1, InternalFileSpec::kMemoryLimit}) {
        auto file = InternalFileSpec::Create(size);
        const std::string path = file->Path();
        EXPECT_EQ(platform::FileExists(path), size == InternalFileSpec::kMemoryLimit);
        const uint8_t patch[] = {'o', 'k'};
        EXPECT_TRUE(file->Write(size - 2, patch));
        // Two bytes at size - 2 end exactly at the end of the file, while from size - 1 the second
        // would fall outside, so the write is refused instead of making the file longer.
        EXPECT_FALSE(file->Write(size - 1, patch));
        EXPECT_TRUE(file->Contents()->ends_with("ok"));
        // Releasing the object also removes its file from disk, which is why the path was copied
        // beforehand.
        file.reset();
        EXPECT_FALSE(platform::FileExists(path));
    }
    EXPECT_FALSE(InternalFileSpec::Create(-1));
    // The refused negative size leaves an error pending, which is cleared so that it does not
    // reach another test.
    ErrorClear();
}

}  // namespace
}  // namespace drawing
