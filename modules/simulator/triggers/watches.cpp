/*
 * Turns the names and the value text of a trigger into watches on nets, and keeps the trigger's
 * count of mismatches current. WatchNamedSignals drops the old watches, counts each expanded name
 * as unmatched, and lets Watch take one off for each net that already has its expected value. From
 * then on the signal callback adjusts the count. It is zero only when each name was found and
 * matches, or when there are no names, in which case the value condition holds.
 */
#include "modules/simulator/triggers/watches.h"

#include <cstdlib>
#include <utility>

#include "core/strings/format.h"
#include "core/strings/names.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/records.h"
#include "modules/simulator/engine/alerts.h"
#include "modules/simulator/engine/logic_values.h"
#include "modules/simulator/engine/text_reader.h"
#include "modules/simulator/notifications/signal_clients.h"

namespace simulator {
namespace {

constexpr size_t kMaxNamesText = 256;
constexpr size_t kBitsPerDigit = 4;

bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= ' ' || c == ','; }

// Stops before "..", so "A0..3" is read as "A0" and then, after the dots, "3". A single dot inside
// a name is kept, but one that ends the text is not taken.
std::string ReadName(TextReader& reader) {
    reader.TakeWhile(IsSeparator);
    std::string name;
    while (!reader.AtEnd() && !IsSeparator(reader.Rest().front()) && reader.Rest() != "." &&
           !reader.Rest().starts_with("..")) {
        name += reader.Next();
    }
    return name.substr(0, kMaxNameLength);
}

void AppendRange(std::vector<std::string>& names, std::string name, std::string_view lastName) {
    const NameParts first = STRSPLITNAME(name);
    const NameParts last = STRSPLITNAME(lastName);
    // A bare number, as in "A0..3", borrows the rest of the name from the first end. Otherwise
    // both ends must agree in all but the number.
    const bool onlyNumber = last.prefix.empty() && last.suffix.empty();
    if (!onlyNumber && (last.prefix != first.prefix || last.suffix != first.suffix)) return;

    const int step = last.number < first.number ? -1 : 1;
    const LeadingZeros zeros =
        first.digits == last.digits ? LeadingZeros::Keep : LeadingZeros::DropOne;
    names.push_back(name);
    // The first name is already in the list, so "D7..D0" counts 7 steps down and gives eight
    // names. Equal ends give one.
    for (int count = std::abs(last.number - first.number); count > 0; --count) {
        name = STRINCNAME(name, step, zeros, kMaxNameLength);
        names.push_back(name);
    }
}

// Nothing for a character that is no digit of a value.
std::optional<EvlValue> ExpectedValue(std::string_view values, size_t bit) {
    // Digits count from the right, four bits to each. For bit 5 of "A3" the digit is 1, which is
    // 'A' or binary 1010, and its bit 1 is set. Bits beyond the text are expected low, and an X or
    // Z covers all four bits of its digit.
    const size_t digit = bit / kBitsPerDigit;
    if (digit >= values.size()) return kLow;
    const char c = AsciiUpper(values[values.size() - 1 - digit]);
    if (c == 'X') return kUnknown;
    if (c == 'Z') return kHighZ;
    if (const auto number = HexDigit(c)) return Level(*number >> bit % kBitsPerDigit & 1);
    return std::nullopt;
}

bool TRIGSIGNALNOTIFYCALLBACK(void* object, int32_t, void* userData, uint32_t, void*) {
    TTRIG& trigger = *static_cast<TTRIG*>(object);
    TriggerWatch& watch = *static_cast<TriggerWatch*>(userData);
    const bool matches = watch.net->state->values.newValue == watch.expected;
    // The count changes only when the match itself flips, so repeated calls with the same outcome
    // do not count twice.
    if (std::exchange(watch.matched, matches) != matches)
        trigger.unmatchedCount += matches ? -1 : 1;
    return true;
}

void Watch(TTRIG& trigger, AnySignal& net, EvlValue expected) {
    const bool matches = net.state->values.newValue == expected;
    // Relies on the caller having counted this name as unmatched.
    if (matches) --trigger.unmatchedCount;
    trigger.watches.push_back({&net, expected, matches});
    // The signal keeps the address of the watch. Adding at the end of a deque leaves its elements
    // in place, where a growing vector could move them.
    AttachSignalClient(net, &trigger, TRIGSIGNALNOTIFYCALLBACK, &trigger.watches.back(),
                       mEvlNotSIGNAL);
}

}  // namespace

std::vector<std::string> ExpandSignalNames(std::string_view text) {
    std::vector<std::string> names;
    TextReader reader(text.substr(0, kMaxNamesText));
    while (!reader.AtEnd()) {
        const std::string name = ReadName(reader);
        reader.SkipBlanks();
        if (reader.Skip("..")) {
            const std::string lastName = ReadName(reader);
            if (!name.empty() && !lastName.empty()) AppendRange(names, name, lastName);
        } else if (!name.empty()) {
            names.push_back(name);
        } else {
            // Nothing was read, as with a lone dot at the end. Without taking a character here the
            // loop would never finish.
            reader.Next();
        }
    }
    return names;
}

void WatchNamedSignals(CircuitRec& design, TTRIG& trigger) {
    ReleaseWatches(design, trigger);
    // At most one message is shown for each set-up, however many names or digits fail.
    bool told = false;
    const auto tell = [&](std::string_view title, std::string_view text) {
        if (!std::exchange(told, true)) Inform(title, text);
    };

    std::vector<AnySignal*> nets;
    for (const std::string& name : ExpandSignalNames(trigger.settings.names)) {
        // Counted before the lookup, so a name that is not found stays unmatched and keeps the
        // value condition from holding.
        ++trigger.unmatchedCount;
        if (SignalRec* signal = SxmLookSigByName(design, kAllPages, nullptr, name)) {
            nets.push_back(signal->groupHead);
        } else {
            tell("Signal Not Found", StrFormat("Could not find the signal '%.*s' in the circuit.",
                                               kMaxNameLength, name));
        }
    }
    for (size_t bit = 0; bit < nets.size(); ++bit) {
        const std::optional<EvlValue> expected = ExpectedValue(trigger.settings.values, bit);
        if (!expected) {
            tell("Unexpected Value",
                 "The value string could not be decoded.  Use the digits 0-9, letters a-f A-F, or "
                 "x X, and z Z.");
        }
        // The last net gets bit 0: for "A B" with the value 1, B is expected high and A low. After
        // an unreadable digit the net is still watched, for low.
        Watch(trigger, *nets[nets.size() - 1 - bit], expected.value_or(kLow));
    }
}

// The nets are found through the design, because some of those that were watched may be gone.
void ReleaseWatches(CircuitRec& design, TTRIG& trigger) {
    if (!trigger.watches.empty()) {
        for (SignalRec& signal : SignalsOf(design)) {
            DetachSignalClient(signal, &trigger, nullptr, nullptr, kAllEvents);
        }
    }
    // Only cleared after the detaching above, since the signals hold addresses of these watches.
    // The count returns to zero because WatchNamedSignals adds to it.
    trigger.watches.clear();
    trigger.unmatchedCount = 0;
}

}  // namespace simulator
