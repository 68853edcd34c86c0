/*
 * Translates between lists of signal names and their short text form. ParseSignalList cuts the
 * text into tokens and expands ranges, while CompactNameList folds runs of numbered names back
 * into ranges. The BuildSignalListText overloads gather the names of a bus or a bus pin and pass
 * them to CompactNameList. Its text has a length limit, so a long list does not survive the way
 * there and back.
 */
#include "modules/drawing/dialogs/signal_list_text.h"

#include <cstdlib>

#include "modules/clients/records.h"
#include "modules/drawing/dialogs/alerts.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/naming/name_series.h"
#include "modules/drawing/signals/signal_names.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr std::string_view kRangeMark = "..";

// Control characters count as blanks. Without the cast, characters above 127 would be negative
// where char is signed, and would separate names too.
bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= ' ' || c == ','; }

void SkipSeparators(std::string_view& text) {
    while (!text.empty() && IsSeparator(text.front())) text.remove_prefix(1);
}

// A single dot stays part of the name; only two in a row end it. A name that is too long is split,
// and its remainder comes back as the next token. The result is empty if nothing but separators is
// left or a range mark comes first.
std::string TakeToken(std::string_view& text) {
    SkipSeparators(text);
    std::string token;
    while (!text.empty() && !IsSeparator(text.front()) && !text.starts_with(kRangeMark) &&
           token.size() < kMaxNameLength) {
        token += text.front();
        text.remove_prefix(1);
    }
    return token;
}

// Stops at one name more than a list may hold, so that the caller sees that there were too many.
constexpr size_t kParsedNames = kMaxListedSignals + 1;

void AddRange(std::vector<std::string>& names, std::string name, std::string_view lastName) {
    const NumberedName first = FindNumericSuffix(name);
    const NumberedName last = FindNumericSuffix(lastName);
    if (first.digits == 0 || last.digits == 0) return;
    // The end may be a bare number: D0..7 means the same as D0..D7. If it has text, that must
    // match the start, so D0..A7 adds nothing.
    const bool lastHasText = !last.prefix.empty() || !last.tail.empty();
    if (lastHasText && (first.prefix != last.prefix || first.tail != last.tail)) return;
    const int step = last.number < first.number ? -1 : 1;
    // Counts down to 0 inclusive, so both ends are listed: D7..D4 has distance 3 and gives D7, D6,
    // D5, D4.
    for (int left = std::abs(last.number - first.number); left >= 0 && names.size() < kParsedNames;
         --left) {
        names.push_back(name);
        name = NextNumberedName(name, kMaxNameLength, step, first.digits == last.digits);
    }
}

// 1 or -1 when the second name is next to the first in a series, else 0.
int StepBetween(std::string_view from, std::string_view to) {
    // D3 to D4 gives 1, D4 to D3 gives -1, and D3 to D5 or to E4 gives 0.
    const NumberedName a = FindNumericSuffix(from);
    const NumberedName b = FindNumericSuffix(to);
    const bool series = a.digits > 0 && b.digits > 0 && a.prefix == b.prefix && a.tail == b.tail;
    return series && std::abs(b.number - a.number) == 1 ? b.number - a.number : 0;
}

}  // namespace

std::vector<std::string> ParseSignalList(std::string_view text) {
    std::vector<std::string> names;
    while (!text.empty() && names.size() < kParsedNames) {
        // Blanks after the name are dropped below, so that "D0 .. 7" is read as one range.
        std::string name = TakeToken(text);
        while (text.starts_with(' ')) text.remove_prefix(1);
        if (text.starts_with(kRangeMark)) {
            text.remove_prefix(kRangeMark.size());
            AddRange(names, name, TakeToken(text));
        } else if (!name.empty()) {
            names.push_back(std::move(name));
        }
    }
    if (names.size() > kMaxListedSignals) {
        names.resize(kMaxListedSignals);
        AlertRes(res::kTooManySignalNames);
    }
    return names;
}

std::string CompactNameList(const std::vector<std::string>& names) {
    constexpr size_t kMaxLength = 511;
    std::string text;
    // Here last runs to the end of the series and the next round starts one beyond it. D0 D1 D2 D3
    // CLK becomes "D0..D3 CLK".
    for (size_t first = 0, last = 0; first < names.size(); first = ++last) {
        const int step = first + 1 < names.size() ? StepBetween(names[first], names[first + 1]) : 0;
        while (step != 0 && last + 1 < names.size() &&
               StepBetween(names[last], names[last + 1]) == step)
            ++last;
        text += (text.empty() ? "" : " ") + names[first];
        // Two neighbours are written out, as in "D0 D1"; a range needs at least three names.
        if (last > first) text += (last - first > 1 ? ".." : " ") + names[last];
    }
    // The cut may fall in the middle of a name.
    return text.substr(0, kMaxLength);
}

std::string BuildSignalListText(const SignalRec& bus) {
    std::vector<std::string> names;
    for (const SignalRec& member : MembersOf(bus)) names.push_back(ShownSignalName(member));
    return CompactNameList(names);
}

std::string BuildSignalListText(const PinRec& busPin) {
    std::vector<std::string> names;
    // A pin without a signal is listed under the name from its type.
    for (const PinRec* pin : MemberPins(busPin))
        names.push_back(pin->signal ? ShownSignalName(*pin->signal) : pin->TypePin()->name);
    return CompactNameList(names);
}

std::vector<PinRec*> MemberPins(const PinRec& busPin) {
    const bool breakout = FunctionCodeOf(&busPin) == Function::Breakout;
    std::vector<PinRec*> pins;
    // Member pins directly follow their bus pin. The list ends at the first pin that is not a bus
    // member, except on a breakout, where every later pin belongs to it.
    for (int index = busPin.index + 1; PinRec* pin = busPin.device->Pin(index); ++index) {
        if (!breakout && pin->TypePin()->direction != Orientation::BusMember) break;
        pins.push_back(pin);
    }
    return pins;
}

std::string ShownSignalName(const SignalRec& signal) {
    const std::string name = SignalName(signal);
    return name.empty() ? GetResString(res::kUnnamed) : name;
}

}  // namespace drawing
