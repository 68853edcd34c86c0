/*
 * Moves timing text between the record and files or the clipboard. Incoming text goes through
 * UserAccepts, which scans it for problems and asks about them, and is then scanned a second time
 * for the stimulus that is applied or pasted. An import resets the simulation and starts at 0,
 * whereas a paste replaces the selected interval, which must not start before the last plotted
 * time. Failed reads and writes go to TimingError.
 */
#include "modules/timing/editing/transfer.h"

#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "core/paths/file_path.h"
#include "framework/clipboard/clipboard.h"
#include "framework/tasks/call_scope.h"
#include "modules/clients/drawing_queries.h"
#include "modules/clients/simulator_interface.h"
#include "modules/timing/editing/stimulus_edits.h"
#include "modules/timing/module/alerts.h"
#include "modules/timing/text/text_writer.h"
#include "modules/timing/view/timing_window.h"
#include "platform/application.h"
#include "resources/timing/ids.h"

namespace timing {
namespace {

constexpr std::string_view kFileType = "wvx";
constexpr std::string_view kFilter = "Timing Files;wvx;wvx";
constexpr size_t kMaxCopyLength = 65000;

// Problems that the user may choose to overlook, asked about in this order; the first refusal ends
// the questions. NoNameMatched is not among them, since UserAccepts turns such text down outright.
constexpr std::pair<ScanProblem, int> kQuestions[] = {
    {ScanProblem::SomeNamesUnmatched, res::kSomeNamesUnmatched},
    {ScanProblem::BadFormat, res::kBadFormat},
    {ScanProblem::UnsupportedCommand, res::kUnsupportedCommand},
    {ScanProblem::UnknownCommand, res::kUnknownCommand},
    {ScanProblem::DataWithoutHeader, res::kDataWithoutHeader},
};

// The folder of the last timing file chosen, exported or imported; none before the first.
std::optional<DirPath>& LastDirectory() {
    static std::optional<DirPath> directory;
    return directory;
}

// The simulation goes on behind the questions, so the caller scans the text again afterwards.
bool UserAccepts(const TTIMINGREC& record, std::string_view text, SimTime start) {
    const Flags<ScanProblem> problems = ScanPasteData(record, text, start).problems;
    if (problems.Has(ScanProblem::NoNameMatched)) {
        AlertRes(res::kNoNameMatches);
        return false;
    }
    for (const auto& [problem, question] : kQuestions) {
        if (problems.Has(problem) && !AskRes(question)) return false;
    }
    return true;
}

bool CheckEditable(const TTIMINGREC& record) {
    if (IsSelectionEditable(record)) return true;
    AlertRes(res::kAlreadySimulated);
    return false;
}

std::optional<std::string> ClipboardText() {
    // A clipboard without text is answered quietly; text that is there but can't be read is an
    // error.
    if (!CLPTEXTAVAILABLE()) return std::nullopt;
    const OpenClipboard clipboard(ClipboardAccess::Read);
    std::optional<std::string> text = clipboard ? CLPTEXTGET() : std::nullopt;
    if (!text) TimingError(ErrorCode::ClipboardNotRead);
    return text;
}

}  // namespace

std::string DesignFolder(const TimingParent& window) {
    const FilePath* file = SxmInfo(&window.Timing().design, info::kFilePath);
    return file && file->FILEEXISTS() ? file->FILEDIRGET().DIRSTRINGGET() : std::string();
}

// Until the user has chosen a folder for timing files, they go beside the design.
void ExportTiming(TimingParent& window) {
    const std::string_view designName = SxmInfo(&window.Timing().design, info::kName);
    const std::string folder = DesignFolder(window);
    FilePath path(LastDirectory().value_or(folder.empty() ? DirPath() : DirPath(folder)), "", "");
    path.FILEFULLNAMESET(designName.empty() ? "TIMING" : designName);
    path.FILETYPESET(kFileType);
    if (!path.FILEDIALOGSAVEAS(LoadTimingString(res::kExportTitle), kFilter)) return;
    // Remembered as soon as the user has chosen, even if the writing then fails.
    LastDirectory() = path.FILEDIRGET();
    if (!platform::WriteWholeFile(path.FILESTRINGGET(), ExportTimingText(window.Timing()),
                                  EFILEMODE::Text)) {
        TimingError(ErrorCode::ExportNotWritten);
    }
}

void OpenTimingFile(TimingParent& window) {
    FilePath path(LastDirectory().value_or(DirPath()), "", kFileType);
    if (!path.FILEDIALOGOPEN(LoadTimingString(res::kImportTitle), kFilter)) return;
    LastDirectory() = path.FILEDIRGET();
    const auto text = platform::ReadWholeFile(path.FILESTRINGGET(), EFILEMODE::Text);
    if (!text) return TimingError(ErrorCode::ImportNotRead);

    ImportTimingText(window, *text);
}

void ImportTimingText(TimingParent& window, std::string_view text) {
    TTIMINGREC& record = window.Timing();
    if (!UserAccepts(record, text, 0)) return;
    // What takes memory in proportion to the file is had before the reset. Memory that runs out
    // while the stimulus is scheduled takes it all back, so that no part of a file is applied.
    const Stimulus stimulus = ScanPasteData(record, text, 0);
    // ApplyStimulus selects the rows that the text names, so the selection is saved in case all
    // has to be taken back.
    const std::vector<TDISPSIG*> selectedBefore = SelectedRows(record);
    EvlClear(&record.design, 0, EvlClearMode::Reset);
    try {
        ApplyStimulus(record, stimulus);
    } catch (const std::bad_alloc&) {
        // This second reset drops the events that were scheduled before memory ran out.
        EvlClear(&record.design, 0, EvlClearMode::Reset);
        SelectAllRows(record, false);
        for (TDISPSIG* entry : selectedBefore) entry->Row().selected = true;
        TskNoteOutOfMemory();
    }
    window.Relayout();
    window.SetInterval(Interval{0, 0});
}

void CopyTiming(TimingParent& window) {
    const TTIMINGREC& record = window.Timing();
    if (!record.selection) return platform::Beep();
    const std::string text = BuildTimingText(SelectedRows(record), *record.selection);
    // Beyond 65000 characters a copy is refused with a beep, and the clipboard keeps what it
    // holds.
    if (text.size() > kMaxCopyLength) return platform::Beep();
    // Opening the clipboard would empty it for nothing.
    if (text.size() > kMaxClipboardText) return TimingError(ErrorCode::ClipboardNotWritten);
    const OpenClipboard clipboard(ClipboardAccess::Write);
    if (!clipboard || !CLPTEXTPUT(text)) TimingError(ErrorCode::ClipboardNotWritten);
}

void PasteTiming(TimingParent& window) {
    TTIMINGREC& record = window.Timing();
    if (!CheckEditable(record)) return;
    const std::optional<std::string> text = ClipboardText();
    if (!text || !UserAccepts(record, *text, record.selection->start)) return;
    // Time may have passed during the questions, and the interval may have been simulated or given
    // up by now. This second check also guards the reads of the selection below.
    if (!CheckEditable(record)) return;

    // Scanned from the interval's present start, because PasteStimulus needs the stimulus to begin
    // where the interval does.
    const Stimulus stimulus = ScanPasteData(record, *text, record.selection->start);
    PasteStimulus(record, stimulus, *record.selection);
    window.Relayout();
    // Leaves an empty interval at the end of what was pasted, so that another paste goes on from
    // there. In an empty interval nothing is dropped and later events make room: at 100, with a
    // stimulus that ends at 150, an event at 120 moves to 170.
    window.SetInterval(Interval{stimulus.end, stimulus.end});
}

bool IsSelectionEditable(const TTIMINGREC& record) {
    // A start exactly at the last plotted time still counts as editable.
    return record.selection && record.selection->start >= record.lastPlotTime;
}

}  // namespace timing
