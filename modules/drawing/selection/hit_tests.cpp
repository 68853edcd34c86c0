/*
 * Finds the device, picture or text under a point of a page, and tells whether a rectangle is in
 * view or touches a device. Device tests reject by page, hidden flag and extent before they look
 * at texts and pins. FindDeviceAt asks for the devices near the point, while pictures and texts
 * are searched one by one.
 */
#include "modules/drawing/selection/hit_tests.h"

#include "framework/tasks/task_manager.h"
#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/circuits/object_index.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/records/error_state.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrHitInInstance = 4629;

bool StrictlyInside(const LRCT& r, LPNT p) {
    // Points on a border are outside: with left 10 and right 20, `h` must be 11 to 19. An empty
    // rectangle holds no point.
    return r.top < p.v && p.v < r.bottom && r.left < p.h && p.h < r.right;
}

DeviceHit HitDevice(DeviceRec& device, int page, LPNT point, bool pinTexts) {
    if (device.page != page || device.flags.Has(DeviceFlag::Hidden)) return {};
    if (!StrictlyInside(device.extent, point)) return {};
    // Shown values go first, so a text that lies over the symbol is reported as the text.
    if (const FrameHit text = AttrListHitFrame(device.attributes, point)) {
        return {&device, nullptr, text.entry, text.index};
    }
    // Comes before the pins, so a pin's text within the symbol's frame counts as a hit on the
    // device, with `pin` null.
    if (PointInDeviceFrame(page, point, device)) return {&device};
    for (PinRec& pin : PinsOfDevice(device)) {
        if (const FrameHit text = AttrListHitFrame(pin.attributes, point)) {
            return {&device, &pin, text.entry, text.index};
        }
        // `attribute` stays null and `frameIndex` -1, which tells a pin number from a shown value
        // of the pin.
        if (pinTexts && StrictlyInside(pin.numberFrame, point)) return {&device, &pin};
    }
    return {};
}

template <typename Range>
typename Range::Element* FindItemAt(const Range& items, int page, LPNT point) {
    for (auto& item : items) {
        if (item.page != page || item.flags.Has(MiscFlag::Hidden) || !item.frame.Contains(point)) {
            continue;
        }
        // The keys are read only for a background item. Without them the search goes on to later
        // items at the same point.
        if (!item.flags.Has(MiscFlag::Background) ||
            (TSKGETKEYDOWN(TskKey::Control) && TSKGETKEYDOWN(TskKey::Shift))) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace

DeviceHit FindDeviceAt(CircuitRec& circuit, int page, LPNT point, bool pinTexts) {
    if (circuit.IsInstance()) {
        ErrorSet(kErrHitInInstance, &circuit);
        return {};
    }
    // Where devices overlap, this keeps the hit on the one already chosen. If a pin or signal was
    // selected last, the cast gives null and the general search decides.
    if (auto* current = As<DeviceRec>(circuit.lastSelected)) {
        if (const DeviceHit hit = HitDevice(*current, page, point, pinTexts)) return hit;
    }
    DeviceHit found;
    // Each call overwrites `found`, so the result is true on a hit to end the walk with that hit
    // kept.
    ForDevicesNear(circuit, LRCT::Spanning(point, point), [&](DeviceRec& device) {
        found = HitDevice(device, page, point, pinTexts);
        return static_cast<bool>(found);
    });
    return found;
}

MiscPictRec* FindMiscPictAt(CircuitRec& circuit, int page, LPNT point) {
    return FindItemAt(PicturesOf(circuit), page, point);
}

MiscTextRec* FindMiscTextAt(CircuitRec& circuit, int page, LPNT point) {
    return FindItemAt(TextsOf(circuit), page, point);
}

bool PointInDeviceFrame(int page, LPNT point, DeviceRec& device) {
    return device.page == page &&
           StrictlyInside(GetDeviceFrame(device, FramePart::WholeSymbol), point);
}

bool PageRectVisible(const CircuitRec& circuit, int page, const LRCT& rect) {
    const PageRec* record = circuit.Page(page);
    return record && Editor().PageHasWindow(*record) && RectsOverlap(record->visibleArea, rect);
}

bool DeviceIntersectsRect(const CircuitRec& circuit, int page, DeviceRec& device, LRCT rect,
                          bool frameOnly) {
    const PageRec* record = circuit.Page(page);
    if (!record || device.page != page || device.flags.Has(DeviceFlag::Hidden)) return false;
    // `rect` is a copy, so the caller's rectangle stays as it was.
    if (rect.IsEmpty()) rect = record->visibleArea;
    if (!RectsOverlap(device.extent, rect)) return false;
    return frameOnly || RectsOverlap(device.body, rect) ||
           AttrListFrameHitsRect(device.attributes, rect);
}

}  // namespace drawing
