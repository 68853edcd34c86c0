// The copy engine, behind the clipboard, placing, rotating, undo and the sub-circuits of devices.
#pragma once

#include <cstddef>
#include <span>

#include "core/util/geometry.h"

struct CircuitRec;
struct DeviceRec;
struct Record;
struct SignalRec;

namespace drawing {

// Which objects go, whether they get new tokens, and what is done with them afterwards.
enum class CopyMode {
    // Everything, with new tokens, recorded in an open undo step.
    Paste = 0,            // named, and joined to what it touches; commits the undo step
    PasteUnjoined = 1,    // named
    PutBackUnjoined = 2,  // keeps its names
    PutBack = 3,          // keeps its names, and is joined to what it touches
    // Everything, with its tokens.
    SubCircuit = 4,  // for a device
    SubCircuitForUndo = 5,
    Definition = 6,  // for a type: without sub-circuits and simulator events
    Selection = 7,   // what is selected, with its tokens
    Decoration = 8,  // the texts and pictures of the page's set-up, with new tokens
    // Into a new instance circuit.
    InstanceWithoutEvents = 9,
    Instance = 10,
    InstanceOfSource = 11,  // CopySubCircuit never falls back on the type's definition
    // The data of an instance circuit, back into a circuit of the same structure.
    UnpackAll = 12,
    UnpackData = 13,  // without sub-circuits and simulator events
    // A hidden copy of the history back into its circuit, connected as it was.
    FirstUndo = 14,  // records what it restores
    Restore = 15,
    // What carries the change mark, into a hidden copy.
    SaveForUndo = 16,  // clears the marks
    SaveForRedo = 17,
};

// A copy of more devices than this is refused with TooManyDevices.
constexpr size_t kMostDevicesCopied = 32767;

enum class CopyResult {
    Done,
    InvalidCall,
    Failed,
    TooManyDevices,
    SubCircuitOpen,
    Recursive,
    Refused,  // the fields or hierarchy modes of the two designs were not merged
};

struct CopyOptions {
    int sourcePage = 0;       // 0 for every page
    int destinationPage = 0;  // 0 keeps each object's page
    LPNT offset;
    // For a new destination: a circuit of the design it is to belong to (else it is a design of its
    // own), and its owner design (else the source's).
    CircuitRec* design = nullptr;
    CircuitRec* ownerDesign = nullptr;
    // For a saved copy of signals that are each a group of their own, of no bus: the marked signals
    // in the order to take them, in place of the order of the source's list.
    std::span<SignalRec* const> savedOrder;
    // For a saved copy: the marked devices in the order of the source's list, as MarkedDevices
    // gives them, where the caller has them at hand; empty to have them looked up.
    std::span<DeviceRec* const> savedDevices;
};

// A null destination is replaced by a new circuit, which the caller owns; it stays null on failure.
CopyResult CopyCircuitErr(CircuitRec& source, CircuitRec*& destination, CopyMode mode,
                          const CopyOptions& options = {});
bool CopyCircuit(CircuitRec& source, CircuitRec& destination, CopyMode mode,
                 const CopyOptions& options = {});
// The same, telling the user of a failure.
bool CopyCircuitMsg(CircuitRec& source, CircuitRec& destination, CopyMode mode,
                    const CopyOptions& options = {});
// A new circuit in the design of `design`, or of its own; null on failure.
CircuitRec* CopyToNewCircuit(CircuitRec& source, CopyMode mode, CircuitRec* design);

// Gives a device or instance device, which holds none, a copy of a circuit, or with null of its
// type's definition. Does nothing in pure hierarchy.
bool CopySubCircuit(CircuitRec* source, Record& device, CopyMode mode);

// Replaces the destination's pages with copies of the source's, without their windows.
bool CopyPages(const CircuitRec& source, CircuitRec& destination);

}  // namespace drawing
