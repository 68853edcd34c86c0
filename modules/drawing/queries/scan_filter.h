// Which objects a scan takes, and where it stops descending.
#pragma once

#include "modules/clients/scans.h"

namespace drawing {

// It is no sub-circuit device, or has a value for the limit field.
bool IsLeaf(const DeviceRec& device, FieldNumber limitField);

class ScanFilter {
public:
    // The circuit says which page is the current one.
    ScanFilter(const ScanOptions& options, const CircuitRec& circuit);

    bool Takes(const SignalRec& signal) const;
    bool Takes(const DeviceRec& device) const;
    bool Takes(const PinRec& pin) const;
    bool TakesPage(int page) const { return page_ < 0 || page == page_; }
    bool TakesKindOf(const DeviceRec& device) const;
    bool TakesSegment(const SegmentNode& segment) const;

private:
    bool TakesSelection(bool selected) const {
        return selected || !flags_.Has(ScanFlag::SelectedOnly);
    }

    int page_;
    ScanFlags flags_;
};

}  // namespace drawing
