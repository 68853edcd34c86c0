/*
 * Divides signals whose entries no longer hang together, and removes the pins and wires that held
 * them. ConnectedPieces finds the parts, MovePiecesOut gives them records in the same group,
 * AttrSplitSignalFrames shares out the texts, and SettlePieces names and regroups the records and
 * may join some to other signals by name. A pin can be an entry of the segment list as well as of
 * the pin list, so both lists are rebuilt when pins leave. Records may be freed on the way, so
 * code that goes on with the result should use the records returned.
 */
#include "modules/drawing/signals/splitting.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_set>

#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/object_index.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/editing/deletion.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/records/factory.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/signals/grouping.h"
#include "modules/drawing/signals/page_references.h"
#include "modules/drawing/signals/reconnecting.h"
#include "modules/drawing/signals/segment_index.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/signals/signal_lists.h"
#include "modules/drawing/signals/signal_names.h"
#include "modules/drawing/signals/signal_tracker.h"
#include "modules/drawing/undo/undo.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrPinWithoutSignal = 7946;

constexpr SegmentFlags kStubOnlyFlags = {SegmentFlag::PinStub, SegmentFlag::BodyAtEnd1,
                                         SegmentFlag::BodyAtEnd2, SegmentFlag::Selected};

using Piece = std::vector<SegmentNode*>;

bool IsDetachedStub(const SegmentNode& entry) {
    const auto* pin = entry.as<PinRec>();
    return pin && !pin->signal;
}

// An end of one must lie on the other. Two wires that cross in mid-length, with no end at the
// crossing, do not touch, while a wire ending halfway along another does.
bool EntriesTouch(const SegmentNode& a, const SegmentNode& b) {
    return SegmentRect(a).Touches(b.end1) || SegmentRect(a).Touches(b.end2) ||
           SegmentRect(b).Touches(a.end1) || SegmentRect(b).Touches(a.end2);
}

// The sets of entries that hang together, in the order of their first entries.
std::vector<Piece> ConnectedPieces(const SignalRec& signal) {
    SegmentIndex index(signal);
    std::vector<bool> taken(static_cast<size_t>(index.Count()));
    std::vector<Piece> pieces;
    for (int first = 0; first < index.Count(); ++first) {
        if (taken[static_cast<size_t>(first)]) continue;
        taken[static_cast<size_t>(first)] = true;
        Piece& piece = pieces.emplace_back(Piece{&index[first]});
        // The piece grows while it is walked, so it is its own work list, and the loop counts by
        // index because push_back may move the vector's contents. Entries are marked as taken when
        // they are added, so none gets in twice.
        for (size_t done = 0; done < piece.size(); ++done) {
            const SegmentNode& entry = *piece[done];
            for (const int near : index.Near(SegmentRect(entry))) {
                if (taken[static_cast<size_t>(near)] || !EntriesTouch(entry, index[near])) continue;
                taken[static_cast<size_t>(near)] = true;
                piece.push_back(&index[near]);
            }
        }
    }
    return pieces;
}

void SetSegments(SignalRec& signal, const Piece& entries) {
    signal.segments = nullptr;
    // PrependSegment puts each entry in front, so going backwards leaves the list in the order
    // given.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        PrependSegment(signal, **entry);
    }
    NoteObjectArea(signal);
}

// Gives each piece a record of its own; if the signal would be left with nothing, it keeps the
// last.
std::vector<SignalRec*> MovePiecesOut(CircuitRec& circuit, SignalRec& signal,
                                      std::vector<Piece> pieces) {
    Piece rest = Snapshot(SegmentsOf(signal));
    const std::vector<PinRec*> pins = Snapshot(PinsOfSignal(signal));
    size_t entriesLeft = rest.size();
    size_t pinsLeft = pins.size();
    // Counts what the signal would keep. If three pieces hold all its entries and pins, the third
    // stays behind and two records are made. If one pin is in no piece, pinsLeft is 1, the signal
    // keeps that pin and all three pieces go.
    for (const Piece& piece : pieces) {
        entriesLeft -= piece.size();
        for (const SegmentNode* entry : piece) pinsLeft -= entry->kind == Kind::Pin;
    }
    if (!pieces.empty() && entriesLeft == 0 && pinsLeft == 0) pieces.pop_back();

    // Marks left from earlier work are cleared first. Marking the entries that go lets one pass
    // sort out the rest, without searching the pieces for each entry.
    for (SegmentNode* entry : rest) entry->segFlags.Clear(SegmentFlag::WorkMark);
    for (const Piece& piece : pieces) {
        for (SegmentNode* entry : piece) entry->segFlags.Set(SegmentFlag::WorkMark);
    }
    std::erase_if(rest, [](SegmentNode* e) { return e->segFlags.Has(SegmentFlag::WorkMark); });
    SetSegments(signal, rest);

    std::vector<SignalRec*> records;
    for (const Piece& piece : pieces) {
        std::vector<PinRec*> piecePins;
        for (SegmentNode* entry : piece) {
            entry->segFlags.Clear(SegmentFlag::WorkMark);
            if (auto* pin = entry->as<PinRec>()) piecePins.push_back(pin);
        }
        records.push_back(&NewSignalFromPiece(circuit, signal, piecePins, piece));
    }
    // The new records' pin lists reuse the nextPin links, so the old list is broken by now and is
    // built again from the copy. A pin that has moved names its new signal; pins in transit are
    // tested separately because AppendPin does not set their signal.
    signal.firstPin = signal.lastPin = nullptr;
    for (PinRec* pin : pins) {
        if (pin->InTransit() || pin->signal == &signal) AppendPin(signal, *pin);
    }
    return records;
}

