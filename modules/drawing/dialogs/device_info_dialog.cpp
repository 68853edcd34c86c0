/*
 * Answers a request for information about a device, choosing between a notification, the device
 * dialog, the port connector dialog and a list of the pins on a signal. The device dialog edits a
 * copy of the options, which OptionsOf reads and StoreOptions writes back after OK. Its attribute
 * dialog is the exception: it works on the device itself, and the copy is read again afterwards. A
 * locked circuit can still be looked at, but nothing from the copy is stored.
 */
#include "modules/drawing/dialogs/device_info_dialog.h"

#include <algorithm>

#include "core/containers/ram_array.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/dialogs/alerts.h"
#include "modules/drawing/dialogs/attribute_list_dialog.h"
#include "modules/drawing/dialogs/device_option_dialogs.h"
#include "modules/drawing/dialogs/ok_cancel_dialog.h"
#include "modules/drawing/dialogs/pin_info_dialogs.h"
#include "modules/drawing/packaging/packaging_state.h"
#include "modules/drawing/queries/code_names.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/undo/undo.h"
#include "modules/drawing/windows/page_view.h"
#include "platform/application.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

DeviceOptions OptionsOf(const DeviceRec& device) {
    return {.omitFromReports = device.flags.Has(DeviceFlag::OmitFromReports),
            .reportAsOne = AttrObjRestrictBit(device, Restriction::ReportAsOne),
            .packageAsOne = AttrObjRestrictBit(device, Restriction::PackageAsOne),
            .lockSubCircuit = AttrObjRestrictBit(device, Restriction::Locked),
            .packageLevel = PackageAttrCount(device)};
}

// Gives each restriction the bit of its enum value, so values 0 and 2 together would make 1 + 4 =
// 5. Only these three are put in, and StoreOptions writes the result as the whole field.
int RestrictDigit(const DeviceOptions& options) {
    const auto bit = [](bool on, Restriction which) {
        return on ? 1 << static_cast<int>(which) : 0;
    };
    return bit(options.reportAsOne, Restriction::ReportAsOne) |
           bit(options.packageAsOne, Restriction::PackageAsOne) |
           bit(options.lockSubCircuit, Restriction::Locked);
}

void StoreOptions(DeviceRec& device, const DeviceOptions& options) {
    // Read before anything is written, since the tests below compare old with new.
    const DeviceOptions old = OptionsOf(device);
    const CircuitRec* inner = DevGetSubCircuit(device);
    // Packaging the device as one matters here only if its sub-circuit holds part devices and the
    // design has none of the hierarchy mode flags.
    const bool partsChange = old.packageAsOne != options.packageAsOne && inner &&
                             CircuitHasPartDevices(*inner) &&
                             !device.circuit->design->designFlags.HasAny(kHierarchyModeFlags);
    // True only when the level drops from Tolerated or above to below it; a change the other way
    // does not reset the packaging.
    const bool nowChecked = old.packageLevel >= PackageLevel::Tolerated &&
                            options.packageLevel < PackageLevel::Tolerated;
    if (partsChange || nowChecked) ResetPackaging(*device.circuit);
    // Both are written even when unchanged, so that a missing or unusual value becomes the digit
    // that the dialog showed.
    if (!AttrSetObjValueKeepVis(device, kFieldRestrict, std::to_string(RestrictDigit(options))))
        RecordDialogError(DialogError::RestrictNotWritten, &device);
    SetPackageAttr(device, options.packageLevel);
    device.flags.Set(DeviceFlag::OmitFromReports, options.omitFromReports);
}

int64_t BlockSize(const RamArray* block) {
    return block ? static_cast<int64_t>(block->RAMGETTYPESIZE()) : 0;
}

std::string SizeText(int64_t bytes) {
    constexpr int64_t kKilobyte = 1024;
    // Rounds to the nearest kilobyte, but shows at least 1K for anything above zero: 1 and 1535
    // bytes give 1K, 1536 give 2K, and 0 gives 0K.
    return std::to_string(bytes > 0 ? (std::max(bytes, kKilobyte) + kKilobyte / 2) / kKilobyte
                                    : 0) +
           "K";
}

// A sub-circuit takes precedence over the function of the type. The data of a Prom or Pla is held
// by the type, that of a Ram by the device. A missing block shows as 0K, while "None" means that
// the function has no such data.
std::string SubCircuitSizeText(DeviceRec& device) {
    if (CircuitRec* inner = DevGetSubCircuit(device))
        return SizeText(CircuitMemorySize(*inner, ObjectFilter::All, false));
    switch (device.type->function) {
        case Function::Prom:
        case Function::Pla: return SizeText(BlockSize(device.type->dataBlock.get()));
        case Function::Ram: return SizeText(BlockSize(device.model.get()));
        default: return "None";
    }
}

