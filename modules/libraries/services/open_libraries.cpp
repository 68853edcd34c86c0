/*
 * Owns the open libraries and does the opening, creating, finding and closing. A library opened or
 * created gets its record from NewRecord and enters the list through Insert, which tells the
 * subscribers and then the palette. The raw pointers handed out do not own anything and last until
 * CloseLibrary takes the record away. Subscribers may close libraries during a notification, so
 * code that runs after one looks the library up again by its id.
 */
#include "modules/libraries/services/open_libraries.h"

#include <algorithm>

#include "core/strings/format.h"
#include "framework/dialogs/message_box.h"
#include "modules/libraries/services/errors.h"
#include "modules/libraries/services/notifications.h"
#include "modules/libraries/windows/parts_palette.h"
#include "modules/libraries/windows/recover_dialog.h"

namespace libraries {
namespace {

constexpr std::string_view kFilter = "Library Files;clf;clf";

// Kept in order of base name by Insert. Inserting and erasing shift positions, but the records
// themselves do not move in memory.
std::vector<std::unique_ptr<LibRecord>> records;
uint16_t lastNumber = 0;

std::unique_ptr<LibRecord> NewRecord(const FilePath& path) {
    // Numbers are not used twice, so an id kept from a closed library cannot match a later one.
    // After 65535 this fails rather than wrap round to 0; an attempt that fails later still uses
    // up its number.
    if (lastNumber == UINT16_MAX) throw LibFailure{LibError::NoMemory, Location::NumberLibrary};
    return std::make_unique<LibRecord>(path, ++lastNumber);
}

void ShowInPalette(LibRecord* library) {
    if (TPartsWin* palette = Palette()) palette->ShowLibrary(library);
}

LibRecord* Insert(std::unique_ptr<LibRecord> record, uint32_t event) {
    const auto baseName = [](const auto& library) { return library->Path().FILEBASENAMEGET(); };
    const LibPartId id = record->Id();
    // A library goes behind those with an equal base name. With a and c open, b lands at position
    // 1.
    const auto place = std::ranges::upper_bound(records, baseName(record), {}, baseName);
    records.insert(place, std::move(record));
    NotifyLibrary(event, id);
    LibRecord* library = FindLibrary(id);  // A subscriber may have closed it.
    ShowInPalette(library);
    // Null if a subscriber closed the library meanwhile, although opening it succeeded.
    return library;
}

// Such a library stays usable, but a look-up by name finds one of the two, so the user is told.
void TellOfNamesakes(const LibRecord& library) {
    const auto namesakes = library.Parts().FirstNamesakes();
    if (!namesakes) return;
    MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::Ok, 1, "Part Names",
             "The library '%s' holds parts whose names differ only in case, such as '%s' and "
             "'%s'. A part asked for by name is the one spelled exactly so, or else the first of "
             "them. Rename one to tell them apart.",
             library.DisplayName(), namesakes->first->name, namesakes->second->name);
}

LibRecord* OpenAndRemember(const FilePath& path) {
    LibRecord* library = OpenLibrary(path);
    if (library && Palette()) Palette()->RememberLibrary(path);
    return library;
}

LibRecord* Cancelled(Location chooser) {
    // Recorded as a failure so that LastErrors can tell a cancelled chooser from other causes;
    // Fail shows no alert for it.
    Fail({LibError::Cancelled, chooser});
    return nullptr;
}

template <typename Test>
LibRecord* FirstLibraryThat(Test test) {
    const auto found = std::ranges::find_if(records, [&](const auto& each) { return test(*each); });
    return found == records.end() ? nullptr : found->get();
}

}  // namespace

// The list is a copy, so a caller can go through it while records is changed, but a pointer in it
// dies with its library.
std::vector<LibRecord*> OpenLibraries() {
    std::vector<LibRecord*> all;
    all.reserve(records.size());
    for (const auto& record : records) all.push_back(record.get());
    return all;
}

std::vector<std::string> OpenLibraryNames() {
    std::vector<std::string> names;
    names.reserve(records.size());
    for (const auto& record : records) names.push_back(record->DisplayName());
    return names;
}

LibRecord* LibraryAt(int position) {
    // Null past either end lets callers step through positions until nothing comes back.
    return position >= 0 && position < std::ssize(records) ? records[position].get() : nullptr;
}

int PositionOfLibrary(const LibRecord* library) {
    // Answers -1 for null and for a library that is not in the list.
    const auto found = std::ranges::find(records, library, &std::unique_ptr<LibRecord>::get);
    return found == records.end() ? -1 : static_cast<int>(found - records.begin());
}

