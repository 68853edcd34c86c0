/*
 * Gathers the delays of a selection into two ranges, and later maps each delay through the edited
 * range back to its record. SurveyDelays fills the ranges and counts the devices that have no
 * plain delay; ApplyDelays walks the same circuit with the same tests, so the selection must not
 * change between the two calls.
 */
#include "modules/simulator/dialogs/selected_delays.h"

#include <algorithm>

#include "modules/clients/record_ranges.h"
#include "modules/simulator/dialogs/clock_dialog.h"
#include "modules/simulator/engine/set_up.h"
#include "modules/simulator/engine/wiring.h"

namespace simulator {
namespace {

bool IsPseudoDevice(Function function) {
    using enum Function;
    constexpr Function kWithoutDelay[] = {
        HexKeyboard,     Switch,        HexDisplay,    Probe,        Symbol,
        Breakout,        PageConnector, Connector,     RealClock,    PagePortConnector,
        SignalConnector, PortConnector, SimulatorStop, AsciiDisplay, SevenSegmentDisplay,
    };
    return std::find(std::begin(kWithoutDelay), std::end(kWithoutDelay), function) !=
           std::end(kWithoutDelay);
}

// A selected device that fails this test adds to at least one of the survey's other three counts.
bool HasPlainDelay(Function function) {
    return !IsPseudoDevice(function) && !HasClockDialog(function) &&
           function != Function::SubCircuit;
}

}  // namespace

void DelayRange::Include(int delay) {
    ++count;
    // shortestFound stays behind when the range is edited later, and so records where the shift
    // began.
    shortestFound = shortest = std::min(shortest, delay);
    longest = std::max(longest, delay);
}

void DelayRange::Add(int amount) {
    shortest = std::clamp(shortest + amount, 0, kMaxDelay);
    longest = std::clamp(longest + amount, 0, kMaxDelay);
}

// Shifts by as much as the shortest delay moved, and caps at the longest. For delays 2 and 5,
// adding 1 gives 3 and 6; setting 4 turns 5 into 7, which the cap brings down to 4.
int DelayRange::Adjusted(int delay) const {
    return std::min(delay + shortest - shortestFound, longest);
}

TDELAYREC SurveyDelays(CircuitRec& circuit) {
    TDELAYREC survey;
    for (DeviceRec& device : DevicesOf(circuit)) {
        SetUpIfNeeded(device);
        // Pins count by their own selection, so they are looked at before unselected devices are
        // skipped.
        for (const PinRec& pin : PinsOfDevice(device)) {
            if (pin.flags.Has(PinFlag::Selected)) survey.pins.Include(pin.delay);
        }
        if (!device.flags.Has(DeviceFlag::Selected)) continue;
        const Function function = device.type->function;
        if (HasPlainDelay(function)) survey.devices.Include(device.delay1);
        survey.generators += HasClockDialog(function);
        survey.subCircuits += function == Function::SubCircuit;
        survey.pseudoDevices += IsPseudoDevice(function);
    }
    return survey;
}

void ApplyDelays(CircuitRec& circuit, const TDELAYREC& delays) {
    for (DeviceRec& device : DevicesOf(circuit)) {
        if (device.flags.Has(DeviceFlag::Selected) && HasPlainDelay(device.type->function)) {
            device.delay1 = static_cast<int16_t>(delays.devices.Adjusted(device.delay1));
            EvlWriteDeviceDelay(device);
        }
        for (PinRec& pin : PinsOfDevice(device)) {
            if (!pin.flags.Has(PinFlag::Selected)) continue;
            pin.delay = delays.pins.Adjusted(pin.delay);
            EvlWritePinDelay(pin);
        }
    }
    ForgetWiring();
}

}  // namespace simulator
