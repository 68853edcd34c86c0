// What a client of the drawing module asks for when it scans or counts a design's objects.
#pragma once

#include <cstdint>
#include <functional>

#include "core/util/flags.h"
#include "modules/clients/design_codes.h"
#include "modules/clients/record.h"
#include "modules/clients/standard_fields.h"

// False stops the scan, which then fails. In instance circuits it gets the instance records.
using SxmScanProc = std::function<bool(Record& object)>;

enum class ScanScope : int16_t {
    Design = 3,        // From the design down.
    Circuit = 4,       // This level only.
    Below = 5,         // From this circuit down.
    TopLevel = 6,      // The design's own level only.
    OpenCircuits = 7,  // From this circuit down, as far as windows are open.
};

enum class ScanKind : int16_t {
    Signals = 1,  // Each name group that is no bus, once. Of a bus: its members.
    Devices = 2,
    Circuits = 3,
    Pictures = 4,
    Texts = 5,
    Types = 6,
    Pins = 7,
    Segments = 8,       // Of a signal's net.
    SignalPieces = 14,  // Every record of each name group.
    Buses = 21,
    Designs = 23,  // Of no object: the open designs.
    Nets = 25,     // Each net once, followed through the ports of sub-circuits.
};

enum class ScanFlag : uint32_t {
    SelectedOnly = 0x1,
    NonParts = 0x2,       // Breakouts and connectors too.
    Definitions = 0x4,    // The types' own circuits too.
    EachTypeOnce = 0x8,   // With Definitions.
    ClearRefCons = 0x10,  // Instead of calling the procedure.
    NumberDepths = 0x20,  // Instead of scanning: sets the types' Depth fields.
    Parents = 0x80,       // Also the devices that are descended into.
    WiresOnly = 0x100,    // Segments: no pin stubs.
    EvenIfFlat = 0x200,   // Descend in a flat design too.
};
using ScanFlags = Flags<ScanFlag>;

inline constexpr FieldNumber kNoLimitField = -1;
// As a limit field: devices whose Restrict digit asks to be reported as one part, such as
// programmed parts, are not descended into.
inline constexpr FieldNumber kReportedAsOneLimit = -2;

struct ScanOptions {
    int page = kAllPages;
    ScanScope scope = ScanScope::Circuit;
    ScanFlags flags = {};
    FieldNumber limitField = kNoLimitField;  // Devices with a value for it are not descended into.
};

enum class CountCode : int16_t {
    Pins = 1,
    Devices = 2,
    Signals = 3,
    Buses = 4,
    InputPins = 5,
    OutputPins = 6,
    SignalConnectors = 7,
    PageConnectors = 8,
    PortConnectors = 9,
    PortInputPins = 10,
    PortOutputPins = 11,
};

// The counter is increased, never cleared.
struct CountItem {
    CountCode code;
    int32_t* counter;
};
