// The statements that work on a whole list. Each reads the rest of its statement.
#pragma once

#include "modules/report/lists/object_values.h"

namespace report {

class ReportRun;

void Sort(ReportRun& run, FormReader& form);
void Find(ReportRun& run, FormReader& form);
// Names or instance names. They stay in the design.
void AssignNames(ReportRun& run, FormReader& form, NameKind kind);

}  // namespace report
