/*
 * Builds or narrows the list of devices or signals by the keys of a $FIND statement. Find takes
 * the words strictly from left to right: a list word chooses and prepares the list, then TakeKey
 * turns each key into a test and Filter applies it at once. Several keys therefore combine as a
 * logical and, and a key such as $COUNT sees the list as the keys before it left it.
 */
#include "core/strings/names.h"
#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/report/lists/list_statements.h"
#include "modules/report/lists/object_values.h"
#include "modules/report/lists/scans.h"
#include "modules/report/lists/signal_pins.h"
#include "modules/report/run/report_run.h"
#include "resources/report/ids.h"

namespace report {
namespace {

constexpr size_t kLongestPattern = 255;
constexpr int kDefaultLeastCount = 2;

// Empty for a key that keeps everything.
using Test = std::function<bool(const ReportItem&)>;

// Without a pattern, any value but the empty one matches.
Test Matching(std::string pattern, std::function<std::string(Record*)> valueOf) {
    // Letter case counts in the comparison. The pattern and the getter move into the test, which
    // outlives this call.
    return [pattern = std::move(pattern), valueOf = std::move(valueOf)](const ReportItem& item) {
        const std::string value = valueOf(item.object);
        return pattern.empty() ? !value.empty()
                               : STRCOMPAREPATTERN(pattern, value, LetterCase::Match);
    };
}

// Until the list is sorted, each object is a run of its own.
Test InRunOfAtLeast(const ItemList& list, int least) {
    // The sizes are counted when the test is made and copied into it, because Filter replaces the
    // list afterwards. In a sorted list, a least count of 2 keeps both members of a pair and drops
    // single objects; in an unsorted one it drops everything.
    std::unordered_map<int, int> groupSizes;
    for (const ReportItem& item : list.Items()) ++groupSizes[item.group];
    return [groupSizes, least, sorted = list.sorted](const ReportItem& item) {
        return (sorted ? groupSizes.at(item.group) : 1) >= least;
    };
}

// Nothing when no key of this list stands here.
std::optional<Test> TakeKey(ReportRun& run, FormReader& form, ListKind kind) {
    // These two read from the form when called, so they must run only after the key's word has
    // been taken.
    const auto pattern = [&] { return run.Argument(form, kLongestPattern).value_or(""); };
    const auto count = [&] { return run.NumberArgument(form).value_or(kDefaultLeastCount); };
    const bool ofDevices = kind == ListKind::Devices;

    if (form.Take("$DEVNAME") || form.Take("$SIGNAME")) {
        return Matching(pattern(), [](Record* object) { return NameOf(object); });
    }
    if (form.Take("&")) {
        const std::string name = form.TakeAttributeName();
        return Matching(pattern(), [name](Record* object) { return AttributeOf(object, name); });
    }
    if (form.Take("$COUNT")) {
        const int least = count();
        return InRunOfAtLeast(run.Context().List(kind), least);
    }
    if (form.Take("$SELECTED")) {
        return [](const ReportItem& item) { return SxmInfo(item.object, info::kSelected); };
    }
    if (ofDevices && form.Take("$TYPENAME")) {
        const std::string wanted = pattern();
        // An empty test, unlike nullopt, says that the key was understood but filters nothing.
        // Find then skips Filter.
        if (wanted.empty()) return Test();
        return Matching(wanted, [](Record* device) { return TypeNameOf(device); });
    }
    if (ofDevices && form.Take("$ISPORT")) {
        return [](const ReportItem& item) {
            return FunctionCodeOf(item.object) == Function::PortConnector;
        };
    }
    if (!ofDevices && (form.Take("$NUMPINS") || form.Take("$PINCOUNT"))) {
        // The least count is read once, now, while the pins are counted for each signal on its own
        // as a span of one item.
        return [&run, least = count()](const ReportItem& item) {
            return std::ssize(PinsOnSignals(run, {&item, 1})) >= least;
        };
    }
    if (!ofDevices && form.Take("$SIGSOURCE")) {
        return [](const ReportItem& item) { return item.sourceNumber > 0; };
    }
    return std::nullopt;
}

// The signals of one source that follow each other share the first one's fate.
void Filter(ReportRun& run, ListKind kind, const Test& test, bool inverted) {
    run.host.ShowStage(kind == ListKind::Devices ? res::kScanningDevices : res::kScanningSignals);
    ItemList& list = run.Context().List(kind);
    std::vector<ReportItem> kept;
    int previousSource = 0;
    bool keep = false;
    for (const ReportItem& item : list.Items()) {
        // Source number 0 means that no fate is shared, so such items are always tested. For
        // sources 0, 4, 4, 7 the test runs on the first, second and fourth items, and the third
        // follows the second.
        if (item.sourceNumber == 0 || item.sourceNumber != previousSource)
            keep = test(item) != inverted;
        previousSource = item.sourceNumber;
        if (keep) kept.push_back(item);
    }
    list.SetItems(std::move(kept));
    list.sorted = true;
}

}  // namespace

void Find(ReportRun& run, FormReader& form) {
    std::optional<ListKind> kind;
    bool keepList = false;
    bool inverted = false;
    while (!form.AtStatementEnd()) {
        if (form.Take("$NOCLEAR")) {
            // Works only ahead of the list word, which is where the choice between keeping and
            // rebuilding is made.
            keepList = true;
        } else if (form.Take("$NOT")) {
            inverted = true;
        } else if (form.Take("$CLEAR")) {
            run.problems.Warn(Problem::ClearInFind, res::kClearIsObsolete);
        } else if (const auto named = TakeListWord(form)) {
            kind = named;
            keepList ? ListOf(run, *kind) : RebuildList(run, *kind);
        } else if (const auto test = kind ? TakeKey(run, form, *kind) : std::nullopt) {
            if (*test) Filter(run, *kind, *test, inverted);
            // $NOT holds for one key only, and a key that filters nothing uses it up too.
            inverted = false;
        } else {
            run.WriteStray(form);
        }
    }
}

}  // namespace report
