/*
 * Steps through a picture one opcode at a time and finds where each operand ends. Next reads the
 * opcode, looks up its form in kForms and lets PassOperand move the reader over the operand, which
 * is then handed out as a span of the picture. A length that runs past the end or contradicts its
 * own fields fails the shared reader, and that ends the walk. Callers loop until Next returns
 * false and then ask Complete which of the two endings it was.
 */
#include "framework/pictures/opcode_walker.h"

#include <algorithm>
#include <array>

namespace pict {
namespace {

constexpr OperandForm Words(uint8_t count) { return {Layout::Fixed, count, 0}; }
constexpr OperandForm Bytes(uint8_t count) { return {Layout::Fixed, 0, count}; }

struct OpcodeRange {
    uint8_t first;
    uint8_t last;
    OperandForm form;
};

// Opcodes that are not listed have no operand.
constexpr OpcodeRange kOpcodes[] = {
    {0x01, 0x01, {Layout::Region, 5}},    // Clip
    {0x02, 0x02, Bytes(8)},               // BkPat
    {0x03, 0x03, Words(1)},               // TxFont
    {0x04, 0x04, Bytes(1)},               // TxFace
    {0x05, 0x05, Words(1)},               // TxMode
    {0x06, 0x06, Bytes(4)},               // SpExtra
    {0x07, 0x07, Words(2)},               // PnSize
    {0x08, 0x08, Words(1)},               // PnMode
    {0x09, 0x0A, Bytes(8)},               // PnPat, FillPat
    {0x0B, 0x0C, Words(2)},               // OvSize, Origin
    {0x0D, 0x0D, Words(1)},               // TxSize
    {0x0E, 0x0F, {Layout::Long}},         // FgColor, BkColor
    {0x10, 0x10, Bytes(8)},               // TxRatio
    {0x11, 0x11, Bytes(1)},               // Version
    {0x12, 0x14, Bytes(8)},               // Pixel patterns
    {0x15, 0x16, Bytes(2)},               // PnLocHFrac, ChExtra
    {0x1A, 0x1B, Bytes(6)},               // RGBFgCol, RGBBkCol
    {0x1D, 0x1D, Bytes(6)},               // HiliteColor
    {0x1F, 0x1F, Bytes(6)},               // OpColor
    {0x20, 0x20, Words(4)},               // Line
    {0x21, 0x21, Words(2)},               // LineFrom
    {0x22, 0x22, {Layout::Fixed, 2, 2}},  // ShortLine
    {0x23, 0x23, Bytes(2)},               // ShortLineFrom
    {0x24, 0x27, {Layout::WordLength}},   // Reserved
    {0x28, 0x28, {Layout::Text, 2, 0}},   // LongText
    {0x29, 0x2A, {Layout::Text, 0, 1}},   // DHText, DVText
    {0x2B, 0x2B, {Layout::Text, 0, 2}},   // DHDVText
    {0x2C, 0x2C, {Layout::Name, 2, 0}},   // FontName
    {0x2D, 0x2F, {Layout::WordLength}},   // Reserved
    {0x30, 0x34, Words(4)},               // Rectangles
    {0x35, 0x37, Bytes(8)},               // Reserved
    {0x40, 0x44, Words(4)},               // Rounded rectangles
    {0x45, 0x47, Bytes(8)},               // Reserved
    {0x50, 0x54, Words(4)},               // Ovals
    {0x55, 0x57, Bytes(8)},               // Reserved
    {0x60, 0x64, Words(6)},               // Arcs
    {0x65, 0x67, Bytes(12)},              // Reserved
    {0x68, 0x6C, Words(2)},               // Arcs in the last rectangle
    {0x6D, 0x6F, Bytes(4)},               // Reserved
    {0x70, 0x77, {Layout::Polygon}},      // Polygons
    {0x80, 0x87, {Layout::Region, 1}},    // Regions
    {0x90, 0x91, {Layout::Bits}},         // BitsRect, BitsRgn
    {0x92, 0x97, {Layout::WordLength}},   // Reserved
    {0x98, 0x99, {Layout::Bits}},         // PackBitsRect, PackBitsRgn
    {0x9A, 0x9F, {Layout::WordLength}},   // Reserved
    {0xA0, 0xA0, Words(1)},               // ShortComment
    {0xA1, 0xA1, {Layout::Comment}},      // LongComment
    {0xA2, 0xAF, {Layout::WordLength}},   // Reserved
    {0xD0, 0xFE, {Layout::LongLength}},   // Reserved
};

// Spreads the ranges into one entry for each possible opcode byte, so FormOf needs no search and
// no range check. Entries that no range covers keep the default form, Fixed with no words and no
// bytes, which passes nothing.
constexpr auto kForms = [] {
    std::array<OperandForm, 256> forms{};
    for (const OpcodeRange& range : kOpcodes) {
        for (size_t op = range.first; op <= range.last; ++op) forms[op] = range.form;
    }
    return forms;
}();

constexpr size_t kWordSize = 2;
constexpr size_t kLongSize = 4;

// Takes the reader by value, placed just after the signature, so these trial reads do not move the
// caller's. Kinds without numeric fields always pass.
bool HoldsPayload(OwnComment comment, FieldReader payload) {
    switch (comment) {
        case OwnComment::BitmapHeader: payload.Skip(4 * kWordSize + kLongSize); break;
        case OwnComment::TextInRect:
            payload.Skip(4 * kWordSize);
            // A negative length: the text runs to its NUL, or to the end of the comment.
            payload.Skip(static_cast<size_t>(std::max<int16_t>(payload.SignedWord(), 0)));
            break;
        case OwnComment::BackColour:
        case OwnComment::ForeColour: payload.Skip(kLongSize); break;
        case OwnComment::TextAngle: payload.Skip(kWordSize); break;
        default: break;
    }
    return !payload.Failed();
}

}  // namespace

OperandForm FormOf(Op op) { return kForms[static_cast<size_t>(op)]; }

OpcodeWalker::OpcodeWalker(std::span<const uint8_t> picture, EPICFORMAT format)
    : picture_(picture), format_(format), in_(picture, format) {
    in_.Skip(kHeaderSize);
}

bool OpcodeWalker::Next(Instruction& instruction) {
    instruction.op = static_cast<Op>(in_.Byte());
    // The end opcode has been read by now, so Position counts it. Past the end of the picture Byte
    // gives 0, which is Nop and not EndPic; the Failed test below then stops the walk.
    if (instruction.op == Op::EndPic) return false;

    const size_t start = Position();
    // Callers reuse one Instruction, so the kind left by an earlier comment has to be cleared.
    instruction.comment = OwnComment::None;
    PassOperand(instruction);
    if (in_.Failed()) return false;
    instruction.operand = picture_.subspan(start, Position() - start);
    return true;
}

void OpcodeWalker::PassOperand(Instruction& instruction) {
    const OperandForm form = FormOf(instruction.op);
    const size_t fixedSize = form.words * kWordSize + form.bytes;
    switch (form.layout) {
        case Layout::Fixed: in_.Skip(fixedSize); break;
        case Layout::Long: in_.Skip(kLongSize); break;
        case Layout::Text:
        case Layout::Name:
            in_.Skip(fixedSize);
            // The count byte does not count itself: a LongText of two characters takes 4 + 1 + 2 =
            // 7 bytes.
            in_.Skip(in_.Byte());
            break;
        case Layout::WordLength: in_.Skip(in_.Word()); break;
        case Layout::LongLength: in_.Skip(in_.Long()); break;
        case Layout::Region: PassRegion(fixedSize); break;
        case Layout::Polygon: PassPolygon(); break;
        case Layout::Bits: PassBits(instruction.op); break;
        case Layout::Comment: instruction.comment = PassComment(); break;
    }
}

void OpcodeWalker::PassRegion(size_t leastSize) {
    const size_t size = in_.Word();
    // The size includes its own word, so one below 2 would make the subtraction wrap round.
    // Callers pass at least 2; Clip passes 10, as its box must be there as well.
    if (size < leastSize) return in_.Fail();
    in_.Skip(size - kWordSize);
}

void OpcodeWalker::PassPolygon() {
    const size_t size = in_.Word();
    if (size < kOutlineHeadSize) return in_.Fail();
    // Only whole points are passed: a size of 26 holds (26 - 10) / 4 = 4 points, and 8 + 16 = 24
    // bytes follow the size word. The operand thus has an even length, which SwapOperand relies on
    // when it turns all of it as words.
    const size_t points = (size - kOutlineHeadSize) / kPointSize;
    in_.Skip(kOutlineHeadSize - kWordSize + points * kPointSize);
}

void OpcodeWalker::PassBits(Op op) {
    const size_t rowBytes = in_.Word();
    const int top = in_.SignedWord();
    in_.Skip(kWordSize);
    const int bottom = in_.SignedWord();
    in_.Skip(kWordSize + kBitsPlacementSize);
    if (HasMaskRegion(op)) PassRegion(kWordSize);
    // A negative height would become a huge count in the multiplication below. Equal bounds are
    // accepted and mean no rows.
    if (bottom < top) return in_.Fail();

    if (!IsPacked(op)) return in_.Skip(rowBytes * static_cast<size_t>(bottom - top));
    // Each packed row has its own count byte, so the row length plays no part. Two rows of 3 and 1
    // bytes take 1 + 3 + 1 + 1 = 6. The loop gives up at the first failure instead of running
    // through the remaining rows.
    for (int row = top; row < bottom && !in_.Failed(); ++row) in_.Skip(in_.Byte());
}

OwnComment OpcodeWalker::PassComment() {
    const auto kind = static_cast<OwnComment>(in_.Word());
    // A reader of its own confines the checks to the comment's data, so a payload that is too
    // short cannot borrow bytes from the next opcode. It needs the format too, as its default is
    // internal order.
    FieldReader data(in_.Bytes(in_.Word()), format_);
    const bool own = kind >= OwnComment::BitmapData && kind <= OwnComment::FontFace &&
                     data.Remaining() >= kLongSize && data.Long() == kSignature;
    if (!own) return OwnComment::None;
    // A comment with the signature but without all its fields fails the whole picture. Whoever
    // handles the instruction may therefore read the fields of its kind without checking the size
    // again.
    if (!HoldsPayload(kind, data)) in_.Fail();
    return kind;
}

}  // namespace pict
