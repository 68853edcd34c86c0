#include "modules/simulator/devices/checkers.h"

#include <array>
#include <cstdint>
#include <span>

#include "core/containers/ram_array.h"
#include "modules/simulator/engine/alerts.h"
#include "modules/simulator/engine/time_step.h"
#include "platform/application.h"

namespace simulator {
namespace {

constexpr int kStopOption = 1;
constexpr int kBeepOption = 4;

// The spans of time in which a change would be a fault; each lasts until a timer of the device runs
// out. They are counted in the device's model block, which is saved with it: 16 bits with the low
// byte first for the second timer, then for the first.
class OpenWindows {
public:
    OpenWindows(AnyDevice& device, int timer) : device_(device), timer_(timer) {
        if (!device.model || device.model->Bytes().size() < kBlockSize) {
            device.model = RamArray::Holding(theModule, std::array<uint8_t, kBlockSize>{});
        }
        count_ = device.model->Bytes().subspan(timer == kEvlSecondTimer ? 0 : 2, 2);
    }

    bool Any() const { return Count() > 0; }
    void Open(SimTime length) {
        if (length <= 0) return;
        // Of two like timers in a row, the event list keeps only one.
        const int32_t events = device_.state->eventCount;
        EvlScheduleWake(device_, length, timer_);
        if (device_.state->eventCount > events) SetCount(Count() + 1);
    }
    void Close() {
        if (Any()) SetCount(Count() - 1);
    }

private:
    static constexpr size_t kBlockSize = 4;

    int Count() const { return count_[0] | count_[1] << 8; }
    void SetCount(int count) {
        count_[0] = static_cast<uint8_t>(count);
        count_[1] = static_cast<uint8_t>(count >> 8);
    }

    AnyDevice& device_;
    int timer_;
    std::span<uint8_t> count_;
};

// The value to put on the output, if any.
std::optional<EvlValue> NoteFault(AnyDevice& checker, bool fault) {
    const bool hadFault = checker.flags.Has(DeviceFlag::State);
    checker.flags.Set(DeviceFlag::State, fault);
    if (fault) return kUnknown;
    return hadFault ? std::optional(kHighZ) : std::nullopt;
}

}  // namespace

void EvaluateSetupAndHold(DevicePins& pins) {
    OpenWindows hold(pins.Device(), kEvlFirstTimer);
    OpenWindows setup(pins.Device(), kEvlSecondTimer);
    const bool dataChanged = pins.Edge(2).Changed();
    bool fault = false;
    if (pins.Edge(1).Rose()) {
        hold.Open(pins.Delay1());
        fault = setup.Any() || (dataChanged && (pins.Delay1() > 0 || pins.Delay2() > 0));
    } else if (dataChanged) {
        setup.Open(pins.Delay2());
        fault = hold.Any();
    }
    if (const auto value = NoteFault(pins.Device(), fault)) {
        pins.DriveUnmapped(kSetupAndHoldOutput, *value, 0);
    }
}

void EvaluateGlitchDetector(DevicePins& pins) {
    OpenWindows settling(pins.Device(), kEvlFirstTimer);
    const bool changed = pins.Edge(1).Changed();
    const bool glitch = changed && settling.Any();
    if (changed && !glitch) settling.Open(pins.Delay1());
    if (const auto value = NoteFault(pins.Device(), glitch)) pins.Drive(kGlitchOutput, *value, 0);
}

void CloseCheckerWindow(DevicePins& pins, int timer) { OpenWindows(pins.Device(), timer).Close(); }

void EvaluateUnknownDetector(DevicePins& pins) {
    const bool unknown = pins.View(1) == kUnknown;
    pins.DriveUnmapped(2, Level(unknown), unknown ? kEvlFirstDelay : kEvlSecondDelay);
}

void EvaluateSimulatorStop(DevicePins& pins) {
    if (!pins.Edge(1).Rose()) return;
    if (pins.Delay1() & kStopOption) SetSpeed(*pins.Device().circuit, EvlSpeed::Stop);
    if (pins.Delay1() & kBeepOption) platform::Beep();
}

}  // namespace simulator
