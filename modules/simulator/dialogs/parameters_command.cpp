/*
 * Routes the command by what is selected. A lone device that has a clock dialog gets that dialog
 * at once. Any other selection is surveyed, warned about if some or all of it has no delay to set,
 * and passed to the delay dialog if a device or pin remains to be edited.
 */
#include "modules/simulator/dialogs/parameters_command.h"

#include <string>

#include "modules/clients/records.h"
#include "modules/simulator/dialogs/clock_dialog.h"
#include "modules/simulator/dialogs/delay_dialog.h"
#include "modules/simulator/engine/alerts.h"
#include "resources/simulator/ids.h"

namespace simulator {
namespace {

// Empty when all that is selected has a delay.
std::string WarningAbout(const TDELAYREC& survey) {
    if (survey.devices.count > 0) {
        const bool skips = survey.generators + survey.subCircuits + survey.pseudoDevices > 0;
        return skips ? EvlResString(res::kNonDelayDevicesSkipped) : "";
    }
    // From here on no selected device has a plain delay, and the first reason that applies is the
    // one given.
    if (survey.generators > 0) {
        return "Only a single Clock, Oneshot, or Setup & Hold device may be selected to be "
               "modified.";
    }
    if (survey.subCircuits > 0) return "A delay can not be set for devices with subcircuits.";
    if (survey.pseudoDevices > 0) return EvlResString(res::kNoDelayOnPseudoDevices);
    return survey.pins.count == 0 ? "There are no selected devices or pins." : "";
}

}  // namespace

bool HasSelection(const CircuitRec* circuit) { return circuit && circuit->selectedCount > 0; }

DeviceRec* OnlySelectedDevice(const CircuitRec& circuit) {
    if (circuit.selectedCount != 1) return nullptr;
    // The one selected object may be something other than a device; the loop then finds nothing.
    for (DeviceRec& device : DevicesOf(circuit)) {
        if (device.flags.Has(DeviceFlag::Selected)) return &device;
    }
    return nullptr;
}

void ParametersCommand(CircuitRec& circuit) {
    DeviceRec* device = OnlySelectedDevice(circuit);
    if (device && HasClockDialog(FunctionCodeOf(device))) return RunClockDialog(*device);

    const TDELAYREC survey = SurveyDelays(circuit);
    // The warning does not end the command: with two clocks and a pin selected, it is shown and
    // the dialog then opens for the pin.
    if (const std::string warning = WarningAbout(survey); !warning.empty())
        Inform("Warning", warning);
    if (survey.devices.count + survey.pins.count > 0) RunDelayDialog(circuit, survey);
}

}  // namespace simulator