// Names, regroups and rebuilds a signal and the records that were split off it.
std::vector<SignalRec*> SettlePieces(CircuitRec& circuit, SignalRec& signal,
                                     std::vector<SignalRec*> records, RedrawMode mode) {
    // Read before any renaming, as NameSignal may change it and the comparison further down needs
    // the old name.
    const std::string name = SignalName(signal);
    // The pieces split off lose a hidden name that nothing accounts for, while the signal itself
    // is named without that removal.
    for (SignalRec* record : records) NameSignal(circuit, *record, name, true);
    NameSignal(circuit, signal, name);
    RegroupSignal(circuit, records.empty() ? signal : *records.front());

    records.insert(records.begin(), &signal);
    for (SignalRec* record : records) {
        RebuildSignalSegments(circuit, *record);
        CallEvlDeviceChanged(record);
        if (mode != RedrawMode::Now) continue;
        UpdateSignalConnectors(circuit, *record, mode);
        if (Editor().PageWindowUsable(circuit, record->page)) {
            Editor().DrawSignalOnPage(circuit, *record, kSignalOwnPage);
        }
    }

    // A piece with a connector that another name had overruled belongs to the connector's net
    // again.
    std::vector<SignalRec*> renamed;
    for (SignalRec* record : records) {
        if (record->flags.Has(SignalFlag::NamedByPin) && SignalName(*record) != name) {
            renamed.push_back(record);
        }
    }
    if (renamed.empty()) return records;
    // Connecting by name may merge pieces into other records and free them. The tracker follows
    // them, so the result lists the records that live on, which may be fewer than went in and may
    // include absorbing records from outside.
    SignalTracker pieces;
    for (SignalRec* record : records) pieces.Track(*record);
    ConnectAllByName(circuit, renamed);
    return pieces.Survivors();
}

std::vector<SignalRec*> SplitBareSignal(CircuitRec& circuit, SignalRec& signal,
                                        std::vector<Piece> pieces, RedrawMode mode) {
    std::vector<SignalRec*> records = MovePiecesOut(circuit, signal, std::move(pieces));
    for (SignalRec* record : records) AttrSplitSignalFrames(signal, *record, {});
    return SettlePieces(circuit, signal, std::move(records), mode);
}

// A text belongs to the wire nearest to it, and goes with it unless another is close by.
void DropTextsOfSegment(SignalRec& signal, const SegmentNode& segment) {
    constexpr int64_t kCloseBySquared = 4000;  // in pixels
    const auto closeToAnother = [&](const LRCT& text) {
        // Halved before adding, so that the sum of two large coordinates cannot overflow.
        const LPNT centre = {text.top / 2 + text.bottom / 2, text.left / 2 + text.right / 2};
        for (const SegmentNode& entry : SegmentsOf(signal)) {
            const LRCT r = SegmentRect(entry);
            const int64_t dv =
                std::max({r.top - centre.v, centre.v - r.bottom, 0}) / kUnitsPerPixel;
            const int64_t dh =
                std::max({r.left - centre.h, centre.h - r.right, 0}) / kUnitsPerPixel;
            // The distance runs from the text's centre to the nearest point of the wire. At 40 by
            // 48 pixels it gives 3904 and counts as close; at 40 by 50 it gives 4100 and does not.
            if (&entry != &segment && dv * dv + dh * dh < kCloseBySquared) return true;
        }
        return false;
    };
    FrameNeighbours texts = AttrCollectFrames(signal);
    // Highest frame numbers first, so that deleting one does not shift the numbers of those still
    // to come.
    std::sort(texts.begin(), texts.end(),
              [](const auto& a, const auto& b) { return a.frame > b.frame; });
    for (const FrameNeighbour& text : texts) {
        AttrEntry* entry = AttrFindEntryByNum(signal.attributes, text.field);
        if (entry && text.nearest == &segment && !closeToAnother(entry->frames[text.frame].rect)) {
            AttrDelFieldFrame(*entry, static_cast<int>(text.frame));
        }
    }
}

}  // namespace

