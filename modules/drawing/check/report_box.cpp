/*
 * Shows a StructureReport in a modal-style run of a dialog and answers whether the user chose the
 * repair. The texts are set before the box appears, the button pressed is kept in the box, and
 * RunBugSniffBox reads it once the run is over.
 */
#include "modules/drawing/check/report_box.h"

#include "modules/drawing/dialogs/sxm_dialog.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/environment/module_resources.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

class BugSniffBox : public SxmDialog {
public:
    explicit BugSniffBox(const StructureReport& report) : report_(report) {}

    bool RepairWanted() const { return repair_; }

private:
    void WinCreateDone() override {
        CTLTITLESET(res::kReportMessage, report_.message);
        CTLTITLESET(res::kReportCode, GetResString(res::kCheckCodeLabel) + report_.code);
        CTLTITLESET(res::kReportName, GetResString(res::kCheckNameLabel) + report_.objectName);
        CTLTITLESET(res::kReportPage, GetResString(res::kCheckPageLabel) + report_.page);
        CTLTITLESET(res::kReportAdvice,
                    GetResString(report_.repairable ? res::kCheckCanRepair : res::kCheckNoRepair));
        CtlVisibleSet(res::kReportRepair, report_.repairable);
        // Without a repair, closing is the one choice left, and its button gets a title to suit.
        if (!report_.repairable) CTLTITLESET(res::kReportClose, GetResString(res::kCheckSorry));

        DlgCenterShow();
    }

    void WINCONTROL(int id, const ControlInfo&) override {
        if (id != res::kReportRepair && id != res::kReportClose) return;
        // The choice must be stored before the window goes, as RunBugSniffBox asks for it
        // afterwards.
        repair_ = id == res::kReportRepair;
        WinDestroy();
    }

    const StructureReport& report_;
    // Stays false unless the repair button is pressed, so no other way out of the box starts a
    // repair.
    bool repair_ = false;
};

}  // namespace

bool RunBugSniffBox(const StructureReport& report) {
    BugSniffBox box(report);
    return box.Run(res::kReportBox) && box.RepairWanted();
}

}  // namespace drawing
