// Connecting signals. A join merges two same-name groups; a forced one, made where wires or pins
// meet, also merges the two records. Records may be freed: the pointers passed are kept valid.
#pragma once

#include <string_view>

struct CircuitRec;
struct SegmentNode;
struct SignalRec;

namespace drawing {

enum class Flash { None, Once, Thrice };

struct JoinOptions {
    bool force = true;
    Flash flash = Flash::None;
    // Otherwise the more important name survives, and the user is asked when both matter.
    bool secondNameWins = false;
};

enum class JoinResult { Joined, AlreadyJoined, BusAndSignal, BusMembers, Cancelled };

// Shows no message when the signals cannot be connected.
JoinResult TryJoinSignals(CircuitRec& circuit, SignalRec*& kept, SignalRec*& other,
                          const JoinOptions& options);
// Tells the user why a join was refused; false when the result needs no message.
bool ReportJoinRefusal(JoinResult result);
// Both of the above; true when the signals were joined.
bool JoinSignals(CircuitRec& circuit, SignalRec*& kept, SignalRec*& other,
                 const JoinOptions& options = {});

struct MergeOptions {
    bool force = false;
    // Go on to a signal of the same name that page connectors now reach.
    bool crossPage = false;
};
// A join that asks nothing and leaves the names alone.
bool MergeSignalGroups(CircuitRec& circuit, SignalRec*& first, SignalRec*& second,
                       MergeOptions options = {});

// Moves all that a record holds into another of its group, and frees it.
// Knowing a late entry of the kept record's segment list saves the walk to its end.
void MergeSignalInto(CircuitRec& circuit, SignalRec& kept, SignalRec& absorbed,
                     SegmentNode* lateEntry = nullptr);

// A few pins and wires, with nothing that bears on names, groups or buses.
bool IsPlainPiece(const SignalRec& signal);
// A forced join with such a piece, in a time that does not depend on the size of the kept signal.
void AbsorbPlainPiece(CircuitRec& circuit, SignalRec& kept, SignalRec& piece,
                      SegmentNode* lateEntry);

// The bus's member of that name, made if need be. A given signal takes the name and becomes that
// member. Null when `bus` is not a bus.
SignalRec* MergeBusSignal(SignalRec& bus, SignalRec* member, std::string_view name);

// Makes a group that is in no bus a member of this one, merged with the member of its name.
void JoinBusMemberByName(CircuitRec& circuit, SignalRec& bus, SignalRec& member);
// For a signal that is in its bus already, but has just got another name.
void JoinNamesakeInBus(CircuitRec& circuit, SignalRec& member);

// Many signals of one name are joined without working over their group each time: AddToGroup puts
// each lone signal behind a record of the group, and SettleGroup finishes the work once.
bool IsLoneDrawnSignal(const SignalRec& signal);
void AddToGroup(CircuitRec& circuit, SignalRec& after, SignalRec& signal);
void SettleGroup(CircuitRec& circuit, SignalRec& head);
// What a join does last: a group whose name is shown beside a page connector, or shown by one,
// joins the first namesake in the circuit's list that the connectors reach.
void JoinAcrossPages(CircuitRec& circuit, SignalRec& head);

}  // namespace drawing
