// The box that tells of a request which an object cannot answer.
#pragma once

namespace drawing {

// `number` is the kind, code or scope that was asked for. Always false, for the caller to return.
bool ReportUnsupported(int number, int messageId);

}  // namespace drawing
