// Connections that are not drawn but named in attributes, such as the supply pins of a package.
#pragma once

#include "modules/report/run/problems.h"
#include "modules/report/run/report_context.h"

namespace report {

class ReportRun;

enum class SourceKind { Signal, Pin };

// $SIGSOURCE and $PINSIGSOURCE. A source signal that the circuit lacks is made for the run.
void ReadSource(ReportRun& run, FormReader& form, SourceKind kind);
// $DESIGNSIGSOURCE and $DESIGNPINSIGSOURCE.
void ReadDesignSources(ReportRun& run, FormReader& form, SourceKind kind);

// The pin numbers that a device or a pin lists in the source's attribute.
std::vector<std::string> SourcePinTexts(ReportRun& run, const SignalSource& source,
                                        const Record* object);

void DropSources(ReportContext& context, Problems& problems);

}  // namespace report
