#include "core/debug/trace.h"

#include "core/paths/file_path.h"
#include "core/settings/settings.h"

namespace {

constexpr size_t kMaxCategoryLength = 119;
constexpr size_t kMaxLineLength = 1023;

}  // namespace

void TraceLog::Start() {
    logging_ = INIGETBOOLEAN(EINIFILE::Main, kTraceSection, "logging", false);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string category = INIGETSTRING(
            EINIFILE::Main, kTraceSection, StrFormat("module%c", letter), {}, kMaxCategoryLength);
        if (!category.empty()) categories_.insert(category);
    }
    const FilePath file(INIGETSTRING(EINIFILE::Main, kTraceSection, "file"));
    if (file.FILENULLGET()) return;
    file.FILEDELETE();
    logFile_ = file.FILESTRINGGET();
}

void TraceLog::Print(std::string_view category, std::string_view format, FormatArgs args) {
    if (!logging_ || (!category.empty() && !categories_.contains(category))) return;
    std::string line = category.empty() ? std::string() : std::string(category) + ": ";
    line = (line + StrVFormat(format, args)).substr(0, kMaxLineLength);

    if (viewer_) viewer_(line);
    // Closed after every line, so that the log is complete when the program crashes.
    if (!logFile_.empty()) {
        platform::File::Open(logFile_, EFILEACCESS::Append, EFILEMODE::Text).Write(line + "\n");
    }
    if (ring_.size() == kRingLines) ring_.pop_front();
    ring_.push_back(line.substr(0, kRingLineLength));
}

TraceLog& TheTraceLog() {
    static TraceLog log;
    return log;
}

void DBGPRINTINTERNAL(std::string_view category, std::string_view format, FormatArgs args) {
    TheTraceLog().Print(category, format, args);
}
