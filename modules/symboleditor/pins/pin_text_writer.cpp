#include "modules/symboleditor/pins/pin_text_writer.h"

#include <cstdlib>
#include <utility>

#include "core/strings/names.h"

namespace symboleditor {
namespace {

constexpr size_t kTextLimit = 1000;
constexpr size_t kNumbersLimit = 500;

// Names or numbers that count up or down by one.
class Run {
public:
    explicit Run(NameParts first) : first_(std::move(first)), last_(first_.number) {}

    bool Extend(const NameParts& next) {
        const int step = next.number - last_;
        if (first_.digits == 0 || next.digits == 0 || next.prefix != first_.prefix ||
            next.suffix != first_.suffix || std::abs(step) != 1 || step == -step_) {
            return false;
        }
        step_ = step;
        last_ = next.number;
        return true;
    }

    std::string Text() const {
        if (first_.digits == 0) return first_.suffix;
        std::string text = first_.prefix + std::to_string(first_.number) + first_.suffix;
        if (step_ != 0) text += ".." + std::to_string(last_);
        return text;
    }

private:
    NameParts first_;
    int last_;
    int step_ = 0;
};

class Writer {
public:
    void Add(const PinEntry& pin) {
        if (pin.kind != PinKind::BusMember && inBus_) EndBus();
        if (pin.kind == PinKind::Bus) {
            EndRun();
            text_ += pin.name + '[';
            inBus_ = true;
            return;
        }

        // Numbers are read back by position, so the pins of one run all have one, or none has.
        NameParts name = STRSPLITNAME(pin.name);
        const bool numbered = !pin.number.empty();
        if (!names_ || numbered != numbers_.has_value() || !names_->Extend(name)) {
            EndRun();
            names_.emplace(std::move(name));
        }
        if (numbered) AddNumber(STRSPLITNAME(pin.number));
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
        if (tooLong_ || text_.size() >= kTextLimit) return std::nullopt;
        return text_;
    }

private:
    void AddNumber(NameParts number) {
        if (numbers_ && numbers_->Extend(number)) return;
        if (numbers_) numbersText_ += numbers_->Text() + ' ';
        numbers_.emplace(std::move(number));
    }

    std::string text_;
    std::string numbersText_;  // Of the open run of names, before `numbers_`.
    std::optional<Run> names_;
    std::optional<Run> numbers_;
    bool inBus_ = false;
    bool tooLong_ = false;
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
