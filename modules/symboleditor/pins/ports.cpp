#include "modules/symboleditor/pins/ports.h"

#include <unordered_map>
#include <unordered_set>

#include "modules/clients/circuit_record.h"
#include "modules/clients/drawing_queries.h"

namespace symboleditor {
namespace {

PinKind KindOf(const Port& port) {
    if (port.type == PinType::Bus) return PinKind::Bus;
    return port.busName.empty() ? PinKind::Pin : PinKind::BusMember;
}

// Equal for a port and the entry that stands for it. No name holds a zero byte.
std::string Key(PinKind kind, std::string_view bus, std::string_view name) {
    std::string key(1, static_cast<char>(kind));
    if (kind == PinKind::BusMember) key.append(bus).push_back('\0');
    return key.append(name);
}

std::string Key(const Port& port) { return Key(KindOf(port), port.busName, port.name); }

// Leaves out the members that follow no bus.
template <typename Visit>
void ForEachKey(const PinChain& pins, Visit visit) {
    const PinEntry* bus = nullptr;
    for (const auto& pin : pins) {
        if (pin->kind != PinKind::BusMember) {
            bus = pin->kind == PinKind::Bus ? pin.get() : nullptr;
            visit(*pin, Key(pin->kind, {}, pin->name));
        } else if (bus) {
            visit(*pin, Key(pin->kind, bus->name, pin->name));
        }
    }
}

std::string Describe(const Port& port) {
    switch (KindOf(port)) {
        case PinKind::Bus: return port.name + "[ ]";
        case PinKind::BusMember: return port.busName + '[' + port.name + ']';
        default: return port.name;
    }
}

}  // namespace

Ports ReadPorts(CircuitRec* design) {
    Ports ports;
    int outsideType = 0;
    std::string_view name;
    std::string_view busName;
    for (int number = 1; design && SxmGetObjPinInfo(design, number,
                                                    {info::kPinIsInput.Into(outsideType),
                                                     info::kConnectorPinName.Into(name),
                                                     info::kConnectorBusName.Into(busName)});
         ++number) {
        ports.push_back({std::string(name.substr(0, kMaxNameLength)),
                         std::string(busName.substr(0, kMaxNameLength)),
                         static_cast<PinType>(outsideType)});
    }
    return ports;
}

PinChain PinsForPorts(const Ports& ports) {
    PinChain pins;
    for (const Port& port : ports) AppendPin(pins, KindOf(port), port.name).pinType = port.type;
    return pins;
}

bool MatchPorts(const PinChain& pins, const Ports& ports) {
    std::unordered_map<std::string, PinType> types;
    for (const Port& port : ports) {
        types.try_emplace(Key(port), port.type);
        // An ordinary pin may also stand for a member of a bus port.
        if (KindOf(port) == PinKind::BusMember) {
            types.try_emplace(Key(PinKind::Pin, {}, port.name), port.type);
        }
    }

    bool changed = false;
    ForEachKey(pins, [&](PinEntry& pin, const std::string& key) {
        const auto found = types.find(key);
        const bool isPort = found != types.end();
        changed |= isPort != pin.isPort;
        pin.isPort = isPort;
        if (isPort) pin.pinType = found->second;
    });
    return changed;
}

std::string UncoveredPorts(const PinChain& pins, const Ports& ports) {
    std::unordered_set<std::string> covered;
    ForEachKey(pins, [&](PinEntry&, const std::string& key) { covered.insert(key); });

    std::string text;
    for (const Port& port : ports) {
        if (covered.contains(Key(port))) continue;
        if (!text.empty()) text += ", ";
        text += Describe(port);
    }
    return text;
}

std::string PinsWithoutPorts(const PinChain& pins) {
    std::string text;
    std::string_view bus;
    for (const auto& pin : pins) {
        if (pin->kind != PinKind::BusMember) {
            bus = pin->kind == PinKind::Bus ? std::string_view(pin->name) : std::string_view();
        }
        if (pin->isPort) continue;
        if (!text.empty()) text += ", ";
        switch (pin->kind) {
            case PinKind::Bus: text += pin->name + "[ ]"; break;
            case PinKind::BusMember: text.append(bus).append("[" + pin->name + "]"); break;
            default: text += pin->name;
        }
    }
    return text;
}

}  // namespace symboleditor
