// The interface functions with which other modules make type records.
#include "framework/timers/timer.h"
#include "modules/clients/libraries_interface.h"
#include "modules/libraries/services/errors.h"
#include "resources/libraries/ids.h"

using namespace libraries;

namespace {

// Stamps wrap at 32 bits; bytes count as signed.
uint32_t SignedByte(uint32_t byte) { return static_cast<uint32_t>(static_cast<int8_t>(byte)); }

template <typename... Fields>
uint32_t SumOfBytes(Fields... fields) {
    uint32_t sum = 0;
    const auto add = [&](auto field) {
        for (size_t i = 0; i < sizeof field; ++i) {
            sum += SignedByte(static_cast<uint32_t>(field) >> (8 * i));
        }
    };
    (add(fields), ...);
    return sum;
}

uint32_t Checksum(const DevTypeRec& type) {
    const LRCT& frame = type.symbolRect;
    uint32_t sum = SumOfBytes(type.function, frame.top, frame.left, frame.bottom, frame.right,
                              type.defaultParams);
    sum += static_cast<uint32_t>(type.PinCount()) << 23;
    sum += static_cast<uint32_t>(type.inputCount) << 8;
    sum += static_cast<uint32_t>(type.outputCount) << 16;
    uint32_t weight = 1;
    for (const char character : type.name) {
        sum += SignedByte(character) * weight;
        weight *= 2;
    }
    sum += (type.attributes.empty() ? 0 : 1) + (type.internalFile ? 1 : 0);
    for (const TypePinRec& pin : type.pins) {
        sum += SumOfBytes(pin.endPoint.v, pin.endPoint.h, pin.stubLength);
        for (const char character : pin.name + pin.numberText) sum += SignedByte(character);
    }
    return sum;
}

bool IsPinCount(int count) { return count >= 0 && count <= kMaxPins; }

}  // namespace

std::unique_ptr<DevTypeRec> BkvCreateTypeRec(BkvTypeSpec spec) {
    BeginTask(res::kTaskCreateType);
    if (!spec.picture || spec.name.empty() || !IsPinCount(spec.pinCount) ||
        !IsPinCount(spec.inputCount) || !IsPinCount(spec.outputCount)) {
        Fail({LibError::BadTypeHeader, Location::CreateType});
        return nullptr;
    }
    auto type = std::make_unique<DevTypeRec>(spec.pinCount);
    type->name = spec.name.substr(0, kMaxTypeNameLength);
    type->function = spec.function;
    type->flags = spec.flags;
    type->marks = spec.marks;
    type->defaultParams = spec.defaultParams;
    type->inputCount = static_cast<int16_t>(spec.inputCount);
    type->outputCount = static_cast<int16_t>(spec.outputCount);
    type->picture = std::move(spec.picture);
    type->symbolRect = spec.symbolRect;
    type->internalFile = std::move(spec.internalFile);
    type->dataBlock = std::move(spec.dataBlock);
    type->attributes = std::move(spec.attributes);
    return type;
}

bool BkvSetTypePin(DevTypeRec& type, int index, TypePinRec pin) {
    BeginTask(res::kTaskSetTypePin);
    TypePinRec* slot = type.Pin(index);
    if (!slot) return Fail({LibError::BadArgument, Location::SetTypePin});
    pin.name = pin.name.substr(0, kMaxNameLength);
    pin.numberText = pin.numberText.substr(0, kMaxPinNumberLength);
    *slot = std::move(pin);
    return true;
}

void BkvChangeTypeName(DevTypeRec& type, std::string_view name) {
    BeginTask(res::kTaskCreateType);
    type.name = name.substr(0, kMaxTypeNameLength);
}

void BkvChecksumTypeRec(DevTypeRec& type) {
    BeginTask(res::kTaskChecksum);
    type.stamp = static_cast<int32_t>(TMRELAPSE() + Checksum(type));
}

bool BkvDeleteType(std::unique_ptr<DevTypeRec> type) {
    BeginTask(res::kTaskDeleteType);
    return type || Fail({LibError::BadArgument, Location::DeleteType});
}
