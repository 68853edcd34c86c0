// The window of one part editor. It owns the edit record and its children: the canvas, the pin list
// and the two palettes.
#pragma once

#include <memory>
#include <string_view>

#include "framework/windows/win_window.h"
#include "modules/symboleditor/part/edit_record.h"

namespace symboleditor {

class PalGraphics;
class ToolPalette;
class TPinWin;

class TKzdWin final : public WinWindow {
public:
    // An editor lives until it is closed or discarded. These answer null, with an error pending, if
    // its windows cannot be made. An empty name stands for the next default name.
    static TDEVICEEDITREC* OpenNewPart(std::string_view name, bool hidden);
    static TDEVICEEDITREC* OpenLibraryPart(std::unique_ptr<DevTypeRec> type, LibPartId id);

    ~TKzdWin() override;

    void ShowTitle();
    // Offers to save changes. True if the editor may close.
    bool MayClose();
    // Ends the editor without a question. The object goes at the next idle step.
    void Discard();

    void WinClose() override;
    void WinFocusGiven() override;
    void WinSize(int32_t height, int32_t width) override;
    void WinKey(KeyPress key) override;
    void WINMENUBEFORE(MenMenu& menu) override;
    void WINMENUHIT(MenMenu& menu, int id, KeyModifiers modifiers) override;

private:
    TKzdWin(std::string_view name, bool hidden);
    bool MakeWindows();
    void ShowCascaded();
    void LayOut();

    TDEVICEEDITREC part_;
    std::unique_ptr<TEditWin> canvas_;
    std::unique_ptr<TPinWin> pinWindow_;
    std::unique_ptr<ToolPalette> tools_;
    std::unique_ptr<PalGraphics> graphics_;
};

}  // namespace symboleditor
