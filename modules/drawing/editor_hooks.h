// The few ways in which the design database reaches the schematic editor, its dialogs and the
// design files. Each class as it stands is how the database behaves with no window: nothing is
// drawn, every question is cancelled and no file opens. The editor installs its own subclasses.
//
// Pages count from 1. Where a page argument says so, 0 is the circuit's current page and a negative
// number stands for every page.
#pragma once

#include <cstdint>
#include <forward_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/clients/owned.h"

class FilePath;
class WinWindow;
struct AttrDialogOptions;
struct AttrDialogSeries;
struct AttrEntry;
struct FieldTable;
struct Record;
struct CircuitRec;
struct DevTypeRec;
struct DeviceRec;
struct InternalFileSpec;
struct LPNT;
struct LRCT;
struct MiscPictRec;
struct MiscTextRec;
struct PageRec;
struct SignalRec;

namespace drawing {

// Page codes of SetCircuitUpdate, which then ignores its rectangle.
inline constexpr int kUpdateEveryView = -1;
inline constexpr int kUpdateCurrentView = -2;
// Page code of the signal drawing requests; -1 draws on every page.
inline constexpr int kSignalOwnPage = -3;

// Page windows, drawing into them, the tools and the progress display.
class EditorHooks {
public:
    virtual ~EditorHooks() = default;

    // Invalidates a rectangle of a page (0 is the current one), or whole views by the codes above.
    virtual void SetCircuitUpdate(CircuitRec&, int /*page*/, const LRCT&) {}
    virtual void DrawCircuitPage(CircuitRec&, int /*page*/, const LRCT& /*clip*/) {}
    virtual void DrawDeviceOnPage(CircuitRec&, DeviceRec&) {}
    virtual void DrawSignalOnPage(CircuitRec&, SignalRec&, int /*page*/) {}
    virtual void DrawPictOnPage(CircuitRec&, MiscPictRec&) {}
    virtual void DrawMiscTextOnPage(CircuitRec&, MiscTextRec&) {}
    // Erases the device with its pins.
    virtual void ClearDeviceArea(CircuitRec&, DeviceRec&) {}
    // Erases the signal, and its attribute texts when it is selected.
    virtual void EraseSignalFull(CircuitRec&, SignalRec&, int /*page*/) {}
    virtual void ErasePictFrame(CircuitRec&, MiscPictRec&) {}
    virtual void EraseTextFrame(CircuitRec&, MiscTextRec&) {}
    // Flashes once, or three times.
    virtual void FlashSignal(CircuitRec&, SignalRec&, int /*page*/, bool /*once*/) {}

    // Whether the page counts as open; CountPageWindows and all that builds on it ask this.
    virtual bool PageHasWindow(const PageRec& page);
    // The page has a window that can be drawn into now.
    virtual bool PageWindowUsable(const CircuitRec&, int /*page*/) { return false; }
    // Opens the page's window or brings it forward. An empty title means the circuit's own.
    virtual bool OpenPageWindow(CircuitRec&, int /*page*/, bool /*show*/,
                                std::string_view /*title*/) {
        return false;
    }
    virtual void ShowPageWindow(PageRec&) {}
    virtual void DisposePageWindow(CircuitRec&, int /*page*/) {}
    virtual void SavePageWindowRect(PageRec&) {}
    virtual void SetPageWindowTitle(PageRec&, std::string_view /*title*/) {}
    // A circuit was disposed of together with its windows.
    virtual void CircuitDisposed() {}
    // The hidden window in which texts are measured; without one every text frame is empty.
    virtual WinWindow* StatusWindowGet() { return nullptr; }

    // The view of a page; page 0 is the current page and a negative number every page.
    virtual void LayoutPageWindow(CircuitRec&, int /*page*/) {}
    virtual void UpdatePageOrigin(CircuitRec&, int /*page*/) {}
    virtual void UpdateScrollBars(CircuitRec&, int /*page*/) {}
    virtual void CentrePage(CircuitRec&, int /*page*/) {}
    // Stores the scale in the page and gives it to the page's window.
    virtual void SetPageScale(CircuitRec& circuit, int page, int scale);
    // Centres the view, as large as the window allows, on a point or (null) on the sheet.
    virtual void SetPageBounds(CircuitRec&, int /*page*/, const LPNT* /*centre*/) {}
    // The rectangle is wholly in view, and no other window covers any of it.
    virtual bool CheckRectVisible(CircuitRec&, int /*page*/, const LRCT&) { return false; }
    // The client rectangle of the page's window in drawing units, as it would be at full size.
    virtual LRCT FullSizeClientRect(PageRec& page);
    // The outer rectangles, in the page's drawing units, of the shown windows in front of its own.
    virtual std::vector<LRCT> CoveringWindowRects(PageRec& page);
    // Gives a design its printer settings, and so its sheet size, without a dialog.
    virtual void PageSetupChange(CircuitRec& /*design*/) {}

