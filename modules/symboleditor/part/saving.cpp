/*
 * Saves the part in an editor: it warns about pins and ports that do not match, builds a type
 * record from the edited data and writes that to a library. Saving in place and saving under a new
 * name differ only in how the target is found; both then go through `Write`, which marks the part
 * as saved only after the library has taken the record. Closing an editor leads through
 * `AskToSave`, which chooses between the two. The builder leaves the part's own circuit and data
 * block in place and hands duplicates to the record.
 */
#include "modules/symboleditor/part/saving.h"

#include <utility>

#include "core/containers/ram_array.h"
#include "core/paths/file_path.h"
#include "framework/dialogs/message_box.h"
#include "modules/clients/drawing_attributes.h"
#include "modules/clients/internal_file_interface.h"
#include "modules/clients/libraries_interface.h"
#include "modules/symboleditor/canvas/edit_window.h"
#include "modules/symboleditor/frame/frame_window.h"
#include "modules/symboleditor/part/environment.h"
#include "modules/symboleditor/part/save_as_dialog.h"

namespace symboleditor {
namespace {

constexpr size_t kMaxPortsText = 100;

enum class Step : int32_t {
    Capture = 1536,
    CopyCircuit = 1537,
    CreateRecord = 1538,
    SetPin = 1539,
    CopyDataBlock = 1540,
};

// Returns a null pointer constant, so that a failing step can record its number and leave
// `BuildTypeRecord` in one statement.
std::nullptr_t FailAt(Step step) {
    RecordError(KzdError::CreateType, static_cast<int32_t>(step));
    return nullptr;
}

// Positions in the record are relative to the top left of the symbol: with an origin of v 100, h
// 200, an inner end at v 130, h 260 is stored as v 30, h 60. A pin without a shape keeps the
// default end point and gets the default length.
TypePinRec TypePinOf(const PinEntry& entry, LPNT origin) {
    TypePinRec pin;
    pin.name = entry.name;
    pin.numberText = entry.number;
    pin.pinType = entry.kind == PinKind::Bus ? PinType::Bus : entry.pinType;
    pin.direction = entry.Side();
    pin.flags = entry.typePinFlags;
    // Set after the stored flags are copied, because the shape decides: a pin that is not drawn is
    // never inverted, whatever its flags said.
    pin.flags.Set(TypePinFlag::Inverted, entry.shape && entry.shape->IsInverted());
    if (entry.shape) pin.endPoint = entry.shape->InnerEnd() - origin;
    pin.stubLength = static_cast<int16_t>(entry.LengthInGrid() * kGridStep);
    pin.attributes = SxmAttrCopyList(entry.attributes);
    return pin;
}

bool PortsAreAccepted(const TDEVICEEDITREC& part) {
    // The list may be long, so the alert shows just the first `kMaxPortsText` characters of it.
    const std::string missing = UncoveredPorts(part.pins.Entries(), part.ports);
    return missing.empty() ||
           MSGALERT(EMSGICON::Information, EMSGBUTTON::OkCancel, 1, "Ports Not Covered",
                    "Not all of the ports in the interface subcircuit were covered by pins. "
                    "Eg: '%s'. Save part anyways?",
                    missing.substr(0, kMaxPortsText)) == MsgAnswer::Ok;
}

// The circuit's ports are matched by name, so a pin that no port is named like stays open inside:
// the part would be saved and placed, and simulate nothing.
bool PinsAreAccepted(const TDEVICEEDITREC& part) {
    // There is nothing to compare for a primitive or a mere symbol, nor for a subcircuit with
    // neither a stored circuit nor known ports.
    if (part.function != Function::SubCircuit || (!part.internalDesign && part.ports.empty())) {
        return true;
    }
    const std::string missing = PinsWithoutPorts(part.pins.Entries());
    return missing.empty() ||
           MSGALERT(
               EMSGICON::Information, EMSGBUTTON::OkCancel, 1, "Pins Without Ports",
               "No port in the subcircuit has the name of the pins '%s', so nothing inside "
               "reaches them. Give each Port In or Port Out part the name of its pin (Name... in "
               "the port's pop-up menu). Save part anyway?",
               missing.substr(0, kMaxPortsText)) == MsgAnswer::Ok;
}

// The id alone is not enough: the part found under it must also still bear the edited part's name.
// The lookup gets a copy of the id, as the part is const here.
bool IsStillInLibrary(const TDEVICEEDITREC& part) {
    LibPartId id = part.partId;
    FilePath library;
    std::string name;
    return id && BkvConvertLibDev(id, &library, &name, BkvConvert::PartToPathAndName) &&
           name == part.name;
}

// Until the library write succeeds, the part's id and its changed state stay as they were, so a
// failed save can be tried again.
bool Write(TDEVICEEDITREC& part, SaveTarget target) {
    const auto type = BuildTypeRecord(part);
    if (!type || !BkvWriteLibDev(target.id, *type, true, target.mode)) return false;
    part.partId = target.id;
    part.MarkSaved();
    return true;
}

}  // namespace

std::unique_ptr<DevTypeRec> BuildTypeRecord(TDEVICEEDITREC& part) {
    const PinCounts counts = CountPinKinds(part.pins.Entries());
    // Checked before anything is captured or copied. Gaps do not count, but a bus counts as one
    // pin besides its members.
    if (counts.total > kMaxPins) {
        MSGALERT(EMSGICON::Stop, EMSGBUTTON::Ok, 1, "Too Many Pins",
                 "There are %d pins in the pin list.  A part can have a maximum of %d pins.",
                 counts.total, kMaxPins);
        return nullptr;
    }

    BkvTypeSpec spec{.name = part.name,
                     .function = part.function,
                     .defaultParams = part.defaultParams,
                     .pinCount = counts.total,
                     .inputCount = counts.inputs,
                     .outputCount = counts.outputs,
                     .picture = part.canvas->CaptureSymbol(),
                     .attributes = SxmAttrCopyList(part.attributes)};
    if (!spec.picture) return FailAt(Step::Capture);
    LRCT frame;
    spec.picture->PICRECTGET(frame);
    // The picture's own frame supplies both the symbol's rectangle and the origin for the pins, so
    // the two agree.
    const LPNT origin = frame.TopLeft();
    spec.symbolRect = frame;

    // A record gets a circuit or a data block, never both; the circuit goes first.
    if (part.internalDesign) {
        spec.internalFile = SxmInternalDuplicate(*part.internalDesign);
        if (!spec.internalFile) return FailAt(Step::CopyCircuit);
    } else if (part.dataBlock) {
        spec.dataBlock = part.dataBlock->RAMDUPLICATE();
        if (!spec.dataBlock) return FailAt(Step::CopyDataBlock);
    }

    auto type = BkvCreateTypeRec(std::move(spec));
    if (!type) return FailAt(Step::CreateRecord);
    int index = 0;
    for (const auto& entry : part.pins.Entries()) {
        // Pins are numbered from 1 in list order, so the first entry becomes pin 1.
        if (!BkvSetTypePin(*type, ++index, TypePinOf(*entry, origin))) return FailAt(Step::SetPin);
    }
    // Done last, when the record has its pins.
    BkvChecksumTypeRec(*type);
    return type;
}

bool SavePart(TDEVICEEDITREC& part) {
    if (!PortsAreAccepted(part) || !PinsAreAccepted(part)) return false;
    if (IsStillInLibrary(part)) return Write(part, {part.partId, BkvWriteMode::Replace});
    // Forgetting the id makes the next `AskToSave` go to `SavePartAs` instead of failing here
    // again.
    part.partId = {};
    MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::Ok, 1, "Part Disassociated",
             "Sorry, but '%s' is not associated with a library.  Please use 'SaveAs...'",
             part.name);
    return false;
}

