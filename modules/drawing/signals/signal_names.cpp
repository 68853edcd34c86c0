/*
 * Works out which name a signal record should carry and writes it to the attributes. ReadPins
 * gathers what the pins say, and NameSignal weighs that against the caller's name and the design
 * flags. NameSignal also stores the NamedByPin flag, which HasFixedName reads instead of looking
 * at naming pins again, so it has to run after a signal's pins change.
 */
#include "modules/drawing/signals/signal_names.h"

#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/copying/tokens.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/signals/page_references.h"
#include "modules/drawing/signals/signal_lists.h"

namespace drawing {
namespace {

bool HasConnectorPin(const SignalRec& record, bool shownOnly) {
    for (const PinRec& pin : PinsOfSignal(record)) {
        if (IsPageConnector(&pin) && (!shownOnly || AttrNameShown(pin.device->attributes))) {
            return true;
        }
    }
    return false;
}

struct NameFromPins {
    std::string candidate;
    // A shown connector name takes the place of the signal's own here, so it renames no signal.
    std::string current;
    bool imposed = false;
};

// A naming pin beats a page connector in whatever order they come. Among several naming pins, one
// that agrees with the present name wins: a signal VCC with pins GND and VCC stays VCC. If none
// agrees the last one counts, and a signal without a name takes the first.
NameFromPins ReadPins(const SignalRec& signal) {
    NameFromPins names{.candidate = {}, .current = SignalName(signal)};
    const std::string own = names.current;
    for (const PinRec& pin : PinsOfSignal(signal)) {
        if (IsNamingPin(pin)) {
            names = {pin.TypePin()->name, own, true};
            if (own.empty() || own == names.candidate) break;
        } else if (!names.imposed && IsPageConnector(&pin) &&
                   AttrNameShown(pin.device->attributes)) {
            names.candidate = names.current = AttrGetName(pin.device->attributes);
        }
    }
    return names;
}

}  // namespace

std::string SignalName(const SignalRec& signal) {
    return std::string(AttrGetName(signal.attributes));
}

bool IsNamingPin(const PinRec& pin) {
    const TypePinRec* typePin = pin.TypePin();
    return typePin && (typePin->direction == Orientation::System || IsSignalConnector(&pin));
}

bool IsBusMemberPin(const PinRec& pin) {
    const TypePinRec* typePin = pin.TypePin();
    // Pin 1 of a breakout is no member by this rule; the pins from 2 on are.
    return typePin && (typePin->direction == Orientation::BusMember ||
                       (pin.index > 1 && pin.device->type->function == Function::Breakout));
}

bool SignalHasBusPin(const SignalRec& signal) {
    for (const PinRec& pin : PinsOfSignal(signal)) {
        if (IsBusMemberPin(pin)) return true;
    }
    return false;
}

bool HasPageConnector(const SignalRec& signal, int selector) {
    if (selector == kRecordAlone || selector == kShownConnector) {
        return HasConnectorPin(signal, selector == kShownConnector);
    }
    const int page = selector == 0 ? signal.page : selector;
    for (const SignalRec& record : GroupOf(signal)) {
        if ((page == kWholeGroup || record.page == page) && HasConnectorPin(record, false))
            return true;
    }
    return false;
}

bool HasFixedName(const SignalRec& signal) {
    return signal.flags.Has(SignalFlag::NamedByPin) || AttrNameShown(signal.attributes) ||
           HasPageConnector(signal, kShownConnector);
}

void NameSignal(CircuitRec& circuit, SignalRec& signal, std::string_view name, bool removeHidden) {
    NameFromPins names = ReadPins(signal);
    signal.flags.Set(SignalFlag::NamedByPin, names.imposed);
    if (!names.imposed && !name.empty()) names.candidate = name;

    const DesignFlags design = circuit.design->designFlags;
    const bool anchored =
        names.imposed || SignalHasBusPin(signal) || HasPageConnector(signal, kShownConnector);
    // Done before the name is tested below, so that a signal losing its hidden name here counts as
    // nameless and goes on to AutoNameSignal.
    if ((removeHidden || design.Has(DesignFlag::AutoNameSignals)) && !anchored &&
        !AttrNameShown(signal.attributes)) {
        AttrRemoveName(signal.attributes);
    }
    // The name stands and nobody is notified. Since current may hold a connector's name, a signal
    // A with a shown connector B and no naming pin is left alone, unless the caller passes a name
    // other than B.
    if (!AttrGetName(signal.attributes).empty() &&
        (names.candidate.empty() || names.candidate == names.current)) {
        return;
    }

    if (!anchored) {
        AutoNameSignal(circuit, signal,
                       design.Has(DesignFlag::ShowAutoSignalNames) && signal.segments);
    } else if (!names.candidate.empty()) {
        AttrSetObjValueQuiet(signal, kFieldName, names.candidate);
    }
    if (HasPageConnector(signal, kRecordAlone)) {
        UpdateSignalConnectors(circuit, signal, RedrawMode::Invalidate);
    }
    SxmNotify(mSxmNotENVIR, Kind::Signal, &signal, &circuit);
}

}  // namespace drawing
