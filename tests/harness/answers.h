// Answers to what will wait for the user. They are given in the order in which they were made; one
// made inside a dialog's script comes before those that were already waiting.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/harness/ui_window.h"

namespace harness {

// A modal window whose title or labels contain `text`: presses the button.
void ExpectAlert(std::string_view text, std::string_view button = "OK");
// An alert that is answered with OK whenever it comes, and need not come.
void ExpectOptionalAlert(std::string_view text);

// A modal window whose title or labels contain `text`, which may be empty. The script must close
// it.
void ExpectDialog(std::string_view text, std::function<void(UiWindow dialog)> script);

// A pop-up menu: chooses the item of a path such as "Colour/Red", or cancels for an empty one.
// `items` receives the texts of the menu.
void ExpectPopup(std::string_view path, std::vector<std::string>* items = nullptr);

// What a chooser showed.
struct ChooserView {
    std::string title;
    std::string directory;
    std::string name;
    std::vector<std::string> types;  // Such as "Text Files (*.txt)".
    std::string type;                // The one shown.
    bool saves = false;              // It asks where to write a file.
};

// A chooser of a file or folder, also the one that asks where a print job's PDF goes. An empty path
// cancels. Replacing a file is agreed to.
void ExpectFileChooser(std::string_view path, ChooserView* seen = nullptr);
// Several files of one folder.
void ExpectFilesChooser(const std::vector<std::string>& paths);

// An empty face cancels.
void ExpectFontChooser(std::string_view face, int points = 10, bool bold = false,
                       bool italic = false);

struct PageSetupAnswer {
    bool accept = true;
    std::string paper{};  // Such as "A4" or "Letter"; empty leaves it.
    bool landscape = false;
};
void ExpectPageSetup(const PageSetupAnswer& answer = {});

struct PrintAnswer {
    bool accept = true;
    int copies = 1;
    bool collate = true;
    int firstPage = 0;  // 0: all pages.
    int lastPage = 0;
    int* offeredLastPage = nullptr;  // Receives the last page that the dialog proposed.
};
void ExpectPrintDialog(const PrintAnswer& answer = {});

// A box of platform/message_box.h that contains `text`.
void ExpectMessageBox(std::string_view text);

// Answers whatever was not expected, for tests that cannot know what will come.
struct Improviser {
    // Does one thing in a modal window; called again while it stays open. False dismisses it.
    std::function<bool(UiWindow dialog)> act;
    // The item of a pop-up menu, or the file for a chooser. An empty text cancels.
    std::function<std::string(const std::vector<std::string>& items)> chooseItem;
    std::function<std::string(const ChooserView& chooser)> chooseFile;
};
// An empty one ends it.
void Improvise(Improviser improviser);

// How many answers have not been asked for yet.
int PendingAnswers();

}  // namespace harness
