// Token numbers: the serial numbers by which the undo history and other modules know the devices
// and signals of a circuit.
#pragma once

#include <cstdint>

struct CircuitRec;
struct DeviceRec;
struct SignalRec;

namespace drawing {

// The first with that token, or null.
DeviceRec* DeviceByToken(CircuitRec& circuit, int32_t token);
SignalRec* SignalByToken(CircuitRec& circuit, int32_t token);

// Where the design asks for automatic names, name an object with a prefix and its token. A page
// connector always takes the name of its signal. Without `show`, the text frames stay as they are.
bool AutoNameDevice(CircuitRec& circuit, DeviceRec& device, bool show);
bool AutoNameSignal(CircuitRec& circuit, SignalRec& signal, bool show);

}  // namespace drawing
