// The one list of the device types of all open designs. It owns the types installed in it.
#pragma once

#include <vector>

#include "modules/clients/lib_part_id.h"

struct CircuitRec;
struct DevTypeRec;

namespace drawing {

// Newest first; a copy, so types may be disposed of while walking it.
std::vector<DevTypeRec*> InstalledTypes();

// The newest installed type, which leads to the others; null when there is none.
DevTypeRec* FirstInstalledType();

// Computes the change stamp unless the type has one. It includes the time of day.
void TypeChecksum(DevTypeRec& type);
// Computes a new stamp, different from the old one and from that of every installed type.
void TypeChecksumReset(DevTypeRec& type);

// Gives the type the smallest serial that no installed type of its function has.
void TypeAssignSerial(DevTypeRec& type);

// The newest installed type with the same stamp, function, pin count and name that the design (a
// root, or null) may use.
DevTypeRec* TypeFindEqual(const DevTypeRec& type, const CircuitRec* design);

struct InstallOptions {
    // The definition of a sub-circuit type, which the type takes over.
    CircuitRec* definition = nullptr;
    // Look for the definition in the type's internal file or external reference.
    bool expand = false;
    // The library part being placed, beside which the definition may be looked up.
    LibPartId libraryPart = {};
};

// Returns the type, now owned by the list, or an equal one already installed; then the given one
// stays the caller's to dispose of.
DevTypeRec* InstallUserType(CircuitRec* design, DevTypeRec& type, InstallOptions options = {});
DevTypeRec* TypeInstallExpand(CircuitRec* design, DevTypeRec& type, LibPartId libraryPart);

// A copy with a stamp of its own and at least minPins pins; without devices, definition or master.
DevTypeRec* CopyType(DevTypeRec& type, int minPins, CircuitRec* design, bool install);

// Frees a type, installed or not, with all it owns. Refused while it has devices.
void TypeDispose(DevTypeRec* type);
// Disposes of every installed type without devices or copies that is not pinned.
void TypeListPurge();

// The type this one was made from, else itself.
DevTypeRec& TypeMaster(DevTypeRec& type);
void TypeSetMaster(DevTypeRec& type, DevTypeRec* master);
void TypeDetachCopies(DevTypeRec& master);

}  // namespace drawing
