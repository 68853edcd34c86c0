// The pages of a circuit, counted from 1.
#pragma once

class WinWindow;
struct CircuitRec;
struct LPNT;
struct PageRec;

namespace drawing {

// Appends a page; false at the limit of 1000.
bool CctAddPage(CircuitRec& circuit);
// Frees a page and leaves its place empty; false when there is none.
bool PageFree(CircuitRec& circuit, int page);
void PageInit(PageRec& page);
// Cuts the ties to windows, and to the objects, of a page that was copied from another circuit.
void PageReset(PageRec& page);
// Sizes the cell of the zone labels for the page's font; a null window is the status window.
void PageMeasureLabelCell(WinWindow* window, PageRec& page);

// Moves the drawn objects of a page (0 is the current one), except its decoration.
void CctOffsetObjects(CircuitRec& circuit, int page, LPNT offset);

enum class PageContents { SettingsOnly, WithDecoration };

// Gives a page the zoom, zones, font and flags of another, and its decoration if asked.
bool CopyPageSetup(CircuitRec& from, int fromPage, CircuitRec& to, int toPage,
                   PageContents contents);
// The same for every page of every circuit of the target's design.
bool CopyPageSetupToDesign(CircuitRec& from, int fromPage, CircuitRec& to, PageContents contents);

}  // namespace drawing
