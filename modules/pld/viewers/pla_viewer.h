// "PLA Viewer": the product terms of a PLA, one output at a time.
#pragma once

class RamArray;

namespace pld {

// Refuses a block of an unknown version with an alert.
void ShowPlaViewer(const RamArray& block, int inputs, int outputs);

}  // namespace pld