namespace {

// The other entries that are kept meet the stub at two places or more.
bool JoinsWires(SegmentIndex& index, const SegmentNode& stub,
                const std::function<bool(const SegmentNode&)>& kept) {
    // Places count, not wires: a stub with one wire at each end joins them, but two wires at the
    // same end give a single point and the answer is false. The first point met is remembered
    // across all entries.
    const LRCT span = SegmentRect(stub);
    std::optional<LPNT> met;
    const auto meets = [&](LPNT point) {
        if (!met) met = point;
        return point != *met;
    };
    for (const int near : index.Near(span)) {
        const SegmentNode& entry = index[near];
        if (&entry == &stub || !kept(entry)) continue;
        for (const LPNT end : {entry.end1, entry.end2}) {
            if (span.Touches(end) && meets(end)) return true;
        }
        for (const LPNT end : {stub.end1, stub.end2}) {
            if (SegmentRect(entry).Touches(end) && meets(end)) return true;
        }
    }
    return false;
}

}  // namespace

std::unordered_set<const SegmentNode*> StubsThatJoinWires(const SignalRec& signal,
                                                          const EntryTest& goes) {
    std::unordered_set<const SegmentNode*> joining;
    bool someStay = false;
    for (const SegmentNode& entry : SegmentsOf(signal)) {
        if (!goes(entry)) {
            someStay = true;
        } else if (IsPinStub(entry) && entry.end1 != entry.end2) {
            joining.insert(&entry);
        }
    }
    if (!someStay || joining.empty()) return {};
    // Stubs that meet only one another, or lead nowhere, drop out until the rest hold.
    SegmentIndex index(signal);
    // Reads the set as it shrinks, so a stub that has been dropped no longer supports its
    // neighbours.
    const auto kept = [&](const SegmentNode& entry) {
        return !goes(entry) || joining.contains(&entry);
    };
    // In a row of wire, stub, stub and nothing beyond, the outer stub meets one point and drops
    // out, which leaves the inner one with a single point, so it goes too, at the latest in the
    // next pass. Each further pass needs a drop in the one before, so the loop ends.
    for (bool dropped = true; dropped && !joining.empty();) {
        dropped = false;
        for (auto stub = joining.begin(); stub != joining.end();) {
            if (JoinsWires(index, **stub, kept)) {
                ++stub;
            } else {
                stub = joining.erase(stub);
                dropped = true;
            }
        }
    }
    return joining;
}

// Expects the signal pointer of each leaving pin to be null already, since that is how both lists
// recognise it. Pins in transit stay in the pin list even without a signal.
void DropDetachedPins(SignalRec& signal, StubsOfDetachedPins stubs) {
    bool someStay = false;
    for (const SegmentNode& entry : SegmentsOf(signal)) {
        if (!IsDetachedStub(entry)) {
            someStay = true;
            break;
        }
    }
    if (someStay) {
        Piece entries = Snapshot(SegmentsOf(signal));
        std::unordered_set<const SegmentNode*> joining;
        if (stubs == StubsOfDetachedPins::KeepThoseThatJoin) {
            joining = StubsThatJoinWires(signal, IsDetachedStub);
        }
        for (SegmentNode*& entry : entries) {
            if (!IsDetachedStub(*entry)) continue;
            const bool keep = joining.contains(entry);
            // The pin lives on outside this signal, so its node cannot stay in the list. Where its
            // stub must remain as a wire, a new node with the same ends takes its place in the
            // order; elsewhere the null is erased below.
            PinRec& pin = *std::exchange(entry, nullptr)->as<PinRec>();
            pin.next = nullptr;
            // The stub of a breakout's first pin is kept whatever the caller asked for, as long as
            // some other entry stays.
            if (keep || (pin.index == 1 && FunctionCodeOf(&pin) == Function::Breakout)) {
                entry = AllocSegmentNode();
                entry->end1 = pin.end1;
                entry->end2 = pin.end2;
                entry->segFlags = pin.segFlags.Without(kStubOnlyFlags);
            }
        }
        std::erase(entries, nullptr);
        SetSegments(signal, entries);
    } else {
        // Nothing is left for a stub to join, so each goes without a copy of the entries; deleting
        // many devices comes here for most of their signals.
        for (SegmentNode* entry = std::exchange(signal.segments, nullptr); entry;) {
            entry = std::exchange(entry->next, nullptr);
        }
        NoteObjectArea(signal);
    }

    // The list is taken off whole and built again from the pins that stay. The next pin is read
    // before AppendPin, which overwrites the link.
    PinRec* next = std::exchange(signal.firstPin, nullptr);
    signal.lastPin = nullptr;
    while (PinRec* pin = next) {
        next = std::exchange(pin->nextPin, nullptr);
        if (pin->signal || pin->InTransit()) AppendPin(signal, *pin);
    }
}

