#include "framework/tasks/call_scope.h"

#include "core/errors/pending_error.h"
#include "platform/core_entry.h"

namespace {
int depth = 0;
}

TskCallScope::TskCallScope() { ++depth; }

TskCallScope::~TskCallScope() {
    if (--depth == 0) TSKEXIT();
}

bool TskCallScope::IsOpen() { return depth > 0; }

void TskNoteOutOfMemory() noexcept { ERRSET(nullptr, kErrOutOfMemory, 0); }
