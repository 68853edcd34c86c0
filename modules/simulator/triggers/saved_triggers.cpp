/*
 * Turns the settings of a design's triggers into one text and back, and keeps that text in an
 * attribute of the design. Writing walks the engine's list of triggers. Reading looks for a 'T',
 * finds or makes the trigger with the number that follows, and then offers each further character
 * to ReadSetting as a possible key. The state of a trigger is not saved: one that has been read is
 * left waiting, so that its next evaluation sets it up.
 */
#include "modules/simulator/triggers/saved_triggers.h"

#include "core/strings/format.h"
#include "modules/clients/drawing_attributes.h"
#include "modules/simulator/engine/alerts.h"
#include "modules/simulator/engine/circuit_engine.h"
#include "modules/simulator/engine/internal_error.h"
#include "modules/simulator/engine/text_reader.h"
#include "modules/simulator/triggers/triggers.h"
#include "resources/simulator/ids.h"

namespace simulator {
namespace {

constexpr int64_t kMaxTextLength = 31999;
constexpr std::string_view kConditionLetters = "NSVA<=>FE";

// The length goes first so that the text itself may hold quotes and parentheses. "A B" becomes 3"A
// B, and empty text becomes a bare 0, which ReadTextPart turns back into empty text.
std::string TextPart(const std::string& text) {
    return text.empty() ? "0" : std::to_string(text.size()) + '"' + text;
}

std::string ReadTextPart(TextReader& reader) {
    const int64_t length = reader.Decimal().value_or(0);
    if (length < 1 || length > kMaxTextLength) return {};
    reader.SkipBlanks();
    return std::string(reader.Skip("\"") ? reader.Take(static_cast<size_t>(length)) : "");
}

void ReadCondition(TextReader& reader, Condition& condition, SimTime& value) {
    const char letter = reader.Next();
    // Any other letter leaves the condition as it was, so the cast only makes values that the
    // enumeration names.
    if (kConditionLetters.find(letter) != std::string_view::npos) {
        condition = static_cast<Condition>(letter);
    }
    // Without a readable number the earlier value stays.
    value = static_cast<SimTime>(reader.Decimal(INT32_MAX).value_or(value));
}

void ReadSetting(TextReader& reader, char key, TriggerSettings& settings) {
    reader.SkipBlanks();
    switch (key) {
        case 'A':
            if (const auto bits = reader.Hexadecimal()) {
                settings.actions = EvlTriggerActions::FromBits(static_cast<uint32_t>(*bits));
            }
            break;
        case 'E':
            if (const auto enabled = reader.Decimal()) settings.enabled = *enabled > 0;
            break;
        case 'S': ReadCondition(reader, settings.timeCondition, settings.timeValue); break;
        case 'H': ReadCondition(reader, settings.delayCondition, settings.holdValue); break;
        case 'N': settings.names = ReadTextPart(reader); break;
        case 'V': settings.values = ReadTextPart(reader); break;
        default: break;
    }
}

void ReadTrigger(TextReader& reader, CircuitRec& design) {
    reader.SkipBlanks();
    const std::optional<int64_t> number = reader.Decimal(INT16_MAX);
    if (!number) return RecordError(Location::TriggerWithoutNumber);
    TTRIG& trigger = FindOrMakeTrigger(design, static_cast<int>(*number));
    // The parenthesis that opens the group came before the 'T', so the depth starts at 0 inside
    // it. In "(T2(E1))" the inner pair takes it to 1 and back to 0, and the last parenthesis takes
    // it to -1, which ends the loop. Parentheses within names or values are not counted, because
    // ReadTextPart has already taken them.
    for (int depth = 0; depth >= 0 && !reader.AtEnd();) {
        const char c = reader.Next();
        depth += (c == '(') - (c == ')');
        ReadSetting(reader, c, trigger.settings);
    }
    trigger.state = EvlTriggerStatus::Waiting;
}

}  // namespace

std::string FormatTriggers(CircuitRec& design) {
    std::string text;
    for (const TTRIG& trigger : EngineOf(design).triggers) {
        const TriggerSettings& s = trigger.settings;
        text += StrFormat("(T%ld(S%c%ld)(H%c%ld)(E%ld)", trigger.number, s.timeCondition,
                          s.timeValue, s.delayCondition, s.holdValue, s.enabled);
        text += "(V" + TextPart(s.values) + ")(N" + TextPart(s.names) + ")";
        text += StrFormat("(A%lX))", s.actions.Bits());
    }
    return text;
}

void ParseTriggers(CircuitRec& design, std::string_view text) {
    TextReader reader(text);
    while (!reader.AtEnd()) {
        if (reader.Next() == 'T') ReadTrigger(reader, design);
    }
}

void WriteTriggers(CircuitRec& design) {
    const std::string text = FormatTriggers(design);
    if (!text.empty()) SxmAttrSetObjValueByName(design, EvlResString(res::kTriggerAttribute), text);
}

void ReadTriggers(CircuitRec& design) {
    if (const auto text = SxmAttrGetObjValueByName(design, EvlResString(res::kTriggerAttribute))) {
        ParseTriggers(design, *text);
    }
}

}  // namespace simulator
