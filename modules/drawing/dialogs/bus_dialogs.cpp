/*
 * Runs the dialogs that make a breakout, add members to a bus, and match the member pins of a bus
 * pin to the signals of its bus. The first two act on the typed list as soon as it is accepted.
 * The bus pin dialog instead rearranges rows of its own and writes the connections to the drawing
 * in Store, which runs only after OK. The dialogs it opens work on the drawing at once, so its
 * rows must be brought up to date after them.
 */
#include "modules/drawing/dialogs/bus_dialogs.h"

#include <algorithm>
#include <set>

#include "core/strings/bounded_string.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/dialogs/alerts.h"
#include "modules/drawing/dialogs/breakout_type.h"
#include "modules/drawing/dialogs/ok_cancel_dialog.h"
#include "modules/drawing/dialogs/pin_info_dialogs.h"
#include "modules/drawing/dialogs/signal_info_dialogs.h"
#include "modules/drawing/dialogs/signal_list_text.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/naming/name_series.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/signals/joining.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/signals/signal_lists.h"
#include "modules/drawing/signals/signal_names.h"
#include "modules/drawing/signals/splitting.h"
#include "modules/drawing/undo/undo.h"
#include "modules/drawing/windows/page_view.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

class SignalListDialog : public OkCancelDialog {
protected:
    // Empty when it is too long.
    std::string ListText() const {
        // A text of 513 characters still passes. A longer one is dropped whole, since a cut could
        // leave half a name at the end.
        constexpr int kMaxLength = 513;
        return TXTCHARCOUNT(res::kSignalListEdit) <= kMaxLength ? TXTGET(res::kSignalListEdit) : "";
    }
    void Fill() override { TXTCRTYPESET(res::kSignalListEdit, EWINTXTCRTYPE::Navigate); }
    void Refresh() override { CtlEnabledSet(res::kOk, TXTCHARCOUNT(res::kSignalListEdit) > 0); }
    void Shown() override { FocusAndSelect(res::kSignalListEdit); }
};

// Offers the list of the one selected object: a signal, a bus pin, or a breakout, whose pin 1 is
// its bus. FindCurrentSelection has to run before lastSelected is read.
std::string SelectedBusText(CircuitRec& circuit) {
    if (circuit.selectedCount != 1) return {};
    FindCurrentSelection(circuit);
    const Record* object = circuit.lastSelected;
    if (const auto* signal = As<SignalRec>(object)) return BuildSignalListText(*signal->groupHead);
    const PinRec* pin = As<PinRec>(object);
    if (!pin && FunctionCodeOf(object) == Function::Breakout) pin = SourceDeviceOf(object)->Pin(1);
    return pin && pin->TypePin()->pinType == PinType::Bus ? BuildSignalListText(*pin) : "";
}

class BreakoutDialog : public SignalListDialog {
public:
    explicit BreakoutDialog(CircuitRec& circuit) : circuit_(circuit) {}

    // Set by Accept, so it is of use only after Ask has returned true.
    DevTypeRec* type = nullptr;

private:
    void Fill() override {
        SignalListDialog::Fill();
        SetTextEdit(res::kSignalListEdit, SelectedBusText(circuit_));
        CTLTITLESET(res::kBreakoutSpacing, std::to_string(Settings().busPinSpacing / kGridStep));
    }
    bool Accept() override {
        constexpr int kMaxSteps = 99;
        const int steps = STRDEC2BIN(CTLTITLEGET(res::kBreakoutSpacing));
        // Stored before the type is made, because MakeBreakoutType reads the spacing from the
        // settings. A number outside 1 to 99 leaves the old spacing in force, and a new spacing
        // stays even if the list is then refused.
        if (steps >= 1 && steps <= kMaxSteps) Settings().busPinSpacing = steps * kGridStep;
        type = MakeBreakoutType(circuit_, ListText());
        if (type) return true;
        AlertRes(res::kBreakoutListInvalid);
        FocusAndSelect(res::kSignalListEdit);
        return false;
    }

    CircuitRec& circuit_;
};

class AddBusSigsDialog : public SignalListDialog {
public:
    explicit AddBusSigsDialog(SignalRec& bus) : bus_(bus) {}

private:
    bool Accept() override {
        // One name that merges is enough for success. The others are still tried, and a name that
        // fails does not take back those before it.
        bool added = false;
        for (const std::string& name : ParseSignalList(ListText()))
            added |= MergeBusSignal(bus_, nullptr, name) != nullptr;
        return added;
    }

