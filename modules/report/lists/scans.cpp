/*
 * Scans the design for the devices or signals that the hierarchy mode reaches and stores them in
 * the context's lists. ListOf builds a list on first use, while RebuildList does so regardless;
 * both make sure that the device list exists before signals are collected, because a signal may be
 * kept or dropped by its pins on listed devices. A scan that fails gives a warning, and what it
 * had collected until then is kept.
 */
#include "modules/report/lists/scans.h"

#include <algorithm>

#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/report/lists/signal_pins.h"
#include "modules/report/run/report_run.h"

namespace report {
namespace {

using enum HierarchyMode;

bool IsFlat(const ReportContext& context) {
    return context.hierarchyMode == Flat || context.hierarchyMode == FlatDown;
}

// Flattening leaves only the ports of the uppermost circuit.
bool IsListedPort(const ReportContext& context, const AnyDevice& device) {
    // When flat, a port counts if it lies directly in the circuit where the scan starts: the
    // design for Flat, the reported circuit for FlatDown. In the other modes every port connector
    // counts.
    if (FunctionCodeOf(&device) != Function::PortConnector) return false;
    if (!IsFlat(context)) return true;
    return device.circuit == (context.hierarchyMode == Flat ? context.design : context.circuit);
}

// Every device that is not a part is omitted from reports, so the ports that $INCLUDEPORTSON
// asks for are taken before that mark counts.
bool IsListedDevice(const ReportContext& context, Record& device) {
    if (IsNonPartDevice(&device)) {
        return context.options.Has(Option::IncludePorts) &&
               IsListedPort(context, *device.as<AnyDevice>());
    }
    return !SxmInfo(&device, info::kOmitFromReports);
}

// Lists hold the order of the scan reversed.
std::vector<ReportItem> Scan(ReportRun& run, ScanKind kind, const ScanOptions& options,
                             Problem failure, const std::function<bool(Record&)>& isListed) {
    // Without a circuit the result is empty and no warning is given. The callback returns true for
    // rejected objects as well, so that the scan goes on past them.
    std::vector<ReportItem> items;
    const auto collect = [&](Record& object) {
        if (isListed(object)) items.push_back({&object});
        return true;
    };
    CircuitRec* circuit = run.Context().circuit;
    if (circuit && !SxmScanObjects(circuit, kind, options, collect)) run.problems.Warn(failure);
    std::ranges::reverse(items);
    return items;
}

void BuildDeviceList(ReportRun& run) {
    ReportContext& context = run.Context();
    ScanOptions options = CircuitScanOptions(context);
    if (options.flags.Has(ScanFlag::Definitions)) {
        // Runs for its effect on the design alone: the callback rejects every object and the
        // result is discarded. It has to come before the scan that fills the list.
        Scan(run, ScanKind::Devices, {.scope = options.scope, .flags = ScanFlag::NumberDepths},
             Problem::DepthScan, [](Record&) { return false; });
    }
    // Without this flag the scan would not be asked for ports, and IsListedDevice could not let
    // them in.
    options.flags.Set(ScanFlag::NonParts, context.options.Has(Option::IncludePorts));
    context.devices.SetItems(Scan(run, ScanKind::Devices, options, Problem::DeviceScan,
                                  std::bind_front(IsListedDevice, std::cref(context))));
}

int SourceNumberOf(const ReportContext& context, Record& signal) {
    // Spares reading the signal's name when there are no sources. Otherwise the first source with
    // that name decides, and its place counts from 1, so that 0 can mean none.
    if (context.signalSources.empty()) return 0;
    const auto source =
        std::ranges::find(context.signalSources, NameOf(&signal), &SignalSource::signalName);
    if (source == context.signalSources.end()) return 0;
    return static_cast<int>(source - context.signalSources.begin()) + 1;
}

bool IsDropped(ReportRun& run, const ReportItem& signal) {
    const Options options = run.Context().options;
    // Unless null signals are wanted, a signal needs two different pins on listed devices to stay.
    // Pins that attributes add count too, so a signal with one drawn pin and one from a source is
    // kept.
    if (!options.Has(Option::NullSignals)) return PinsOnSignals(run, {&signal, 1}).size() < 2;
    return !options.Has(Option::UnconnectedPins) && SxmInfo(signal.object, info::kIsBare);
}

void BuildSignalList(ReportRun& run) {
    ReportContext& context = run.Context();
    std::vector<ReportItem> items =
        Scan(run, IsFlat(context) ? ScanKind::Nets : ScanKind::Signals, CircuitScanOptions(context),
             Problem::SignalScan,
             [](Record& signal) { return !SxmInfo(&signal, info::kOmitFromReports); });

    for (ReportItem& item : items) {
        item.sourceNumber = SourceNumberOf(context, *item.object);
        // A net can consist of several records, of which the scan lists one. The others become
        // aliases, so that ItemOf finds the listed item from any of them.
        const auto addAlias = [&](Record& piece) {
            if (&piece != item.object) context.signals.AddAlias(piece, *item.object);
            return true;
        };
        if (!SxmScanObjects(item.object, ScanKind::SignalPieces, NetScanOptions(context),
                            addAlias)) {
            run.problems.Warn(Problem::SignalPieceScan);
        }
    }
    // Dropping reads the device list but not the signal list, so it can be done before the items
    // are stored. Aliases of a dropped signal stay behind and lead to null.
    std::erase_if(items, [&](const ReportItem& item) { return IsDropped(run, item); });
    context.signals.SetItems(std::move(items));
}

}  // namespace

ScanOptions CircuitScanOptions(const ReportContext& context) {
    constexpr ScanFlags kEachDefinition = {ScanFlag::Definitions, ScanFlag::EachTypeOnce};
    // A part reported as one is listed itself, and nothing inside it.
    constexpr FieldNumber kLimit = kReportedAsOneLimit;
    switch (context.hierarchyMode) {
        case Flat: return {.scope = ScanScope::Design, .limitField = kLimit};
        case FlatDown: return {.scope = ScanScope::Below, .limitField = kLimit};
        case Pure:
            return {.scope = ScanScope::Design, .flags = kEachDefinition, .limitField = kLimit};
        case PureDown:
            return {.scope = ScanScope::Below, .flags = kEachDefinition, .limitField = kLimit};
        case TopCircuit: return {.scope = ScanScope::TopLevel};
        case Circuit: break;
    }
    return {.scope = ScanScope::Circuit};
}

ScanOptions NetScanOptions(const ReportContext& context) {
    // From a signal, the modes that are not flat stay inside one circuit, even where the circuit
    // scan itself goes through many definitions.
    return IsFlat(context) ? CircuitScanOptions(context) : ScanOptions{.scope = ScanScope::Circuit};
}

ItemList& RebuildList(ReportRun& run, ListKind kind) {
    // Must come first: PinsOnSignals ignores pins whose device is not listed, so with an empty
    // device list signals would lose their pins and be dropped. A device list that is already
    // built keeps its order.
    if (kind == ListKind::Signals) ListOf(run, ListKind::Devices);
    ItemList& list = run.Context().List(kind);
    // Clears the aliases and the sorted and combined marks as well, which SetItems would leave as
    // they are.
    list = {};
    kind == ListKind::Devices ? BuildDeviceList(run) : BuildSignalList(run);
    list.built = true;
    return list;
}

ItemList& ListOf(ReportRun& run, ListKind kind) {
    ItemList& list = run.Context().List(kind);
    return list.built ? list : RebuildList(run, kind);
}

}  // namespace report
