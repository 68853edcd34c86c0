#include "modules/symboleditor/pins/pin_text_writer.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "core/strings/names.h"
#include "modules/symboleditor/shapes/pin_shape.h"

namespace symboleditor {
namespace {

constexpr size_t kTextLimit = 1000;
constexpr size_t kNumbersLimit = 500;

// Read where it stands, ".." would be a range; after a comma it begins a name.
std::string Inverted(std::string_view name, bool inverted) {
    return (inverted ? "~" : name.starts_with("..") ? "," : "") + std::string(name);
}

// The reader ends a name at a ".." after its first character, and takes a "~" before a ".." for a
// name of its own. A bus's name put before a member's can make such a name.
bool CanBeWritten(std::string_view name, bool inverted) {
    return name.find("..", 1) == std::string_view::npos && !(inverted && name.starts_with(".."));
}

int DecimalDigits(int number) { return static_cast<int>(std::to_string(number).size()); }

// Names or numbers that count up or down by one. A run is written as its first text, ".." and the
// digits of its last, which the reader steps through to the same texts: so every text has as many
// digits as the first one when that has leading zeros, and none has leading zeros otherwise.
class Run {
public:
    // Inside a bus, the reader puts the bus's name before a range that has no prefix of its own.
    Run(std::string_view first, bool inverted, bool inBus)
        : first_(first), parts_(STRSPLITNAME(first)), inverted_(inverted), last_(first) {
        // The reader takes a "~" off each name of a range, and "..." for the end of a name.
        mayRange_ = parts_.digits > 0 && !first_.starts_with('~') && !first_.ends_with('.') &&
                    !(inBus && parts_.prefix.empty());
    }

    bool Extend(std::string_view next, bool inverted) {
        const NameParts parts = STRSPLITNAME(next);
        const int step = parts.number - STRSPLITNAME(last_).number;
        if (!mayRange_ || inverted != inverted_ || parts.digits == 0 ||
            parts.prefix != parts_.prefix || parts.suffix != parts_.suffix || std::abs(step) != 1 ||
            step == -step_ || !KeepsTheWidth(parts)) {
            return false;
        }
        step_ = step;
        last_ = next;
        return true;
    }

    std::string Text() const {
        std::string text = Inverted(first_, inverted_);
        if (step_ != 0) text += ".." + last_.substr(parts_.prefix.size(), DigitsOf(last_));
        return text;
    }

private:
    bool KeepsTheWidth(const NameParts& next) const {
        const bool padded = parts_.digits > DecimalDigits(parts_.number);
        return next.digits == (padded ? parts_.digits : DecimalDigits(next.number));
    }
    static size_t DigitsOf(std::string_view text) {
        return static_cast<size_t>(STRSPLITNAME(text).digits);
    }

    std::string first_;
    NameParts parts_;  // Of the first.
    bool inverted_;
    bool mayRange_;
    std::string last_;
    int step_ = 0;
};

// A bubble is written as a leading "~", which gives the pin an inverted shape again.
bool IsDrawnInverted(const PinEntry& pin) {
    return pin.shape ? pin.shape->IsInverted() : pin.IsInverted();
}

class Writer {
public:
    void Add(const PinEntry& pin) {
        unwritable_ |= !CanBeWritten(pin.name, IsDrawnInverted(pin));
        if (pin.kind != PinKind::BusMember && inBus_) EndBus();
        if (pin.kind == PinKind::Bus) {
            EndRun();
            text_ += Inverted(pin.name, IsDrawnInverted(pin)) + '[';
            inBus_ = true;
            return;
        }

        // Numbers are read back by position, so the pins of one run all have one, or none has.
        const bool numbered = !pin.number.empty();
        const bool inverted = IsDrawnInverted(pin);
        if (!names_ || numbered != numbers_.has_value() || !names_->Extend(pin.name, inverted)) {
            EndRun();
            names_.emplace(pin.name, inverted, inBus_);
        }
        if (numbered) AddNumber(pin.number);
    }

    void EndRun() {
        if (!names_) return;
        text_ += names_->Text();
        if (numbers_) {
            numbersText_ += numbers_->Text();
            tooLong_ |= numbersText_.size() >= kNumbersLimit;
            text_ += '(' + std::exchange(numbersText_, {}) + ')';
        }
        text_ += ' ';
        names_.reset();
        numbers_.reset();
    }

    void EndBus() {
        EndRun();
        if (!std::exchange(inBus_, false)) return;
        if (text_.ends_with(' ')) text_.pop_back();
        text_ += "] ";
    }

    std::optional<std::string> Finish() {
        EndBus();
        if (tooLong_ || unwritable_ || text_.size() >= kTextLimit) return std::nullopt;
        return text_;
    }

private:
    void AddNumber(std::string_view number) {
        if (numbers_ && numbers_->Extend(number, false)) return;
        if (numbers_) numbersText_ += numbers_->Text() + ' ';
        numbers_.emplace(number, false, false);
    }

    std::string text_;
    std::string numbersText_;  // Of the open run of names, before `numbers_`.
    std::optional<Run> names_;
    std::optional<Run> numbers_;
    bool inBus_ = false;
    bool tooLong_ = false;
    bool unwritable_ = false;  // A name would read back as other pins.
};

Orientation SideOf(const PinEntry& pin) {
    if (pin.HasShape()) return pin.Side();
    const bool drives = CountsAsOutput(pin.pinType) && pin.pinType != PinType::Bidirectional &&
                        pin.pinType != PinType::ClockInput;
    return drives && pin.kind != PinKind::Bus ? Orientation::East : Orientation::West;
}

}  // namespace

PinSideText WritePinSideText(const PinChain& pins, Orientation side) {
    PinSideText result;
    Writer writer;
    const PinEntry* bus = nullptr;
    for (const auto& pin : pins) {
        if (pin->kind == PinKind::Gap) continue;
        if (pin->kind != PinKind::BusMember) bus = pin->kind == PinKind::Bus ? pin.get() : nullptr;
        const PinEntry* onSymbol = pin->kind == PinKind::BusMember ? bus : pin.get();
        result.skippedMember |= !onSymbol;
        if (onSymbol && SideOf(*onSymbol) == side) {
            writer.Add(*pin);
        } else {
            writer.EndBus();
        }
    }
    result.text = writer.Finish();
    return result;
}

}  // namespace symboleditor
