// The report module. Each wake-up is one whole run, on the current circuit.
#pragma once

#include "framework/tasks/module.h"
#include "modules/report/run/report_run.h"

namespace report {

class ReportModule : public TskVornModule {
public:
    ReportModule() : TskVornModule("Report", {}) {}

    int TSKINIT2() override;
    void TSKWAKEUP() override;

private:
    Problems Generate(CircuitRec& circuit);
    std::optional<std::string> AskForFormFile(ReportHost& host, CircuitRec& circuit);
    void ShowProblems(const Problems& problems);

    ReportPaths paths_;
};

}  // namespace report
