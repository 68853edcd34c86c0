#include "modules/drawing/editing/zap.h"

#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/editing/deletion.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/selection/hit_tests.h"
#include "modules/drawing/signals/grouping.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/signals/signal_hit_test.h"
#include "modules/drawing/signals/signal_names.h"
#include "modules/drawing/signals/splitting.h"
#include "modules/drawing/text/text_frames.h"
#include "modules/drawing/undo/undo.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

bool BeginStep(CircuitRec& circuit, Record& object) {
    UndoOpen(circuit, circuit.currentPage, UndoOperation::Delete);
    MarkObjChanged(circuit, object);
    return UndoCommit(circuit);
}

void ZapDevice(CircuitRec& circuit, const DeviceHit& hit) {
    DeviceRec& device = *hit.device;
    if (DeviceSubCircuitOpen(device, false)) {
        if (!Dialogs().AskRes(res::kZapOpenDevice)) return;
        UndoClear(circuit);
    } else if (!BeginStep(circuit, device)) {
        return;
    }

    if (hit.attribute) {
        Record& owner = hit.pin ? static_cast<Record&>(*hit.pin) : device;
        AttrRemoveObjField(owner, *hit.attribute, {.frame = hit.frameIndex});
    } else if (hit.pin) {
        SetPinNumberText(*hit.pin, {}, {.show = true, .notify = true, .mode = RedrawMode::Now});
    } else {
        return DeleteDevice(circuit, device, RedrawMode::Invalidate, true);
    }
    UndoAddObj(circuit, device);
}

void ZapSignal(CircuitRec& circuit, const SignalHit& hit) {
    SignalRec& signal = *hit.signal;
    if (!hit.attribute && IsPinStub(*hit.segment) && signal.firstPin) return;
    if (!BeginStep(circuit, signal)) return;
    if (!hit.attribute) return DeleteSegmentAt(circuit, signal, *hit.segment, hit.point);

    const bool wasName = hit.attribute->number == kFieldName;
    AttrRemoveObjField(signal, *hit.attribute, {.frame = hit.frameIndex, .group = false});
    UndoAddObj(circuit, signal);
    if (!wasName) return;
    NameSignal(circuit, signal, {}, true);
    RegroupSignal(circuit, signal);
}

void ZapItem(CircuitRec& circuit, MiscItem& item) {
    if (!BeginStep(circuit, item)) return;
    const LRCT area = item.frame.Grown(3 * kGridStep);
    if (auto* picture = item.as<MiscPictRec>()) {
        DeleteMiscPicture(circuit, *picture, RedrawMode::None);
    } else {
        DeleteMiscText(circuit, *item.as<MiscTextRec>(), RedrawMode::None);
    }
    Editor().SetCircuitUpdate(circuit, circuit.currentPage, area);
}

}  // namespace

// The step opens only once something is hit, so a click on nothing costs no history.
void ZapAtPoint(CircuitRec& circuit, LPNT point) {
    if (EditingLocked(circuit, false)) return;
    const int page = circuit.currentPage;
    const HitSearch signals = {{HitFlag::Buses, HitFlag::PlainSignals, HitFlag::Attributes}};
    if (const DeviceHit device = FindDeviceAt(circuit, page, point, true)) {
        ZapDevice(circuit, device);
    } else if (const SignalHit signal = HitTestSignals(circuit, page, point, signals)) {
        ZapSignal(circuit, signal);
    } else if (MiscPictRec* picture = FindMiscPictAt(circuit, page, point)) {
        ZapItem(circuit, *picture);
    } else if (MiscTextRec* text = FindMiscTextAt(circuit, page, point)) {
        ZapItem(circuit, *text);
    }
    UndoClearOpen(circuit);
}

}  // namespace drawing
