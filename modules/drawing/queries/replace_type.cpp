/*
 * Gives a placed device another type, either by swapping the type in place or by deleting the
 * device and adding a new one. Known obstacles are tested first, while nothing has changed yet.
 * Then whatever is to survive is taken off the old device: attributes, pin numbers and, if wanted,
 * the sub-circuit. After the conversion it is put back on the resulting device, with pins matched
 * by direction and name. This order must hold, because after a rebuild the old record is gone and
 * may not be read.
 */
#include "modules/drawing/queries/replace_type.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/strings/ascii.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/object_lists.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/instances.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/circuits/port_table.h"
#include "modules/drawing/editing/deletion.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/queries/add_objects.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/text/text_frames.h"
#include "modules/drawing/types/bus_pin_table.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/type_devices.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrAttributesNotRestored = 7216;
constexpr ErrorCode kErrPinAttributesNotRestored = 7217;
constexpr ErrorCode kErrDeviceNotRebuilt = 7219;
constexpr ErrorCode kErrSubCircuitNotOpened = 7220;
constexpr ErrorCode kErrBusPinsNotRestored = 7222;
// Shares its number, on purpose, with a free text for a page that does not exist (add_objects.cpp).
constexpr ErrorCode kErrDeviceNotPlaced = 7232;
constexpr ErrorCode kErrInstanceOfOtherDefinition = 7248;
constexpr ErrorCode kErrDeviceHasInstances = 7249;

// What carries over from a pin to its namesake in the new type.
struct CarriedPin {
    // Pin indices count from 1, so 0 is free to mean "no match" in NamesakeIn.
    int oldIndex = 0;
    int newIndex = 0;
    AttrList attributes;
    std::string numberText;  // Empty: the new type's.
    bool numberShown = true;
};

// Gives 0 if nothing stands in the way. The first test comes first because the code after it
// relies on the circuit and type being set. A kept sub-circuit that is an instance must match the
// new type's definition by revision: one held at revision 7 is refused if the type's is at 8, or
// if the type has none.
ErrorCode Obstacle(const DeviceRec& device, const DevTypeRec& type, const ReplaceOptions& options) {
    if (!device.circuit || !device.type) return kErrDeviceNotPlaced;
    const CircuitRec* held = device.subCircuit;
    if (!options.newSubCircuit && held && held->IsInstance() &&
        (!type.subCircuit || type.subCircuit->revision != held->revision)) {
        return kErrInstanceOfOtherDefinition;
    }
    return device.firstInstance ? kErrDeviceHasInstances : 0;
}

// Ends are compared relative to each type's first pin, so a whole symbol may be shifted: ends at 0
// and 10 lie like ends at 5 and 15. Stubless pins need the same direction only. A different number
// of pins makes std::equal false, and pins[0] exists whenever the lambda runs.
bool PinsLieAlike(const DevTypeRec& a, const DevTypeRec& b) {
    return a.function == b.function &&
           std::equal(
               a.pins.begin(), a.pins.end(), b.pins.begin(), b.pins.end(),
               [&](const TypePinRec& ofA, const TypePinRec& ofB) {
                   return ofA.direction == ofB.direction &&
                          (IsStubless(ofA.direction) ||
                           ofA.endPoint - a.pins[0].endPoint == ofB.endPoint - b.pins[0].endPoint);
               });
}

// The loop ends when Pin gives null past the last pin. If names repeat, the first match wins.
int NamesakeIn(const DevTypeRec& type, const TypePinRec& pin) {
    for (int index = 1; const TypePinRec* other = type.Pin(index); ++index) {
        if (other->direction == pin.direction && EqualIgnoringCase(other->name, pin.name)) {
            return index;
        }
    }
    return 0;
}

// The object keeps its list, since deleting a device still reads its names.
AttrList ListToCarry(Record& object, AttrList& own) {
    // The second argument must be the object's own list member. The return copies it, so the
    // caller's list does not hang on the record.
    own = AttrDetachObjList(object);
    return own;
}

std::vector<CarriedPin> CarryPins(DeviceRec& device, const DevTypeRec& type) {
    std::vector<CarriedPin> carried;
    for (PinRec& pin : PinsOfDevice(device)) {
        const TypePinRec* oldPin = pin.TypePin();
        const int newIndex = oldPin ? NamesakeIn(type, *oldPin) : 0;
        // A pin without a counterpart in the new type is dropped here, along with its attributes
        // and number.
        if (newIndex == 0) continue;
        const bool shown = !pin.flags.Has(PinFlag::NumberHidden);
        // A shown number equal to the old type's was not changed on the device, so it is stored as
        // empty and follows the new type. If the old type says 3 and the new one 7, a pin showing
        // 3 becomes 7, but a pin renumbered 5 stays 5. A hidden number is carried as it is.
        const bool isDefault = shown && EqualIgnoringCase(pin.numberText, oldPin->numberText);
        carried.push_back({pin.index, newIndex, ListToCarry(pin, pin.attributes),
                           isDefault ? "" : pin.numberText, shown});
    }
    return carried;
}

// Where the device must stand for the first matched pin that has a stub to stay in place.
LPNT NewPosition(const DeviceRec& device, const DevTypeRec& type,
                 const std::vector<CarriedPin>& pins) {
    const auto anchor = std::find_if(pins.begin(), pins.end(), [&](const CarriedPin& pin) {
        return !IsStubless(type.Pin(pin.newIndex)->direction);
    });
    // With no pin to anchor on, the first pins of both types are lined up; if one is missing, the
    // device stays put. Example: a device at x 100 whose pin ends at 10 in the old type and 20 in
    // the new one moves to x 90, and the pin still ends at 110.
    const TypePinRec* from = device.type->Pin(anchor != pins.end() ? anchor->oldIndex : 1);
    const TypePinRec* to = type.Pin(anchor != pins.end() ? anchor->newIndex : 1);
    return from && to ? device.position + from->endPoint - to->endPoint : device.position;
}

