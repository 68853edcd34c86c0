// What a window holds while it prints.
#pragma once

class PrtControl;

namespace platform {
class PrintJob;
}

struct WinPrintState {
    PrtControl* control = nullptr;
    platform::PrintJob* job = nullptr;
};
