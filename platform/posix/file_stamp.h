// A file's stamp from what the system says of it.
#pragma once

#include <sys/stat.h>

#include "platform/file_system.h"
#include "platform/posix/nanoseconds.h"

namespace platform {

inline FileStamp StampFromStatus(const struct stat& status) {
    return {.device = status.st_dev,
            .inode = status.st_ino,
            .size = status.st_size,
            .modifiedNanoseconds = Nanoseconds(status.st_mtim),
            .changedNanoseconds = Nanoseconds(status.st_ctim)};
}

}  // namespace platform
