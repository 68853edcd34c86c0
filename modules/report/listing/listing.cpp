/*
 * Cuts a list into groups and goes through the form's line once for each. At each place WriteLine
 * asks the derived class first, then the shared words, and writes one character if neither takes
 * it. The group member tells the words which items the present line stands for, so it has to be
 * set before WriteLine runs. The writer's outputOn carries the line's conditionals.
 */
#include "modules/report/listing/listing.h"

#include <algorithm>

#include "modules/clients/records.h"
#include "modules/report/lists/scans.h"
#include "resources/report/ids.h"

namespace report {

void Listing::Write(FormReader& form) {
    const bool ofDevices = kind_ == ListKind::Devices;
    // Needed for device listings too, because their pins look their signals up in the context's
    // signal list.
    ListOf(run, ListKind::Signals);
    // A copy, because a page header may sort or filter the list meanwhile.
    const std::vector<ReportItem> items = ListOf(run, kind_).Items();
    const bool combined = run.Context().List(kind_).combined;
    if (run.Context().CombiningWanted(kind_) && !combined) {
        run.host.Alert(ofDevices ? res::kDevicesNotSorted : res::kSignalsNotSorted);
    }
    run.host.ShowStage(ofDevices ? res::kWritingDevices : res::kWritingSignals);

    for (auto first = items.begin(); first != items.end() && !run.MustStop(); ++groupIndex) {
        // A line takes neighbouring items with the same source number other than 0, or with the
        // same group if combined. Uncombined items with source numbers 0, 0, 7, 7 give three
        // lines.
        const auto end = std::find_if_not(first + 1, items.end(), [&](const ReportItem& item) {
            return (item.sourceNumber != 0 && item.sourceNumber == first->sourceNumber) ||
                   (combined && item.group == first->group);
        });
        run.host.ShowProgress(first - items.begin(), items.size());
        group = {first, end};
        WriteLine(form);
        first = end;
    }
    // WriteLine reads copies, so this reader still stands at the start of the line, whether or not
    // there were items.
    form.SkipToStatementEnd();
}

void Listing::WriteLine(FormReader line) {
    ReportWriter& writer = run.writer;
    if (run.Context().options.Has(Option::RepeatLineHead)) run.Context().contStart.clear();
    while (!line.AtStatementEnd() && !run.MustStop()) {
        writer.captureLineHead = run.Context().options.Has(Option::RepeatLineHead);
        if (!TakeOwnWord(line) && !TakeSharedWord(line)) writer.Write(line.TakeCharacter());
    }
    writer.captureLineHead = false;
    writer.Newline();
    // Ends an $IF that was left open, so that it cannot silence the next line.
    writer.outputOn = true;
}

bool Listing::TakeSharedWord(FormReader& line) {
    ReportContext& context = run.Context();
    ReportWriter& writer = run.writer;
    if (line.Take("&")) {
        const std::string name = line.TakeAttributeName();
        WriteValues(
            [&](const ReportItem& item) { return NumberedAttribute(context, item.object, name); });
    } else if (line.Take("$IF")) {
        const std::string name = line.TakeCondition();
        const auto hasValue = [&](const ReportItem& item) {
            return !AttributeOf(item.object, name).empty();
        };
        // The attribute used for numbering counts as present even where the item has no value for
        // it. The test for an empty name matters because userNumAttr is empty when no attribute is
        // numbered.
        const bool numbered = !name.empty() && name == context.userNumAttr;
        if (!numbered && std::ranges::none_of(group, hasValue)) writer.outputOn = false;
    } else if (line.Take("$ELSE")) {
        // One flag serves the whole line, without nesting. Words in a silent part still act, and
        // the next end word turns output on again.
        writer.outputOn = !writer.outputOn;
    } else if (line.TakeEndWord()) {
        writer.outputOn = true;
    } else if (line.Take("$SINGLE")) {
        // Lasts for the rest of this line; Write sets the group afresh for the next.
        group = group.first(1);
    } else if (line.Take("$COL")) {
        writer.GoToColumn(Number(line));
    } else if (line.Take("$NEWLINE")) {
        writer.Newline();
    } else if (line.Take("$EDIFNAMESON")) {
        context.options.Set(Option::EdifNames);
    } else if (line.Take("$EDIFNAMESOFF")) {
        context.options.Clear(Option::EdifNames);
    } else {
        return false;
    }
    return true;
}

std::vector<std::string> Listing::Collect(const ValueOf& valueOf, Repeats repeats) const {
    ValueList values;
    for (const ReportItem& item : group) values.Add(valueOf(item));
    return std::move(values).Sorted(repeats);
}

std::vector<std::string> Listing::Names(NameKind kind, Repeats repeats) const {
    return Collect(
        [&](const ReportItem& item) { return NameWithDefaults(run.Context(), item, kind); },
        repeats);
}

std::optional<std::string> Listing::Argument(FormReader& line, size_t capacity) {
    // In a line, an argument counts only in parentheses; otherwise the text after the word stays
    // part of the line.
    return line.At('(') ? run.Argument(line, capacity) : std::nullopt;
}

int Listing::Number(FormReader& line) {
    return line.At('(') ? run.NumberArgument(line).value_or(0) : 0;
}

}  // namespace report
