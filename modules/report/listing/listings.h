// $DEVICES and $SIGNALS: the rest of the statement is a template for one line an item, or a group.
#pragma once

namespace report {

class FormReader;
class ReportRun;

void ListDevices(ReportRun& run, FormReader& form);
void ListSignals(ReportRun& run, FormReader& form);

}  // namespace report
