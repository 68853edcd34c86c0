// Where designs are kept, and what a design knows of its file.
#pragma once

#include <string_view>

class DirPath;
class FilePath;
struct CircuitRec;

namespace drawing {

inline constexpr std::string_view kDesignFileType = "cct";
inline constexpr std::string_view kDesignFilter = "Circuit Files;cct;cct";

// Where the choosers start.
DirPath& DesignFolder();

// Makes it the design's own file: sets the path, the times, the name and the folder field.
void SetCircuitFile(CircuitRec& design, const FilePath& path);
// For a design that came out of an internal file; one that is to be shown needs a name.
void SetCircuitWithoutFile(CircuitRec& design, bool needsName);

}  // namespace drawing