LibRecord* FindLibrary(const FilePath& path) {
    return FirstLibraryThat([&](const LibRecord& each) { return each.Path().FILECOMPARE(path); });
}

LibRecord* FindLibrary(LibPartId id) {
    // Compares the library number alone, so the id of any part also finds its library.
    return FirstLibraryThat([&](const LibRecord& each) { return each.Id().library == id.library; });
}

LibRecord* OpenLibrary(const FilePath& path) {
    // A file that is already open is shown again and its record returned, without a second
    // notification.
    if (LibRecord* library = FindLibrary(path)) {
        ShowInPalette(library);
        return library;
    }
    std::unique_ptr<LibRecord> record;
    const bool opened = Attempt([&] {
        record = NewRecord(path);
        std::optional<TRecoverDialog> dialog;
        record->Open([&](std::string_view text) {
            // The window is made at the first progress text, so an opening that reports no
            // progress shows none. It goes away when this operation ends, also by a throw.
            if (!dialog) dialog.emplace();
            // Without its window the library is not opened, as when memory runs out.
            if (!dialog->WinIsCreated()) {
                throw LibFailure{LibError::NoMemory, Location::RebuildIndex};
            }
            dialog->ShowProgress(text);
        });
    });
    if (!opened) return nullptr;
    TellOfNamesakes(*record);
    return Insert(std::move(record), kBkvLibraryOpened);
}

LibRecord* CreateLibrary(const FilePath& path, IfExisting ifExisting) {
    std::unique_ptr<LibRecord> record;
    const bool created = Attempt([&] {
        // Checked before the file is touched, and for both modes, because creating it anew would
        // overwrite the file under an open record.
        if (FindLibrary(path)) throw LibFailure{LibError::AlreadyOpen, Location::CreateOverOpen};
        record = NewRecord(path);
        if (ifExisting == IfExisting::Fail && path.FILEEXISTS()) {
            throw LibFailure{LibError::CannotCreate, Location::CreateFile};
        }
        record->Create();
    });
    return created ? Insert(std::move(record), kBkvLibraryCreated) : nullptr;
}

LibRecord* AskAndOpenLibrary(FilePath& path) {
    if (!path.FILEDIALOGOPEN("Open Library", kFilter)) return Cancelled(Location::OpenChooser);
    return OpenAndRemember(path);
}

LibRecord* AskAndOpenLibraries(FilePath& path) {
    FilePathList files;
    if (!files.FILEDIALOGOPEN(path, "Open Library", kFilter))
        return Cancelled(Location::OpenChooser);
    // One file that fails does not stop the rest, but the answer is that of the last, and path
    // ends as the last file tried.
    LibRecord* last = nullptr;
    for (const FilePath& file : files) {
        path = file;
        last = OpenAndRemember(file);
    }
    return last;
}

LibRecord* AskAndCreateLibrary(FilePath& path) {
    if (!path.FILEDIALOGSAVEAS("Save Library As", kFilter)) return Cancelled(Location::SaveChooser);
    // Only the settings' libraries open at the start; the recent ones lead back to one made here.
    LibRecord* library = CreateLibrary(path, IfExisting::Replace);
    if (library && Palette()) Palette()->RememberLibrary(path);
    return library;
}

bool CloseLibrary(LibRecord& library) {
    const LibPartId id = library.Id();
    // If the index cannot be written, the library stays open and the subscribers hear nothing.
    if (!Attempt([&] { library.UpdateIndex(); })) return false;
    NotifyLibrary(kBkvLibraryClosed, id);

    // Subscribers are told while the library is still in the list. One of them may have closed it,
    // so it is looked up by id, and the reference passed in must not be used from here on.
    const int position = PositionOfLibrary(FindLibrary(id));
    if (position < 0) return true;
    // Taken out of the list before the palette is told, yet kept alive until the function returns,
    // since the palette is handed the record.
    const std::unique_ptr<LibRecord> closed = std::move(records[position]);
    records.erase(records.begin() + position);
    if (TPartsWin* palette = Palette()) palette->LibraryClosed(*closed);
    return true;
}

bool UpdateAllIndexes(const ProgressText& progress) {
    bool allUpdated = true;
    for (LibRecord* library : OpenLibraries()) {
        if (!library->IndexNeedsUpdate()) continue;
        if (progress) progress(StrFormat("Library '%s': Updating index.", library->DisplayName()));
        // A failure is remembered and the loop goes on, so one bad library does not keep the
        // others from being updated.
        if (!Attempt([&] { library->UpdateIndex(); })) allUpdated = false;
    }
    return allUpdated;
}

}  // namespace libraries
