/*
 * Gives names to the listed devices or signals that have none, and with $REASSIGN also to those
 * whose names were assigned automatically. AssignNames reads the rule, splits the list into names
 * to keep and objects to name, and then stores a new name for each of the latter. NameSupply holds
 * the state in between: the highest number for each base and the names in use. Both must be filled
 * before the first call of Next, or a new name could repeat an existing one.
 */
#include <unordered_set>

#include "core/strings/names.h"
#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/report/lists/list_statements.h"
#include "modules/report/lists/scans.h"
#include "modules/report/run/report_run.h"
#include "resources/report/ids.h"

namespace report {
namespace {

struct NamingRule {
    std::string prefix;
    std::string numberTemplate = "00000";
    std::string attribute;
    bool withTypeName = false;
    bool reassign = false;
};

// Splits the format at its first digit: IC100 gives the prefix IC and the template 100. What
// follows the run of digits is ignored, and a format without digits keeps the default template.
void ApplyFormat(NamingRule& rule, const std::string& format) {
    constexpr char kDigits[] = "0123456789";
    const size_t start = format.find_first_of(kDigits);
    rule.prefix = format.substr(0, start);
    if (start == std::string::npos) return;
    rule.numberTemplate = format.substr(start, format.find_first_not_of(kDigits, start) - start);
}

NamingRule ReadRule(ReportRun& run, FormReader& form, ListKind list) {
    NamingRule rule{.prefix = list == ListKind::Devices ? "D" : "S"};
    while (!form.AtStatementEnd()) {
        if (form.Take("$TYPENAME")) {
            // The type name applies to devices only; for signals the word is consumed without
            // effect.
            rule.withTypeName = list == ListKind::Devices;
        } else if (form.Take("$FORMAT")) {
            ApplyFormat(rule, run.Argument(form, kMaxNameLength).value_or(rule.prefix));
        } else if (form.Take("$REASSIGN")) {
            rule.reassign = true;
        } else if (form.Take("&")) {
            // $PERM, taken in the next branch, is likewise accepted and changes nothing.
            rule.attribute = form.TakeAttributeName();
        } else if (!form.Take("$PERM")) {
            run.WriteStray(form);
        }
    }
    return rule;
}

// Continues the numbering of each base, and never gives a name that is in use.
class NameSupply {
public:
    void Reserve(const std::string& name) { taken_.insert(name); }

    // After U7 the base U stands at 7, so Next tries 8. Lower numbers do not pull the count back,
    // so gaps are not filled.
    void ContinueAfter(const std::string& name) {
        const NameParts parts = STRSPLITNAME(name);
        int& highest = highest_[parts.prefix];
        highest = std::max<int>(highest, parts.number);
    }

    std::string Next(std::string base, const std::string& numberTemplate) {
        while (true) {
            const std::string number = NumberInTemplate(numberTemplate, highest_[base] + 1);
            if (base.size() + number.size() > kMaxNameLength) {
                // Makes room by shortening the base, then starts over, since the shorter base has
                // a count of its own and may need another number.
                base.resize(kMaxNameLength - number.size());
                continue;
            }
            // Counts up before the name is tried, so a name in use costs its number and the loop
            // moves on. With U at 7 and number 8 taken, the result carries 9. The insert also
            // reserves the new name against later calls.
            ++highest_[base];
            if (taken_.insert(base + number).second) return base + number;
        }
    }

private:
    std::unordered_map<std::string, int> highest_;
    std::unordered_set<std::string> taken_;
};

// Without the type name, an attribute's value replaces the prefix. With it, all parts are joined:
// value X, type 7400 and prefix D give X7400D, and without a value 7400D.
std::string BaseOf(const NamingRule& rule, Record& object) {
    const std::string typeName = rule.withTypeName ? SourceDeviceOf(&object)->type->name : "";
    const std::string value = AttributeOf(&object, rule.attribute);
    return value.empty() || rule.withTypeName ? value + typeName + rule.prefix : value;
}

// Objects that $FIND has left out count too: giving a signal the name of another would join them.
void ReserveNamesInUse(const ReportContext& context, ListKind list, NameKind kind,
                       const std::vector<Record*>& toBeNamed, NameSupply& supply) {
    // Objects about to be renamed give up their present names, so those names may be handed out
    // again.
    const std::unordered_set<const Record*> exempt(toBeNamed.begin(), toBeNamed.end());
    const auto reserve = [&](Record& object) {
        if (!exempt.contains(&object)) supply.Reserve(NameOf(&object, kind));
        return true;
    };
    const ScanOptions options = CircuitScanOptions(context);
    if (list == ListKind::Devices) {
        SxmScanObjects(context.circuit, ScanKind::Devices, options, reserve);
    } else {
        SxmScanObjects(context.circuit, ScanKind::Signals, options, reserve);
        // Buses count along with signals, so that no signal is given a bus's name.
        SxmScanObjects(context.circuit, ScanKind::Buses, options, reserve);
    }
}

InfoKey<bool> AutomaticMark(NameKind kind) {
    return kind == NameKind::Name ? info::kNameFollowsType : info::kInstNameFollowsType;
}

// Stores the name first and marks it as automatic only if that worked. The mark is what lets a
// later $REASSIGN replace the name. A failure warns and leaves the other objects to be named.
void Store(Problems& problems, Record& object, NameKind kind, std::string_view name) {
    const bool isDevice = object.as<AnyDevice>() != nullptr;
    if (!SxmSetInfo(&object, kind == NameKind::Name ? info::kName : info::kInstName, name)) {
        problems.Warn(isDevice ? Problem::DeviceNameNotStored : Problem::SignalNameNotStored);
    } else if (!SxmSetInfo(&object, AutomaticMark(kind), true)) {
        problems.Warn(isDevice ? Problem::DeviceNameNotMarked : Problem::SignalNameNotMarked);
    }
}

}  // namespace

void AssignNames(ReportRun& run, FormReader& form, NameKind kind) {
    form.SkipBlanks();
    const auto list = TakeListWord(form);
    if (!list) return;
    const NamingRule rule = ReadRule(run, form, *list);
    const std::vector<ReportItem>& items = ListOf(run, *list).Items();
    run.host.ShowStage(res::kAssigningNames);

    NameSupply supply;
    std::vector<Record*> toBeNamed;
    for (const ReportItem& item : items) {
        const std::string name = NameOf(item.object, kind);
        // A name without the automatic mark is kept even with $REASSIGN.
        if (name.empty() || (rule.reassign && SxmInfo(item.object, AutomaticMark(kind)))) {
            toBeNamed.push_back(item.object);
        } else {
            supply.ContinueAfter(name);
        }
    }
    if (toBeNamed.empty()) return;

    ReserveNamesInUse(run.Context(), *list, kind, toBeNamed, supply);
    for (size_t i = 0; i < toBeNamed.size(); ++i) {
        // Reports only the second half of the scale: four objects show 4 to 7 out of 8.
        run.host.ShowProgress(toBeNamed.size() + i, 2 * toBeNamed.size());
        Record& object = *toBeNamed[i];
        Store(run.problems, object, kind, supply.Next(BaseOf(rule, object), rule.numberTemplate));
    }
}

}  // namespace report