// With disposeEmpty the signal may be freed here, so the caller must not use it afterwards without
// checking.
void DetachPin(CircuitRec& circuit, PinRec& pin, bool disposeEmpty, RedrawMode mode) {
    SignalRec* signal = pin.signal;
    if (!signal) return ErrorSet(kErrPinWithoutSignal, &pin);
    // Erased while the signal still has its old shape, since dropping the pin changes the entries.
    if (mode == RedrawMode::Now) Editor().EraseSignalFull(circuit, *signal, kSignalOwnPage);
    pin.signal = nullptr;
    DropDetachedPins(*signal);
    if (disposeEmpty && !signal->firstPin && !signal->segments) {
        DeleteSignal(circuit, *signal, mode);
    } else {
        CallEvlDeviceChanged(signal);
    }
}

// The old signal is kept even if it is left empty. This matters when the pin already belongs to
// the target, which would otherwise be freed before the pin is added again. The pin enters only
// the pin list, not the segments.
void MovePinToSignal(PinRec& pin, SignalRec& signal) {
    if (pin.signal) DetachPin(*signal.circuit, pin, false, RedrawMode::None);
    AppendPin(signal, pin);
    CallEvlDeviceChanged(&signal);
}

// Does not take anything out of the source's lists: MovePiecesOut removes the entries beforehand
// and rebuilds the pin list afterwards. The name is not set here either; that is left to
// SettlePieces.
SignalRec& NewSignalFromPiece(CircuitRec& circuit, SignalRec& source,
                              const std::vector<PinRec*>& pins,
                              const std::vector<SegmentNode*>& segments) {
    SignalRec& signal = *NewObject<SignalRec>();
    signal.circuit = &circuit;
    signal.state->values = source.state->values;
    signal.flags = source.flags.Without(kSignalSimulatorFlags)
                       .Without({SignalFlag::Selected, SignalFlag::Changed});
    SetSignalSelected(signal, source.flags.Has(SignalFlag::Selected));
    signal.number = kUnnumbered;
    signal.token = ++circuit.lastToken.signals;
    signal.page = source.page;
    signal.width = source.width;
    signal.frame = source.frame;
    signal.groupHead = source.groupHead;
    // The new record goes in directly behind the source and is never a head, so it needs no place
    // in the circuit's list. Pieces split off in turn therefore stand in the chain in reverse:
    // after P1 and P2 it reads source, P2, P1.
    signal.groupNext = std::exchange(source.groupNext, &signal);
    RefileSignalGroup(signal);
    SetSegments(signal, segments);
    for (PinRec* pin : pins) AppendPin(signal, *pin);
    return signal;
}

void SplitSignalPiece(CircuitRec& circuit, SignalRec*& signal, SegmentNode* start,
                      const FrameNeighbours& frames, RedrawMode mode, bool recordForUndo) {
    if (!signal->firstPin && !signal->segments) {
        // The caller's pointer is set to null before the record goes, which tells it that the
        // signal was empty and has been deleted.
        DeleteSignal(circuit, *std::exchange(signal, nullptr), RedrawMode::Now);
        return;
    }
    std::vector<Piece> pieces = ConnectedPieces(*signal);
    // Only the piece holding start is moved out; anything else stays together in the signal. A
    // null start is in no piece, so nothing moves and the signal is just settled.
    std::erase_if(pieces, [start](const Piece& piece) {
        return std::find(piece.begin(), piece.end(), start) == piece.end();
    });
    const std::vector<SignalRec*> records = MovePiecesOut(circuit, *signal, std::move(pieces));
    for (SignalRec* record : records) AttrSplitSignalFrames(*signal, *record, frames);
    for (SignalRec* record : SettlePieces(circuit, *signal, records, mode)) {
        if (recordForUndo) UndoAddObj(circuit, *record);
    }
}

