/*
 * Reads source statements into the context's two source lists and later takes them down again.
 * Both readers end in AddSource, which completes the names and, for signal sources, ties the
 * source to a signal of the circuit. SourcePinTexts reads the pins while lists are built, so
 * sources must be read before that. DropSources ends their life and deletes the signals that were
 * made for them.
 */
#include "modules/report/lists/signal_sources.h"

#include "modules/clients/drawing_interface.h"
#include "modules/clients/records.h"
#include "modules/report/run/report_run.h"
#include "resources/report/ids.h"

namespace report {
namespace {

void FindOrCreateSignal(CircuitRec& circuit, SignalSource& source) {
    source.signal = SxmLookSigByName(*circuit.source, kAllPages, nullptr, source.signalName);
    // One use of a sub-circuit cannot have a signal that the others lack.
    if (source.signal || circuit.IsInstance()) return;
    source.signal = SxmAddSignal(circuit, 1);
    // Marks the signal as one that DropSources has to delete. A signal that the lookup found
    // belongs to the design and stays.
    source.created = source.signal != nullptr;
    if (source.created) SxmSetSigName(source.signal, source.signalName, {});
}

void AddSource(ReportRun& run, SourceKind kind, SignalSource source) {
    ReportContext& context = run.Context();
    // Either name stands in for the other, so a source given as VCC alone is also read from the
    // attribute VCC. Only when both are missing is it refused.
    if (source.signalName.empty()) source.signalName = source.attributeName;
    if (source.attributeName.empty()) source.attributeName = source.signalName;
    if (source.signalName.empty() || !context.circuit) {
        return run.problems.Warn(Problem::SourceWithoutName);
    }
    // Must precede the push_back below, which stores a copy: a signal set afterwards would be
    // missing from the list and never deleted.
    if (kind == SourceKind::Signal) FindOrCreateSignal(*context.circuit, source);
    (kind == SourceKind::Signal ? context.signalSources : context.pinSources).push_back(source);
}

SignalSource ReadNames(ReportRun& run, FormReader& form) {
    SignalSource source;
    // The two names may come in either order, and a repeated one replaces the earlier.
    while (!form.AtStatementEnd()) {
        if (form.Take("&")) {
            source.attributeName = form.TakeAttributeName();
        } else if (const auto name = run.Argument(form, kMaxNameLength)) {
            source.signalName = *name;
        } else {
            run.WriteStray(form);
        }
    }
    return source;
}

}  // namespace

void ReadSource(ReportRun& run, FormReader& form, SourceKind kind) {
    AddSource(run, kind, ReadNames(run, form));
}

void ReadDesignSources(ReportRun& run, FormReader& form, SourceKind kind) {
    // Only the attribute name counts here; a signal name in the statement is read and ignored.
    const std::string attribute = ReadNames(run, form).attributeName;
    const std::string names = AttributeOf(run.Context().design, attribute);
    for (const std::string& name : CommaItems(names, kMaxNameLength, run.problems)) {
        // A design attribute with "VCC, GND" makes two sources, each with one word as both its
        // signal and its attribute name.
        AddSource(run, kind, {name, name});
    }
}

std::vector<std::string> SourcePinTexts(ReportRun& run, const SignalSource& source,
                                        const Record* object) {
    return CommaItems(AttributeOf(object, source.attributeName), kMaxPinNumberLength, run.problems);
}

void DropSources(ReportContext& context, Problems& problems) {
    for (const SignalSource& source : context.signalSources) {
        // A failed deletion is reported, but the remaining signals are still deleted and both
        // lists cleared.
        if (source.created && !SxmDeleteObj(source.signal, RedrawMode::None)) {
            problems.Fail(Problem::SourceSignalNotDeleted, res::kInternalError);
        }
    }
    context.signalSources.clear();
    context.pinSources.clear();
}

}  // namespace report
