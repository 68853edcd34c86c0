// Which design a type belongs to. A sub-circuit type is tied to one; other types are shared.
#pragma once

struct CircuitRec;
struct DevTypeRec;

namespace drawing {

// The root of the design the type is used in, or null.
CircuitRec* TypeOwnerDesign(const DevTypeRec& type);
bool TypeUsedInDesign(const DevTypeRec& type, const CircuitRec& design);

// Recomputes the design link of every installed type, and the root of its definition.
void TypeListUpdateDesigns();
// Drops every link of the installed types and their definitions to a circuit that is being freed.
void TypeListForgetDesign(const CircuitRec& design);

// Gives the circuit's design root to every circuit and type inside it.
void TypeCctScanUpdate(CircuitRec& circuit);

// Makes the types used in a circuit that moves to the target's design belong to that design,
// copying those that a third design uses.
bool CopyTypesToDesign(CircuitRec& source, CircuitRec& target);

}  // namespace drawing
