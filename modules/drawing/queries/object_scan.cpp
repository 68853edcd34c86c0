// SxmScanObjects: chooses how to walk a circuit, and filters what the walk finds.
#include <unordered_set>
#include <vector>

#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/queries/circuit_walk.h"
#include "modules/drawing/queries/design_numbering.h"
#include "modules/drawing/queries/net_walk.h"
#include "modules/drawing/queries/scan_filter.h"
#include "modules/drawing/queries/unsupported.h"
#include "modules/drawing/records/error_state.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrInstancePinWithoutSource = 9226;

bool UnsupportedKind(ScanKind kind) {
    return ReportUnsupported(static_cast<int>(kind), res::kUnsupportedObject);
}

// False means that proc asked to stop. An object that fails the test is passed over and does not
// end the loop.
template <typename Range, typename Test>
bool OfferEach(const Range& objects, Test test, const SxmScanProc& proc) {
    for (auto& object : objects) {
        if (test(object) && !proc(object)) return false;
    }
    return true;
}

// The order of the tests decides. A Flat design without EvenIfFlat is walked at one level whatever
// the scope, even for OpenCircuits. Definitions together with EachTypeOnce gives EachTypeOnce,
// while Definitions alone falls through to Everything. A scope out of range is reported, yet the
// walk still goes ahead at one level.
WalkMode ChooseMode(const CircuitRec& design, ScanKind kind, const ScanOptions& options) {
    const ScanFlags flags = options.flags;
    if (options.scope < ScanScope::Design || options.scope > ScanScope::OpenCircuits) {
        ReportUnsupported(static_cast<int>(options.scope), res::kUnsupportedScope);
        return WalkMode::OneLevel;
    }
    if (options.scope == ScanScope::Circuit || options.scope == ScanScope::TopLevel ||
        (design.designFlags.Has(DesignFlag::Flat) && !flags.Has(ScanFlag::EvenIfFlat))) {
        return WalkMode::OneLevel;
    }
    if (options.scope == ScanScope::OpenCircuits) return WalkMode::OpenCircuits;
    if (kind == ScanKind::Types || flags.HasAll({ScanFlag::Definitions, ScanFlag::EachTypeOnce}) ||
        design.designFlags.Has(DesignFlag::PureHierarchy)) {
        return WalkMode::EachTypeOnce;
    }
    if (flags.Has(ScanFlag::Definitions)) return WalkMode::Everything;
    return flags.Has(ScanFlag::Parents) ? WalkMode::Hierarchy : WalkMode::Leaves;
}

// One scan of one circuit: the constructor settles where to start and how to descend, Run picks
// the visit and the handler for the kind, and the handler filters what it is handed before passing
// it to proc_. Handlers return true to go on, also for an object they skip. Options and proc are
// held by reference and must outlive the scan.
class CircuitScan {
public:
    // Design and TopLevel start at the design's root, the other scopes at the circuit given. The
    // filter still gets the given circuit, so "current page" means the caller's page even when the
    // walk starts at the root.
    CircuitScan(CircuitRec& circuit, ScanKind kind, const ScanOptions& options,
                const SxmScanProc& proc)
        : root_(options.scope == ScanScope::Design || options.scope == ScanScope::TopLevel
                    ? *circuit.design
                    : circuit),
          kind_(kind),
          options_(options),
          mode_(ChooseMode(*circuit.design, kind, options)),
          filter_(options, circuit),
          nets_({.limitField = options.limitField}, mode_ == WalkMode::OneLevel ? nullptr : &root_),
          proc_(proc) {}

