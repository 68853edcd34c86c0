// The small waveforms that show what the numbers of a dialog mean.
#pragma once

#include <cstdint>
#include <span>

#include "core/util/geometry.h"

class WinWindow;

namespace simulator {

// Time units to a pixel: the least power of two at which the time takes no more than `pixels`.
int PreviewScale(int time, int pixels);

// Draws in the place of a hidden control. Positions are pixels from its left edge.
class WaveformPreview {
public:
    enum class Band { Upper, Middle, Lower };

    // Clears the place.
    WaveformPreview(WinWindow& window, int control);

    int Width() const { return area_.Width() / kUnitsPerPixel; }

    // Starts low, and changes its level at each of the edges.
    void Trace(Band band, std::span<const int> edges);
    // Where the level may be either.
    void Shade(Band band, int from, int to);

private:
    LRCT Levels(Band band) const;
    int32_t At(int position) const;

    WinWindow& window_;
    LRCT area_;
};

}  // namespace simulator
