/*
 * Tests the objects that a scan finds against its options: selection, page and kind of device must
 * all agree. A pin is judged by the page and kind of its device, and one without a device is
 * rejected. IsLeaf stands apart and tells where a device is not to be descended into.
 */
#include "modules/drawing/queries/scan_filter.h"

#include "modules/clients/records.h"
#include "modules/drawing/attributes/object_attributes.h"

namespace drawing {

// kReportedAsOneLimit stands for a restriction bit instead of a field, so it is tested before the
// value is used as a field number. With a limit of zero or less otherwise, no sub-circuit device
// is a leaf.
bool IsLeaf(const DeviceRec& device, FieldNumber limitField) {
    if (FunctionCodeOf(&device) != Function::SubCircuit) return true;
    if (limitField == kReportedAsOneLimit) {
        return AttrObjRestrictBit(device, Restriction::ReportAsOne);
    }
    return limitField > 0 && !AttrGetObjValueByNum(device, limitField).empty();
}

// The current page is looked up once, here; switching pages during the scan does not change the
// filter.
ScanFilter::ScanFilter(const ScanOptions& options, const CircuitRec& circuit)
    : page_(options.page == kCurrentPage ? circuit.currentPage : options.page),
      flags_(options.flags) {}

bool ScanFilter::Takes(const SignalRec& signal) const {
    return TakesSelection(signal.flags.Has(SignalFlag::Selected)) && TakesPage(signal.page);
}

bool ScanFilter::Takes(const DeviceRec& device) const {
    return TakesSelection(device.flags.Has(DeviceFlag::Selected)) && TakesPage(device.page) &&
           TakesKindOf(device);
}

bool ScanFilter::Takes(const PinRec& pin) const {
    return TakesSelection(pin.flags.Has(PinFlag::Selected)) && pin.device &&
           TakesPage(pin.device->page) && TakesKindOf(*pin.device);
}

bool ScanFilter::TakesKindOf(const DeviceRec& device) const {
    return flags_.Has(ScanFlag::NonParts) || !IsNonPartDevice(&device);
}

bool ScanFilter::TakesSegment(const SegmentNode& segment) const {
    return !flags_.Has(ScanFlag::WiresOnly) || segment.kind == Kind::Segment;
}

}  // namespace drawing
