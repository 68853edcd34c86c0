#include "modules/drawing/editing/external_reference.h"

#include <string>

#include "core/paths/file_path.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/types/library_parts.h"

namespace drawing {
namespace {

constexpr std::string_view kNameField = "ExtCctName";
constexpr std::string_view kPathField = "ExtCctPath";
constexpr size_t kMaxPathLength = 255;

}  // namespace

bool ExtCctRefSet(CircuitRec* design, AttrList& list) {
    const auto value = [design](FieldNumber field) {
        return design ? std::string(AttrListGetByNum(design->design->attributes, field)) : "";
    };
    const std::string name = value(kFieldCctName);
    const std::string path = value(kFieldCctPath);
    if (name.empty() || path.empty()) {
        AttrListRemoveByName(list, kNameField);
        AttrListRemoveByName(list, kPathField);
    } else {
        AttrListSetByName(list, kNameField, name);
        AttrListSetByName(list, kPathField, path);
    }
    return true;
}

ExtCctRef ExtCctRefGet(const AttrList& list, FilePath& path) {
    path.FILEDIRGET().DIRINITEXECUTABLE();
    path.FILEFULLNAMESET({});
    const std::string_view name = AttrListGetValueByName(list, kNameField);
    if (name.empty()) return ExtCctRef::None;
    if (ExtCctNameUnresolved(list)) return ExtCctRef::Unresolved;

    path.FILEFULLNAMESET(name.substr(0, kMaxPathLength));
    const std::string_view folder = AttrListGetValueByName(list, kPathField);
    if (!folder.empty()) path.FILEDIRGET().DIRSTRINGSET(folder.substr(0, kMaxPathLength));
    return ExtCctRef::Found;
}

}  // namespace drawing
