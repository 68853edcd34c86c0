/*
 * Rebuilds one circuit from its stored items. A loop takes forms up to the circuit's closing one
 * and hands them on; a definition gets new records, while an instance circuit only has the state
 * of its existing records updated. A definition is then completed in a fixed order, from pages and
 * net order through tokens and missing pin signals to numbering and measuring. Signal events wait
 * until after that, since they look up devices by number. Circuits inside undo records and devices
 * are read by further readers that share the file's depth count, and each reader returns its size
 * and depth to its caller.
 */
#include <algorithm>
#include <limits>

#include "modules/clients/simulator_events.h"
#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/circuits/pages.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/editing/numbering.h"
#include "modules/drawing/files/circuit_reader.h"
#include "modules/drawing/files/older_forms.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/records/factory.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/signals/segments.h"
#include "modules/drawing/signals/signal_lists.h"
#include "modules/drawing/text/text_frames.h"
#include "modules/drawing/undo/undo_record.h"

namespace drawing {
namespace {

// Leaves room for the objects that are still to be made.
constexpr int32_t kHighestToken = std::numeric_limits<int32_t>::max() / 2;

// ReadFrames fills in only rotation, anchor and alignment, so shown entries have their frames
// refreshed before use.
void MeasureFrames(const CircuitRec& circuit, AttrList& list) {
    for (AttrEntry& entry : list) {
        if (entry.IsShown()) AttrRefreshFrames(circuit.design, entry);
    }
}

// Needs two passes: the counter must stand above all stored tokens before any is handed out, or a
// new token could equal one further on. With a counter of 0, tokens 0, 7 and -3 become 8, 7 and 9.
// Values above kHighestToken count as missing, so that a file cannot push the counter to its
// limit.
template <typename Range>
void CompleteTokens(const Range& objects, int32_t& counter) {
    for (auto& object : objects) {
        if (object.token < 0 || object.token > kHighestToken) object.token = 0;
        counter = std::max(counter, object.token);
    }
    for (auto& object : objects) {
        if (object.token == 0) object.token = ++counter;
    }
}

// A token of 0 means that the object has none, so it is not listed.
void ReadUndoItem(FormReader& in, std::vector<int32_t>& tokens) {
    for (Form form; in.Next(form);) {
        if (form != Form::Token) {
            in.Skip(form, ReadWarning::InUndoItem);
        } else if (const int32_t token = in.Long()) {
            tokens.push_back(token);
        }
    }
}

// Undo and redo records form one chain, with circuit.undo and circuit.redo on either side of the
// present state. An undo record goes in between and becomes the newest; a redo record is moved
// past all newer ones to the far end. Reading undo A, undo B, redo C and redo D gives A B C D,
// with undo at B and redo at C.
void AppendToHistory(CircuitRec& circuit, UndoRecord& record, bool redo) {
    record.older = circuit.undo;
    record.newer = circuit.redo;
    while (redo && record.newer) record.older = std::exchange(record.newer, record.newer->newer);
    if (record.older) record.older->newer = &record;
    if (record.newer) record.newer->older = &record;
    if (!redo) circuit.undo = &record;
    // Only the first redo record is pointed to; later ones are reached through its newer link.
    if (redo && !circuit.redo) circuit.redo = &record;
}

// Forms that are left out stand for cleared flags, whatever the definition holds.
void ClearInstanceState(CircuitRec& instance) {
    // Has to run before the items are read, because ReadInstanceDevice only adds flags. Flags
    // outside the state masks are kept.
    for (const auto& device : instance.instanceDevices) device->flags.Clear(kDeviceStateFlags);
    for (const auto& signal : instance.instanceSignals) signal->flags.Clear(SignalFlag::Stuck);
}

}  // namespace

Expansion CircuitReader::Read() {
    // Failing here keeps the loop below from starting, which bounds the recursion through nested
    // circuits. All paths lead to the end of the function, where the count goes down again.
    if (++file_.circuitDepth > kMaxHierarchyDepth) in_.Fail(ReadError::NestedTooDeeply);
    if (circuit_.IsInstance()) {
        ClearInstanceState(circuit_);
    } else if (in_.IsOlderEdition()) {
        // Called for its effect on circuit_.conversion; the result is not needed.
        ConversionOf(circuit_.conversion);
    }
    // The older edition wraps some of a circuit's contents in a form that means nothing.
    for (int wrappers = 0; wrappers >= 0 && !in_.Failed();) {
        const Form form = in_.Token();
        // The circuit's own closing form takes the count from 0 to -1 and ends the loop. With one
        // wrapper the count goes 1, 0, -1, so the contents of the wrapper are read as the
        // circuit's own.
        if (form == Form::Close) {
            --wrappers;
        } else if (form == Form::PinList && in_.IsOlderEdition()) {
            ++wrappers;
        } else {
            ReadItem(form);
        }
        // Inner circuits do not report, so progress moves on after each whole item of the design.
        if (circuit_.IsDesign()) {
            Editor().SxmProgressPercent(static_cast<int64_t>(in_.Tell()),
                                        static_cast<int64_t>(in_.Size()));
        }
    }
    // Events come last because they need the devices and pins in their final state. An instance
    // circuit has nothing to complete, its records having been there before the read.
    if (!in_.Failed() && !circuit_.IsInstance()) Complete();
    if (!in_.Failed()) PostEvents();
    --file_.circuitDepth;
    return expansion_;
}

// Each branch must use up its form to the end, or the loop in Read would take the remains for
// items of the circuit.
void CircuitReader::ReadItem(Form form) {
    const bool building = !circuit_.IsInstance();
    switch (form) {
        case Form::Flags: return ReadCircuitFlags();
        case Form::Settings: return ReadSettings(in_, circuit_);
        case Form::Environment: return ReadEnvironment(in_, circuit_);
        case Form::Printer: return ReadPrinter(in_, circuit_);
        case Form::Attribute: return file_.ReadAttribute(circuit_.attributes);
        case Form::OlderText:
            return ReadOlderText(in_, circuit_.conversion, ReadError::OlderCircuitText);
        case Form::Revision:
            if (!building) return in_.Skip(form);
            // As a mask, kHighestToken keeps the low 30 bits, so the revision cannot be negative:
            // -1 becomes 1073741823.
            circuit_.revision = in_.Long() & kHighestToken;
            return;
        case Form::MiscText: {
            if (!building) return in_.Skip(form, ReadWarning::TextInInstance);
            // Linked into the circuit before it is read, so that a failure does not leave the
            // record without an owner. lastText_ saves a walk along the list and keeps the texts
            // in file order.
            auto* text = NewObject<MiscTextRec>();
            (lastText_ ? lastText_->next : circuit_.firstText) = text;
            lastText_ = text;
            text->token = ++circuit_.lastToken.texts;
            return ReadMiscText(in_, *text);
        }
        case Form::Type:
            if (!in_.IsOlderEdition()) return in_.Skip(form, ReadWarning::TypeInCircuit);
            return file_.ReadType();
        case Form::Device: return building ? ReadDevice() : ReadInstanceDevice();
        case Form::Signal: return building ? ReadSignal() : ReadInstanceSignal();
        case Form::Bus: return building ? ReadBus() : in_.Skip(form, ReadWarning::InCircuit);
        case Form::Undo:
        case Form::Redo:
            // A circuit kept inside an undo record has no history of its own, so histories do not
            // nest.
            if (!building || role_ != CircuitRole::InUse) return in_.Skip(form);
            return ReadUndoRecord(form == Form::Redo);
        case Form::MiscPicture:
        case Form::ModuleData:
        // A pin list gets here only in the current edition; in the older one Read takes it as a
        // wrapper.
        case Form::PinList: return in_.Skip(form);
        default: return in_.Skip(form, ReadWarning::InCircuit);
    }
}

void CircuitReader::ReadCircuitFlags() {
    const auto flags = CircuitFlags::FromBits(in_.FlagBits()) & kCircuitStoredFlags;
    // Contents of the wrong sort would be applied to the wrong records, so the rest of the circuit
    // is passed over with a warning and reading goes on after it.
    if (flags.Has(CircuitFlag::Instance) != circuit_.IsInstance()) {
        // Leaves the closing parenthesis to the circuit's loop.
        in_.SkipRest(ReadWarning::NotAnInstance);
        in_.Seek(in_.Tell() - 1);
    } else if (!in_.IsOlderEdition()) {
        // Flags outside the stored set keep their present values. For the older edition the number
        // serves only for the check above.
        circuit_.flags = circuit_.flags.Without(kCircuitStoredFlags) | flags;
    }
}

// The direction decides which half of the record is filled: restored tokens and the redo copy, or
// created tokens and the saved copy. The record joins the history before its contents are read, so
// the circuit holds it even after a failure.
void CircuitReader::ReadUndoRecord(bool redo) {
    UndoRecord& record = *NewObject<UndoRecord>();
    AppendToHistory(circuit_, record, redo);
    TokenLists& tokens = redo ? record.restored : record.created;
    CircuitRec*& copy = redo ? record.redoCopy : record.savedCopy;
    for (Form form; in_.Next(form);) {
        switch (form) {
            case Form::MiscPicture: ReadUndoItem(in_, tokens.pictures); break;
            case Form::MiscText: ReadUndoItem(in_, tokens.texts); break;
            case Form::Device: ReadUndoItem(in_, tokens.devices); break;
            case Form::Signal: ReadUndoItem(in_, tokens.signals); break;
            case Form::Circuit:
                if (copy) return in_.Fail(ReadError::RepeatedCircuit);
                copy = file_.NewInnerCircuit();
                // The History role makes the inner reader skip undo forms and leaves the copy out
                // of the file's count of instance records.
                CircuitReader(file_, *copy, CircuitRole::History).Read();
                break;
            case Form::Flags:
                record.flags.Set(UndoFlag::Undone, in_.Word() & static_cast<int>(UndoFlag::Undone));
                break;
            case Form::PageNumber: record.page = in_.Word(); break;
            // Numbers beyond either end are taken as None or Param, so the field always holds a
            // value in that range.
            case Form::Operation:
                record.operation =
                    std::clamp(static_cast<UndoOperation>(in_.Word(ReadError::NoOperation)),
                               UndoOperation::None, UndoOperation::Param);
                break;
            default: in_.Skip(form, ReadWarning::InUndo);
        }
    }
}

// Plain numbers are told apart by position: 5 followed by 1 gives a delay of 5 and the logic value
// for 1. Further numbers are ignored, and a negative delay becomes 0.
CircuitReader::PendingEvent CircuitReader::ReadEvent() {
    PendingEvent event;
    int numbers = 0;
    for (Form form; in_.Next(form);) {
        if (form == Form::Number) {
            if (++numbers == 1) event.delay = std::max(in_.LastNumber(), 0);
            if (numbers == 2) event.value = ToLogicValue(in_.LastNumber());
        } else if (form == Form::PinReference) {
            event.deviceNumber = in_.Number(ReadError::NoFirstValue);
            event.pin = in_.Word(ReadError::NoSecondValue);
        } else {
            in_.Skip(form, ReadWarning::InEvent);
        }
    }
    return event;
}

// In an instance circuit the number is a place counted from 1, so device 3 is at index 2. In a
// definition it is looked up among the devices read so far. The result may be null.
AnyDevice* CircuitReader::FindDevice(int32_t number) const {
    if (circuit_.IsInstance()) return number > 0 ? circuit_.InstanceDevice(number - 1) : nullptr;
    return devices_.Find(number);
}

void CircuitReader::PostEvents() {
    for (const PendingEvent& event : events_) {
        AnyDevice* device = FindDevice(event.deviceNumber);
        // Without a device the pin count is 0, so an event for pin 1 is dropped, while one for pin
        // 0 goes through with a null device.
        const int pinCount = device ? device->Source().PinCount() : 0;
        if (event.pin < kEvlReleasePin || event.pin > pinCount) continue;
        CallEvlSetUpSignalEvent(event.target, device, event.pin, event.value, event.delay);
    }
}

// The order matters: net order and tokens are settled from the stored records before pin signals
// add new ones, and numbering and measuring come after, when all signals are there.
void CircuitReader::Complete() {
    if (in_.IsOlderEdition()) LinkOlderGroups();
    PlaceOnExistingPages();
    RestoreSignalOrder();
    GiveTokens();
    for (DeviceRec& device : DevicesOf(circuit_)) {
        // Pins count from 1. A pin that no stored signal took gets a signal of its own at high
        // impedance.
        for (int index = 1; index <= device.PinCount(); ++index) {
            if (!device.Pin(index))
                CreatePinSignal(circuit_, device, index, EvlValue::HighZ, nullptr);
        }
    }
    NumberDevices(circuit_);
    expansion_.records += NumberSignals(circuit_);
    MeasureObjects(circuit_);
    ForgetPageContents(circuit_);
}

// What lies on a page that the file does not list is kept in sight.
void CircuitReader::PlaceOnExistingPages() {
    // With no page the upper bound would be 0, below the lower bound of 1, which std::clamp does
    // not allow. With three pages, page 7 becomes 3 and page 0 becomes 1.
    if (circuit_.pages.empty()) CctAddPage(circuit_);
    const auto place = [&](const auto& objects) {
        for (auto& object : objects) object.page = std::clamp(object.page, 1, circuit_.PageCount());
    };
    place(DevicesOf(circuit_));
    place(SignalsOf(circuit_));
    place(TextsOf(circuit_));
}

// Buses are stored last, but instance circuits know each net by its place in the list.
void CircuitReader::RestoreSignalOrder() {
    // A snapshot, because the loop below relinks the very list that it would otherwise be walking.
    std::vector<SignalRec*> nets = Snapshot(NetsOf(circuit_));
    const auto byNumber = [](const SignalRec* a, const SignalRec* b) {
        return a->number < b->number;
    };
    if (std::is_sorted(nets.begin(), nets.end(), byNumber)) return;
    // Nets numbered 1, 4, 2 end up as 1, 2, 4; nets with equal numbers keep their order from the
    // file.
    std::stable_sort(nets.begin(), nets.end(), byNumber);
    // The list is emptied and built anew, each net going after the last one linked so far.
    circuit_.firstSignal = circuit_.lastSignal = nullptr;
    for (SignalRec* net : nets) LinkSignalAfter(circuit_, circuit_.lastSignal, *net);
}

// Signals and devices count separately. Texts are absent because ReadItem numbers them as they
// come.
void CircuitReader::GiveTokens() {
    CompleteTokens(SignalsOf(circuit_), circuit_.lastToken.signals);
    CompleteTokens(DevicesOf(circuit_), circuit_.lastToken.devices);
}

// Works out again what follows from the contents, going through attributes before the segments or
// geometry of the object that holds them.
void MeasureObjects(CircuitRec& circuit) {
    for (MiscTextRec& text : TextsOf(circuit)) ComputeMiscTextFrame(circuit, text);
    for (SignalRec& signal : SignalsOf(circuit)) {
        MeasureFrames(circuit, signal.attributes);
        // A stored frame has only 16 bits.
        RebuildSignalSegments(circuit, signal, false);
    }
    for (DeviceRec& device : DevicesOf(circuit)) {
        MeasureFrames(circuit, device.attributes);
        for (PinRec& pin : PinsOfDevice(device)) {
            MeasureFrames(circuit, pin.attributes);
            RefreshObjectGeometry(pin);
        }
        RefreshObjectGeometry(device);
    }
}

}  // namespace drawing
