// What a grid sheet holds: its rows, its columns and their cells, without any window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/drawing/colour.h"

enum class ESHTCELLALIGN { Left, Centre, Right };

// A character drawn small near the right edge of a cell.
struct ShtMark {
    char character = 0;  // 0: no mark
    Colour colour = {};

    friend bool operator==(const ShtMark&, const ShtMark&) = default;
};

// A cell, or the heading of a row or column.
struct TShtCell {
    std::string text;
    void* data = nullptr;  // the caller's; never followed
    ShtMark mark;
    ESHTCELLALIGN align = ESHTCELLALIGN::Left;
    uint16_t flags = 0;  // the caller's
    bool dirty = false;
    bool isProtected = false;
    bool multiLine = false;
};

// A row or a column.
struct TShtRow {
    TShtCell heading;
    int32_t size = 0;             // a row's height, a column's width
    std::vector<TShtCell> cells;  // rows only, up to the last column ever written
};

// Where a row or column lies in the window, along its own axis.
struct ShtExtent {
    int32_t start = 0;
    int32_t end = 0;
};

// Which part of a row, a column or the heading strip a position is in.
enum class ShtZone { Beyond, FirstHalf, SecondHalf, Border };

struct ShtHit {
    int index = -1;  // -1: the heading strip, or beyond the end
    ShtZone zone = ShtZone::Beyond;
    ShtExtent extent;
};

// All the rows or all the columns, and how they are laid out along one axis of the window: first
// the strip with the other axis's headings, then the lines from the first visible one on.
class TShtTable {
public:
    // Keeps a stray index from exhausting the memory.
    static constexpr int kMaxCount = 1 << 20;

    int32_t stripSize = 0;
    int32_t defaultSize = 1;
    int32_t windowSize = 0;
    bool userMayMove = false;
    bool userMaySize = true;

    int Count() const { return static_cast<int>(lines_.size()); }
    std::vector<TShtRow>& Lines() { return lines_; }
    const std::vector<TShtRow>& Lines() const { return lines_; }
    // Null if there is none. Pointers last until the table next changes.
    TShtRow* Find(int index);
    const TShtRow* Find(int index) const;
    // Adds lines of the default size up to the index. Null for an index that cannot exist.
    TShtRow* FindOrMake(int index);
    // The first visible line stays the same line through these two.
    bool Insert(int index);
    bool Delete(int index);
    void Move(int from, int to);
    void Clear();
    // The nearest index that exists; 0 in an empty table.
    int Clamp(int64_t index) const;

    int TopIndexGet() const { return top_; }
    void TopSet(int index) { top_ = Find(index) ? index : 0; }
    // Nothing if the line is scrolled out of the window.
    std::optional<ShtExtent> ExtentOf(int index) const;
    // The visible part of the lines first to last. A negative first index includes the strip.
    ShtExtent ExtentOf(int first, int last) const;
    // The first line that no longer fits into this share of the window, stepping forward or
    // backward from a line. Nothing if all of them fit.
    std::optional<int> OverflowForward(int from, int percent) const;
    std::optional<int> OverflowBackward(int from, int percent) const;
    // The highest first visible line that the scroll bar offers.
    int ScrollMaximum() const;
    ShtHit Hit(int32_t position) const;
    // Counts the strip as the first visible line and all beyond the end as the last one.
    ShtHit HitClamped(int32_t position) const;

private:
    std::optional<int> Overflow(int from, int step, int percent) const;

    std::vector<TShtRow> lines_;
    int top_ = 0;
};

// Moves a cell of a row to another column. The row behaves as if it went on with empty cells.
void ShtMoveCell(std::vector<TShtCell>& cells, int from, int to);
