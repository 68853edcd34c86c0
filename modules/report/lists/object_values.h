// The names and attribute values of objects, as they are and as a report writes them.
#pragma once

#include <string>
#include <vector>

#include "modules/clients/design_codes.h"
#include "modules/report/lists/item_list.h"

namespace report {

struct Problems;
struct ReportContext;

enum class NameKind { Name, Hierarchical, Instance };

// All are empty for a null object.
std::string NameOf(Record* object, NameKind kind = NameKind::Name);
std::string AttributeOf(const Record* object, std::string_view name);
// The kind of part of a device. A device that is open for editing inside has a copy of its type
// until the edit is closed, and that copy is still a part of the type it was made from.
std::string TypeNameOf(Record* device);
// A device whose Restrict digit has bit 0x1, such as a programmed part, is reported as one part
// rather than by what its sub-circuit holds.
bool ReportedAsOnePart(const Record* device);
// A source signal is known by its plain name everywhere.
std::string NameOf(const ReportItem& item, NameKind kind);

// With the stand-in for a missing name, and in the form that the context asks for.
std::string NameWithDefaults(const ReportContext& context, const ReportItem& item, NameKind kind);
// With the numbering of $USERNUM and $ATTRNUM, whose counter it advances.
std::string NumberedAttribute(ReportContext& context, const Record* object, std::string_view name);

// The number written over the end of a template such as "00000".
std::string NumberInTemplate(std::string_view pattern, int number);

std::string_view SideWord(Orientation side);

// The items between the commas of a value. One that is too long becomes "#".
std::vector<std::string> CommaItems(std::string_view value, size_t capacity, Problems& problems);

}  // namespace report
