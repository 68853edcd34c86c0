// The dialog that edits a whole attribute list. Each function is true when it was closed with Done.
#pragma once

#include <memory>
#include <string_view>

#include "modules/clients/drawing_attributes.h"

namespace drawing {

bool DoAttrListDialog(AttrList& list, std::unique_ptr<FieldTable>& table,
                      const AttrDialogOptions& options, std::string_view title);
// Each step stores the list that it leaves.
bool DoAttrCallbackDialog(std::unique_ptr<FieldTable>& table, const AttrDialogOptions& options,
                          const AttrDialogSeries& series);
// A new name may join a signal to another, which frees one of the two records.
bool DoAttrObjDialog(Record& object);
// Steps through the pins of the pin's device, and returns the one shown last.
PinRec& EditPinAttributes(PinRec& pin);
// The device's pin that many places on, going round from the last to the first.
PinRec& PinAfter(PinRec& pin, int step);

}  // namespace drawing
