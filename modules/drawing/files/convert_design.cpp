#include <optional>
#include <vector>

#include "modules/clients/drawing_interface.h"
#include "modules/clients/records.h"
#include "modules/clients/simulator_interface.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/files/conversion.h"
#include "modules/drawing/files/conversion_progress.h"
#include "modules/drawing/files/older_forms.h"
#include "modules/drawing/hierarchy/redefinition.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/style/fonts.h"
#include "modules/drawing/text/text_frames.h"

namespace drawing {
namespace {

void NumberSignalTokens(CircuitRec& design) {
    design.lastToken.signals = 0;
    for (SignalRec& signal : SignalsOf(design)) signal.token = ++design.lastToken.signals;
}

void ResetTextFonts(CircuitRec& design) {
    for (MiscTextRec& text : TextsOf(design)) {
        CopyFontRec(text.textStyle, GetCurrentFontInfo(TextKind::MiscText));
        ComputeMiscTextFrame(design, text);
    }
}

// Each group became a circuit of its device's own; one of them is to define the type. False when
// a definition would hold its own type, through the definition of a type that it uses.
bool MakeDefinitions(CircuitRec& circuit) {
    for (DeviceRec& device : DevicesOf(circuit)) {
        CircuitRec* own = device.subCircuit;
        if (!own || own->IsInstance() || !device.type->marks.Has(TypeMark::OlderEdition)) continue;
        if (!MakeDefinitions(*own) || CircuitRefersTo(device.type, own)) return false;
        DiscardDeviceSubCircuit(device);
    }
    return true;
}

void RestartSimulation(CircuitRec& design) {
    if (!CallEvlAvailable()) return;
    const EvlSpeed speed = EvlGetSpeed(&design);
    EvlClear(&design, 0, EvlClearMode::Reset);
    EvlSetSpeed(&design, speed);
}

}  // namespace

Function ConvertTypeCode(int olderCode) {
    static const struct {
        Function function;
        std::vector<int> olderCodes;
    } kTranslations[] = {
        {Function::Buffer, {13}},
        {Function::Pullup, {15}},
        {Function::Nand, {16, 17, 18, 24, 58}},
        {Function::And, {19, 20, 57}},
        {Function::Nor, {21, 22, 60}},
        {Function::TristateBuffer, {29}},
        {Function::Or, {35, 36, 59}},
        {Function::SubCircuit, {39}},
        {Function::PageConnector, {44}},
    };
    for (const auto& row : kTranslations) {
        for (const int code : row.olderCodes) {
            if (code == olderCode) return row.function;
        }
    }
    return static_cast<Function>(olderCode);
}

bool ConvertDesign(CircuitRec& design, bool withProgress) {
    ConversionProgress progress(design, withProgress);
    if (withProgress) Editor().SxmProgressOpen(nullptr, 0, "Quindarvel Circuit Conversion...");
    design.designFlags.Clear(DesignFlag::AutoPackaging);
    design.designFlags.Set(DesignFlag::Flat);
    NumberSignalTokens(design);
    Editor().SetPageScale(design, 1, Settings().NormalScale());
    ConvertAttributes(design);
    ResetTextFonts(design);

    bool converted = ConvertGroups(design, progress);
    if (converted) {
        progress.Step(ConversionProgress::FinalStep::GroupsConverted);
        RepairConnections(design);
        progress.Step(ConversionProgress::FinalStep::ConnectionsRepaired);
        converted = MakeDefinitions(design);
        progress.Step(ConversionProgress::FinalStep::DefinitionsCleaned);
    }
    for (DeviceRec& device : DevicesOf(design)) device.conversion.reset();
    RestartSimulation(design);
    if (withProgress) Editor().SxmProgressClose();
    return converted;
}

bool ConvertDesignTypes(CircuitRec& circuit, bool withProgress) {
    if (!circuit.owningType) return false;
    if (withProgress) Editor().SxmProgressOpen(nullptr, 0, "Quindarvel Type Conversion...");
    const bool converted = circuit.conversion && MakeSubCircuitPorts(circuit);
    if (converted) circuit.conversion.reset();
    if (withProgress) {
        Editor().SxmProgressPercent(100, 100);
        Editor().SxmProgressClose();
    }
    return converted;
}

}  // namespace drawing

Function SxmQXConvType(int olderCode) { return drawing::ConvertTypeCode(olderCode); }
