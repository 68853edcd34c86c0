// The dialog that sets what kind of part is being drawn.
#include "core/containers/ram_array.h"
#include "modules/symboleditor/part/attribute_commands.h"
#include "modules/symboleditor/part/edit_record.h"
#include "tests/harness/harness.h"

namespace symboleditor {
namespace {

// Item numbers by which Control finds the list of primitive types in the configuration dialog and
// the value field in the "Type ID - Other" dialog.
constexpr int kPrimitives = 11;
constexpr int kOtherValue = 4;

class PartType : public AppTest {
protected:
    // Opening the editor from the menu makes its part the current one, and Part() depends on that.
    void SetUp() override {
        Start();
        TaskWindow().Menu("Tools/KzdEditor");
        editor_ = FindWindow("KzdEditor:");
    }

    static TDEVICEEDITREC& Part() { return *CurrentPart(); }

    // Answers the dialog with `script`, then presses Done.
    void Configure(const std::function<void(UiWindow)>& script) const {
        // The expectation has to be in place before the menu command, which brings up the dialog.
        // The script may be held by reference because the dialog is answered before Configure
        // returns.
        ExpectDialog("PartType Configuration", [&script](UiWindow dialog) {
            script(dialog);
            dialog.Button("Done").Click();
        });
        editor_.Menu("Options/Subcircuit  / Part Type");
    }

    UiWindow editor_;
};

// 32767 is the largest value a signed sixteen-bit number holds, so it is kept, while 40000 and -3
// are both replaced by 0. The part counts as changed even when the value was refused.
TEST_F(PartType, AnotherTypeIdMustFitInSixteenBitsAndNotBeNegative) {
    const struct {
        const char* entered;
        int function;
        bool illegal;
    } cases[] = {{"99", 99, false}, {"-3", 0, true}, {"32767", 32767, false}, {"40000", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entered);
        Configure([&c](UiWindow dialog) {
            dialog.Button("Set to Primitive Type, use with caution!").Click();
            dialog.Control(kPrimitives).Select("NOT");
            // Selecting "Other..." opens this second dialog from within the first, so its answer,
            // and the alert for a refused value, are set up before the selection is made.
            ExpectDialog("Type ID - Other", [&c](UiWindow other) {
                other.Control(kOtherValue).Enter(c.entered);
                other.Button("OK").Click();
            });
            if (c.illegal) ExpectAlert("A value of 0 (NOT) has been used.");
            dialog.Control(kPrimitives).Select("Other...");
        });
        EXPECT_EQ(static_cast<int>(Part().function), c.function);
        EXPECT_EQ(PartAttribute(Part(), "Restrict"), "0");
        EXPECT_TRUE(Part().IsChanged());
        // Clearing the change here means that IsChanged in the next round can only come from that
        // round's own dialog.
        Part().MarkSaved();
    }
}

// From the value, Tab reaches OK and then Cancel; Enter presses the button that has the focus.
TEST_F(PartType, EnterInTheTypeIdDialogPressesTheButtonThatHasTheFocus) {
    const struct {
        int tabs;
        int function;
    } cases[] = {{0, 99}, {1, 98}, {2, 97}};
    // Each case enters a different number, so a value left over from an earlier round can't pass
    // for a new one.
    int before = static_cast<int>(Part().function);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tabs);
        Configure([&c](UiWindow dialog) {
            dialog.Button("Set to Primitive Type, use with caution!").Click();
            ExpectDialog("Type ID - Other", [&c](UiWindow other) {
                other.Control(kOtherValue).Enter(std::to_string(c.function));
                for (int tab = 0; tab < c.tabs; ++tab) Press(platform::key::kTab);
                Press(platform::key::kEnter);
            });
            dialog.Control(kPrimitives).Select("Other...");
        });
        // With no Tab the focus is still in the value field and Enter acts as OK. One Tab lands on
        // OK itself. Two land on Cancel, so 97 is dropped and the 98 of the round before stays.
        const bool pressedOk = c.tabs < 2;
        EXPECT_EQ(static_cast<int>(Part().function), pressedOk ? c.function : before);
        before = static_cast<int>(Part().function);
    }
}

// A data block is planted by hand, and two runs of the dialog follow. The first ends with the part
// as a subcircuit and keeps the block, changing only "Restrict" to 4. The second makes it a
// symbol, which throws the block away and sets "Restrict" back to 0.
TEST_F(PartType, ThePartsDataStaysWhileItsFunctionDoes) {
    const uint8_t contents[] = {1, 2, 3};
    Part().dataBlock = RamArray::Holding(nullptr, contents);
    Configure([](UiWindow dialog) {
        dialog.Button("Create a subcircuit symbol, but don't store a circuit with it.").Click();
        dialog.Button("Subcircuit can't be opened.").Click();
    });
    ASSERT_TRUE(Part().dataBlock);
    EXPECT_EQ(Part().function, Function::SubCircuit);
    EXPECT_EQ(PartAttribute(Part(), "Restrict"), "4");

    Configure([](UiWindow dialog) {
        dialog.Button("Set to Symbol Only type, never has a subcircuit.").Click();
    });
    EXPECT_FALSE(Part().dataBlock);
    EXPECT_EQ(Part().function, Function::Symbol);
    EXPECT_EQ(PartAttribute(Part(), "Restrict"), "0");
}

}  // namespace
}  // namespace symboleditor
