#include "tests/modules/drawing/support/mark_agreement.h"

#include <algorithm>
#include <vector>

#include "modules/clients/record_ranges.h"
#include "modules/drawing/records/undo_marks.h"

namespace drawing {
namespace {

template <typename T>
std::string Tokens(const std::vector<T*>& records) {
    std::string text;
    for (const T* record : records) text += " " + std::to_string(record->token);
    return text;
}

}  // namespace

std::string MarkDisagreements(const CircuitRec& circuit) {
    std::string report;
    std::vector<DeviceRec*> devices;
    for (DeviceRec& device : DevicesOf(circuit)) {
        if (device.flags.Has(DeviceFlag::Changed)) devices.push_back(&device);
    }
    const std::vector<DeviceRec*> markedDevices = MarkedDevices(circuit);
    if (markedDevices != devices) {
        report += "devices marked" + Tokens(markedDevices) + ", listed" + Tokens(devices) + "\n";
    }

    std::vector<SignalRec*> signals;
    for (SignalRec& signal : SignalsOf(circuit)) {
        if (signal.flags.Has(SignalFlag::Changed)) signals.push_back(&signal);
    }
    const std::vector<SignalRec*> inOrder = MarkedSignalsInListOrder(circuit);
    if (inOrder != signals) {
        report += "signals in order" + Tokens(inOrder) + ", listed" + Tokens(signals) + "\n";
    }
    std::vector<SignalRec*> markedSignals = MarkedSignals(circuit);
    std::sort(signals.begin(), signals.end());
    std::sort(markedSignals.begin(), markedSignals.end());
    if (markedSignals != signals) {
        report += "signals marked" + Tokens(markedSignals) + ", listed" + Tokens(signals) + "\n";
    }

    bool itemFlagged = false;
    for (const MiscTextRec& text : TextsOf(circuit))
        itemFlagged |= text.flags.Has(MiscFlag::Changed);
    for (const MiscPictRec& picture : PicturesOf(circuit)) {
        itemFlagged |= picture.flags.Has(MiscFlag::Changed);
    }
    if (itemFlagged && !AnyItemMarked()) report += "a marked text or picture is not held\n";
    return report;
}

}  // namespace drawing
