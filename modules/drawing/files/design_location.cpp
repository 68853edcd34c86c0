#include "modules/drawing/files/design_location.h"

#include "core/paths/file_path.h"
#include "modules/clients/records.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/files/design_files.h"

namespace drawing {

DirPath& DesignFolder() {
    static DirPath folder;
    return folder;
}

void SetCctFilePathDefaults(FilePath& path) {
    path = FilePath(DesignFolder(), {}, kDesignFileType, kDesignFileType);
}

void SetCircuitFile(CircuitRec& design, const FilePath& path) {
    if (design.filePath.get() != &path) *design.filePath = path;
    design.flags.Set(CircuitFlag::HasFile);
    design.creationTime = static_cast<int32_t>(path.FILECREATIONTIME());
    design.modificationTime = static_cast<int32_t>(path.FILEMODIFICATIONTIME());
    AttrListSetByNum(design.attributes, kFieldCctPath, path.FILEDIRGET().DIRSTRINGGET());
    SetCircuitName(design, path.FILEFULLNAMEGET());
}

void SetCircuitWithoutFile(CircuitRec& design, bool needsName) {
    AttrRemoveEntryByNum(design.attributes, kFieldCctPath);
    if (needsName && AttrListGetByNum(design.attributes, kFieldCctName).empty()) {
        SetCircuitName(design, MakeUntitledName());
    }
}

}  // namespace drawing
