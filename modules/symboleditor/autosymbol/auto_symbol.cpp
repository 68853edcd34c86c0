#include "modules/symboleditor/autosymbol/auto_symbol.h"

#include <algorithm>
#include <utility>

#include "core/strings/ascii.h"
#include "framework/dialogs/message_box.h"
#include "modules/symboleditor/autosymbol/symbol_builder.h"
#include "modules/symboleditor/canvas/edit_window.h"
#include "modules/symboleditor/part/attribute_commands.h"
#include "modules/symboleditor/pins/pin_merge.h"
#include "modules/symboleditor/pins/pin_text_parser.h"
#include "modules/symboleditor/pins/pin_text_writer.h"

namespace symboleditor {
namespace {

// A second pin or bus of a name would get none of the first one's type, number or port mark, and a
// part whose pins repeat a name cannot be told apart by name. Compared as the pin information
// window compares a new name: without regard to case. Bus members are left out, as their names
// only need to differ within their bus.
const PinEntry* FirstRepeatedName(const PerSide<PinChain>& sides) {
    PinChain named;
    for (const PinChain& side : sides) {
        for (const auto& entry : side) {
            if (entry->kind != PinKind::Pin && entry->kind != PinKind::Bus) continue;
            const bool repeated = std::ranges::any_of(named, [&](const auto& earlier) {
                return earlier->kind == entry->kind &&
                       EqualIgnoringCase(earlier->name, entry->name);
            });
            if (repeated) return entry.get();
            named.push_back(entry);
        }
    }
    return nullptr;
}

// False if an old pin is not among the new ones.
bool MergeIntoPinList(TDEVICEEDITREC& part, PerSide<PinChain> sides) {
    PinChain fresh;
    for (PinChain& side : sides) AppendChain(fresh, side);
    MergedPins merged = MergePinChains(part.pins.DetachList(), std::move(fresh));
    part.pins.Append(std::move(merged.pins));
    // They may have taken over numbers.
    for (const auto& pin : part.pins.Entries()) {
        if (pin->shape) part.canvas->Drawing().RefreshPin(*pin->shape);
    }
    part.PinsEdited();
    return merged.complete;
}

}  // namespace

bool AutoCreateSymbol(TDEVICEEDITREC& part, std::string_view name,
                      const PerSide<std::string>& texts) {
    PerSide<PinChain> sides;
    for (const size_t side : {kLeft, kTop, kBottom, kRight}) {
        auto chain = ParsePinText(texts[side]);
        if (!chain) return false;
        sides[side] = std::move(*chain);
    }
    if (const PinEntry* repeated = FirstRepeatedName(sides)) {
        MSGALERT(EMSGICON::Stop, EMSGBUTTON::Ok, 1, "Repeated Pin Name",
                 "The name '%s' is given to more than one pin.  Each pin needs a name of its own.",
                 repeated->name);
        return false;
    }

    part.canvas->Run(CanvasCommand::SelectAll);
    part.canvas->Run(CanvasCommand::Clear);
    BuildSymbol(*part.canvas, name, sides);
    // Undoing the emptying of the canvas would bring back pins whose entries the merge has taken
    // over, beside the new ones; the new symbol is where undoing starts.
    part.canvas->Drawing().NewCommand();
    if (!MergeIntoPinList(part, std::move(sides))) {
        MSGALERT(EMSGICON::Information, EMSGBUTTON::Ok, 1, "Unmatched Pins",
                 "Incomplete match between the existing pins in the pin list and the pins defined "
                 "in the dialog.");
    }
    return true;
}

bool AutoSymFromPart(TDEVICEEDITREC& part, KzdAutoSymOptions options) {
    PerSide<std::string> texts;
    for (size_t side = 0; side < texts.size(); ++side) {
        const auto text = options.fromPinList
                              ? WritePinSideText(part.pins.Entries(), kSides[side]).text
                              : PartAttribute(part, kAutoSymFields[side]);
        if (!text) return false;
        texts[side] = *text;
    }
    return AutoCreateSymbol(part, options.useName ? part.name : "", texts);
}

}  // namespace symboleditor