    bool Run() {
        // Several kinds share a visit, so OnSignal, OnDevice and OnCircuit look at kind_ again.
        // Pictures and texts are not visited themselves; they are reached through their circuits.
        switch (kind_) {
            case ScanKind::Signals:
            case ScanKind::Segments:
            case ScanKind::SignalPieces:
            case ScanKind::Buses:
            case ScanKind::Nets: return Walk(kVisitAllSignals, &CircuitScan::OnSignal);
            case ScanKind::Devices:
            case ScanKind::Types: return Walk(kVisitAllDevices, &CircuitScan::OnDevice);
            case ScanKind::Circuits:
            case ScanKind::Pictures:
            case ScanKind::Texts: return Walk(Visit::Circuits, &CircuitScan::OnCircuit);
            case ScanKind::Pins: return Walk(kVisitAllPins, &CircuitScan::OnPin);
            default: return UnsupportedKind(kind_);
        }
    }

private:
    bool Walk(Visits what, bool (CircuitScan::*on)(Record&)) {
        const SxmScanProc step = [&](Record& object) { return (this->*on)(object); };
        return ScanCircuit(root_, what, mode_, step, options_.limitField);
    }

    // True means the object has been dealt with. The callers test this before the filter, so with
    // ClearRefCons a signal or device is reset even if it is unselected or on another page, and
    // proc_ is not called for it.
    bool ClearsRefCon(intptr_t& refCon) const {
        if (!options_.flags.Has(ScanFlag::ClearRefCons)) return false;
        refCon = 0;
        return true;
    }

    bool OnDevice(Record& object) {
        AnyDevice& device = *object.as<AnyDevice>();
        // Selection and page are judged on the definition device, but proc_ gets the device as
        // found, which may be an instance.
        if (ClearsRefCon(device.refCon) || !filter_.Takes(device.Source())) return true;
        if (kind_ == ScanKind::Devices) return proc_(device);
        // The insert succeeds the first time a type turns up. A repeat gives true without a call,
        // so ten devices of one type offer it once.
        return !seenTypes_.insert(&device.Type()).second || proc_(device.Type());
    }

    bool OnPin(Record& object) {
        const auto* instance = object.as<InstancePinRec>();
        const PinRec* pin = instance ? instance->Source() : object.as<PinRec>();
        // An instance pin without a source is an error that ends the scan, unlike a pin the filter
        // rejects, which is just passed over.
        if (!pin) ErrorSet(kErrInstancePinWithoutSource, &object);
        return pin && (!filter_.Takes(*pin) || proc_(object));
    }

    bool OnCircuit(Record& object) {
        const CircuitRec& circuit = *object.as<CircuitRec>();
        const auto onPage = [&](const MiscItem& item) { return filter_.TakesPage(item.page); };
        if (kind_ == ScanKind::Pictures) return OfferEach(PicturesOf(circuit), onPage, proc_);
        if (kind_ == ScanKind::Texts) return OfferEach(TextsOf(circuit), onPage, proc_);
        return proc_(object);
    }

    bool OnSignal(Record& object) {
        AnySignal& signal = *object.as<AnySignal>();
        const SignalRec& source = signal.Source();
        if (ClearsRefCon(signal.refCon)) return true;
        if (kind_ == ScanKind::Segments) {
            const auto wanted = [&](const SegmentNode& node) { return filter_.TakesSegment(node); };
            // Segments belong to the definition. Instances of the signal are skipped, or the same
            // segments would be offered again for each of them.
            return &source != &signal || !filter_.Takes(source) ||
                   OfferEach(SegmentsOf(source), wanted, proc_);
        }

        // Buses pass in a Buses scan alone, and that scan takes nothing else. Segments have
        // returned above, so they come from buses and plain signals alike.
        if (source.IsBus() != (kind_ == ScanKind::Buses)) return true;
        if (kind_ == ScanKind::SignalPieces) return !filter_.Takes(source) || proc_(signal);
        // A signal made of several pieces is offered once, through its group head, if at least one
        // piece passes the filter. With pieces on pages 1, 2 and 3 and a scan of page 2, the head
        // on page 1 is still offered, and the other two are skipped here.
        if (!source.IsGroupHead() || !TakesAnyPiece(source)) return true;
        if (kind_ == ScanKind::Nets) {
            // The walker is a member so that it remembers signals across calls. One that an
            // earlier walk has reached is not offered again.
            if (nets_.HasWalked(signal)) return true;
            nets_.Walk(signal, kind_, proc_);
        }
        return proc_(signal);
    }

