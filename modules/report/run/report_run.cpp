/*
 * Carries one form through interpretation, holding the stack of contexts that its statements read
 * and change. The newest context is the current one; blocks and saved states push further ones,
 * and leaving a context undoes what it did to the design. Run closes the files, then unwinds the
 * contexts from the newest to the first, and reads the problems last so that failures while
 * cleaning up are still reported.
 */
#include "modules/report/run/report_run.h"

#include "core/settings/settings.h"
#include "core/strings/bounded_string.h"
#include "core/util/scope_guard.h"
#include "modules/clients/drawing_attributes.h"
#include "modules/clients/records.h"
#include "modules/report/form/interpreter.h"
#include "modules/report/lists/object_values.h"
#include "modules/report/lists/signal_sources.h"
#include "resources/report/ids.h"

namespace report {
namespace {

constexpr size_t kDeepestNesting = 32;
constexpr size_t kLongestNumber = 63;

std::string SeparatorAttribute() {
    return INIGETSTRING(EINIFILE::Main, "Report", "HierNameSepStr", "HierNameSep", kMaxNameLength);
}

}  // namespace

ReportRun::ReportRun(ReportHost& reportHost, ReportPaths& reportPaths, CircuitRec& circuit)
    : host(reportHost), paths(reportPaths) {
    contexts_.push_back({.circuit = &circuit, .design = circuit.design});
}

Problems ReportRun::Run(std::string form) {
    host.ShowStage(res::kScanningCircuit);
    InterpretForm(*this, FormReader(std::move(form)));
    writer.CloseAllFiles();
    while (contexts_.size() > 1) PopContext();
    LeaveDesign(Context());
    return problems;
}

// Contexts and blocks

void ReportRun::PushContext(CircuitRec* circuit) {
    // Only the circuit and design carry over. Adding at the end of a deque leaves references to
    // the older contexts valid.
    contexts_.push_back(
        {.circuit = circuit ? circuit : Context().circuit, .design = Context().design});
}

void ReportRun::PopContext() {
    // The limit is 1 outside blocks, so the first context stays and Context() has something to
    // return.
    if (contexts_.size() <= contextsOutsideBlock_) return;
    LeaveDesign(Context());
    contexts_.pop_back();
}

bool ReportRun::CheckDepth(size_t furtherLevels) {
    // With 32 as the limit, a block entered at depth 31 still runs, and one entered at depth 32
    // fails.
    if (blockDepth_ + furtherLevels <= kDeepestNesting) return true;
    problems.Fail(Problem::NestedTooDeeply, res::kNestedTooDeeply);
    return false;
}

void ReportRun::InBlock(const std::function<void()>& block) {
    if (!CheckDepth(1)) return;
    const ScopedValue depth(blockDepth_, blockDepth_ + 1);
    // Raises the floor for PopContext: with two contexts on entry, the block can drop a third that
    // it pushed, but not the two it was given.
    const ScopedValue outside(contextsOutsideBlock_, contexts_.size());
    block();
    while (contexts_.size() > contextsOutsideBlock_) PopContext();
}

// Designs

void ReportRun::LeaveDesign(ReportContext& context) {
    context.devices = {};
    context.signals = {};
    DropSources(context, problems);
    // Taking the saved value out makes a second call harmless: the design pointer is null by then
    // and must not be used.
    const auto separator = std::exchange(context.hierSeparatorSaved, std::nullopt);
    if (separator && !SxmAttrSetObjValueByName(*context.design, SeparatorAttribute(), *separator)) {
        problems.Warn(Problem::SeparatorNotRestored);
    }
    context.circuit = context.design = nullptr;
}

void ReportRun::OpenDesign(const FilePath& path) {
    if (blockDepth_ > 0) return;
    LeaveDesign(Context());
    Context().circuit = Context().design = host.OpenDesign(path);
}

void ReportRun::CloseDesign() {
    CircuitRec* design = Context().design;
    if (blockDepth_ > 0 || !design) return;
    // Every context on this design lets go of it before it closes. Newest first matters for the
    // separator: if an outer context changed / to . and an inner one . to -, the inner restores
    // the dot and the outer then the slash.
    for (auto context = contexts_.rbegin(); context != contexts_.rend(); ++context) {
        if (context->design == design) LeaveDesign(*context);
    }
    host.CloseDesign(*design);
}

void ReportRun::SetHierarchySeparator(std::string_view separator) {
    ReportContext& context = Context();
    const std::string attribute = SeparatorAttribute();
    const std::string present = AttributeOf(context.design, attribute);
    if (context.design && present == separator) return;
    if (!context.design || !SxmAttrSetObjValueByName(*context.design, attribute, separator)) {
        return problems.Warn(Problem::SeparatorNotStored);
    }
    // Only the first change is saved, so after / to . to - the slash comes back.
    if (!context.hierSeparatorSaved) context.hierSeparatorSaved = present;
}

// Arguments

std::optional<std::string> ReportRun::Argument(FormReader& form, size_t capacity) {
    // Reads ahead on a copy, so that a missing argument leaves the reader where it was, before the
    // blanks.
    FormReader ahead = form;
    ahead.SkipBlanks();
    std::optional<std::string> argument = ahead.TakeArgument();
    if (!argument) return argument;
    form = ahead;
    // With a capacity of 4, ABCDEF puts #EF into the report and returns ABCD.
    if (argument->size() > capacity) {
        writer.Write('#');
        writer.Write(std::string_view(*argument).substr(capacity));
        problems.Warn(Problem::ArgumentTooLong, res::kOverflow);
        argument->resize(capacity);
    }
    return argument;
}

std::optional<int> ReportRun::NumberArgument(FormReader& form) {
    const std::string text = Argument(form, kLongestNumber).value_or("");
    if (text.empty()) return std::nullopt;
    return STRDEC2BIN(text);
}

void ReportRun::WriteStray(FormReader& form) {
    const char c = form.TakeCharacter();
    // The cast keeps bytes above 127 from counting as negative, and thus as blank, where char is
    // signed.
    if (static_cast<unsigned char>(c) > ' ') writer.Write(c);
}

}  // namespace report
