/*
 * Opens a design's timing window, either from a setup kept as text in an attribute of the design
 * or as a fresh one, and writes that setup back. Saving turns the live record into a SavedSetup,
 * trims it to the attribute's length and formats it. Restoring parses the text, starts a window
 * and rebuilds the rows by looking the signals up again. Both ways of opening go through
 * StartTiming and end in Present, with the rows filled in between. The last two functions restart
 * or switch the display of a window that is already open.
 */
#include "modules/timing/view/display_control.h"

#include <algorithm>

#include "core/strings/format.h"
#include "modules/clients/attribute_records.h"
#include "modules/clients/drawing_interface.h"
#include "modules/clients/simulator_interface.h"
#include "modules/timing/module/alerts.h"
#include "modules/timing/rows/binding.h"
#include "modules/timing/rows/display_list.h"
#include "modules/timing/text/setup_text.h"
#include "resources/timing/ids.h"

namespace timing {
namespace {

constexpr std::string_view kSetupField = "Timing.Save";

// A window without rows, which begins at the current time.
TimingParent* StartTiming(CircuitRec& design, const LRCT& rect) {
    // Both conditions are tested before a record is made, so a refused start reports its error and
    // changes nothing here.
    if (design.sim.time < 0 || !SxmInfo(&design, info::kIsOpen)) {
        TimingError(ErrorCode::CannotStart);
        return nullptr;
    }
    TTIMINGREC& record = NewTimingRecord(design);
    // With lastPlotTime equal to the current time, PlotTheOutputs does not move the view until the
    // simulation has advanced.
    record.axis.leftTime = record.lastPlotTime = record.Now();
    record.running = IsRunning(design.sim.speed);
    TimingParent* window = CreateTimingWindow(design, rect);
    if (window) design.timing.flags.Set(TimingFlag::DisplayOn);
    return window;
}

void Present(TimingParent& window) {
    window.Relayout();
    window.WINSHOWSTATE(EWINSHOW::Normal);
}

// Signals that no longer exist are passed over.
void RestoreRow(TTIMINGREC& record, const SavedRow& row) {
    // A row without a group name leaves this null, and its signals then become rows of their own.
    // A named group is made even if none of its signals is found.
    TDISPSIG* group =
        row.groupName ? &AppendDispSig(nullptr, NewGroup(record, *row.groupName)) : nullptr;
    for (const auto& [page, name] : row.signals) {
        SignalRec* signal = SxmLookSigByName(record.design, page, nullptr, name);
        // A signal that already has an entry is skipped, so one saved twice appears at its first
        // place alone.
        if (!signal || signal->IsBus() || FindDispSig(*signal)) continue;
        // The entry is made for the head of the signal's group, so the name under which it was
        // saved has to be put back.
        AppendDispSig(group, NewDispSig(record, *signal->groupHead)).SetName(name);
    }
}

SavedSetup SetupOf(const TimingParent& window) {
    const TTIMINGREC& record = window.Timing();
    SavedSetup setup;
    setup.timeRes = record.axis.timeRes;
    setup.retainSpan = record.retainSpan;
    setup.window = {window.TimingWindowRect(), window.IsShown()};
    setup.paletteShown = EvlIsVisible();
    for (const auto& row : record.rows) {
        SavedRow saved;
        if (row->isGroup) saved.groupName = row->name;
        for (const TDISPSIG* bit : BitsOf(*row)) {
            // An entry without a signal has no page to look it up on, so it cannot be saved.
            if (bit->signal) saved.signals.push_back({bit->signal->page, bit->name});
        }
        setup.rows.push_back(std::move(saved));
    }
    return setup;
}

}  // namespace

bool ForceWindowOpen(CircuitRec& design) {
    if (TimingParent* window = WindowOf(&design)) {
        window->WINSHOWSTATE(EWINSHOW::Normal);
        return true;
    }
    // A saved setup wins even if its window was closed when saved. The fresh window below is for
    // designs where restoring fails.
    if (RestoreTimingSetup(design, OpenWindow::Always)) return true;

    TimingParent* window = StartTiming(design, {});
    if (!window) return false;
    if (design.timing.flags.Has(TimingFlag::AddAutomatically)) {
        AddSelectedSignals(window->Timing(), design, AddWhich::VisiblyNamed);
    }
    Present(*window);
    EvlShow();
    return true;
}

void SaveTimingSetup(const TimingParent& window) {
    CircuitRec& design = window.Timing().design;
    SavedSetup setup = SetupOf(window);
    // FitSetup shortens the setup in place and hands back the rows it took out, so the text must
    // be formatted afterwards.
    const std::vector<SavedRow> leftOut = FitSetup(setup, kMaxValueLength);
    const std::string text = FormatSetup(setup);
    // Unchanged text is not stored again, and the notice about left out rows is not repeated. A
    // missing attribute never equals the text, so the first save goes on to the store.
    if (SxmAttrGetObjValueByName(design, kSetupField) == text) return;
    if (!SxmAttrSetObjValueByName(design, kSetupField, text)) {
        return TimingError(ErrorCode::SetupNotStored);
    }
    if (leftOut.empty()) return;
    const auto nameOf = [](const SavedRow& row) {
        return row.groupName ? *row.groupName : row.signals.at(0).name;
    };
    // With 40 rows kept and 5 left out, the message gets 40, 45 and 5, then the names of the first
    // and last row left out.
    const size_t kept = setup.rows.size();
    NoticeLater(StrFormat(LoadTimingString(res::kRowsNotSaved), kept, kept + leftOut.size(),
                          leftOut.size(), nameOf(leftOut.front()), nameOf(leftOut.back())));
}

bool RestoreTimingSetup(CircuitRec& design, OpenWindow when) {
    const auto setup = ParseSetup(SxmAttrGetObjValueByName(design, kSetupField).value_or(""));
    if (!setup) return false;
    const SavedWindow saved = setup->window.value_or(SavedWindow{});
    // Tested before damage is reported, so a window that stays closed raises no message.
    if (!saved.shown && when == OpenWindow::IfSavedOpen) return false;
    if (setup->damaged) TimingError(ErrorCode::SetupDamaged);

    TimingParent* window = StartTiming(design, saved.rect);
    if (!window) return false;
    TTIMINGREC& record = window->Timing();
    record.axis.timeRes = setup->timeRes;
    record.retainSpan = setup->retainSpan;
    for (const SavedRow& row : setup->rows) RestoreRow(record, row);
    record.rebindDone = true;
    Present(*window);
    if (setup->paletteShown) EvlShow();
    // Counts the rows read from the setup, including those whose signals RestoreRow passed over.
    const size_t kept = setup->rows.size();
    if (setup->cutShort) {
        NoticeLater(StrFormat(LoadTimingString(res::kSetupCutShort), kept));
    } else if (setup->leftOut > 0) {
        NoticeLater(StrFormat(LoadTimingString(res::kRowsLeftOut), setup->leftOut, kept));
    }
    return true;
}

void DisplayRestart(TimingParent& window) {
    TTIMINGREC& record = window.Timing();
    const SimTime now = record.Now();
    // Without events the span falls back to the current time, which makes oldest equal to now and
    // hasHistory false below.
    const SimTime oldest = std::min(now, EventSpan(record).value_or(Interval{now, now}).start);
    // Puts the current time at the right edge, but goes no further back than the oldest event.
    // With now at 500 and a width of 200, an oldest event at 100 gives 300, and one at 450 gives
    // 450. The subtraction is done in 64 bits so that ClampedTime sees the true result.
    record.axis.leftTime = std::max(oldest, ClampedTime(int64_t{now} - record.TraceWidthTime()));
    record.lastPlotTime = now;
    const bool hasHistory = oldest < now;
    for (TDISPSIG* entry : AllDispSigs(record)) {
        // Where there is history, an entry's start can move forward to the oldest event but never
        // back, so a row added late does not claim earlier time.
        entry->startTime = hasHistory ? std::max(entry->startTime, oldest) : now;
        if (entry->signal && !hasHistory) {
            entry->signal->state->values.historyStart = entry->signal->state->values.newValue;
        }
    }
    window.UpdateTimingScrollBars();
    window.RepaintPanes();
}

void SetDisplayOn(TimingParent& window, bool on) {
    TTIMINGREC& record = window.Timing();
    // Switching on a display that is already on must not restart it, since that would move the
    // view.
    if (record.IsDisplayOn() == on) return;
    record.design.timing.flags.Set(TimingFlag::DisplayOn, on);
    if (on) {
        DisplayRestart(window);
    } else {
        window.RepaintPanes();
    }
}

}  // namespace timing
