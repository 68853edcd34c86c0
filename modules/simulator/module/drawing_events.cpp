/*
 * Registers three callbacks with the drawing module and turns its notices into changes of the
 * simulator's own state. The signal and circuit callbacks first drop the remembered wiring, then
 * act on the first event bit that matches, so the order of their tests decides when several bits
 * are set. Signals lose their triggers, clients and events or have a net marked; circuits are set
 * up, lose their triggers or retitle the palette; pages only retitle it.
 */
#include "modules/simulator/module/drawing_events.h"

#include <cstdint>

#include "core/strings/format.h"
#include "modules/clients/records.h"
#include "modules/simulator/engine/alerts.h"
#include "modules/simulator/engine/event_edits.h"
#include "modules/simulator/engine/set_up.h"
#include "modules/simulator/engine/wiring.h"
#include "modules/simulator/engine/work_queues.h"
#include "modules/simulator/module/current.h"
#include "modules/simulator/notifications/signal_clients.h"
#include "modules/simulator/palette/palette.h"
#include "modules/simulator/triggers/triggers.h"

namespace simulator {
namespace {

const SxmNotifyMsg& MessageOf(void* data) { return *static_cast<const SxmNotifyMsg*>(data); }

void WarnUnexpected(const char* format, void* object, uint32_t events) {
    Warn("Unexpected Notification", StrFormat(format, reinterpret_cast<uintptr_t>(object), events));
}

// The null callback and user data match any, so all clients attached under this signal go, while
// those that named another signal of the net stay in the head's list.
void LetGo(AnySignal& signal) {
    ResetTriggersWatching(signal);
    DetachSignalClient(NetHead(signal), &signal, nullptr, nullptr, kAllEvents);
}

bool NOTPROCSIG(void* object, int32_t, void*, uint32_t events, void* data) {
    ForgetWiring();
    AnySignal* signal = As<AnySignal>(MessageOf(data).object);
    // Tested before the merge: a signal that is disposed of has no successor, so its events are
    // moved to null, which deletes them.
    if (signal && events & mSxmNotDISPOSE) {
        LetGo(*signal);
        EvlMoveNetEvents(*signal, nullptr);
    } else if (signal && events & mSxmNotMERGE) {
        // The message's object is the signal that goes and `other` the one that stays. The first
        // leaves the work queue, and the net of the second is marked to be set up again.
        LetGo(*signal);
        EvlUnqueueNet(*signal);
        if (auto* kept = As<AnySignal>(MessageOf(data).other)) EvlMarkNet(*kept, SetUpAgain::Yes);
    } else if (signal && events & mSxmNotREBUILD) {
        ResetTriggersWatching(*signal);
    } else {
        WarnUnexpected(
            "An unexpected signal notification was received.  Object = 0x%lX, Mask = 0x%lX", object,
            events);
    }
    return true;
}

// Between the closing of one design and the activation of the next, none is current.
bool OtherDesignIsOpen(const CircuitRec& closing) {
    bool found = false;
    SxmScanObjects(nullptr, ScanKind::Designs, {}, [&](Record& design) {
        // The closing design may still be among those scanned, so it is told apart by its address.
        // Without `found ||`, a later design in the scan could overwrite an earlier hit.
        found = found || &design != &closing;
        return true;
    });
    return found;
}

bool NOTPROCCCT(void* object, int32_t, void*, uint32_t events, void* data) {
    ForgetWiring();
    CircuitRec* circuit = As<CircuitRec>(MessageOf(data).object);
    // These need no more than the ForgetWiring above. Returning here also keeps them from being
    // reported as unexpected below.
    if (events & (mSxmNotPACK | mSxmNotCHANGE)) return true;
    if (circuit && events & mSxmNotUNPACK) {
        // A sub-circuit is set up when a step reaches it: by then it has its place in the design.
        const bool isDesign = circuit->IsDesign() && circuit->ownerDesign == circuit;
        if (isDesign && !circuit->IsInstance()) EvlSetUpCircuit(*circuit);
    } else if (circuit && events & mSxmNotDISPOSE) {
        DeleteTriggers(*circuit, 0);
        // No page of a closed design is made current again, so nothing else would rename it.
        ForgetPaletteDesign(*circuit);
        if (!EvlCurrentDesign() && !OtherDesignIsOpen(*circuit)) HidePalette();
    } else if (circuit && events & mSxmNotENVIR) {
        // Sub-circuits are retitled when their parts are named, yet the palette names the circuit
        // on the screen.
        if (circuit == EvlCurrentCircuit()) SetEvlPaletteName(circuit);
    } else {
        WarnUnexpected(
            "An unexpected circuit notification was received.  Object = 0x%lX, Mask = 0x%lX",
            object, events);
    }
    return true;
}

// The circuit comes in the message's argument, not in its object. Selecting a page puts its
// circuit's name on the palette; a page that is disposed of clears the name until another is
// selected.
bool NOTPROCPAGE(void*, int32_t, void*, uint32_t events, void* data) {
    CircuitRec* circuit = As<CircuitRec>(MessageOf(data).argument);
    if (circuit) SetEvlPaletteName(events & mSxmNotSELECT ? circuit : nullptr);
    return true;
}

}  // namespace

void AttachToDrawing() {
    SxmAddCctNotify(nullptr, Kind::Signal, NOTPROCSIG, nullptr,
                    mSxmNotDISPOSE | mSxmNotMERGE | mSxmNotREBUILD);
    SxmAddCctNotify(nullptr, Kind::Circuit, NOTPROCCCT, nullptr,
                    mSxmNotDISPOSE | mSxmNotENVIR | mSxmNotUNPACK | mSxmNotCHANGE);
    SxmAddCctNotify(nullptr, Kind::Page, NOTPROCPAGE, nullptr, mSxmNotDISPOSE | mSxmNotSELECT);
}

}  // namespace simulator
