// Reads a compiler's output, and builds the part's arrays, pin lists and internal circuit from it.
// The arrays are evaluated, and the circuit must pass the structure check.
#include <cstdlib>
#include <vector>

#include "core/containers/ram_array.h"
#include "modules/drawing/check/findings.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/types/type_list.h"
#include "modules/pld/building/netlist_drawing.h"
#include "modules/pld/building/pld_symbol.h"
#include "modules/pld/compiler_output/bql_parser.h"
#include "modules/pld/pla/pla_model.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/modules/drawing/support/design_fixture.h"

using namespace pld;

namespace {

// Every pin gets the same name, "P"; only the function and the number of pins differ between
// boxes. The caller owns the type.
std::unique_ptr<DevTypeRec> Box(Function function, size_t pins) {
    return std::unique_ptr<DevTypeRec>(
        drawing::DesignWorld::NewType("Box", function, std::vector<drawing::PinSpec>(pins, {"P"})));
}

// Gives the box one pin for each input and each output of the table, so 4 inputs and 2 outputs
// make 6 pins. The data block is built by the same call whose result the target evaluates.
std::unique_ptr<DevTypeRec> Array(const TPLA& table) {
    auto type = Box(Function::Pla, static_cast<size_t>(table.inputs) + table.outputs.size());
    type->dataBlock = BuildPlaBlock(table);
    return type;
}

PrimitiveTypes TypesFor(const PlaTables& tables) {
    PrimitiveTypes types;
    types[Primitive::MainPla] = Array(tables.main);
    // Without an exclusive-or table this entry is not set, so the types follow the same tables as
    // the netlist.
    if (tables.exclusiveOr) types[Primitive::XorPla] = Array(*tables.exclusiveOr);
    types[Primitive::Register] = Box(Function::AbelRegister, 22);
    types[Primitive::TristateBuffer] = Box(Function::AbelBuffer, 6);
    types[Primitive::Not] = Box(Function::Not, 2);
    types[Primitive::And] = Box(Function::And, 3);
    for (const auto port : {Primitive::PortIn, Primitive::PortOut, Primitive::PortBidirectional}) {
        types[port] = Box(Function::PortConnector, 1);
    }
    return types;
}

// An output as its terms give it, with the level of each pin from 1 on.
EvlValue Expected(const TPLA& table, const TPLA::Output& output,
                  const std::vector<EvlValue>& pins) {
    // The sum starts Low, so an output without terms is Low before any inversion.
    EvlValue sum = EvlValue::Low;
    for (const std::string& term : output.terms) {
        EvlValue match = EvlValue::High;
        // A term's first character stands for the highest pin. With 3 inputs pins has 4 entries:
        // position 0 reads pins[3] and position 2 reads pins[1]. The bound keeps the unused
        // pins[0] from being read, and characters past the inputs are ignored.
        for (size_t position = 0; position < term.size() && position < pins.size() - 1;
             ++position) {
            const char wanted = term[position];
            const EvlValue level = pins[pins.size() - 1 - position];
            if (wanted == 'X' || wanted == 'x') continue;
            if (level == EvlValue::Unknown) {
                // No break here: a later pin that contradicts the term still makes it Low,
                // whatever the unknown pin is.
                match = EvlValue::Unknown;
            } else if ((level == EvlValue::High) != (wanted == '1')) {
                match = EvlValue::Low;
                break;
            }
        }
        // One High term settles the sum, even after an Unknown one. An Unknown term is only
        // remembered, since a later term may still be High, and a Low term changes nothing.
        if (match == EvlValue::High) sum = match;
        if (match == EvlValue::High) break;
        if (match == EvlValue::Unknown) sum = match;
    }
    // Inversion leaves Unknown as it is. The sum is kept when exactly one of activeHigh and
    // complemented is set; an active-high output that is complemented turns High into Low.
    if (sum == EvlValue::Unknown || table.activeHigh != output.complemented) return sum;
    return sum == EvlValue::High ? EvlValue::Low : EvlValue::High;
}

}  // namespace

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made on the first run and never deleted, so all runs share one world. Each run therefore has
    // to clear away its own design and types at the end.
    static const auto* world = new drawing::DesignWorld;
    static_cast<void>(world);

    const auto text = RamArray::Holding(nullptr, {data, size});
    BQLParser parser(nullptr);
    parser.PAROPEN(*text, PARMODE::Lines);
    std::optional<tPLD> pld = parser.Read();
    if (!pld) return 0;
    // The length picks the variant: 7 bytes give generic names, as 7 is odd, and symbol style 1.
    if (size % 2) GiveGenericNames(pld->ports);
    ArrangePorts(pld->ports, static_cast<SymbolStyle>(size % 3));

    const auto tables = MakePlaTables(*pld);
    if (!tables) return 0;
    for (const TPLA* table :
         {&tables->main, tables->exclusiveOr ? &*tables->exclusiveOr : nullptr}) {
        // The second pointer is null when there is no exclusive-or table, and that pass is
        // skipped.
        const auto block = table ? BuildPlaBlock(*table) : nullptr;
        if (!block) continue;
        PlaInputs inputs(table->inputs);
        // Pins count from 1, so there is one entry more than there are inputs.
        std::vector<EvlValue> pins(static_cast<size_t>(table->inputs) + 1);
        for (size_t pin = 1; pin < pins.size(); ++pin) {
            // Levels come from the input's own bytes, starting over at its end: with 5 bytes, pin
            // 7 takes data[2]. The same level goes to the evaluator and to Expected, so any
            // difference lies in the evaluation.
            pins[pin] = static_cast<EvlValue>(data[pin % size] % 3);
            inputs.Set(static_cast<int>(pin), pins[pin]);
        }
        for (size_t output = 0; output < table->outputs.size(); ++output) {
            if (EvaluatePlaOutput(block->Bytes(), inputs, static_cast<int>(output)) !=
                Expected(*table, table->outputs[output], pins)) {
                std::abort();
            }
        }
    }
    const auto netlist = MakeNetlist(*pld, *tables);
    if (!netlist) return 0;
    CircuitRec* design = drawing::NewDesign(false);
    // A netlist that cannot be drawn is accepted, but one that is drawn must pass every check
    // below. The design is disposed of either way.
    if (DrawNetlist(*design, *netlist, TypesFor(*tables))) {
        for (const auto check :
             {drawing::CheckDevices, drawing::CheckDevicePins, drawing::CheckSignals,
              drawing::CheckSegments, drawing::CheckSignalPins}) {
            if (check(*design)) std::abort();
        }
    }
    // The design goes before the type list is purged, since its devices were drawn with types.
    drawing::DisposeCircuitWithWindows(design);
    drawing::TypeListPurge();
    return 0;
}
