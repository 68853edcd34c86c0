/*
 * Opens the drawing module's attribute dialogs on a part or on its pins, and gives other code
 * access to single fields by name. Both dialogs share one field table, and both mark the part
 * changed on return, whatever the user did in them.
 */
#include "modules/symboleditor/part/attribute_commands.h"

#include "modules/clients/drawing_attributes.h"

namespace symboleditor {
namespace {

// Shared by all parts, so that a field made for one is offered for the next.
std::unique_ptr<FieldTable> attrFieldTable;

}  // namespace

void EditPartAttributes(TDEVICEEDITREC& part) {
    SxmAttrDoDialog(part.attributes, attrFieldTable, {.fields = AttrFlag::Devices}, part.name);
    part.partChanged = true;
}

void EditPinAttributes(TDEVICEEDITREC& part) {
    const PinEntry* first = part.pins.FirstSelected();
    if (!first) return;
    const PinChain& pins = part.pins.Entries();
    size_t row = first->row;
    // Steps through all the pins, selected or not; First returns to the one that the dialog began
    // with.
    const auto step = [&](TSXMATTRDIAOP operation) {
        switch (operation) {
            case TSXMATTRDIAOP::First: row = first->row; break;
            // Adding the size first keeps the unsigned row from going below zero. With 5 pins,
            // Previous from row 0 gives (0 + 5 - 1) % 5 = 4, the last one.
            case TSXMATTRDIAOP::Previous: row = (row + pins.size() - 1) % pins.size(); break;
            case TSXMATTRDIAOP::Next: row = (row + 1) % pins.size(); break;
        }
        return AttrDialogSubject{&pins[row]->attributes, pins[row]->name};
    };
    SxmAttrDoCallbackDialog(&attrFieldTable, {.fields = AttrFlag::Pins}, {"Prev", "Next", step});
    part.partChanged = true;
}

std::string PartAttribute(const TDEVICEEDITREC& part, std::string_view field) {
    return std::string(SxmAttrGetValueByName(part.attributes, nullptr, field).value_or(""));
}

void SetDeviceAttribute(TDEVICEEDITREC& part, std::string_view field, std::string_view value) {
    if (AttrEntry* entry = SxmAttrSetValueByName(part.attributes, field, value)) {
        SxmAttrSetFieldFlags(*entry, AttrFlag::Devices, AttrFlag::Devices);
    }
}

}  // namespace symboleditor
