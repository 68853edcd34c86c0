// What the drawing module offers the other modules: designs, their construction, look-ups, views
// and menus. Attributes, object information, scans and notifications have headers of their own.
//
// The records stay the drawing module's, and last until it notifies their DISPOSE. A change made
// through this interface cannot be undone: it clears the circuit's undo history, except where
// noted. Where a Record stands for a signal, a pin may be given for the signal on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/util/geometry.h"
#include "framework/drawing/font.h"
#include "modules/clients/attribute_records.h"
#include "modules/clients/design_codes.h"
#include "modules/clients/drawing_attributes.h"
#include "modules/clients/drawing_link.h"
#include "modules/clients/drawing_queries.h"
#include "modules/clients/lib_part_id.h"
#include "modules/clients/owned.h"
#include "modules/clients/page_records.h"
#include "modules/clients/record.h"
#include "modules/clients/scans.h"
#include "modules/clients/text_kind.h"
#include "modules/clients/type_records.h"

class FilePath;
class MenMenu;
struct InternalFileSpec;

// The version of the design format.
SXM_FUNCTION(SXMGETCCTVERSION, int32_t());

// Shows "source:line:message" in an alert.
SXM_FUNCTION(SxmMessageError, void(std::string_view source, int line, std::string_view message));

// The font of a kind of text as the settings gave it, and as it is now.
SXM_FUNCTION(SxmGetDefaultFontInfo, WinFont(TextKind kind));
SXM_FUNCTION(SxmGetCurrentFontInfo, WinFont(TextKind kind));

// Designs. One that is opened without windows is the caller's to close.

enum class SxmOpenMode { Whole = 0, PortsOnly = 3 };

SXM_FUNCTION(SxmNewDesign, CircuitRec*(bool show));
// A null or empty path asks the user.
SXM_FUNCTION(SxmOpenNamedDesign, CircuitRec*(const FilePath* path, bool withWindows));
SXM_FUNCTION(SxmOpenNamedDesignSpecial, CircuitRec*(const FilePath* path, SxmOpenMode mode));
SXM_FUNCTION(SxmOpenInternalDesign, CircuitRec*(InternalFileSpec* file, bool withWindows));
SXM_FUNCTION(SxmOpenInternalDesignSpecial, CircuitRec*(InternalFileSpec* file, SxmOpenMode mode));
// Both offer to save changes; false when the design stays open.
SXM_FUNCTION(SxmCloseDesign, bool(CircuitRec& design));
SXM_FUNCTION(SxmDeleteDesign, bool(CircuitRec& design));
SXM_FUNCTION(SxmSaveDesign, bool(CircuitRec& design));
// A null or empty path asks the user.
SXM_FUNCTION(SxmSaveDesignAs, bool(CircuitRec& design, const FilePath* path, bool fullSave));
// Null on failure.
SXM_FUNCTION(SxmSaveInternalDesign, Owned<InternalFileSpec>(CircuitRec& design, bool fullSave));
SXM_FUNCTION(SxmSetCctName, bool(CircuitRec& circuit, std::string_view name));

// Construction. Each answers null, 0 or false when it fails.

// A circuit without pages, in the design if one is given.
SXM_FUNCTION(SxmAddCircuit, CircuitRec*(CircuitRec* design));
// The new page count.
SXM_FUNCTION(SxmAddPage, int(CircuitRec& circuit));

// The installed type: the given record, which the drawing module then owns, or an equal one, and
// then the given record stays the caller's.
SXM_FUNCTION(SxmInstallType, DevTypeRec*(CircuitRec* design, DevTypeRec& type));
// The same, looking for sub-circuit definitions in the libraries, as when that part is placed.
SXM_FUNCTION(SxmInstallTypeExpand,
             DevTypeRec*(CircuitRec* design, DevTypeRec& type, LibPartId part));

