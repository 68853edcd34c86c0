// The life of a circuit record: making, emptying and disposing of it, and moving it between
// designs.
#pragma once

struct CircuitRec;

namespace drawing {

enum class CircuitKind { Ordinary, Instance };

// An empty circuit without pages, which is its own design; the caller disposes of it. Notifies NEW.
CircuitRec* NewCircuit(CircuitKind kind = CircuitKind::Ordinary);

// Gives a fresh record the flags, times and fonts of a new circuit.
void CctInit(CircuitRec& circuit);

enum class Pages { Keep, Free };

// Frees everything the circuit holds and leaves it an empty design of its own. Refused while
// instance circuits still copy its devices.
void CctClear(CircuitRec& circuit, Pages pages);

// Notifies DISPOSE, frees the circuit and unhooks it from the device that held it. While instance
// circuits still copy its devices it is only marked dead. Null is ignored.
void DisposeCircuit(CircuitRec* circuit);

bool AnyDeviceHasInstances(const CircuitRec& circuit);

// Sets the owner design and design root of the circuit and of all that its devices hold.
void CctSetDesign(CircuitRec& circuit, CircuitRec* ownerDesign, CircuitRec* root);

}  // namespace drawing
