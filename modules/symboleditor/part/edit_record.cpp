/*
 * Keeps the list of open editors and the current one, and tells whether a part has unsaved
 * changes. The list and the current part are plain pointers to records owned by their frames, so a
 * record must be unlinked before its frame goes.
 */
#include "modules/symboleditor/part/edit_record.h"

#include "core/strings/names.h"
#include "modules/symboleditor/canvas/edit_window.h"
#include "modules/symboleditor/part/environment.h"
#include "modules/symboleditor/pins/pin_info_window.h"
#include "resources/symboleditor/ids.h"

namespace symboleditor {
namespace {

std::vector<TDEVICEEDITREC*> editRecords;
TDEVICEEDITREC* currentPart = nullptr;

}  // namespace

bool TDEVICEEDITREC::IsChanged() const { return partChanged || canvas->IsChanged(); }

void TDEVICEEDITREC::MarkSaved() {
    partChanged = false;
    canvas->MarkSaved();
}

void TDEVICEEDITREC::MatchPinsWithPorts() {
    if (MatchPorts(pins.Entries(), ports)) pins.Changed();
}

void TDEVICEEDITREC::PinsEdited() {
    partChanged = true;
    // The result is not needed here, because the edit itself already calls for showing the pins
    // anew.
    MatchPorts(pins.Entries(), ports);
    pins.Changed();
}

std::string NextDefaultPartName() {
    static std::string name = ModuleString(res::kDefaultPartName);
    name = STRINCNAME(name);
    return name;
}

const std::vector<TDEVICEEDITREC*>& EditRecords() { return editRecords; }

void MoveToHead(TDEVICEEDITREC& part) {
    // Erasing first lets one call serve both new and listed records without leaving a duplicate.
    std::erase(editRecords, &part);
    editRecords.insert(editRecords.begin(), &part);
}

void Unlink(TDEVICEEDITREC& part) {
    std::erase(editRecords, &part);
    if (currentPart == &part) SetCurrentPart(nullptr);
}

TDEVICEEDITREC* CurrentPart() { return currentPart; }

void SetCurrentPart(TDEVICEEDITREC* part) {
    currentPart = part;
    MarkPinInfoStale();
}

}  // namespace symboleditor
