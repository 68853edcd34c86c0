// $CHECK, which asks the user before a report goes on with a design that may not suit it.
#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/report/form/words.h"
#include "modules/report/run/report_run.h"
#include "resources/report/ids.h"

namespace report {
namespace {

constexpr size_t kLongestMessage = 254;

struct ModeWord {
    std::string_view word;
    InfoKey<bool> mode;
};
// The words of design modes about which $CHECK can ask.
constexpr ModeWord kModeWords[] = {
    {"$PURE", info::kPureMode}, {"$PHYSICAL", info::kPhysicalMode}, {"$FLAT", info::kFlatMode}};

// The form has filled the list beforehand with the objects that fall short, so an empty list
// raises no question. Every answer but Continue cancels the run.
void CheckList(ReportRun& run, ListKind kind, std::string_view message) {
    const ItemList& list = run.Context().List(kind);
    if (list.Items().empty()) return;
    const CheckAnswer answer = run.host.AskAboutObjects(
        message, kind == ListKind::Devices ? res::kDevicesLackData : res::kSignalsLackData);
    run.cancelled = answer != CheckAnswer::Continue;
    if (answer != CheckAnswer::SelectAndCancel) return;
    for (const ReportItem& item : list.Items()) {
        // Selecting the objects lets the user find them in the drawing after the cancelled run.
        SxmSetInfo(item.object, info::kSelected, true, RedrawMode::Invalidate);
    }
}

}  // namespace

// MustStop() is asked before each word because the next mode word assigns run.cancelled afresh,
// which would wipe out an earlier refusal. A missing message becomes an empty one.
void Check(ReportRun& run, FormReader& form) {
    const std::string message = run.Argument(form, kLongestMessage).value_or("");
    while (!form.AtStatementEnd() && !run.MustStop()) {
        if (const ModeWord* word = form.TakeWord(kModeWords)) {
            CircuitRec* design = run.Context().design;
            // Without a design, or with the mode off, the user is not asked and the run goes on.
            run.cancelled = design && SxmInfo(design, word->mode) &&
                            run.host.AskAboutDesign(message) != CheckAnswer::Continue;
        } else if (const auto kind = TakeListWord(form)) {
            CheckList(run, *kind, message);
        } else {
            run.WriteStray(form);
        }
    }
}

}  // namespace report
