// A circuit: the container of a schematic. A design is the circuit at the root of a hierarchy.
//
// An instance circuit is one device's use of a sub-circuit. Its device and signal lists are empty;
// it holds an instance record for each device and each net of its source circuit instead.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/util/flags.h"
#include "core/util/geometry.h"
#include "framework/drawing/font.h"
#include "modules/clients/attribute_records.h"
#include "modules/clients/design_codes.h"
#include "modules/clients/device_records.h"
#include "modules/clients/owned.h"
#include "modules/clients/page_records.h"
#include "modules/clients/record.h"
#include "modules/clients/signal_records.h"
#include "platform/file_system.h"

class FilePath;
class PrtControl;
struct PkgTable;
struct EvlEvent;
enum class EvlSpeed : int16_t;
namespace drawing {
struct ChangeRecord;
struct UndoRecord;
}  // namespace drawing
namespace simulator {
struct CircuitEngine;
}
namespace timing {
struct TTIMINGREC;
}

enum class CircuitFlag : uint32_t {
    ErrorReported = 0x20,  // The structure check found a problem that was not repaired.
    Fresh = 0x80,          // Just made, read or pushed into: pending changes need no saving.
    HasFile = 0x100,
    ViewChanged = 0x200,
    NeedsSave = 0x400,
    DefinitionChanged = 0x800,  // Pending until the next idle pass, as are the next two.
    InstanceChanged = 0x1000,
    StructureChanged = 0x2000,
    InstanceNeedsSave = 0x4000,
    Instance = 0x20000,
    PackageTableValid = 0x40000,
    RefConLocked = 0x80000,
    // The simulator's, from here on.
    SetUp = 0x2000000,
    OutOfScope = 0x4000000,
    Marked = 0x80000000,
};
using CircuitFlags = Flags<CircuitFlag>;
inline constexpr auto kCircuitStoredFlags = CircuitFlags::FromBits(0x34400);

enum class DesignFlag : uint32_t {
    Locked = 0x1,         // Not to be edited; set on the copies that undo keeps.
    PureHierarchy = 0x2,  // Devices have no instance circuits.
    Flat = 0x4,           // Devices go by Name, not InstName.
    ShowPageBreaks = 0x10,
    PrintHierarchy = 0x40,        // Print every circuit of the design, not only the current one.
    PrintSkipsReferenced = 0x80,  // Then pass over the circuits of devices with a page reference.
    ShowCrosshairs = 0x200,
    ShowPosition = 0x400,
    ShowDeviceFrames = 0x2000,
    AutoPackaging = 0x4000,
    LoadSubCircuits = 0x8000,  // Look for them in libraries and external files.
    ShowFreeMemory = 0x10000,
    AutoNameSignals = 0x20000,
    ShowAutoSignalNames = 0x40000,
    AutoNameDevices = 0x80000,
    ShowAutoDeviceNames = 0x100000,
    AutoPageRefs = 0x800000,
    UprightPinNumbers = 0x1000000,
    NameToolSetsDeviceInstName = 0x2000000,
    NameToolSetsSignalInstName = 0x4000000,
};
using DesignFlags = Flags<DesignFlag>;
inline constexpr DesignFlags kHierarchyModeFlags = {DesignFlag::PureHierarchy, DesignFlag::Flat};

enum class TimingFlag : uint32_t {
    DisplayOn = 0x08,
    AddAutomatically = 0x40,
    ShortNames = 0x80,
};
using TimingFlags = Flags<TimingFlag>;

// The port connector's pin that stands for one pin of the owning type.
struct PortTableEntry {
    AnyDevice* device = nullptr;  // Null if no connector matched.
    int pin = 0;
};

// The simulator's. Events are in time order; those before `next` are history.
struct SimulationArea {
    EvlEvent* firstProcessed = nullptr;
    EvlEvent* head = nullptr;
    EvlEvent* tail = nullptr;
    EvlEvent* next = nullptr;
    SimTime time = 0;     // Only the design's counts.
    EvlSpeed speed = {};  // Likewise.
    // Holds the events and the triggers, so resetting the area frees them.
    Owned<simulator::CircuitEngine> engine;
};

// The timing module's, in a design.
struct TimingArea {
    Owned<timing::TTIMINGREC> record;
    WinWindow* window = nullptr;
    TimingFlags flags;
    LRCT clip = {};
};

