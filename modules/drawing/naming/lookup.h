// Finding devices and signals by their Name, which is compared exactly. An instance circuit is
// searched through its source circuit.
#pragma once

#include <string_view>

struct CircuitRec;
struct DeviceRec;
struct SignalRec;

namespace drawing {

// Page selectors beside the page numbers and 0, the current page.
inline constexpr int kLookOnAnyPage = -1;
// Signals that the reference signal would join by name: on its page, or across page connectors.
inline constexpr int kLookNearReference = -2;
// Members of the reference signal's bus.
inline constexpr int kLookInReferenceBus = -3;

struct DeviceSearch {
    int page = kLookOnAnyPage;
    const DeviceRec* after = nullptr;
    bool hiddenNames = true;
};
DeviceRec* LookupDeviceByName(CircuitRec& circuit, std::string_view name, DeviceSearch search = {});

struct SignalSearch {
    int page = kLookOnAnyPage;
    // Its name group is passed over.
    SignalRec* reference = nullptr;
    const SignalRec* after = nullptr;
    bool hiddenNames = true;
};
SignalRec* LookupSignalByName(CircuitRec& circuit, std::string_view name, SignalSearch search = {});

// The test that LookupSignalByName applies to each signal, for callers that keep their own index of
// names. The page must not be 0.
bool SignalFitsSearch(SignalRec& signal, const SignalSearch& search);

}  // namespace drawing
