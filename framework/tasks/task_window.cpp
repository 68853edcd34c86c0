#include "framework/tasks/task_window.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "core/debug/profiler.h"
#include "core/paths/file_path.h"
#include "core/strings/ascii.h"
#include "core/strings/resource_string.h"
#include "core/util/product.h"
#include "framework/dialogs/message_box.h"
#include "framework/menus/menu.h"
#include "framework/tasks/module_list.h"
#include "framework/tasks/window_arrangement.h"
#include "resources/core/ids.h"

namespace {

static_assert(res::kCmdNewDesign == kTskCmdNewDesign && res::kCmdOpenDesign == kTskCmdOpenDesign);

constexpr std::string_view kPositionSection = "System";
constexpr std::string_view kPositionName = "Task WindowPos";
constexpr int kRecentFileCount = 10;

// The command ids of a list in a menu.
struct CommandRange {
    int first;
    int last;

    constexpr bool Contains(int id) const { return id >= first && id <= last; }
    constexpr size_t IndexOf(int id) const { return static_cast<size_t>(id - first); }
    constexpr int IdAt(size_t index) const { return first + static_cast<int>(index); }
    constexpr size_t Size() const { return IndexOf(last) + 1; }
};

constexpr CommandRange kRecentFileCommands{1104, 1119};
constexpr CommandRange kToolCommands{1201, 1299};
constexpr CommandRange kDocumentCommands{1303, 1399};

TskWindow* taskWindow = nullptr;

template <typename Item, typename NameOf>
void ListByName(MenMenu& menu, int submenu, CommandRange commands, std::vector<Item>& items,
                NameOf nameOf) {
    std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        return AsciiLower(nameOf(a)) < AsciiLower(nameOf(b));
    });
    items.resize(std::min(items.size(), commands.Size()));
    for (size_t i = 0; i < items.size(); ++i) {
        menu.MENATTACHCHILD(submenu, commands.IdAt(i), nameOf(items[i]));
    }
}

void SendToDrawing(int command, KeyModifiers modifiers, const FilePath* file) {
    if (TskVornModule* drawing = TskModuleFind("Drawing")) {
        drawing->TSKMENUHIT(command, modifiers, file);
    }
}

void BringForward(WinWindow& document) {
    if (document.WINISMINIMIZED()) {
        document.WINSHOWSTATE(EWINSHOW::Normal);
    } else {
        document.WinFront();
    }
}

void ShowAboutBox() {
    const ProductId product = UTLPRODUCTIDGET();
    std::vector<std::string> lines = {
        StrFormat("%s%s %s   Version %s (16)", product.name, product.trademarkSign,
                  product.platform, product.version),
        StrFormat("%s%s %s", product.copyrightSign, product.years, product.maker),
    };
    for (int id = res::kFirstAboutLine; id <= res::kLastAboutLine; ++id) {
        std::string line = STRRES(nullptr, id);
        if (line.empty()) break;
        lines.push_back(std::move(line));
    }
    MSGINFO("About " + product.name, lines);
}

}  // namespace

TskWindow::TskWindow()
    : WinWindow(nullptr, nullptr, EWINLAYER::Document, EWINNAVIGATE::None),
      recentFiles_("Sxm Mru", kRecentFileCount) {
    const ProductId product = UTLPRODUCTIDGET();
    auto menu = std::make_unique<MenMenu>(nullptr);
    menu->MENCREATERES(res::kMainMenu);
    menu->MENITEMTEXTSET(res::kCmdAbout, StrFormat("About %s...", product.name));
    WINMENUATTACH(std::move(menu));
    if (WINCREATERES(res::kTaskWindow) != EWINWINDOW::Created) return;

    WINPOSITIONINIGET(RestoreSize::Stored, EINIFILE::State, kPositionSection, kPositionName);
    WINTITLESET("%s %s%s", product.name, product.appendedTitle, PrfIsActive() ? " (Profiler)" : "");
    RebuildMenus();
    WINSHOW();
    WinFront();
}

void TskWindow::AddRecentFile(const FilePath& file) { recentFiles_.MRUADD(file.FILESTRINGGET()); }

void TskWindow::WinClose() { TSKEXITVORNQUERY(); }

void TskWindow::WINMENUBEFORE(MenMenu&) { RebuildMenus(); }

