// The module's pending error. An operation records what went wrong and goes on; the structure
// check shows the code at idle time, unless it has a class. A later error replaces an earlier one.
#pragma once

#include <cstdint>

#include "modules/clients/record.h"

namespace drawing {

using ErrorCode = uint16_t;

enum class ErrorClass : int16_t {
    None = 0,
    Internal = 1,  // Or out of memory.
    ClosedCircuitChanged = 4,
};

// Leaves the class as it is.
void ErrorSet(ErrorCode code, const Record* object);
void ErrorSet(ErrorCode code, const Record* object, ErrorClass errorClass);
void ErrorSetCode(ErrorCode code);

// 0 if there is none.
ErrorCode PendingErrorCode();
// Null once that record has been freed.
Record* PendingErrorObject();

// Forgets code, class and object.
void ErrorClear();
// Forgets code and object, and starts the structure check afresh.
void ErrorReset();

// While one lives, no error is recorded, so the one pending before is still pending after it (its
// object is null if that record went meanwhile).
class [[nodiscard]] ErrorsKept {
public:
    ErrorsKept();
    ~ErrorsKept();
    ErrorsKept(const ErrorsKept&) = delete;
    ErrorsKept& operator=(const ErrorsKept&) = delete;
};

struct StructureCheckProgress {
    int phase = 0;
    bool clean = true;
};
StructureCheckProgress& CheckProgress();

// The idle work's share: drops an error that has a class, and resets when there is neither an
// error nor a current circuit.
void ErrorIdle(bool haveCurrentCircuit);

}  // namespace drawing
