// What the simulator offers the other modules. Where a function takes a circuit that may be null,
// null stands for the current circuit; without one, the function does nothing. Circuits outside the
// simulation scope ignore what is scheduled in them.
#pragma once

#include <cstdint>

#include "core/containers/notify.h"
#include "core/util/flags.h"
#include "modules/clients/late_binding.h"
#include "modules/clients/simulator_events.h"

inline constinit ModuleLink simulatorModule{"Simulator"};
inline bool EVLAVAILABLE() { return simulatorModule.Available(); }

#ifdef QX_IN_SIMULATOR
#define EVL_FUNCTION QX_EXPORTED_FUNCTION
#else
#define EVL_FUNCTION(...) QX_LATE_BOUND_FUNCTION(simulatorModule, __VA_ARGS__)
#endif

// Scheduling. Delays count from CurrentSimTime. An event with a negative delay is only entered in
// the history, except where a function takes these two:
inline constexpr SimTime kEvlFirstDelay = -1;   // The device's first delay.
inline constexpr SimTime kEvlSecondDelay = -2;  // Its second.

// Any event; see EvlEvent for what its parts mean. One of target and device must be given.
EVL_FUNCTION(EvlSetUpSignalEvent,
             void(AnySignal* target, AnyDevice* device, int pin, SimTime delay, EvlValue value));
EVL_FUNCTION(EvlSetUpStuckEvent, void(AnySignal* signal, SimTime delay, EvlValue value));
// With HighZ, the signal takes the value of its drivers.
EVL_FUNCTION(EvlSetUpUnstuckEvent, void(AnySignal* signal, SimTime delay, EvlValue value));
// Drives a pin, through its inversion and its type. Takes the device's delays, plus the pin's own.
EVL_FUNCTION(EvlSetUpPinEvent, void(AnyDevice* device, int pin, SimTime delay, EvlValue value));
// Makes the simulation take a step at that time.
EVL_FUNCTION(EvlSetUpDelayEvent, void(CircuitRec* circuit, SimTime delay));
// An event without a target. Takes the device's delays.
EVL_FUNCTION(EvlSetUpDeviceEvent, void(AnyDevice* device, int pin, SimTime delay, EvlValue value));
EVL_FUNCTION(EvlDisposeEvent, void(CircuitRec* circuit, EvlEvent* event));

// Edits. The editor must report every one that changes what is connected, and before it frees a
// signal or a device. Events need not be disposed of with their circuit: they go with its `sim`.

// With a null signal, the pin's events are disposed of.
EVL_FUNCTION(EvlMovePinEvents, void(AnyDevice* device, int pin, AnySignal* signal));
EVL_FUNCTION(EvlMoveSignalEvents, void(AnySignal* from, AnySignal* to));
EVL_FUNCTION(EvlDeleteSignalEvents, void(AnySignal* signal));
EVL_FUNCTION(EvlDeleteDeviceEvents, void(AnyDevice* device));
// A device, signal, pin, circuit or instance record is set up and evaluated again at the next step.
EVL_FUNCTION(EvlDeviceChanged, void(Record* object));
EVL_FUNCTION(EvlSignalChanged, void(Record* object));

// Values of a signal, of a pin record, or of a device's pin with the given number.
struct EvlValues {
    EvlValue newValue = EvlValue::Unknown;
    EvlValue oldValue = EvlValue::Unknown;
};
EVL_FUNCTION(EvlGetSignalNewValue, EvlValue(Record* object));
EVL_FUNCTION(EvlGetSignalOldValue, EvlValue(Record* object));
EVL_FUNCTION(EvlGetObjectNewValue, EvlValue(Record* object, int pin));
EVL_FUNCTION(EvlGetObjectOldValue, EvlValue(Record* object, int pin));
EVL_FUNCTION(EvlGetSignalValues, EvlValues(Record* object));
EVL_FUNCTION(EvlIsInputPin, bool(AnyDevice* device, int pin));
EVL_FUNCTION(EvlIsOutputPin, bool(AnyDevice* device, int pin));

// A run of pins as a number, the lowest pin being bit 0.
inline constexpr int32_t kEvlUnknownBits = -1;  // Some pin is neither low nor high.
EVL_FUNCTION(EvlGetSignalRange, int32_t(AnyDevice* device, int first, int last), kEvlUnknownBits);
EVL_FUNCTION(EvlSetSignalRange, void(AnyDevice* device, int first, int last, int32_t bits));

