// The exports that make, join, name, find, select, draw and delete the objects of a circuit.

#include "modules/clients/drawing_interface.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/pages.h"
#include "modules/drawing/copying/tokens.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/editing/deletion.h"
#include "modules/drawing/exports/message_error.h"
#include "modules/drawing/naming/lookup.h"
#include "modules/drawing/queries/add_objects.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/signals/joining.h"
#include "modules/drawing/types/library_parts.h"
#include "modules/drawing/types/type_list.h"
#include "modules/drawing/undo/undo.h"

using namespace drawing;

namespace {

constexpr ErrorCode kErrDeviceTokenPage = 33569;
constexpr ErrorCode kErrSignalTokenPage = 33577;

// Lets the exports take either a pin or a signal where they need a signal. A pin stands for the
// signal that it is on, which may be null, so callers test the result.
SignalRec* PinToSignal(Record* object) {
    const auto* pin = As<PinRec>(object);
    return pin ? pin->signal : As<SignalRec>(object);
}

// A null device gives a null signal, which Join then refuses, so the pin exports need no tests of
// their own.
SignalRec* SignalAt(DeviceRec* device, int pin) {
    return device ? PinToSignal(device->Pin(pin)) : nullptr;
}

bool Join(SignalRec* kept, SignalRec* other, SxmJoinOptions options) {
    // Signals of different circuits can't be joined. The null tests come first because the
    // circuits are read through both pointers.
    if (!kept || !other || kept->circuit != other->circuit) return false;
    return JoinSignals(
        *kept->circuit, kept, other,
        {.force = options.force, .flash = options.flash ? Flash::Once : Flash::None});
}

// Shared by the device and signal exports. The undo history is cleared before the name is set, so
// it is gone even if setting the name then fails.
bool SetName(Record* object, std::string_view name, const SxmNameOptions& options) {
    if (!object) return false;
    UndoClear(*ObjectCircuit(object));
    SetOptions set{.frame = options.show ? 0 : kKeepFrames, .redraw = options.redraw};
    // The anchor is filled in just when the caller chose a place; left unset, it leaves the
    // placing to the attribute code.
    if (!options.placeByDefault) set.anchor = options.position;
    // A name that is too long is cut without notice; an empty name passes through as it is.
    return AttrSetObjValue(*object, kFieldName, name.substr(0, kMaxNameLength), set);
}

// Walks the pins from 1 and returns the first match after start, or the first of all when start is
// null. Passing the last result back in therefore steps through all matches. A start that is not a
// pin of this device never switches the search on, so the result is null.
template <typename Matches>
Record* FindPinAfter(AnyDevice& device, const Record* start, Matches matches) {
    bool searching = !start;
    for (int index = 1; index <= device.Type().PinCount(); ++index) {
        Record* pin = device.PinRecord(index);
        if (searching && pin && matches(index)) return pin;
        // This comes after the test above so that start itself is not returned. If pins 1 to 3 all
        // match and start is pin 1, index 1 only switches the search on and pin 2 is the result.
        searching |= pin == start;
    }
    return nullptr;
}

void DrawView(CircuitRec& circuit, int page, RedrawMode mode) {
    // The page must exist, as the record is used without a test; SxmDrawObj checks this before it
    // calls. A mode other than the two below draws nothing.
    const LRCT view = circuit.Page(page)->visibleArea;
    if (mode == RedrawMode::Invalidate) Editor().SetCircuitUpdate(circuit, page, view);
    if (mode == RedrawMode::Now) Editor().DrawCircuitPage(circuit, page, view);
}

}  // namespace

CircuitRec* SxmAddCircuit(CircuitRec* design) {
    CircuitRec* circuit = NewCircuit();
    // The new circuit takes over the design link of the given circuit, not a pointer to that
    // circuit, so both end up with the same link.
    if (design) circuit->design = design->design;
    return circuit;
}

int SxmAddPage(CircuitRec& circuit) {
    UndoClear(circuit);
    // Success gives the page count after the addition, so 0 can only mean failure.
    return CctAddPage(circuit) ? circuit.PageCount() : 0;
}

DevTypeRec* SxmInstallType(CircuitRec* design, DevTypeRec& type) {
    return InstallUserType(design, type, {.expand = true});
}

DevTypeRec* SxmInstallTypeExpand(CircuitRec* design, DevTypeRec& type, LibPartId part) {
    return TypeInstallExpand(design, type, part);
}

DeviceRec* SxmAddDevice(CircuitRec& circuit, int page, DevTypeRec& type, LPNT position,
                        Orientation orientation, bool join, RedrawMode mode) {
    if (!IsDeviceOrientation(orientation)) return nullptr;
    return AddDevice(circuit, type,
                     {.page = page,
                      .position = position,
                      .orientation = orientation,
                      .join = join,
                      .redraw = mode});
}

SignalRec* SxmAddSignal(CircuitRec& circuit, int page) {
    // Both refusals come before the undo history is cleared, so a refused call costs the user
    // nothing.
    if (!circuit.Page(page) || circuit.IsInstance()) return nullptr;
    UndoClear(circuit);
    return NewSignal(circuit, page, false);
}

PinRec* SxmAddPin(SignalRec& signal, DeviceRec& device, int index, std::string_view numberText) {
    AddPinToSignal(signal, device, index, numberText);
    // The new pin is read back from the end of the signal's pins, which relies on AddPinToSignal
    // putting it there.
    return signal.lastPin;
}

