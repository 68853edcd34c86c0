/*
 * Turns the text of a run into files, tracking the column, line and page of each open one. Text
 * passes through Ready, which asks for a file if none is open, and reaches the newest file through
 * Put. Newline counts lines and starts a page when one is full, and a new page replays the header
 * through this same writer. Lists build on top: BeforeItem wraps, then WriteSeparator spaces. Once
 * stopped_ is set by a refusal or a failure it stays set, and later output is dropped.
 */
#include "modules/report/run/report_writer.h"

#include <algorithm>

#include "core/util/scope_guard.h"
#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/report/form/interpreter.h"
#include "modules/report/run/report_run.h"
#include "platform/file_system.h"
#include "resources/report/ids.h"

namespace report {
namespace {

constexpr size_t kLongestLineHead = 255;

FilePath DefaultReportPath(const ReportContext& context) {
    const FilePath* design = context.design ? SxmInfo(context.design, info::kFilePath) : nullptr;
    FilePath path = design ? *design : FilePath();
    // The report is proposed beside the design, under its name; an empty suffix falls back to nlx.
    path.FILETYPESET(context.fileSuffix.empty() ? "nlx" : context.fileSuffix);
    return path;
}

bool IsInside(const std::string& path, const std::string& folder) {
    if (folder.empty()) return false;
    // The closing slash keeps sibling folders apart: /jobs/amp2/x.nlx is not inside /jobs/amp.
    const std::string prefix = folder.ends_with('/') ? folder : folder + '/';
    return path.size() > prefix.size() && path.starts_with(prefix);
}

}  // namespace

// Files

// A form travels between users, so the names in it are not trusted as the user's own choice.
bool ReportWriter::MayWrite(const std::string& target, bool chosen, bool located) {
    ReportHost& host = run_.host;
    const FilePath where(target);
    // Comes before the question of consent, so even a file that the user has just chosen is
    // refused while it is open in the program.
    if (host.IsOpenDocument(where)) {
        host.Alert(res::kReportFileInUse, where.FILEDISPLAYGET(EFILEDISPLAY::WholePath));
        return false;
    }
    // What the user chose, or this run wrote, was agreed to already.
    if (chosen || std::ranges::find(written_, target) != written_.end()) return true;
    const std::optional<DirPath>& reportFolder = run_.paths.reportFolder;
    const std::string folder =
        reportFolder ? platform::RealPathOf(reportFolder->DIRSTRINGGET()) : std::string();
    // A folder that does not exist yet counts as outside.
    if (!located || !IsInside(target, folder)) {
        return host.AllowReportFile(res::kReportOutsideFolder, where);
    }
    return !platform::NameExists(target) || host.AllowReportFile(res::kReportReplacesFile, where);
}

void ReportWriter::OpenFile(FilePath path, bool ask) {
    if (stopped_) return;
    stopped_ = ask && !run_.host.ChooseReportFile(path);
    if (stopped_) return;
    const std::string target = platform::RealPathOf(path.FILESTRINGGET());
    // A path that cannot be resolved is judged by its plain text, and is asked about unless the
    // user chose it.
    stopped_ = !MayWrite(target.empty() ? path.FILESTRINGGET() : target, ask, !target.empty());
    if (stopped_) return;
    auto file = run_.host.CreateReportFile(path);
    if (!file) return ReportFileError();
    files_.push_back({std::move(file), target});
    list_ = {};
}

// A file whose writing has failed does not take the place of an older one.
void ReportWriter::CloseFile() {
    if (files_.empty()) return;
    platform::FileReplacement& file = *files_.back().file;
    if (!file.Stream().Failed()) {
        if (file.Commit()) {
            // Only committed files are listed, so a form may write the same file again without a
            // question.
            written_.push_back(files_.back().target);
        } else {
            run_.problems.Fail(Problem::ReportFileNotClosed, res::kReportNotClosed);
        }
    }
    files_.pop_back();
}

void ReportWriter::CloseAllFiles() {
    while (!files_.empty()) CloseFile();
}

void ReportWriter::ReportFileError() {
    // Put writes nothing once this is set, so a failing file brings one alert rather than one for
    // each write.
    stopped_ = true;
    run_.host.Alert(res::kFileError, ": 1");
}

bool ReportWriter::Ready() {
    // When this answers true a file is open, which Put and the callers rely on when they use
    // files_.back().
    if (files_.empty()) OpenFile(DefaultReportPath(run_.Context()), true);
    return !stopped_;
}

void ReportWriter::Put(std::string_view bytes) {
    if (outputOn && !stopped_ && !files_.back().file->Stream().Write(bytes)) ReportFileError();
}

// Text

void ReportWriter::Write(std::string_view text) {
    if (text.empty() || !Ready() || !outputOn) return;
    const auto column = static_cast<size_t>(Column());
    Put(text);
    if (captureLineHead && column < kLongestLineHead) {
        std::string& head = run_.Context().contStart;
        // Cuts or pads the head to the present column before adding the text. At column 0 this
        // empties it, so each line starts afresh; at column 4, a head of R1 gets two blanks before
        // the new text.
        head.resize(column, ' ');
        head += text.substr(0, kLongestLineHead - column);
    }
    // Counts bytes, so a tab moves the column by one.
    files_.back().column += static_cast<int>(text.size());
}

void ReportWriter::Write(char c) {
    if (c != '\0') Write(std::string_view(&c, 1));
}

void ReportWriter::WriteLines(std::string_view text) {
    for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        Write(text.substr(0, end));
        Newline();
        text.remove_prefix(end + 1);
    }
    Write(text);
}

