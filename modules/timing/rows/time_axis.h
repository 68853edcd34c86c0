// Between simulation time and horizontal pixels.
#pragma once

#include <algorithm>
#include <cstdint>

#include "modules/clients/design_codes.h"

namespace timing {

// A resolution n above 0 is n time units to a pixel; -n is n pixels to a time unit.
inline constexpr int kNormalResolution = 1;
inline constexpr int kFinestResolution = -6;
inline constexpr int kCoarsestResolution = 32767;

// Traces scroll by multiples of this, which is a whole number of time units at every resolution.
inline constexpr int kScrollStep = 12;

// Times further away are drawn here, so that their logical coordinates still fit 32 bits.
inline constexpr int kFarPixels = 1 << 26;

constexpr SimTime ClampedTime(int64_t time) {
    return static_cast<SimTime>(std::clamp<int64_t>(time, INT32_MIN, INT32_MAX));
}

// The nearest that the zoom commands can reach.
constexpr int ValidResolution(int64_t resolution) {
    if (resolution == 0 || resolution == -1) return kNormalResolution;
    if (resolution < -4) return kFinestResolution;
    return static_cast<int>(std::min<int64_t>(resolution, kCoarsestResolution));
}

enum class Zoom { Normal, Enlarge, Reduce };

constexpr int ZoomStepValue(int resolution, Zoom step) {
    switch (step) {
        case Zoom::Enlarge: return resolution == 1 ? -2 : ValidResolution(resolution - 1);
        case Zoom::Reduce:
            return resolution == kFinestResolution ? -4 : ValidResolution(resolution + 1);
        case Zoom::Normal: break;
    }
    return kNormalResolution;
}

struct TimeAxis {
    SimTime leftTime = 0;  // At x = 0.
    int timeRes = kNormalResolution;

    constexpr int64_t PixelsOf(int64_t span) const {
        return timeRes > 0 ? span / timeRes : span * -timeRes;
    }
    constexpr int64_t SpanOf(int64_t pixels) const {
        return timeRes > 0 ? pixels * timeRes : pixels / -timeRes;
    }
    constexpr int TimeToX(int64_t time) const {
        return static_cast<int>(
            std::clamp<int64_t>(PixelsOf(time - leftTime), -kFarPixels, kFarPixels));
    }
    constexpr SimTime XToTime(int x) const { return ClampedTime(leftTime + SpanOf(x)); }

    friend constexpr bool operator==(TimeAxis, TimeAxis) = default;
};

}  // namespace timing
