// The box in which the structure check shows a problem.
#pragma once

namespace drawing {

struct StructureReport;

// What DialogHooks::DoBugSniffBox does when there are windows. True when the user asks for the
// repair.
bool RunBugSniffBox(const StructureReport& report);

}  // namespace drawing
