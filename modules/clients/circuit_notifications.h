// The events of which the drawing module tells its clients (see SxmAddCctNotify).
#pragma once

#include <cstdint>
#include <span>

#include "modules/clients/record.h"

inline constexpr uint32_t mSxmNotNEW = 0x1;
inline constexpr uint32_t mSxmNotCHANGE = 0x2;
inline constexpr uint32_t mSxmNotDISPOSE = 0x4;
inline constexpr uint32_t mSxmNotENVIR = 0x8;  // Its name, connections or attributes changed.
inline constexpr uint32_t mSxmNotINFO = 0x10;  // Get Info was asked for a device.
inline constexpr uint32_t mSxmNotMERGE = 0x20;
inline constexpr uint32_t mSxmNotCLOSE = 0x40;  // A design is about to close.
inline constexpr uint32_t mSxmNotPUSH = 0x80;   // Push Into was asked for a device.
inline constexpr uint32_t mSxmNotPACK = 0x100;  // Before saving or copying.
inline constexpr uint32_t mSxmNotSELECT = 0x200;
inline constexpr uint32_t mSxmNotUNPACK = 0x400;  // After reading or copying.
inline constexpr uint32_t mSxmNotINSTALL = 0x800;
inline constexpr uint32_t mSxmNotWINCLOSE = 0x1000;
inline constexpr uint32_t mSxmNotREBUILD = 0x2000;

// How deeply an edit changed a circuit.
enum class ChangeLevel : int16_t {
    Queued = 0,  // Something did; the level follows at idle time.
    Redraw = 1,
    Graphics = 2,  // Texts, pictures and positions.
    InstanceData = 3,
    Definition = 4,  // Attributes.
    Structure = 5,
    Disposed = 6,
};

// The level as clients are told it.
enum class ChangeCode : int16_t {
    None = 0,
    Redraw = 2,
    Graphics = 3,
    Attributes = 4,
    Structure = 5,
    Disposed = 6,
};

// What the last argument of a client's NotifyCallback points at.
struct SxmNotifyMsg {
    Kind kind = Kind::None;  // Kind::Device for every device notification, whichever key matched.
    ChangeCode change = ChangeCode::None;
    Record* object = nullptr;    // What it happened to; null for a page, whose key is its number.
    Record* other = nullptr;     // MERGE: the second of the two signals.
    Record* argument = nullptr;  // Nearly always the circuit.
    int result = 0;              // A callback may set it for the sender.
    // PACK to the clients of Kind::TimingRecord, once for each circuit that is saved: a client may
    // hand over a block of its own, kept until the next notification, to be stored in the file
    // with the circuit. The sender asks again until no block comes.
    uint32_t blockId = 0;
    std::span<const uint8_t> block;
};