bool SavePartAs(TDEVICEEDITREC& part) {
    if (!PortsAreAccepted(part) || !PinsAreAccepted(part)) return false;
    const auto target = AskWhereToSave(part.name);
    // Needed even after Cancel, since the dialog may have changed the part's name.
    part.frame->ShowTitle();
    return target && Write(part, *target);
}

bool AskToSave(TDEVICEEDITREC& part) {
    if (!part.IsChanged()) return true;
    const MsgAnswer answer =
        MSGALERT(EMSGICON::Question, EMSGBUTTON::YesNoCancel, 1, "Save Part",
                 "Changes have been made.  Do you wish to save '%s'?", part.name);
    // No lets the editor close without saving, Cancel keeps it open, and after Yes it may close
    // only if the save succeeds.
    if (answer != MsgAnswer::Yes) return answer == MsgAnswer::No;

    LibPartId library;
    BkvWalkLibDev(library, BkvWalk::FirstLibrary);
    // The id is tested rather than the walk's result; it is null when no library is open.
    if (library) return part.partId ? SavePart(part) : SavePartAs(part);
    MSGALERT(EMSGICON::Information, EMSGBUTTON::Ok, 1, "No Open Libraries",
             "Sorry.  There are no open libraries in which to save '%s'.", part.name);
    return false;
}

}  // namespace symboleditor
