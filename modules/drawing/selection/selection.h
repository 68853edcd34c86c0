// Selecting and deselecting. A circuit counts its selected pins and drawn objects, and remembers
// the last one selected.
#pragma once

#include "modules/clients/records.h"

namespace drawing {

void SelectPin(PinRec& pin, bool select, RedrawMode mode);
void SelectDevice(DeviceRec& device, bool select, RedrawMode mode);
// Selects one record, but deselects its whole group.
void SelectSignal(SignalRec& signal, bool select, RedrawMode mode);
// Only changes the record's flag, and the count with it.
void SetSignalSelected(SignalRec& signal, bool selected);

// Page 0 is the current page and -1 every page. Pins are deselected on every page.
void ClearSelection(CircuitRec& circuit, int page, RedrawMode mode);

// Makes the first selected object the last selected one.
void FindCurrentSelection(CircuitRec& circuit);

struct SelectOptions {
    bool clearFirst = false;
    bool bringIntoView = false;
};
// Selects a signal, device or pin for another module; tells the user when it cannot.
bool SelectObject(Record& object, RedrawMode mode, SelectOptions options = {});
// Cancel silences SelectObject's question about closed circuits; each idle pass calls this.
void ResumeSelectQuestion();

// Selects the signals, in the parent circuit, on the pins whose ports are on selected signals.
void SelectParentPortSignals(CircuitRec& circuit);

// Records a change that only needs a redraw.
void MarkMinorChange(CircuitRec& circuit);

}  // namespace drawing
