/*
 * Shifts records in place by adding the offset to each stored position, then brings what is
 * derived from those positions up to date. A device carries its pin stubs and a signal carries its
 * other segments, so moving both shifts each segment once.
 */
#include "modules/drawing/editing/moving.h"

#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/circuits/object_index.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/signals/segments.h"

namespace drawing {
namespace {

void MoveSegment(SegmentNode& segment, LPNT offset) {
    segment.end1 += offset;
    segment.end2 += offset;
}

}  // namespace

void MoveDevice(DeviceRec& device, LPNT offset) {
    device.position += offset;
    AttrListOffsetFrames(device.attributes, offset);
    for (PinRec& pin : PinsOfDevice(device)) {
        MoveSegment(pin, offset);
        AttrListOffsetFrames(pin.attributes, offset);
        pin.numberAnchor += offset;
        // An empty frame has no place to shift and is left as it is.
        if (!pin.numberFrame.IsEmpty()) pin.numberFrame = pin.numberFrame.Moved(offset);
    }
    UpdateDeviceExtent(device);
}

void MoveSignal(SignalRec& signal, LPNT offset) {
    for (SegmentNode& segment : SegmentsOf(signal)) {
        // A stub moved here as well as in MoveDevice would go twice as far as its device.
        if (!IsPinStub(segment)) MoveSegment(segment, offset);
    }
    AttrListOffsetFrames(signal.attributes, offset);
    signal.frame = signal.frame.Moved(offset);
    RefileSignalGroup(signal);
    NoteObjectArea(signal);
}

void MoveItem(CircuitRec& circuit, MiscItem& item, LPNT offset) {
    item.frame = item.frame.Moved(offset);
    if (auto* text = item.as<MiscTextRec>()) text->anchor += offset;
    NoteObjectArea(circuit, item);
}

}  // namespace drawing
