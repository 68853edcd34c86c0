/*
 * Turns the bytes of a circuit file into a design. ReadCircuitFile builds a FileReader and calls
 * Read, which checks the header, dispatches the forms to their readers, links types to their
 * masters, settles the design and converts an older edition. The stages share the state of the
 * form reader: once it has failed, the later stages are passed over, but the report still runs.
 * Masters are linked after the forms because they are looked up by id among the types already
 * gathered.
 */
#include "core/containers/ram_array.h"
#include "core/strings/format.h"
#include "modules/drawing/circuits/circuit.h"
#include "modules/drawing/circuits/port_table.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/files/circuit_file.h"
#include "modules/drawing/files/circuit_reader.h"
#include "modules/drawing/files/conversion.h"
#include "modules/drawing/files/file_reader.h"
#include "modules/drawing/files/io_alerts.h"
#include "modules/drawing/hierarchy/port_connectors.h"
#include "modules/drawing/types/type_list.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr int kCodeBadFormat = 4483;

}  // namespace

// Runs after failed reads as well, so neither mark outlives the reader on the types it pinned.
FileReader::~FileReader() {
    for (DevTypeRec* type : pinned_) type->marks.Clear({TypeMark::Pinned, TypeMark::OlderEdition});
}

bool FileReader::Read() {
    // These are copies, since reading the settings may replace both fonts in the design.
    const auto fontsBefore = std::pair(design.attributeFont, design.pinFont);
    if (in.Header()) ReadForms();
    if (!in.Failed()) LinkMasters();
    if (!in.Failed()) {
        CctSetDesign(design, &design, &design);
        // The definitions come before the fonts that they are drawn in.
        if (fontsBefore != std::pair(design.attributeFont, design.pinFont)) {
            for (const DevTypeRec* type : pinned_) {
                if (type->subCircuit) MeasureObjects(*type->subCircuit);
            }
        }
        // Conversion comes before the report, so that its failure still reaches the user and the
        // result.
        if (in.IsOlderEdition() && !ConvertDesign(design, options.withWindows)) {
            in.Fail(ReadError::NotConverted);
        }
    }
    Editor().SxmProgressPercent(100, 100);
    Report();
    return !in.Failed();
}

void FileReader::ReadForms() {
    bool haveCircuit = false;
    for (Form form; in.Next(form);) {
        // With portListOnly, forms are skipped until the first pin list, and reading ends there.
        if (options.portListOnly) {
            if (form == Form::PinList) return ReadPortList();
            in.Skip(form);
            continue;
        }
        switch (form) {
            case Form::Circuit:
                // The exchange sets the flag and gives back its old value: false for the first
                // circuit, true for a second, which fails the read.
                if (std::exchange(haveCircuit, true)) return in.Fail(ReadError::RepeatedCircuit);
                CircuitReader(*this, design, CircuitRole::InUse).Read();
                break;
            case Form::Type: ReadType(); break;
            case Form::Field: ReadField(); break;
            case Form::PinList:
            case Form::Maker: in.Skip(form); break;
            default: in.Skip(form, ReadWarning::InFile);
        }
    }
}

void FileReader::ReadPortList() {
    DevTypeRec ports;
    ReadPinList(ports);
    if (in.Failed()) return;
    // The type is local to this method, so the design may point to it just while the connectors
    // are made. The pointer is cleared after a failure too, or it would dangle on return.
    design.owningType = &ports;
    if (!MakePortConnectors(design)) in.Fail(ReadError::NoPortConnectors);
    design.owningType = nullptr;
    BuildTopPortTable(design);
}

void FileReader::LinkMasters() {
    for (const auto& [id, type] : types_) {
        // A type may name a master that stands later in the file. An unknown master fails the
        // read, while one with another function or pin count leaves the type unlinked without a
        // message.
        if (!type.master) continue;
        const FileType* master = FindType(*type.master);
        if (!master) return in.Fail(ReadError::NoSuchMaster);
        // A copy takes its master's place when it is edited, so the two must be alike.
        if (master->installed->function == type.installed->function &&
            master->installed->PinCount() == type.installed->PinCount()) {
            TypeSetMaster(*type.installed, master->installed);
        }
    }
}

void FileReader::Report() {
    const bool anything = in.Failed() || in.Warning() != ReadWarning::None || typesMissing ||
                          !obsoleteFields_.Empty() || !mergedFields_.Empty();
    // A message does not stand in front of the progress of a read that is over.
    if (anything) Editor().SxmProgressClose();
    if (in.Error() == ReadError::BadCharacter)
        return IOErrorAlert(IOProblem::Format, kCodeBadFormat);
    // A failure ends the report here, so warnings are shown for successful reads alone, where up
    // to four alerts can follow one another.
    if (in.Failed()) {
        const int code = static_cast<int>(in.Error());
        return Dialogs().AlertResStr(res::kAlertReadFailed,
                                     StrFormat("%X\n   %s.", code, ReadErrorCause(in.Error())));
    }
    if (const int code = static_cast<int>(in.Warning())) {
        Dialogs().AlertResStr(res::kAlertItemsSkipped, StrFormat("%X.", code));
    }
    if (typesMissing) Dialogs().AlertRes(res::kAlertTypesMissingInFile);
    if (!obsoleteFields_.Empty()) {
        Dialogs().AlertResStr(res::kAlertObsoleteFields, obsoleteFields_.Text());
    }
    if (!mergedFields_.Empty())
        Dialogs().AlertResStr(res::kAlertMergedFields, mergedFields_.Text());
}

const FileType* FileReader::FindType(TypeId id) const {
    const auto found = types_.find(id);
    return found == types_.end() ? nullptr : &found->second;
}

CircuitRec* FileReader::NewInnerCircuit() {
    CircuitRec* circuit = NewCircuit();
    circuit->design = circuit->ownerDesign = &design;
    return circuit;
}

// A missing block and an empty one both give null.
std::unique_ptr<RamArray> FileReader::ReadDataBlock() {
    const auto bytes = in.Block(ReadError::BadDataBlock);
    return bytes && !bytes->empty() ? RamArray::Holding(ThisModule(), *bytes) : nullptr;
}

// A word that is no device orientation becomes East and does not fail the read.
Orientation ReadOrientation(FormReader& in) {
    const auto orientation = static_cast<Orientation>(in.Word(ReadError::NoOrientation));
    return IsDeviceOrientation(orientation) ? orientation : Orientation::East;
}

EvlValue ToLogicValue(int32_t number) {
    // Just the low byte counts: 257 is taken as 1. Codes from kEvlValueCount up become HighZ.
    const auto code = static_cast<uint8_t>(number);
    return code < kEvlValueCount ? static_cast<EvlValue>(code) : EvlValue::HighZ;
}

// Returns the file's version, or nothing on failure, when the design may already hold part of what
// was read.
std::optional<FileVersion> ReadCircuitFile(CircuitRec& design, std::string_view bytes,
                                           OpenOptions options) {
    if (Settings().trapIO) DebugBreak("TrapIO: reading a circuit file");
    FileReader reader(design, bytes, options);
    return reader.Read() ? std::optional(reader.in.Version()) : std::nullopt;
}

}  // namespace drawing
