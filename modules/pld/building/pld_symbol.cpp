/*
 * Builds the symbol of a device in a hidden editor. The ports are first arranged into text lists
 * for the sides, the editor is created from these, and then the pins get their types and the part
 * its attributes. The symbol style decides the layout: by direction, in two rows, or around four
 * sides. Port types come unchecked from the file, so tables indexed by type are read through a
 * lookup that answers null outside their range.
 */
#include "modules/pld/building/pld_symbol.h"

#include <array>

#include "core/strings/names.h"
#include "framework/dialogs/progress_box.h"

namespace pld {
namespace {

constexpr size_t kMaxPinListLength = 255;

// By PortType.
constexpr std::array kPinTypes = {PinType::NoConnect, PinType::Input,  PinType::Input,
                                  PinType::Input,     PinType::Output, PinType::Bidirectional};

template <typename Table>
auto* EntryFor(Table& table, PortType type) {
    // Unknown is -1 and becomes a huge unsigned index, so one comparison rejects it as well as
    // numbers past the end.
    const auto index = static_cast<size_t>(type);
    return index < table.size() ? &table[index] : nullptr;
}

// The closing space separates the entries, so lists can be joined by plain appending. A port "A"
// on pin 12 gives "A(12) ".
std::string SideEntry(const PldPort& port) {
    return port.pinNumber.empty() ? port.name + ' ' : port.name + '(' + port.pinNumber + ") ";
}

// Ports count from 1 in both.
std::string Ascending(const std::vector<PldPort>& ports, size_t first, size_t last) {
    std::string text;
    for (size_t port = first; port <= last; ++port) text += SideEntry(ports[port - 1]);
    return text;
}

// `first` must be at least 1: the index is unsigned, and with 0 the loop would never end. The
// result is empty when `last` is below `first`.
std::string Descending(const std::vector<PldPort>& ports, size_t last, size_t first) {
    std::string text;
    for (size_t port = last; port >= first; --port) text += SideEntry(ports[port - 1]);
    return text;
}

SideLists ArrangeByDirection(const std::vector<PldPort>& ports) {
    SideLists sides;
    for (const PldPort& port : ports) {
        // These ports get no pin in this style; SetAttributes lists their numbers instead. A port
        // of unknown type goes to the right.
        if (port.type >= PortType::NotConnected && port.type <= PortType::Ground) continue;
        (port.type == PortType::Input ? sides.left : sides.right) += SideEntry(port);
    }
    return sides;
}

// Pin 1 is in the middle of the top side.
SideLists ArrangeAsPlcc(const std::vector<PldPort>& ports) {
    // With 44 ports, perSide is 11, topFirst 6 and rightEnd 39: left takes 17 to 7, bottom 28 to
    // 18, right 29 to 39, and top 6 to 1 followed by 44 to 40. When the count is no multiple of 4,
    // the right side takes the remainder.
    const size_t count = ports.size();
    const size_t perSide = count / 4;
    const size_t topFirst = (perSide + 1) / 2;
    const size_t rightEnd = count - (perSide - topFirst);
    return {.left = Descending(ports, topFirst + perSide, topFirst + 1),
            .right = Ascending(ports, topFirst + 2 * perSide + 1, rightEnd),
            .top = Descending(ports, topFirst, 1) + Descending(ports, count, rightEnd + 1),
            .bottom = Descending(ports, topFirst + 2 * perSide, topFirst + perSide + 1)};
}

std::string PinNumbersOf(const std::vector<PldPort>& ports, PortType type) {
    std::string list;
    for (const PldPort& port : ports) {
        if (port.type != type) continue;
        const std::string entry = list.empty() ? port.pinNumber : ',' + port.pinNumber;
        // An entry that does not fit is dropped whole, so no number is cut in two. Later, shorter
        // ones may still fit.
        if (list.size() + entry.size() <= kMaxPinListLength) list += entry;
    }
    return list;
}

void SetPinTypes(HiddenEditor& editor, const std::vector<PldPort>& ports) {
    // A port of no known type is taken to be like the one before it.
    PinType type = PinType::Input;
    for (const PldPort& port : ports) {
        if (const PinType* known = EntryFor(kPinTypes, port.type)) type = *known;
        editor.SetPinType(port.PinName(), type);
    }
}

void SetAttributes(HiddenEditor& editor, const tPLD& pld) {
    // The other styles place every port on a side, so there these pins are not listed as
    // attributes.
    if (pld.style == SymbolStyle::Default) {
        editor.SetAttribute("Power", PinNumbersOf(pld.ports, PortType::Power));
        editor.SetAttribute("Ground", PinNumbersOf(pld.ports, PortType::Ground));
        editor.SetAttribute("UnusedPins", PinNumbersOf(pld.ports, PortType::NotConnected));
    }
    editor.SetAttribute("Category", "PLD");
    editor.SetAttribute("Description", pld.description);
    editor.SetAttribute("Restrict", "3");
    editor.SetAttribute("BQLSrcPath", pld.bqlFile.FILEDIRGET().DIRSTRINGGET());
    editor.SetAttribute("BQLSrcName", pld.bqlFile.FILEFULLNAMEGET());
    editor.SetAttribute("ABELSrcName", pld.sourceName);
}

}  // namespace

// Each type counts on its own: Input, Output, Input give I0, O0 and the name that follows I0. A
// port of unknown type keeps its name.
void GiveGenericNames(std::vector<PldPort>& ports) {
    std::array<std::string, kPinTypes.size()> nextNames = {"NC0", "VCC0", "GND0",
                                                           "I0",  "O0",   "I/O0"};
    for (PldPort& port : ports) {
        if (std::string* name = EntryFor(nextNames, port.type)) {
            port.name = *name;
            *name = STRINCNAME(*name);
        }
    }
}

SideLists ArrangePorts(const std::vector<PldPort>& ports, SymbolStyle style) {
    if (style == SymbolStyle::Default) return ArrangeByDirection(ports);
    if (style == SymbolStyle::Plcc) return ArrangeAsPlcc(ports);
    // 24 ports give 12 to 1 on the left and 13 to 24 on the right. An odd one goes to the right.
    const size_t half = ports.size() / 2;
    return {.left = Descending(ports, half, 1), .right = Ascending(ports, half + 1, ports.size())};
}

std::unique_ptr<DevTypeRec> BuildPldSymbol(const tPLD& pld) {
    UTLPROGRESSOPEN("Building symbol");
    // The pins come from the side lists given here, so the editor must exist before types are set
    // by pin name.
    HiddenEditor editor(pld.partName, ArrangePorts(pld.ports, pld.style), pld.includeName);
    SetPinTypes(editor, pld.ports);
    SetAttributes(editor, pld);
    return editor.TakeType();
}

}  // namespace pld