    SignalRec& bus_;
};

// Members go by their names, which are unique in a bus: the nested dialogs may free their records.
// Row n of the signal list is the signal of pin n; the unassigned members follow.
class BusPinDialog : public OkCancelDialog {
public:
    explicit BusPinDialog(PinRec& pin) : pin_(pin), pins_(MemberPins(pin)) {
        const AttrEntry* annotation = AttrFindEntryByNum(pin.attributes, kFieldBusInfo);
        annotated_ = annotation && annotation->IsShown();
        ReadConnections();
    }

    void Store() {
        CircuitRec& circuit = *pin_.device->circuit;
        // Only the rows beside a pin are connected; the unassigned members after them are left
        // out. Members are cleared away after this loop, not during it: when two pins swap A and
        // B, A can be without a pin until the second row is done.
        for (size_t row = 0; row < pins_.size(); ++row)
            Connect(circuit, *pins_[row], signals_[row]);
        if (annotated_) {
            AttrSetObjValue(pin_, kFieldBusInfo, BuildSignalListText(pin_),
                            {.frame = 0, .flags = AttrFlag::FrameLocked});
        } else {
            AttrRemoveObjField(pin_, kFieldBusInfo);
        }
        // Each piece of a member that has lost its last pin goes, even one that shows its name
        // or that is joined to pieces elsewhere: without pins or wires it belongs to nothing.
        for (SignalRec* member : Snapshot(MembersOf(Bus()))) {
            for (SignalRec* piece : Snapshot(GroupOf(*member))) {
                if (!piece->firstPin && !piece->segments) DisposeSignalRecord(circuit, *piece);
            }
        }
        UndoClear(circuit);
        MarkDesignChanged(circuit, ChangeLevel::Structure);
        SetCircuitUpdate(circuit, kUpdateEveryView, {});
    }

private:
    SignalRec& Bus() const { return *pin_.signal->groupHead; }

    // Rows hold the member signals themselves, not their names: a member need not have a name,
    // and two may show the same text.
    bool IsMember(const SignalRec* signal) const {
        for (const SignalRec& member : MembersOf(Bus())) {
            if (&member == signal) return true;
        }
        return false;
    }

    static std::string NameOf(const SignalRec* signal) {
        return signal ? SignalName(*signal) : std::string();
    }

    void Connect(CircuitRec& circuit, PinRec& pin, SignalRec* signal) const {
        // The member test comes first and also stops a null row, so *signal below is never reached
        // through null. A pin already on its signal is left alone.
        if (!IsMember(signal) || (pin.signal && pin.signal->groupHead == signal)) return;
        if (pin.signal) DetachPin(circuit, pin, false, RedrawMode::None);
        MovePinToSignal(pin, *signal);
    }

    void ReadConnections() {
        signals_.clear();
        for (const PinRec* pin : pins_)
            signals_.push_back(pin->signal ? pin->signal->groupHead : nullptr);
        AddUnassigned();
    }

    // Adds at the end only, so joins made in the rows but not yet stored are kept.
    void AddUnassigned() {
        for (SignalRec& member : MembersOf(Bus())) {
            if (std::find(signals_.begin(), signals_.end(), &member) == signals_.end())
                signals_.push_back(&member);
        }
    }

    void Fill() override {
        int row = 0;
        for (const PinRec* pin : pins_)
            CTLLISTITEMADD(res::kBusPinPins, row++, pin->TypePin()->name);
        ShowSignals();
    }

    void ShowSignals() {
        CTLLISTCLEAR(res::kBusPinSignals);
        int row = 0;
        for (const SignalRec* signal : signals_) {
            const std::string name = NameOf(signal);
            CTLLISTITEMADD(res::kBusPinSignals, row++, name.empty() ? "#unnamed" : name);
        }
        // Selects the signal beside the selected pin. The row exists because signals_ has at least
        // as many rows as pins_.
        if (const int pin = SelectedRow(res::kBusPinPins); pin >= 0)
            CTLLISTITEMSELECTEDSET(res::kBusPinSignals, pin);
    }

    void Refresh() override {
        const bool pin = SelectedRow(res::kBusPinPins) >= 0;
        const bool signal = SelectedRow(res::kBusPinSignals) >= 0;
        CtlEnabledSet(res::kBusPinPinInfo, pin);
        CtlEnabledSet(res::kBusPinSignalInfo, signal);
        CtlEnabledSet(res::kBusPinJoin, pin && signal);
        CtlEnabledSet(res::kBusPinJoinSequential, pin && signal);
        CtlCheckedSet(res::kBusPinAnnotation, annotated_);
    }

