// What lies under a point or in a rectangle of a page. Signals have a hit test of their own.
#pragma once

#include "modules/clients/records.h"

namespace drawing {

struct DeviceHit {
    DeviceRec* device = nullptr;     // null for no hit
    PinRec* pin = nullptr;           // when one of its texts was hit
    AttrEntry* attribute = nullptr;  // when a shown value of the device or pin was hit
    int frameIndex = -1;

    explicit operator bool() const { return device != nullptr; }
};
// Tries the last selected device first. With `pinTexts`, pin numbers can be hit.
DeviceHit FindDeviceAt(CircuitRec& circuit, int page, LPNT point, bool pinTexts);

// A locked item is hit only while Ctrl and Shift are both down.
MiscPictRec* FindMiscPictAt(CircuitRec& circuit, int page, LPNT point);
MiscTextRec* FindMiscTextAt(CircuitRec& circuit, int page, LPNT point);

// The device is on the page and the point strictly inside its whole symbol.
bool PointInDeviceFrame(int page, LPNT point, DeviceRec& device);

// The page has a window, and some of the rectangle is in view.
bool PageRectVisible(const CircuitRec& circuit, int page, const LRCT& rect);

// An empty rectangle stands for the visible part of the page. With `frameOnly` the device's whole
// extent counts, else only its symbol and texts.
bool DeviceIntersectsRect(const CircuitRec& circuit, int page, DeviceRec& device, LRCT rect,
                          bool frameOnly);

}  // namespace drawing
