// Making the objects of a circuit: signals, their lines and pins, device types and devices. Nothing
// here is recorded for undo.
#pragma once

#include <string_view>

#include "modules/clients/records.h"

namespace drawing {

// Pin records and segment nodes keep their addresses until they are freed.
PinRec* AllocPinRecord();
// Also frees the pin's attributes.
void FreePinRecord(PinRec* pin);
// Frees a chain of pins linked through `nextPin`.
void DeallocPinList(PinRec* first);
SegmentNode* AllocSegmentNode();
void FreeSegmentNode(SegmentNode* node);
// Frees the nodes of a segment list; pin stubs are only unhooked.
void FreeSegmentList(SegmentNode* first);

// An empty signal with a new token, at the end of the circuit's list.
SignalRec* NewSignal(CircuitRec& circuit, int page, bool bus);

// A type that is not installed; the caller disposes of it.
DevTypeRec* NewDeviceType(std::string_view name, int pinCount, Function function);

// Makes a device the last of the circuit's list.
void AppendDevice(CircuitRec& circuit, DeviceRec& device);

// A device on page 1, with a signal of its own at every pin. Null in an instance circuit.
DeviceRec* PlaceDevice(CircuitRec& circuit, DevTypeRec& type, LPNT position,
                       Orientation orientation = Orientation::East, bool hidden = false);

// Fills slot `index` (from 1) of the device with a pin on a new signal. With a bus, the signal
// becomes that bus's member of the pin's name.
void CreatePinSignal(CircuitRec& circuit, DeviceRec& device, int index, EvlValue initial,
                     SignalRec* bus);

// Lays the stub of a pin from `point`, on the body, towards `side`, and enters it in the signal's
// segment list when it has a length.
void SetPinStub(Orientation side, LPNT point, SignalRec& signal, DeviceRec& device, int index);

struct AddedLine {
    SegmentNode* node = nullptr;  // null when a join was refused and nothing was added
    bool joined = false;
};
// Adds a line without rebuilding the signal. With `testEnds`, a signal that lies under `from` on
// the current page is joined first, which may change `signal`.
AddedLine AddSignalLine(CircuitRec& circuit, SignalRec*& signal, LPNT from, LPNT to,
                        bool testEnds = false);

// Resets a pin, gives it a number and makes it the signal's last pin, without a stub.
void AddPinToSignal(SignalRec& signal, DeviceRec& device, int index, std::string_view pinNumber);

}  // namespace drawing
