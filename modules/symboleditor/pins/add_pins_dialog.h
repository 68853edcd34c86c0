// The modeless Add Pins dialog, which appends typed pins to the current part's list.
#pragma once

namespace symboleditor {

void ShowAddPins();
void AddPinsSuspend(bool resuming);
void AddPinsDestroy();

}  // namespace symboleditor
