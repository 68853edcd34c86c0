// What the three device models ask of a device before they evaluate it.
#pragma once

#include "modules/clients/device_records.h"
#include "modules/clients/simulator_interface.h"

namespace pld {

// The device of an evaluation request. Null if it has no data block, or not the pins that its type
// counts. The model must still answer true then: false would detach it for every design.
inline AnyDevice* ModelledDevice(const void* frame) {
    AnyDevice* device = static_cast<const EvlModelFrame*>(frame)->device;
    if (!device) return nullptr;
    const DevTypeRec& type = device->Type();
    const bool hasPins = type.inputCount >= 1 && type.inputCount <= kMaxPins &&
                         type.outputCount >= 1 &&
                         type.inputCount + type.outputCount <= type.PinCount();
    return type.dataBlock && hasPins ? device : nullptr;
}

}  // namespace pld