    // Joins the selected pair, then goes on to the next number of both names: from D0 and A4 to D1
    // and A5, and so on. A name that is not found gives the index past the end, which stops the
    // loop, as does a signal without a name.
    void JoinSequential(size_t pin, size_t signal) {
        // A name that fills its length can come round again.
        std::set<size_t> joined;
        while (pin < pins_.size() && signal < signals_.size() &&
               !NameOf(signals_[signal]).empty() && joined.insert(pin).second) {
            std::swap(signals_[pin], signals_[signal]);
            const std::string pinName =
                NextNumberedName(pins_[pin]->TypePin()->name, kMaxNameLength);
            // After the swap the signal just joined is in the pin's row, so its name is read from
            // there.
            const std::string signalName = NextNumberedName(NameOf(signals_[pin]), kMaxNameLength);
            const auto nextPin = std::find_if(pins_.begin(), pins_.end(), [&](const PinRec* p) {
                return p->TypePin()->name == pinName;
            });
            pin = static_cast<size_t>(nextPin - pins_.begin());
            const auto nextSignal =
                std::find_if(signals_.begin(), signals_.end(),
                             [&](const SignalRec* s) { return s && NameOf(s) == signalName; });
            signal = static_cast<size_t>(nextSignal - signals_.begin());
        }
    }

    void ShowSignalInfo(SignalRec* signal) {
        if (!signal) return;
        DoSignalDialog(*signal, false);
        // The dialog may merge or remove signals; start again from the drawing if any row
        // no longer names a live signal.
        const bool stale = std::any_of(signals_.begin(), signals_.end(), [&](SignalRec* s) {
            if (!s || IsMember(s)) return false;
            return std::none_of(pins_.begin(), pins_.end(), [&](const PinRec* p) {
                return p->signal && p->signal->groupHead == s;
            });
        });
        if (stale) ReadConnections();
    }

    void Changed(int id, const ControlInfo&) override {
        // With no row selected the negative result becomes a huge index. The cases that index with
        // it belong to buttons that Refresh disables then, and JoinSequential checks its bounds.
        const auto pin = static_cast<size_t>(SelectedRow(res::kBusPinPins));
        const auto signal = static_cast<size_t>(SelectedRow(res::kBusPinSignals));
        switch (id) {
            // Returns before ShowSignals, which would move the selection back to the row of the
            // selected pin. A click in the pin list has no case, and so falls through to have its
            // signal selected.
            case res::kBusPinSignals: return;
            case res::kBusPinAnnotation: annotated_ = !annotated_; return;
            case res::kBusPinPinInfo: DoPinInfoDialog(*pins_[pin], false); break;
            case res::kBusPinSignalInfo: ShowSignalInfo(signals_[signal]); break;
            case res::kBusPinJoin: std::swap(signals_[pin], signals_[signal]); break;
            case res::kBusPinJoinSequential: JoinSequential(pin, signal); break;
            case res::kBusPinAddSignals:
                if (DoAddBusSigsDialog(Bus())) AddUnassigned();
                break;
        }
        ShowSignals();
    }

    PinRec& pin_;
    // Fixed when the dialog opens; row n of signals_ belongs to pins_[n].
    std::vector<PinRec*> pins_;
    std::vector<SignalRec*> signals_;
    bool annotated_ = false;
};

}  // namespace

DevTypeRec* DoBreakoutDialog(CircuitRec& circuit) {
    BreakoutDialog dialog(circuit);
    return dialog.Ask(res::kBreakoutDialog) ? dialog.type : nullptr;
}

bool DoAddBusSigsDialog(SignalRec& bus) {
    if (!AddBusSigsDialog(bus).Ask(res::kAddBusSignalsDialog)) return false;
    MarkDesignChanged(*bus.circuit, ChangeLevel::Structure);
    return true;
}

void DoBusPinDialog(PinRec& pin) {
    // The dialog follows pin.signal to the bus as it is built, so this test has to come before it.
    if (!pin.signal || !pin.signal->IsBus()) return;
    BusPinDialog dialog(pin);
    if (dialog.Ask(res::kBusPinDialog)) dialog.Store();
}

}  // namespace drawing
