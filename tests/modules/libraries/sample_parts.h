// Small parts for the tests of the library module.
#pragma once

#include "core/containers/ram_array.h"
#include "modules/clients/type_records.h"

inline const std::string kSmallestPicture("\0\0\0\0\0\0\0\5\0\5\x11\x01\xFF", 13);

inline std::span<const uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// With a data block, unless that is empty.
inline std::unique_ptr<DevTypeRec> SamplePart(std::string_view name, std::string_view data = {}) {
    auto type = std::make_unique<DevTypeRec>();
    type->name = name;
    type->function = Function::Prom;
    type->picture = PicPicture::FromBytes(BytesOf(kSmallestPicture), EPICFORMAT::Macintosh);
    if (!data.empty()) type->dataBlock = RamArray::Holding(nullptr, BytesOf(data));
    return type;
}
