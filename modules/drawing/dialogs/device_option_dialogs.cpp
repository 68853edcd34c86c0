/*
 * Lets the user choose with radio buttons how a device appears in reports and in packaging. Each
 * Do function builds a dialog around a copy of the caller's DeviceOptions; Changed edits that
 * copy, Refresh shows it, and it is written back only when Ask reports OK. Both dialogs share a
 * base class that finds out once, at construction, whether the device has a sub-circuit and
 * whether editing is locked.
 */
#include "modules/drawing/dialogs/device_option_dialogs.h"

#include <algorithm>
#include <array>

#include "modules/clients/records.h"
#include "modules/drawing/dialogs/ok_cancel_dialog.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/types/definitions.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

class OptionsDialog : public OkCancelDialog {
public:
    OptionsDialog(DeviceRec& device, const DeviceOptions& start)
        : options(start),
          hasCircuit_(DevGetSubCircuit(device) != nullptr),
          locked_(EditingLocked(*device.circuit, true)) {}

    DeviceOptions options;

protected:
    void ShowChoice(int chosen, int subCircuitButton) {
        CTLRADIOSET(chosen);
        // Locked editing disables the whole group; without a sub-circuit only the button for its
        // inside is disabled.
        for (const int id : CTLRADIOGROUP(chosen))
            CtlEnabledSet(id, !locked_ && (hasCircuit_ || id != subCircuitButton));
    }

    bool hasCircuit_;
    bool locked_;
};

class TDevReportDialog : public OptionsDialog {
public:
    using OptionsDialog::OptionsDialog;

private:
    void Refresh() override {
        // Without a sub-circuit the device button is shown even when reportAsOne is false; the
        // option itself stays as it is until a button is pressed.
        const int reported =
            options.reportAsOne || !hasCircuit_ ? res::kReportDevice : res::kReportInside;
        ShowChoice(options.omitFromReports ? res::kReportOmit : reported, res::kReportInside);
    }
    void Changed(int id, const ControlInfo&) override {
        options.omitFromReports = id == res::kReportOmit;
        options.reportAsOne = id != res::kReportInside;
    }
};

// By package level.
constexpr std::array<int, 4> kLevelButtons = {res::kPackageAuto, res::kPackageChecked,
                                              res::kPackageUnchecked, res::kPackageIgnored};

class TDevPackageDialog : public OptionsDialog {
public:
    using OptionsDialog::OptionsDialog;

private:
    void Refresh() override {
        // The remainder keeps the index inside the array, so a level of 5 would show the button at
        // index 1.
        const int level =
            kLevelButtons[static_cast<size_t>(options.packageLevel) % kLevelButtons.size()];
        ShowChoice(options.packageAsOne || !hasCircuit_ ? level : res::kPackageInside,
                   res::kPackageInside);
    }
    void Changed(int id, const ControlInfo&) override {
        const auto button = std::find(kLevelButtons.begin(), kLevelButtons.end(), id);
        // The inside button is not in kLevelButtons, so find returns end: packageAsOne becomes
        // false and the level goes back to 0.
        options.packageAsOne = button != kLevelButtons.end();
        options.packageLevel =
            static_cast<PackageLevel>(options.packageAsOne ? button - kLevelButtons.begin() : 0);
    }
};

}  // namespace

void DoDevReportDialog(DeviceRec& device, DeviceOptions& options) {
    TDevReportDialog dialog(device, options);
    if (dialog.Ask(res::kReportOptionsDialog)) options = dialog.options;
}

void DoDevPackageDialog(DeviceRec& device, DeviceOptions& options) {
    TDevPackageDialog dialog(device, options);
    if (dialog.Ask(res::kPackageOptionsDialog)) options = dialog.options;
}

}  // namespace drawing
