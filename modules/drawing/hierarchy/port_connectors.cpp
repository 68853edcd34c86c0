/*
 * Places a port connector device in a circuit for each pin of its owning type that needs one, with
 * device and signal named after the pin. MakePortConnectors works out the positions, and AddPort
 * finds or makes the port type and adds the device. Port types are shared within a design, except
 * that each bus gets its own copy with member pins. The port table is built last, once all the
 * ports are there.
 */
#include "modules/drawing/hierarchy/port_connectors.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/circuits/port_table.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/queries/add_objects.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/types/type_list.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrBusPortNotCopied = 11272;
constexpr ErrorCode kErrNoOwningType = 11273;
constexpr ErrorCode kErrPortNotAdded = 11385;

constexpr int16_t kStubLength = 140;
constexpr int32_t kSparePitch = 140;

struct PortKind {
    int name;
    PinType pinType;  // As seen from inside the circuit.
    int picture;
    int namePosition;
    ErrorCode error;
};
constexpr PortKind kPortIn = {res::kPortInName, PinType::Output, res::kPortInSymbol,
                              res::kPortInNamePosition, 11387};
constexpr PortKind kPortOut = {res::kPortOutName, PinType::Input, res::kPortOutSymbol,
                               res::kPortOutNamePosition, 11388};
constexpr PortKind kPortBidir = {res::kPortBidirName, PinType::Bidirectional, res::kPortBidirSymbol,
                                 res::kPortBidirNamePosition, 11389};
constexpr PortKind kPortBus = {res::kPortBusName, PinType::Bus, res::kPortBusSymbol,
                               res::kPortBusNamePosition, 11390};

// The bool itself becomes the enum value, 1 for an input and 0 for anything else, so this depends
// on how PinType is numbered.
PinType Complement(PinType type) { return static_cast<PinType>(PinTypeIsInput(type)); }

const PortKind& PortKindFor(PinType outside) {
    if (outside == PinType::Bus) return kPortBus;
    if (outside == PinType::Bidirectional) return kPortBidir;
    // An input pin of the type feeds the circuit, so inside it becomes a port that puts a signal
    // out: kPortIn, whose pin is an Output.
    return Complement(outside) == PinType::Output ? kPortIn : kPortOut;
}

// Bus members get no port of their own, since MakeBusPortType adds them to the port of their bus.
bool NeedsPort(const TypePinRec& pin) {
    return pin.direction != Orientation::BusMember && pin.pinType != PinType::Undefined;
}

std::unique_ptr<DevTypeRec> MakePortType(const PortKind& kind) {
    std::unique_ptr<DevTypeRec> type(
        NewDeviceType(GetResString(kind.name), 1, Function::PortConnector));
    type->picture = LoadResPicture(kind.picture);
    if (!type->picture || type->picture->PICRECTGET(type->symbolRect) != PicResult::Ok)
        return nullptr;
    TypePinRec& pin = *type->Pin(1);
    pin.name = GetResString(res::kPortPinName);
    pin.direction = Orientation::West;
    pin.pinType = kind.pinType;
    pin.stubLength = kStubLength;
    // The vertical part comes first: half way down the symbol, on the grid, at its left edge to
    // suit the West direction.
    pin.endPoint = {SnapToGrid(type->symbolRect.Height() / 2), 0};
    AttrListSetByName(type->attributes, GetResString(res::kNamePositionField),
                      GetResString(kind.namePosition));
    TypeChecksumReset(*type);
    return type;
}

DevTypeRec* FindPortType(CircuitRec& circuit, const PortKind& kind) {
    const std::string name = GetResString(kind.name);
    for (DevTypeRec& type : TypesFrom(FirstInstalledType())) {
        // The pin count of 1 keeps bus ports that already have members from being taken for the
        // plain one.
        if (IsPortConnector(&type) && type.design == circuit.design && type.PinCount() == 1 &&
            type.name == name && type.Pin(1)->pinType == kind.pinType &&
            type.Pin(1)->direction == Orientation::West) {
            return &type;
        }
    }
    std::unique_ptr<DevTypeRec> type = MakePortType(kind);
    if (!type) {
        ErrorSet(kind.error, &circuit);
        return nullptr;
    }
    type->design = circuit.design;
    // From here on the type belongs to the installed list, hence the release.
    return InstallUserType(&circuit, *type.release());
}

