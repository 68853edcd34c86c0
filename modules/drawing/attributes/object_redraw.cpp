#include "modules/drawing/attributes/object_redraw.h"

#include "modules/clients/records.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/signals/segments.h"

namespace drawing {

void RedrawObjectArea(const Record& object, const LRCT& area) {
    CircuitRec* circuit = ObjectCircuit(&object);
    if (!circuit || circuit == &object || area.IsEmpty()) return;
    Editor().SetCircuitUpdate(*circuit, ObjectPageNumber(&object), area);
}

void RefreshAfterTextChange(Record& object) {
    if (auto* signal = object.as<SignalRec>()) {
        if (signal->circuit) RebuildSignalSegments(*signal->circuit, *signal, false);
    } else if (object.as<DeviceRec>() || object.as<PinRec>()) {
        if (DeviceRec* device = SourceDeviceOf(&object)) UpdateDeviceExtent(*device);
    }
}

}  // namespace drawing
