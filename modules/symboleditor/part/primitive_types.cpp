/*
 * Offers the list of named primitive functions, and a dialog for entering a function by its number
 * instead. AskForOtherType runs the dialog, and ParseFunction turns the text into a function code.
 * Closing the dialog without OK gives no value at all, which a caller can tell apart from code 0.
 */
#include "modules/symboleditor/part/primitive_types.h"

#include <charconv>

#include "core/strings/ascii.h"
#include "framework/dialogs/message_box.h"
#include "modules/symboleditor/part/modal_dialog.h"
#include "resources/symboleditor/ids.h"

namespace symboleditor {
namespace {

constexpr PrimitiveType kPrimitiveTypes[] = {
    {"NOT", Function::Not},
    {"AND", Function::And},
    {"OR", Function::Or},
    {"XOR", Function::Xor},
    {"NAND", Function::Nand},
    {"NOR", Function::Nor},
    {"XNOR", Function::Xnor},
    {"D-FF", Function::DFlipFlop},
    {"JK-FF", Function::JkFlipFlop},
    {"D-FF (non inv.)", Function::DFlipFlopNonInverting},
    {"JK-FF (non inv.)", Function::JkFlipFlopNonInverting},
    {"D-FF (with enable)", Function::DFlipFlopEnable},
    {"BUFFER", Function::Buffer},
    {"MULTIPLEXER", Function::Multiplexor},
    {"DECODER", Function::Decoder},
    {"REGISTER", Function::Register},
    {"SHIFT REGISTER", Function::ShiftRegister},
    {"ADDER", Function::Adder},
    {"SUBTRACTOR", Function::Subtractor},
    {"COUNTER", Function::Counter},
    {"TRANS-GATE", Function::TransGate},
    {"RESISTOR", Function::Resistor},
    {"PULL-UP", Function::Pullup},
    {"ONE SHOT", Function::OneShot},
    {"CLOCK", Function::Clock},
    {"PROBE", Function::Probe},
    {"HEX DISPLAY", Function::HexDisplay},
    {"ASCII DISPLAY", Function::AsciiDisplay},
    {"01 SWITCH", Function::Switch},
    {"SPST SWITCH", Function::Spst},
    {"SPDT SWITCH", Function::Spdt},
    {"HEX KEYBOARD", Function::HexKeyboard},
    {"PUSH BUTTON", Function::PushbuttonSpdt},
    {"BREAKOUT", Function::Breakout},
    {"SIGNAL CONNECTOR", Function::SignalConnector},
    {"PORT CONNECTOR", Function::PortConnector},
    {"PAGE CONNECTOR", Function::PageConnector},
    {"SETUP & HOLD", Function::SetupAndHold},
    {"GLITCH DETECT", Function::GlitchDetect},
    {"UNKNOWN DETECT", Function::Unknown},
    {"SIMULATOR STOP", Function::SimulatorStop},
    {"LOGICBOX", Function::LogicBox},
    {"LED", Function::Led},
};

class OtherTypeAlert final : public ModalDialog {
public:
    explicit OtherTypeAlert(Function proposed) : proposed_(proposed) {}

    const std::optional<std::string>& Answer() const { return answer_; }

    void WinCreateDone() override { CTLTITLESET(res::kOtherTypeValue, "%d", proposed_); }

    void WINCONTROL(int id, const ControlInfo& /*info*/) override {
        // The answer is taken before the dialog closes, and only for OK, so it stays empty when
        // another control ends the dialog. The edit field is the one control that leaves it open.
        if (id == res::kOtherTypeOk) answer_ = CTLTITLEGET(res::kOtherTypeValue);
        if (id != res::kOtherTypeValue) Close();
    }

private:
    Function proposed_;
    std::optional<std::string> answer_;
};

Function ParseFunction(std::string_view text) {
    // from_chars accepts neither leading space nor a plus sign, so both are removed first.
    text = TrimSpace(text);
    if (text.starts_with('+')) text.remove_prefix(1);
    // from_chars leaves code alone when it finds no number or one too large for 16 bits, so -1
    // stands for failure. Thus "12x" gives 12, while "40000" and an empty text keep -1 and "-3" is
    // read as negative; these last three bring up the message and give Not.
    int16_t code = -1;
    std::from_chars(text.data(), text.data() + text.size(), code);
    if (code >= 0) return static_cast<Function>(code);
    MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::Ok, 1, "Illegal Primitive Value",
             "The value entered was illegal.  A value of 0 (NOT) has been used.");
    return Function::Not;
}

}  // namespace

// The span refers to a constant table with static storage, so it stays valid as long as the
// program runs.
std::span<const PrimitiveType> PrimitiveTypes() { return kPrimitiveTypes; }

std::optional<Function> AskForOtherType(Function proposed) {
    OtherTypeAlert alert(proposed);
    alert.Run(res::kOtherTypeAlert, res::kOtherTypeValue);
    // Also taken if the dialog could not be created, since Run then returns at once.
    if (!alert.Answer()) return std::nullopt;
    return ParseFunction(*alert.Answer());
}

}  // namespace symboleditor
