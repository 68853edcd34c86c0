// Texts from the string table of a module. A null module means the core library's own table.
#pragma once

#include <string>
#include <vector>

class TskVornModule;

// Empty when the module has no such string.
[[nodiscard]] std::string STRRES(const TskVornModule* module, int id);

struct ResourceString {
    int id = 0;
    std::string text;
};
// Missing ids are skipped.
[[nodiscard]] std::vector<ResourceString> STRRESLIST(const TskVornModule* module, int first,
                                                     int last);
