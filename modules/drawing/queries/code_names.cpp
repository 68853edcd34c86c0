/*
 * Turns function codes and pin types into text by adding the code to the first number of a run of
 * string resources.
 */
#include "modules/drawing/queries/code_names.h"

#include "modules/drawing/environment/module_resources.h"
#include "resources/drawing/ids.h"

namespace drawing {

std::string FunctionName(Function function) {
    const bool known = function >= Function::Not && function <= Function::Led;
    return GetResString(known ? res::kFirstFunctionName + static_cast<int>(function)
                              : res::kInvalidFunctionName);
}

// Code 0 takes the first name; codes outside the range give an empty string.
std::string PinTypeName(PinType type) {
    const int code = static_cast<int>(type);
    return code >= 0 && code < kPinTypeCount ? GetResString(res::kFirstPinTypeName + code) : "";
}

}  // namespace drawing
