// Finding the signal under a point or in a rectangle. Tolerances are fixed in circuit units.
#pragma once

#include <cstdint>

#include "modules/clients/records.h"

namespace drawing {

enum class HitFlag : uint16_t {
    Buses = 0x1,
    PlainSignals = 0x2,
    SameKind = 0x4,  // buses or plain signals, as the skipped signal is
    Attributes = 0x8,
    PinStubs = 0x10,  // report the pin of a stub, and miss beyond the stub's end on the body
    PinTexts = 0x20,
    NearMiss = 0x40,    // accept a point a little further off, when only one signal is that near
    PreferEnds = 0x80,  // the middle of a segment serves only as a fallback, with NearMiss
};

struct HitSearch {
    Flags<HitFlag> flags = {HitFlag::Buses, HitFlag::PlainSignals};
    const SignalRec* skip = nullptr;
    // Also passes over the signals and segments that are being moved.
    bool skipMoving = false;
};

struct SignalHit {
    SignalRec* signal = nullptr;  // null for no hit
    LPNT point;                   // snapped onto what was hit
    SegmentNode* segment = nullptr;
    PinRec* pin = nullptr;
    AttrEntry* attribute = nullptr;
    int frameIndex = -1;

    explicit operator bool() const { return signal != nullptr; }
};

// Tries the group of the circuit's last selected signal first, then the list in order.
SignalHit HitTestSignals(CircuitRec& circuit, int page, LPNT point, const HitSearch& search = {});

// How far from a segment a point still hits it.
inline constexpr int32_t kHitTolerance = 28;
bool IsNearSegment(const SegmentNode& entry, LPNT point);

// An empty rectangle stands for the visible part of the page.
bool SignalIntersectsRect(const CircuitRec& circuit, int page, const SignalRec& signal, LRCT rect,
                          bool frameOnly);

}  // namespace drawing
