/*
 * Opens the circuits behind sub-circuit devices, edits them and checks what becomes of types,
 * instances and ports. Pushing into a device makes its circuit the current one; closing the edit
 * brings the result to the devices that share the type, each with an instance that refers to one
 * definition. The fixture supplies placing, pushing and the check of an instance against its
 * definition. Tests that expect a dialog read its id with dialogs.Take(), and where a design or a
 * name is to be chosen they set the answer in dialogs before the command runs.
 */
#include "core/paths/file_path.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/circuits/port_table.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/editing/deletion.h"
#include "modules/drawing/files/circuit_file.h"
#include "modules/drawing/files/design_files.h"
#include "modules/drawing/files/internal_file.h"
#include "modules/drawing/hierarchy/push_into.h"
#include "modules/drawing/hierarchy/redefinition.h"
#include "modules/drawing/hierarchy/sub_circuit_commands.h"
#include "modules/drawing/naming/lookup.h"
#include "modules/drawing/naming/object_names.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/types/type_devices.h"
#include "modules/drawing/types/type_list.h"
#include "modules/drawing/types/type_placing.h"
#include "resources/drawing/ids.h"
#include "tests/modules/drawing/support/design_fixture.h"
#include "tests/support/scratch_folder.h"

namespace drawing {
namespace {

// Both pointers are null until PlaceTwo or the test itself sets them. They refer to records in the
// design, so they must not be followed once the devices are deleted or the design is disposed of.
class SubCircuits : public DesignTest {
protected:
    // Gives two devices of one type record, 1400 units apart on the same row. It takes two for the
    // type to hold a definition: a single device keeps the circuit itself.
    void PlaceTwo() {
        DevTypeRec& type = MakeSubCircuitType("Cell");
        first = &Place(type, {0, 0});
        second = &Place(type, {0, 1400});
        Idle();
    }

    // Returns whatever circuit is current after the idle pass. A refused push is reported but does
    // not stop the test, which would then go on with a circuit that was not pushed into.
    CircuitRec& Push(DeviceRec& device) {
        EXPECT_TRUE(PushIntoDevice(device));
        Idle();
        return *CurrentCircuit();
    }

    void AddGate(CircuitRec& circuit) { Place(circuit, GateType(), {2800, 0}); }

    // An instance must name the type's circuit as its source and lie in the same design as its
    // device, and each of its records must stand for a device of that source. A failed first check
    // leaves only this helper, not the test that called it.
    static void ExpectInstanceOfType(const DeviceRec& device, size_t devices) {
        ASSERT_TRUE(device.subCircuit && device.subCircuit->IsInstance());
        const CircuitRec& instance = *device.subCircuit;
        EXPECT_EQ(instance.source, device.type->subCircuit);
        EXPECT_EQ(instance.design, device.circuit->design);
        EXPECT_EQ(instance.instanceDevices.size(), devices);
        for (const auto& record : instance.instanceDevices) {
            EXPECT_EQ(record->source->circuit, instance.source);
        }
        // A port that led to a device of the definition would be shared by all uses of the type,
        // so each has to lead into this very instance.
        for (const PortTableEntry& port : instance.ports) {
            EXPECT_EQ(ObjectCircuit(port.device), &instance);
        }
    }

