// The palette from which parts are picked: a choice of library, a filter field and the list of
// parts. Its pop-up menu has the library commands.
#pragma once

#include "core/settings/mru.h"
#include "modules/clients/libraries_interface.h"
#include "modules/libraries/windows/part_list_window.h"

namespace libraries {

class TPartsWin : public WinWindow {
public:
    TPartsWin();
    ~TPartsWin() override;

    bool Create();
    void ShowPalette();
    void SavePosition() const;

    // Also brings the choice of libraries up to date. Null shows none.
    void ShowLibrary(LibRecord* library);
    void LibraryClosed(const LibRecord& library);
    void PartsChanged(const LibRecord& library);
    void RememberLibrary(const FilePath& path) { recent_.MRUADD(path.FILESTRINGGET()); }
    BkvChoice CurrentChoice() const;

    void WinSize(int32_t height, int32_t width) override;
    void WinClose() override { WINHIDE(); }
    void WINMOUSEDOWN(const MouseEvent& mouse) override { OnPress(*this, mouse); }
    void WINCONTROL(int id, const ControlInfo& info) override;
    bool TXTCHARBEFORE(int id, KeyPress& key) override;
    void TXTCHARAFTER(int id, KeyPress key) override;
    void TXTCLIPBOARDAFTER(int id) override;

private:
    class TScrollWin : public PartListWindow {
    public:
        explicit TScrollWin(TPartsWin& palette) : PartListWindow(palette), palette_(palette) {}
        void WINMOUSEDOWN(const MouseEvent& mouse) override;
        void WINMOUSEDBL(const MouseEvent& mouse) override;

    private:
        TPartsWin& palette_;
    };

    // Waits for a pause in the typing.
    class KeyTimer : public TmrTimer {
    public:
        explicit KeyTimer(TPartsWin& palette);
        void Restart();
        TmrResult TmrExpiry() override;

    private:
        TPartsWin& palette_;
    };

    LibRecord* ShownLibrary() const { return parts_.List().Library(); }
    void SetShownLibrary(LibRecord* library);
    void RestorePosition();
    void OnPress(const WinWindow& window, const MouseEvent& mouse);
    void FocusFilter();
    void PATTERNMATCH();
    void SendCurrentPart(uint32_t event);

    void PopUpMenu(LPNT screenPoint);
    void RunCommand(int command);
    void RunMaintenance();

    TScrollWin parts_{*this};
    KeyTimer keyTimer_{*this};
    Mru recent_{"Bkv Mru", 5};
    FilePath lastCreated_;
    FilePath lastOpened_;
    bool filterChanged_ = false;
    bool chooseWanted_ = false;
};

// Null before the module has started and after it has quit.
TPartsWin* Palette();

}  // namespace libraries
