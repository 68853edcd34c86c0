// The stages of the circuit file writer.
#pragma once

#include "modules/clients/records.h"
#include "modules/drawing/files/form_writer.h"

namespace drawing {

// What goes into a circuit's form depends on where the circuit stands.
struct CircuitDetail {
    bool details = true;
    bool windowNumbers = true;
    bool instanceData = true;
};
void WriteCircuit(FormWriter& out, CircuitRec& circuit, CircuitDetail detail);

enum class Entries { All, OfDefinition, OfInstance };
bool HasStoredEntries(const AttrList& list, Entries which);
void WriteAttributes(FormWriter& out, const AttrList& list, Entries which = Entries::All);

// Everything of a circuit but its devices and signals.
void WriteCircuitSetup(FormWriter& out, CircuitRec& circuit, CircuitDetail detail);
void WritePicture(FormWriter& out, const PicPicture* picture);
void WriteTypeId(FormWriter& out, Form form, const DevTypeRec& type);

}  // namespace drawing
