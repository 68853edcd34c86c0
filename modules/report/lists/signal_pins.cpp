/*
 * Collects the pins on some signals, orders them by device and pin, and removes repeats. Entries
 * come from the drawn pins, from attributes on those pins and from attributes on listed devices.
 * RankDevices then gives every entry its device's rank, on which both the order and the test for
 * repeats rest, so it has to run after the last entry is added and before sorting.
 */
#include "modules/report/lists/signal_pins.h"

#include <algorithm>

#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/report/lists/scans.h"
#include "modules/report/lists/signal_sources.h"
#include "modules/report/lists/text_order.h"
#include "modules/report/run/report_run.h"

namespace report {
namespace {

void AddWiredPins(ReportRun& run, const ReportItem& signal, std::vector<PinEntry>& entries) {
    const ReportContext& context = run.Context();
    const auto addPin = [&](Record& pin) {
        const ReportItem* device = context.devices.ItemOf(DeviceOfPin(&pin));
        // ItemOf gives null for a device outside the list, and such pins are passed over without
        // ending the scan.
        if (!device || IsSignalConnector(&pin)) return true;
        entries.push_back(
            {*device, signal, SxmInfo(&pin, info::kPinNumber), SxmInfo(&pin, info::kPinIndex)});
        // A drawn pin can name further pins in its attributes. They belong to the same device and
        // signal, but have a text and no index.
        for (const SignalSource& source : context.pinSources) {
            for (std::string& text : SourcePinTexts(run, source, &pin)) {
                entries.push_back({*device, signal, std::move(text)});
            }
        }
        return true;
    };
    ScanOptions options = NetScanOptions(context);
    options.flags.Set(ScanFlag::NonParts, context.options.Has(Option::IncludePorts));
    if (!SxmScanObjects(signal.object, ScanKind::Pins, options, addPin)) {
        run.problems.Warn(Problem::PinScan);
    }
}

// These pins have no wire to follow, so each listed device is asked for the attribute of every
// source that bears the signal's name.
void AddSourcePins(ReportRun& run, const ReportItem& signal, std::vector<PinEntry>& entries) {
    const ReportContext& context = run.Context();
    for (const SignalSource& source : context.signalSources) {
        if (source.signalName != NameOf(signal.object)) continue;
        for (const ReportItem& device : context.devices.Items()) {
            for (std::string& text : SourcePinTexts(run, source, device.object)) {
                entries.push_back({device, signal, std::move(text)});
            }
        }
    }
}

// By name, those without one first; of two with one name, the one met later first.
void RankDevices(const ReportContext& context, std::vector<PinEntry>& entries) {
    std::unordered_map<const Record*, int> ranks;
    std::vector<std::pair<std::string, const Record*>> devices;
    for (const PinEntry& entry : entries) {
        Record* device = entry.device.object;
        // The value 0 only marks the device as met; the real rank is filled in below.
        if (ranks.emplace(device, 0).second) {
            devices.emplace_back(NameOf(device, context.pinNameKind), device);
        }
    }
    const auto comesFirst = [](const auto& a, const auto& b) {
        // NaturalOrder puts empty text last, so nameless devices need a test of their own to come
        // first.
        if (a.first.empty() != b.first.empty()) return a.first.empty();
        return NaturalOrder(a.first, b.first) < 0;
    };
    // Reversing before a stable sort is what puts the later of two equal names first.
    std::ranges::reverse(devices);
    std::ranges::stable_sort(devices, comesFirst);

    const bool oneDeviceForEachName = context.options.Has(Option::CombineDevices);
    int rank = 0;
    for (size_t i = 0; i < devices.size(); ++i) {
        // Ranks start at 1. For sorted names "", A, A, B they are 1, 2, 3, 4, or 1, 2, 2, 3 when
        // devices are combined. Nameless devices then share a rank too.
        if (i == 0 || !oneDeviceForEachName || comesFirst(devices[i - 1], devices[i])) ++rank;
        ranks[devices[i].second] = rank;
    }
    for (PinEntry& entry : entries) entry.deviceRank = ranks[entry.device.object];
}

std::weak_ordering Order(const PinEntry& a, const PinEntry& b) {
    if (a.deviceRank != b.deviceRank) return a.deviceRank <=> b.deviceRank;
    // The index decides only between two pins without a number; a pin with one comes before a pin
    // without.
    if (a.pinText.empty() && b.pinText.empty()) return a.pinIndex <=> b.pinIndex;
    return NaturalOrder(a.pinText, b.pinText);
}

}  // namespace

std::vector<PinEntry> PinsOnSignals(ReportRun& run, ItemSpan signals) {
    std::vector<PinEntry> entries;
    for (const ReportItem& signal : signals) {
        AddWiredPins(run, signal, entries);
        AddSourcePins(run, signal, entries);
    }
    RankDevices(run.Context(), entries);
    std::ranges::stable_sort(entries, [](const auto& a, const auto& b) { return Order(a, b) < 0; });
    // Works on neighbours, so it needs the sorted order. The signal is not compared: a pin found
    // on two of the given signals stays once, with the entry that was added first. Combined
    // devices also share their equal pin numbers.
    const auto repeats =
        std::ranges::unique(entries, [](const auto& a, const auto& b) { return Order(a, b) == 0; });
    entries.erase(repeats.begin(), repeats.end());
    return entries;
}

}  // namespace report
