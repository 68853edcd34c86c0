/*
 * Lets a mouse press work a device on the page and passes the result to the simulator.
 * OperateDevice picks the action by function code: a hex keyboard puts the pressed key on its
 * pins, a switch flips the value of its pin, and other devices toggle their State flag. These act
 * at once and return no drag. A push button returns a HeldButton, which closes the contact when it
 * is made and opens it in Finish.
 */
#include "modules/drawing/mouse/device_operation.h"

#include <optional>

#include "modules/clients/records.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/queries/geometry.h"

namespace drawing {
namespace {

constexpr int32_t kKeySize = 140;
constexpr int kKeysInRow = 4;
constexpr int kLastKeyPin = 4;
constexpr int kStrobePin = 5;

// Where the four keys along one axis begin, before the end of pin 1, and which way they count.
struct KeyAxis {
    int32_t lead;
    bool reversed;
};

constexpr KeyAxis kRowsForward = {490, false};
constexpr KeyAxis kRowsReversed = {70, true};
constexpr KeyAxis kColumnsForward = {560, false};
constexpr KeyAxis kColumnsReversed = {0, true};

constexpr struct {
    Orientation orientation;
    KeyAxis rows;
    KeyAxis columns;
} kKeyLayouts[] = {
    {Orientation::North, kRowsForward, kColumnsReversed},
    {Orientation::South, kRowsReversed, kColumnsForward},
    {Orientation::West, kRowsReversed, kColumnsReversed},
    {Orientation::East, kRowsForward, kColumnsForward},
    {Orientation::NorthFlip, kRowsReversed, kColumnsReversed},
    {Orientation::SouthFlip, kRowsForward, kColumnsForward},
    {Orientation::WestFlip, kRowsForward, kColumnsReversed},
    {Orientation::EastFlip, kRowsReversed, kColumnsForward},
};

// With a lead of 490, offsets from -490 to 69 lie on the keys: 69 gives distance 559 and index 3,
// while 70 gives 560 and misses. The test for a negative distance must come before the division,
// which rounds towards zero and would turn -1 into key 0.
std::optional<int> KeyAlong(KeyAxis axis, int32_t offset) {
    const int32_t distance = offset + axis.lead;
    if (distance < 0 || distance >= kKeysInRow * kKeySize) return std::nullopt;
    return axis.reversed ? kKeysInRow - 1 - distance / kKeySize : distance / kKeySize;
}

std::optional<int> KeyAt(const DeviceRec& device, LPNT point) {
    const LPNT offset = point - GetDevicePinGeometry(device, 1).endPoint;
    // After a quarter turn the rows of keys follow one another along h instead of v, so the two
    // offsets change places.
    const bool turned = IsQuarterTurned(device.orientation);
    for (const auto& layout : kKeyLayouts) {
        if (layout.orientation != device.orientation) continue;
        const auto row = KeyAlong(layout.rows, turned ? offset.h : offset.v);
        const auto column = KeyAlong(layout.columns, turned ? offset.v : offset.h);
        // Row 2 and column 1 give key 9.
        if (row && column) return *row * kKeysInRow + *column;
    }
    return std::nullopt;
}

void Drive(DeviceRec& device, int index, EvlValue value, SimTime delay) {
    const PinRec* pin = device.Pin(index);
    if (pin && pin->signal) {
        CallEvlSetUpSignalEvent(pin->signal->groupHead, &device, index, value, delay);
    }
}

void PressKey(DeviceRec& device, LPNT point) {
    const auto key = device.PinCount() >= kLastKeyPin ? KeyAt(device, point) : std::nullopt;
    if (!key) return;
    CallEvlSetSignalRange(device, 1, kLastKeyPin, *key);
    // The strobe rises one delay after the press and falls after two, so the pulse lasts for one
    // delay1.
    Drive(device, kStrobePin, EvlValue::High, device.delay1);
    Drive(device, kStrobePin, EvlValue::Low, 2 * device.delay1);
}

void FlipSwitch(DeviceRec& device) {
    const PinRec* pin = device.Pin(1);
    // Whatever the pin drives other than Low turns to Low, so an undefined value also settles on
    // the first press.
    if (pin)
        Drive(device, 1, pin->values->driven == EvlValue::Low ? EvlValue::High : EvlValue::Low, 0);
}

void SetClosed(DeviceRec& device, bool closed) {
    device.flags.Set(DeviceFlag::State, closed);
    CallEvlDeviceChanged(&device);
    Editor().DrawDeviceOnPage(*device.circuit, device);
}

class HeldButton : public Drag {
public:
    HeldButton(const PageView& view, DeviceRec& device) : Drag(view), device_(device) {
        SetClosed(device_, true);
    }

    DragMode Mode() const override { return DragMode::dBUTTON; }
    // Opening the contact here rather than in Release means that a cancelled drag lets go of the
    // button too.
    void Finish() override { SetClosed(device_, false); }

private:
    DeviceRec& device_;
};

}  // namespace

bool IsOperable(const DeviceRec& device) {
    using enum Function;
    const Function function = FunctionCodeOf(&device);
    return function == HexKeyboard || function == Switch || function == Spst || function == Spdt ||
           function == PushbuttonSpdt;
}

DragPtr OperateDevice(const PageView& view, DeviceRec& device, LPNT point) {
    switch (FunctionCodeOf(&device)) {
        case Function::PushbuttonSpdt: return std::make_unique<HeldButton>(view, device);
        case Function::HexKeyboard: PressKey(device, point); break;
        case Function::Switch: FlipSwitch(device); break;
        default: SetClosed(device, !device.flags.Has(DeviceFlag::State)); break;
    }
    return nullptr;
}

}  // namespace drawing
