/*
 * Keeps the device types in a singly linked list headed by firstType, and new types are pushed at
 * its head. Installing first looks for an equal type by stamp, function, pin count and name, so
 * parts read twice can share one record; the change stamp is therefore what keeps an edited copy
 * apart from its source. A second link, masterChain, ties copies to the type they were made from.
 * Disposing undoes both links before the definition and the record go, and purging repeats that
 * until a pass finds nothing to remove.
 */
#include "modules/drawing/types/type_list.h"

#include <memory>
#include <string_view>

#include "core/containers/ram_array.h"
#include "modules/clients/circuit_notifications.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/types/type_designs.h"
#include "modules/drawing/types/type_expansion.h"
#include "modules/drawing/types/type_names.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrDisposeHasDevices = 10580;
constexpr ErrorCode kErrCopyNoDesign = 10582;
constexpr ErrorCode kErrNotInMasterChain = 10584;
constexpr ErrorCode kErrDataBlockNotCopied = 61490;

DevTypeRec* firstType = nullptr;

// The sums below wrap around, and take each byte as signed.
uint32_t Signed(int value) { return static_cast<uint32_t>(value); }

// Adds the bytes of the word from the lowest up, each sign-extended: 0x01FF gives -1 + 1 = 0.
template <typename Word>
uint32_t ByteSum(Word word) {
    uint32_t sum = 0;
    for (size_t i = 0; i < sizeof word; ++i) {
        sum += Signed(static_cast<int8_t>(static_cast<uint32_t>(word) >> (8 * i)));
    }
    return sum;
}

// With a factor of 2 the character at index n weighs 2^n, so order counts: "AB" gives 65 + 132 =
// 197 and "BA" 66 + 130 = 196. The weight wraps to 0 from index 32 on. With the default factor,
// order makes no difference.
uint32_t TextSum(std::string_view text, uint32_t weightFactor = 1) {
    uint32_t sum = 0;
    uint32_t weight = 1;
    for (const char c : text) {
        sum += Signed(static_cast<int8_t>(c)) * weight;
        weight *= weightFactor;
    }
    return sum;
}

uint32_t ContentSum(const DevTypeRec& type) {
    uint32_t sum = ByteSum(type.function) + ByteSum(type.defaultParams) + TextSum(type.name, 2);
    sum += (Signed(type.PinCount()) << 23) + (Signed(type.inputCount) << 8) +
           (Signed(type.outputCount) << 16);
    // Attributes, picture and internal file count only by their presence, which adds 0 to 3; a
    // change inside one of them does not change this sum.
    sum += Signed(!type.attributes.empty() + bool(type.picture) + bool(type.internalFile));
    for (const TypePinRec& pin : type.pins) {
        sum += ByteSum(pin.endPoint.v) + ByteSum(pin.endPoint.h) + ByteSum(pin.stubLength) +
               TextSum(pin.name) + TextSum(pin.numberText);
    }
    return sum;
}

bool StampInUse(int32_t stamp) {
    for (const DevTypeRec& type : TypesFrom(firstType)) {
        if (type.stamp == stamp) return true;
    }
    return false;
}

// Returns the pointer that points at the type, be it firstType or a next field, so unlinking needs
// no special case for the head. Null means that the type is not installed.
DevTypeRec** FindListLink(const DevTypeRec& type) {
    DevTypeRec** link = &firstType;
    while (*link && *link != &type) link = &(*link)->next;
    return *link ? link : nullptr;
}

// In a copy, masterChain leads to the next copy of the same master; only in a type without a
// master is it the head of a chain.
bool HasCopies(const DevTypeRec& type) { return !type.master && type.masterChain; }