void SplitSignalAt(CircuitRec& circuit, SignalRec*& signal, SegmentNode* start, RedrawMode mode) {
    SplitSignalPiece(circuit, signal, start, AttrCollectFrames(*signal), mode, false);
}

std::vector<SignalRec*> SplitSignalIntoPieces(CircuitRec& circuit, SignalRec& signal,
                                              RedrawMode mode) {
    std::vector<Piece> pieces;
    // With fewer than two entries there is nothing to take apart and the search is spared, but the
    // signal is still named and regrouped.
    if (signal.segments && signal.segments->next) pieces = ConnectedPieces(signal);
    return SplitBareSignal(circuit, signal, std::move(pieces), mode);
}

// The pin must have a signal. If it is all that the signal holds, MovePiecesOut leaves it there
// and the same signal comes back.
SignalRec& SplitOffPin(CircuitRec& circuit, PinRec& pin) {
    if (!pin.segFlags.Has(SegmentFlag::NoLength)) {
        SplitBareSignal(circuit, *pin.signal, {Piece{&pin}}, RedrawMode::None);
    }
    // Read from the pin again, because settling may have merged its new record into another one.
    return *pin.signal;
}

// Shortens the segment to the stretch around the point between the nearest joints, and puts the
// parts cut off back as lines. On a horizontal wire from 0 to 100 with joints at 30 and 70, the
// point 50 leaves 30 to 70, adds 0 to 30 and 70 to 100, and neither end is free. It relies on end1
// being the lower end.
FreeEnds TrimSegmentAt(CircuitRec& circuit, SignalRec& signal, SegmentNode& segment, LPNT point) {
    const bool horizontal = IsHorizontal(segment);
    const auto along = [horizontal](LPNT p) { return horizontal ? p.h : p.v; };
    LPNT from = segment.end1;
    LPNT to = segment.end2;
    FreeEnds free = {!segment.segFlags.Has(SegmentFlag::Junction1),
                     !segment.segFlags.Has(SegmentFlag::Junction2)};
    for (const SegmentNode& entry : SegmentsOf(signal)) {
        if (&entry == &segment) continue;
        for (const LPNT end : {entry.end1, entry.end2}) {
            if (!SegmentRect(segment).Touches(end)) continue;
            // A joint exactly at the point becomes the near end, so the stretch beyond it is the
            // one chosen. The test against the far end prevents a stretch of no length when the
            // point is at that end.
            if (along(from) < along(end) && along(end) <= along(point) && end != to) from = end;
            if (along(point) < along(end) && along(end) < along(to)) to = end;
            if (end == from) free.end1 = false;
            if (end == to) free.end2 = false;
        }
    }

    SignalRec* owner = &signal;
    // The ends change only after the loop, which tests every joint against the full length; the
    // lines are added last because they alter the list it walks.
    const LPNT end1 = std::exchange(segment.end1, from);
    const LPNT end2 = std::exchange(segment.end2, to);
    if (from != end1) AddSignalLine(circuit, owner, from, end1);
    if (to != end2) AddSignalLine(circuit, owner, to, end2);
    return free;
}

// The signal may have been deleted on return, if this was its last entry and it has no pins.
void DeleteSegmentAt(CircuitRec& circuit, SignalRec& signal, SegmentNode& segment, LPNT point) {
    // A pin's stub cannot be deleted by itself while the signal still has pins.
    if (IsPinStub(segment) && signal.firstPin) return;
    Editor().EraseSignalFull(circuit, signal, kSignalOwnPage);
    TrimSegmentAt(circuit, signal, segment, point);
    // Comes after trimming, so that texts near the parts that remain are kept, and before
    // unlinking, because the segment must still be in the signal to be found as a text's nearest
    // wire.
    DropTextsOfSegment(signal, segment);
    UnlinkSegmentEntry(signal, segment);

    SignalRec* rest = &signal;
    // Starting from the first entry is enough to separate the two sides: its piece moves out and
    // the other stays. If everything still hangs together and no other pin is left over, no record
    // is made.
    SplitSignalPiece(circuit, rest, signal.segments, AttrCollectFrames(signal), RedrawMode::Now,
                     true);
    MarkDesignChanged(circuit, ChangeLevel::Structure);
}

}  // namespace drawing
