/*
 * Switches circuits in and out of the simulation by a flag on each. The dialog offers the choices
 * that make sense for the present scope, keeps the chosen radio button in choice_, and on OK turns
 * it into calls of SetScope. That visits a circuit and those below it, and marks the nets around
 * the ports of each whose change may matter to its parent.
 */
#include "modules/simulator/dialogs/scope_dialog.h"

#include "modules/simulator/dialogs/modal_dialog.h"
#include "modules/simulator/dialogs/parameters_command.h"
#include "modules/simulator/engine/set_up.h"
#include "modules/simulator/engine/structure.h"
#include "modules/simulator/engine/wiring.h"
#include "modules/simulator/engine/work_queues.h"
#include "resources/simulator/ids.h"

namespace simulator {
namespace {

// The nets on both sides of the circuit's ports have gained or lost their drivers.
void MarkNetsAtPorts(CircuitRec& circuit, AnyDevice& owner) {
    Wire(circuit);
    ForEachNet(circuit, [](AnySignal& net) {
        if (net.flags.Has(SignalFlag::OnSwitch)) EvlMarkNet(net);
    });
    // Pins are numbered from 1, and one without a net is passed over.
    for (int index = 1; index <= PinCountOf(owner); ++index) {
        if (AnySignal* net = NetOfPin(owner, index)) EvlMarkNet(*net);
    }
}

void SETCCTSCOPE(CircuitRec& circuit, bool simulated) {
    // Setting it up later would put it back in scope.
    EvlSetUpCircuit(circuit);
    // Taken before the flag is changed, because it compares the former state with the new one. A
    // circuit that was out and stays out drives nothing new, so its nets need no marking.
    const bool staysOff = !simulated && !InScope(circuit);
    circuit.flags.Set(CircuitFlag::OutOfScope, !simulated);
    // A circuit without a parent device has no ports to mark.
    if (circuit.parentDevice && !staysOff) MarkNetsAtPorts(circuit, *circuit.parentDevice);
}

class TScopeDLOG : public ModalDialog {
public:
    explicit TScopeDLOG(CircuitRec& circuit) : circuit_(circuit) {
        if (const DeviceRec* device = OnlySelectedDevice(circuit)) inner_ = device->subCircuit;
    }

    void WinCreateDone() override {
        const AnyDevice* owner = circuit_.parentDevice;
        const bool aboveIsOn = owner && InScope(*owner->circuit);
        CtlEnabledSet(res::kScopeDisableAbove, aboveIsOn);
        CtlEnabledSet(res::kScopeDisableInner, inner_ && InScope(*inner_));
        CtlEnabledSet(res::kScopeEnableInner, inner_ && !InScope(*inner_));
        // Proposes the opposite of the inner circuit's present state; without one, isolating this
        // circuit comes next, and enabling everything is the fallback.
        if (inner_) {
            choice_ = InScope(*inner_) ? res::kScopeDisableInner : res::kScopeEnableInner;
        } else if (aboveIsOn) {
            choice_ = res::kScopeDisableAbove;
        }
        CTLRADIOSET(choice_);
    }

    void WINCONTROL(int id, const ControlInfo&) override {
        if (id == res::kOk) Apply();
        if (id == res::kOk || id == res::kCancel) return Close();
        choice_ = id;
        CTLRADIOSET(choice_);
    }

private:
    void Apply() {
        if (choice_ == res::kScopeEnableAll) {
            SetScope(*circuit_.design, true);
        } else if (choice_ == res::kScopeDisableAbove) {
            // The order matters: this circuit is part of the design, so switching the design off
            // last would take it out again.
            SetScope(*circuit_.design, false);
            SetScope(circuit_, true);
        } else if (inner_) {
            SetScope(*inner_, choice_ == res::kScopeEnableInner);
        }
    }

    CircuitRec& circuit_;
    CircuitRec* inner_ = nullptr;  // Of the selected device.
    int choice_ = res::kScopeEnableAll;
};

}  // namespace

void SetScope(CircuitRec& circuit, bool simulated) {
    ForEachCircuitFrom(circuit, [&](CircuitRec& each) { SETCCTSCOPE(each, simulated); });
}

void ScopeCommand(CircuitRec& circuit) { TScopeDLOG(circuit).Run(res::kScopeDialog); }

}  // namespace simulator
