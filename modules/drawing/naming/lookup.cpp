#include "modules/drawing/naming/lookup.h"

#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/signals/signal_lists.h"
#include "modules/drawing/signals/signal_names.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrNearWithoutReference = 9995;
constexpr ErrorCode kErrBusWithoutReference = 9996;

bool IsNamed(const AttrList& attributes, std::string_view name) {
    return AttrHasName(attributes) && AttrGetName(attributes) == name.substr(0, kMaxNameLength);
}

bool IsNearReference(const SignalRec& signal, const SignalRec& reference, bool hiddenNames) {
    if (signal.IsBus() != reference.IsBus()) return false;
    const bool inReach =
        signal.page == reference.page ||
        (HasPageConnector(signal, kRecordAlone) && HasPageConnector(reference, kCurrentPage));
    return inReach && (hiddenNames || AttrNameShown(signal.attributes) ||
                       HasPageConnector(signal, kShownConnector));
}

}  // namespace

DeviceRec* LookupDeviceByName(CircuitRec& circuit, std::string_view name, DeviceSearch search) {
    const CircuitRec& source = *circuit.source;
    const int page = search.page == kCurrentPage ? source.currentPage : search.page;
    DeviceRec* device = search.after ? search.after->next : source.firstDevice;
    for (; device; device = device->next) {
        if (!device->flags.Has(DeviceFlag::Hidden) && IsNamed(device->attributes, name) &&
            (page == kLookOnAnyPage || device->page == page) &&
            (search.hiddenNames || AttrNameShown(device->attributes))) {
            return device;
        }
    }
    return nullptr;
}

bool SignalFitsSearch(SignalRec& signal, const SignalSearch& search) {
    const SignalRec* reference = search.reference;
    if (signal.flags.Has(SignalFlag::Hidden)) return false;
    if (reference && reference->groupHead == signal.groupHead) return false;
    if (search.page == kLookInReferenceBus) return reference && signal.bus == reference->bus;
    if (signal.flags.Has(SignalFlag::NamedByPin)) return true;
    if (search.page == kLookNearReference) {
        return reference && IsNearReference(signal, *reference, search.hiddenNames);
    }
    return search.page == kLookOnAnyPage || search.page == signal.page;
}

SignalRec* LookupSignalByName(CircuitRec& circuit, std::string_view name, SignalSearch search) {
    const CircuitRec& source = *circuit.source;
    if (search.page == kCurrentPage) search.page = source.currentPage;
    const bool near = search.page == kLookNearReference;
    if (!search.reference && (near || search.page == kLookInReferenceBus)) {
        ErrorSet(near ? kErrNearWithoutReference : kErrBusWithoutReference, &circuit);
        return nullptr;
    }
    SignalRec* signal = search.after ? NextSignalOfCircuit(*search.after) : source.firstSignal;
    for (; signal; signal = NextSignalOfCircuit(*signal)) {
        if (IsNamed(signal->attributes, name) && SignalFitsSearch(*signal, search)) return signal;
    }
    return nullptr;
}

}  // namespace drawing