SegmentNode* SxmAddLine(Record* object, LPNT end1, LPNT end2, bool testEnds) {
    SignalRec* signal = PinToSignal(object);
    if (!signal) return nullptr;
    UndoClear(*signal->circuit);
    return AddSignalLine(*signal->circuit, signal, end1, end2, testEnds).node;
}

MiscTextRec* SxmAddMiscText(CircuitRec& circuit, int page, MiscFlags flags, const WinFont& style,
                            LPNT anchor, std::string_view text, RedrawMode mode) {
    UndoClear(circuit);
    return AddMiscText(circuit, page, text, anchor, style, flags, mode);
}

MiscPictRec* SxmAddMiscPict() { return nullptr; }
void SxmAddDevMiscData() { Dialogs().AlertWarning("SxmAddDevMiscData() not supported yet!"); }
void SxmDelDevMiscData() { Dialogs().AlertWarning("SxmDelDevMiscData() not supported yet!"); }

bool SxmJoinSigToSig(Record* kept, Record* other, SxmJoinOptions options) {
    SignalRec* signal = PinToSignal(kept);
    SignalRec* joined = PinToSignal(other);
    // A call that joins nothing leaves the user's history alone.
    if (signal && joined && signal->circuit == joined->circuit) UndoClear(*signal->circuit);
    return Join(signal, joined, options);
}

bool SxmJoinSigToDevPin(Record* kept, DeviceRec* device, int pin, SxmJoinOptions options) {
    return Join(PinToSignal(kept), SignalAt(device, pin), options);
}

bool SxmJoinDevPinToDevPin(DeviceRec* keptDevice, int keptPin, DeviceRec* device, int pin,
                           SxmJoinOptions options) {
    return Join(SignalAt(keptDevice, keptPin), SignalAt(device, pin), options);
}

bool SxmSetDevName(DeviceRec& device, std::string_view name, SxmNameOptions options) {
    return SetName(&device, name, options);
}

bool SxmSetSigName(Record* signal, std::string_view name, SxmNameOptions options) {
    return SetName(PinToSignal(signal), name, options);
}

// The result tells whether the object was deleted. Signals and devices are handled; another kind
// is reported to the user, while a null object just gives false.
bool SxmDeleteObj(Record* object, RedrawMode mode) {
    if (auto* signal = As<SignalRec>(object)) {
        UndoClear(*signal->circuit);
        DeleteSignal(*signal->circuit, *signal, mode);
        return true;
    }
    if (auto* device = As<DeviceRec>(object)) {
        // This must be read before DeleteDevice, after which the device may no longer exist. A
        // device that has instances counts as refused and gives false.
        const bool refused = device->firstInstance != nullptr;
        UndoClear(*device->circuit);
        DeleteDevice(*device->circuit, *device, mode);
        return !refused;
    }
    if (object) VornMessageError("SxmDeleteObj", static_cast<int>(object->kind));
    return false;
}

DeviceRec* SxmLookDevByName(CircuitRec& circuit, int page, DeviceRec* start,
                            std::string_view name) {
    return LookupDeviceByName(circuit, name, {.page = page, .after = start});
}

SignalRec* SxmLookSigByName(CircuitRec& circuit, int page, SignalRec* start,
                            std::string_view name) {
    return LookupSignalByName(circuit, name, {.page = page, .after = start});
}

Record* SxmLookDevPinByNum(AnyDevice& device, Record* start, std::string_view number) {
    return FindPinAfter(device, start,
                        [&](int index) { return device.StateOfPin(index)->numberText == number; });
}

Record* SxmLookPinSigByName(AnyDevice& device, Record* start, std::string_view name) {
    return FindPinAfter(device, start,
                        [&](int index) { return device.Type().Pin(index)->name == name; });
}

DeviceRec* SxmLookDevByToken(CircuitRec& circuit, int page, int32_t token) {
    // Tokens are looked up in the circuit as a whole. A request for a single page is not narrowed
    // but refused, with an error code that differs from the one for signals.
    if (page == kAllPages) return DeviceByToken(circuit, token);
    ErrorSet(kErrDeviceTokenPage, &circuit);
    return nullptr;
}

SignalRec* SxmLookSigByToken(CircuitRec& circuit, int page, int32_t token) {
    if (page == kAllPages) return SignalByToken(circuit, token);
    ErrorSet(kErrSignalTokenPage, &circuit);
    return nullptr;
}

std::unique_ptr<DevTypeRec> SxmLookTypeByName(std::string_view name) {
    return LibLookTypeByName(name);
}

bool SxmSelectObj(Record* object, RedrawMode mode, SxmSelectOptions options) {
    // The null test must stay first, because the object is dereferenced for the call.
    return object && SelectObject(*object, mode,
                                  {.clearFirst = options.alone, .bringIntoView = options.reveal});
}

bool SxmDrawObj(Record* object, RedrawMode mode) {
    CircuitRec* circuit = ObjectCircuit(object);
    const int page = ObjectPageNumber(object);
    // An object without a circuit or an existing page can't be drawn. This has to precede the
    // branches, which use the object, the circuit and the page untested.
    if (!circuit || !circuit->Page(page)) return false;
    if (auto* signal = object->as<SignalRec>()) {
        DrawSignal(*circuit, *signal, mode);
    } else if (auto* device = object->as<DeviceRec>()) {
        // A circuit passed as the object itself has the visible area of its page drawn.
        DrawDevice(*circuit, *device, mode);
    } else if (object == circuit) {
        DrawView(*circuit, page, mode);
    } else {
        VornMessageError("SxmDrawObj", static_cast<int>(object->kind));
        return false;
    }
    return true;
}
