/*
 * Compares what the undo marks report for a circuit with the records that carry the change flag,
 * and describes each difference by the records' tokens. Devices are compared in list order,
 * signals both in list order and as a sorted set, and texts and pictures by a single yes or no.
 */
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
    // Each token brings its own space, so an empty list adds nothing after the word before it.
    for (const T* record : records) text += " " + std::to_string(record->token);
    return text;
}

// The records of the list that carry the flag, in the list's order.
template <typename Range, typename Flag>
std::vector<typename Range::Element*> Flagged(const Range& objects, Flag flag) {
    std::vector<typename Range::Element*> flagged;
    for (auto& object : objects) {
        if (object.flags.Has(flag)) flagged.push_back(&object);
    }
    return flagged;
}

}  // namespace

std::string MarkDisagreements(const CircuitRec& circuit) {
    std::string report;
    const std::vector<DeviceRec*> devices = Flagged(DevicesOf(circuit), DeviceFlag::Changed);
    const std::vector<DeviceRec*> markedDevices = MarkedDevices(circuit);
    if (markedDevices != devices) {
        report += "devices marked" + Tokens(markedDevices) + ", listed" + Tokens(devices) + "\n";
    }

    std::vector<SignalRec*> signals = Flagged(SignalsOf(circuit), SignalFlag::Changed);
    // This comparison must come before the sorting below, which gives up the list's order.
    const std::vector<SignalRec*> inOrder = MarkedSignalsInListOrder(circuit);
    if (inOrder != signals) {
        report += "signals in order" + Tokens(inOrder) + ", listed" + Tokens(signals) + "\n";
    }
    std::vector<SignalRec*> markedSignals = MarkedSignals(circuit);
    // Sorting both by address removes the order but keeps duplicates, so a signal held twice still
    // shows as a difference.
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
    // Only this direction is checked. AnyItemMarked takes no circuit, so it may be true because of
    // an item elsewhere.
    if (itemFlagged && !AnyItemMarked()) report += "a marked text or picture is not held\n";
    return report;
}

}  // namespace drawing
