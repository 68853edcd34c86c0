// The two dialogs that choose how a device is reported and packaged.
#pragma once

#include "modules/clients/record.h"
#include "modules/drawing/packaging/packaging_pass.h"

namespace drawing {

// What Device Info holds until it is closed.
struct DeviceOptions {
    bool omitFromReports = false;
    bool reportAsOne = false;
    bool packageAsOne = false;
    bool lockSubCircuit = false;
    PackageLevel packageLevel = PackageLevel::Unpackaged;
};

// The options change on OK only.
void DoDevReportDialog(DeviceRec& device, DeviceOptions& options);
void DoDevPackageDialog(DeviceRec& device, DeviceOptions& options);

}  // namespace drawing
