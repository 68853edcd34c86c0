// The texts under which devices, signals and pins are shown and reported. Instance records go by
// the names of their sources.
#pragma once

#include <string>

struct DeviceRec;
struct PinRec;
struct Record;
struct SignalRec;

namespace drawing {

// "U1", or "#" and the type name.
std::string DeviceNameText(const DeviceRec& device);
// "CLK", else "U1_Q" after the pin that drives it, else "#unnamed".
std::string SignalNameText(const SignalRec& signal);
// "U1-3", or "U1-#A" without a pin number.
std::string PinNameText(const PinRec& pin);
// One of the above; "???" for other records.
std::string ObjectNameText(const Record* object);

// The path from the top of the hierarchy, "U5/U2", led by the top circuit's title if asked. A pin's
// is its device's, "-" and the pin name.
std::string ObjectNameString(const Record* object, bool withTitle);

}  // namespace drawing
