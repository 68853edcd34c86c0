/*
 * Fills InputView, the reading of each logic value at a device input, from a design's map or with
 * all but high as low, and derives WiredInputViews from it after each change.
 */
#include "modules/simulator/engine/input_view.h"

#include <string_view>

#include "modules/clients/circuit_record.h"
#include "modules/clients/drawing_attributes.h"

namespace simulator {
namespace {

const CircuitRec* loadedDesign = nullptr;

// The levels whose readings the characters of the map give, in order.
constexpr EvlValue kMapOrder[] = {kLow, kHigh, kHighZ, kUnknown, EvlValue::Conflict};

// Values that differ only in strength share a reading: for kLow this sets codes 0 and 7.
void ReadLevelAs(EvlValue level, EvlValue reading) {
    for (int code = 0; code < kEvlValueCount; ++code) {
        const auto value = static_cast<EvlValue>(code);
        if (ValueCollapse[value] == level) InputView[value] = reading;
    }
}

}  // namespace

// The loaded design stays noted, so loading it again keeps these readings unless EvlForgetInputMap
// comes first.
void ReadUnknownsAsLow() {
    for (const EvlValue level : kMapOrder) ReadLevelAs(level, Level(level == kHigh));
    WiredInputViews = ViewsOf(InputView);
}

void EvlLoadInputMap(const CircuitRec& design) {
    if (&design == loadedDesign) return;
    loadedDesign = &design;
    InputView = kDefaultView;
    // A short map leaves the rest at the default: "01" sets only low and high.
    const std::string_view map = SxmAttrGetObjValueByName(design, "Evl.InputMap").value_or("");
    for (size_t i = 0; i < map.size() && i < std::size(kMapOrder); ++i) {
        ReadLevelAs(kMapOrder[i], map[i] == '0' ? kLow : map[i] == '1' ? kHigh : kUnknown);
    }
    WiredInputViews = ViewsOf(InputView);
}

void EvlForgetInputMap() { loadedDesign = nullptr; }

}  // namespace simulator
