// Whether gates are assigned to packages, and the Packager's tables: one for the design, and one in
// each circuit for names that are unique within its level. Without the Packager all of it is off.
#pragma once

struct CircuitRec;
struct Record;

namespace drawing {

bool PackagerPresent();
// The Packager is there and the design is not in pure hierarchy; there, switches packaging off.
bool PackagingAvailable(CircuitRec& circuit);

bool IsPackagingOn(const CircuitRec& circuit);
// Switching on first offers to rebuild a table that is out of date.
void SetAutoPackaging(CircuitRec& circuit, bool on);
bool PackageTableValid(const CircuitRec& circuit);
void SetPackagingFlag(CircuitRec& circuit, bool tableValid);
// After an operation that the table cannot follow: tells the user and switches packaging off.
void ResetPackaging(CircuitRec& circuit);
// The same without a word: the table is marked out of date and deleted.
void AbandonPackaging(CircuitRec& circuit);
void UnpackIfNoPackager(CircuitRec& circuit);

bool LevelNamingOn(const CircuitRec& circuit);

// For a device or instance device.
bool DevicePackagable(Record& device);
bool CircuitHasPartDevices(const CircuitRec& circuit);

bool EnsureDesignPackageTable(CircuitRec& circuit);
bool EnsureLevelNameTable(CircuitRec& circuit);
bool HasLevelNameTable(const CircuitRec& circuit);
void DeleteDesignPackageTable(CircuitRec& design);
void DeleteLevelNameTable(CircuitRec& circuit);
void DeleteAllLevelNameTables(CircuitRec& circuit);

}  // namespace drawing