void ReportWriter::Newline() {
    if (!Ready()) return;
    const ReportContext& context = run_.Context();
    ReportOutput& output = files_.back();
    output.column = 0;
    list_.atLineStart = true;
    list_.itemsOnLine = 0;
    // The count goes up first, even in the header or with output off, so header lines use up the
    // page too.
    const bool pageIsFull = ++output.linesOnPage >= context.rowsPerPage && !inHeader_;
    // With a page length of 0 the form feed from PageBreak ends the line instead.
    if (!pageIsFull || context.pageLength != 0) Put("\n");
    if (pageIsFull) PageBreak();
}

void ReportWriter::PageBreak() {
    if (inHeader_ || !Ready()) return;
    // Pages are counted even while a line's output is off, so their breaks and headers must be
    // written as well.
    const ScopedValue on(outputOn, true);
    const ReportContext& context = run_.Context();
    ReportOutput& output = files_.back();
    // With 66 lines to a page and 60 rows used, 6 empty lines follow.
    const int missingLines = std::max(0, context.pageLength - output.linesOnPage);
    Put(context.pageLength == 0 ? "\f" : std::string(missingLines, '\n'));
    output.column = output.linesOnPage = 0;
    ++output.pageNumber;
    list_.atLineStart = true;
    WriteHeader();
}

void ReportWriter::WriteHeader() {
    if (inHeader_ || !run_.Context().header) return;
    const ScopedValue header(inHeader_, true);
    const ScopedValue capture(captureLineHead, false);
    // The header may write lists of its own; the interrupted list gets its state back afterwards.
    const ScopedValue list(list_, ListState());
    ReplayBlock(run_, *run_.Context().header);
}

void ReportWriter::GoToColumn(int column) {
    // From column 10, going to 17 writes 6 blanks, so the next character is the 17th. A column
    // already passed is left alone.
    if (column - 1 > Column()) Write(std::string(column - 1 - Column(), ' '));
}

// Lists

void ReportWriter::BeginList() {
    Ready();  // Opening the file later would start the list anew.
    list_.firstItem = true;
    list_.contColumn = Column();
    if (outputOn) list_.itemsOnLine = 0;
}

bool ReportWriter::LineIsFull() const {
    const ReportContext& context = run_.Context();
    // Keeps one column spacing free for the next item, whatever its length: with 255 and 16, an
    // item may start after 239 characters but wraps after 240.
    return Column() > context.lineWidth - context.columnSpacing ||
           list_.itemsOnLine >= context.maxItemsPerLine;
}

bool ReportWriter::BeforeItem() {
    if (!outputOn) return false;
    const bool wraps = LineIsFull();
    if (wraps) {
        // Otherwise contStart would be captured into itself while it is being written.
        const ScopedValue capture(captureLineHead, false);
        Write(run_.Context().contEnd);
        Newline();
        Write(run_.Context().contStart);
        list_.firstItem = true;
    }
    ++list_.itemsOnLine;
    return wraps;
}

void ReportWriter::WriteSeparator() {
    if (std::exchange(list_.firstItem, false)) return;
    const ReportContext& context = run_.Context();
    if (!context.itemSeparator.empty()) {
        Write(context.itemSeparator);
    } else if (context.options.Has(Option::TabFields)) {
        Write('\t');
    } else if (context.options.Has(Option::AlignColumns)) {
        AlignToNextColumn();
    } else {
        Write(' ');
    }
}

void ReportWriter::AlignToNextColumn() {
    const int start = list_.contColumn;
    const bool beforeList = Column() < start;
    // The first separator on a continuation line reaches the list's start even when the column
    // spacing is 0.
    const int step = beforeList && std::exchange(list_.atLineStart, false)
                         ? start
                         : run_.Context().columnSpacing;
    if (step <= 0) return;
    // With a start of 8 and a spacing of 16, column 11 goes to 24, while 24 itself goes on to 40,
    // so neighbouring items do not touch.
    const int target = beforeList ? start : Column() + step - (Column() - start) % step;
    GoToColumn(target + 1);
}

void ReportWriter::WriteList(std::span<const std::string> values) {
    BeginList();
    for (const std::string& value : values) {
        // Must precede the separator, because a wrap makes this the first item of its line, which
        // gets none.
        BeforeItem();
        WriteSeparator();
        WriteLines(value);
    }
}

}  // namespace report
