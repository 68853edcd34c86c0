// SxmCountObjects_V: runs the scans that the requested counts need.
#include <algorithm>
#include <initializer_list>

#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/drawing/records/error_state.h"

namespace {

constexpr drawing::ErrorCode kErrBadCountCode = 9234;

// An instance pin is looked up through the definition pin it stands for. Where a link on the way
// is missing, the type is Undefined and no error is set.
PinType TypeOfPin(Record& pin) {
    const auto* instance = pin.as<InstancePinRec>();
    const PinRec* placed = instance ? instance->Source() : pin.as<PinRec>();
    const TypePinRec* typePin = placed ? placed->TypePin() : nullptr;
    return typePin ? typePin->pinType : PinType::Undefined;
}

// PinTypeIsInput is compared with 1 here and with 0 in IsOutputLike, so a type that gives neither
// value passes only where it is named. A Bidirectional pin passes both tests and so can add to an
// input and an output counter.
bool IsInputLike(Record& pin) {
    const PinType type = TypeOfPin(pin);
    return PinTypeIsInput(type) == 1 || type == PinType::Bidirectional;
}

bool IsOutputLike(Record& pin) {
    const PinType type = TypeOfPin(pin);
    return PinTypeIsInput(type) == 0 || type == PinType::Bidirectional || type == PinType::Low ||
           type == PinType::High;
}

bool Counts(CountCode code, ScanKind scan, Record& object) {
    const bool pin = scan == ScanKind::Pins;
    const bool port = IsPortConnector(&object);
    switch (code) {
        case CountCode::Pins: return pin;
        case CountCode::Devices: return scan == ScanKind::Devices;
        case CountCode::Signals: return scan == ScanKind::Signals;
        case CountCode::Buses: return scan == ScanKind::Buses;
        // A port connector passes before the non-part test is asked, so its pins count even if it
        // is a non-part device. For outputs the same holds for signal connectors.
        case CountCode::InputPins:
            return pin && IsInputLike(object) && (port || !IsNonPartDevice(&object));
        case CountCode::OutputPins:
            return pin && IsOutputLike(object) &&
                   (port || IsSignalConnector(&object) || !IsNonPartDevice(&object));
        case CountCode::SignalConnectors: return IsSignalConnector(&object);
        case CountCode::PageConnectors: return IsPageConnector(&object);
        case CountCode::PortConnectors: return port;
        case CountCode::PortInputPins: return pin && port && IsInputLike(object);
        case CountCode::PortOutputPins: return pin && port && IsOutputLike(object);
    }
    return false;
}

// In a circuit, connectors are found as devices. ScanSignal refuses a Devices scan, so from a
// signal they are reached through the pins on it.
ScanKind ScanFor(CountCode code, bool ofCircuit) {
    switch (code) {
        case CountCode::Devices: return ScanKind::Devices;
        case CountCode::Signals: return ScanKind::Signals;
        case CountCode::Buses: return ScanKind::Buses;
        case CountCode::SignalConnectors:
        case CountCode::PageConnectors:
        case CountCode::PortConnectors: return ofCircuit ? ScanKind::Devices : ScanKind::Pins;
        default: return ScanKind::Pins;
    }
}

}  // namespace

bool SxmCountObjects_V(Record* object, const ScanOptions& given, std::span<const CountItem> items) {
    ScanOptions options = given;
    for (const CountItem& item : items) {
        // The codes are checked before a scan starts, so a bad one leaves the counters untouched.
        // The range tests here and below depend on the order of CountCode.
        if (item.code < CountCode::Pins || item.code > CountCode::PortOutputPins) {
            drawing::ErrorSet(kErrBadCountCode, object);
            return false;
        }
        // Without NonParts the scan filter drops non-part devices and their pins, and Counts would
        // not get to see them.
        if (item.code >= CountCode::InputPins) options.flags.Set(ScanFlag::NonParts);
    }

    for (const ScanKind scan :
         {ScanKind::Pins, ScanKind::Devices, ScanKind::Signals, ScanKind::Buses}) {
        const bool needed = std::any_of(items.begin(), items.end(), [&](const CountItem& item) {
            return ScanFor(item.code, ObjectKind(object) == Kind::Circuit) == scan;
        });
        const auto count = [&](Record& found) {
            // Adds 1 or 0 to what the counter already holds. Nothing here sets it to zero, so the
            // caller must do that first.
            for (const CountItem& item : items) *item.counter += Counts(item.code, scan, found);
            return true;
        };
        if (needed && !SxmScanObjects(object, scan, options, count)) return false;
    }
    return true;
}
