// What the module learns about its surroundings at start-up.
#pragma once

#include <string>

class TskVornModule;

namespace pld {

struct Environment {
    TskVornModule* module = nullptr;  // Owns the windows, the strings and the blocks.
    bool symbolEditorPresent = false;
    bool simulatorPresent = false;
    bool librariesPresent = false;
    std::string primitivesLibrary;  // Where the gates of a built part are first looked for.
};
inline Environment environment;

}  // namespace pld
