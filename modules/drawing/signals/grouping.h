// Same-name groups and bus membership, as the names and pins of the records dictate them.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "modules/clients/records.h"

namespace drawing {

// The bus of which the record's pins make it a member, or null.
SignalRec* BusFromPins(const SignalRec& signal);

// Everything that decides whether two records are connected by name.
struct NameReach {
    std::string name;  // empty for none
    int page = 0;
    bool fixed = false;      // shown, or given by a pin or a page connector that shows it
    bool global = false;     // given by a pin: reaches every page
    bool connector = false;  // has a page connector: reaches the other records that have one
};
NameReach NameReachOf(const SignalRec& signal);
// Leaves aside that members of one bus are also connected by equal names.
bool NamesConnect(const NameReach& a, const NameReach& b);

struct NameGroups {
    // In the order of their first records, each in the order given.
    std::vector<std::vector<SignalRec*>> groups;
    // A name that would have connected members of two buses, or empty.
    std::string refusedName;
};
// Sorts records into those connected by name, directly or through others. Reads their `bus`.
NameGroups PartitionByName(std::span<SignalRec* const> records);

// Splits the signal's group where its names no longer connect it, and puts every part in the bus
// that its pins say. The signal ends as the head of its group, after the other parts in the list.
void RegroupSignal(CircuitRec& circuit, SignalRec& signal);

// The same for several signals, working over each group once.
void RegroupSignals(CircuitRec& circuit, std::span<SignalRec* const> signals);

// Shows the group's name on the breakout pins that it is joined to.
void SyncBusInfo(SignalRec& signal);

}  // namespace drawing
