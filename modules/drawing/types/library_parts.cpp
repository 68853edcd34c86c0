/*
 * Finds and reads parts in the open libraries, and writes the fields that tell which library or
 * design file an object came from. Libraries and parts are both addressed by LibPartId, which the
 * Bkv calls turn into paths, parts or records. Reference fields are written in a fixed order
 * through WriteReference, and TypeLibIdFromAttr later compares the stored date with the library
 * file. LibFindTypeSubCircuit joins the two halves: it takes a library name from a type's field,
 * searches the open libraries for it and opens the circuit stored with the matching part.
 */
#include "modules/drawing/types/library_parts.h"

#include <charconv>
#include <string>
#include <vector>

#include "core/paths/file_path.h"
#include "core/strings/ascii.h"
#include "modules/clients/libraries_interface.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/attributes/attribute_setter.h"
#include "modules/drawing/attributes/field_table.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/editing/external_reference.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/records/error_state.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrLibRefNoTable = 10628;
constexpr ErrorCode kErrLibTypeNotWritten = 10630;

constexpr int kNoLibraryModule = -1;
constexpr int kLibraryErrorUnknown = -2;

// The error codes of one field, on a type and on any other object.
struct FieldErrors {
    ErrorCode onType;
    ErrorCode onObject;
};
constexpr FieldErrors kNameErrors = {10528, 10529};
constexpr FieldErrors kDirectoryErrors = {10530, 10531};
constexpr FieldErrors kDateErrors = {10532, 10533};
constexpr FieldErrors kSystemErrors = {10536, 10535};

struct ReferenceFields {
    FieldNumber name, directory, date, system;
};
constexpr ReferenceFields kLibraryFields = {kFieldLibName, kFieldLibPath, kFieldLibDate,
                                            kFieldLibOs};
constexpr ReferenceFields kExternalFields = {kFieldExtCctName, kFieldExtCctPath, kFieldExtCctDate,
                                             kFieldExtCctOs};

bool WriteField(CircuitRec& design, Record& object, FieldNumber field, std::string_view text,
                FieldErrors errors) {
    auto* type = object.as<DevTypeRec>();
    // A type is written by field name and other objects by field number. The design matters only
    // for a type, whose field name comes from that design's table.
    const bool written = type ? TypeSetFieldText(design, *type, field, text)
                              : AttrSetObjValueKeepVis(object, field, text);
    if (!written) ErrorSet(type ? errors.onType : errors.onObject, &object);
    return written;
}

// The writes are chained, so the first failure stops the rest and the later fields keep their old
// values. A null path gives an empty directory and date, while the system name is written in
// either case.
bool WriteReference(CircuitRec& design, Record& object, const ReferenceFields& fields,
                    const FilePath& file, FileDate date) {
    const bool named = !file.FILENULLGET();
    const int64_t time = date == FileDate::Record && named ? file.FILEMODIFICATIONTIME() : 0;
    const std::string directory = named ? file.FILEDIRGET().DIRSTRINGGET() : "";
    return WriteField(design, object, fields.name, file.FILEFULLNAMEGET(), kNameErrors) &&
           WriteField(design, object, fields.directory, directory, kDirectoryErrors) &&
           WriteField(design, object, fields.date, time ? std::to_string(time) : "", kDateErrors) &&
           WriteField(design, object, fields.system, GetResString(res::kReferenceSystemName),
                      kSystemErrors);
}

// Takes the id of a library or of a part in it. Without a path the callers cannot tell which
// library is meant, so they get nullopt and not an empty path.
std::optional<FilePath> LibraryPath(LibPartId id) {
    FilePath path;
    if (!BkvConvertLibDev(id, &path, nullptr, BkvConvert::LibraryToPath)) return std::nullopt;
    return path;
}

std::vector<LibPartId> OpenLibraries() {
    std::vector<LibPartId> libraries;
    LibPartId id;
    // The id carries the place in the walk from one step to the next. The walk ends when a step
    // fails or leaves the id empty.
    for (auto step = BkvWalk::FirstLibrary; BkvWalkLibDev(id, step) && id;
         step = BkvWalk::NextLibrary) {
        libraries.push_back(id);
    }
    return libraries;
}

