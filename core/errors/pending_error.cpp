#include "core/errors/pending_error.h"

#include <string>

#include "core/strings/format.h"
#include "core/util/framework_hooks.h"
#include "core/util/scope_guard.h"

namespace {

ErrorRecord recorded;
const ErrorRecord* beingReported = nullptr;

std::string Whereabouts(const ErrorRecord& error) {
    const auto nameOf = TheFrameworkHooks().moduleName;
    const std::string name = error.module && nameOf ? nameOf(*error.module) : std::string();
    const auto reference = reinterpret_cast<uintptr_t>(error.reference);
    return StrFormat("Vorn Module '%s'  Location 0x%lx (%ld)  Reference 0x%lx (%ld)", name,
                     error.location, error.location, reference, reference);
}

void Report(const ErrorRecord& error) {
    using enum FrameworkHooks::Severity;
    const ScopedValue current(beingReported, &error);
    const FrameworkHooks& hooks = TheFrameworkHooks();
    if (error.module && hooks.offerError && hooks.offerError(*error.module)) return;
    if (!hooks.showError) return;

    if (error.number == kErrLowMemory) {
        hooks.showError(Warning, "Low Memory", "Available memory is getting low.");
    } else if (error.number == kErrOutOfMemory) {
        hooks.showError(Stop, "Out of Memory",
                        "Unable to complete operation as system memory has been exhausted. " +
                            Whereabouts(error));
    } else {
        hooks.showError(Warning, "Internal Error", "Unknown error occurred. " + Whereabouts(error));
    }
}

}  // namespace

bool ERRSET(TskVornModule* module, ErrorNumber number, int32_t location, const void* reference) {
    return recorded.pending || ERROVERRIDE(module, number, location, reference);
}

bool ERROVERRIDE(TskVornModule* module, ErrorNumber number, int32_t location,
                 const void* reference) {
    return std::exchange(recorded, {module, number, location, reference, true}).pending;
}

void ERRIMMEDIATE(TskVornModule* module, ErrorNumber number, int32_t location,
                  const void* reference) {
    Report({module, number, location, reference, true});
}

bool ERRIFNULL(TskVornModule* module, const void* pointer, int32_t location,
               const void* reference) {
    if (!pointer) ERRSET(module, kErrOutOfMemory, location, reference);
    return !pointer;
}

ErrorRecord ERRGET() { return beingReported ? *beingReported : recorded; }

bool ERRREPORT() {
    if (beingReported) return true;
    if (!recorded.pending) return false;
    // Taken off first, so that an error recorded during the report waits for the next one.
    const ErrorRecord error = recorded;
    recorded.pending = false;
    Report(error);
    return true;
}

void ErrDiscard() { recorded = {}; }