DevTypeRec* MakeBusPortType(CircuitRec& circuit, int busIndex, DevTypeRec& plainBusPort) {
    DevTypeRec* type = CopyType(plainBusPort, 0, circuit.design, false);
    if (!type) {
        ErrorSet(kErrBusPortNotCopied, &plainBusPort, ErrorClass::Internal);
        return nullptr;
    }
    // The members stand directly behind their bus pin. With the bus at 3, members at 4 and 5 and
    // an ordinary pin at 6, the copy gains two pins and the loop stops at 6; it also stops when
    // there is no further pin.
    const TypePinRec* outside = circuit.owningType->Pin(++busIndex);
    for (; outside && outside->direction == Orientation::BusMember;
         outside = circuit.owningType->Pin(++busIndex)) {
        TypePinRec& member = type->pins.emplace_back();
        member.direction = Orientation::BusMember;
        member.name = outside->name;
        member.pinType = Complement(outside->pinType);
    }
    TypeChecksumReset(*type);
    return InstallUserType(&circuit, *type);
}

LRCT PinBounds(const DevTypeRec& type) {
    // Optional, so that the first pin starts the bounds. Starting from a zero rectangle would
    // always draw the origin in.
    std::optional<LRCT> bounds;
    for (const TypePinRec& pin : type.pins) {
        if (!NeedsPort(pin)) continue;
        const LRCT point = LRCT::Spanning(pin.endPoint, pin.endPoint);
        bounds = UTLRECTUNIONEMPTIES(bounds.value_or(point), point);
    }
    return bounds.value_or(LRCT{});
}

bool AddPort(CircuitRec& circuit, int index, LPNT position, Orientation orientation) {
    const TypePinRec& pin = *circuit.owningType->Pin(index);
    DevTypeRec* type = FindPortType(circuit, PortKindFor(pin.pinType));
    // The plain bus port serves only as the pattern for the copy with members.
    if (type && pin.pinType == PinType::Bus) type = MakeBusPortType(circuit, index, *type);
    if (!type) return false;
    DeviceRec* port = AddDevice(circuit, *type, {.position = position, .orientation = orientation});
    if (!port) {
        ErrorSet(kErrPortNotAdded, &circuit);
        return false;
    }
    SignalRec& signal = *port->Pin(1)->signal;
    AttrSetObjValueQuiet(*port, kFieldName, pin.name, {.frame = 0, .redraw = false});
    AttrSetObjValueQuiet(signal, kFieldName, pin.name, {.redraw = false});
    // Both attributes were set without a redraw, so the geometry is brought up to date here, after
    // the names are in.
    RefreshObjectGeometry(*port);
    RefreshObjectGeometry(signal);
    return true;
}

}  // namespace

bool MakePortConnectors(CircuitRec& circuit, const std::function<void(LPNT&)>& progress) {
    if (!circuit.owningType) {
        ErrorSet(kErrNoOwningType, &circuit);
        return false;
    }
    const DevTypeRec& type = *circuit.owningType;
    const LRCT bounds = PinBounds(type);
    const LPNT centre = {(bounds.top + bounds.bottom) / 2, (bounds.left + bounds.right) / 2};
    // Pins that are on no side line up below the bounds, starting one pitch down.
    LPNT spare = {bounds.bottom + kSparePitch, bounds.left};

    for (int index = 1; index <= type.PinCount(); ++index) {
        const TypePinRec& pin = *type.Pin(index);
        if (!NeedsPort(pin)) continue;
        const bool onSide = IsSide(pin.direction);
        const LPNT offset = (onSide ? pin.endPoint : spare) - centre;
        if (!onSide) spare.v += kSparePitch;
        // Doubles the distance from the centre to make room. With bounds of 0 to 200 down and 0 to
        // 400 across, the centre is {100, 200}; a pin at {60, 0} has the offset {-40, -200} and
        // its port goes to {-80, -400}. Spare ports thus end up 280 apart, not 140.
        LPNT position = offset + offset;
        // Takes the position by reference, so the callback can move the port before it is placed.
        if (progress) progress(position);
        // Ports added so far stay in the circuit after a failure, and no port table is built.
        if (!AddPort(circuit, index, position, onSide ? pin.direction : Orientation::West))
            return false;
    }
    return BuildPortTable(circuit);
}

}  // namespace drawing