// A bare name stands for the open library of that name, wherever its file lies.
bool FilePathsMatch(const FilePath& library, const FilePath& wanted, bool compareFiles) {
    return library.FILEFULLNAMEGET() == wanted.FILEFULLNAMEGET() &&
           (!compareFiles || library.FILECOMPARE(wanted));
}

CircuitRec* OpenDefinitionFrom(LibPartId library, const DevTypeRec& type) {
    const auto part = LibReadPart(type.name, library);
    // A part without a stored circuit, or one of the same name but with other pins, is passed over
    // in silence so that the caller can try the next library. Once a part fits, a failure to open
    // its circuit is shown to the user.
    if (!part || !part->internalFile || !TypePinsMatch(*part, type)) return nullptr;
    CircuitRec* circuit = Files().OpenInternalDesign(*part->internalFile, {});
    if (!circuit) Dialogs().AlertRes(res::kInternalCircuitFailed);
    return circuit;
}

}  // namespace

LibPartId LibFindPart(std::string_view name, LibPartId library) {
    // Names are cut to the length that type names are cut to elsewhere, so a longer name still
    // finds the part stored under its shortened form. The conversion turns the library's id into
    // the part's in place, which is why library is returned.
    std::string partName(name.substr(0, kMaxTypeNameLength));
    return BkvConvertLibDev(library, nullptr, &partName, BkvConvert::NameToPart) ? library
                                                                                 : LibPartId{};
}

std::unique_ptr<DevTypeRec> LibReadPart(std::string_view name, LibPartId library) {
    const LibPartId part = LibFindPart(name, library);
    return part ? BkvReadLibDev(part, true) : nullptr;
}

std::unique_ptr<DevTypeRec> LibLookTypeByName(std::string_view name) {
    for (const LibPartId library : OpenLibraries()) {
        // A part that is found but cannot be read counts as missing, and the search goes on in the
        // next library.
        if (auto type = LibReadPart(name, library)) return type;
    }
    return nullptr;
}

LibOpenResult LibOpenQuiet(const DirPath& directory, std::string_view fileName) {
    if (!BKVAVAILABLE()) return {{}, kNoLibraryModule};
    FilePath path;
    path.FILEDIRSET(directory);
    path.FILEFULLNAMESET(fileName);

    BkvError(BkvErrorOp::AlertsOff);
    LibPartId id;
    const bool opened = BkvOpenLib(path, id, BkvOpenMode::AtPath);
    // Alerts come back on before the outcome is examined, so neither return leaves them off. The
    // same call delivers the error of the attempt.
    const int error = BkvError(BkvErrorOp::AlertsOn).error;
    if (opened) return {id, 0};
    // A failure without a code becomes -2, so that an error of 0 stands for an opened library and
    // nothing else.
    return {{}, error != 0 ? error : kLibraryErrorUnknown};
}

// The age is that of the library file against the stored date. With 2000 stored and a file time of
// 1500 the answer is Older; with 1500 stored and a file time of 2000 it is NewerOrUnknown. Text
// that does not start with a number, or a number too large for 64 bits, also gives NewerOrUnknown.
LibraryAge TypeLibIdFromAttr(Record& object, LibPartId part) {
    const std::optional<FilePath> library = LibraryPath(part);
    const std::string_view text = TrimSpace(AttrGetObjValueByNum(object, kFieldLibDate));
    int64_t stored = 0;
    if (!library || std::from_chars(text.begin(), text.end(), stored).ec != std::errc()) {
        return LibraryAge::NewerOrUnknown;
    }
    const int64_t modified = library->FILEMODIFICATIONTIME();
    if (stored == modified) return LibraryAge::Same;
    return stored > modified ? LibraryAge::Older : LibraryAge::NewerOrUnknown;
}

