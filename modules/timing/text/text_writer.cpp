/*
 * Turns rows and a span of time into tab-separated text: a header of names, then one line for each
 * stretch with its start, its length and a value for each row. BuildTimingText replays the events
 * through the drawValue fields of the rows themselves, and AppendDataLine formats whatever those
 * fields hold at that moment. So a line has to be written before the change that ends it is
 * stored, and an export overwrites the values an earlier replay left in the rows.
 */
#include "modules/timing/text/text_writer.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <utility>

#include "modules/timing/rows/replay.h"
#include "modules/timing/text/value_text.h"

namespace timing {
namespace {

// The unsigned char matters: where char is signed, bytes from 0x80 up would be negative and count
// as blanks.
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
        // Members are kept with the least significant bit first, so the reverse walk names them in
        // the order of the written digits: members D0, D1, D2 of BUS give "$I BUS[D2 D1 D0]".
        for (auto member = row->members.rbegin(); member != row->members.rend(); ++member) {
            if (member != row->members.rbegin()) line += ' ';
            line += Quoted((*member)->name);
        }
        line += ']';
    }
    return line + '\n';
}

void AppendNumber(std::string& text, SimTime number) {
    // digits10 is one less than the longest number has, so the 2 makes room for that digit and a
    // minus sign: 11 characters for 32 bits, as in -2147483648.
    char digits[std::numeric_limits<SimTime>::digits10 + 2];
    text.append(digits, std::to_chars(std::begin(digits), std::end(digits), number).ptr);
}

// Written in place: an export makes one line for every change of any row.
void AppendDataLine(std::string& text, std::span<TDISPSIG* const> rows, Interval stretch) {
    AppendNumber(text, stretch.start);
    text += '\t';
    AppendNumber(text, stretch.end - stretch.start);
    for (const TDISPSIG* row : rows) {
        text += '\t';
        text += FormatDispSigValue(*row, ValueForm::Whole);
    }
    text += '\n';
}

}  // namespace

std::string BuildTimingText(std::span<TDISPSIG* const> rows, Interval span, SpanEnd end) {
    // A span that ends before it starts becomes empty, so no length comes out negative.
    span.end = std::max(span.start, span.end);
    // Counted in 64 bits so that the 1 cannot overflow at the latest time. With an end of 100,
    // Closed leaves out changes from 101 on, Open from 100 on.
    const int64_t firstLeftOut = int64_t{span.end} + (end == SpanEnd::Closed ? 1 : 0);
    std::string text = HeaderLine(rows);
    SETINITDRAWVAL(rows);
    SimTime lineStart = span.start;
    VisitEventsOfRows(rows, Reach::HistoryAndFuture, [&](const TraceEvent& event) {
        if (event.value == event.entry->drawValue) return true;
        // Changes at or before the start of the line only update the values, so earlier history
        // and several changes at one time make no line of their own.
        if (event.time > lineStart) {
            if (event.time >= firstLeftOut) return false;
            // With a span of 0 to 100 and one change at 30, this writes start 0 and length 30, and
            // the line after the loop writes 30 and 70.
            AppendDataLine(text, rows, {std::exchange(lineStart, event.time), event.time});
        }
        event.entry->drawValue = event.value;
        return true;
    });
    AppendDataLine(text, rows, {lineStart, span.end});
    return text;
}

std::string ExportTimingText(const TTIMINGREC& record) {
    // Without events the end is that of an empty Interval, which BuildTimingText raises to the
    // start if it lies earlier.
    const SimTime start = std::max(record.axis.leftTime - record.retainSpan, 0);
    return BuildTimingText(AllRows(record), {start, EventSpan(record).value_or(Interval{}).end},
                           SpanEnd::Closed);
}

}  // namespace timing
