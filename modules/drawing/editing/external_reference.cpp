/*
 * Keeps a reference to an external circuit in an attribute list, as a name and a path, and reads
 * it back into a file path. Both functions take the field names from the same resources, so one
 * finds what the other wrote.
 */
#include "modules/drawing/editing/external_reference.h"

#include <string>

#include "core/paths/file_path.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/types/library_parts.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr size_t kMaxPathLength = 255;

}  // namespace

bool ExtCctRefSet(CircuitRec* design, AttrList& list) {
    const auto value = [design](FieldNumber field) {
        // Without a design both values are empty, which removes the reference below.
        return design ? std::string(AttrListGetByNum(design->design->attributes, field)) : "";
    };
    const std::string name = value(kFieldCctName);
    const std::string path = value(kFieldCctPath);
    const std::string nameField = GetResString(res::kExtCctNameField);
    const std::string pathField = GetResString(res::kExtCctPathField);
    // The two fields are set or removed together, so half a reference is never written.
    if (name.empty() || path.empty()) {
        AttrListRemoveByName(list, nameField);
        AttrListRemoveByName(list, pathField);
    } else {
        AttrListSetByName(list, nameField, name);
        AttrListSetByName(list, pathField, path);
    }
    return true;
}

ExtCctRef ExtCctRefGet(const AttrList& list, FilePath& path) {
    // Reset first, so that None and Unresolved do not leave the caller's old path in place.
    path.FILEDIRGET().DIRINITEXECUTABLE();
    path.FILEFULLNAMESET({});
    const std::string_view name = AttrListGetValueByName(list, GetResString(res::kExtCctNameField));
    if (name.empty()) return ExtCctRef::None;
    if (ExtCctNameUnresolved(list)) return ExtCctRef::Unresolved;

    path.FILEFULLNAMESET(name.substr(0, kMaxPathLength));
    const std::string_view folder =
        AttrListGetValueByName(list, GetResString(res::kExtCctPathField));
    // Without a stored folder, the one set at the start stays.
    if (!folder.empty()) path.FILEDIRGET().DIRSTRINGSET(folder.substr(0, kMaxPathLength));
    return ExtCctRef::Found;
}

}  // namespace drawing
