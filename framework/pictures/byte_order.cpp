/*
 * Reverses the bytes of each numeric field that an operand's form names, working on a copy of the
 * picture. OpcodeWalker reads the untouched original, because lengths make sense only in the order
 * `from`, while FieldSwapper changes the same stretch of the copy. The copy replaces the picture
 * only once the walk has reached the end opcode, so a picture that breaks off halfway is left
 * alone.
 */
#include "framework/pictures/byte_order.h"

#include <algorithm>
#include <vector>

#include "framework/pictures/opcode_walker.h"

namespace pict {
namespace {

// Passes over an operand that the walker has found whole.
class FieldSwapper {
public:
    explicit FieldSwapper(std::span<uint8_t> operand) : rest_(operand) {}

    void Words(size_t count) {
        for (size_t i = 0; i < count; ++i) Reverse(sizeof(uint16_t));
    }
    void Long() { Reverse(sizeof(uint32_t)); }
    void Skip(size_t count) { rest_ = rest_.subspan(count); }
    std::span<uint8_t> Rest() const { return rest_; }

private:
    void Reverse(size_t size) {
        const std::span<uint8_t> field = rest_.first(size);
        std::reverse(field.begin(), field.end());
        Skip(size);
    }

    std::span<uint8_t> rest_;
};

constexpr uint8_t kDelete = 127;

// `run` is a count byte and the characters. Those dropped from its end become empty opcodes.
void CleanText(std::span<uint8_t> run) {
    size_t count = run[0];
    // The run must keep its size, or everything after it would move. A count of 3 with A, CR, CR
    // becomes a count of 1 with A and two Nop bytes, which the next walk passes as opcodes.
    while (count > 0 && (run[count] < ' ' || run[count] == kDelete)) {
        run[count--] = static_cast<uint8_t>(Op::Nop);
    }
    run[0] = static_cast<uint8_t>(count);
    for (uint8_t& character : run.subspan(1, count)) {
        if (character < ' ' || character >= kDelete) character = ' ';
    }
}

void SwapComment(OwnComment comment, FieldSwapper& fields) {
    fields.Words(2);
    // The data of a foreign comment have no known layout, so only its kind and size are turned.
    if (comment == OwnComment::None) return;

    fields.Long();
    switch (comment) {
        case OwnComment::BitmapHeader:
            fields.Words(4);
            fields.Long();
            break;
        case OwnComment::TextInRect: fields.Words(5); break;
        case OwnComment::BackColour:
        case OwnComment::ForeColour: fields.Long(); break;
        case OwnComment::TextAngle: fields.Words(1); break;
        default: break;
    }
}

void SwapOperand(const Instruction& instruction, FieldSwapper fields) {
    const OperandForm form = FormOf(instruction.op);
    switch (form.layout) {
        case Layout::Fixed:
        case Layout::Name:
        case Layout::Region: fields.Words(form.words); break;
        case Layout::Long:
        case Layout::LongLength: fields.Long(); break;
        case Layout::WordLength: fields.Words(1); break;
        case Layout::Polygon: fields.Words(fields.Rest().size() / sizeof(uint16_t)); break;
        case Layout::Text:
            fields.Words(form.words);
            fields.Skip(form.bytes);
            // What is left here is the count byte and its characters, as CleanText expects.
            CleanText(fields.Rest());
            break;
        case Layout::Bits:
            fields.Words(kBitsHeadWords);
            fields.Skip(kBitsPlacementSize);
            if (HasMaskRegion(instruction.op)) fields.Words(1);
            break;
        case Layout::Comment: SwapComment(instruction.comment, fields); break;
    }
}

}  // namespace

bool ReverseByteOrder(std::span<uint8_t> picture, EPICFORMAT from) {
    std::vector<uint8_t> result(picture.begin(), picture.end());
    OpcodeWalker walker(picture, from);
    for (Instruction instruction; walker.Next(instruction);) {
        const size_t size = instruction.operand.size();
        // After Next the position is just past the operand, so stepping back by its size finds its
        // place in the copy.
        SwapOperand(instruction,
                    FieldSwapper(std::span(result).subspan(walker.Position() - size, size)));
    }
    if (!walker.Complete()) return false;

    // The walk skips the header, so the frame is turned here. A complete walk proves that the
    // header is there.
    FieldSwapper(std::span(result).subspan(kFrameOffset)).Words(4);
    std::copy(result.begin(), result.end(), picture.begin());
    return true;
}

}  // namespace pict
