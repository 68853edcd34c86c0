/*
 * One dialog edits the two delays of a clock, a one-shot or a setup-and-hold device, and a row of
 * kGenerators supplies its texts and its drawing function. The delays are copied from the wiring
 * into first_ and second_, which the fields update when they lose focus and from which the preview
 * is drawn. The device itself changes only in Store, when OK is chosen.
 */
#include "modules/simulator/dialogs/clock_dialog.h"

#include <algorithm>
#include <array>
#include <vector>

#include "modules/clients/device_records.h"
#include "modules/simulator/dialogs/modal_dialog.h"
#include "modules/simulator/dialogs/waveform_preview.h"
#include "modules/simulator/engine/attribute_values.h"
#include "modules/simulator/engine/set_up.h"
#include "modules/simulator/engine/text_reader.h"
#include "modules/simulator/engine/wiring.h"
#include "resources/simulator/ids.h"

namespace simulator {
namespace {

using Band = WaveformPreview::Band;

constexpr int kLongestInPixels = 50;

void DrawClock(WaveformPreview& preview, int low, int high) {
    // With both lengths zero the loop below would never advance.
    if (low + high == 0) return preview.Shade(Band::Middle, 0, preview.Width());
    std::vector<int> edges;
    // The trace begins low. Lengths of 20 and 30 give a rise at 20, a fall at 50 and the next rise
    // at 70.
    for (int rise = low; rise < preview.Width(); rise += high + low) {
        edges.insert(edges.end(), {rise, rise + high});
    }
    preview.Trace(Band::Middle, edges);
}

void DrawOneShot(WaveformPreview& preview, int delay, int width) {
    // This centres the span from trigger to end of pulse. In a width of 200, a delay of 20 and a
    // pulse of 50 put the trigger at 65 and the pulse from 85 to 135.
    const int trigger = (preview.Width() - delay - width) / 2;
    preview.Trace(Band::Upper, std::array{trigger});
    preview.Trace(Band::Lower, std::array{trigger + delay, trigger + delay + width});
}

void DrawSetupAndHold(WaveformPreview& preview, int hold, int setup) {
    const int edge = preview.Width() / 2;
    preview.Trace(Band::Upper, std::array{edge});
    preview.Trace(Band::Lower, {});
    // Setup reaches back from the clock edge and hold reaches forward. Hold comes first in the
    // parameters because it is the device's first delay.
    preview.Shade(Band::Lower, edge - setup, edge + hold);
}

struct Generator {
    Function function;
    const char* title;
    const char* caption;
    const char* firstLabel;
    const char* secondLabel;
    void (*draw)(WaveformPreview& preview, int first, int second);
};

// A row here is also what makes HasClockDialog true for a function. The labels and the draw
// parameters must keep the order of delay1 and delay2.
constexpr Generator kGenerators[] = {
    {Function::Clock, "Clock Parameters", "Clock Waveform", "Low", "High", DrawClock},
    {Function::OneShot, "One Shot Parameters", "One Shot Waveform", "Delay", "Width", DrawOneShot},
    {Function::SetupAndHold, "Setup/Hold Parameters", "Setup/Hold Waveform", "Hold", "Setup",
     DrawSetupAndHold},
};

const Generator* GeneratorOf(Function function) {
    for (const Generator& generator : kGenerators) {
        if (generator.function == function) return &generator;
    }
    return nullptr;
}

class TClockDLOG : public ModalDialog {
public:
    // The function must have a row in kGenerators, since the result of GeneratorOf is dereferenced
    // unchecked; callers can ask HasClockDialog first.
    explicit TClockDLOG(DeviceRec& device)
        : device_(device),
          generator_(*GeneratorOf(device.type->function)),
          first_(device.wiring.delay1),
          second_(device.wiring.delay2) {}

    void WinCreateDone() override {
        WINTITLESET(generator_.title);
        CTLTITLESET(res::kClockCaption, generator_.caption);
        CTLTITLESET(res::kClockFirstLabel, generator_.firstLabel);
        CTLTITLESET(res::kClockSecondLabel, generator_.secondLabel);
        CTLTITLESET(res::kClockFirst, "%u", first_);
        CTLTITLESET(res::kClockSecond, "%u", second_);
        StartIn(res::kClockFirst);
    }

    void WinUpdate(const LRCT& area) override {
        WinWindow::WinUpdate(area);
        // Both delays are divided by one scale, so their proportion is kept, though a much shorter
        // one can round down to 0 pixels.
        const int scale = PreviewScale(std::max(first_, second_), kLongestInPixels);
        WaveformPreview preview(*this, res::kClockPreview);
        generator_.draw(preview, first_ / scale, second_ / scale);
    }

    void WINCONTROL(int id, const ControlInfo& info) override {
        if (LostFocus(info)) {
            ReadFields();
            WINRECTINVALIDATE();
        }
        if (id == res::kOk) Store();
        if (id == res::kOk || id == res::kCancel) Close();
    }

private:
    void ReadFields() {
        // Text that is no number from 1 to kMaxDelay leaves the former value in place.
        first_ = NumberInField(CTLTITLEGET(res::kClockFirst), 1, kMaxDelay).value_or(first_);
        second_ = NumberInField(CTLTITLEGET(res::kClockSecond), 1, kMaxDelay).value_or(second_);
    }

    void Store() {
        // The fields are read again because OK may arrive while one of them still has the focus.
        ReadFields();
        device_.delay1 = static_cast<int16_t>(first_);
        device_.delay2 = static_cast<int16_t>(second_);
        EvlWriteDeviceDelay(device_);
        // The wiring holds delays of its own, apart from those just stored in the record, so it
        // has to be built anew.
        ForgetWiring();
    }

    DeviceRec& device_;
    const Generator& generator_;
    int first_;
    int second_;
};

}  // namespace

bool HasClockDialog(Function function) { return GeneratorOf(function) != nullptr; }

void RunClockDialog(DeviceRec& device) {
    // The dialog's constructor reads the delays from the wiring, so both calls have to come before
    // it.
    SetUpIfNeeded(device);
    WireDelays(device);
    TClockDLOG(device).Run(res::kClockDialog);
}

}  // namespace simulator
