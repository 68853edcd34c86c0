/*
 * Looks up the text by its resource id and passes it, with the number, to SxmMessageError.
 */
#include "modules/drawing/queries/unsupported.h"

#include "modules/clients/drawing_interface.h"
#include "modules/drawing/environment/module_resources.h"

namespace drawing {

bool ReportUnsupported(int number, int messageId) {
    SxmMessageError("UnsupportedType", number, GetResString(messageId));
    return false;
}

}  // namespace drawing
