// One copy of objects from an ordinary circuit into another.
#pragma once

#include <cstdint>
#include <vector>

#include "modules/clients/records.h"
#include "modules/drawing/copying/copy_circuit.h"
#include "modules/drawing/records/record_map.h"
#include "modules/drawing/signals/reconnecting.h"
#include "modules/drawing/text/text_frames.h"

namespace drawing {

// What selecting, moving and splitting leave on a segment.
inline constexpr SegmentFlags kSegmentWorkFlags = {
    SegmentFlag::Selected, SegmentFlag::Moving,   SegmentFlag::Pulled1, SegmentFlag::Pulled2,
    SegmentFlag::Visited,  SegmentFlag::WorkMark, SegmentFlag::Done};

// The logic values, delay and number, which ordinary and instance pins both have.
inline void CopyPinValues(const PinState& from, PinState& to) {
    to.values->oldInput = from.values->oldInput;
    to.values->newInput = from.values->newInput;
    to.values->driven = from.values->driven;
    to.delay = from.delay;
    to.numberText = from.numberText;
}

class ObjectCopier {
public:
    ObjectCopier(CircuitRec& source, CircuitRec& destination, CopyMode mode,
                 const CopyOptions& options);

    CopyResult Run();

private:
    // What the mode asks for.
    bool IsPaste() const { return mode_ <= CopyMode::PutBack; }
    bool NamesDevices() const { return mode_ <= CopyMode::PasteUnjoined; }
    bool GivesNewTokens() const { return IsPaste() || mode_ == CopyMode::Decoration; }
    bool Restores() const { return mode_ == CopyMode::FirstUndo || mode_ == CopyMode::Restore; }
    bool Saves() const { return mode_ >= CopyMode::SaveForUndo; }
    bool JoinsEnds() const { return mode_ == CopyMode::Paste || mode_ == CopyMode::PutBack; }
    bool Edits() const { return IsPaste() || Restores(); }
    bool IsPartial() const { return Saves() || mode_ == CopyMode::Selection; }
    bool Takes(const Record& object) const;

    int PageFor(int sourcePage) const;
    int32_t TokenFor(int32_t sourceToken, int32_t& counter) const;
    AttrList CopyAttrListOffset(const AttrList& list) const;
    void RecordForUndo(Record& copy) const;
    PinRec* CopyOf(const PinRec& pin) const;
    // Attaches the copy of a pin of a copied device, counting it among those that have a signal.
    void AttachPinCopy(const PinRec& pin, PinRec& pinCopy, SignalRec& copy);

    // object_copier.cpp
    CopyResult ChooseDevices();
    bool CopyDevice(DeviceRec& device);
    void FinishDevice(DeviceRec& copy);
    void CopyPendingEvents();
    void CopyItems();
    void JoinWithDestination();
    void RestoreConnections();

    // copy_signals.cpp
    void CopySignals();
    void FindDestinationTokens();
    std::vector<SignalRec*> MarkedHeadsInOrder() const;
    void CopySignalGroup(SignalRec& head, SignalRec* busCopy);
    SignalRec* CopySignal(SignalRec& signal, const PinRec* onlyPin);
    SignalRec& NewSignalLike(const SignalRec& signal);
    void CopyPins(const SignalRec& signal, SignalRec& copy);
    void AttachPin(PinRec& pinCopy, SignalRec& copy) const;
    void ResolvePinInTransit(const PinRec& pin, SignalRec& copy);
    void GiveTarget(SignalRec& copy, SignalRec& target);
    SignalRec* OtherWithToken(const SignalRec& copy, int32_t token) const;
    // It is nothing but pins of copied devices, so nobody else keeps its attributes.
    bool GoesWithItsDevices(const SignalRec& signal) const;
    void CopyStubSignal(const PinRec& pin);
    void FinishSignal(SignalRec& copy);

    CircuitRec& source_;
    CircuitRec& destination_;
    const CopyMode mode_;
    const CopyOptions options_;

    std::vector<DeviceRec*> devices_;       // of the source
    std::vector<DeviceRec*> deviceCopies_;  // of each of devices_, in the same order
    RecordMap<const AnyDevice*, DeviceRec> copyOfDevice_;
    RecordMap<const AnySignal*, SignalRec> netCopies_;  // by the source's group head
    std::vector<SignalRec*> signalCopies_;
    // The heads of the buses, and of their members, at the pins of the devices saved.
    std::vector<SignalRec*> busHeadsAtPins_;
    // Of the pins of the devices copied, those on a signal, and those whose copy is on the copy of
    // one: when the two agree, no copied pin waits for a stub of its own.
    size_t joinedPins_ = 0;
    size_t joinedPinCopies_ = 0;
    ReconnectList looseEnds_;
    PinNumberFrames pinNumbers_;
    bool copiedPort_ = false;

    // Only while restoring: the destination by token, and the copy that is to join each signal.
    RecordMap<int32_t, DeviceRec> devicesByToken_;
    RecordMap<int32_t, SignalRec> signalsByToken_;
    RecordMap<const SignalRec*, const SignalRec> claims_;
};

}  // namespace drawing
