/*
 * Turns the pins of one device into formatted texts with sort keys, which the caller's ValueList
 * puts in order. AddAll walks the pins of the device type and then the context's signal sources;
 * AddNamed follows a list of names instead. Both end in Add, which builds the key, looks the
 * signal up among the listed ones and expands the context's device pin format.
 */
#include "modules/report/listing/device_pins.h"

#include <algorithm>

#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/report/lists/signal_sources.h"
#include "modules/report/run/report_run.h"
#include "resources/report/ids.h"

namespace report {
namespace {

class DevicePins {
public:
    DevicePins(ReportRun& run, const ReportItem& device, ValueList& values)
        : run_(run), item_(device), device_(*device.object->as<AnyDevice>()), values_(values) {}

    void AddAll() {
        const DevTypeRec& type = device_.Type();
        // Positions count from 1. Bus pins are left out here, while AddNamed makes no such test.
        for (int position = 1; position <= type.PinCount(); ++position) {
            if (type.Pin(position)->pinType != PinType::Bus) AddPin(position);
        }
        for (const SignalSource& source : run_.Context().signalSources) AddSourcePins(source);
    }

    void AddNamed(std::string_view names) {
        const std::vector<TypePinRec>& pins = device_.Type().pins;
        for (const std::string& name : CommaItems(names, kMaxNameLength, run_.problems)) {
            // Counted before the lookup, so a name that matches nothing still uses up its place.
            // Entries found for one name share its key.
            ++sequence_;
            if (const auto pin = std::ranges::find(pins, name, &TypePinRec::name);
                pin != pins.end()) {
                AddPin(static_cast<int>(pin - pins.begin()) + 1);
                continue;
            }
            for (const SignalSource& source : run_.Context().signalSources) {
                if (source.signalName == name) AddSourcePins(source);
            }
        }
    }

private:
    void AddPin(int position) {
        Record* pin = device_.PinRecord(position);
        if (!pin) return;
        AnySignal* signal = SignalOfPin(pin);
        Add({.position = position, .number = SxmInfo(pin, info::kPinNumber)}, signal);
        for (const SignalSource& source : run_.Context().pinSources) {
            for (const std::string& number : SourcePinTexts(run_, source, pin)) {
                Add({.position = position, .number = number}, signal);
            }
        }
    }

    void AddSourcePins(const SignalSource& source) {
        for (const std::string& number : SourcePinTexts(run_, source, &device_)) {
            Add({.number = number, .name = source.signalName}, source.signal);
        }
    }

    void Add(ListedPin pin, const Record* signal) {
        const ReportContext& context = run_.Context();
        // With names, the key is the place of the name, 2 for the second. Otherwise it is the pin
        // number, such as 14, or the position if there is no number.
        std::string key = std::to_string(sequence_ > 0 ? sequence_ : pin.position);
        if (sequence_ == 0 && !pin.number.empty()) key = pin.number;
        pin.device = item_;
        // Counted before the selection test, so a pin that is left out still uses up a number.
        pin.runningNumber = ++count_;

        if (const ReportItem* listed = context.signals.ItemOf(signal)) {
            pin.signal = *listed;
        } else {
            // The two options are independent: with the warning alone, #unselected takes the pin's
            // place; with listing alone, the pin is formatted without a listed signal; with
            // neither, it is left out.
            if (context.options.Has(Option::WarnOfUnselectedPins)) {
                values_.Add("#unselected", key);
                run_.problems.Warn(Problem::UnselectedSignal, res::kUnselectedSignals);
            }
            if (!context.options.Has(Option::ListUnselectedPins)) return;
        }
        values_.Add(ExpandFormat(run_, context.devicePinFormat, pin), key);
    }

    ReportRun& run_;
    const ReportItem& item_;
    AnyDevice& device_;
    ValueList& values_;
    int sequence_ = 0;  // 0 unless an attribute gives the order
    int count_ = 0;
};

}  // namespace

void AddDevicePins(ReportRun& run, const ReportItem& device, std::string_view attribute,
                   ValueList& values) {
    const std::string names =
        AttributeOf(device.object, attribute.empty() ? run.Context().pinSequenceAttr : attribute);
    DevicePins pins(run, device, values);
    // An attribute that was asked for but is empty does not fall back to all pins.
    if (attribute.empty() && names.empty()) {
        pins.AddAll();
    } else {
        pins.AddNamed(names);
    }
}

}  // namespace report
