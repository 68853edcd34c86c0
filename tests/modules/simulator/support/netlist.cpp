/*
 * Builds test circuits in the design database from short strings: letters describe a type's pins,
 * and pins given the same net name share a signal. Adding a device places it on a grid and joins
 * its pins in order, and the first pin joined under a name stands for that net from then on.
 * Levels go in through switch devices and are read from that first pin's signal, so a net must be
 * joined before it is read.
 */
#include "tests/modules/simulator/support/netlist.h"

#include <sstream>

#include "modules/clients/drawing_attributes.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/simulator_interface.h"
#include "modules/drawing/hierarchy/push_into.h"
#include "modules/drawing/types/definitions.h"
#include "modules/drawing/types/type_list.h"

namespace simulator {
namespace {

// A letter's position is its EvlValue, in Set and in Level alike: '1' is value 1 and 'C' value 4.
constexpr std::string_view kLevelLetters = "01XZC";

// Pins that are not of type Input count as outputs, so "iot" has one input and two outputs.
DevTypeRec& Install(drawing::DesignWorld& world, const std::string& name, Function function,
                    const std::vector<drawing::PinSpec>& pins) {
    DevTypeRec& type = *world.NewType(name, function, pins);
    type.inputCount = 0;
    for (const drawing::PinSpec& pin : pins) type.inputCount += pin.type == PinType::Input;
    type.outputCount = static_cast<int16_t>(type.PinCount() - type.inputCount);
    return *SxmInstallType(world.design, type);
}

}  // namespace

Nets Words(std::string_view text) {
    std::istringstream stream{std::string(text)};
    Nets words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

std::vector<drawing::PinSpec> PinsFrom(std::string_view letters, const Nets& names) {
    std::vector<drawing::PinSpec> pins;
    for (size_t i = 0; i < letters.size(); ++i) {
        // The letters stand in the order of PinType's values: 'b' becomes value 3.
        const auto type = static_cast<PinType>(std::string_view("iotbuc").find(letters[i]));
        pins.push_back({names.empty() ? "P" + std::to_string(i + 1) : names[i], type});
    }
    return pins;
}

DevTypeRec& Netlist::Type(Function function, std::string_view pins) {
    // Function 5 with pins "iio" is named "5iio", so asking again for the same pair finds the type
    // already installed.
    const std::string name = std::to_string(static_cast<int>(function)) + std::string(pins);
    for (DevTypeRec* type : drawing::InstalledTypes()) {
        if (type->name == name) return *type;
    }
    return Install(world_, name, function, PinsFrom(pins));
}

DevTypeRec& Netlist::SubCircuitType(std::string_view pins, const Nets& ports,
                                    const std::function<void(Netlist&)>& fill) {
    // Static, so that block names differ between all netlists of one run.
    static int made = 0;
    DevTypeRec& type = Install(world_, "Block" + std::to_string(++made), Function::SubCircuit,
                               PinsFrom(pins, ports));
    DeviceRec model;
    model.type = &type;
    model.circuit = world_.design;
    CircuitRec& definition = *drawing::NewDeviceInternalCircuit(model);
    Netlist inner(world_, definition);
    // The ports are joined before the fill, so their pins come first and the inner devices join to
    // them.
    for (const std::string& port : ports) {
        inner.Join(*SxmLookDevByName(definition, kAllPages, nullptr, port), 1, port);
    }
    fill(inner);
    drawing::TypeSetSubCircuit(type, &definition);
    return type;
}

DeviceRec& Netlist::Add(DevTypeRec& type, const Nets& nets, std::string_view delays) {
    constexpr int kColumns = 100;
    constexpr int32_t kPitch = 20 * kGridStep;
    // Device 0 gets the coordinates 0 and 2 pitches, device 99 gets 0 and 101, device 100 gets 1
    // and 2.
    const int place = placed_++;
    DeviceRec& device =
        world_.Place(circuit_, type, {place / kColumns * kPitch, (place % kColumns + 2) * kPitch});
    if (!delays.empty()) SxmAttrSetObjValueByNum(device, kFieldDelayKzd, delays);
    for (size_t i = 0; i < nets.size(); ++i) Join(device, static_cast<int>(i) + 1, nets[i]);
    return device;
}

DeviceRec& Netlist::Add(Function function, std::string_view pins, std::string_view nets,
                        std::string_view delays) {
    return Add(Type(function, pins), Words(nets), delays);
}

void Netlist::Join(DeviceRec& device, int pin, const std::string& net) {
    if (net == "-") return;
    // The first pin of a name is only remembered; the second and later ones are joined to it.
    const auto [first, isNew] = firstPins_.try_emplace(net, device.Pin(pin));
    if (!isNew) SxmJoinSigToDevPin(first->second, &device, pin, {.force = true});
}

void Netlist::Inputs(const Nets& nets) {
    for (const std::string& net : nets) switches_[net] = &Add(Function::Switch, "o", net);
}

void Netlist::Set(const std::string& input, char level, SimTime delay) {
    DeviceRec* device = switches_.at(input);
    EvlSetUpSignalEvent(device->Pin(1)->signal, device, 1, delay,
                        static_cast<EvlValue>(kLevelLetters.find(level)));
}

SignalRec& Netlist::Net(const std::string& name) const {
    return *firstPins_.at(name)->signal->groupHead;
}

char Netlist::Level(const std::string& name) const {
    return kLevelLetters.at(static_cast<size_t>(EvlGetSignalNewValue(&Net(name))));
}

std::string Netlist::Levels(const Nets& nets) const {
    std::string levels;
    for (const std::string& net : nets) levels += Level(net);
    return levels;
}

}  // namespace simulator
