// Trace lines for debugging, filtered by category, kept in a ring and optionally logged to a file.
// The settings are in [Dbg]; framework/debug/trace_window.h shows the lines and starts the service.
#pragma once

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "core/strings/format.h"

constexpr std::string_view kTraceSection = "Dbg";

class TraceLog {
public:
    static constexpr size_t kRingLines = 80;
    static constexpr size_t kRingLineLength = 80;

    // Reads the settings and deletes the previous log file.
    void Start();
    void Stop() { *this = TraceLog(); }

    void SetLogging(bool on) { logging_ = on; }
    // The viewer hears of each line that is taken.
    void SetViewer(std::function<void(std::string_view)> viewer) { viewer_ = std::move(viewer); }
    void Print(std::string_view category, std::string_view format, FormatArgs args);
    // Oldest first.
    const std::deque<std::string>& Ring() const { return ring_; }

private:
    bool logging_ = false;
    std::set<std::string, std::less<>> categories_;
    std::string logFile_;
    std::deque<std::string> ring_;
    std::function<void(std::string_view)> viewer_;
};

TraceLog& TheTraceLog();

// A line without a category is never filtered out.
void DBGPRINTINTERNAL(std::string_view category, std::string_view format, FormatArgs args = {});
