/*
 * Turns the user's template for one pin into tokens, then writes those tokens out for one pin at a
 * time. CompileFormat reads the statement through ReadToken and the word table, and ExpandFormat
 * hands the tokens to a short-lived Expander that looks up each value in the drawing. Besides the
 * tokens, the two stages share the sequence offsets in the run's context: compiling sets them and
 * expanding reads them. A format must therefore be compiled before it is expanded, and compiling
 * another one with sequence words changes the numbers that the first would write.
 */
#include "modules/report/listing/pin_format.h"

#include <algorithm>

#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/report/run/report_run.h"
#include "resources/report/ids.h"

namespace report {
namespace {

using Token = PinFormat::Token;

// The offset points to the context field that the word resets when it is compiled. With
// takesOffset, a number in parentheses may fill that field.
struct FormatEntry {
    std::string_view word;
    FormatWord meaning;
    int ReportContext::* offset = nullptr;
    bool takesOffset = false;
};

// Words with one meaning are synonyms, except that $DEVNUM and $SIGNUM do not read an offset as
// $DEVSEQ and $SIGSEQ do: a parenthesis after them stays in the form for the next token.
constexpr FormatEntry kFormatWords[] = {
    {"$PINNUM", FormatWord::PinNumber},
    {"$PINNAME", FormatWord::PinName},
    {"$SYSPIN", FormatWord::PinPosition},
    {"$PINSEQ", FormatWord::PinSequence, &ReportContext::pinSeqOffset, true},
    {"$POSX", FormatWord::PinX},
    {"$LINEXA", FormatWord::PinX},
    {"$POSY", FormatWord::PinY},
    {"$LINEYA", FormatWord::PinY},
    {"$PINDIR", FormatWord::PinSide},
    {"$DIR", FormatWord::PinSide},
    {"$PINTYPE", FormatWord::PinType},
    {"$TYPE", FormatWord::PinType},
    {"$DEVNAME", FormatWord::DeviceName},
    {"$DEVHIERNAME", FormatWord::DeviceHierName},
    {"$DEVINSTNAME", FormatWord::DeviceInstName},
    {"$DEVNUM", FormatWord::DeviceSequence, &ReportContext::devSeqOffset},
    {"$DEVSEQ", FormatWord::DeviceSequence, &ReportContext::devSeqOffset, true},
    {"$DEVTOKEN", FormatWord::DeviceToken},
    {"$SIGNAME", FormatWord::SignalName},
    {"$SIGHIERNAME", FormatWord::SignalHierName},
    {"$SIGINSTNAME", FormatWord::SignalInstName},
    {"$SIGNUM", FormatWord::SignalSequence, &ReportContext::sigSeqOffset},
    {"$SIGSEQ", FormatWord::SignalSequence, &ReportContext::sigSeqOffset, true},
    {"$SIGTOKEN", FormatWord::SignalToken},
    {"$CHILDSIGNAME", FormatWord::ChildSignalName},
    {"$BUSNAME", FormatWord::BusName},
    {"$NEWLINE", FormatWord::Newline},
    {"$PAGE", FormatWord::Page},
    {"$IF", FormatWord::If},
    {"$IFPORT", FormatWord::IfPort},
    {"$ELSE", FormatWord::Else},
    {"$SIGVALUE", FormatWord::Unsupported},
    {"$SIGTIME", FormatWord::Unsupported},
    {"$LINEXB", FormatWord::Unsupported},
    {"$LINEYB", FormatWord::Unsupported},
    {"$GRID", FormatWord::Unsupported},
};

// Tries the end word, an attribute, then the table. Whatever is left becomes a literal of one
// character, so plain text yields a token for each character.
Token ReadToken(ReportRun& run, FormReader& form) {
    if (form.TakeEndWord()) return {FormatWord::End};
    if (form.Take("&")) return {FormatWord::Attribute, form.TakeAttributeName()};
    const FormatEntry* entry = form.TakeWord(kFormatWords);
    if (!entry) return {FormatWord::Literal, std::string(1, form.TakeCharacter())};

    if (entry->offset) {
        // A word without a number sets the offset to 0, so that no value from an earlier format
        // lingers. If a format repeats a sequence word, the last one decides for all of them,
        // since expansion sees only the context.
        const bool given = entry->takesOffset && form.At('(');
        run.Context().*entry->offset = given ? run.NumberArgument(form).value_or(0) : 0;
    }
    if (entry->meaning == FormatWord::If) return {FormatWord::If, form.TakeCondition()};
    if (entry->meaning == FormatWord::BusName) {
        return {FormatWord::BusName, form.At('(') ? *run.Argument(form, kMaxNameLength) : ""};
    }
    // The word's own spelling is kept because an unsupported word is written back as it stands.
    return {entry->meaning, std::string(entry->word)};
}

// The enumeration keeps the pin's words together, and then the device's and the signal's.
bool IsLeftOut(FormatWord word, const ListedPin& pin) {
    // The comparisons rest on the order of FormatWord, so a new word must be put in the right
    // stretch. For a format of device name, full stop and pin number that gives U1.3,
    // withoutDevice leaves 3 and withoutPin leaves U1. Literals go in both cases, while $PAGE and
    // attributes stay in both.
    if (word == FormatWord::Literal) return pin.withoutDevice || pin.withoutPin;
    if (word <= FormatWord::PinType) return pin.withoutPin;
    return word <= FormatWord::Newline && pin.withoutDevice;
}

// Keeps references to the run and to the listed pin, so it must not outlive the call that made it.
// The listed item must be a device, as the cast is dereferenced at once, whereas pin_ may be null.
class Expander {
public:
    Expander(ReportRun& run, const ListedPin& listed)
        : run_(run),
          context_(run.Context()),
          listed_(listed),
          device_(*listed.device.object->as<AnyDevice>()),
          pin_(device_.PinRecord(listed.position)) {}

