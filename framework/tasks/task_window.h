// The program's main window: its title and the core's menus File, Tools, Window and Help.
#pragma once

#include <vector>

#include "core/settings/mru.h"
#include "framework/windows/win_window.h"
#include "framework/windows/window_ref.h"

class FilePath;

class TskWindow final : public WinWindow {
public:
    // Shows the window where it was when the program last ended.
    TskWindow();

    void AddRecentFile(const FilePath& file);
    // Brings the lists of recent files, modules and windows in the menus up to date.
    void RebuildMenus();

    void WinClose() override;
    void WINMENUBEFORE(MenMenu& menu) override;
    void WINMENUHIT(MenMenu& menu, int id, KeyModifiers modifiers) override;

private:
    void RebuildFileMenu(MenMenu& menu);
    void RebuildToolsMenu(MenMenu& menu);
    void RebuildWindowMenu(MenMenu& menu);

    Mru recentFiles_;
    // What the items stood for when the menus were last shown.
    std::vector<TskVornModule*> tools_;
    std::vector<WinRef<>> documents_;
};

void TskCoreMenuMake();
// Null before start-up and after quit.
TskWindow* TskWindowGet();
// Saves the window's position and deletes it.
void TskWindowRemove();
