/*
 * Edits a working copy of the surveyed delays, which reaches the circuit only through OK. Either
 * the device range or the pin range is edited at a time, and the field and buttons act on that
 * one. A control event goes through WINCONTROL, which reads the field, changes the range and
 * refreshes the controls; the refresh also invalidates the window, so that WinUpdate draws the
 * waveforms anew.
 */
#include "modules/simulator/dialogs/delay_dialog.h"

#include <array>
#include <string>

#include "modules/simulator/dialogs/modal_dialog.h"
#include "modules/simulator/dialogs/waveform_preview.h"
#include "modules/simulator/engine/text_reader.h"
#include "resources/simulator/ids.h"

namespace simulator {
namespace {

constexpr int kLongestInPixels = 100;

class TDelayDLOG : public ModalDialog {
public:
    TDelayDLOG(CircuitRec& circuit, const TDELAYREC& survey)
        : circuit_(circuit), delays_(survey), editsPins_(survey.devices.count == 0) {}

    void WinCreateDone() override {
        CtlEnabledSet(res::kDelayDevices, delays_.devices.count > 0);
        CtlEnabledSet(res::kDelayPins, delays_.pins.count > 0);
        Refresh();
        StartIn(res::kDelayValue);
    }

    // Centres the stretch from the input's edge to the latest output edge. With delays from 100 to
    // 300 the scale is 4, so the output may change from 25 to 75 pixels after the input.
    void WinUpdate(const LRCT& area) override {
        using Band = WaveformPreview::Band;
        WinWindow::WinUpdate(area);
        const int scale = PreviewScale(Range().longest, kLongestInPixels);
        WaveformPreview preview(*this, res::kDelayPreview);
        const int input = (preview.Width() - Range().longest / scale) / 2;
        const int earliest = input + Range().shortest / scale;
        const int latest = input + Range().longest / scale;
        preview.Trace(Band::Upper, std::array{input});
        preview.Trace(Band::Lower, std::array{earliest});
        if (earliest < latest) preview.Shade(Band::Lower, earliest, latest);
    }

    void WINCONTROL(int id, const ControlInfo& info) override {
        if (id == res::kCancel) return Close();
        if (id == res::kDelayValue && !LostFocus(info)) return;
        // Comes before the switch, so that a number just typed goes to the range it was typed for,
        // even when this event selects the other one or is OK.
        ReadField();
        switch (id) {
            case res::kOk: ApplyDelays(circuit_, delays_); return Close();
            case res::kDelayDevices:
            case res::kDelayPins: editsPins_ = id == res::kDelayPins; break;
            case res::kDelayAdd:
            case res::kDelaySubtract: Range().Add(id == res::kDelayAdd ? 1 : -1); break;
            case res::kDelayOne:
            case res::kDelayZero: Range().Set(id == res::kDelayOne ? 1 : 0); break;
            default: break;
        }
        Refresh();
    }

private:
    DelayRange& Range() { return editsPins_ ? delays_.pins : delays_.devices; }

    void ReadField() {
        // If the field gives no number, the range keeps both ends; Set would level delays that
        // differ.
        if (const auto delay = NumberInField(CTLTITLEGET(res::kDelayValue), 0, kMaxDelay - 1)) {
            Range().Set(*delay);
        }
    }

    void Refresh() {
        const DelayRange& range = Range();
        CTLRADIOSET(editsPins_ ? res::kDelayPins : res::kDelayDevices);
        CTLTITLESET(res::kDelayValue,
                    range.shortest == range.longest ? std::to_string(range.shortest) : "");
        CTLTITLESET(res::kDelaySummary, "# of %s: %d  Shortest/longest delay: %u/%u",
                    editsPins_ ? "pins" : "devices", range.count, range.shortest, range.longest);
        WINRECTINVALIDATE();
    }

    CircuitRec& circuit_;
    TDELAYREC delays_;
    bool editsPins_;
};

}  // namespace

void RunDelayDialog(CircuitRec& circuit, const TDELAYREC& survey) {
    TDelayDLOG(circuit, survey).Run(res::kDelayDialog);
}

}  // namespace simulator
