// Taking pins and wires off a signal, and parting what is left into connected pieces.
#pragma once

#include <functional>
#include <unordered_set>
#include <vector>

#include "modules/clients/records.h"
#include "modules/drawing/attributes/signal_texts.h"

namespace drawing {

// Takes a pin out of its signal's lists and leaves it without a signal. With `disposeEmpty`, a
// record left with nothing is deleted.
void DetachPin(CircuitRec& circuit, PinRec& pin, bool disposeEmpty, RedrawMode mode);
// Of the stubs that `goes` accepts, those without which what is left of the signal would be drawn
// in pieces: the other wires meet them at two places or more, as where a wire runs over a pin or a
// pin was dropped onto a wire.
using EntryTest = std::function<bool(const SegmentNode&)>;
std::unordered_set<const SegmentNode*> StubsThatJoinWires(const SignalRec& signal,
                                                          const EntryTest& goes);

// Takes out of the signal's lists, in one pass, the pins whose `signal` was set to null. The spine
// of a breakout stays as a wire, so that the bus keeps its shape. With KeepThoseThatJoin, as when
// the pins' devices are deleted, so does a stub that the signal's other wires meet at two places or
// more: what was one net is still drawn as one.
enum class StubsOfDetachedPins { Go, KeepThoseThatJoin };
void DropDetachedPins(SignalRec& signal, StubsOfDetachedPins stubs = StubsOfDetachedPins::Go);

// Makes the pin, without its stub, the last pin of another signal.
void MovePinToSignal(PinRec& pin, SignalRec& signal);

// A record like `source`, with a new token and no attributes, that follows it in its group and owns
// the given pins and segments, which must already be out of the source's lists.
SignalRec& NewSignalFromPiece(CircuitRec& circuit, SignalRec& source,
                              const std::vector<PinRec*>& pins,
                              const std::vector<SegmentNode*>& segments);

// Gives the connected piece that holds `start` (null for none) a record of its own, unless it is
// the whole signal. `frames`, from AttrCollectFrames, says which texts go with it. `signal` becomes
// null when nothing is left of it.
void SplitSignalPiece(CircuitRec& circuit, SignalRec*& signal, SegmentNode* start,
                      const FrameNeighbours& frames, RedrawMode mode, bool recordForUndo);
void SplitSignalAt(CircuitRec& circuit, SignalRec*& signal, SegmentNode* start, RedrawMode mode);

// Gives every connected piece of a signal that shows no texts a record of its own. Returns them
// all, the signal first.
std::vector<SignalRec*> SplitSignalIntoPieces(CircuitRec& circuit, SignalRec& signal,
                                              RedrawMode mode);

// Gives a pin with its stub a record of its own, whatever the stub touches.
SignalRec& SplitOffPin(CircuitRec& circuit, PinRec& pin);

struct FreeEnds {
    bool end1 = false;
    bool end2 = false;
};
// Cuts a wire back to the stretch around `point` on which no other entry ends; the parts cut off
// become wires of their own. Says which of its ends then touch nothing.
FreeEnds TrimSegmentAt(CircuitRec& circuit, SignalRec& signal, SegmentNode& segment, LPNT point);

// Deletes that stretch, splits the signal if it falls apart, and records the pieces for undo. A pin
// stub stays. The signal may be freed.
void DeleteSegmentAt(CircuitRec& circuit, SignalRec& signal, SegmentNode& segment, LPNT point);

}  // namespace drawing
