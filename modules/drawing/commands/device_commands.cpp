/*
 * Finds the single selected device, decides whether its inside can be opened, and either opens it
 * or hands the request to a module that has asked for push notices.
 */
#include "modules/drawing/commands/device_commands.h"

#include "modules/clients/circuit_notifications.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/hierarchy/push_into.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/selection/selection.h"

namespace drawing {

DeviceRec* OnlySelectedDevice(CircuitRec& circuit) {
    if (circuit.selectedCount != 1) return nullptr;
    // lastSelected may be unset even with one object selected, so it is looked up first.
    if (!circuit.lastSelected) FindCurrentSelection(circuit);
    return As<DeviceRec>(circuit.lastSelected);
}

bool CanPushInto(DeviceRec& device, bool ignoreRestriction) {
    if (!ignoreRestriction && AttrObjRestrictBit(device, Restriction::Locked)) return false;
    const DevTypeRec& type = *device.type;
    // A device that is no sub-circuit passes when a module wants the notice, but either way there
    // must be a circuit or an internal file to show.
    return (type.function == Function::SubCircuit || SxmNotifyWanted(mSxmNotPUSH, device)) &&
           (device.subCircuit || type.subCircuit || type.internalFile);
}

void PushInto(DeviceRec& device, int pin) {
    if (SxmNotifyWanted(mSxmNotPUSH, device)) {
        SxmNotifyDevice(mSxmNotPUSH, device, device.circuit);
    } else {
        PushIntoDevice(device, 0, pin);
    }
}

}  // namespace drawing
