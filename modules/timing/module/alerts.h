// The module's texts and messages, and the report of its internal errors.
#pragma once

#include <cstdint>
#include <string>

class TskVornModule;

namespace timing {

inline TskVornModule* theModule = nullptr;

std::string LoadTimingString(int id);
void AlertRes(int stringId);
// True for OK.
bool AskRes(int stringId);

// The user is shown these numbers.
enum class ErrorCode : uint16_t {
    None = 0,
    NoPageOpen = 0x6222,
    FrameNotMade = 0x7083,
    MenuNotMade = 0x7085,
    NamePaneNotMade = 0x7089,
    WavePaneNotMade = 0x708B,
    ScrollBarsNotMade = 0x708C,
    CannotStart = 0x7100,
    StepOfNoCircuit = 0x7110,
    TriggerOfNoCircuit = 0x7120,
    CircuitNoticeEmpty = 0x7130,
    NoticeOfNoCircuit = 0x7132,
    SignalNoticeEmpty = 0x7140,
    NoticeOfNoSignal = 0x7144,
    ExportNotWritten = 0x7300,
    ImportNotRead = 0x7310,
    ClipboardNotWritten = 0x7320,
    ClipboardNotRead = 0x7321,
    EventWithoutSignal = 0x7330,
    SetupDamaged = 0x7400,
    SetupNotStored = 0x7401,
    DialogNotMade = 0x7600,
    PrintWindowNotMade = 0x7610,
    DrawingMenuNotLoaded = 0x7681,
    DrawingMenuNotAdded = 0x7682,
    Test1 = 0xFF01,
    Test2 = 0xFF02,
    Test3 = 0xFF03,
    Test4 = 0xFF04,
};

// Shown at the next idle step, after the work that found it: a callback may not open a dialog.
void NoticeLater(std::string text);
void ShowNotices();

// Only records the error: callbacks run inside other modules' work, where no dialog may open.
void TimingError(ErrorCode code);
// Shows the first and the last error since the last call, unless the user has switched that off.
void CheckForError();

}  // namespace timing
