// Turns the one attribute text that objects of the older edition have into fields.
#include <algorithm>
#include <string>
#include <string_view>

#include "core/strings/ascii.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/files/conversion.h"
#include "modules/drawing/files/older_forms.h"

namespace drawing {
namespace {

constexpr std::string_view kWholeTextField = "QXAttribute";
constexpr std::string_view kRestrictLocked = "4";

constexpr struct {
    std::string_view older;
    std::string_view field;
} kFieldTranslation[] = {
    {"pageconn", "PageRef"}, {"pkg", "Package"},  {"+5V", "Power"},    {"value", "Value"},
    {"spice", "Spice"},      {"spice1", "Spice"}, {"spice2", "Spice"},
};

FieldNumber FieldFor(CircuitRec& design, std::string_view name) {
    for (const auto& row : kFieldTranslation) {
        if (EqualIgnoringCase(row.older, name)) name = row.field;
    }
    if (const FieldNumber known = AttrFieldNumByName(design.fieldTable.get(), name)) return known;
    return AttrAddFieldDef(design.fieldTable, name,
                           {.flags = {AttrFlag::Devices, AttrFlag::Signals, AttrFlag::Design}});
}

std::string_view Trimmed(std::string_view text) {
    const auto isFiller = [](unsigned char c) { return c <= ' ' || c == 127 || c == '|'; };
    while (!text.empty() && isFiller(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    return text.substr(0, text.find_last_not_of(" |") + 1);
}

void AddEntry(CircuitRec& design, Record& object, const AttrList& own, std::string_view entry,
              bool shown) {
    const size_t equals = entry.find('=');
    const std::string_view name = Trimmed(entry.substr(0, equals)).substr(0, kMaxNameLength);
    if (name.empty()) return;
    const FieldNumber field = FieldFor(design, name);
    if (field < 1) return;
    std::string value(AttrListGetByNum(own, field));
    const bool show = shown && value.empty() && object.kind != Kind::Circuit;
    if (!value.empty()) value += '\n';
    if (equals != std::string_view::npos) value += Trimmed(entry.substr(equals + 1));
    AttrSetObjValueQuiet(object, field, value, {.frame = show ? 0 : kKeepFrames, .redraw = false});
}

void ConvertRecord(CircuitRec& design, Record& object, AttrList& own, const TQXConvRec& record) {
    if (!record.name.empty()) {
        AttrEntry& name = AttrListSetByNum(own, kFieldName, record.name);
        for (const LPNT place : record.namePlaces) AttrAddFrame(&design, name, {.anchor = place});
    }
    const std::string_view text = record.attributeText;
    if (text.empty()) return;
    AttrListSetByNum(own, FieldFor(design, kWholeTextField), text);
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find(';', start), text.size());
        AddEntry(design, object, own, text.substr(start, end - start),
                 static_cast<int>(end) < record.shownCount);
        start = end + 1;
    }
}

// A labelled signal that nothing drives was held at a level, which its new name must say.
void NameConstant(const SignalRec& signal, TQXConvRec& record) {
    const EvlValue value = signal.state->values.oldValue;
    if (record.name.empty() || (value != EvlValue::Low && value != EvlValue::High)) return;
    if (PortTypeOfSignal(signal) == PinType::Input)
        record.name = value == EvlValue::Low ? "0" : "1";
}

void ConvertNet(CircuitRec& design, SignalRec& head) {
    const std::string groupName = ConversionOf(head.conversion).name;
    for (SignalRec& signal : GroupOf(head)) {
        TQXConvRec& record = ConversionOf(signal.conversion);
        if (record.name.empty()) record.name = groupName;
        NameConstant(signal, record);
        if (record.name.empty() && !AttrHasName(signal.attributes)) {
            record.name = "QXSig" + std::to_string(head.token);
        }
        ConvertRecord(design, signal, signal.attributes, record);
        signal.conversion.reset();
    }
}

}  // namespace

void ConvertAttributes(CircuitRec& design) {
    FieldFor(design, kWholeTextField);
    ConvertRecord(design, design, design.attributes, ConversionOf(design.conversion));
    for (DeviceRec& device : DevicesOf(design)) {
        ConvertRecord(design, device, device.attributes, ConversionOf(device.conversion));
        if (device.type->function == Function::SubCircuit) {
            AttrListSetByNum(device.attributes, kFieldRestrict, kRestrictLocked);
        }
    }
    for (SignalRec& net : NetsOf(design)) ConvertNet(design, net);
}

}  // namespace drawing
