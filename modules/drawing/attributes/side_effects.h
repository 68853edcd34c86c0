// What follows from the values of certain fields, and who may therefore change them.
#pragma once

#include <string_view>

#include "modules/clients/drawing_attributes.h"

namespace drawing {

enum class SideEffectRun { Apply, DryRun };

// A new signal name may join the signal to another, which frees one of the two records.
ChangeClass AttrFieldSideEffects(Record& object, FieldNumber field, std::string_view value,
                                 SideEffectRun run = SideEffectRun::Apply, bool redraw = true);

bool AttrObjFieldProtected(const Record& object, FieldNumber field);
bool AttrObjFieldProtectedByName(const Record& object, std::string_view name);

// The class of a change that is not made.
ChangeClass AttrValueChangeClass(Record& object, FieldNumber field, std::string_view value);
ChangeClass AttrVisChangeClass(Record& object, FieldNumber field, bool show);

}  // namespace drawing
