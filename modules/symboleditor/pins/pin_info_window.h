// The Pin Information window, which shows and edits the selected pins of the current part.
#pragma once

namespace symboleditor {

void ShowPinInfo();
// The window refreshes itself at the next idle step, once for any number of changes.
void MarkPinInfoStale();
// Takes over what has been typed but not yet entered.
void CommitPinInfo();
void PinInfoSuspend(bool resuming);
void PinInfoDestroy();

}  // namespace symboleditor
