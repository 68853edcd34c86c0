// Internal files: blocks of bytes, usually a whole design file, that travel between library parts,
// device types and open designs. Small ones live in memory, large ones in temporary files. The
// drawing module makes them; destroying one releases its storage.
#pragma once

#include <cstdint>
#include <span>

#include "modules/clients/drawing_link.h"
#include "modules/clients/owned.h"

struct InternalFileSpec;
namespace platform {
class File;
}

// A closed file of that fixed size, or null.
SXM_FUNCTION(SxmInternalFileSpecCreate, Owned<InternalFileSpec>(int32_t size));
inline void SxmInternalFileSpecRelease(Owned<InternalFileSpec>& file) { file.reset(); }
SXM_FUNCTION(SxmInternalFileSize, int32_t(const InternalFileSpec& file));
// A closed copy, or null.
SXM_FUNCTION(SxmInternalDuplicate, Owned<InternalFileSpec>(InternalFileSpec& file));

SXM_FUNCTION(SxmInternalFileOpenRead, bool(InternalFileSpec& file));
SXM_FUNCTION(SxmInternalFileOpenWrite, bool(InternalFileSpec& file));
// False when a read or write has failed.
SXM_FUNCTION(SxmInternalFileClose, bool(InternalFileSpec& file));

// Copy a whole internal file, which must be open; a stream is used from where it stands.
SXM_FUNCTION(SxmCopyIntFileToIntFile, bool(InternalFileSpec& from, InternalFileSpec& to));
SXM_FUNCTION(SxmCopyIntFileToFilePtr, bool(InternalFileSpec& from, platform::File& to));
SXM_FUNCTION(SxmCopyFilePtrToIntFile, bool(platform::File& from, InternalFileSpec& to));

// False when the bytes do not lie within the file.
SXM_FUNCTION(SxmReadIntFile,
             bool(InternalFileSpec& file, int32_t offset, std::span<uint8_t> bytes));
SXM_FUNCTION(SxmWriteIntFile,
             bool(InternalFileSpec& file, int32_t offset, std::span<const uint8_t> bytes));
