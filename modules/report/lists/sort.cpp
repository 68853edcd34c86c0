/*
 * Carries out the sort statement, one key at a time from left to right. Naming a list builds it if
 * needed and resets its groups; each key then sorts inside the groups left by the key before and
 * splits them further. WithValues reads the values once before sorting, so that comparisons do not
 * go back to the design. The result goes back through SetItems, with group numbers that tell later
 * code which items were equal in every key.
 */
#include <algorithm>
#include <climits>

#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/report/lists/list_statements.h"
#include "modules/report/lists/object_values.h"
#include "modules/report/lists/scans.h"
#include "modules/report/lists/signal_pins.h"
#include "modules/report/lists/text_order.h"
#include "modules/report/run/report_run.h"
#include "resources/report/ids.h"

namespace report {
namespace {

enum class Key {
    Name,
    HierName,
    InstName,
    Attribute,
    TypeName,
    X,
    Y,
    Page,
    Source,
    PinCount,
    // A word that is known but gives no order for the kind of list.
    None
};

// One word can mean different keys, or none, for the two kinds of list.
struct KeyWord {
    std::string_view word;
    Key ofDevices;
    Key ofSignals;
};

// Words with None on both sides are listed so that they are taken and warned about; without an
// entry they would be handled as stray text.
constexpr KeyWord kKeyWords[] = {
    {"$DEVNAME", Key::Name, Key::Name},
    {"$SIGNAME", Key::Name, Key::Name},
    {"$DEVHIERNAME", Key::HierName, Key::HierName},
    {"$SIGHIERNAME", Key::HierName, Key::HierName},
    {"$DEVINSTNAME", Key::InstName, Key::InstName},
    {"$SIGINSTNAME", Key::InstName, Key::InstName},
    {"$TYPENAME", Key::TypeName, Key::None},
    {"$POSX", Key::X, Key::None},
    {"$POSY", Key::Y, Key::None},
    {"$PAGE", Key::Page, Key::None},
    {"$SIGSOURCE", Key::None, Key::Source},
    {"$NUMPINS", Key::None, Key::PinCount},
    {"$PINCOUNT", Key::None, Key::PinCount},
    {"$ORIENT", Key::None, Key::None},
    {"$DEPTH", Key::None, Key::None},
    {"$DELAY", Key::None, Key::None},
    {"$SIGVALUE", Key::None, Key::None},
};

// A key fills one of the two fields. The other keeps its default in all items and so compares
// equal.
struct KeyValue {
    std::string text;
    int64_t number = 0;
};

struct Ordering {
    bool descending = false;
    bool lexical = false;

