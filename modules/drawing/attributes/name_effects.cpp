/*
 * Carries a new name of a signal or device on to whatever depends on it, and reports how far the
 * change reaches. A signal's name goes to its breakout pins and page connectors and can join it
 * with signals of the same name; in a dry run, lookups estimate that reach instead. A device's
 * name can name the signal of a page connector or cause the port table to be rebuilt. Both paths
 * end by stacking the grouped texts under the name, and give StronglyRestricted when other objects
 * are involved.
 */
#include "modules/drawing/attributes/name_effects.h"

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/frame_edits.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/attributes/object_redraw.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/port_table.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/naming/lookup.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/signals/grouping.h"
#include "modules/drawing/signals/joining.h"
#include "modules/drawing/signals/page_references.h"
#include "modules/drawing/signals/signal_names.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrSignalWithoutCircuit = 9009;
constexpr ErrorCode kErrConnectorSignalNotNamed = 9012;
constexpr ErrorCode kErrPortTableNotRebuilt = 9013;

constexpr uint32_t kDeviceRenamed = mSxmNotNEW | mSxmNotDISPOSE | mSxmNotMERGE | mSxmNotCLOSE;

// Breakout pins and page connectors show the name of their signal. True if there were any.
bool ShowNameOnPins(SignalRec& signal, std::string_view name, bool redraw) {
    bool relabelled = false;
    bool connector = false;
    for (PinRec& pin : PinsOfSignal(signal)) {
        // Connectors on other pages than the signal's don't count.
        connector |= IsPageConnector(&pin) && pin.device->page == signal.page;
        if (FunctionCodeOf(&pin) != Function::Breakout) continue;
        // Pins that already show the name are skipped and do not count as relabelled.
        if (AttrGetObjValueByNum(pin, kFieldBusInfo) == name) continue;
        AttrSetObjValueQuiet(pin, kFieldBusInfo, name, {.redraw = redraw});
        RefreshAfterTextChange(pin);
        relabelled = true;
    }
    // Once after the loop, since the call takes the whole signal and not a single pin.
    if (connector) {
        UpdateSignalConnectors(*signal.circuit, signal,
                               redraw ? RedrawMode::Invalidate : RedrawMode::None);
    }
    return relabelled || connector;
}

// `signal` follows the record into whichever absorbs it.
bool JoinNamesakes(CircuitRec& circuit, SignalRec*& signal, std::string_view name) {
    // A name joins signals only if it is shown or the signal has a page connector; a hidden name
    // alone does not.
    if (name.empty() || !(AttrNameShown(signal->attributes) || HasPageConnector(*signal, 0))) {
        return false;
    }
    bool joined = false;
    // Each join absorbs one namesake, and the next lookup starts from the surviving record. A
    // refused join has to end the loop, or the same signal would be found again without end.
    while (SignalRec* other = LookupSignalByName(
               circuit, name,
               {.page = kLookNearReference, .reference = signal, .hiddenNames = false})) {
        if (!JoinSignals(circuit, signal, other, {.force = false})) break;
        joined = true;
    }
    if (joined) MarkDesignChanged(circuit, ChangeLevel::Structure);
    return joined;
}

// Concerns the signal on pin 1, and only while that signal has no name, so an existing name is
// never replaced. True means the signal is open to naming: a dry run gets the same answer without
// writing, and a failed write sets an error but still gives true.
bool NameSignalOfConnector(DeviceRec& connector, std::string_view name, SideEffectRun run) {
    const PinRec* pin = connector.Pin(1);
    if (!pin || !pin->signal || !AttrGetName(pin->signal->attributes).empty()) return false;
    if (run == SideEffectRun::Apply && !name.empty() &&
        !AttrSetObjValueKeepVis(*pin->signal, kFieldName, name)) {
        ErrorSet(kErrConnectorSignalNotNamed, &connector);
    }
    return true;
}

}  // namespace

// False for an empty name or a signal outside any circuit, without a lookup.
bool NameIsTaken(SignalRec& signal, std::string_view name) {
    return signal.circuit && !name.empty() &&
           LookupSignalByName(*signal.circuit, name, {.reference = &signal});
}

ChangeClass SignalNameEffects(SignalRec& named, std::string_view name, SideEffectRun run,
                              bool redraw) {
    // A separate pointer, because JoinNamesakes may redirect it to the record that absorbed
    // `named`. The notification and the regrouping below must use the survivor.
    SignalRec* signal = &named;
    CircuitRec* circuit = signal->circuit;
    if (!circuit) {
        ErrorSet(kErrSignalWithoutCircuit, signal);
        return ChangeClass::Free;
    }

    bool reachesOthers = false;
    if (run == SideEffectRun::DryRun) {
        // A signal in a bus group reaches others whatever the name is.
        reachesOthers = signal->groupHead->bus || NameIsTaken(*signal, name);
    } else {
        RegroupSignal(*circuit, *signal);
        CallEvlDeviceChanged(signal);
        reachesOthers = ShowNameOnPins(*signal, name, redraw);
        // `|=` evaluates the call even if pins were already relabelled; a short-circuiting `||`
        // would then skip the join.
        reachesOthers |= JoinNamesakes(*circuit, signal, name);
        SxmNotify(mSxmNotENVIR, Kind::Signal, signal, circuit);
    }
    AttrRegroupFrames(*signal, kFieldName, redraw);
    return reachesOthers ? ChangeClass::StronglyRestricted : ChangeClass::Free;
}

ChangeClass DeviceNameEffects(DeviceRec& device, std::string_view name, SideEffectRun run,
                              bool redraw) {
    const bool namesSignal = IsPageConnector(&device) && NameSignalOfConnector(device, name, run);
    if (IsPortConnector(&device) && device.circuit) {
        // Cleared before the rebuild so that no pin goes into it with an index from the old table.
        for (PinRec& pin : PinsOfDevice(device)) pin.portIndex = 0;
        if (!BuildPortTable(*device.circuit)) ErrorSet(kErrPortTableNotRebuilt, &device);
    }
    if (device.subCircuit) SetCircuitName(*device.subCircuit, {});
    SxmNotifyDevice(kDeviceRenamed, device, device.circuit);
    AttrRegroupFrames(device, kFieldName, redraw);
    // Only the naming of a connector's signal raises the class; a rebuilt port table does not.
    return namesSignal ? ChangeClass::StronglyRestricted : ChangeClass::Free;
}

}  // namespace drawing
