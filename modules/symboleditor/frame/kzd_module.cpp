/*
 * Ties the symbol editor to the module manager's life cycle: starting, suspending, waking,
 * quitting and reporting errors. TSKINIT2 registers EDITNOTIFY with the library module, and that
 * callback opens an editor for a request. Quitting takes two steps: TskQuitRequest only asks,
 * while TSKQUITDO destroys the shared windows and then the editors. Open editors are found through
 * EditRecords, which includes the hidden ones.
 */
#include "modules/symboleditor/frame/kzd_module.h"

#include <algorithm>
#include <utility>

#include "core/errors/pending_error.h"
#include "framework/dialogs/message_box.h"
#include "modules/clients/drawing_link.h"
#include "modules/clients/libraries_interface.h"
#include "modules/symboleditor/frame/frame_window.h"
#include "modules/symboleditor/part/environment.h"
#include "modules/symboleditor/pins/add_pins_dialog.h"
#include "modules/symboleditor/pins/pin_info_window.h"

namespace symboleditor {
namespace {

constexpr std::pair<KzdError, const char*> kErrorTexts[] = {
    {KzdError::CreatePin, "Failed to create a pin."},
    {KzdError::DecodePicture, "Failed to decode picture."},
    {KzdError::CreatePicture, "Failed to create picture."},
    {KzdError::OpenClipboard, "Failed to open clipboard."},
    {KzdError::WriteClipboard, "Failed to write to clipboard."},
    {KzdError::CloseClipboard, "Failed to write to close clipboard."},
    {KzdError::CreateObject, "Failed to create graphic object."},
    {KzdError::CreateUndo, "Failed to create an undo."},
    {KzdError::CopyObject, "Failed to make a copy of graphic object."},
    {KzdError::CreateType, "Failed to create part type record."},
    {KzdError::LoadPorts, "Failed to load external circuit port interface."},
    {KzdError::Memory, "Failed to allocate memory."},
};

// The type is moved out of the request, so the sender no longer holds it afterwards. Unless both a
// type and an id are given, an empty editor opens.
bool EDITNOTIFY(void* /*object*/, int32_t /*kind*/, void* /*userData*/, uint32_t /*events*/,
                void* data) {
    auto& request = *static_cast<BkvNotifyFrame*>(data);
    if (request.type && request.id) {
        TKzdWin::OpenLibraryPart(std::move(request.type), request.id);
    } else {
        TKzdWin::OpenNewPart({}, false);
    }
    return true;
}

}  // namespace

KzdModule::KzdModule() : TskVornModule("KzdEditor", {.awaken = false, .userVisible = true}) {
    // ThisModule answers null until this runs, and the editor's windows, strings and recorded
    // errors depend on it.
    SetThisModule(this);
}

KzdModule::~KzdModule() { SetThisModule(nullptr); }

int KzdModule::TSKINIT2() {
    // This test comes before BkvNotifyLib, which needs the library module. The false below reaches
    // the caller as 0.
    if (!BKVAVAILABLE() || !SXMAVAILABLE()) {
        MSGALERT(EMSGICON::Information, EMSGBUTTON::Ok, 1, "Required Modules",
                 "The Vorn modules Drawing (sxm.bqx) and LibIO (bkv.bqx) are required for the "
                 "KzdEditor to operate.");
        return false;
    }
    BkvNotifyLib(kBkvEditPart, nullptr, EDITNOTIFY, true);
    return true;
}

void KzdModule::TSKVORNSUSPEND() {
    PinInfoSuspend(false);
    AddPinsSuspend(false);
}

void KzdModule::TSKVORNRESUME() {
    PinInfoSuspend(true);
    AddPinsSuspend(true);
}

bool KzdModule::TskQuitRequest() {
    // A copy, because the questions move the focus, and with it the order of the list.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const std::vector<TDEVICEEDITREC*> parts = EditRecords();
    // Stops at the first editor that may not close, so later ones are not asked. Nothing is closed
    // here, so those already asked stay open.
    return std::all_of(parts.begin(), parts.end(),
                       [](TDEVICEEDITREC* part) { return part->frame->MayClose(); });
}

// Each frame's destructor unlinks its record, which shortens the list and so ends the loop. No
// question is asked at this stage.
void KzdModule::TSKQUITDO() {
    PinInfoDestroy();
    AddPinsDestroy();
    while (!EditRecords().empty()) delete EditRecords().front()->frame;
}

void KzdModule::TSKWAKEUP() {
    const auto& parts = EditRecords();
    // Records move to the head on opening and on focus, so this finds the shown editor for which
    // that happened most recently.
    const auto shown = std::find_if(parts.begin(), parts.end(),
                                    [](const TDEVICEEDITREC* part) { return !part->hidden; });
    if (shown == parts.end()) {
        TKzdWin::OpenNewPart({}, false);
    } else {
        (*shown)->frame->WINSHOWSTATE(EWINSHOW::Normal);
    }
}

bool KzdModule::TSKERRHANDLER() {
    const ErrorRecord error = ERRGET();
    // False tells the caller that nothing was reported: the error belongs to another module or,
    // further down, its number has no text.
    if (error.module != this) return false;
    for (const auto& [number, text] : kErrorTexts) {
        if (static_cast<ErrorNumber>(number) != error.number) continue;
        MSGALERT(EMSGICON::Exclamation, EMSGBUTTON::Ok, 1, "Error Report",
                 "KzdEditor: %s Code Location (0x%lX) Reference (0x%lX)", text, error.location,
                 reinterpret_cast<uintptr_t>(error.reference));
        return true;
    }
    return false;
}

}  // namespace symboleditor
