// Copies, deletes, duplicates, reorders, renames and compacts parts, between a source and a
// destination library.
#pragma once

#include "modules/libraries/windows/library_dialog.h"
#include "modules/libraries/windows/part_list_window.h"
#include "modules/libraries/windows/rename_dialog.h"

namespace libraries {

class TMaintDialog : public LibraryDialog {
public:
    // No button is safe enough for Enter, and the framework's second one, for Escape, is Delete.
    TMaintDialog() : LibraryDialog(EWINNAVIGATE::NoDefaultButton) {}

    void Run(LibRecord* source);

    void WINCONTROL(int id, const ControlInfo& info) override;
    void WinClose() override { Done(); }
    void WinKey(KeyPress key) override {
        if (key.code == kKeyEscape) Done();
    }

private:
    LibRecord* Source() const { return source_.List().Library(); }
    LibRecord* Destination() const { return destination_.List().Library(); }
    void ChooseSource(LibRecord* library);
    void ChooseDestination(LibRecord* library);
    void ShowSide(TPartWin& side, int choiceId, LibRecord* library);
    void LimitForOlderForms();
    void ShowCounts();

    void Say(std::string_view text);
    ProgressText Progress();
    // Shows the refusal when the condition does not hold.
    bool Require(bool condition, std::string_view refusal);
    bool RequireWritableSource();

    void Copy();
    bool CopyPart(const LibIndexEntry& part);
    void Delete();
    void AskForNames(std::string_view refusal, const TRenameDialog::Apply& apply);
    TRenameDialog::Outcome DuplicatePart(const LibIndexEntry& part, const std::string& name);
    TRenameDialog::Outcome RenamePart(const LibIndexEntry& part, const std::string& name);
    void Move(PartIndex::Direction direction);
    void Sort(PartIndex::Direction direction);
    void Compact();
    void Done();

    TPartWin source_{*this};
    TPartWin destination_{*this};
};

}  // namespace libraries