    // Ends the mouse drag in progress.
    virtual void CctEnd() {}
    // Makes the design what the placing tool places, and selects that tool.
    virtual void SetToolData(CircuitRec& /*design*/) {}
    // Starts placing the design with the mouse.
    virtual void CctPlaceDesign(CircuitRec& /*design*/) {}
    virtual void ToolPalSelect(int /*item*/) {}

    // Shows the module's string (0 for none) followed by the text.
    virtual void SxmProgressOpen(CircuitRec*, int /*stringId*/, std::string_view /*text*/) {}
    virtual void SxmProgressPercent(int64_t /*done*/, int64_t /*total*/) {}
    virtual void SxmProgressClose() {}
};

// The buttons of the "Select Signal Name" dialog.
enum class SignalNameChoice { KeepFirst = 1, Cancel = 2, KeepSecond = 3 };
// The buttons of the "Packager Warning" box.
enum class PackageNameChoice { Remove = 1, Cancel = 2, Leave = 3 };

enum class SaveChoice { Cancel, Save, Discard };

// What to do with a design's file that someone else changed since this program read or wrote it.
enum class ChangedFileChoice { Cancel, Replace, SaveElsewhere };

// What a run over external sub-circuit references did, counted in types.
struct ExtRefCounts {
    int seen = 0;
    int upToDate = 0;
    int loaded = 0;
    int failed = 0;
};

// What the structure check's report box shows.
struct StructureReport {
    std::string message;
    std::string code;
    std::string objectName;
    std::string page;
    bool repairable = false;
};

// Alerts, questions and dialogs. String ids are those of the module's string table.
class DialogHooks {
public:
    virtual ~DialogHooks() = default;

    // Shows the string, followed by a blank and the text when there is one.
    virtual void AlertResStr(int /*stringId*/, std::string_view /*text*/) {}
    void AlertRes(int stringId) { AlertResStr(stringId, {}); }
    // The same with OK and Cancel; true for OK.
    virtual bool AskResStr(int /*stringId*/, std::string_view /*text*/) { return false; }
    bool AskRes(int stringId) { return AskResStr(stringId, {}); }
    // A caution box with the text as it stands.
    virtual void AlertText(std::string_view /*text*/) {}
    void AlertWarning(std::string_view text) { AlertText("Warning: " + std::string(text)); }

