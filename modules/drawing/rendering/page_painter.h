// Paints a page, or single objects of it, into a window: on the screen, on paper or into a capture.
// Each function leaves the window's tool and font as they were, and those that take a window but no
// mode draw in its `renderMode`.
#pragma once

#include "modules/clients/attribute_records.h"
#include "modules/drawing/style/colours.h"
#include "modules/drawing/windows/drawing_window.h"

namespace drawing {

// Draws what meets the clip rectangle, without clearing it first; an empty one stands for the
// page's visible area. Page 0 is the current one, and a null window the page's own.
void DrawCircuitPage(CircuitRec& circuit, int page, DrawingWindow* window, const LRCT& clip,
                     RenderMode mode);
// Clears an area of a page's own window and draws it again.
void DrawPageArea(CircuitRec& circuit, int page, const LRCT& area);

void DrawDevice(DrawingWindow& window, CircuitRec& circuit, DeviceRec& device);
// Erases the symbol and its texts and, on request, the texts of its pins.
void ClearDeviceArea(DrawingWindow& window, DeviceRec& device, bool withPins);

// Erasing draws in the background colour.
enum class Ink { Draw, Erase };
// One record of a name group.
void DrawSignal(DrawingWindow& window, CircuitRec& circuit, SignalRec& signal, Ink ink);
// Page codes of DrawSignalPages, beside a page number, kCurrentPage and kAllPages.
inline constexpr int kSignalRecordOnly = -2;
// The records of the signal's group that lie on the page. kSignalOwnPage is the one record, if its
// page has a usable window, and kAllPages every record whose page has one.
void DrawSignalPages(DrawingWindow& window, CircuitRec& circuit, SignalRec& signal, int page,
                     Ink ink);

void DrawPictObject(DrawingWindow& window, MiscPictRec& picture);
// Also stores the text's frame.
void DrawMiscTextObject(DrawingWindow& window, CircuitRec& circuit, MiscTextRec& text, bool expand);
// Into the window of the item's page, if it has one.
void DrawPictOnPage(CircuitRec& circuit, MiscPictRec& picture);
void DrawMiscTextOnPage(CircuitRec& circuit, MiscTextRec& text, bool expand = true);

void DrawAttrFrames(DrawingWindow& window, const CircuitRec& circuit, const AttrList& list,
                    bool selected, ColourEntry colour, Ink ink = Ink::Draw);

}  // namespace drawing
