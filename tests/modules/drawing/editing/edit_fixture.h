// Edits as the mouse and the menus make them, each recorded as one undo step.
#pragma once

#include <initializer_list>
#include <set>
#include <string>

#include "tests/modules/drawing/support/design_fixture.h"

namespace drawing {

class EditTest : public DesignTest {
protected:
    // Joins the device to what it touches.
    DeviceRec& PlaceStep(DevTypeRec& type, LPNT position);
    // Starts on the signal under the first point, if any, and joins the one under the last.
    SignalRec& WireStep(const std::vector<LPNT>& points, bool bus = false);
    // Shows the name, and connects the signal by it.
    void NameStep(SignalRec& signal, std::string_view name);
    bool CopySelection();
    bool PasteStep(LPNT offset);

    // Pin 1 is the bus; each member has a pin on the right.
    DevTypeRec& BreakoutType(std::initializer_list<const char*> members);

    // Each net as its name, its pins ("device token.pin") and the wire that it covers.
    std::multiset<std::string> Nets() const;
    // What a whole run of the structure check reports; empty for nothing.
    std::string CheckReport();

    // What the drawing shows of the connectivity: the signals drawn in pieces, one line each, and
    // the grid places where the wires or pins of two signal records are drawn as joined. Between
    // two nets that is a short that is not there; within one net, a join that holds only by name.
    struct Drawing {
        std::string pieces;
        std::set<std::string> meetings;
    };
    Drawing Look() const;
};

}  // namespace drawing
