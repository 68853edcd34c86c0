// What one part editor holds apart from its drawing, and the list of all open editors.
#pragma once

#include <string>
#include <vector>

#include "modules/clients/lib_part_id.h"
#include "modules/clients/type_records.h"
#include "modules/symboleditor/pins/pin_list.h"
#include "modules/symboleditor/pins/ports.h"

namespace symboleditor {

class TEditWin;
class TKzdWin;

// Belongs to its frame.
struct TDEVICEEDITREC {
    TKzdWin* frame = nullptr;
    TEditWin* canvas = nullptr;
    bool hidden = false;
    bool partChanged = false;  // The drawing has a flag of its own.

    LibPartId partId;  // Null until the part is in a library.
    std::string name;
    Function function = Function::SubCircuit;
    int32_t defaultParams = 0;
    AttrList attributes;
    Owned<InternalFileSpec> internalDesign;
    Owned<RamArray> dataBlock;

    PinList pins;
    Ports ports;  // Of the circuit behind a sub-circuit symbol.

    bool IsChanged() const;
    void MarkSaved();
    void MatchPinsWithPorts();
    // Marks the part changed, and matches and shows the pins anew.
    void PinsEdited();
};

// "Part1", "Part2" and so on; no number is given twice.
std::string NextDefaultPartName();

// The one that had the focus last comes first.
const std::vector<TDEVICEEDITREC*>& EditRecords();
void MoveToHead(TDEVICEEDITREC& part);
void Unlink(TDEVICEEDITREC& part);

// The editor that the shared windows act on; may be null.
TDEVICEEDITREC* CurrentPart();
void SetCurrentPart(TDEVICEEDITREC* part);

}  // namespace symboleditor
