// How the pins of a sub-circuit part correspond to the ports of its circuit.
#pragma once

#include <string>
#include <vector>

#include "modules/symboleditor/pins/pin_entry.h"

namespace symboleditor {

struct Port {
    std::string name;
    std::string busName;            // Of the bus port that it is a member of, if any.
    PinType type = PinType::Input;  // As seen from outside.
};
using Ports = std::vector<Port>;

// None without a design.
Ports ReadPorts(CircuitRec* design);

PinChain PinsForPorts(const Ports& ports);

// Marks the entries that stand for a port, and gives them its type. True if a mark changed.
bool MatchPorts(const PinChain& pins, const Ports& ports);

// The ports that no entry stands for, as in "EN, D[ ], B[A]"; empty when all are covered.
std::string UncoveredPorts(const PinChain& pins, const Ports& ports);

// The entries that MatchPorts found no port for, written as UncoveredPorts writes ports; inside
// the circuit nothing is joined to them.
std::string PinsWithoutPorts(const PinChain& pins);

}  // namespace symboleditor
