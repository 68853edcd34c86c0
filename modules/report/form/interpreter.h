// Runs report forms: plain text goes to the report, and words do their work (docs/report-forms.md).
#pragma once

#include "modules/report/form/form_reader.h"

namespace report {

class ReportRun;

void InterpretForm(ReportRun& run, FormReader form);

// From just after the word that opened the block to the word that closes it.
void ReplayBlock(ReportRun& run, FormReader block);

}  // namespace report