// With join, its pins are joined to the signals that they touch.
SXM_FUNCTION(SxmAddDevice,
             DeviceRec*(CircuitRec& circuit, int page, DevTypeRec& type, LPNT position,
                        Orientation orientation, bool join, RedrawMode mode));
SXM_FUNCTION(SxmAddSignal, SignalRec*(CircuitRec& circuit, int page));
// The signal's last pin afterwards. Keeps the undo history.
SXM_FUNCTION(SxmAddPin,
             PinRec*(SignalRec& signal, DeviceRec& device, int index, std::string_view numberText));
SXM_FUNCTION(SxmAddLine, SegmentNode*(Record* signal, LPNT end1, LPNT end2, bool testEnds));
SXM_FUNCTION(SxmAddMiscText,
             MiscTextRec*(CircuitRec& circuit, int page, MiscFlags flags, const WinFont& style,
                          LPNT anchor, std::string_view text, RedrawMode mode));
// Not supported: the first does nothing, the others show a warning.
SXM_FUNCTION(SxmAddMiscPict, MiscPictRec*());
SXM_FUNCTION(SxmAddDevMiscData, void());
SXM_FUNCTION(SxmDelDevMiscData, void());

struct SxmJoinOptions {
    bool force = false;  // Do not ask which name to keep.
    bool flash = false;
};
// The first signal is kept. The two that take device pins keep the undo history.
SXM_FUNCTION(SxmJoinSigToSig, bool(Record* kept, Record* other, SxmJoinOptions options));
SXM_FUNCTION(SxmJoinSigToDevPin,
             bool(Record* kept, DeviceRec* device, int pin, SxmJoinOptions options));
SXM_FUNCTION(SxmJoinDevPinToDevPin, bool(DeviceRec* keptDevice, int keptPin, DeviceRec* device,
                                         int pin, SxmJoinOptions options));

struct SxmNameOptions {
    bool show = false;
    bool placeByDefault = true;  // Otherwise its top-left corner goes to `position`.
    bool redraw = false;
    LPNT position = {};
};
SXM_FUNCTION(SxmSetDevName, bool(DeviceRec& device, std::string_view name, SxmNameOptions options));
SXM_FUNCTION(SxmSetSigName, bool(Record* signal, std::string_view name, SxmNameOptions options));

// A signal or a device.
SXM_FUNCTION(SxmDeleteObj, bool(Record* object, RedrawMode mode));

// Look-ups. Each goes on after `start`, or from the beginning when that is null; names are compared
// exactly, and need not be shown.

SXM_FUNCTION(SxmLookDevByName,
             DeviceRec*(CircuitRec& circuit, int page, DeviceRec* start, std::string_view name));
SXM_FUNCTION(SxmLookSigByName,
             SignalRec*(CircuitRec& circuit, int page, SignalRec* start, std::string_view name));
// A pin or an instance pin, by its number text or by the name of the type's pin.
SXM_FUNCTION(SxmLookDevPinByNum,
             Record*(AnyDevice& device, Record* start, std::string_view number));
SXM_FUNCTION(SxmLookPinSigByName, Record*(AnyDevice& device, Record* start, std::string_view name));
// The page must be kAllPages.
SXM_FUNCTION(SxmLookDevByToken, DeviceRec*(CircuitRec& circuit, int page, int32_t token));
SXM_FUNCTION(SxmLookSigByToken, SignalRec*(CircuitRec& circuit, int page, int32_t token));
// The first part of that name in the open libraries, as a new record.
SXM_FUNCTION(SxmLookTypeByName, std::unique_ptr<DevTypeRec>(std::string_view name));

// Views.

