// Reads the notation in which pins are typed:
//
//     A0..3(1..4) ~RST,,D[0..7]
//
// is the pins A0 to A3 numbered 1 to 4, an inverted pin, a gap, and a bus with members D0 to D7.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "modules/symboleditor/pins/pin_entry.h"

namespace symboleditor {

enum class PinTextProblem {
    UnmatchedBrackets,  // Always ends the parse.
    UnnumberedPins,     // The subject is the first of them.
    SpareNumber,        // The subject is the first number without a pin.
    SpareNumberRange,
    SyntaxError,  // Ends the parse. The subject is the text from where it stopped, cut short.
    TooManyPins,  // Ends the parse.
};
// True goes on where the problem allows it.
using PinTextQuestion = std::function<bool(PinTextProblem problem, std::string_view subject)>;

bool AskAboutPinText(PinTextProblem problem, std::string_view subject);

// Nothing after a syntax error, or when a question is answered with no.
std::optional<PinChain> ParsePinText(std::string_view text,
                                     const PinTextQuestion& ask = AskAboutPinText);

// Adds 1 or -1 to the last number of a name. Counting down from 0 wraps.
void StepNameNumber(std::string& name, int step, bool keepWidth);

}  // namespace symboleditor
