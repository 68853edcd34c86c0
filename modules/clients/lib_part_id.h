// How other modules refer to an open library, or to one of its parts.
#pragma once

#include <cstdint>

struct LibPartId {
    uint16_t library = 0;  // 0 for none
    uint16_t part = 0;     // 0 for the library itself

    explicit constexpr operator bool() const { return library != 0 || part != 0; }
    friend constexpr bool operator==(LibPartId, LibPartId) = default;
};
