#include "modules/drawing/records/error_state.h"

namespace drawing {
namespace {

ErrorCode pendingCode = 0;
ErrorClass pendingClass = ErrorClass::None;
StructureCheckProgress checkProgress;

}  // namespace

void ErrorSet(ErrorCode code, const Record* object) {
    pendingCode = code;
    Record::errorObject = object;
}

void ErrorSet(ErrorCode code, const Record* object, ErrorClass errorClass) {
    ErrorSet(code, object);
    pendingClass = errorClass;
}

void ErrorSetCode(ErrorCode code) { ErrorSet(code, nullptr); }

ErrorCode PendingErrorCode() { return pendingCode; }
Record* PendingErrorObject() { return const_cast<Record*>(Record::errorObject); }

void ErrorClear() { ErrorSet(0, nullptr, ErrorClass::None); }

void ErrorReset() {
    checkProgress = {};
    ErrorSetCode(0);
}

StructureCheckProgress& CheckProgress() { return checkProgress; }

void ErrorIdle(bool haveCurrentCircuit) {
    if (pendingClass != ErrorClass::None) ErrorClear();
    if (pendingCode == 0 && !haveCurrentCircuit) ErrorReset();
}

}  // namespace drawing
