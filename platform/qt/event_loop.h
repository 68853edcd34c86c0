// What the parts of the layer share about the event loop.
#pragma once

class QObject;

namespace platform {

class ApplicationHandler;

// The handler that was set, or one that does nothing.
ApplicationHandler& CurrentApplicationHandler();

// Marks that code of the program is on the stack. Idle work and the deletion of widgets wait for
// the outermost one to end, since that code may be inside a nested loop.
class HandlerScope {
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};

// Deletes the object once none of its own functions can be running any more.
void Retire(QObject* object);
void DeleteRetired();

// Runs one idle step if that is allowed now. True when there is more to do.
bool RunIdleStep();
// Idle steps follow by themselves from here on.
void StartIdlePacing();
void IdleSoon();
void SetFrameDragging(bool dragging);

// Lets the window system deliver what it has, but keeps input, timers and idle work waiting.
void ProcessDisplayEvents();
bool AreTimersHeld();

}  // namespace platform