    bool TakesAnyPiece(const SignalRec& head) const {
        for (const SignalRec& piece : GroupOf(head)) {
            if (filter_.Takes(piece)) return true;
        }
        return false;
    }

    // Members are initialised in this order. The walker's initialiser reads mode_ and root_, so
    // nets_ must stay below both.
    CircuitRec& root_;
    const ScanKind kind_;
    const ScanOptions& options_;
    const WalkMode mode_;
    const ScanFilter filter_;
    NetWalker nets_;
    const SxmScanProc& proc_;
    std::unordered_set<const DevTypeRec*> seenTypes_;
};

bool ScanBusMembers(const AnySignal& bus, const SxmScanProc& proc) {
    if (!bus.Source().IsBus()) return false;
    for (SignalRec& member : MembersOf(bus.Source())) {
        AnySignal* found = &member;
        // For a bus in an instance, the member is translated by its number into the signal of that
        // same instance. A member with no instance signal is skipped.
        if (bus.as<InstanceSignalRec>()) found = bus.circuit->InstanceSignal(member.number);
        if (found && !proc(*found)) return false;
    }
    return true;
}

// Asked of a signal, the Signals kind means the members of a bus, and gives false if the signal is
// no bus. The other supported kinds go to a net walker of their own.
bool ScanSignal(AnySignal& signal, ScanKind kind, const ScanOptions& options,
                const SxmScanProc& proc) {
    if (kind == ScanKind::Signals) return ScanBusMembers(signal, proc);
    if (kind != ScanKind::Pins && kind != ScanKind::Segments && kind != ScanKind::SignalPieces) {
        return UnsupportedKind(kind);
    }
    // The walker gets the signal's own circuit for Below and that circuit's design for Design.
    // Other scopes, and a signal in no circuit, leave this null.
    const CircuitRec* home = nullptr;
    if (options.scope == ScanScope::Below) home = signal.circuit;
    if (options.scope == ScanScope::Design && signal.circuit) home = signal.circuit->ownerDesign;
    return NetWalker(options, home).Walk(signal, kind, proc);
}

bool ScanOpenDesigns(const SxmScanProc& proc) {
    // The loop runs over a copy of the list, so its iterators stay valid if proc opens or closes a
    // design.
    for (CircuitRec* design : std::vector(Designs().openDesigns)) {
        if (!proc(*design)) return false;
    }
    return true;
}

}  // namespace
}  // namespace drawing

bool SxmScanObjects(Record* object, ScanKind kind, const ScanOptions& options,
                    const SxmScanProc& given) {
    using namespace drawing;
    // Without a proc the scan ends with false at the first object it would offer, which lets a
    // caller ask whether there is one. Both functions stay in scope until the scan returns, as
    // proc is a reference.
    const SxmScanProc stop = [](Record&) { return false; };
    const SxmScanProc& proc = given ? given : stop;

    if (!object) return kind == ScanKind::Designs ? ScanOpenDesigns(proc) : UnsupportedKind(kind);
    if (auto* signal = object->as<AnySignal>()) return ScanSignal(*signal, kind, options, proc);
    auto* circuit = object->as<CircuitRec>();
    if (!circuit) {
        return ReportUnsupported(static_cast<int>(object->kind), res::kUnsupportedMasterObject);
    }
    // With this flag the call numbers and does not scan: kind and proc play no part.
    if (options.flags.Has(ScanFlag::NumberDepths)) {
        // The whole design is numbered from its root, wherever the caller stands in it.
        const bool whole = options.scope == ScanScope::Design && circuit->design;
        return UpdateDepthAttributes(whole ? *circuit->design : *circuit, options.limitField);
    }
    return CircuitScan(*circuit, kind, options, proc).Run();
}
