// Knowing when no module code is on the stack. Only then may the modules be unloaded.
#pragma once

// Stands around everything that enters the framework from the event loop. The end of the outermost
// scope carries out a quit that was agreed meanwhile.
class [[nodiscard]] TskCallScope {
public:
    TskCallScope();
    ~TskCallScope();
    TskCallScope(const TskCallScope&) = delete;
    TskCallScope& operator=(const TskCallScope&) = delete;

    static bool IsOpen();
};
