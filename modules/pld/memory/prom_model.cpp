/*
 * Evaluates a PROM by lookup: the input pins form an address, and the bits stored there are
 * scheduled on the output pins after the device's own delay. The RAM model reads its address with
 * the same function.
 */
#include "modules/pld/memory/prom_model.h"

#include "modules/pld/blocks/modelled_device.h"
#include "modules/pld/memory/prom_block.h"

namespace pld {

// Goes from the highest pin down, so that pin 1 is shifted in last: High, Low, High on pins 3, 2,
// 1 give 5.
std::optional<uint32_t> ReadAddress(AnyDevice& device, int addressLines) {
    uint32_t address = 0;
    for (int pin = addressLines; pin >= 1; --pin) {
        const EvlValue level = LevelOf(EvlGetObjectNewValue(&device, pin));
        if (level == EvlValue::Unknown) return std::nullopt;
        address = address << 1 | (level == EvlValue::High);
    }
    return address;
}

bool PROMSIM(void*, int32_t, void*, uint32_t, void* frame) {
    AnyDevice* device = ModelledDevice(frame);
    if (!device) return true;
    const DevTypeRec& type = device->Type();
    const BitPlanes contents = PromContents(*type.dataBlock, {type.inputCount, type.outputCount});
    const std::optional<uint32_t> address = ReadAddress(*device, type.inputCount);
    for (int output = 0; output < type.outputCount; ++output) {
        // Without an address nothing is looked up, and every output goes to Unknown.
        const std::optional<EvlValue> bit = address ? contents.Get(output, *address) : std::nullopt;
        EvlSetUpPinEvent(device, type.inputCount + 1 + output, device->Source().delay1,
                         bit.value_or(EvlValue::Unknown));
    }
    return true;
}

}  // namespace pld
