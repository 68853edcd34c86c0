/*
 * Lets the user edit the pin names for the four sides of a symbol and generate the symbol from
 * them. The boxes are filled from the part's attributes when the dialog opens, and can be added to
 * from its pin list. Generating writes them back to the attributes and passes them to
 * AutoCreateSymbol.
 */
#include "modules/symboleditor/autosymbol/auto_symbol_dialog.h"

#include "framework/dialogs/message_box.h"
#include "modules/symboleditor/autosymbol/auto_symbol.h"
#include "modules/symboleditor/frame/frame_window.h"
#include "modules/symboleditor/part/attribute_commands.h"
#include "modules/symboleditor/part/modal_dialog.h"
#include "modules/symboleditor/pins/pin_text_writer.h"
#include "resources/symboleditor/ids.h"

namespace symboleditor {
namespace {

// Must keep the order of SideIndex, as one index picks the box, the attribute and the side of the
// symbol.
constexpr PerSide<int> kBoxes = {res::kAutoLeft, res::kAutoTop, res::kAutoRight, res::kAutoBottom};

class TAutoSymDLOG final : public ModalDialog {
public:
    explicit TAutoSymDLOG(TDEVICEEDITREC& part) : part_(part) {}

    void WinCreateDone() override {
        CTLTITLESET(res::kAutoName, part_.name);
        for (size_t side = 0; side < kBoxes.size(); ++side) {
            TXTADD(kBoxes[side], PartAttribute(part_, kAutoSymFields[side]));
        }
    }

    void WINCONTROL(int id, const ControlInfo& /*info*/) override {
        if (id == res::kAutoExtract) ExtractPinList();
        // If no symbol could be made, the dialog stays open with its texts, so that they can be
        // corrected.
        if (id == res::kAutoCancel || (id == res::kAutoGenerate && Generate())) Close();
    }

private:
    bool Generate() {
        PerSide<std::string> texts;
        for (size_t side = 0; side < kBoxes.size(); ++side) {
            texts[side] = TXTGET(kBoxes[side]);
            // Stored before the symbol is tried, so the lists are kept in the part even when
            // AutoCreateSymbol refuses them.
            SetDeviceAttribute(part_, kAutoSymFields[side], texts[side]);
        }
        const std::string name = CTLTITLEGET(res::kAutoName);
        if (!AutoCreateSymbol(part_, name, texts)) return false;
        // Reached only once the symbol has been made. An empty name leaves the part's own name
        // alone, and a long one is cut.
        if (!name.empty()) part_.name = name.substr(0, kMaxTypeNameLength);
        part_.frame->ShowTitle();
        return true;
    }

    void ExtractPinList() {
        bool skippedMember = false;
        for (size_t side = 0; side < kBoxes.size(); ++side) {
            const PinSideText written = WritePinSideText(part_.pins.Entries(), kSides[side]);
            // Added to what the box holds, so that lists can be put together.
            if (written.text) TXTADD(kBoxes[side], TXTGET(kBoxes[side]) + *written.text);
            // Gathered over all sides, so that one message covers them.
            skippedMember |= written.skippedMember;
        }
        if (!skippedMember) return;
        MSGALERT(EMSGICON::Information, EMSGBUTTON::Ok, 1, "Internal Pins",
                 "An internal bus pin was skipped because it wasn't inside of a bus.");
    }

    TDEVICEEDITREC& part_;
};

}  // namespace

void RunAutoSymbolDialog(TDEVICEEDITREC& part) {
    TAutoSymDLOG(part).Run(res::kAutoSymbolDialog, res::kAutoName);
}

}  // namespace symboleditor
