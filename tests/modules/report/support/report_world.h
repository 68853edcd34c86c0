// Runs report forms on a design without a window. Every file that a form names lies in one scratch
// folder, whatever its path.
#pragma once

#include "modules/report/form/built_in_forms.h"
#include "modules/report/run/report_run.h"
#include "tests/modules/drawing/support/design_fixture.h"
#include "tests/support/scratch_folder.h"

namespace report {

class ScratchHost : public ReportHost {
public:
    void Alert(int message, std::string_view) override { alerts.push_back(message); }
    void ShowStage(int) override {}
    void ShowProgress(size_t, size_t) override {}
    CheckAnswer AskAboutDesign(std::string_view) override { return checkAnswer; }
    CheckAnswer AskAboutObjects(std::string_view, int) override { return checkAnswer; }
    bool ChooseReportFile(FilePath&) override { return acceptChoosers; }
    bool AllowReportFile(int, const FilePath&) override { return true; }
    bool IsOpenDocument(const FilePath&) override { return false; }
    bool ChooseFormFile(FilePath&) override { return false; }
    std::unique_ptr<platform::FileReplacement> CreateReportFile(const FilePath& path) override;
    std::optional<std::string> ReadForm(const FilePath& path) override;
    CircuitRec* OpenDesign(const FilePath&) override { return nullptr; }
    void CloseDesign(CircuitRec&) override { ++closedDesigns; }

    ScratchFolder folder;
    std::vector<FilePath> created;  // as the form named them
    std::vector<int> alerts;
    CheckAnswer checkAnswer = CheckAnswer::Continue;
    bool acceptChoosers = true;
    int closedDesigns = 0;
};

class ReportWorld : public drawing::DesignWorld {
public:
    // Each gives the text of the first file that the run made, with LF for CR LF.
    std::string Report(std::string form);
    std::string Report(const GeneratorChoice& choice);
    // As run from a window that shows the circuit, which may lie inside the design.
    std::string Report(std::string form, CircuitRec& circuit);

    // Pins without numbers get none.
    DeviceRec& Add(DevTypeRec& type, std::string_view name, LPNT position,
                   std::initializer_list<std::string_view> pinNumbers = {});

    // NET1 joins U1-1 and U2-3; an unnamed net joins U2-1 and U10-3; C joins U1-2 and the one pin
    // of TP1. The other pins are open. The U's are of the type 7400, and U1 has the Value "fast
    // one".
    void DrawSample();

    ScratchHost host;
    Problems problems;

private:
    std::string Finish(ReportRun& run, std::string form);

    ReportPaths paths_;
};

}  // namespace report
