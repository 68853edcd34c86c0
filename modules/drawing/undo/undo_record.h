// One step of a circuit's history. A circuit points at the newest step that can be undone and at
// the oldest that can be redone; all its steps form one chain.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/util/flags.h"
#include "core/util/geometry.h"

struct CircuitRec;

namespace drawing {

// Names the step in the Edit menu.
enum class UndoOperation : int16_t {
    None = 0,
    Attribute = 1,
    Delete = 2,
    Place = 3,
    Edit = 4,
    Move = 5,
    Typing = 6,
    Line = 7,
    Param = 8,
};

enum class UndoFlag : uint16_t {
    Open = 0x1,    // Still being recorded.
    Undone = 0x2,  // At least once.
};

// Oldest first.
struct TokenLists {
    std::vector<int32_t> devices;
    std::vector<int32_t> signals;
    std::vector<int32_t> texts;
    std::vector<int32_t> pictures;
};

// Made with NewObject and freed with UndoRecordFree.
struct UndoRecord {
    Flags<UndoFlag> flags;
    UndoOperation operation = UndoOperation::None;
    int page = 1;                     // -1 for every page
    CircuitRec* savedCopy = nullptr;  // The objects as they were before the step.
    CircuitRec* redoCopy = nullptr;   // What the first Undo removed.
    // A step that moved its objects saves only the signals that it changed beyond moving them, if
    // any: the rest was as the redo copy has it, less this offset.
    std::optional<LPNT> movedBy;
    // Of a move that saved some signals: the tokens of all the signals that a saved copy of the
    // whole step would hold, in the order in which it would hold them.
    std::vector<int32_t> movedSignals;
    TokenLists created;   // by the step
    TokenLists restored;  // by the first Undo
    UndoRecord* older = nullptr;
    UndoRecord* newer = nullptr;
};

}  // namespace drawing
