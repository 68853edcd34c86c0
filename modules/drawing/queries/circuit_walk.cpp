/*
 * Walks a circuit and the circuits below it, and hands the wanted kinds of record to a procedure.
 * Walk splits into a path for instances and one for ordinary circuits, and the devices on either
 * path lead back to Walk. The mode settles how deep and in what order this goes. A false from the
 * procedure, or from a damaged record, passes up through all levels and ends the walk. The types
 * already met are remembered for the whole walk, the clipboard design included.
 */
#include "modules/drawing/queries/circuit_walk.h"

#include <unordered_set>

#include "modules/clients/records.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/queries/scan_filter.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/undo/undo_record.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrInstanceWithoutSource = 4721;
constexpr ErrorCode kErrInstanceSignalMissing = 4722;
constexpr ErrorCode kErrInstanceDeviceMissing = 4723;

bool Fail(ErrorCode code, const Record& object) {
    ErrorSet(code, &object);
    return false;
}

class Walker {
public:
    Walker(Visits what, WalkMode mode, const SxmScanProc& proc, FieldNumber limitField)
        : what_(what), mode_(mode), proc_(proc), limitField_(limitField) {}

    // Null is an empty circuit.
    bool Walk(CircuitRec* circuit) {
        if (!circuit) return true;
        // A circuit without windows is passed over with all that lies below it, but the walk goes
        // on.
        if (mode_ == WalkMode::OpenCircuits && !HasOpenWindows(*circuit)) return true;
        if (!Offer(Visit::Circuits, *circuit)) return false;
        if (WalksEverything() && !WalkHistory(*circuit)) return false;
        return circuit->IsInstance() ? WalkInstance(*circuit) : WalkOrdinary(*circuit);
    }

private:
    // Relies on the order of WalkMode: the modes up to DefinitionsLast are the ones that walk
    // everything.
    bool WalksEverything() const { return mode_ <= WalkMode::DefinitionsLast; }
    // Tells whether a device that is descended into is also offered itself.
    bool VisitsParents() const {
        return mode_ != WalkMode::Leaves && mode_ != WalkMode::OpenCircuits;
    }
    // A kind that is not wanted counts as success, so the walk carries on.
    bool Offer(Visit kind, Record& object) const { return !what_.Has(kind) || proc_(object); }

    bool WalkHistory(const CircuitRec& circuit) {
        // Starts from whichever record exists, climbs to the newest and then goes down to the
        // oldest. With four records and undo at the second, the order is 4, 3, 2, 1, so undone
        // steps are covered too.
        const UndoRecord* record = circuit.undo ? circuit.undo : circuit.redo;
        while (record && record->newer) record = record->newer;
        for (; record; record = record->older) {
            if (!Walk(record->savedCopy) || !Walk(record->redoCopy)) return false;
        }
        return true;
    }

    // The source sets the order, and each of its nets and devices is looked up in the instance by
    // number. A missing partner ends the walk with an error.
    bool WalkInstance(CircuitRec& circuit) {
        if (!circuit.source) return Fail(kErrInstanceWithoutSource, circuit);
        // In these modes an instance is offered as a circuit, but its contents are not walked.
        if (mode_ == WalkMode::OpenCircuits || mode_ == WalkMode::EachTypeOnce) return true;

        if (what_.Has(Visit::InstanceSignals)) {
            for (const SignalRec& source : NetsOf(*circuit.source)) {
                InstanceSignalRec* signal = circuit.InstanceSignal(source.number);
                if (!signal) return Fail(kErrInstanceSignalMissing, source);
                if (!proc_(*signal)) return false;
            }
        }
        for (const DeviceRec& source : DevicesOf(*circuit.source)) {
            InstanceDeviceRec* device = circuit.InstanceDevice(source.number);
            if (!device) return Fail(kErrInstanceDeviceMissing, source);
            if (!WalkInstanceDevice(*device, source)) return false;
        }
        return true;
    }

    bool WalkInstanceDevice(InstanceDeviceRec& device, const DeviceRec& source) {
        // Whether the device is a leaf is asked of the source device, while the circuit to enter
        // is the instance's own.
        const bool descend =
            mode_ != WalkMode::OneLevel && device.subCircuit && !IsLeaf(source, limitField_);
        if (!descend || VisitsParents()) {
            if (!Offer(Visit::InstanceDevices, device)) return false;
            for (InstancePinRec& pin : device.pins) {
                if (!Offer(Visit::InstancePins, pin)) return false;
            }
        }
        return !descend || Walk(device.subCircuit);
    }

    bool WalkOrdinary(CircuitRec& circuit) {
        if (what_.Has(Visit::Signals)) {
            for (SignalRec& signal : SignalsOf(circuit)) {
                if (!proc_(signal)) return false;
            }
        }
        // Devices are gone through even when only signals are wanted, because they lead to the
        // circuits below.
        for (DeviceRec& device : DevicesOf(circuit)) {
            if (!WalkDevice(device)) return false;
        }
        return true;
    }

    bool WalkDevice(DeviceRec& device) {
        if (mode_ == WalkMode::OneLevel || IsLeaf(device, limitField_)) return VisitDevice(device);

        // Noted before it is entered, so that even a type that contains itself is walked once.
        const bool newType = seenTypes_.insert(device.type).second;
        bool descend = device.subCircuit != nullptr;
        bool definitionFirst =
            mode_ == WalkMode::Everything || mode_ == WalkMode::EverythingAndScrap;
        // A type met for the first time is entered through the device's circuit if that is an
        // ordinary one, otherwise through the type's own. A later device of the same type is
        // visited but leads nowhere.
        if (mode_ == WalkMode::EachTypeOnce) {
            descend = descend && newType && !device.subCircuit->IsInstance();
            definitionFirst = !descend;
        }

        if (newType && definitionFirst && !Walk(device.type->subCircuit)) return false;
        // In Leaves mode a device with a circuit is entered without being visited; in Hierarchy
        // mode it is visited and then entered.
        if ((!descend || VisitsParents()) && !VisitDevice(device)) return false;
        if (descend && !Walk(device.subCircuit)) return false;
        return !newType || mode_ != WalkMode::DefinitionsLast || Walk(device.type->subCircuit);
    }

    bool VisitDevice(DeviceRec& device) const {
        if (!Offer(Visit::Devices, device)) return false;
        // Pins follow their device, and are offered even if devices are not wanted.
        if (!what_.Has(Visit::Pins)) return true;
        for (PinRec& pin : PinsOfDevice(device)) {
            if (!proc_(pin)) return false;
        }
        return true;
    }

    const Visits what_;
    const WalkMode mode_;
    const SxmScanProc& proc_;
    const FieldNumber limitField_;
    std::unordered_set<const DevTypeRec*> seenTypes_;
};

}  // namespace

bool ScanCircuit(CircuitRec& circuit, Visits what, WalkMode mode, const SxmScanProc& proc,
                 FieldNumber limitField) {
    Walker walker(what, mode, proc, limitField);
    if (!walker.Walk(&circuit)) return false;
    if (mode != WalkMode::EverythingAndScrap) return true;
    CircuitRec& scrap = ScrapDesign();
    // The clipboard is walked only if it belongs to this circuit as its design, and not a second
    // time if it is the circuit just walked.
    return &scrap == &circuit || scrap.design != &circuit || walker.Walk(&scrap);
}

}  // namespace drawing
