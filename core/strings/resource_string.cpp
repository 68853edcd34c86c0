/*
 * Fetches texts through the framework's resourceString hook, one by one or for a range with both
 * ends included; while the hook is unset, each text is empty.
 */
#include "core/strings/resource_string.h"

#include "core/util/framework_hooks.h"

std::string STRRES(const TskVornModule* module, int id) {
    const auto load = TheFrameworkHooks().resourceString;
    return load ? load(module, id) : std::string();
}

std::vector<ResourceString> STRRESLIST(const TskVornModule* module, int first, int last) {
    std::vector<ResourceString> strings;
    for (int id = first; id <= last; ++id) {
        std::string text = STRRES(module, id);
        if (!text.empty()) strings.push_back({id, std::move(text)});
    }
    return strings;
}
