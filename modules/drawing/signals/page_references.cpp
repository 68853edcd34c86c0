/*
 * Keeps the texts of page connectors in step with their net. An update walks the records of a
 * signal's group and their pins, and for each visible connector builds the list of references to
 * the others, writes it and the net's name where they differ, and redraws or invalidates the
 * connector. The list is built from a format that is read from the design's fields, and each
 * reference is that format filled in for one connector.
 */
#include "modules/drawing/signals/page_references.h"

#include <cstdlib>

#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/queries/circuit_walk.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/signals/signal_names.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrPageRefNotSet = 8001;
constexpr size_t kMaxReferenceLength = 16;
constexpr size_t kMaxListLength = 1024;

// Letters other than P, X and Y stand for themselves: on page 3, with the labels 4 and B, the
// pattern "P.XY" gives "3.4B".
std::string FormatPageRef(const PageRefFormat& format, const DeviceRec& connector) {
    std::string text;
    for (const char letter : format.pattern) {
        switch (letter) {
            case 'P': text += std::to_string(connector.page); break;
            case 'X':
                text +=
                    PageHorizontalTick(*connector.circuit, connector.page, connector.position.h);
                break;
            case 'Y':
                text += PageVerticalTick(*connector.circuit, connector.page, connector.position.v);
                break;
            default: text += letter;
        }
    }
    return text.substr(0, kMaxReferenceLength);
}

void UpdateConnector(CircuitRec& circuit, SignalRec& record, DeviceRec& connector,
                     RedrawMode mode) {
    const bool drawNow =
        mode == RedrawMode::Now && Editor().PageWindowUsable(circuit, connector.page);
    // Kept because the new texts may change the extent, and the area to invalidate must cover the
    // old one too.
    const LRCT before = connector.extent;
    // The old picture must go before the texts change, while the device still has the extent it
    // was drawn with.
    if (drawNow) Editor().ClearDeviceArea(circuit, connector);

    if (circuit.design->designFlags.Has(DesignFlag::AutoPageRefs)) {
        const std::string list = BuildPageRefList(circuit, record, &connector, kMaxListLength);
        if (list != AttrListGetByNum(connector.attributes, kFieldPageRef)) {
            // An empty list takes the field away instead of leaving an empty text. A failure is
            // noted, and the name is still renewed.
            const bool done =
                list.empty() ? AttrRemoveObjFieldQuiet(connector, kFieldPageRef, {.redraw = false})
                             : AttrSetObjValueQuiet(connector, kFieldPageRef, list,
                                                    {.frame = kDefaultFrame, .redraw = false});
            if (!done) ErrorSet(kErrPageRefNotSet, &connector);
        }
    }
    const std::string name = SignalName(record);
    // A net without a name leaves the connector's own name as it is.
    if (!name.empty() && AttrGetName(connector.attributes) != name) {
        AttrSetObjValueQuiet(connector, kFieldName, name, {.redraw = false});
    }

    UpdateDeviceExtent(connector);
    if (drawNow) Editor().DrawDeviceOnPage(circuit, connector);
    if (mode == RedrawMode::Invalidate) {
        Editor().SetCircuitUpdate(circuit, connector.page, UTLRECTUNION(before, connector.extent));
    }
}

}  // namespace

void UpdateSignalConnectors(CircuitRec& circuit, SignalRec& signal, RedrawMode mode) {
    for (SignalRec& record : GroupOf(signal)) {
        for (PinRec& pin : PinsOfSignal(record)) {
            if (FunctionCodeOf(&pin) == Function::PageConnector &&
                !pin.device->flags.Has(DeviceFlag::Hidden)) {
                UpdateConnector(circuit, record, *pin.device, mode);
            }
        }
    }
}

// With `force` but without automatic references only the names are renewed, since UpdateConnector
// tests the flag again.
void UpdateAllPageRefs(CircuitRec& circuit, RedrawMode mode, bool force) {
    if (!force && !circuit.design->designFlags.Has(DesignFlag::AutoPageRefs)) return;
    if (CircuitIsEmpty(circuit)) return;
    const auto update = [mode](Record& object) {
        auto* signal = object.as<SignalRec>();
        // The head stands for its whole group; taking the other records too would repeat the same
        // work for each.
        if (signal && signal->IsGroupHead())
            UpdateSignalConnectors(*signal->circuit, *signal, mode);
        return true;
    };
    ScanCircuit(*circuit.design, Visit::Signals, WalkMode::Leaves, update, kFieldPageRef);
}

PageRefFormat LoadPageRefFormat(CircuitRec& circuit) {
    const AttrList& fields = circuit.design->attributes;
    // Nine characters are at most 999999999, which an int holds, so atoi cannot overflow. A text
    // that is no number gives 0, and then no list is built.
    const std::string width(AttrListGetByNum(fields, kFieldPageRefWidth).substr(0, 9));
    return {
        std::string(AttrListGetByNum(fields, kFieldPageRefFormat).substr(0, kMaxReferenceLength)),
        std::atoi(width.c_str())};
}

std::string FormatDevicePageRef(DeviceRec& connector) {
    return FormatPageRef(LoadPageRefFormat(*connector.circuit), connector);
}

std::string BuildPageRefList(CircuitRec& circuit, SignalRec& signal, const DeviceRec* leftOut,
                             size_t capacity) {
    const PageRefFormat format = LoadPageRefFormat(circuit);
    std::string list;
    // This also keeps the remainder below from dividing by zero.
    if (format.perLine <= 0 || format.pattern.empty()) return list;
    int count = 0;
    // A list that is full takes nothing more; each connector of a large net would otherwise walk
    // the whole net.
    for (const SignalRec& record : GroupOf(signal)) {
        if (list.size() >= capacity) break;
        for (const PinRec& pin : PinsOfSignal(record)) {
            if (list.size() >= capacity) break;
            if (!IsPageConnector(&pin) || pin.device == leftOut) continue;
            if (pin.device->flags.Has(DeviceFlag::Hidden)) continue;
            // With three to a line, the separators before the second and third references are ", "
            // and the one before the fourth is ",\n".
            if (count > 0) list += count % format.perLine == 0 ? ",\n" : ", ";
            list += FormatPageRef(format, *pin.device);
            ++count;
        }
    }
    // The last reference may have gone past the capacity, so it can be cut in its middle.
    return list.substr(0, capacity);
}

}  // namespace drawing
