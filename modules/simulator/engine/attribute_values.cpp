/*
 * Turns attribute text into delays and logic values, and a record's delays back into text. Reading
 * answers with empty optionals where the text gives nothing usable, while a failed write is
 * recorded as an internal error and not reported to the caller.
 */
#include "modules/simulator/engine/attribute_values.h"

#include <string>

#include "core/strings/format.h"
#include "modules/clients/device_records.h"
#include "modules/clients/drawing_attributes.h"
#include "modules/simulator/engine/internal_error.h"
#include "modules/simulator/engine/logic_values.h"
#include "modules/simulator/engine/text_reader.h"

namespace simulator {

// "5,12" gives 5 and 12, and ",7" gives only a second delay. The limit kMaxDelay is what lets the
// casts to 16 bits keep the value.
DelayTexts ParseDelays(std::string_view text) {
    TextReader reader(text);
    DelayTexts delays;
    if (const auto first = reader.Decimal(kMaxDelay)) delays.first = static_cast<int16_t>(*first);
    // Whatever is not a digit separates, even a minus sign, so "3,-4" gives 3 and 4.
    reader.TakeWhile([](char c) { return !IsAsciiDigit(c); });
    if (const auto second = reader.Decimal(kMaxDelay))
        delays.second = static_cast<int16_t>(*second);
    return delays;
}

std::optional<EvlValue> EvlReadInitialValue(const Record& object, FieldNumber field) {
    const std::string_view text = SxmAttrGetObjValueByNum(object, field).value_or("");
    if (text == "0") return kLow;
    if (text == "1") return kHigh;
    if (EqualIgnoringCase(text, "X")) return kUnknown;
    if (EqualIgnoringCase(text, "Z")) return kHighZ;
    return std::nullopt;
}

void EvlWriteDeviceDelay(DeviceRec& device) {
    // Delays 5 and 0 are written as "5", which ParseDelays reads back with no second delay rather
    // than a zero.
    const std::string text = device.delay2 == 0 ? StrFormat("%d", device.delay1)
                                                : StrFormat("%d,%d", device.delay1, device.delay2);
    if (!SxmAttrSetObjValueByNum(device, kFieldDelayKzd, text)) {
        RecordError(Location::DeviceDelayNotWritten);
    }
}

void EvlWritePinDelay(PinRec& pin) {
    const std::string text = pin.delay > 0 ? StrFormat("%d", pin.delay) : "";
    if (!SxmAttrSetObjValueByNum(pin, kFieldDelayPin, text)) {
        RecordError(Location::PinDelayNotWritten);
    }
}

}  // namespace simulator