    DeviceRec* first = nullptr;
    DeviceRec* second = nullptr;
};

TEST_F(SubCircuits, AnEditThroughOneDeviceRedefinesThemAll) {
    PlaceTwo();
    // Has to be read before the push, which gives the first device another type, as the name
    // Cell_1 shows. The old record is looked at once more after the close, when the redefined type
    // has taken the name Cell and the old one has become Cell##.
    const DevTypeRec* old = first->type;
    CircuitRec& inside = Push(*first);
    EXPECT_TRUE(HasOpenWindows(inside));
    EXPECT_EQ(first->type->name, "Cell_1");
    AddGate(inside);
    Idle();
    // The edit is still open here: a change inside the sub-circuit already counts as a change of
    // the design around it.
    EXPECT_TRUE(CircuitNeedsSave(*design));
    ASSERT_TRUE(CloseSubCircuitEdit(inside));

    EXPECT_EQ(first->type, second->type);
    EXPECT_EQ(first->type->name, "Cell");
    EXPECT_EQ(old->name, "Cell##");
    EXPECT_EQ(DevicesOf(*first->type->subCircuit).Count(), 4);
    ExpectInstanceOfType(*first, 4);
    ExpectInstanceOfType(*second, 4);
    // Both devices refer to one definition of 3 + 1 = 4 devices, but each has an instance of its
    // own.
    EXPECT_NE(first->subCircuit, second->subCircuit);
}

// There is no idle pass between the new gate and the close, so the close itself has to take in the
// change for the second device to show four devices.
TEST_F(SubCircuits, AnEditSurvivesClosingBeforeTheIdlePass) {
    PlaceTwo();
    CircuitRec& inside = Push(*first);
    AddGate(inside);
    ASSERT_TRUE(CloseSubCircuitEdit(inside));
    ExpectInstanceOfType(*second, 4);
}

TEST_F(SubCircuits, ClosingUnchangedRestoresTheSharedType) {
    PlaceTwo();
    // Counted before the push, so that a type installed only for the edit would show up as one too
    // many after an unchanged close.
    const size_t types = InstalledTypes().size();
    CircuitRec& inside = Push(*first);
    // While one device of the type is open for editing, its sibling cannot be opened as well; two
    // edits would compete for the same definition.
    EXPECT_FALSE(PushIntoDevice(*second));
    EXPECT_EQ(dialogs.Take(), std::vector{res::kOtherInstanceOpen});
    ASSERT_TRUE(CloseSubCircuitEdit(inside));

    EXPECT_EQ(first->type, second->type);
    EXPECT_EQ(InstalledTypes().size(), types);
    ExpectInstanceOfType(*first, 3);
}

TEST_F(SubCircuits, TheOnlyDeviceKeepsItsCircuitUntilThereIsASecond) {
    first = &Place(MakeSubCircuitType("Cell"), {0, 0});
    CircuitRec& inside = Push(*first);
    AddGate(inside);
    ASSERT_TRUE(CloseSubCircuitEdit(inside));
    EXPECT_EQ(first->subCircuit, &inside);
    EXPECT_EQ(first->type->subCircuit, nullptr);

    // Placing the second device is what turns the circuit into a definition: nothing else happens
    // between the null subCircuit of the type above and the two instances below.
    second = &Place(*first->type, {0, 1400});
    ExpectInstanceOfType(*first, 4);
    ExpectInstanceOfType(*second, 4);
}

TEST_F(SubCircuits, AnEditTwoLevelsDownReachesEveryUse) {
    DevTypeRec& inner = MakeSubCircuitType("Inner");
    PlaceTwo();
    CircuitRec* cell = &Push(*first);
    Place(*cell, inner, {2800, 0});
    ASSERT_TRUE(CloseSubCircuitEdit(*cell));

    // The circuit is fetched again, as this is a new edit. Its last device is the Inner placed
    // during the first one, because new devices go to the end of the list.
    cell = &Push(*first);
    CircuitRec& innermost = Push(*cell->lastDevice);
    AddGate(innermost);
    // Edits close from the inside out. The outer close is refused while the inner circuit is open,
    // and it leaves both edits as they are, so the two closes below still succeed.
    EXPECT_FALSE(CloseSubCircuitEdit(*cell));
    EXPECT_EQ(dialogs.Take(), std::vector{res::kInnerDevicesOpen});
    ASSERT_TRUE(CloseSubCircuitEdit(innermost));
    ASSERT_TRUE(CloseSubCircuitEdit(*cell));

    const InstanceDeviceRec& nested = *second->subCircuit->instanceDevices.back();
    ASSERT_NE(nested.subCircuit, nullptr);
    EXPECT_EQ(nested.subCircuit->instanceDevices.size(), 4u);
    AttrSetObjValue(*second, kFieldName, "U5");
    // The path has one part for each level: the name U5 of the outer device, # and the type name
    // for the nested device that has no name, then the name of the device inside it.
    EXPECT_EQ(ObjectNameString(nested.subCircuit->instanceDevices[0].get(), false), "U5/#Inner/A");
}

// The scrap holds a device of type Cell, and pasting it into Cell's circuit would make the type
// contain itself. The paste fails as a whole, so the circuit keeps its three devices.
TEST_F(SubCircuits, ADeviceCannotBePastedIntoItsOwnSubCircuit) {
    PlaceTwo();
    SelectDevice(*second, true, RedrawMode::None);
    ASSERT_TRUE(CopyCircuitMsg(*design, ScrapDesign(), CopyMode::Selection));
    CircuitRec& inside = Push(*first);
    EXPECT_FALSE(CopyCircuitMsg(ScrapDesign(), inside, CopyMode::Paste));
    EXPECT_EQ(dialogs.Take(), std::vector{2843});
    EXPECT_EQ(DevicesOf(inside).Count(), 3);
}

TEST_F(SubCircuits, ACopiedDeviceOutlivesItsDesign) {
    PlaceTwo();
    SelectDevice(*first, true, RedrawMode::None);
    ASSERT_TRUE(CopyCircuitMsg(*design, ScrapDesign(), CopyMode::Selection));
    // From here on first and second point to nothing. Purging the types as well leaves the scrap's
    // copy to rely on what it holds itself, its definition included.
    DisposeCircuitWithWindows(design);
    TypeListPurge();
    Idle();

    design = NewDesign(true);
    ASSERT_TRUE(CopyCircuitMsg(ScrapDesign(), *design, CopyMode::Paste));
    ExpectInstanceOfType(*design->firstDevice, 3);
    EXPECT_EQ(design->firstDevice->type->subCircuit->design, design);
}

TEST_F(SubCircuits, PastingIntoAnotherDesignGivesItTypesOfItsOwn) {
    PlaceTwo();
    SelectDevice(*first, true, RedrawMode::None);
    ASSERT_TRUE(CopyCircuitMsg(*design, ScrapDesign(), CopyMode::Selection));
    CircuitRec& other = *NewDesign(true);
    ASSERT_TRUE(CopyCircuitMsg(ScrapDesign(), other, CopyMode::Paste));

    EXPECT_NE(other.firstDevice->type, first->type);
    // Types belong to one design each. The pasted record is a different one, and only the equal
    // stamp tells that both describe the same part.
    EXPECT_EQ(other.firstDevice->type->stamp, first->type->stamp);
    ExpectInstanceOfType(*other.firstDevice, 3);
    ExpectInstanceOfType(*first, 3);
}

// A sub-circuit type whose devices were deleted is taken over by a design that is opened with it.
// It is then that design's, even before it is linked to it: the copy of the file opened next, and a
// part of the same stamp chosen for the first design again, get types of their own.
TEST_F(SubCircuits, ATypeThatAnOpenedDesignTookOverIsNotSharedFurther) {
    InstalledHooks().files = &DesignFileHooks();
    const ScratchFolder folder;
    DevTypeRec& symbol = MakeType("Sym", Function::SubCircuit, {{"A"}, {"Y", PinType::Output}});
    DeviceRec* ours[] = {&Place(symbol, {0, 0}), &Place(symbol, {0, 1400})};
    Idle();
    // Saving twice keeps the first version beside the file.
    const FilePath file(folder / "a.cct");
    ASSERT_TRUE(WriteDesign(*design, file, true));
    ASSERT_TRUE(WriteDesign(*design, file, true));
    // Takes away the devices but not the type: its stamp is still read below, so the record has to
    // outlast them.
    for (DeviceRec* device : ours) DeleteDevice(*design, *device, RedrawMode::None);
    Idle();

    // The order counts. Both files hold a type with the same stamp, and the first one opened finds
    // the type without devices and takes it, so the second needs another.
    CircuitRec* opened[] = {OpenDesign(file, {}), OpenDesign(FilePath(folder / "a.bak"), {})};
    ASSERT_NE(opened[0], nullptr);
    ASSERT_NE(opened[1], nullptr);
    std::unique_ptr<DevTypeRec> part(
        NewType("Sym", Function::SubCircuit, {{"A"}, {"Y", PinType::Output}}));
    part->stamp = symbol.stamp;
    NotifyFromBkvType(std::move(part), {});
    for (int n = 0; n < 2; ++n)
        ASSERT_TRUE(CopyCircuitMsg(PlacementDesign(), *design, CopyMode::Paste));

    std::set<const DevTypeRec*> types;
    for (CircuitRec* circuit : {opened[0], opened[1], design}) {
        types.insert(circuit->firstDevice->type);
        // A type without a circuit cannot be opened here. That is told by a dialog and is no
        // error, hence the pending code of 0.
        EXPECT_FALSE(PushIntoDevice(*circuit->firstDevice));
        EXPECT_EQ(dialogs.Take(), std::vector{res::kNoSubCircuitToOpen});
        EXPECT_EQ(circuit->firstDevice->type->design, circuit);
        EXPECT_EQ(PendingErrorCode(), 0);
        ErrorClear();
    }
    EXPECT_EQ(types.size(), 3u);
    for (CircuitRec* circuit : opened) DisposeCircuitWithWindows(circuit);
}

TEST_F(SubCircuits, PureHierarchyCreatesADefinitionWithAPortForEachPin) {
    // With this flag a push into a type without a circuit offers to create one, and the circuit
    // opened is the definition itself, not a copy for the device.
    design->designFlags = DesignFlag::PureHierarchy;
    DevTypeRec& type = MakeType("Reg", Function::SubCircuit,
                                {{"D", PinType::Bus},
                                 {"D0", PinType::Input, true},
                                 {"D1", PinType::Input, true},
                                 {"Q", PinType::Output}});
    CircuitRec& inside = Push(Place(type, {0, 0}));
    EXPECT_EQ(dialogs.Take(), std::vector{res::kAskCreateInternalCircuit});
    EXPECT_EQ(&inside, type.subCircuit);
    // Four pins give two port devices: the bus D takes D0 and D1 along, and Q stands alone. The
    // table still has four entries; the third, D1, is pin 3 of the device named D.
    EXPECT_EQ(DevicesOf(inside).Count(), 2);
    ASSERT_EQ(inside.PortCount(), 4);
    EXPECT_EQ(inside.Port(3)->device, LookupDeviceByName(inside, "D"));
    EXPECT_EQ(inside.Port(3)->pin, 3);

    DeleteDevice(inside, *LookupDeviceByName(inside, "Q"), RedrawMode::None);
    // The type still has a pin Q but the circuit no longer has a port for it. Rebuilding the table
    // names the pin in a dialog, and the circuit can be closed all the same.
    BuildPortTable(inside, true);
    EXPECT_EQ(dialogs.Take(), std::vector{res::kPortsUnmatched});
    EXPECT_EQ(dialogs.lastText, "Q");
    EXPECT_TRUE(CloseSubCircuitEdit(inside));
}

TEST_F(SubCircuits, DetachingAndAttachingMoveTheCircuitOutAndBack) {
    PlaceTwo();
    CircuitRec& inside = Push(*first);
    // The same record lives on as a design, which is why inside stays usable: one open design
    // becomes two, and attaching it below makes it one again.
    DetachSubCircuit(inside);
    EXPECT_EQ(dialogs.Take(), std::vector{res::kAskDetach});
    EXPECT_TRUE(inside.IsDesign());
    EXPECT_EQ(Designs().openDesigns.size(), 2u);
    EXPECT_EQ(second->subCircuit, nullptr);

    dialogs.chosenDesign = &inside;
    AttachSubCircuitFile(*second);
    EXPECT_EQ(Designs().openDesigns.size(), 1u);
    ASSERT_TRUE(CloseSubCircuitEdit(inside));
    ExpectInstanceOfType(*first, 3);

    // Discarding through one device clears the definition of the type, so the other device loses
    // its instance too.
    DiscardSubCircuit(*first);
    EXPECT_EQ(dialogs.Take(), std::vector{res::kAskDiscardSubCircuit});
    EXPECT_EQ(second->subCircuit, nullptr);
    EXPECT_EQ(second->type->subCircuit, nullptr);
}

// A part that only equals the device's type is another type: the design is no recursion, and the
// definition gets a new stamp when it is closed, so the two stay apart in the file too.
TEST_F(SubCircuits, ADesignWithAnEqualPartIsAttachedAndReadsBack) {
    DevTypeRec& type = MakeType("Box", Function::SubCircuit, {{"A"}, {"Y", PinType::Output}});
    DeviceRec& box = Place(type, {0, 0});
    SelectDevice(box, true, RedrawMode::None);
    ASSERT_TRUE(CopyCircuitMsg(*design, ScrapDesign(), CopyMode::Selection));
    CircuitRec& other = *NewDesign(true);
    ASSERT_TRUE(CopyCircuitMsg(ScrapDesign(), other, CopyMode::Paste));
    // The trip through the scrap gives the other design a type with an equal stamp in a record of
    // its own. Were it the same record, attaching the design would put the type inside itself.
    ASSERT_NE(other.firstDevice->type, &type);

    dialogs.chosenDesign = &other;
    AttachSubCircuitFile(box);
    ASSERT_EQ(CurrentCircuit(), &other);
    ASSERT_TRUE(CloseSubCircuitEdit(other));
    Idle();
    EXPECT_NE(other.firstDevice->type->stamp, type.stamp);

    // Written and read back in memory. The reader has only the file to tell the types apart, which
    // is where the new stamp matters.
    CircuitRec* read =
        OpenInternalDesign(*InternalFileSpec::Holding(WriteCircuitFile(*design, true)), {});
    ASSERT_NE(read, nullptr);
    const DeviceRec& copy = *read->firstDevice;
    // The only device of its type keeps the circuit itself.
    ASSERT_NE(copy.subCircuit, nullptr);
    ASSERT_NE(copy.subCircuit->firstDevice, nullptr);
    EXPECT_NE(copy.subCircuit->firstDevice->type, copy.type);
    DisposeCircuitWithWindows(read);
}

TEST_F(SubCircuits, ADeviceGivenAnotherTypeFollowsItsDefinitionOrLosesItsInstance) {
    DevTypeRec& twin = MakeSubCircuitType("Twin");
    DevTypeRec& empty = MakeType("Empty", Function::SubCircuit, {{"A"}, {"Y", PinType::Output}});
    PlaceTwo();
    CircuitRec* before = first->subCircuit;
    // The new type has a definition, so the instance record is kept and only refers to another
    // source. The next change is to a type without one, and there the instance goes.
    DevSetType(*first, twin);
    EXPECT_EQ(first->subCircuit, before);
    ExpectInstanceOfType(*first, 3);
    EXPECT_EQ(first->type, &twin);
    EXPECT_EQ(twin.firstDevice, first);

    DevSetType(*first, empty);
    EXPECT_EQ(first->subCircuit, nullptr);
    EXPECT_EQ(twin.firstDevice, nullptr);
    ExpectInstanceOfType(*second, 3);
}

TEST_F(SubCircuits, MakeUniqueGivesOneDeviceATypeAndCircuitOfItsOwn) {
    PlaceTwo();
    // A reference to the record, taken first because the command gives the device another type.
    DevTypeRec& shared = *first->type;
    dialogs.uniqueTypeName = "Mine";
    DevMakeUniqueCommand(*first);

    EXPECT_EQ(first->type->name, "Mine");
    EXPECT_EQ(second->type, &shared);
    EXPECT_EQ(TypeMaster(*first->type).name, "Mine");
    ASSERT_NE(first->subCircuit, nullptr);
    // The device is the only one of its new type and so holds the circuit itself, with the three
    // devices copied.
    EXPECT_FALSE(first->subCircuit->IsInstance());
    EXPECT_EQ(DevicesOf(*first->subCircuit).Count(), 3);
    ExpectInstanceOfType(*second, 3);
    EXPECT_TRUE(CircuitNeedsSave(*design) || design->changeRecord);

    // Cancelling the name changes nothing.
    dialogs.uniqueTypeName.reset();
    DevMakeUniqueCommand(*second);
    EXPECT_EQ(second->type, &shared);
}

TEST_F(SubCircuits, MakeUniqueInPureHierarchyCopiesTheDefinition) {
    design->designFlags = DesignFlag::PureHierarchy;
    DevTypeRec& shared = MakeSubCircuitType("Cell");
    first = &Place(shared, {0, 0});
    second = &Place(shared, {0, 1400});
    // No name is passed, so one is derived from Cell. In pure hierarchy the copied circuit goes to
    // the new type, and the device has none of its own even though it is the only one.
    ASSERT_TRUE(DevMakeTypeUnique(*first, {}));

    EXPECT_EQ(first->type->name, "Cell_1");
    ASSERT_NE(first->type->subCircuit, nullptr);
    EXPECT_NE(first->type->subCircuit, shared.subCircuit);
    EXPECT_EQ(first->type->subCircuit->owningType, first->type);
    EXPECT_EQ(DevicesOf(*first->type->subCircuit).Count(), 3);
    EXPECT_EQ(first->subCircuit, nullptr);
}

TEST_F(SubCircuits, AFailedRedefinitionLeavesTheEditWithItsDevice) {
    DevTypeRec& other = MakeSubCircuitType("Other");
    PlaceTwo();
    DevTypeRec& shared = *first->type;
    CircuitRec& inside = Push(*first);
    // A use of the type inside its own definition cannot be expanded.
    DevSetType(Place(inside, other, {2800, 0}), shared);
    Idle();
    EXPECT_FALSE(ApplyDeviceCircuitToType(*first));
    // The link must hold in both directions after the failure, or the open edit could no longer be
    // closed into its device.
    EXPECT_EQ(first->subCircuit, &inside);
    EXPECT_EQ(inside.parentDevice, first);
    ErrorClear();
}

}  // namespace
}  // namespace drawing