    std::weak_ordering operator()(const KeyValue& a, const KeyValue& b) const {
        std::weak_ordering order = a.number <=> b.number;
        if (order == 0) order = (lexical ? LexicalOrder : NaturalOrder)(a.text, b.text);
        // Comparing 0 with the result swaps less and greater. Empty texts, which otherwise come
        // last, therefore come first in descending order.
        return descending ? 0 <=> order : order;
    }
};

KeyValue ValueOf(ReportRun& run, const ReportItem& item, Key key, std::string_view attribute) {
    switch (key) {
        case Key::Name: return {NameOf(item, NameKind::Name)};
        case Key::HierName: return {NameOf(item, NameKind::Hierarchical)};
        case Key::InstName: return {NameOf(item, NameKind::Instance)};
        case Key::Attribute: return {AttributeOf(item.object, attribute)};
        case Key::TypeName: return {TypeNameOf(item.object)};
        case Key::X: return {.number = SxmInfo(item.object, info::kPositionH)};
        case Key::Y: return {.number = SxmInfo(item.object, info::kPositionV)};
        case Key::Page: return {.number = SxmInfo(item.object, info::kPageNumber)};
        // Puts signals without a source after all that have one when ascending.
        case Key::Source: return {.number = item.sourceNumber > 0 ? item.sourceNumber : INT_MAX};
        // Collects the signal's pins anew for each item, which makes this the costly key.
        case Key::PinCount: return {.number = std::ssize(PinsOnSignals(run, {&item, 1}))};
        case Key::None: break;
    }
    return {};
}

struct KeyedItem {
    ReportItem item;
    KeyValue value;
};

// The signals of one source are one net, so they all go by the first one's value.
std::vector<KeyedItem> WithValues(ReportRun& run, ItemSpan items, Key key,
                                  std::string_view attribute) {
    std::vector<KeyedItem> keyed;
    std::unordered_map<int, KeyValue> valueOfSource;
    for (const ReportItem& item : items) {
        run.host.ShowProgress(keyed.size(), items.size());
        // For a source met before, emplace leaves the stored value alone and returns it. If two
        // signals of source 1 have 3 and 5 pins, both are sorted by 3.
        KeyValue value = ValueOf(run, item, key, attribute);
        if (item.sourceNumber > 0)
            value = valueOfSource.emplace(item.sourceNumber, value).first->second;
        keyed.push_back({item, std::move(value)});
    }
    return keyed;
}

// A key orders only within the groups of the keys before it. Of equal items, the first comes last.
void SortByKey(ReportRun& run, ListKind kind, Key key, std::string_view attribute,
               Ordering ordering) {
    const bool ofDevices = kind == ListKind::Devices;
    // Sorting still goes on after the warning. All values are then equal, so the order and the
    // division into groups stay the same.
    if (key == Key::None) {
        run.problems.Warn(ofDevices ? Problem::NoSuchDeviceKey : Problem::NoSuchSignalKey);
    }
    run.host.ShowStage(ofDevices ? res::kSortingDevices : res::kSortingSignals);
    ItemList& list = run.Context().List(kind);
    std::vector<KeyedItem> keyed = WithValues(run, list.Items(), key, attribute);
    // The group comes first and ignores the ordering, so a descending key never turns round what
    // earlier keys have settled.
    const auto comesFirst = [&](const KeyedItem& a, const KeyedItem& b) {
        return a.item.group != b.item.group ? a.item.group < b.item.group
                                            : ordering(a.value, b.value) < 0;
    };
    std::ranges::stable_sort(keyed, comesFirst);

    std::vector<ReportItem> items;
    int group = 0;
    for (auto first = keyed.begin(); first != keyed.end(); ++group) {
        // The items are sorted, so the first one that must come after *first ends the run of
        // equals. Its length is at least one, which keeps the rotation valid.
        const auto end = std::find_if(first + 1, keyed.end(), std::bind_front(comesFirst, *first));
        // Moves the first of the equals to the end. Items A, B, C, D with values 2, 1, 2, 1 sort
        // to B, D, A, C and leave as D, B, C, A, with groups 0, 0, 1, 1.
        if (key != Key::None) std::rotate(first, first + 1, end);
        for (; first != end; ++first) {
            items.push_back({first->item.object, group, first->item.sourceNumber});
        }
    }
    list.SetItems(std::move(items));
    list.sorted = true;
    // Once set, the mark stays through later keys until ForgetOrder clears it.
    list.combined = list.combined || run.Context().CombiningWanted(kind);
}

// Puts all items in one group but leaves them where they are, so an earlier order still shows
// among items that the new keys find equal.
void ForgetOrder(ItemList& list) {
    std::vector<ReportItem> items = list.Items();
    for (ReportItem& item : items) item.group = 0;
    list.SetItems(std::move(items));
    list.sorted = list.combined = false;
}

// Changes the ordering for the keys that follow, not for those already sorted. It returns false,
// with nothing taken, for any other word.
bool TakeOrderingWord(FormReader& form, Ordering& ordering) {
    if (form.Take("$ASCENDING")) {
        ordering.descending = false;
    } else if (form.Take("$DESCENDING")) {
        ordering.descending = true;
    } else if (form.Take("$NUMERIC")) {
        ordering.lexical = false;
    } else if (form.Take("$LEXICAL")) {
        ordering.lexical = true;
    } else {
        return false;
    }
    return true;
}

}  // namespace

void Sort(ReportRun& run, FormReader& form) {
    std::optional<ListKind> kind;
    // Lives for the whole statement: a direction set for one list still holds when another is
    // named.
    Ordering ordering;
    while (!form.AtStatementEnd()) {
        if (TakeOrderingWord(form, ordering)) continue;
        // Keys need a list to work on; one that comes before any list word falls through to the
        // stray text.
        if (const auto named = TakeListWord(form)) {
            kind = named;
            ForgetOrder(ListOf(run, *kind));
        } else if (form.Take("$CLEAR")) {
            run.problems.Warn(Problem::ClearInSort, res::kClearIsObsolete);
        } else if (kind && form.Take("&")) {
            SortByKey(run, *kind, Key::Attribute, form.TakeAttributeName(), ordering);
        } else if (const KeyWord* word = kind ? form.TakeWord(kKeyWords) : nullptr) {
            SortByKey(run, *kind, kind == ListKind::Devices ? word->ofDevices : word->ofSignals, {},
                      ordering);
        } else {
            run.WriteStray(form);
        }
    }
}

}  // namespace report
