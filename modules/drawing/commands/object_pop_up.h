// The pop-up menus of a device, a signal, a pin, an attribute text and the empty page.
#pragma once

#include "core/util/geometry.h"
#include "modules/clients/record.h"

namespace drawing {

struct PopUpHit {
    CircuitRec& circuit;
    int page = 1;
    LPNT point = {};
    Record* object = nullptr;    // A signal, a device or a pin; null for the empty page.
    AttrEntry* entry = nullptr;  // Of the object, when one of its texts was hit.
    int frameIndex = 0;
};

// Shows the menu and runs the chosen command, after which the object and the circuit may be gone.
void ObjectPopUp(const PopUpHit& hit);

}  // namespace drawing
