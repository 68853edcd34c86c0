// The one walk over a picture's opcodes, which sizing, conversion and playback all follow.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "framework/pictures/field_reader.h"
#include "framework/pictures/opcodes.h"

namespace pict {

struct Instruction {
    Op op = Op::Nop;
    OwnComment comment = OwnComment::None;
    std::span<const uint8_t> operand;  // Whole: it holds every field that its opcode calls for.
};

// How an operand is built, which tells both where it ends and which of its bytes are numbers.
enum class Layout : uint8_t {
    Fixed,       // `words` words, then `bytes` bytes.
    Long,        // One 32-bit value.
    Text,        // As Fixed, then a count byte and that many characters.
    Name,        // As Text, but kept as it is by a conversion.
    WordLength,  // A length word and that many bytes.
    LongLength,  // The same with a 32-bit length.
    Region,      // A size word that counts itself; `words` words in all are numbers.
    Polygon,     // A size word, a box and points.
    Bits,        // A bitmap, plain or packed, with or without a mask region.
    Comment,
};

struct OperandForm {
    Layout layout = Layout::Fixed;
    uint8_t words = 0;
    uint8_t bytes = 0;
};
OperandForm FormOf(Op op);

// Bitmaps begin with five words (row length and bounds), then two rectangles and a mode.
inline constexpr size_t kBitsHeadWords = 5;
inline constexpr size_t kBitsPlacementSize = 18;
constexpr bool HasMaskRegion(Op op) { return op == Op::BitsRgn || op == Op::PackBitsRgn; }
constexpr bool IsPacked(Op op) { return op == Op::PackBitsRect || op == Op::PackBitsRgn; }

class OpcodeWalker {
public:
    // `picture` includes the header.
    OpcodeWalker(std::span<const uint8_t> picture, EPICFORMAT format);

    // False at the end opcode, and where the picture breaks off or contradicts itself.
    bool Next(Instruction& instruction);

    // For when Next has returned false: whether it was at the end opcode, and the bytes passed.
    bool Complete() const { return !in_.Failed(); }
    size_t Position() const { return picture_.size() - in_.Remaining(); }

private:
    void PassOperand(Instruction& instruction);
    void PassRegion(size_t leastSize);
    void PassPolygon();
    void PassBits(Op op);
    OwnComment PassComment();

    std::span<const uint8_t> picture_;
    EPICFORMAT format_;
    FieldReader in_;
};

}  // namespace pict
