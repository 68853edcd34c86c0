/*
 * Holds the one module pointer that the rest of the editor reads, and passes it along when strings
 * are loaded or errors recorded, so SetThisModule must come before both.
 */
#include "modules/symboleditor/part/environment.h"

#include "core/errors/pending_error.h"
#include "core/strings/resource_string.h"

namespace symboleditor {
namespace {

TskVornModule* thisModule = nullptr;

}  // namespace

TskVornModule* ThisModule() { return thisModule; }

void SetThisModule(TskVornModule* module) { thisModule = module; }

std::string ModuleString(int id) { return STRRES(thisModule, id); }

void RecordError(KzdError error, int32_t location) {
    ERRSET(thisModule, static_cast<ErrorNumber>(error), location);
}

}  // namespace symboleditor