    std::string Expand(const std::vector<Token>& tokens) const {
        std::string text;
        for (auto token = tokens.begin(); token != tokens.end(); ++token) {
            // A false condition jumps to the next $ELSE or end word, and an $ELSE that is reached
            // jumps to the end word. The loop's increment then steps over the word found, so
            // writing resumes right behind it.
            if (SkipsBranch(*token)) {
                const bool toEnd = token->word == FormatWord::Else;
                token = std::find_if(token + 1, tokens.end(), [&](const Token& later) {
                    return later.word == FormatWord::End ||
                           (!toEnd && later.word == FormatWord::Else);
                });
                // A branch without an end word runs to the end of the format. Without this break
                // the increment would move past the end iterator.
                if (token == tokens.end()) break;
            } else if (!IsLeftOut(token->word, listed_)) {
                text += Value(*token);
            }
        }
        return text;
    }

private:
    // Expand meets an $ELSE only after writing the branch before it, because a skipped branch
    // resumes behind its $ELSE. That is why $ELSE itself always skips. A condition that holds goes
    // on to Value, which gives it no text.
    bool SkipsBranch(const Token& token) const {
        switch (token.word) {
            case FormatWord::If: return Attribute(token.text).empty();
            case FormatWord::IfPort: return FunctionCodeOf(&device_) != Function::PortConnector;
            default: return token.word == FormatWord::Else;
        }
    }

    std::string Value(const Token& token) const {
        using std::to_string;
        switch (token.word) {
            case FormatWord::Literal: return token.text;
            case FormatWord::PinNumber: return PinNumber();
            case FormatWord::PinName: return PinName();
            case FormatWord::PinPosition: return to_string(listed_.position);
            case FormatWord::PinSequence:
                // With $PINSEQ(10) the pin with running number 1 gets 1 + 10 - 1 = 10 and the next
                // one 11. Without an argument the first gets 0.
                return to_string(listed_.runningNumber + context_.pinSeqOffset - 1);
            case FormatWord::PinX: return to_string(OfPin(info::kBodyEnd).h);
            case FormatWord::PinY: return to_string(OfPin(info::kBodyEnd).v);
            case FormatWord::PinSide:
                return pin_ ? std::string(SideWord(OfPin(info::kOrientation))) : "??";
            case FormatWord::PinType: return PinTypeWord();
            case FormatWord::DeviceName: return Named(listed_.device, NameKind::Name);
            case FormatWord::DeviceHierName: return Named(listed_.device, NameKind::Hierarchical);
            case FormatWord::DeviceInstName: return Named(listed_.device, NameKind::Instance);
            case FormatWord::DeviceSequence:
                return to_string(listed_.device.group + context_.devSeqOffset);
            case FormatWord::DeviceToken: return to_string(SxmInfo(&device_, info::kToken));
            case FormatWord::SignalName: return Named(Signal(), NameKind::Name);
            case FormatWord::SignalHierName: return Named(Signal(), NameKind::Hierarchical);
            case FormatWord::SignalInstName: return Named(Signal(), NameKind::Instance);
            case FormatWord::SignalSequence:
                return to_string(listed_.signal.group + context_.sigSeqOffset);
            case FormatWord::SignalToken:
                return Signal().object ? to_string(SxmInfo(Signal().object, info::kToken)) : "";
            case FormatWord::ChildSignalName: return ChildSignalName();
            case FormatWord::BusName: return BusNameOf(Signal().object, token.text);
            case FormatWord::Newline: return "\n";
            case FormatWord::Page: return to_string(SxmInfo(&device_, info::kPageNumber));
            case FormatWord::Attribute: return Attribute(token.text);
            case FormatWord::Unsupported:
                // Warns during expansion, so the warning is raised again for each pin that reaches
                // the word.
                run_.problems.Warn(Problem::UnsupportedFormatWord);
                return token.text;
            default: return {};
        }
    }

