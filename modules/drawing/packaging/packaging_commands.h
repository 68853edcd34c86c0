// The packaging commands, which work on a whole design or level.
#pragma once

struct CircuitRec;

namespace drawing {

// Enters every part under the name it has; a failure switches packaging off.
bool RepackDesign(CircuitRec& circuit);
// Rebuilds the table from nothing, after a question if asked.
void RescanDesignPackaging(CircuitRec& circuit, bool ask);

// Gives every part without a package level a new package name.
bool RepackageDesign(CircuitRec& circuit);
void ConfirmRepack(CircuitRec& circuit);

// After a question, gives every part of this level a new Name.
void RenameLevelDevices(CircuitRec& circuit);

// Writes the unused gates of the used packages to a text file that the user chooses.
void WriteUnusedGates(CircuitRec& circuit);

}  // namespace drawing
