/*
 * Shows the value of a signal or pin through the shape of the cursor, and lets keys put a value on
 * it. ProbeToolDown picks the net, and perhaps a pin, that a ProbeDrag then keeps until it ends.
 * Step reads the value again from time to time, while Key looks the character up in a table and
 * sends an event through the simulator link. Forcing a value does not touch the cursor; the effect
 * shows when a later Step reads the net or pin.
 */
#include "modules/drawing/mouse/probe_tool.h"

#include <string_view>

#include "framework/controls/cursors.h"
#include "modules/clients/records.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/selection/hit_tests.h"
#include "modules/drawing/signals/signal_hit_test.h"
#include "platform/application.h"

namespace drawing {
namespace {

// In place of a pin number, when a value is put on a signal itself.
constexpr int kPlainValue = 0;
// Negative, because these codes travel in the argument that otherwise carries a pin's index.
constexpr int kStick = -1;
constexpr int kRelease = -2;

// Each character in keys triggers its row, so both cases of a letter are listed. A row without a
// code sends a plain value: 1 puts High on the signal once, while H sends High with kStick.
constexpr struct {
    std::string_view keys;
    EvlValue value;
    int code = kPlainValue;
} kProbeKeys[] = {
    {" ", EvlValue::HighZ, kRelease}, {"0", EvlValue::Low},           {"1", EvlValue::High},
    {"Cc", EvlValue::Conflict},       {"Hh", EvlValue::High, kStick}, {"Ll", EvlValue::Low, kStick},
    {"Xx", EvlValue::Unknown},        {"Zz", EvlValue::HighZ},
};

// Weak values share the cursor of their strong counterparts; what is not listed, Unknown among it,
// shows as undetermined.
int ProbeCursor(EvlValue value) {
    using enum EvlValue;
    switch (value) {
        case Low:
        case WeakLow: return kCursorProbeLow;
        case High:
        case WeakHigh: return kCursorProbeHigh;
        case HighZ: return kCursorProbeUndriven;
        case Conflict:
        case WeakConflict: return kCursorProbeConflict;
        default: return kCursorProbeUndetermined;
    }
}

class ProbeDrag : public Drag {
public:
    ProbeDrag(const PageView& view, SignalRec& net, PinRec* pin)
        : Drag(view), net_(net), pin_(pin) {
        ShowValue();
    }

    DragMode Mode() const override { return DragMode::dPROBE; }

    Next Step(const Pointer&) override {
        // With a delay of 50 and the cursor set at 1000, a Step at 1040 leaves it alone and one at
        // 1050 reads the value again.
        if (static_cast<int>(TMRELAPSE() - shownAt_) >= delay_) ShowValue();
        return Next::GoOn;
    }

    bool Key(int code) override {
        for (const auto& entry : kProbeKeys) {
            for (const char key : entry.keys) {
                if (key != code) continue;
                // The key counts as used even if Force answers only with a beep.
                Force(entry.value, entry.code);
                return true;
            }
        }
        return false;
    }

    void Finish() override { SetCursorMode(CurrentCursorMode()); }

private:
    EvlValue Value() const {
        // Without a pin the net's own value counts. An input pin shows what it receives, and other
        // pins, including one without a type, show what they drive.
        if (!pin_) return net_.state->values.newValue;
        const TypePinRec* typePin = pin_->TypePin();
        return typePin && PinTypeIsInput(typePin->pinType) == 1 ? pin_->values->newInput
                                                                : pin_->values->driven;
    }

    void ShowValue() {
        shownAt_ = TMRELAPSE();
        SetOneWindowCursor(ProbeCursor(Value()));
    }

    void Force(EvlValue value, int code) {
        // A stick is not available on a pin: H there beeps and goes on as a plain High.
        if (pin_ && code == kStick) {
            platform::Beep();
            code = kPlainValue;
        }
        // A stuck net refuses plain values, so on a bare net only the stick and release keys still
        // get through.
        if (code == kPlainValue && net_.flags.Has(SignalFlag::Stuck)) return platform::Beep();
        CallEvlSetUpSignalEvent(&net_, pin_ ? pin_->device : nullptr, pin_ ? pin_->index : code,
                                value, 0);
    }

    SignalRec& net_;
    PinRec* pin_;
    int delay_ = ReadProbeDelay();
    uint32_t shownAt_ = 0;
};

}  // namespace

DragPtr ProbeToolDown(const PageView& view, LPNT point) {
    const SignalHit hit =
        HitTestSignals(view.circuit, view.number, point,
                       {{HitFlag::PlainSignals, HitFlag::PinStubs, HitFlag::NearMiss}});
    if (!hit) return nullptr;
    const Function function = FunctionCodeOf(hit.pin);
    // Pins of breakouts and page connectors are dropped, so the net itself is probed there. Taking
    // the group's head gives the signals of one group the same value.
    const bool passesOn = function == Function::Breakout || function == Function::PageConnector;
    return std::make_unique<ProbeDrag>(view, *hit.signal->groupHead, passesOn ? nullptr : hit.pin);
}

void AttrToolDown(const PageView& view, LPNT point) {
    using enum HitFlag;
    if (!FindDeviceAt(view.circuit, view.number, point, true) &&
        !HitTestSignals(view.circuit, view.number, point,
                        {{Buses, PlainSignals, Attributes, PinStubs, NearMiss}})) {
        platform::Beep();
    }
}

}  // namespace drawing
