// The information items of devices and their types.
#include "modules/clients/records.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/queries/code_names.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/queries/info_requests.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/type_devices.h"

namespace drawing {
namespace {

using namespace info;

// A null circuit, as a device without a sub-circuit has, counts as not open.
bool IsOpen(const CircuitRec* circuit) { return circuit && HasOpenWindows(*circuit); }

// What a device answers as its type does.
bool GetSharedTypeInfo(DevTypeRec& type, const InfoQuestion& asks) {
    // The items are tried in turn and the first whose code matches fills the caller's buffer.
    // Since `reply` exists only for the item asked for, the expression inside it is not evaluated
    // for other codes.
    if (auto reply = asks(kType)) return reply(&type);
    if (auto reply = asks(kTypeName)) return reply(type.name);
    if (auto reply = asks(kFunction)) return reply(type.function);
    if (auto reply = asks(kTypeSerial)) return reply(type.serial);
    if (auto reply = asks(kPinCount, kTypePinCount)) return reply(type.PinCount());
    if (auto reply = asks(kInputCount)) return reply(type.inputCount);
    if (auto reply = asks(kOutputCount)) return reply(type.outputCount);
    if (auto reply = asks(kInternalFile)) return reply(&type.internalFile);
    if (auto reply = asks(kModelWord)) return reply(type.modelWord);
    if (auto reply = asks(kDataBlock)) return reply(type.dataBlock.get());
    if (auto reply = asks(kStamp)) return reply(type.stamp);
    // False lets the caller try its next group of items. From GetTypeInfo, where this group is the
    // last, it makes SxmGetObjInfo_V report the code as unsupported.
    return false;
}

bool GetPlacementInfo(DeviceRec& device, const InfoQuestion& asks) {
    const CircuitRec& circuit = *device.circuit;
    // The labels are looked up inside lambdas so that the work is done only when a zone item is
    // asked for. Column comes before row in kZone: labels "3" and "B" give "3B".
    const auto column = [&] { return PageHorizontalTick(circuit, device.page, device.position.h); };
    const auto row = [&] { return PageVerticalTick(circuit, device.page, device.position.v); };

    if (auto reply = asks(kFrame, kBody)) return reply(device.body);
    if (auto reply = asks(kPositionH)) return reply(device.position.h);
    if (auto reply = asks(kPositionV)) return reply(device.position.v);
    if (auto reply = asks(kZoneH)) return reply(column());
    if (auto reply = asks(kZoneV)) return reply(row());
    if (auto reply = asks(kZone)) return reply(column() + row());
    if (auto reply = asks(kOrientation)) return reply(device.orientation);
    // Asking for a turned symbol may make its picture, which then stays in the type.
    if (auto reply = asks(kPicture)) return reply(GetTypeSymbol(device));
    if (auto reply = asks(kWindow)) {
        // A page number without a page record gives a null window, and the item still counts as
        // answered.
        const PageRec* page = circuit.Page(device.page);
        return reply(page ? page->drawingWindow : nullptr);
    }
    return false;
}

bool GetDeviceNames(AnyDevice& device, const InfoQuestion& asks) {
    const DeviceRec& source = device.Source();
    if (auto reply = asks(kDeviceName)) return reply(AttrGetObjValueByNum(source, kFieldName));
    if (auto reply = asks(kDeviceNameOrAlias)) return reply(NameOrAlias(device, source));
    if (auto reply = asks(kPackageName)) {
        // In a flat design the device's own name field serves as the package name, otherwise its
        // instance name does. Both are read from the record asked about, not from its source.
        const bool flat = device.circuit->design->designFlags.Has(DesignFlag::Flat);
        return reply(AttrGetObjValueByNum(device, flat ? kFieldName : kFieldInstName));
    }
    if (auto reply = asks(kFunctionName)) {
        // This query writes: the function's name is stored in a field of the device asked about.
        return reply(KeepText(device, kFieldPrimName, FunctionName(source.type->function)));
    }
    return GetNamedObjectInfo(device, source, asks);
}

}  // namespace

bool GetDeviceInfo(AnyDevice& device, const InfoQuestion& asks) {
    // An instance keeps some things itself and leaves the rest to its source record. Reading from
    // the wrong one of the two gives another answer for instances, so each item below names its
    // record on purpose.
    DeviceRec& source = device.Source();
    DevTypeRec& type = *source.type;
    if (auto reply = asks(kFlags)) return reply(device.flags.Bits());
    if (auto reply = asks(kRefCon)) return reply(device.refCon);
    if (auto reply = asks(kModel)) return reply(device.model.get());
    if (auto reply = asks(kIsOpen)) return reply(IsOpen(device.subCircuit));
    if (auto reply = asks(kSubCircuit)) {
        // A device without a circuit of its own falls back on its type's. kIsOpen above has no
        // such fallback and gives false for that device.
        return reply(device.subCircuit ? device.subCircuit : type.subCircuit);
    }

    // These flags are the source's, so the selected, drawn and report items are the same for every
    // instance of it, while kFlags gives the bits of the record asked about.
    const DeviceFlags flags = source.flags;
    if (auto reply = asks(kSelected)) return reply(flags.Has(DeviceFlag::Selected));
    if (auto reply = asks(kIsDrawn)) return reply(!flags.Has(DeviceFlag::Hidden));
    if (auto reply = asks(kOmitFromReports)) return reply(flags.Has(DeviceFlag::OmitFromReports));
    if (auto reply = asks(kIsNonPart)) return reply(IsNonPartDevice(&source));
    if (auto reply = asks(kIsSignalConnector)) return reply(IsSignalConnector(&source));
    if (auto reply = asks(kPinSlots)) return reply(source.pins);
    if (auto reply = asks(kToken)) return reply(source.token);
    if (auto reply = asks(kParams)) return reply(source.delay1);
    if (auto reply = asks(kNewType)) {
        // This item has an effect beyond the answer: each time it is asked for, MakeTypeFromDevice
        // runs again.
        return reply(MakeTypeFromDevice(source, type.name, {.copyAttributes = true}));
    }
    // The first group that answers ends the chain. Names get `device`, as they tell instance from
    // source, while placement gets `source`, whose circuit, page and position it uses.
    return GetSharedTypeInfo(type, asks) || GetDeviceNames(device, asks) ||
           GetPlacementInfo(source, asks);
}

bool GetTypeInfo(DevTypeRec& type, const InfoQuestion& asks) {
    if (auto reply = asks(kName)) return reply(type.name);
    if (auto reply = asks(kFlags)) return reply(type.flags.Bits());
    // Reads the type's field as it stands, where kSubCircuit goes through TypeGetSubCircuit.
    if (auto reply = asks(kIsOpen)) return reply(IsOpen(type.subCircuit));
    if (auto reply = asks(kSubCircuit)) return reply(TypeGetSubCircuit(type));
    if (auto reply = asks(kParams)) return reply(type.defaultParams);
    if (auto reply = asks(kPicture)) return reply(type.picture.get());
    // The constant 0 is a real answer, so a request that includes this item goes on to its next
    // one.
    if (auto reply = asks(kTypeSpare)) return reply(0);
    return GetSharedTypeInfo(type, asks);
}

}  // namespace drawing
