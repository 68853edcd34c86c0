// Fills a circuit of the real design database with devices whose pins are joined by the names of
// nets. The names are the test's own: the signals do not get them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "modules/clients/records.h"
#include "tests/modules/drawing/support/design_fixture.h"

namespace simulator {

using Nets = std::vector<std::string>;

// "a b c" as a list.
Nets Words(std::string_view text);

// A letter for each pin: i input, o output, t three-state, b bidirectional, u pull-up,
// c open collector.
std::vector<drawing::PinSpec> PinsFrom(std::string_view letters, const Nets& names = {});

class Netlist {
public:
    Netlist(drawing::DesignWorld& world, CircuitRec& circuit) : world_(world), circuit_(circuit) {}

    DevTypeRec& Type(Function function, std::string_view pins);
    // Its ports are the nets of those names.
    DevTypeRec& SubCircuitType(std::string_view pins, const Nets& ports,
                               const std::function<void(Netlist&)>& fill);

    // The net "-" leaves its pin unconnected. `delays` is the text of the delay attribute.
    DeviceRec& Add(DevTypeRec& type, const Nets& nets, std::string_view delays = {});
    DeviceRec& Add(Function function, std::string_view pins, std::string_view nets,
                   std::string_view delays = {});

    // A switch for each net, which Set works.
    void Inputs(const Nets& nets);
    // One of 0, 1, X and Z.
    void Set(const std::string& input, char level, SimTime delay = 0);

    SignalRec& Net(const std::string& name) const;
    // 0, 1, X, Z, or C for a conflict.
    char Level(const std::string& name) const;
    std::string Levels(const Nets& nets) const;

private:
    void Join(DeviceRec& device, int pin, const std::string& net);

    drawing::DesignWorld& world_;
    CircuitRec& circuit_;
    int placed_ = 0;
    std::map<std::string, PinRec*> firstPins_;
    std::map<std::string, DeviceRec*> switches_;
};

}  // namespace simulator
