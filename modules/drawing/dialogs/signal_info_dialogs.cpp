#include "modules/drawing/dialogs/signal_info_dialogs.h"

#include "modules/clients/records.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/dialogs/attribute_list_dialog.h"
#include "modules/drawing/dialogs/ok_cancel_dialog.h"
#include "modules/drawing/dialogs/signal_list_text.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/signals/signal_tracker.h"
#include "modules/drawing/undo/undo.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

class NetDialog : public OkCancelDialog {
public:
    explicit NetDialog(SignalRec& signal)
        : circuit(*signal.circuit),
          locked(EditingLocked(circuit, true)),
          handle_(tracker_.Track(signal)) {}

    SignalRec* Head() { return tracker_[handle_] ? tracker_[handle_]->groupHead : nullptr; }

    CircuitRec& circuit;
    const bool locked;

protected:
    void Refresh() override {
        CTLTITLESET(res::kInfoName, ShownSignalName(*Head()));
        CtlEnabledSet(res::kInfoAttributes, !locked);
    }
    void Changed(int id, const ControlInfo&) override {
        if (id == res::kInfoAttributes && DoAttrObjDialog(*Head())) UndoClear(circuit);
        if (!Head()) WinDestroy();
    }

private:
    SignalTracker tracker_;
    SignalTracker::Handle handle_;
};

class TSignalDialog : public NetDialog {
public:
    using NetDialog::NetDialog;
    bool omit = Head()->flags.Has(SignalFlag::OmitFromReports);

private:
    void Refresh() override {
        NetDialog::Refresh();
        CtlCheckedSet(res::kSignalInfoOmit, omit);
        CtlEnabledSet(res::kSignalInfoOmit, !locked);
    }
    void Changed(int id, const ControlInfo& info) override {
        if (id == res::kSignalInfoOmit) omit = !omit;
        NetDialog::Changed(id, info);
    }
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

void DoSignalDialog(SignalRec& signal) {
    TSignalDialog dialog(signal);
    if (!dialog.Ask(res::kSignalInfoDialog) || dialog.locked) return;
    for (SignalRec& piece : GroupOf(*dialog.Head()))
        piece.flags.Set(SignalFlag::OmitFromReports, dialog.omit);
    MarkDesignChanged(dialog.circuit, ChangeLevel::Definition);
    UndoClear(dialog.circuit);
}

void DoBusInfoDialog(SignalRec& bus) {
    TBusInfoDialog dialog(bus);
    if (dialog.Ask(res::kBusInfoDialog) && !dialog.locked) UndoClear(dialog.circuit);
}

}  // namespace drawing