bool TypeSetFieldText(CircuitRec& design, DevTypeRec& type, FieldNumber field,
                      std::string_view text) {
    const std::string_view name = AttrFieldNameByNum(AttrObjDesignTable(&design), field);
    // Without a name in the design's table nothing is written, so no value ends up under an empty
    // name.
    return !name.empty() && AttrSetObjValueKeepVis(type, name, text);
}

bool TypeSetExtCctRef(CircuitRec& design, Record& object, const FilePath& file, FileDate date) {
    return WriteReference(design, object, kExternalFields, file, date);
}

void TypeSetLibRef(CircuitRec& design, DevTypeRec& type, LibPartId part) {
    // The field names come from this table, so without it each write below would fail.
    if (!AttrObjDesignTable(&design)) return ErrorSet(kErrLibRefNoTable, &design);
    const std::optional<FilePath> library = LibraryPath(part);
    if (!library) return;
    // A failure here is reported but does not keep the library's own fields from being written.
    if (!TypeSetFieldText(design, type, kFieldLibType, type.name))
        ErrorSet(kErrLibTypeNotWritten, &type);
    WriteReference(design, type, kLibraryFields, *library, FileDate::Record);
}

void ClearExtCctDate(CircuitRec& design, Record& object) {
    WriteField(design, object, kFieldExtCctDate, {}, kSystemErrors);
}

void CctClearOwnerExtCctDate(CircuitRec& circuit) {
    FilePath file;
    if (circuit.IsInstance() || !circuit.owningType ||
        ExtCctRefGet(circuit.owningType->attributes, file) != ExtCctRef::Found) {
        return;
    }
    ClearExtCctDate(circuit, *circuit.owningType);
    if (circuit.parentDevice) ClearExtCctDate(circuit, *circuit.parentDevice);
}

bool ExtCctNameUnresolved(const AttrList& list) {
    const std::string_view name = AttrListGetValueByName(list, GetResString(res::kExtCctNameField));
    return name.find(GetResString(res::kUnresolvedMark)) != std::string_view::npos;
}

CircuitRec* LibFindTypeSubCircuit(CircuitRec& design, DevTypeRec& type, LibPartId placedPart) {
    if (!design.design->designFlags.Has(DesignFlag::LoadSubCircuits)) return nullptr;
    const std::string_view field = AttrFieldNameByNum(AttrObjDesignTable(&design), kFieldExtCctLib);
    const std::string_view value = AttrListGetValueByName(type.attributes, field);
    if (value.empty()) return nullptr;

    // The field holds the parent mark, a path or a bare name. The mark means the library of the
    // placed part; a value such as "lib/ttl" must match in file as well as name, while "ttl"
    // matches an open library of that name in any directory.
    const bool parent = EqualIgnoringCase(value, GetResString(res::kParentLibraryMark));
    const bool hasDirectory = value.find_first_of("/\\") != std::string_view::npos;
    const std::optional<FilePath> wanted = parent ? LibraryPath(placedPart) : FilePath(value);
    for (const LibPartId library : OpenLibraries()) {
        const std::optional<FilePath> path = LibraryPath(library);
        // If the placed part's library has no path, wanted is empty, each library is skipped and
        // the message below follows. A match without a usable part does not end the search, since
        // another open library may have the same name.
        if (!wanted || !path || !FilePathsMatch(*path, *wanted, hasDirectory)) continue;
        if (CircuitRec* circuit = OpenDefinitionFrom(library, type)) return circuit;
    }
    Dialogs().AlertResStr(res::kSubCircuitNotInLibrary, type.name);
    return nullptr;
}

bool TypePinsMatch(const DevTypeRec& a, const DevTypeRec& b) {
    // Giving both ends makes different pin counts unequal instead of reading past the shorter
    // list. Order counts: pins A, B do not match pins B, A.
    return std::equal(a.pins.begin(), a.pins.end(), b.pins.begin(), b.pins.end(),
                      [](const TypePinRec& x, const TypePinRec& y) {
                          return x.pinType == y.pinType && x.name == y.name;
                      });
}

}  // namespace drawing