    // True when the user asks for the repair.
    virtual bool DoBugSniffBox(const StructureReport& report) {
        AlertText(report.message + " " + report.code);
        return false;
    }
    virtual SignalNameChoice DoSelectSignalName(std::string_view /*first*/,
                                                std::string_view /*second*/) {
        return SignalNameChoice::Cancel;
    }
    virtual PackageNameChoice AskRemovePackageName(std::string_view /*name*/) {
        return PackageNameChoice::Cancel;
    }
    // The "Make Unique" dialog; the new type name, or nothing when cancelled.
    virtual std::optional<std::string> AskUniqueTypeName(CircuitRec& /*design*/,
                                                         std::string_view /*oldName*/) {
        return std::nullopt;
    }
    // Lets the user find a sub-circuit file that did not open; the design opened, or null.
    virtual CircuitRec* DoExtCctDialog(FilePath& /*missing*/) { return nullptr; }
    // Lets the user choose an open design other than the given circuit's.
    virtual CircuitRec* DoCircuitSelect(CircuitRec& /*leftOut*/) { return nullptr; }
    // Asks which devices to update or clear, and runs SxmCctScanAction on them. The scope is the
    // code of the scan scope to use when all devices are chosen.
    virtual bool DoExtCctRefDialog(CircuitRec&, bool /*update*/, int /*scope*/) { return false; }
    virtual void DoUpdateAlert(const ExtRefCounts&) {}
    // Asks where to save; the path comes in as the proposal.
    virtual bool ChooseSaveFile(FilePath&, int /*promptId*/, std::string_view /*filter*/) {
        return false;
    }
    // The attribute dialogs, behind SxmAttrObjDialog and its kin; true when they changed something.
    virtual bool DoAttrObjDialog(Record& /*object*/) { return false; }
    virtual bool DoAttrListDialog(std::forward_list<AttrEntry>&, std::unique_ptr<FieldTable>&,
                                  const AttrDialogOptions&, std::string_view /*title*/) {
        return false;
    }
    virtual bool DoAttrCallbackDialog(std::unique_ptr<FieldTable>&, const AttrDialogOptions&,
                                      const AttrDialogSeries&) {
        return false;
    }
    // Edits a design's table, or (with null) one on its own. The caller applies the edits when
    // the table was changed.
    struct TableEdit {
        bool changed = false;
        bool created = false;  // A field was made.
    };
    virtual TableEdit DoAttrTableDialog(std::unique_ptr<FieldTable>&, CircuitRec* /*design*/) {
        return {};
    }
    virtual void SystemErrorAlert(std::string_view text) { AlertText(text); }
    virtual SaveChoice AskSaveChanges(std::string_view /*title*/) { return SaveChoice::Cancel; }
    virtual ChangedFileChoice AskReplaceChangedFile(std::string_view /*fileName*/) {
        return ChangedFileChoice::Cancel;
    }
    // Reports a failed file operation with the system's error text.
    virtual void FileIOErrorAlert(int /*errorNumber*/, int /*code*/) {}
};

struct OpenOptions {
    bool withWindows = false;
    bool portListOnly = false;
    bool skipSubCircuits = false;
};

// Reading and writing designs. A design opened without windows belongs to the caller.
class FileHooks {
public:
    virtual ~FileHooks() = default;

    virtual CircuitRec* OpenDesign(const FilePath&, OpenOptions) { return nullptr; }
    virtual CircuitRec* OpenInternalDesign(InternalFileSpec&, OpenOptions) { return nullptr; }
    virtual CircuitRec* OpenDesignDialog(OpenOptions) { return nullptr; }
    // Whether the file begins like a design file.
    virtual bool CheckDesignFileHeader(const FilePath&) { return false; }
    virtual bool SaveDesign(CircuitRec&) { return false; }
    virtual bool SaveDesignAs(CircuitRec&) { return false; }
    virtual bool WriteDesign(CircuitRec&, const FilePath&, bool /*fullSave*/) { return false; }
    // Null on failure.
    virtual Owned<InternalFileSpec> WriteInternalDesign(CircuitRec&, bool /*fullSave*/) {
        return nullptr;
    }
    // Asks whether to save a changed design, then disposes of it; false when it stays open. With
    // nobody to ask, a design with unsaved changes stays open.
    virtual bool CloseDesign(CircuitRec& design, bool purgeTypes);
    // Points the path at the design folder, with no name and the type of design files.
    virtual void SetCctFilePathDefaults(FilePath&) {}
    // Converts the device types of a circuit that was read from a file of the older edition.
    virtual bool ConvertDesignTypes(CircuitRec&, bool /*withProgress*/) { return false; }
    // Gives one design a copy of another's printer settings.
    virtual void CopyPrintSettings(const CircuitRec& /*from*/, CircuitRec& /*to*/) {}
};

// The hooks in use, which are not owned; null stands for the behaviour with no window.
struct HookTable {
    EditorHooks* editor = nullptr;
    DialogHooks* dialogs = nullptr;
    FileHooks* files = nullptr;
};
HookTable& InstalledHooks();

EditorHooks& Editor();
DialogHooks& Dialogs();
FileHooks& Files();

// Keeps the progress display open for a scope.
class [[nodiscard]] ScopedProgress {
public:
    ScopedProgress(CircuitRec* circuit, int stringId, std::string_view text = {}) {
        Editor().SxmProgressOpen(circuit, stringId, text);
    }
    ~ScopedProgress() { Editor().SxmProgressClose(); }
    ScopedProgress(const ScopedProgress&) = delete;
    ScopedProgress& operator=(const ScopedProgress&) = delete;
};

}  // namespace drawing
