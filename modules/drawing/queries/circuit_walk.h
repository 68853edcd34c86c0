// The walk over a circuit and what lies below it, on which all scans are built.
#pragma once

#include <cstdint>

#include "core/util/flags.h"
#include "modules/clients/scans.h"

namespace drawing {

enum class Visit : uint16_t {
    Devices = 0x1,
    InstanceDevices = 0x2,
    Signals = 0x4,  // Every record of each name group.
    InstanceSignals = 0x8,
    Pins = 0x10,
    InstancePins = 0x20,
    Circuits = 0x40,  // Before their contents.
};
using Visits = Flags<Visit>;
inline constexpr Visits kVisitAllDevices = {Visit::Devices, Visit::InstanceDevices};
inline constexpr Visits kVisitAllSignals = {Visit::Signals, Visit::InstanceSignals};
inline constexpr Visits kVisitAllPins = {Visit::Pins, Visit::InstancePins};
inline constexpr Visits kVisitEverything =
    kVisitAllDevices | kVisitAllSignals | kVisitAllPins | Visit::Circuits;

enum class WalkMode {
    // The first three also walk the copies kept for undo, and each type's circuit once.
    Everything = 0,
    EverythingAndScrap = 1,  // And the clipboard design, while it belongs to this design.
    DefinitionsLast = 2,     // A type's circuit after its device, not before.
    Leaves = 3,              // Devices that are descended into are not visited.
    Hierarchy = 4,           // They are.
    OpenCircuits = 5,        // Leaves, as far as windows are open.
    EachTypeOnce = 6,
    OneLevel = 7,
};

// False if the procedure stopped the walk or the records are damaged. The procedure may start
// other walks, but must not delete devices or signals.
bool ScanCircuit(CircuitRec& circuit, Visits what, WalkMode mode, const SxmScanProc& proc,
                 FieldNumber limitField = kNoLimitField);

}  // namespace drawing
