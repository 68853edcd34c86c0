// Opening, saving, closing and reverting designs. Each operation tells the user why it failed.
#pragma once

#include "modules/clients/owned.h"
#include "modules/drawing/editor_hooks.h"

namespace drawing {

// To be installed as InstalledHooks().files.
FileHooks& DesignFileHooks();

// Null on failure, which leaves nothing behind. A design opened without windows is the caller's.
// With windows, a design whose file is open already is brought forward and answered instead.
CircuitRec* OpenDesign(const FilePath& path, OpenOptions options);
// Reads the file even when it is open already, as reverting needs.
CircuitRec* ReadDesign(const FilePath& path, OpenOptions options);
CircuitRec* OpenInternalDesign(InternalFileSpec& file, OpenOptions options);
CircuitRec* OpenDesignDialog(OpenOptions options);
// Asks for the file of an external circuit; false when cancelled.
bool ChooseDesignFile(FilePath& path);
bool CheckDesignFileHeader(const FilePath& path);
// A file named at start-up, sent by a second start or dropped: opens it when it is a design, where
// an older one opens without a remark, and tells the user when it cannot be read. False leaves a
// file that is no design to the other modules.
bool OpenStartupFile(const FilePath& path);
// The open design that was read from this file, if any.
CircuitRec* FindOpenDesign(const FilePath& path);

// These take any circuit of the design. After a failure the file and the design are as they were;
// after a success the previous version is kept beside the file, with the type "bak".
bool SaveDesign(CircuitRec& circuit);
bool SaveDesignAs(CircuitRec& circuit);
bool WriteDesign(CircuitRec& design, const FilePath& path, bool fullSave);
// Null on failure.
Owned<InternalFileSpec> WriteInternalDesign(CircuitRec& design, bool fullSave);

// Offers to save changes, then disposes of the design; false when it stays open.
bool CloseDesign(CircuitRec& design, bool purgeTypes);
// Replaces the circuit's design by what its file holds, if that can be read.
void RevertDesign(CircuitRec& circuit);

// The folder that was last used, no name, and the type of design files.
void SetCctFilePathDefaults(FilePath& path);

}  // namespace drawing
