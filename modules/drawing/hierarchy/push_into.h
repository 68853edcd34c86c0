// Opening the circuit behind a device, and folding the edits back into its type when it closes.
//
// A device that shares its type is edited under a temporary copy of that type. Closing it changed
// makes the copy the type of them all; closing it unchanged drops the copy.
#pragma once

struct CircuitRec;
struct DeviceRec;

namespace drawing {

// Opens the sub-circuit at a page, or at the connector of a pin (0 for neither).
bool PushIntoDevice(DeviceRec& device, int page = 0, int port = 0);

// Gives a device that shares its type a temporary one. False, after a message, when refused.
bool PreparePushShared(DeviceRec& device);

bool OpenSubCircuitAt(CircuitRec& circuit, int page, int port);

// A circuit of one page with a port connector for each pin of the device's type, or null.
CircuitRec* NewDeviceInternalCircuit(DeviceRec& device);

// What Pop Up and closing a sub-circuit's last window do. The circuit may be gone afterwards. False
// when it stays open.
bool CloseSubCircuitEdit(CircuitRec& circuit);

// No circuit inside this one has open windows.
bool InnerCircuitsClosed(CircuitRec& circuit);

}  // namespace drawing
