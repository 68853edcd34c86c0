// What the programmable-logic module offers the reader of design files: turning the part data of
// the older edition into data blocks of the current layout. Each answers null when it cannot.
#pragma once

#include <cstdint>
#include <memory>

#include "core/containers/ram_array.h"
#include "modules/clients/late_binding.h"

inline constinit ModuleLink pldModule{"Prom/Pld/Ram"};
inline bool PLAAVAILABLE() { return pldModule.Available(); }

#ifdef QX_IN_PLD
#define PLA_FUNCTION QX_EXPORTED_FUNCTION
#else
#define PLA_FUNCTION(...) QX_LATE_BOUND_FUNCTION(pldModule, __VA_ARGS__)
#endif

PLA_FUNCTION(PlaConvertPLAType,
             std::unique_ptr<RamArray>(const RamArray& oldData, int inputs, int outputs));
PLA_FUNCTION(PlaConvertPROMType,
             std::unique_ptr<RamArray>(const RamArray& oldData, int addressLines, int outputs));

// The contents of one RAM device, and the data block of its type. The flags are the type's default
// parameters as the file holds them.
PLA_FUNCTION(PlaConvertRAMData, std::unique_ptr<RamArray>(const RamArray& oldData, int inputPins,
                                                          int dataWidth, uint32_t flags));
PLA_FUNCTION(PlaConvertRAMType,
             std::unique_ptr<RamArray>(int inputPins, int dataWidth, uint32_t flags));
