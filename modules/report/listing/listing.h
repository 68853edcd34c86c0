// What the two listings share: the loop over the groups, and the words that both lines know.
#pragma once

#include <functional>

#include "modules/report/listing/value_list.h"
#include "modules/report/run/report_run.h"

namespace report {

class Listing {
public:
    Listing(ReportRun& reportRun, ListKind kind) : run(reportRun), kind_(kind) {}
    virtual ~Listing() = default;

    // Leaves the form at the end of the statement.
    void Write(FormReader& form);

protected:
    using ValueOf = std::function<std::string(const ReportItem&)>;

    // False when no word of this listing's own stands here.
    virtual bool TakeOwnWord(FormReader& line) = 0;

    std::vector<std::string> Collect(const ValueOf& valueOf, Repeats repeats = Repeats::Drop) const;
    std::vector<std::string> Names(NameKind kind, Repeats repeats = Repeats::Drop) const;
    void WriteValues(const ValueOf& valueOf) { run.writer.WriteList(Collect(valueOf)); }
    // Only directly after the word: a blank there belongs to the line.
    std::optional<std::string> Argument(FormReader& line, size_t capacity);
    int Number(FormReader& line);

    ReportRun& run;
    ItemSpan group;      // as the fields see it
    int groupIndex = 0;  // from 0

private:
    void WriteLine(FormReader line);
    bool TakeSharedWord(FormReader& line);

    ListKind kind_;
};

}  // namespace report
