/*
 * Keeps one pending error: code and class here, the object in Record::errorObject. While the count
 * of living ErrorsKept objects is above zero, both ErrorSet overloads return early, which also
 * stops ErrorClear.
 */
#include "modules/drawing/records/error_state.h"

namespace drawing {
namespace {

ErrorCode pendingCode = 0;
ErrorClass pendingClass = ErrorClass::None;
StructureCheckProgress checkProgress;
int keepers = 0;

}  // namespace

void ErrorSet(ErrorCode code, const Record* object) {
    if (keepers > 0) return;
    pendingCode = code;
    Record::errorObject = object;
}

void ErrorSet(ErrorCode code, const Record* object, ErrorClass errorClass) {
    if (keepers > 0) return;
    ErrorSet(code, object);
    pendingClass = errorClass;
}

void ErrorSetCode(ErrorCode code) { ErrorSet(code, nullptr); }

ErrorsKept::ErrorsKept() { ++keepers; }
ErrorsKept::~ErrorsKept() { --keepers; }

ErrorCode PendingErrorCode() { return pendingCode; }
Record* PendingErrorObject() { return const_cast<Record*>(Record::errorObject); }

void ErrorClear() { ErrorSet(0, nullptr, ErrorClass::None); }

void ErrorReset() {
    checkProgress = {};
    ErrorSetCode(0);
}

StructureCheckProgress& CheckProgress() { return checkProgress; }

// Clearing a classed error sets the code to 0, so without a current circuit the reset follows in
// the same call.
void ErrorIdle(bool haveCurrentCircuit) {
    if (pendingClass != ErrorClass::None) ErrorClear();
    if (pendingCode == 0 && !haveCurrentCircuit) ErrorReset();
}

}  // namespace drawing