SXM_FUNCTION(SxmReduceToFit, bool(CircuitRec& circuit, int page));
SXM_FUNCTION(SxmNormalSize, bool(CircuitRec& circuit, int page));
SXM_FUNCTION(SxmEnlarge, bool(CircuitRec& circuit, int page));
SXM_FUNCTION(SxmReduce, bool(CircuitRec& circuit, int page));
SXM_FUNCTION(SxmGoToSelected, bool(CircuitRec& circuit, int page));
// Only when the selection is not wholly in view.
SXM_FUNCTION(SxmDisplaySelected, bool(CircuitRec& circuit, int page));
SXM_FUNCTION(SxmGoToRect, bool(CircuitRec& circuit, int page, LRCT rect));
SXM_FUNCTION(SxmCentrePage, void(CircuitRec& circuit, int page));
SXM_FUNCTION(SxmOpenCctPage, void(CircuitRec& circuit, int page));
// Closing the last open page, or a negative one, closes the circuit.
SXM_FUNCTION(SxmCloseCctPage, void(CircuitRec& circuit, int page));

struct SxmSelectOptions {
    bool alone = false;   // Clear the selection first.
    bool reveal = false;  // Open the object's page and bring it into view.
};
// A signal, a device or a pin.
SXM_FUNCTION(SxmSelectObj, bool(Record* object, RedrawMode mode, SxmSelectOptions options));
// A signal, a device or the current page of a circuit.
SXM_FUNCTION(SxmDrawObj, bool(Record* object, RedrawMode mode));

// External sub-circuit references.

enum class ExtCctRef { None, Found, Unresolved };
// Makes the list refer to the design's file, or to nothing.
SXM_FUNCTION(SxmAttrSetExtCctRef, bool(CircuitRec* design, AttrList& list));
// The path is only of use when a reference was found.
SXM_FUNCTION(SxmAttrGetExtCctRef, ExtCctRef(const AttrList& list, FilePath& path));

enum class SxmScanAction { UpdateExternal = 0, ClearExternal = 1, RenewDateStamps = 2 };
enum class SxmScanDialogs {
    AskScope = 0,  // The user chooses the devices, and the rest is as with Confirm.
    Confirm = 1,   // Problems are put to the user, and the outcome is shown.
    StopAtProblems = 2,
    IgnoreProblems = 3,
};
// Definitions of devices that have the bit in their Restrict field are not looked into.
SXM_FUNCTION(SxmCctScanAction, bool(CircuitRec& circuit, ScanOptions options, int restrictBit,
                                    SxmScanAction action, SxmScanDialogs dialogs));

// The older edition.

// The function of one of its device type codes. Clients test SXMAVAILABLE first, and keep the code
// without the drawing module.
SXM_FUNCTION(SxmQXConvType, Function(int olderCode), Function::None);
// Converts the device types of a design that is to be the type's definition.
SXM_FUNCTION(SxmQXTypeConvert, bool(DevTypeRec* type, CircuitRec* design));

// Menus that other modules add to the menu bar of every drawing window.

struct SxmMenuHandlers {
    // Gets the module's own item id.
    void (*hit)(CircuitRec* circuit, int item, bool shift, bool control) = nullptr;
    // Called before the menu bar opens, to enable and check items.
    void (*before)(CircuitRec* circuit) = nullptr;
    // Optional; true when it used the key.
    bool (*key)(CircuitRec* circuit, int key, bool shift, bool control) = nullptr;
};
inline constexpr int kSxmNoMenu = -1;
// The menu stays the caller's; its items have up to 100 ids from firstItem. Answers the id that the
// calls below take.
SXM_FUNCTION(SxmMenuBarAdd, int(MenMenu& menu, int firstItem, SxmMenuHandlers handlers),
             kSxmNoMenu);
// Menus cannot be taken away again: always false.
SXM_FUNCTION(SxmMenuBarDelete, bool(int menuId));
// In the window of the circuit's current page.
SXM_FUNCTION(SxmMenuEnableStatusSet, bool(int menuId, int item, bool enabled, CircuitRec* circuit));
SXM_FUNCTION(SxmMenuCheckedStatusSet,
             bool(int menuId, int item, bool checked, CircuitRec* circuit));
