/*
 * Lists the open designs in a modal dialog and returns the one the user picks. The scan fills the
 * list box and the vector of pointers in step, so a row index leads straight to its design. The
 * pointers are borrowed: nothing here owns or frees a design.
 */
#include "modules/symboleditor/part/select_internal_dialog.h"

#include <vector>

#include "modules/clients/circuit_record.h"
#include "modules/clients/drawing_queries.h"
#include "modules/symboleditor/part/modal_dialog.h"
#include "resources/symboleditor/ids.h"

namespace symboleditor {
namespace {

class TSelectInternal final : public ModalDialog {
public:
    CircuitRec* Chosen() const { return chosen_; }

    void WinCreateDone() override {
        SxmScanObjects(nullptr, ScanKind::Designs, {}, [this](Record& design) {
            designs_.push_back(As<CircuitRec>(&design));
            CTLLISTITEMADD(res::kSelectInternalList, kListEnd, SxmInfo(&design, info::kName));
            return true;
        });
    }

    void WINCONTROL(int id, const ControlInfo& info) override {
        // A single click merely moves the selection. A double click, or any button but Cancel,
        // takes the selected row; with no selection the dialog closes and the result stays null.
        if (id == res::kSelectInternalList && !info.doubleClick) return;
        const auto index = CTLLISTSELECTEDFIRSTINDEX(res::kSelectInternalList);
        if (index && id != res::kSelectInternalCancel) {
            chosen_ = designs_[static_cast<size_t>(*index)];
        }
        Close();
    }

private:
    std::vector<CircuitRec*> designs_;  // As listed.
    CircuitRec* chosen_ = nullptr;
};

}  // namespace

CircuitRec* SelectOpenDesign() {
    TSelectInternal dialog;
    dialog.Run(res::kSelectInternalDialog);
    return dialog.Chosen();
}

}  // namespace symboleditor