class TDeviceInfoDialog : public OkCancelDialog {
public:
    explicit TDeviceInfoDialog(DeviceRec& device)
        : options(OptionsOf(device)),
          pinNumbers(!device.flags.Has(DeviceFlag::PinNumbersHidden)),
          device_(device) {}

    // Working copies, which DoDeviceInfoDialog reads after OK. pinNumbers is the opposite of the
    // device flag, which says hidden.
    DeviceOptions options;
    bool pinNumbers;

private:
    void Fill() override {
        const std::string primitive = FunctionName(device_.type->function);
        CTLTITLESET(res::kDeviceInfoType, device_.type->name);
        CTLTITLESET(res::kDeviceInfoPrimitive,
                    primitive.empty()
                        ? StrFormat("Reserved(%d)", static_cast<int>(device_.type->function))
                        : primitive);
        CTLTITLESET(res::kDeviceInfoSize, SubCircuitSizeText(device_));
        CTLTITLESET(res::kDeviceInfoToken, "%ld", device_.token);
        DlgFitToControl(res::kCancel);
        CtlEnabledSet(res::kDeviceInfoPins, device_.Pin(1) != nullptr);
        // The report and packaging buttons stay enabled in a locked circuit; DoDeviceInfoDialog
        // tests the lock again before it stores.
        for (const int id :
             {res::kDeviceInfoAttributes, res::kDeviceInfoLock, res::kDeviceInfoPinNumbers}) {
            CtlEnabledSet(id, !EditingLocked(*device_.circuit, true));
        }
    }
    void Refresh() override {
        // Read on each refresh, because the attribute dialog can change the name.
        const std::string_view name = AttrGetName(device_.attributes);
        CTLTITLESET(res::kDeviceInfoName, name.empty() ? "unnamed" : name);
        CtlCheckedSet(res::kDeviceInfoLock, options.lockSubCircuit);
        CtlCheckedSet(res::kDeviceInfoPinNumbers, pinNumbers);
    }
    void Changed(int id, const ControlInfo&) override {
        if (id == res::kDeviceInfoLock) options.lockSubCircuit = !options.lockSubCircuit;
        if (id == res::kDeviceInfoReport) DoDevReportDialog(device_, options);
        if (id == res::kDeviceInfoPackaging) DoDevPackageDialog(device_, options);
        if (id == res::kDeviceInfoPinNumbers) pinNumbers = !pinNumbers;
        if (id == res::kDeviceInfoPins && device_.Pin(1)) DoPinInfoDialog(*device_.Pin(1), true);
        if (id == res::kDeviceInfoAttributes && DoAttrObjDialog(device_)) {
            UndoClear(*device_.circuit);
            // The restrictions and the package level are attributes that may just have been
            // edited, and OK would write the old copy over them. Option changes made earlier in
            // this dialog are lost here, but pinNumbers is kept.
            options = OptionsOf(device_);
        }
    }

    DeviceRec& device_;
};

void DoDeviceInfoDialog(DeviceRec& device) {
    CircuitRec& circuit = *device.circuit;
    TDeviceInfoDialog dialog(device);
    if (!dialog.Ask(res::kDeviceInfoDialog) || EditingLocked(circuit, true)) return;
    StoreOptions(device, dialog.options);
    device.flags.Set(DeviceFlag::PinNumbersHidden, !dialog.pinNumbers);
    SetCircuitUpdate(circuit, device.page, device.extent);
    MarkDesignChanged(circuit, ChangeLevel::Definition);
    UndoClear(circuit);
}

}  // namespace

void DoDeviceGetInfo(DeviceRec& device) {
    PinRec* first = device.Pin(1);
    // The order of the tests matters. A wanted notification takes the place of every dialog, and
    // the port connector test is reached only by devices that are not parts.
    if (SxmNotifyWanted(mSxmNotINFO, device)) {
        SxmNotifyDevice(mSxmNotINFO, device, device.circuit);
    } else if (!IsNonPartDevice(&device)) {
        DoDeviceInfoDialog(device);
    } else if (device.type->function == Function::PortConnector) {
        // A port connector is described through its first pin, so without one there is only a
        // beep.
        first ? DoPortConnDialog(*first) : platform::Beep();
    } else if (!first) {
        // The last branch needs both a first pin and a signal on it, and each has its own error
        // when missing.
        RecordDialogError(DialogError::NoPins, &device);
    } else if (!first->signal) {
        RecordDialogError(DialogError::NotASignal, &device);
    } else {
        DoSigPinList(*first->signal, &device, true);
    }
}

}  // namespace drawing
