/*
 * Lists the open libraries by walking through them, and writes a finished type into one of them.
 * Saving first looks for a part of the same name, since that decides both whether the user is
 * asked and which id and mode the write gets.
 */
#include "modules/pld/building/part_saving.h"

#include "framework/dialogs/message_box.h"
#include "modules/clients/libraries_interface.h"

namespace pld {

std::vector<OpenLibrary> OpenLibraries() {
    std::vector<OpenLibrary> libraries;
    LibPartId id;
    for (auto step = BkvWalk::FirstLibrary; BkvWalkLibDev(id, step) && id;
         step = BkvWalk::NextLibrary) {
        OpenLibrary& library = libraries.emplace_back();
        library.id = id;
        // Works on the entry's own id, so that the id from which the walk goes on is left alone.
        BkvConvertLibDev(library.id, &library.path, nullptr, BkvConvert::LibraryToPath);
    }
    return libraries;
}

bool SaveBuiltPart(DevTypeRec& type, LibPartId library) {
    // Starts as the library; the conversion by name turns it into the id of the part found there.
    LibPartId namesake = library;
    std::string name = type.name;
    const bool exists =
        BkvConvertLibDev(namesake, nullptr, &name, BkvConvert::NameToPart) && namesake;
    if (exists &&
        MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::OkCancel, 1, "Replace Part",
                 "A part with the same name already exists in the library.  Ok to replace?") !=
            MsgAnswer::Ok) {
        return false;
    }
    // Replacing is addressed to the existing part, adding to the library.
    if (BkvWriteLibDev(exists ? namesake : library, type, /*withCircuit=*/true,
                       exists ? BkvWriteMode::Replace : BkvWriteMode::Add)) {
        return true;
    }
    MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::Ok, 1, "Write Error",
             "An error occured while writing the part to the library.");
    return false;
}

}  // namespace pld
