/*
 * Builds, lays out and ends the window of a part editor, and passes its keys and menu choices on
 * to RunCommand. OpenNewPart makes the frame with its children, enters the record in the list of
 * open editors and gives up ownership; from then on the frame lives until Discard or the module's
 * quit deletes it. Gaining the focus moves a shown editor's record to the head of that list and
 * makes it the current part.
 */
#include "modules/symboleditor/frame/frame_window.h"

#include <algorithm>
#include <utility>

#include "framework/menus/menu.h"
#include "modules/symboleditor/canvas/edit_window.h"
#include "modules/symboleditor/frame/menu_commands.h"
#include "modules/symboleditor/part/environment.h"
#include "modules/symboleditor/part/loading.h"
#include "modules/symboleditor/part/saving.h"
#include "modules/symboleditor/pins/pin_info_window.h"
#include "modules/symboleditor/pins/pin_window.h"
#include "modules/symboleditor/tools/palettes.h"
#include "resources/symboleditor/ids.h"

namespace symboleditor {
namespace {

constexpr int32_t kAtOpeningEditor = 1793;
constexpr int32_t kGap = 9 * kUnitsPerPixel;
constexpr int kCascadeSteps = 5;

int cascadeCounter = 0;

}  // namespace

TKzdWin::TKzdWin(std::string_view name, bool hidden)
    : WinWindow(ThisModule(), nullptr, EWINLAYER::Document, EWINNAVIGATE::None) {
    part_.frame = this;
    part_.hidden = hidden;
    part_.name = name.empty() ? NextDefaultPartName() : name.substr(0, kMaxTypeNameLength);
}

TKzdWin::~TKzdWin() {
    // No event may reach the editor while its members go.
    Unlink(part_);
    WinDestroy();
}

TDEVICEEDITREC* TKzdWin::OpenNewPart(std::string_view name, bool hidden) {
    std::unique_ptr<TKzdWin> frame(new TKzdWin(name, hidden));
    if (!frame->MakeWindows()) {
        RecordError(KzdError::Memory, kAtOpeningEditor);
        return nullptr;
    }
    // Only a frame whose windows all exist enters the list; on failure above, the unique_ptr
    // destroys it.
    MoveToHead(frame->part_);
    if (!hidden) frame->ShowCascaded();
    return &frame.release()->part_;
}

TDEVICEEDITREC* TKzdWin::OpenLibraryPart(std::unique_ptr<DevTypeRec> type, LibPartId id) {
    TDEVICEEDITREC* part = OpenNewPart({}, false);
    if (!part) return nullptr;
    LoadPartType(*part, std::move(type), id);
    part->frame->ShowTitle();
    return part;
}

bool TKzdWin::MakeWindows() {
    auto menu = std::make_unique<MenMenu>(ThisModule());
    if (!menu->MENCREATERES(res::kEditorMenu)) return false;
    WINMENUATTACH(std::move(menu));
    if (WINCREATERES(res::kEditorFrame) != EWINWINDOW::Created) return false;

    // The children are made after the frame window, with graphics_ last, because LayOut takes
    // graphics_ as the sign that the others exist, should WinSize call it earlier.
    canvas_ = std::make_unique<TEditWin>(ThisModule(), this);
    canvas_->Drawing().SetPinList(&part_.pins);
    part_.canvas = canvas_.get();
    pinWindow_ = std::make_unique<TPinWin>(*this, part_.pins);
    tools_ = std::make_unique<ToolPalette>(ThisModule(), *this, *canvas_);
    graphics_ = std::make_unique<PalGraphics>(ThisModule(), *this, *canvas_);
    ShowTitle();
    LayOut();
    return canvas_->WinIsCreated() && pinWindow_->WinIsCreated() && tools_->WinIsCreated() &&
           graphics_->WinIsCreated();
}

void TKzdWin::ShowCascaded() {
    WINPOSITION({.container = EWINPOSCONTAIN::BesideTaskWindow,
                 .cascade = cascadeCounter,
                 .left = {EWINPOS::Percent, 0},
                 .top = {EWINPOS::Percent, 0},
                 .right = {EWINPOS::Percent, 25},
                 .bottom = {EWINPOS::Percent, 0}});
    // Runs 0, 1, 2, 3, 4 and then 0 again, so the sixth window gets the first one's step.
    cascadeCounter = (cascadeCounter + 1) % kCascadeSteps;
    canvas_->WINSHOW();
    pinWindow_->WINSHOW();
    WinFront();
    WINSHOW();
}

void TKzdWin::ShowTitle() { WINTITLESET(ModuleString(res::kEditorTitle) + part_.name); }

// The palettes and the pin list form a column at the left.
void TKzdWin::LayOut() {
    if (!graphics_) return;
    const LRCT client = WINRECTCLIENTGET();
    const LRCT tools = tools_->WINRECTOUTERGET();
    canvas_->WINMOVEWITHSCROLLBARS({client.top, tools.right + kGap, client.bottom, client.right});

    const LRCT graphics = graphics_->WINRECTCLIENTGET();
    const LPNT inset{kUnitsPerPixel, kUnitsPerPixel};
    // The shift is the target less the present corner, so the client area's top left lands one
    // pixel below and to the right of the point that lies one gap under the tools.
    graphics_->WINMOVE(
        graphics.Moved(LPNT{tools.bottom + kGap, tools.left} + inset - graphics.TopLeft()));

    const int32_t top = graphics_->WINRECTOUTERGET().bottom + kGap;
    // In a low window the pin list keeps a height of one gap, so its bottom stays below its top.
    // With top at 300 pixels and a client bottom of 280, it ends at 309, before the one-pixel
    // inset.
    const LRCT pins{top, tools.left, std::max(top + kGap, client.bottom - kGap), tools.right};
    pinWindow_->WINMOVEWITHSCROLLBARS(pins.Grown(-kUnitsPerPixel));
}

bool TKzdWin::MayClose() {
    if (part_.hidden) return true;
    // Comes before AskToSave, so that whatever it writes into the part is there when the question
    // is decided.
    CommitPinInfo();
    return AskToSave(part_);
}

void TKzdWin::Discard() {
    // The record leaves the list at once although the object goes later, so code that walks the
    // list no longer finds it. The destructor's second Unlink then has nothing to do.
    Unlink(part_);
    WINDELAYEDDELETE();
}

void TKzdWin::WinClose() {
    if (MayClose()) Discard();
}

void TKzdWin::WinFocusGiven() {
    // Without the second test, a late focus event would put a discarded editor back in the list.
    if (part_.hidden || WINDELAYEDDELETEPENDING()) return;
    MoveToHead(part_);
    SetCurrentPart(&part_);
}

void TKzdWin::WinSize(int32_t /*height*/, int32_t /*width*/) { LayOut(); }

void TKzdWin::WinKey(KeyPress key) {
    if (key.code == ' ') return tools_->SelectTool(ToolKind::Select);
    if (const auto command = CommandOfKey(key)) RunCommand(part_, *command);
}

void TKzdWin::WINMENUBEFORE(MenMenu& menu) {
    CommitPinInfo();
    UpdateMenu(part_, menu);
}

void TKzdWin::WINMENUHIT(MenMenu& /*menu*/, int id, KeyModifiers /*modifiers*/) {
    RunCommand(part_, id);
}

}  // namespace symboleditor