// The sub-circuit that the device is to keep, if any; any other is disposed of.
CircuitRec* TakeSubCircuit(DeviceRec& device, bool keep) {
    if (!keep) DisposeCircuitWithWindows(device.subCircuit);
    CircuitRec* kept = keep ? device.subCircuit : nullptr;
    device.subCircuit = nullptr;
    if (kept) {
        // Both back links are cleared, so the kept circuit no longer points to a device that may
        // be about to be deleted.
        kept->parentDevice = nullptr;
        kept->owningType = nullptr;
    }
    return kept;
}

void GiveSubCircuit(DeviceRec& device, CircuitRec& circuit) {
    // The device may have got a sub-circuit with its new type. That one is disposed of before the
    // kept one takes its place.
    TakeSubCircuit(device, false);
    device.subCircuit = &circuit;
    circuit.parentDevice = &device;
    circuit.owningType = device.type;
    BuildPortTable(circuit, true);
    NotifySimSubCircuitDevice(device);
}

DeviceRec* Rebuild(DeviceRec& old, DevTypeRec& type, LPNT position, RedrawMode redraw) {
    CircuitRec& circuit = *old.circuit;
    const DevicePlacement placement{.page = old.page,
                                    .position = position,
                                    .orientation = old.orientation,
                                    .join = true,
                                    .redraw = redraw};
    // The placement and the bus pin table are read from the old device, so both must be made
    // before DeleteDevice. A table that cannot be applied sets an error, but the new device is
    // still returned.
    const BusPinTable busPins = MakeBusPinTable(old);
    DeleteDevice(circuit, old, redraw);
    DeviceRec* device = AddDevice(circuit, type, placement);
    if (device && !ApplyBusPinTable(*device, busPins)) ErrorSet(kErrBusPinsNotRestored, device);
    return device;
}

DeviceRec* Retype(DeviceRec& device, DevTypeRec& type, LPNT position,
                  const ReplaceOptions& options) {
    // Drawn while it still has its old type and position. ReplaceDeviceType draws it again once
    // the change is complete.
    DrawDevice(*device.circuit, device, options.redraw);
    DevSetType(device, type);
    device.position = position;
    if (options.newSubCircuit && !DevOpenSubCircuit(device, true)) {
        ErrorSet(kErrSubCircuitNotOpened, &device);
    }
    MarkDesignChanged(*device.circuit, ChangeLevel::Structure);
    return &device;
}

void RestorePin(PinRec& pin, CarriedPin& carried, RedrawMode redraw) {
    // Empty means that the pin had its type's default number, so it now takes the new type's.
    if (carried.numberText.empty()) carried.numberText = pin.TypePin()->numberText;
    SetPinNumberText(pin, carried.numberText, {.show = carried.numberShown, .mode = redraw});
    if (!AttrAttachObjList(pin, std::move(carried.attributes))) {
        ErrorSet(kErrPinAttributesNotRestored, &pin);
    }
    CallEvlDeviceChanged(&pin);
}

}  // namespace

DeviceRec* ReplaceDeviceType(DeviceRec& old, DevTypeRec& type, const ReplaceOptions& options) {
    if (const ErrorCode obstacle = Obstacle(old, type, options)) {
        ErrorSet(obstacle, &old);
        return nullptr;
    }
    // The same type is a success without any work, even if a rebuild was asked for.
    if (old.type == &type) return &old;
    // Here and at the next test null is returned without setting an error. Nothing has been taken
    // off the device yet.
    if (!options.rebuild && !PinsLieAlike(*old.type, type)) return nullptr;
    // Placing the new device would be refused, after the old one had gone.
    if (TypeRefersTo(old.circuit->owningType, type)) return nullptr;

    std::vector<CarriedPin> pins = CarryPins(old, type);
    AttrList attributes = ListToCarry(old, old.attributes);
    // Reads the old type through the device, so it must run before the conversion.
    const LPNT position = NewPosition(old, type, pins);
    CircuitRec* keptCircuit = TakeSubCircuit(old, !options.newSubCircuit);

    DeviceRec* device = options.rebuild ? Rebuild(old, type, position, options.redraw)
                                        : Retype(old, type, position, options);
    if (!device) {
        // Only a rebuild can get here, as Retype returns the device it was given. The kept circuit
        // has no owner now, so it is disposed of, and the error names no object because the old
        // record is gone.
        DisposeCircuitWithWindows(keptCircuit);
        ErrorSet(kErrDeviceNotRebuilt, nullptr, ErrorClass::Internal);
        return nullptr;
    }

    // From here on only the returned device may be used. Attributes that cannot be restored set an
    // error, but the replacement stands.
    if (keptCircuit) GiveSubCircuit(*device, *keptCircuit);
    if (!AttrAttachObjList(*device, std::move(attributes))) {
        ErrorSet(kErrAttributesNotRestored, device);
    }
    for (CarriedPin& carried : pins) {
        if (PinRec* pin = device->Pin(carried.newIndex)) RestorePin(*pin, carried, options.redraw);
    }
    // A port connector is matched by its name, which it has only now got back.
    if (IsPortConnector(device)) BuildPortTable(*device->circuit);
    UpdateDeviceExtent(*device);
    DrawDevice(*device->circuit, *device, options.redraw);
    CallEvlDeviceChanged(device);
    return device;
}

}  // namespace drawing
