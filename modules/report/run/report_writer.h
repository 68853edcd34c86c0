// All report text goes through here: it keeps the open files with their columns, lines and pages,
// and wraps lists. The first write asks for a file if the form has not made one.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/paths/file_path.h"

namespace report {

class ReportRun;

class ReportWriter {
public:
    explicit ReportWriter(ReportRun& run) : run_(run) {}

    // Output goes to the newest file that is open.
    void OpenFile(FilePath path, bool ask);
    void CloseFile();
    void CloseAllFiles();
    // After a cancelled chooser or a failed write; nothing more is written.
    bool Stopped() const { return stopped_; }
    int PageNumber() const { return files_.empty() ? 1 : files_.back().pageNumber; }

    void Write(std::string_view text);
    void Write(char c);
    void WriteNumber(int64_t number) { Write(std::to_string(number)); }
    // Line feeds in the text are newlines.
    void WriteLines(std::string_view text);
    void Newline();
    void PageBreak();
    // Replays the form's header, inside which no page breaks.
    void WriteHeader();
    // Columns count from 1 here.
    void GoToColumn(int column);

    void BeginList();
    // Continues on a new line when this one is full, and answers whether it did.
    bool BeforeItem();
    bool LineIsFull() const;
    // Nothing before the first item of a list or a line.
    void WriteSeparator();
    void WriteList(std::span<const std::string> values);

    // A listing line's $IF turns this off; lines are counted all the same.
    bool outputOn = true;
    // While set, what is written also becomes the start of continuation lines.
    bool captureLineHead = false;

private:
    struct ReportOutput {
        std::unique_ptr<platform::FileReplacement> file;
        std::string target;
        int column = 0;
        int linesOnPage = 0;
        int pageNumber = 1;
    };
    struct ListState {
        int itemsOnLine = 0;
        int contColumn = 0;  // where the list began
        bool firstItem = true;
        bool atLineStart = true;
    };

    // The target is a real path unless it could not be located.
    bool MayWrite(const std::string& target, bool chosen, bool located);
    bool Ready();
    int Column() const { return files_.empty() ? 0 : files_.back().column; }
    void Put(std::string_view bytes);
    void AlignToNextColumn();
    void ReportFileError();

    ReportRun& run_;
    std::vector<ReportOutput> files_;
    std::vector<std::string> written_;  // where the files that this run committed lie
    ListState list_;
    bool stopped_ = false;
    bool inHeader_ = false;
};

}  // namespace report
