// The layout of a stored picture: a size word that nobody reads, the frame, and then one-byte
// opcodes with their operands, the first of which gives the version.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pict {

inline constexpr size_t kFrameOffset = 2;
inline constexpr size_t kFrameSize = 8;
inline constexpr size_t kVersionOffset = 10;
inline constexpr size_t kHeaderSize = 12;
inline constexpr uint8_t kVersion = 1;

// A region and a polygon both begin with their size word and their bounding box.
inline constexpr size_t kOutlineHeadSize = 10;
inline constexpr size_t kPointSize = 4;

enum class Op : uint8_t {
    Nop = 0x00,
    Clip = 0x01,
    BkPat = 0x02,
    TxFont = 0x03,
    TxFace = 0x04,
    TxMode = 0x05,
    SpExtra = 0x06,
    PnSize = 0x07,
    PnMode = 0x08,
    PnPat = 0x09,
    FillPat = 0x0A,
    OvSize = 0x0B,
    Origin = 0x0C,
    TxSize = 0x0D,
    FgColor = 0x0E,
    BkColor = 0x0F,
    TxRatio = 0x10,
    Version = 0x11,
    Line = 0x20,
    LineFrom = 0x21,
    ShortLine = 0x22,
    ShortLineFrom = 0x23,
    LongText = 0x28,
    DHText = 0x29,
    DVText = 0x2A,
    DHDVText = 0x2B,
    FontName = 0x2C,
    BitsRect = 0x90,
    BitsRgn = 0x91,
    PackBitsRect = 0x98,
    PackBitsRgn = 0x99,
    ShortComment = 0xA0,
    LongComment = 0xA1,
    EndPic = 0xFF,
};

// The opcode of a shape is the sum of a Shape, a Verb and, if the shape takes the rectangle of the
// last one of its kind, kSameShape.
enum class Shape : uint8_t {
    Rect = 0x30,
    RoundRect = 0x40,
    Oval = 0x50,
    Arc = 0x60,
    Polygon = 0x70,
};
enum class Verb : uint8_t { Frame, Paint, Erase, Invert, Fill };
inline constexpr uint8_t kSameShape = 0x08;

constexpr Op ShapeOp(Shape shape, Verb verb, bool same = false) {
    return static_cast<Op>(static_cast<int>(shape) + static_cast<int>(verb) +
                           (same ? kSameShape : 0));
}
constexpr Shape ShapeOf(Op op) { return static_cast<Shape>(static_cast<int>(op) & 0xF0); }
constexpr Verb VerbOf(Op op) { return static_cast<Verb>(static_cast<int>(op) & 0x07); }
constexpr bool IsSameShape(Op op) { return (static_cast<int>(op) & kSameShape) != 0; }
constexpr bool DrawsShape(Op op) {
    return op >= ShapeOp(Shape::Rect, Verb::Frame) && op <= ShapeOp(Shape::Polygon, Verb::Fill) &&
           VerbOf(op) <= Verb::Fill;
}

// Rectangles, rounded rectangles, ovals and arcs each remember their last rectangle.
inline constexpr size_t kBoxedShapeCount = 4;
constexpr size_t BoxedShapeIndex(Shape shape) {
    return (static_cast<size_t>(shape) - static_cast<size_t>(Shape::Rect)) >> 4;
}

// Long comments in which the program says what the format cannot. Their data begin with
// kSignature; without it a comment of the same kind is someone else's.
enum class OwnComment : uint16_t {
    None = 0,
    BitmapData = 3993,    // Up to kBitmapChunkSize bytes.
    BitmapHeader = 3994,  // Left, top, right, bottom; the number of bytes in the chunks to come.
    TextInRect =
        3995,  // v, h, anchor, flags, length (negative if the text ends at a NUL); the text.
    BackColour = 3996,
    ForeColour = 3997,
    TextAngle = 3998,
    FontFace = 3999,  // The name and a NUL.
};
inline constexpr uint32_t kSignature = 0x5A554245;  // "ZUBE"
inline constexpr size_t kOwnCommentHeadSize = 8;    // Kind, size, signature.
inline constexpr size_t kBitmapChunkSize = 30000;

}  // namespace pict
