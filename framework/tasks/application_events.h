// What happens to the program as a whole: idle time, activation, minimizing, new colours, dropped
// files.
#pragma once

void TskHooksInstall();
void TskHooksRemove();