// The last token handed out, of each kind of object.
struct TokenCounters {
    int32_t devices = 0;
    int32_t signals = 0;
    int32_t texts = 0;
    int32_t pictures = 0;
};

// Made and freed only by the drawing module, together with everything in its lists.
struct CircuitRec : Record {
    static constexpr bool Is(Kind k) { return k == Kind::Circuit; }
    CircuitRec() : Record(Kind::Circuit) {}

    CircuitFlags flags;
    DesignFlags designFlags;  // Mostly read from the design.
    SimulationArea sim;

    CircuitRec* design = this;           // The root of its hierarchy.
    CircuitRec* ownerDesign = this;      // The design that simulates it and keeps its time.
    CircuitRec* source = this;           // In an instance circuit, the circuit that it repeats.
    AnyDevice* parentDevice = nullptr;   // Whose sub-circuit it is.
    DevTypeRec* owningType = nullptr;    // Whose sub-circuit it is.
    CircuitRec* keptInstance = nullptr;  // The parent's instance circuit, while this is edited.
    std::vector<PortTableEntry> ports;

    SignalRec* firstSignal = nullptr;  // Group heads only.
    SignalRec* lastSignal = nullptr;
    DeviceRec* firstDevice = nullptr;
    DeviceRec* lastDevice = nullptr;
    MiscTextRec* firstText = nullptr;
    MiscPictRec* firstPicture = nullptr;
    // Indexed by the number of the source circuit's device or signal.
    std::vector<std::unique_ptr<InstanceDeviceRec>> instanceDevices;
    std::vector<std::unique_ptr<InstanceSignalRec>> instanceSignals;

    std::vector<std::unique_ptr<PageRec>> pages;
    int currentPage = 1;  // 0 if its window was closed.
    Record* lastSelected = nullptr;
    int32_t selectedCount = 0;
    // Set by each mark of an object as selected, and cleared only when the whole circuit's
    // selection is, so that clearing a selection that holds nothing need not visit every object.
    bool selectionMarked = false;

    std::unique_ptr<FieldTable> fieldTable;  // Normally only in a design.
    AttrList attributes;                     // Likewise.
    WinFont attributeFont = UnsetTextStyle();
    WinFont pinFont = UnsetTextStyle();

    TokenCounters lastToken;
    int32_t revision = 0;  // Counts changes; an instance circuit carries its source's.
    int32_t creationTime = 0;
    int32_t modificationTime = 0;
    uint32_t environmentWord = 0;  // Only stored.
    drawing::UndoRecord* undo = nullptr;
    drawing::UndoRecord* redo = nullptr;
    drawing::ChangeRecord* changeRecord = nullptr;  // While it waits in the change queue.
    PkgTable* packageTable = nullptr;
    PkgTable* levelNameTable = nullptr;

    Owned<FilePath> filePath;  // Never null in a circuit of the drawing module's making.
    // The file as this program last read or wrote it, so that a change by another is noticed.
    std::optional<platform::FileStamp> fileStamp;
    Owned<PrtControl> printSettings;
    Owned<drawing::TQXConvRec> conversion;  // While a file of the older edition is read.
    // Its devices and signals by place, from when something first asks.
    mutable Owned<drawing::ObjectIndex> objectIndex;
    TimingArea timing;

    bool IsInstance() const { return flags.Has(CircuitFlag::Instance); }
    bool IsDesign() const { return design == this; }

    // Pages and ports count from 1; null out of range.
    int PageCount() const { return static_cast<int>(pages.size()); }
    PageRec* Page(int number) const {
        const auto* slot = NthOrNull(pages, number);
        return slot ? slot->get() : nullptr;
    }
    int PortCount() const { return static_cast<int>(ports.size()); }
    PortTableEntry* Port(int number) { return NthOrNull(ports, number); }
    const PortTableEntry* Port(int number) const { return NthOrNull(ports, number); }

    // Null out of range, and so in any circuit that is no instance circuit.
    InstanceDeviceRec* InstanceDevice(int32_t number) const {
        const auto index = static_cast<size_t>(number);
        return index < instanceDevices.size() ? instanceDevices[index].get() : nullptr;
    }
    InstanceSignalRec* InstanceSignal(int32_t number) const {
        const auto index = static_cast<size_t>(number);
        return index < instanceSignals.size() ? instanceSignals[index].get() : nullptr;
    }
};
