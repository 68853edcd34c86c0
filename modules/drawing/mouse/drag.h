// One use of the mouse on the current page, from the press that starts it to its end. A drag
// changes nothing until it commits, so dropping it is all that cancelling takes.
#pragma once

#include <memory>

#include "modules/drawing/mouse/feedback.h"
#include "modules/drawing/windows/drawing_window.h"

namespace drawing {

enum class DragMode {
    dNONE,
    dLINE,   // A signal or bus follows the mouse.
    dPLACE,  // So does a design.
    dTEXT,   // The Name tool's editor opens on the release.
    dSELRECT,
    dZOOMRECT,
    dPRESSED,  // On a device, picture or text; then the selection moves.
    dMOVE,
    dATTRPRESSED,
    dATTRMOVE,
    dSEGPRESSED,
    dSEGMOVE,
    dPROBE,
    dBUTTON,  // A push button is held down.
};

// Where the mouse is on the page, and the keys that are held.
struct Pointer {
    LPNT point = {};
    bool shift = false;
    bool control = false;
    bool tab = false;

    friend bool operator==(const Pointer&, const Pointer&) = default;
};

// Whether the mouse has gone far enough for a press to become a drag.
inline bool PassesThreshold(LPNT press, LPNT point) {
    constexpr int64_t kSquaredThreshold = 2000;
    const int64_t dv = point.v - press.v;
    const int64_t dh = point.h - press.h;
    return dv * dv + dh * dh > kSquaredThreshold;
}

class Drag {
public:
    enum class Next { GoOn, End };

    explicit Drag(const PageView& view)
        : circuit_(view.circuit), page_(view.page), pageNumber_(view.number) {}
    virtual ~Drag() = default;
    Drag(const Drag&) = delete;
    Drag& operator=(const Drag&) = delete;

    virtual DragMode Mode() const = 0;
    // Follows the mouse. Each press and release comes after a step to its point.
    virtual Next Step(const Pointer&) { return Next::GoOn; }
    virtual Figure Feedback() const { return {}; }
    // A further press, in the modes that outlast the release.
    virtual Next Press(const Pointer&) { return Next::End; }
    virtual Next Release(const Pointer&) { return Next::End; }
    // True when the key was used.
    virtual bool Key(int /*code*/) { return false; }
    // Called once, however the drag ends.
    virtual void Finish() {}

protected:
    CircuitRec& circuit_;
    PageRec& page_;
    const int pageNumber_;
};

// Null where a press starts no drag.
using DragPtr = std::unique_ptr<Drag>;

}  // namespace drawing
