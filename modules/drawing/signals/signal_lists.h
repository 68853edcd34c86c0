// The lists that hold a signal record: the circuit's list of group heads, its same-name group and
// its bus's member chain; and the end of a record's life.
#pragma once

#include <span>
#include <vector>

#include "modules/clients/records.h"

namespace drawing {

// Which records of a group an operation looks at, beside a page number and 0 for "this page".
inline constexpr int kWholeGroup = -1;
inline constexpr int kRecordAlone = -2;

// Enters a group head in the circuit's list after another head, or with null at the front.
void LinkSignalAfter(CircuitRec& circuit, SignalRec* previous, SignalRec& head);
// Takes a group head out of the circuit's list; a replacement takes its place.
void UnlinkSignal(CircuitRec& circuit, SignalRec& head, SignalRec* replacement = nullptr);

// Sets the bus of every record of a group, without touching a member chain.
void SetGroupBus(SignalRec& head, SignalRec* bus);
// Makes a group the last member of a bus.
void AppendBusMember(SignalRec& bus, SignalRec& head);
// The link of the bus's member chain that points to the group head, or null.
SignalRec** FindMemberLink(SignalRec& bus, const SignalRec& head);
// Empties a bus and returns the heads of its former members, which then have no bus.
std::vector<SignalRec*> TakeBusMembers(SignalRec& bus);

void AppendPin(SignalRec& signal, PinRec& pin);
void PrependSegment(SignalRec& signal, SegmentNode& entry);

// Frees one record with its wires and attributes; its pins must have gone elsewhere. The next
// record of the group takes over as head.
void DisposeSignalRecord(CircuitRec& circuit, SignalRec& signal);
// The same for records that follow one another in a group's chain, one after another, in a time
// that does not grow with the records that stay.
void DisposeSignalRun(CircuitRec& circuit, std::span<SignalRec* const> run);
// Frees the records of the group on a page (0 is the current one), or by the selectors above.
void DisposeSignalPages(CircuitRec& circuit, SignalRec& signal, int selector);

// Sets or clears flags on the records of the group on a page (0 is the circuit's current one), or
// by the selectors above.
void FlagSignalGroup(CircuitRec& circuit, SignalRec& signal, SignalFlags flags, bool on,
                     int selector);

}  // namespace drawing
