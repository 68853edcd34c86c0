// The open libraries, in the order of their names. Opening and closing one tells the subscribers
// and the palette. Failures go to the error state.
#pragma once

#include <string>
#include <vector>

#include "modules/libraries/store/lib_record.h"

namespace libraries {

std::vector<LibRecord*> OpenLibraries();
std::vector<std::string> OpenLibraryNames();
// Null or -1 when there is no such library.
LibRecord* LibraryAt(int position);
int PositionOfLibrary(const LibRecord* library);
LibRecord* FindLibrary(const FilePath& path);
LibRecord* FindLibrary(LibPartId id);

// All answer null on failure. One that is open already is not read again.
LibRecord* OpenLibrary(const FilePath& path);
enum class IfExisting { Fail, Replace };
LibRecord* CreateLibrary(const FilePath& path, IfExisting ifExisting);

// The choosers start at the path, and leave it at what was chosen. Of several files the last gives
// the answer.
LibRecord* AskAndOpenLibrary(FilePath& path);
LibRecord* AskAndOpenLibraries(FilePath& path);
LibRecord* AskAndCreateLibrary(FilePath& path);

// A library whose index cannot be written stays open.
bool CloseLibrary(LibRecord& library);

// Tries every library, whatever happens to the others.
bool UpdateAllIndexes(const ProgressText& progress = {});

}  // namespace libraries
