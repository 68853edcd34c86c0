/*
 * Sticks or releases a set of nets by scheduling events for them, not by changing the nets
 * directly. A radio button picks the set, and Choose collects it anew and shows its counts. The
 * action buttons then go through the nets collected last, and close the dialog.
 */
#include "modules/simulator/dialogs/stuck_dialog.h"

#include <vector>

#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/simulator/dialogs/modal_dialog.h"
#include "modules/simulator/engine/event_list.h"
#include "modules/simulator/engine/internal_error.h"
#include "resources/simulator/ids.h"

namespace simulator {
namespace {

// The set is named by its radio button.
std::vector<AnySignal*> NetsOfSet(CircuitRec& circuit, int set) {
    // Without a change below, these options serve for the choice of the current circuit.
    ScanOptions options = {.flags = ScanFlag::EvenIfFlat};
    if (set == res::kStuckDesign) options.scope = ScanScope::Design;
    if (set == res::kStuckSelected) options.flags.Set(ScanFlag::SelectedOnly);
    std::vector<AnySignal*> nets;
    const bool scanned = SxmScanObjects(&circuit, ScanKind::Signals, options, [&](Record& object) {
        if (auto* signal = object.as<AnySignal>()) nets.push_back(&NetHead(*signal));
        return true;
    });
    // A failed scan is recorded, but the nets found until then are still returned.
    if (!scanned) RecordError(Location::StuckCountFailed);
    return nets;
}

bool IsStuck(const AnySignal& net) { return net.flags.Has(SignalFlag::Stuck); }

class TStuckDLOG : public ModalDialog {
public:
    explicit TStuckDLOG(CircuitRec& circuit) : circuit_(circuit) {}

    void WinCreateDone() override {
        Choose(res::kStuckSelected);
        // With nothing selected, the whole circuit is the more useful set to start from.
        if (nets_.empty()) Choose(res::kStuckCircuit);
    }

    void WINCONTROL(int id, const ControlInfo&) override {
        if (id == res::kStuckSelected || id == res::kStuckCircuit || id == res::kStuckDesign) {
            return Choose(id);
        }
        // A button that is none of the three actions matches nothing here and just closes the
        // dialog. Nets already stuck can be stuck again at the other level, while releasing skips
        // those that are not stuck.
        for (AnySignal* net : nets_) {
            if (id == res::kUnstick && IsStuck(*net)) {
                // Goes to the net's own circuit, since a set taken from the design may span
                // several.
                EvlSchedule(*net->circuit, 0, {.target = net, .pin = kEvlReleasePin});
            } else if (id == res::kStickLow || id == res::kStickHigh) {
                const EvlValue level = Level(id == res::kStickHigh);
                EvlSchedule(*net->circuit, 0, {.target = net, .pin = kEvlStickPin, .value = level});
            }
        }
        Close();
    }

private:
    void Choose(int set) {
        nets_ = NetsOfSet(circuit_, set);
        CTLRADIOSET(set);
        CTLTITLESET(res::kStuckCount, "Number of signals selected: %ld", nets_.size());
        CTLTITLESET(res::kStuckLevels, "Number stuck high: %ld  Number stuck low: %ld",
                    CountStuckAt(kHigh), CountStuckAt(kLow));
    }

    int CountStuckAt(EvlValue level) const {
        int count = 0;
        // The state is read for stuck nets only; one stuck at a value other than this level adds
        // nothing.
        for (const AnySignal* net : nets_)
            count += IsStuck(*net) && net->state->values.oldValue == level;
        return count;
    }

    CircuitRec& circuit_;
    std::vector<AnySignal*> nets_;
};

}  // namespace

void StickSignalsCommand(CircuitRec& circuit) { TStuckDLOG(circuit).Run(res::kStuckDialog); }

}  // namespace simulator
