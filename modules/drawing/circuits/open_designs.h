// The designs that are open, the circuit being edited, and the module's two scratch designs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct CircuitRec;

namespace drawing {

struct DesignState {
    // The circuit whose current page is being edited.
    CircuitRec* currentCircuit = nullptr;
    // The circuit and page whose window last received the focus.
    CircuitRec* activeCircuit = nullptr;
    int activePage = 0;
    // The circuit last made current through a window.
    CircuitRec* focusCircuit = nullptr;
    // Most recently opened first.
    std::vector<CircuitRec*> openDesigns;
    int untitledCounter = 1;
};

// Disposing of a circuit removes it from here.
DesignState& Designs();
inline CircuitRec* CurrentCircuit() { return Designs().currentCircuit; }

void DesignListAdd(CircuitRec& design);
void DesignListRemove(CircuitRec& design);

// Drops every mention of a circuit that is being freed.
void ForgetCircuit(CircuitRec& circuit);

// An untitled design with one page, its window and the standard fields, among the open designs.
CircuitRec* NewDesign(bool show);

// Holds what the placing tool or AddDevice is about to place. Made on first use.
CircuitRec& PlacementDesign();
// Receives Cut and Copy, and is the source of Paste. Made on first use.
CircuitRec& ScrapDesign();
bool IsScratchDesign(const CircuitRec& circuit);
// Makes those of the two that belong to a design independent of it.
void ReleaseScratchDesigns(const CircuitRec& design);
void DisposeScratchDesigns();

// "Design1.cct", "Design2.cct" and so on.
std::string MakeUntitledName();
// A sub-circuit's title is the path name of its device; a design's is its name field.
std::string GetCircuitTitle(const CircuitRec& circuit);
// Names a design (an empty name keeps it) and renews the window titles of the circuit and, with
// subCircuits, of those inside it.
bool SetCircuitName(CircuitRec& circuit, std::string_view name, bool subCircuits = true);

}  // namespace drawing
