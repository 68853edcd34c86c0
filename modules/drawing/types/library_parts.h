// Reading parts from the libraries, and the fields in which a type remembers the library or design
// file that it came from.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "modules/clients/attribute_records.h"
#include "modules/clients/lib_part_id.h"
#include "modules/clients/record.h"

class DirPath;
class FilePath;

namespace drawing {

// Null when the library has no such part.
LibPartId LibFindPart(std::string_view name, LibPartId library);
std::unique_ptr<DevTypeRec> LibReadPart(std::string_view name, LibPartId library);
// From the first open library that has it.
std::unique_ptr<DevTypeRec> LibLookTypeByName(std::string_view name);

struct LibOpenResult {
    LibPartId id;
    int error = 0;  // The library module's; -2 when it gave none, -1 without that module.
};
// Opens a library without the library module's alerts.
LibOpenResult LibOpenQuiet(const DirPath& directory, std::string_view fileName);

// The part's library file, compared with the LibDate of the object placed from it.
enum class LibraryAge { NewerOrUnknown = -1, Same = 0, Older = 1 };
LibraryAge TypeLibIdFromAttr(Record& object, LibPartId part);

// Types serve designs that number fields differently, so their values go by the field's name.
bool TypeSetFieldText(CircuitRec& design, DevTypeRec& type, FieldNumber field,
                      std::string_view text);

enum class FileDate { Record, Omit };
// Writes ExtCctName, ExtCctPath, ExtCctDate and ExtCctOS of a type or any other object.
bool TypeSetExtCctRef(CircuitRec& design, Record& object, const FilePath& file,
                      FileDate date = FileDate::Record);
// Writes LibType, LibName, LibPath, LibDate and LibOS.
void TypeSetLibRef(CircuitRec& design, DevTypeRec& type, LibPartId part);

// Without a date, an external reference no longer counts as up to date.
void ClearExtCctDate(CircuitRec& design, Record& object);
// The same for the type and the device that own an edited definition.
void CctClearOwnerExtCctDate(CircuitRec& circuit);
bool ExtCctNameUnresolved(const AttrList& list);

// Opens the definition of a sub-circuit type from the library that its ExtCctLib field names, while
// the given part is being placed in the design. Null, after a message, when it is not found.
CircuitRec* LibFindTypeSubCircuit(CircuitRec& design, DevTypeRec& type, LibPartId placedPart);

// The same pin types and names, in the same order.
bool TypePinsMatch(const DevTypeRec& a, const DevTypeRec& b);

}  // namespace drawing