    template <typename T>
    T OfPin(InfoKey<T> key) const {
        // Without a pin record the value is the type's default, such as 0 for a coordinate or an
        // empty text.
        return pin_ ? SxmInfo(pin_, key) : T();
    }

    // A signal that is not listed still has its name.
    ReportItem Signal() const {
        return listed_.signal.object ? listed_.signal : ReportItem{SignalOfPin(pin_)};
    }

    std::string Named(const ReportItem& item, NameKind kind) const {
        return NameWithDefaults(context_, item, kind);
    }

    // Puts a question mark in the text so that the gap shows in the report as well as in the
    // warning.
    std::string Unknown(Problem problem) const {
        run_.problems.Warn(problem, res::kUnnumberedPins);
        return "?";
    }

    // The listed number comes first, then the pin's own, then its position if the device type has
    // few enough pins. With a limit of 2, the second pin of a two-pin part gets 2, but an
    // unnumbered pin of a three-pin part gets a question mark.
    std::string PinNumber() const {
        if (!listed_.number.empty()) return listed_.number;
        if (std::string own = OfPin(info::kPinNumber); !own.empty()) return own;
        if (pin_ && device_.Type().PinCount() <= context_.autoNumberLimit) {
            return std::to_string(listed_.position);
        }
        return Unknown(Problem::UnnumberedPin);
    }

    std::string PinName() const {
        if (!listed_.name.empty()) return listed_.name;
        // Without a pin record, the listed signal's name stands in for the pin's.
        const std::string name = NameOf(pin_ ? pin_ : listed_.signal.object);
        return name.empty() ? Unknown(Problem::UnnamedPin) : name;
    }

    std::string PinTypeWord() const {
        if (!pin_) return {};
        const auto type = static_cast<size_t>(OfPin(info::kPinType));
        // The type serves as an index into the context's words, so that list must follow the
        // numbering of the pin types.
        if (type < context_.pinTypeWords.size()) return context_.pinTypeWords[type];
        run_.problems.Warn(Problem::UnknownPinType);
        return {};
    }

    std::string ChildSignalName() const {
        const std::string inner(OfPin(info::kInnerSignalName));
        return inner.empty() ? NameOf(pin_) : inner;
    }

    // The first holder with a value wins: the pin, then its device, then its signal. $IF asks
    // through here too, so it holds if one of the three has the attribute. Without a pin record
    // the result is empty, even if the device has a value.
    std::string Attribute(std::string_view name) const {
        if (!pin_) return {};
        for (const Record* holder :
             std::array<const Record*, 3>{pin_, &device_, SignalOfPin(pin_)}) {
            if (std::string value = AttributeOf(holder, name); !value.empty()) return value;
        }
        return {};
    }

    ReportRun& run_;
    const ReportContext& context_;
    const ListedPin& listed_;
    AnyDevice& device_;
    Record* pin_;
};

}  // namespace

// The closing parenthesis is looked for only between tokens, so one that belongs to a word's
// argument does not end the format. If no parenthesis opens, the format runs to the end of the
// statement whatever the extent. Of several device name words, the last decides deviceNameKind.
PinFormat CompileFormat(ReportRun& run, FormReader& form, FormatExtent extent) {
    form.SkipBlanks();
    const bool enclosed = extent == FormatExtent::Parentheses && form.Take("(");
    PinFormat format;
    while (!form.AtStatementEnd() && !(enclosed && form.Take(")"))) {
        const FormatWord word = format.tokens.emplace_back(ReadToken(run, form)).word;
        if (word == FormatWord::DeviceName) format.deviceNameKind = NameKind::Name;
        if (word == FormatWord::DeviceHierName) format.deviceNameKind = NameKind::Hierarchical;
        if (word == FormatWord::DeviceInstName) format.deviceNameKind = NameKind::Instance;
    }
    return format;
}

std::string ExpandFormat(ReportRun& run, const PinFormat& format, const ListedPin& pin) {
    return Expander(run, pin).Expand(format.tokens);
}

// Gives an empty text for a null signal or one outside a bus, so that the added text never stands
// alone.
std::string BusNameOf(Record* signal, std::string_view text) {
    SignalRec* bus = signal ? SxmInfo(signal, info::kBus) : nullptr;
    return bus ? std::string(SxmInfo(bus, info::kNameOrAlias)).append(text) : std::string();
}

}  // namespace report
