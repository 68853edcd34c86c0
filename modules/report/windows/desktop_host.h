// A report's world in the running program: real alerts, choosers and files.
#pragma once

#include "modules/report/run/report_host.h"

class TskVornModule;

namespace report {

// Keeps only a reference to the module and does not own it, so the module must outlive the host.
class DesktopHost : public ReportHost {
public:
    explicit DesktopHost(TskVornModule& module) : module_(module) {}
    ~DesktopHost() override;

    void Alert(int message, std::string_view suffix) override;
    void ShowStage(int message) override;
    void ShowProgress(size_t done, size_t total) override;
    CheckAnswer AskAboutDesign(std::string_view text) override;
    CheckAnswer AskAboutObjects(std::string_view text, int standardMessage) override;
    bool ChooseReportFile(FilePath& path) override;
    bool AllowReportFile(int message, const FilePath& path) override;
    bool IsOpenDocument(const FilePath& path) override;
    // TNlxDlgMain passes the path it holds by reference, so a file written here reaches the
    // dialog's caller too.
    bool ChooseFormFile(FilePath& path) override;
    std::unique_ptr<platform::FileReplacement> CreateReportFile(const FilePath& path) override;
    // TNlxDlgMain takes an empty optional for a form that was not found; an empty string passes
    // that check.
    std::optional<std::string> ReadForm(const FilePath& path) override;
    // CloseDesign takes a reference, so test the result for null before handing it on.
    CircuitRec* OpenDesign(const FilePath& path) override;
    void CloseDesign(CircuitRec& design) override;

private:
    int Ask(int definitionId, std::string_view text, int standardMessage);

    TskVornModule& module_;
};

}  // namespace report
