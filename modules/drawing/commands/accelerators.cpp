/*
 * Maps a key press to a menu command id, with 0 for a key that has none. Control with Shift and
 * Control alone have a letter table each; a key found in neither falls through to a switch over
 * the editing keys.
 */
#include "modules/drawing/commands/menu_commands.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

constexpr int kKeyClear = 317;

struct Accelerator {
    char letter;
    int command;
};

constexpr Accelerator kWithControlAndShift[] = {
    {'E', res::kCmdEnlarge},
    {'F', res::kCmdReduceToFit},
    {'N', res::kCmdNormalSize},
    {'R', res::kCmdReduce},
};

// N and R stand in both tables, so the state of Shift must be tested: Control+R is redo,
// Control+Shift+R is reduce.
constexpr Accelerator kWithControl[] = {
    {'A', res::kCmdSelectAll}, {'B', res::kCmdSaveDesignAs},  {'C', res::kCmdCopy},
    {'D', res::kCmdDuplicate}, {'G', res::kCmdGoToSelection}, {'H', res::kCmdZapTool},
    {'I', res::kCmdGetInfo},   {'M', res::kCmdMagnify},       {'N', res::kCmdNameTool},
    {'O', res::kCmdOpen},      {'R', res::kCmdRedo},          {'S', res::kCmdSaveDesign},
    {'V', res::kCmdPaste},     {'X', res::kCmdCut},           {'Z', res::kCmdUndo},
};

}  // namespace

int AcceleratorCommand(KeyPress key) {
    for (const auto& [letter, command] : kWithControlAndShift) {
        if (key.control && key.shift && key.code == KeyWithControl(letter)) return command;
    }
    for (const auto& [letter, command] : kWithControl) {
        if (key.control && !key.shift && key.code == KeyWithControl(letter)) return command;
    }
    // With both modifiers held this is false, so Control+Shift+Delete clears instead of cutting,
    // and Control+Shift+Insert gives 0.
    const bool onlyShift = key.shift && !key.control;
    switch (key.code) {
        case kKeyDelete: return onlyShift ? res::kCmdCut : res::kCmdClear;
        case kKeyBackspace:
        case kKeyClear: return res::kCmdClear;
        case kKeyInsert:
            if (onlyShift) return res::kCmdPaste;
            return key.control && !key.shift ? res::kCmdCopy : 0;
        default: return 0;
    }
}

}  // namespace drawing
