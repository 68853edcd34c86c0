/*
 * Creates the destination and copies the parts of the source into it one at a time, converting
 * each first when the source has the older form. A failure ends the copying at once, with the
 * parts added so far left in the destination.
 */
#include "modules/libraries/services/compaction.h"

#include "core/strings/format.h"
#include "modules/clients/drawing_interface.h"
#include "modules/libraries/services/errors.h"

namespace libraries {
namespace {

bool ConvertOlderPart(DevTypeRec& type, const ProgressText& progress) {
    progress(StrFormat("Converting old QX type info for %s.", type.name));
    if (!type.internalFile) return true;

    progress(StrFormat("Converting old QX internal circuit for type %s.", type.name));
    CircuitRec* design = SxmOpenInternalDesign(type.internalFile.get(), false);
    if (!design) return false;
    Owned<InternalFileSpec> converted;
    // The design is saved before it is deleted, and deleted whether or not the conversion worked.
    // If either step fails, converted stays empty and the part keeps its old internal file.
    if (SxmQXTypeConvert(&type, design)) converted = SxmSaveInternalDesign(*design, true);
    SxmDeleteDesign(*design);
    type.subCircuit = nullptr;
    if (!converted) return false;
    type.internalFile = std::move(converted);
    return true;
}

}  // namespace

bool CompactInto(const LibRecord& source, LibRecord& destination, const ProgressText& progress) {
    if (!Attempt([&] { destination.Create(); })) return false;
    for (const LibIndexEntry& entry : source.Parts().Entries()) {
        progress(StrFormat("Copying type info for %s.", entry.name));
        std::unique_ptr<DevTypeRec> type;
        if (!Attempt([&] { type = source.ReadPart(entry, true); })) return false;
        if (source.IsOlderForm() && !ConvertOlderPart(*type, progress)) return false;
        // Keep lets parts whose names clash come across side by side instead of one taking the
        // other's place.
        if (!Attempt([&] { destination.AddPart(*type, true, LibRecord::Namesakes::Keep); }))
            return false;
    }
    return true;
}

}  // namespace libraries
