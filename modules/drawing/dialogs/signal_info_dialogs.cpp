/*
 * Shows Get Info for a signal or a bus and applies the edited omit flag and line width. A nested
 * attribute dialog may rename the net and free the record, so NetDialog keeps a tracker handle,
 * and code reaches the record through Signal() or Head() each time. TSignalDialog only collects
 * its values; DoSignalDialog writes them after OK, if editing is allowed and the net still exists.
 */
#include "modules/drawing/dialogs/signal_info_dialogs.h"

#include "core/strings/bounded_string.h"
#include "modules/clients/records.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/dialogs/attribute_list_dialog.h"
#include "modules/drawing/dialogs/ok_cancel_dialog.h"
#include "modules/drawing/dialogs/pin_info_dialogs.h"
#include "modules/drawing/dialogs/signal_list_text.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/signals/signal_tracker.h"
#include "modules/drawing/undo/undo.h"
#include "modules/drawing/windows/page_view.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

// The order of the members matters, because they are initialised as declared: EditingLocked needs
// circuit, and Track needs a constructed tracker_.
class NetDialog : public OkCancelDialog {
public:
    explicit NetDialog(SignalRec& signal)
        : circuit(*signal.circuit),
          locked(EditingLocked(circuit, true)),
          handle_(tracker_.Track(signal)) {}

    // Null once the signal is gone.
    SignalRec* Signal() { return tracker_[handle_]; }
    // The record that speaks for the whole net, whose name, attributes and omit flag are shown.
    // Null when Signal() is.
    SignalRec* Head() { return Signal() ? Signal()->groupHead : nullptr; }

    CircuitRec& circuit;
    const bool locked;

protected:
    // Needs a living signal, as Head() is dereferenced without a test.
    void Refresh() override {
        CTLTITLESET(res::kInfoName, ShownSignalName(*Head()));
        CtlEnabledSet(res::kInfoAttributes, !locked);
    }
    void Changed(int id, const ControlInfo&) override {
        // Undo is cleared as soon as the nested dialog reports true, however this dialog ends.
        // Head() is then looked up afresh, and the window closes if the signal has gone, as there
        // is nothing left to show.
        if (id == res::kInfoAttributes && DoAttrObjDialog(*Head())) UndoClear(circuit);
        if (!Head()) WinDestroy();
    }

private:
    SignalTracker tracker_;
    SignalTracker::Handle handle_;
};

class TSignalDialog : public NetDialog {
public:
    TSignalDialog(SignalRec& signal, bool goTo) : NetDialog(signal), goTo_(goTo) {}

    // The base class is already constructed here, so Head() can be used.
    bool omit = Head()->flags.Has(SignalFlag::OmitFromReports);
    int lineWidth = 0;  // 0 while nothing was entered

private:
    void Fill() override {
        // Width and token belong to the piece that was picked, not to the group head.
        CTLTITLESET(res::kSignalInfoWidth, "%d", Signal()->width);
        CTLTITLESET(res::kSignalInfoToken, "%ld", Signal()->token);
        CtlEnabledSet(res::kSignalInfoWidth, !locked);
        if (!locked) FocusAndSelect(res::kSignalInfoWidth);
        DlgFitToControl(res::kCancel);
    }
    void Refresh() override {
        NetDialog::Refresh();
        CtlCheckedSet(res::kSignalInfoOmit, omit);
        CtlEnabledSet(res::kSignalInfoOmit, !locked);
    }
    void Changed(int id, const ControlInfo& info) override {
        if (id == res::kSignalInfoOmit) omit = !omit;
        if (id == res::kSignalInfoWidth) lineWidth = STRDEC2BIN(EditText(id, kMaxNumberText));
        // The return skips the base handler, because the dialog is already ending as with OK.
        if (id == res::kSignalInfoPinList && DoSigPinList(*Head(), nullptr, goTo_))
            return PressOk();
        NetDialog::Changed(id, info);
    }

    static constexpr size_t kMaxNumberText = 32;
    bool goTo_;
};

class TBusInfoDialog : public NetDialog {
public:
    using NetDialog::NetDialog;

private:
    void Refresh() override {
        NetDialog::Refresh();
        CTLTITLESET(res::kBusInfoMembers, BuildSignalListText(*Head()));
    }
};

}  // namespace

void DoSignalDialog(SignalRec& signal, bool goTo) {
    constexpr int kWidestLine = 254;
    TSignalDialog dialog(signal, goTo);
    if (!dialog.Ask(res::kSignalInfoDialog) || dialog.locked || !dialog.Head()) return;
    // Only the flag that the dialog shows: the others belong to each piece of the net.
    for (SignalRec& piece : GroupOf(*dialog.Head()))
        piece.flags.Set(SignalFlag::OmitFromReports, dialog.omit);
    SignalRec* shown = dialog.Signal();
    // Entries outside 1 to 254 are ignored without a message: 0 is the mark for no entry, and 300
    // would not fit the uint8_t below.
    if (shown && dialog.lineWidth >= 1 && dialog.lineWidth <= kWidestLine &&
        dialog.lineWidth != shown->width) {
        // The frame is handed over before the width and the segments change, so it still describes
        // the line as last drawn.
        SetCircuitUpdate(dialog.circuit, shown->page, shown->frame);
        shown->width = static_cast<uint8_t>(dialog.lineWidth);
        RebuildSignalSegments(dialog.circuit, *shown);
    }
    MarkDesignChanged(dialog.circuit, ChangeLevel::Definition);
    UndoClear(dialog.circuit);
}

void DoBusInfoDialog(SignalRec& bus) {
    TBusInfoDialog dialog(bus);
    if (dialog.Ask(res::kBusInfoDialog) && !dialog.locked) UndoClear(dialog.circuit);
}

}  // namespace drawing
