// Numbers that the scans write into attribute fields: hierarchy depths and date stamps.
#pragma once

#include "modules/clients/scans.h"

namespace drawing {

// Gives each type used in the circuit the number of levels below it, as its Depth field.
bool UpdateDepthAttributes(CircuitRec& circuit, FieldNumber limitField);

// Gives a part a stamp later than every other of its design.
void StampDevice(AnyDevice& device);
// Stamps the devices that have no stamp or share theirs.
bool ScanCctDateStamps(CircuitRec& circuit, const ScanOptions& options);

}  // namespace drawing
