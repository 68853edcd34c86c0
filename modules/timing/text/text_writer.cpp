#include "modules/timing/text/text_writer.h"

#include <algorithm>
#include <utility>

#include "modules/timing/rows/replay.h"
#include "modules/timing/text/value_text.h"

namespace timing {
namespace {

std::string Quoted(const std::string& name) {
    const bool needsQuotes = std::any_of(
        name.begin(), name.end(), [](unsigned char c) { return c <= ' ' || c == '[' || c == ']'; });
    return needsQuotes ? '"' + name + '"' : name;
}

std::string HeaderLine(std::span<TDISPSIG* const> rows) {
    std::string line = "$T\t$D";
    for (const TDISPSIG* row : rows) {
        line += "\t$I " + Quoted(row->name);
        if (!row->isGroup) continue;
        line += '[';
        for (auto member = row->members.rbegin(); member != row->members.rend(); ++member) {
            if (member != row->members.rbegin()) line += ' ';
            line += Quoted((*member)->name);
        }
        line += ']';
    }
    return line + '\n';
}

void AppendDataLine(std::string& text, std::span<TDISPSIG* const> rows, Interval stretch) {
    text += std::to_string(stretch.start) + '\t' + std::to_string(stretch.end - stretch.start);
    for (const TDISPSIG* row : rows) {
        text += '\t';
        text += FormatDispSigValue(*row, ValueForm::Whole);
    }
    text += '\n';
}

}  // namespace

std::string BuildTimingText(std::span<TDISPSIG* const> rows, Interval span) {
    span.end = std::max(span.start, span.end);
    std::string text = HeaderLine(rows);
    SETINITDRAWVAL(rows);
    SimTime lineStart = span.start;
    for (const TraceEvent& event : EventsOfRows(rows, Reach::HistoryAndFuture)) {
        if (event.value == event.entry->drawValue) continue;
        if (event.time > lineStart) {
            if (event.time >= span.end) break;
            AppendDataLine(text, rows, {std::exchange(lineStart, event.time), event.time});
        }
        event.entry->drawValue = event.value;
    }
    AppendDataLine(text, rows, {lineStart, span.end});
    return text;
}

std::string ExportTimingText(const TTIMINGREC& record) {
    const SimTime start = std::max(record.axis.leftTime - record.retainSpan, 0);
    return BuildTimingText(AllRows(record), {start, EventSpan(record).value_or(Interval{}).end});
}

}  // namespace timing
