// Deleting many objects at once: the Edit menu's Clear and Cut, and the first half of Undo.
#pragma once

#include <vector>

#include "modules/clients/records.h"

namespace drawing {

enum class DeleteMode {
    Selected,        // as an undo step of its own
    SelectedInStep,  // within a step that the caller records
    Marked,          // what carries the change mark
    Decoration,      // the texts and pictures of the page's set-up
};

// Page -1 is every page. False when nothing was deleted because the step was refused.
bool DeleteObjects(CircuitRec& circuit, int page, DeleteMode mode);

// What a Clear of the page's selection would take, found in one walk over the circuit's devices:
// a large design's devices are not looked at once for the question and again for the delete.
struct SelectionToDelete {
    std::vector<DeviceRec*> devices;  // Those selected on the page, in the circuit's order.
    bool subCircuitOpen = false;      // A selected device, on any page, has its inside open;
                                      // then `devices` is left empty.
};
SelectionToDelete FindSelectionToDelete(CircuitRec& circuit, int page);
// DeleteObjects in DeleteMode::Selected, of the devices that FindSelectionToDelete found just
// before, with nothing changed since.
bool DeleteSelection(CircuitRec& circuit, int page, std::vector<DeviceRec*> devices);

// What DeleteObjects takes away in the mode, each list in the order of the circuit's.
std::vector<DeviceRec*> DevicesToDelete(const CircuitRec& circuit, int page, DeleteMode mode);
std::vector<SignalRec*> SignalsToDelete(const CircuitRec& circuit, int page, DeleteMode mode);

// Sets the change mark of everything selected on the page (-1 for all) that can be deleted.
// Answers the selected devices in the circuit's order, those with instances too, which it leaves
// unmarked.
std::vector<DeviceRec*> MarkSelection(CircuitRec& circuit, int page);

}  // namespace drawing
