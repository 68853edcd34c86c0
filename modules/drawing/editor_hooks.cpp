#include "modules/drawing/editor_hooks.h"

#include "modules/clients/circuit_notifications.h"
#include "modules/clients/records.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/selection/contents.h"
#include "modules/drawing/types/type_list.h"

namespace drawing {
namespace {

template <typename Hooks>
Hooks& InstalledOrDefault(Hooks* installed) {
    static Hooks withoutWindows;
    return installed ? *installed : withoutWindows;
}

}  // namespace

HookTable& InstalledHooks() {
    static HookTable table;
    return table;
}

EditorHooks& Editor() { return InstalledOrDefault(InstalledHooks().editor); }
DialogHooks& Dialogs() { return InstalledOrDefault(InstalledHooks().dialogs); }
FileHooks& Files() { return InstalledOrDefault(InstalledHooks().files); }

bool EditorHooks::PageHasWindow(const PageRec& page) { return page.drawingWindow != nullptr; }

void EditorHooks::SetPageScale(CircuitRec& circuit, int page, int scale) {
    if (PageRec* record = circuit.Page(page)) record->scale = scale;
}

LRCT EditorHooks::FullSizeClientRect(PageRec&) { return {}; }

std::vector<LRCT> EditorHooks::CoveringWindowRects(PageRec&) { return {}; }

bool FileHooks::CloseDesign(CircuitRec& design, bool purgeTypes) {
    const bool clientHasData = SxmNotify(mSxmNotCLOSE, Kind::Circuit, &design, &design) != 0;
    if ((clientHasData || CircuitNeedsSave(design)) && !CircuitIsEmpty(design)) return false;
    DisposeCircuitWithWindows(&design);
    if (purgeTypes) TypeListPurge();
    return true;
}

}  // namespace drawing