// Design, serial, marks, internal file, devices, definition and master are not taken over. When a
// duplicate fails, the half-filled copy is freed on return.
std::unique_ptr<DevTypeRec> CopyRecord(const DevTypeRec& type, int minPins) {
    auto copy = std::make_unique<DevTypeRec>();
    if (type.picture) {
        copy->picture = type.picture->PICDUPLICATE();
        if (!copy->picture) return nullptr;
    }
    if (type.dataBlock) {
        copy->dataBlock = type.dataBlock->RAMDUPLICATE();
        if (!copy->dataBlock) {
            ErrorSet(kErrDataBlockNotCopied, &type);
            return nullptr;
        }
    }
    copy->function = type.function;
    copy->inputCount = type.inputCount;
    copy->outputCount = type.outputCount;
    copy->flags = type.flags;
    copy->defaultParams = type.defaultParams;
    copy->name = type.name;
    copy->attributes = AttrCopyList(type.attributes);
    copy->symbolRect = type.symbolRect;
    copy->pins = type.pins;
    for (TypePinRec& pin : copy->pins) pin.attributes = AttrCopyList(pin.attributes);
    // Pins are only ever added: with 4 pins, a minPins of 6 appends two default ones, and a
    // minPins of 3 leaves the 4.
    if (minPins > type.PinCount()) copy->pins.resize(static_cast<size_t>(minPins));
    // Only so that the new stamp differs from it.
    copy->stamp = type.stamp;
    return copy;
}

// The design that may use the type, or null when any may.
const CircuitRec* OwnerForSharing(const DevTypeRec& type) {
    if (type.design) return type.design;
    // A definition belongs to one design, even while no device uses its type.
    if (type.subCircuit) return type.subCircuit->design;
    // The devices of a sub-circuit type lie in one design, also before the type is linked to it, as
    // after a design that was read took the type over. One that is only being placed is free.
    if (type.function != Function::SubCircuit || !type.firstDevice) return nullptr;
    const CircuitRec* owner = TypeOwnerDesign(type);
    return owner && !IsScratchDesign(*owner) ? owner : nullptr;
}

}  // namespace

std::vector<DevTypeRec*> InstalledTypes() { return Snapshot(TypesFrom(firstType)); }

DevTypeRec* FirstInstalledType() { return firstType; }

// A stamp of 0 stands for none, and TypeFindEqual matches nothing to it. An existing stamp is
// kept, as a new one would stop the type from matching equal types already installed.
void TypeChecksum(DevTypeRec& type) {
    if (type.stamp == 0)
        type.stamp = static_cast<int32_t>(ContentSum(type) + Signed(TimeStampNow()));
}

void TypeChecksumReset(DevTypeRec& type) {
    auto stamp = static_cast<int32_t>(ContentSum(type) + Signed(TimeStampNow()));
    // Counts up until the stamp is free, in unsigned arithmetic so that it may wrap. If the sum
    // comes to the old stamp 100 and an installed type has 101, the result is 102.
    while (stamp == 0 || stamp == type.stamp || StampInUse(stamp)) {
        stamp = static_cast<int32_t>(Signed(stamp) + 1);
    }
    type.stamp = stamp;
}

void TypeAssignSerial(DevTypeRec& type) {
    // With n types, one of the serials 1 to n + 1 is free.
    std::vector<bool> taken(static_cast<size_t>(TypesFrom(firstType).Count()) + 2);
    for (const DevTypeRec& other : TypesFrom(firstType)) {
        const auto serial = static_cast<size_t>(other.serial);
        // A serial beyond the table cannot affect the answer, and a negative one becomes a huge
        // size_t that fails the same test. With serials 1, 2 and 4 in use by three types of this
        // function, the type gets 3.
        if (other.function == type.function && serial < taken.size()) taken[serial] = true;
    }
    size_t serial = 1;
    while (taken[serial]) ++serial;
    type.serial = static_cast<int16_t>(serial);
}

DevTypeRec* TypeFindEqual(const DevTypeRec& type, const CircuitRec* design) {
    if (type.stamp == 0) return nullptr;
    for (DevTypeRec& other : TypesFrom(firstType)) {
        if (other.stamp != type.stamp || other.function != type.function ||
            other.PinCount() != type.PinCount() || !TypeNameMatches(other.name, type.name)) {
            continue;
        }
        const CircuitRec* owner = OwnerForSharing(other);
        // A type without an owner suits any design. When design is null, only such types match.
        if (!owner || owner == design) return &other;
    }
    return nullptr;
}

