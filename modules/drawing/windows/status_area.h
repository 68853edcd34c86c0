// The status area at the bottom left of a page's frame, and the progress display that uses it.
#pragma once

#include <cstdint>
#include <string_view>

struct CircuitRec;
struct PageRec;

namespace drawing {

// Page 0 is the current one.
void DrawStatusText(CircuitRec& circuit, int page, std::string_view text);

// Shows the module's string (0 for none) and the text: in the current page's frame when the circuit
// belongs to its design, else in the progress box.
void SxmProgressOpen(CircuitRec* circuit, int stringId, std::string_view text = {});
void SxmProgressPercent(int64_t done, int64_t total);
void SxmProgressClose();

}  // namespace drawing