// Control.
enum class EvlStepMode {
    Advance,  // The time moves on to the next event afterwards.
    Single,   // The time and the history stay as they are.
};
enum class EvlClearMode {
    EventsOnly,
    Reset,  // Also restarts the clocks, applies initial values and evaluates every device.
};
enum class EvlTriggerStatus : int16_t {
    None = 0,
    Waiting = 1,  // To be armed, or disabled.
    Armed = 2,
    Fired = 3,
};

EVL_FUNCTION(EvlGetTime, SimTime(CircuitRec* circuit));
EVL_FUNCTION(EvlSetSpeed, void(CircuitRec* circuit, EvlSpeed speed));
EVL_FUNCTION(EvlGetSpeed, EvlSpeed(CircuitRec* circuit), EvlSpeed::Stop);
// One step, whatever the speed.
EVL_FUNCTION(EvlRunStep, void(CircuitRec* circuit, EvlStepMode mode));
EVL_FUNCTION(EvlClear, void(CircuitRec* circuit, SimTime newTime, EvlClearMode mode));
EVL_FUNCTION(EvlClearUnknowns, void(CircuitRec* circuit));
// Triggers count from 1; 0 opens the one that was edited last.
EVL_FUNCTION(EvlTrigDialog, void(CircuitRec* design, int trigger));
EVL_FUNCTION(EvlGetTrigStatus, EvlTriggerStatus(CircuitRec* design, int trigger));
// Does nothing: the timing module chooses its signals itself.
EVL_FUNCTION(EvlDisplaySig, void(Record* signal));

// The palette.
EVL_FUNCTION(EvlShow, bool());
EVL_FUNCTION(EvlHide, void());
EVL_FUNCTION(EvlIsVisible, bool());

// Notifications, with the object and kind they are sent for and what the callback's data points at.
inline constexpr uint32_t mEvlNotSIGNAL = 0x3;     // Signal; SimTime. Its net was propagated.
inline constexpr uint32_t mEvlNotSHIFT = 0x4;      // Circuit; SimTime: all times go back by it.
inline constexpr uint32_t mEvlNotSTEP = 0x8;       // Circuit; SimTime of the step.
inline constexpr uint32_t mEvlNotIDLE = 0x10;      // Circuit; SimTime. Nothing is pending.
inline constexpr uint32_t mEvlNotCLEAR = 0x20;     // Circuit; the new SimTime. A clear begins.
inline constexpr uint32_t mEvlNotCLEARED = 0x40;   // Circuit; SimTime.
inline constexpr uint32_t mEvlNotUNKNOWNS = 0x80;  // Circuit; SimTime. Clear X begins.
inline constexpr uint32_t mEvlNotMODEL = 0x100;    // EvlModelKey, FunctionCode; EvlModelFrame.
inline constexpr uint32_t mEvlNotSPEED = 0x200;    // Circuit; EvlSpeedFrame.
inline constexpr uint32_t mEvlNotTRIGGER = 0x400;  // Circuit, Kind::None; EvlTriggerFrame.

struct EvlSpeedFrame {
    SimTime time = 0;
    EvlSpeed speed = EvlSpeed::Stop;
};

enum class EvlTriggerAction : uint32_t {
    Stop = 0x1,
    Beep = 0x2,
    ReferenceLine = 0x8,
    EnableNext = 0x10,
    TimingDisplayOn = 0x20,
    TimingDisplayOff = 0x40,
};
using EvlTriggerActions = Flags<EvlTriggerAction>;

struct EvlTriggerFrame {
    SimTime time = 0;
    int number = 0;
    EvlTriggerStatus status = EvlTriggerStatus::None;
    EvlTriggerActions actions;
};

// Asks a device model to read a device's pins and drive its outputs.
struct EvlModelFrame {
    SimTime time = 0;
    AnyDevice* device = nullptr;
    int timer = kEvlNoPin;  // kEvlFirstTimer or kEvlSecondTimer when one of them ran out.
};

// The object under which the model of a device function is attached, with Kind::FunctionCode.
inline void* EvlModelKey(Function function) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): a key, never dereferenced
    return reinterpret_cast<void*>(static_cast<intptr_t>(function));
}

// A null object or Kind::None stands for any. A callback that answers false is detached.
EVL_FUNCTION(EvlAddEvlNotify,
             void(void* object, Kind kind, NotifyCallback callback, void* userData, uint32_t mask));
EVL_FUNCTION(EvlDelEvlNotify,
             void(void* object, Kind kind, NotifyCallback callback, void* userData, uint32_t mask));