DevTypeRec* InstallUserType(CircuitRec* design, DevTypeRec& type, InstallOptions options) {
    if (design) design = design->design;
    // This test comes before the search for an equal type, because an installed type could be
    // found equal to itself or to another.
    if (FindListLink(type)) return &type;
    if (DevTypeRec* equal = TypeFindEqual(type, design)) return equal;

    // The serial is assigned before the type is linked, so that the type's own old serial does not
    // count as taken.
    TypeAssignSerial(type);
    type.next = std::exchange(firstType, &type);
    SxmNotify(mSxmNotINSTALL, Kind::Type, &type, design);
    // Runs with the type already in the list. Types nested in the definition may be installed
    // meanwhile, so the type need not still be the head afterwards.
    if (type.function == Function::SubCircuit) SettleDefinition(design, type, options);
    return &type;
}

DevTypeRec* TypeInstallExpand(CircuitRec* design, DevTypeRec& type, LibPartId libraryPart) {
    return InstallUserType(design, type, {.expand = true, .libraryPart = libraryPart});
}

// A missing design is recorded as an error, but the copy goes ahead with the design that owns the
// source.
DevTypeRec* CopyType(DevTypeRec& type, int minPins, CircuitRec* design, bool install) {
    if (!design) {
        ErrorSet(kErrCopyNoDesign, &type);
        design = TypeOwnerDesign(type);
    }
    DevTypeRec* copy = CopyRecord(type, minPins).release();
    if (!copy) return nullptr;
    // The fresh stamp matches no installed type, so InstallUserType cannot return an equal one in
    // place of the copy and leave the copy without an owner.
    TypeChecksumReset(*copy);
    if (type.design && design) copy->design = design->design;
    return install ? InstallUserType(design, *copy) : copy;
}

// The type leaves the list and its master chain before its definition is disposed of, so nothing
// reached through them meanwhile leads to a half-freed type. The devices must be gone first, since
// they point to the type.
void TypeDispose(DevTypeRec* type) {
    if (!type) return;
    if (type->firstDevice) return ErrorSet(kErrDisposeHasDevices, type);
    if (DevTypeRec** link = FindListLink(*type)) *link = type->next;
    TypeSetMaster(*type, nullptr);
    TypeDetachCopies(*type);
    DisposeCircuitWithWindows(std::exchange(type->subCircuit, nullptr));
    delete type;
}

void TypeListPurge() {
    // A definition that goes takes its devices along, which may leave more types unused.
    for (bool removed = true; removed;) {
        removed = false;
        for (DevTypeRec* type : InstalledTypes()) {
            // A master is kept while it has copies. Once its last unused copy is disposed of it
            // has none, and goes later in the same pass or in the next.
            if (type->firstDevice || HasCopies(*type) || type->marks.Has(TypeMark::Pinned))
                continue;
            TypeDispose(type);
            removed = true;
        }
    }
}

DevTypeRec& TypeMaster(DevTypeRec& type) { return type.master ? *type.master : type; }

void TypeSetMaster(DevTypeRec& type, DevTypeRec* master) {
    // One link serves as both the head of a chain and the way along it, so chains cannot nest.
    if (master) master = &TypeMaster(*master);
    // Naming one of the type's own copies as master resolves to the type itself, which counts as
    // no master; the type then keeps its copies.
    if (master == &type) master = nullptr;
    if (master == type.master) return;

    if (type.master) {
        DevTypeRec** link = &type.master->masterChain;
        while (*link && *link != &type) link = &(*link)->masterChain;
        if (*link) {
            *link = type.masterChain;
        } else {
            ErrorSet(kErrNotInMasterChain, &type);
        }
    } else {
        // A type that had no master may head a chain of its own. Its copies are let go, because
        // its masterChain is about to become a link in another chain.
        TypeDetachCopies(type);
    }
    type.master = master;
    // The new copy goes in right behind the master: M, A becomes M, type, A.
    type.masterChain = master ? std::exchange(master->masterChain, &type) : nullptr;
}

// Takes copies off the head one by one, leaving them without a master. Called on a copy it does
// nothing, so its siblings stay linked.
void TypeDetachCopies(DevTypeRec& master) {
    while (HasCopies(master)) {
        DevTypeRec& copy = *master.masterChain;
        master.masterChain = std::exchange(copy.masterChain, nullptr);
        copy.master = nullptr;
    }
}

}  // namespace drawing
