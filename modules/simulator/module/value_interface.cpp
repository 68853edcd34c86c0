// The exported functions that read values and pin types.
#include "modules/clients/simulator_interface.h"
#include "modules/simulator/engine/alerts.h"
#include "modules/simulator/engine/pin_driving.h"
#include "modules/simulator/engine/structure.h"

using namespace simulator;

namespace {

// The new value comes first, then the old, as in the signal branch below.
EvlValues ValuesOf(const PinState& pin) { return {pin.values->newInput, pin.values->oldInput}; }

// Unknown, after an alert, for what has no values.
EvlValues EvlObjectValues(Record* object, int pin) {
    // `pin` matters only for a device; a signal or a pin record already says whose values are
    // meant.
    if (EvlCheckNull(object)) return {};
    if (auto* device = object->as<AnyDevice>()) {
        if (const PinState* state = device->StateOfPin(pin)) return ValuesOf(*state);
        EvlBadOperand(object->kind);
        return {};
    }
    if (auto* signal = object->as<AnySignal>()) {
        // Values are kept in the head's state, so all signals of a net read alike.
        const NetValues& values = NetHead(*signal).state->values;
        return {values.newValue, values.oldValue};
    }
    if (const auto* placed = object->as<PinRec>()) return ValuesOf(*placed);
    if (const auto* instance = object->as<InstancePinRec>()) return ValuesOf(*instance);
    EvlBadObjectType(object->kind);
    return {};
}

}  // namespace

// Both values are looked up and one is dropped; a caller that needs the pair does better with a
// single call of EvlGetSignalValues.
EvlValue EvlGetSignalNewValue(Record* object) { return EvlGetSignalValues(object).newValue; }

EvlValue EvlGetSignalOldValue(Record* object) { return EvlGetSignalValues(object).oldValue; }

EvlValue EvlGetObjectNewValue(Record* object, int pin) {
    return EvlObjectValues(object, pin).newValue;
}

EvlValue EvlGetObjectOldValue(Record* object, int pin) {
    return EvlObjectValues(object, pin).oldValue;
}

// Meant for objects that need no pin number, hence kEvlNoPin.
EvlValues EvlGetSignalValues(Record* object) { return EvlObjectValues(object, kEvlNoPin); }

bool EvlIsInputPin(AnyDevice* device, int pin) {
    return device && PinTypeReceives(TypeOfPin(*device, pin));
}

// An open emitter answers false here, even where PinTypeDrives accepts it. A null device is judged
// as a pin of type Undefined.
bool EvlIsOutputPin(AnyDevice* device, int pin) {
    const PinType type = device ? TypeOfPin(*device, pin) : PinType::Undefined;
    return PinTypeDrives(type) && type != PinType::OpenEmitter;
}

// A null device yields kEvlUnknownBits after the error is recorded, not 0, which could be taken
// for a reading.
int32_t EvlGetSignalRange(AnyDevice* device, int first, int last) {
    if (device) return EvlReadPinRange(*device, first, last);
    RecordError(Location::ReadRangeOfNothing);
    return kEvlUnknownBits;
}