void TskWindow::RebuildMenus() {
    MenMenu& menu = *WinMenu();
    RebuildWindowMenu(menu);
    RebuildToolsMenu(menu);
    RebuildFileMenu(menu);
    menu.MENWINDOWUPDATE();
}

void TskWindow::RebuildFileMenu(MenMenu& menu) {
    for (int id = kRecentFileCommands.first; id <= kRecentFileCommands.last; ++id) {
        menu.MENDELETE(id);
    }
    menu.MENDELETESEPARATORAFTER(res::kCmdOpenDesign);
    menu.MENDELETESEPARATORBEFORE(res::kCmdExit);

    const int count =
        std::min(recentFiles_.MRUITEMCOUNTGET(), static_cast<int>(kRecentFileCommands.Size()));
    if (count > 0) menu.MENATTACHSEPARATORBEFORE(res::kCmdExit);
    for (int i = 0; i < count; ++i) {
        const FilePath file(recentFiles_.MRUGET(i)->text);
        menu.MENATTACHBEFORE(res::kCmdExit, kRecentFileCommands.first + i,
                             file.FILEDISPLAYGET(EFILEDISPLAY::WholePath));
    }
    menu.MENATTACHSEPARATORBEFORE(res::kCmdExit);
}

void TskWindow::RebuildToolsMenu(MenMenu& menu) {
    tools_.clear();
    ForEachStartedModule([&](TskVornModule& module) {
        if (module.TSKUSERVISIBLE() && !module.TSKVORNNAME().empty()) tools_.push_back(&module);
    });
    menu.MENDELETECHILDREN(res::kMenuTools);
    ListByName(menu, res::kMenuTools, kToolCommands, tools_,
               [](const TskVornModule* module) { return module->TSKVORNNAME(); });
    menu.MenEnabledSet(res::kMenuTools, !tools_.empty());
}

void TskWindow::RebuildWindowMenu(MenMenu& menu) {
    documents_ = VisibleDocuments();
    std::erase_if(documents_, [](const WinRef<>& window) { return window->WINTITLEGET().empty(); });
    menu.MENDELETECHILDREN(res::kMenuWindow);
    menu.MENATTACHCHILD(res::kMenuWindow, res::kCmdCascade, "Cascade", 'C');
    menu.MENATTACHCHILD(res::kMenuWindow, res::kCmdTile, "Tile", 'T');
    if (!documents_.empty()) menu.MENATTACHSEPARATORCHILD(res::kMenuWindow);
    ListByName(menu, res::kMenuWindow, kDocumentCommands, documents_,
               [](const WinRef<>& window) { return window->WINTITLEGET(); });
}

void TskWindow::WINMENUHIT(MenMenu&, int id, KeyModifiers modifiers) {
    switch (id) {
        case res::kCmdNewDesign:
        case res::kCmdOpenDesign: return SendToDrawing(id, modifiers, nullptr);
        case res::kCmdExit: return WinClose();
        case res::kCmdCascade: return CascadeDocuments();
        case res::kCmdTile: return TileDocuments();
        case res::kCmdAbout: return ShowAboutBox();
        default: break;
    }
    if (kRecentFileCommands.Contains(id)) {
        if (const MruItem* item = recentFiles_.MRUGET(id - kRecentFileCommands.first)) {
            const FilePath file(item->text);
            SendToDrawing(res::kCmdOpenDesign, modifiers, &file);
        }
    } else if (kToolCommands.Contains(id) && kToolCommands.IndexOf(id) < tools_.size()) {
        tools_[kToolCommands.IndexOf(id)]->TSKWAKEUP();
    } else if (kDocumentCommands.Contains(id) &&
               kDocumentCommands.IndexOf(id) < documents_.size()) {
        if (const WinRef<> document = documents_[kDocumentCommands.IndexOf(id)]) {
            BringForward(*document);
        }
    }
}

void TskCoreMenuMake() { taskWindow = new TskWindow; }

TskWindow* TskWindowGet() { return taskWindow; }

void TskWindowRemove() {
    const std::unique_ptr<TskWindow> window(std::exchange(taskWindow, nullptr));
    if (window) window->WINPOSITIONINISET(EINIFILE::State, kPositionSection, kPositionName);
}
