/*
 * Passes the calls that the design database makes through EditorHooks on to the functions of the
 * page windows. Requests to draw and requests to erase meet in the same place: they mark a
 * rectangle of a page as invalid and leave the painting to a later update. Requests about windows,
 * view and palette go on to the free functions of the drawing namespace. The class holds no data,
 * so one shared object, handed out by reference at the end, serves every circuit.
 */
#include "modules/drawing/windows/schematic_editor.h"

#include "modules/clients/records.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/mouse/mouse_editing.h"
#include "modules/drawing/printing/printing.h"
#include "modules/drawing/rendering/page_painter.h"
#include "modules/drawing/windows/page_view.h"
#include "modules/drawing/windows/status_area.h"
#include "modules/drawing/windows/tool_palette.h"
#include "modules/drawing/windows/window_pairs.h"

namespace drawing {
namespace {

class SchematicEditor : public EditorHooks {
    // What the database asks to have drawn is only invalidated: all the changes of one event are
    // then painted together, and over a clean background.
    void SetCircuitUpdate(CircuitRec& circuit, int page, const LRCT& rect) override {
        // The qualifier is needed here and in the forwarders below: inside the class the plain
        // name finds the override, which would call itself without end.
        drawing::SetCircuitUpdate(circuit, page, rect);
    }
    void DrawCircuitPage(CircuitRec& circuit, int page, const LRCT& clip) override {
        const PageRec* record = circuit.Page(page == kCurrentPage ? circuit.currentPage : page);
        // An empty clip stands for the whole area that the page shows now.
        if (record) SetCircuitUpdate(circuit, page, clip.IsEmpty() ? record->visibleArea : clip);
    }
    void DrawDeviceOnPage(CircuitRec& circuit, DeviceRec& device) override {
        // The extent is read at the time of the call, so a device that moves needs one call while
        // its record has the old extent and another with the new one.
        SetCircuitUpdate(circuit, device.page, device.extent);
    }
    void DrawSignalOnPage(CircuitRec& circuit, SignalRec& signal, int page) override {
        // A value below kAllPages asks for this one piece on its own page; kAllPages and ordinary
        // numbers go on to the whole group.
        if (page < kAllPages) return SetCircuitUpdate(circuit, signal.page, signal.frame);
        if (page == kCurrentPage) page = circuit.currentPage;
        for (const SignalRec& piece : GroupOf(signal)) {
            // With page 2, a group with pieces on pages 1, 2 and 2 gives two rectangles; with
            // kAllPages it gives three, each on the page of its piece.
            if (page == kAllPages || piece.page == page) {
                SetCircuitUpdate(circuit, piece.page, piece.frame);
            }
        }
    }
    void DrawPictOnPage(CircuitRec& circuit, MiscPictRec& picture) override {
        SetCircuitUpdate(circuit, picture.page, picture.frame);
    }
    void DrawMiscTextOnPage(CircuitRec& circuit, MiscTextRec& text) override {
        SetCircuitUpdate(circuit, text.page, text.frame);
    }
    // Clearing, here and in the three functions below, is the same as drawing: what appears after
    // the repaint depends on the records at that time.
    void ClearDeviceArea(CircuitRec& circuit, DeviceRec& device) override {
        DrawDeviceOnPage(circuit, device);
    }
    void EraseSignalFull(CircuitRec& circuit, SignalRec& signal, int page) override {
        DrawSignalOnPage(circuit, signal, page);
    }
    void ErasePictFrame(CircuitRec& circuit, MiscPictRec& picture) override {
        DrawPictOnPage(circuit, picture);
    }
    void EraseTextFrame(CircuitRec& circuit, MiscTextRec& text) override {
        DrawMiscTextOnPage(circuit, text);
    }
    void FlashSignal(CircuitRec& circuit, SignalRec& signal, int page, bool once) override {
        // The page limits only what is invalidated; the flash itself is given just the signal and
        // `once`.
        DrawSignalOnPage(circuit, signal, page);
        drawing::FlashSignal(signal, once);
    }

    bool PageWindowUsable(const CircuitRec& circuit, int page) override {
        return drawing::PageWindowUsable(circuit, page);
    }
    bool OpenPageWindow(CircuitRec& circuit, int page, bool show, std::string_view title) override {
        return drawing::OpenPageWindow(circuit, page, show, title);
    }
    void ShowPageWindow(PageRec& page) override { drawing::ShowPageWindow(page); }
    void DisposePageWindow(CircuitRec& circuit, int page) override {
        drawing::DisposePageWindow(circuit, page);
    }
    void SavePageWindowRect(PageRec& page) override { drawing::SavePageWindowRect(page); }
    void SetPageWindowTitle(PageRec& page, std::string_view title) override {
        if (page.controlWindow) page.controlWindow->WINTITLESET(title);
    }
    // The counters stay as they are while any page window is still open.
    void CircuitDisposed() override { ResetCountersWithoutWindows(); }
    WinWindow* StatusWindowGet() override { return drawing::StatusWindowGet(); }

    void LayoutPageWindow(CircuitRec& circuit, int page) override {
        drawing::LayoutPageWindow(circuit, page);
    }
    void UpdatePageOrigin(CircuitRec& circuit, int page) override {
        drawing::UpdatePageOrigin(circuit, page);
    }
    void UpdateScrollBars(CircuitRec& circuit, int page) override {
        drawing::UpdateScrollBars(circuit, page);
    }
    void CentrePage(CircuitRec& circuit, int page) override { drawing::CentrePage(circuit, page); }
    void SetPageScale(CircuitRec& circuit, int page, int scale) override {
        drawing::SetPageScale(circuit, page, scale);
    }
    void SetPageBounds(CircuitRec& circuit, int page, const LPNT* centre) override {
        drawing::SetPageBounds(circuit, page, centre);
    }
    bool CheckRectVisible(CircuitRec& circuit, int page, const LRCT& rect) override {
        // `partly` keeps its default of false, so a rectangle cut by the edge of the view does not
        // count as visible.
        return drawing::CheckRectVisible(circuit, page, rect);
    }
    LRCT FullSizeClientRect(PageRec& page) override {
        return page.drawingWindow ? page.drawingWindow->WINRECTOUTERGET() : LRCT{};
    }
    std::vector<LRCT> CoveringWindowRects(PageRec& page) override {
        return drawing::CoveringWindowRects(page);
    }

    void CctEnd() override { drawing::CctEnd(); }
    void SetToolData(CircuitRec& design) override { drawing::SetToolData(design); }
    void CctPlaceDesign(CircuitRec& design) override { drawing::CctPlaceDesign(design); }
    void ToolPalSelect(int item) override { drawing::ToolPalSelect(item); }

    void SxmProgressOpen(CircuitRec* circuit, int stringId, std::string_view text) override {
        drawing::SxmProgressOpen(circuit, stringId, text);
    }
    void SxmProgressPercent(int64_t done, int64_t total) override {
        drawing::SxmProgressPercent(done, total);
    }
    void SxmProgressClose() override { drawing::SxmProgressClose(); }
    void PageSetupChange(CircuitRec& design) override { drawing::PageSetupChange(design, false); }
};

}  // namespace

EditorHooks& SchematicEditorHooks() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static SchematicEditor hooks;
    return hooks;
}

}  // namespace drawing
