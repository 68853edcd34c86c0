#include "modules/drawing/check/report_box.h"

#include "framework/windows/win_window.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/environment/module_resources.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

class BugSniffBox : public WinWindow {
public:
    BugSniffBox() : WinWindow(ThisModule(), nullptr, EWINLAYER::Modal, EWINNAVIGATE::All) {}

    bool Run(const StructureReport& report) {
        if (WINCREATERES(res::kReportBox) != EWINWINDOW::Created) return false;
        CTLTITLESET(res::kReportMessage, report.message);
        CTLTITLESET(res::kReportCode, GetResString(res::kCheckCodeLabel) + report.code);
        CTLTITLESET(res::kReportName, GetResString(res::kCheckNameLabel) + report.objectName);
        CTLTITLESET(res::kReportPage, GetResString(res::kCheckPageLabel) + report.page);
        CTLTITLESET(res::kReportAdvice,
                    GetResString(report.repairable ? res::kCheckCanRepair : res::kCheckNoRepair));
        CtlVisibleSet(res::kReportRepair, report.repairable);
        if (!report.repairable) CTLTITLESET(res::kReportClose, GetResString(res::kCheckSorry));

        WINPOSITION(kWinCentred);
        WinFront();
        WINSHOW();
        WINMODALWAIT();
        return repair_;
    }

private:
    void WINCONTROL(int id, const ControlInfo&) override {
        if (id != res::kReportRepair && id != res::kReportClose) return;
        repair_ = id == res::kReportRepair;
        WinDestroy();
    }

    bool repair_ = false;
};

}  // namespace

bool RunBugSniffBox(const StructureReport& report) { return BugSniffBox().Run(report); }

}  // namespace drawing
