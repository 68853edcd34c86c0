// Designs that are opened only to read their ports.
#pragma once

#include <memory>

#include "modules/clients/drawing_interface.h"

namespace symboleditor {

struct DesignCloser {
    void operator()(CircuitRec* design) const { SxmCloseDesign(*design); }
};
using OpenedDesign = std::unique_ptr<CircuitRec, DesignCloser>;

inline OpenedDesign OpenForPorts(InternalFileSpec& file) {
    return OpenedDesign(SxmOpenInternalDesignSpecial(&file, SxmOpenMode::PortsOnly));
}

// Without a path, the user is asked for the file.
inline OpenedDesign OpenForPorts(const FilePath* path) {
    return OpenedDesign(SxmOpenNamedDesignSpecial(path, SxmOpenMode::PortsOnly));
}

}  // namespace symboleditor
