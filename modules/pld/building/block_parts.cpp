/*
 * Builds device types in two steps: a symbol is drawn by the hidden editor from lists of pins,
 * then a function code and a data block are attached to it. The lists decide the text given to the
 * editor, the pin types, the pin numbers and the input and output counts, so these agree with each
 * other. A failure in either step travels on as a null pointer, which Programmed tests for both.
 */
#include "modules/pld/building/block_parts.h"

#include <string>
#include <vector>

#include "core/containers/ram_array.h"
#include "modules/clients/libraries_interface.h"
#include "modules/pld/building/hidden_editor.h"

namespace pld {
namespace {

struct PinEntry {
    std::string name;
    PinType type = PinType::Input;
    bool inverted = false;
};
using PinEntries = std::vector<PinEntry>;

// Appends pins like the pattern, with the numbers from 0 after its name.
void MakePinEntries(PinEntries& entries, int count, const PinEntry& pattern) {
    for (int number = 0; number < count; ++number) {
        entries.push_back(pattern);
        entries.back().name += std::to_string(number);
    }
}

// Pins A0 and A1 and an inverted /WE give "A0 A1 ~/WE".
std::string PinEntriesToText(const PinEntries& entries) {
    std::string text;
    for (const PinEntry& entry : entries) {
        if (!text.empty()) text += ' ';
        if (entry.inverted) text += '~';
        text += entry.name;
    }
    return text;
}

std::unique_ptr<DevTypeRec> BuildPartSymbol(std::string_view name, const PinEntries& inputs,
                                            const PinEntries& outputs) {
    const SideLists sides = {PinEntriesToText(inputs), PinEntriesToText(outputs)};
    std::unique_ptr<DevTypeRec> type = HiddenEditor(name, sides, /*showName=*/true).TakeType();
    // The loop below steps through the type's pins once for each entry, so a different count would
    // leave pins without a number or run past the end.
    if (!type || type->pins.size() != inputs.size() + outputs.size()) return nullptr;
    // Numbered in pin order, so that netlists can name every pin.
    auto pin = type->pins.begin();
    // This relies on the editor keeping the pins in the order of the lists, inputs first. With
    // inputs A0, A1 and /WE and output DO0, the numbers are 1 to 4.
    for (const PinEntries* side : {&inputs, &outputs}) {
        for (const PinEntry& entry : *side) {
            pin->pinType = entry.type;
            pin->numberText = std::to_string(pin - type->pins.begin() + 1);
            ++pin;
        }
    }
    type->inputCount = static_cast<int16_t>(inputs.size());
    type->outputCount = static_cast<int16_t>(outputs.size());
    return type;
}

std::unique_ptr<DevTypeRec> BuildInOutSymbol(std::string_view name, int inputCount,
                                             int outputCount) {
    PinEntries inputs, outputs;
    MakePinEntries(inputs, inputCount, {"In"});
    MakePinEntries(outputs, outputCount, {"Out", PinType::Output});
    return BuildPartSymbol(name, inputs, outputs);
}

std::unique_ptr<DevTypeRec> Programmed(std::unique_ptr<DevTypeRec> type, Function function,
                                       std::unique_ptr<RamArray> block) {
    // Both arguments are already built when this runs, so one test covers a failed symbol and a
    // failed block.
    if (!type || !block) return nullptr;
    type->function = function;
    type->dataBlock = std::move(block);
    // Comes last, when the function and the data block are in place.
    BkvChecksumTypeRec(*type);
    return type;
}

}  // namespace

std::unique_ptr<DevTypeRec> BuildPlaType(const TPLA& table) {
    return Programmed(
        BuildInOutSymbol(table.name, table.inputs, static_cast<int>(table.outputs.size())),
        Function::Pla, BuildPlaBlock(table));
}

std::unique_ptr<DevTypeRec> BuildPromType(std::string_view name, MemorySize size,
                                          const RamArray& block) {
    return Programmed(BuildInOutSymbol(name, size.addressLines, size.outputs), Function::Prom,
                      block.RAMDUPLICATE());
}

std::unique_ptr<DevTypeRec> BuildRamType(std::string_view name, const RamType& ram) {
    const RamOptions& options = ram.options;
    // The order of these steps fixes the pin numbers. With 4 address lines, 8 outputs, separate
    // data inputs, no output enable and one chip enable there are 4 + 8 + 1 + 1 = 14 inputs, and
    // DO0 is pin 15.
    PinEntries inputs;
    MakePinEntries(inputs, ram.size.addressLines, {"A"});
    // With common I/O the data pins appear once, as bidirectional DIO pins among the outputs.
    if (!options.commonIo) MakePinEntries(inputs, ram.size.outputs, {"DI"});
    inputs.push_back({.name = "/WE", .inverted = true});
    if (options.outputEnable) inputs.push_back({.name = "/OE", .inverted = true});
    MakePinEntries(inputs, options.chipEnables, {.name = "/CE", .inverted = true});

    PinEntries outputs;
    MakePinEntries(outputs, ram.size.outputs,
                   options.commonIo ? PinEntry{"DIO", PinType::Bidirectional}
                                    : PinEntry{"DO", options.threeState ? PinType::ThreeState
                                                                        : PinType::Output});
    return Programmed(BuildPartSymbol(name, inputs, outputs), Function::Ram,
                      MakeRamTypeBlock(options.Flags(), ram.StoredSize()));
}

}  // namespace pld
