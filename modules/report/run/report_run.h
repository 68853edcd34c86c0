// One run of a report form, from its first statement to its closed files.
#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "modules/report/run/problems.h"
#include "modules/report/run/report_context.h"
#include "modules/report/run/report_host.h"
#include "modules/report/run/report_writer.h"

namespace report {

// What outlasts a run.
struct ReportPaths {
    DirPath workingFolder;  // of the files that a form names
    // The folder of the design, if it has one, where reports go. A form writes outside it, or over
    // a file that its run did not write, only when the user agrees.
    std::optional<DirPath> reportFolder;
    FilePath formFile;  // includes are looked for beside it
};

class ReportRun {
public:
    ReportRun(ReportHost& reportHost, ReportPaths& reportPaths, CircuitRec& circuit);

    // Leaves every file closed and the design as it was, but for the names that were assigned.
    Problems Run(std::string form);
    bool MustStop() const {
        return cancelled || writer.Stopped() || problems.fatal != Problem::None;
    }

    ReportContext& Context() { return contexts_.back(); }
    // Starts with the initial settings, and the present circuit unless one is given.
    void PushContext(CircuitRec* circuit = nullptr);
    // Ignored when there is none to go back to within the block that is being replayed.
    void PopContext();

    // False, after a fatal problem, when blocks and included forms are nested too deeply.
    bool CheckDepth(size_t furtherLevels);
    // Contexts that the block leaves behind are discarded.
    void InBlock(const std::function<void()>& block);

    // These do nothing inside a block: the listing that led there still walks the design.
    void OpenDesign(const FilePath& path);
    void CloseDesign();

    // Lasts until the context ends.
    void SetHierarchySeparator(std::string_view separator);

    // The argument at the reader, after any blanks. What does not fit goes into the report, marked.
    std::optional<std::string> Argument(FormReader& form, size_t capacity);
    // Nothing when the argument is missing or empty.
    std::optional<int> NumberArgument(FormReader& form);
    // In a statement of words: passes over a character that starts none, writing it unless blank.
    void WriteStray(FormReader& form);

    ReportHost& host;
    ReportPaths& paths;
    ReportWriter writer{*this};
    Problems problems;
    bool cancelled = false;  // by the user, at a $CHECK

private:
    void LeaveDesign(ReportContext& context);

    std::deque<ReportContext> contexts_;
    size_t contextsOutsideBlock_ = 1;
    size_t blockDepth_ = 0;
};

}  // namespace report
