/*
 * Reduces signal values to levels and packs the levels into hexadecimal digits, one for each four
 * bits, with a letter where four bits make no number. Replayed values and live ones are gathered
 * by separate functions, but both end in FormatBits, so they read alike. Bits travel with the
 * least significant first throughout, and only the finished text is turned round.
 */
#include "modules/timing/text/value_text.h"

#include <algorithm>
#include <vector>

#include "modules/timing/rows/timing_record.h"

namespace timing {
namespace {

constexpr size_t kBitsPerDigit = 4;
constexpr size_t kMaxDigits = 15;

// Which levels occur among some bits.
struct Mixture {
    // Low and High share one flag, since any blend of them still makes a digit.
    explicit Mixture(std::span<const EvlValue> bits) {
        for (const EvlValue bit : bits) {
            const Level level = LevelOf(bit);
            known |= level == Level::Low || level == Level::High;
            highZ |= level == Level::HighZ;
            conflict |= level == Level::Conflict;
            undetermined |= level == Level::Undetermined;
        }
    }
    bool known = false;
    bool highZ = false;
    bool conflict = false;
    bool undetermined = false;
};

char DigitOf(std::span<const EvlValue> bits) {
    const Mixture has(bits);
    // The flags add up as 0 or 1, so the sum counts the kinds present: Low, High, HighZ, High has
    // two and gives X.
    if (has.undetermined || has.known + has.highZ + has.conflict > 1) return 'X';
    if (has.conflict) return 'N';
    if (has.highZ) return 'Z';
    size_t number = 0;
    // Bit i weighs 2 to the power i: High, Low, High, High makes 1 + 4 + 8 = 13, written D.
    // Callers pass at most four bits, which keeps the index below 16.
    for (size_t i = 0; i < bits.size(); ++i) number |= size_t{LevelOf(bits[i]) == Level::High} << i;
    return "0123456789ABCDEF"[number];
}

}  // namespace

Level LevelOf(EvlValue value) {
    switch (value) {
        case EvlValue::Low:
        case EvlValue::WeakLow: return Level::Low;
        case EvlValue::High:
        case EvlValue::WeakHigh: return Level::High;
        case EvlValue::HighZ: return Level::HighZ;
        case EvlValue::Conflict:
        case EvlValue::WeakConflict: return Level::Conflict;
        // Every value not named above counts as undetermined, so a new EvlValue reads as X until
        // it gets a case.
        default: return Level::Undetermined;
    }
}

std::string FormatBits(std::span<const EvlValue> bits, ValueForm form) {
    if (bits.size() > kMaxDigits * kBitsPerDigit) return "####";
    if (form == ValueForm::Whole) {
        const Mixture has(bits);
        // No bits at all also end here and give ".Z", whereas Digits gives an empty text for them.
        if (!has.known && !has.conflict && !has.undetermined) return ".Z";
        if (!has.known && !has.highZ) return ".X";
    }
    std::string text;
    for (size_t first = 0; first < bits.size(); first += kBitsPerDigit) {
        // The last digit may cover fewer than four bits: six bits give one digit of four and one
        // of two.
        text += DigitOf(bits.subspan(first, std::min(kBitsPerDigit, bits.size() - first)));
    }
    std::reverse(text.begin(), text.end());
    return text;
}

std::string FormatDispSigValue(const TDISPSIG& row, ValueForm form) {
    // A single row needs no vector, as the span covers its own field.
    if (!row.isGroup) return FormatBits({&row.drawValue, 1}, form);
    std::vector<EvlValue> bits;
    bits.reserve(row.members.size());
    for (const auto& member : row.members) bits.push_back(member->drawValue);
    return FormatBits(bits, form);
}

std::string FormatLiveValue(TDISPSIG& row) {
    std::vector<EvlValue> bits;
    for (const TDISPSIG* bit : BitsOf(row)) {
        // A bit without a signal counts as undriven, so a row with no signals at all reads ".Z".
        bits.push_back(bit->signal ? bit->signal->state->values.newValue : EvlValue::HighZ);
    }
    return FormatBits(bits, ValueForm::Whole);
}

}  // namespace timing
