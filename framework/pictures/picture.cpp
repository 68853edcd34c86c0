/*
 * Holds a picture's bytes and reads, edits and converts them in place. Check looks for the version
 * bytes behind the frame; MakeInternal runs it and then brings the buffer to little-endian order,
 * and both frame methods go through that. buffer_ and format_ have to agree, because the swap and
 * the opcode walk of PICSIZE both take the current byte order from format_.
 */
#include "framework/pictures/picture.h"

#include <algorithm>

#include "core/util/geometry.h"
#include "framework/drawing/port.h"
#include "framework/pictures/byte_order.h"
#include "framework/pictures/field_writer.h"
#include "framework/pictures/opcode_walker.h"
#include "framework/tasks/module_resources.h"

std::unique_ptr<PicPicture> PicPicture::FromBytes(std::span<const uint8_t> bytes, EPICFORMAT format,
                                                  TskVornModule* module) {
    if (bytes.size() > kMaxPictureBytes) return nullptr;
    auto picture = std::make_unique<PicPicture>(module, format);
    picture->buffer_.assign(bytes.begin(), bytes.end());
    return picture;
}

bool PicPicture::PICCREATERES(int id) {
    // An empty resource clears the old bytes too, and the result is then false.
    const std::string_view bytes = TskResPicture(module_, id);
    buffer_.assign(bytes.begin(), bytes.end());
    format_ = EPICFORMAT::Macintosh;
    return !buffer_.empty();
}

std::unique_ptr<PicPicture> PicPicture::PICDUPLICATE() const {
    return PICSIZE() > 0 ? FromBytes(buffer_, format_, module_) : nullptr;
}

std::span<uint8_t> PicPicture::PICBUFFERALLOC(size_t size) {
    buffer_.assign(size <= kMaxPictureBytes ? size : 0, 0);
    return buffer_;
}

PicResult PicPicture::PICTRANSMOGRIFY(EPICFORMAT format) {
    // This returns before Check, so Ok does not prove that the buffer holds a picture;
    // MakeInternal has to check for itself. format_ changes only once the swap has succeeded.
    if (format == format_) return PicResult::Ok;
    if (const PicResult result = Check(); result != PicResult::Ok) return result;
    if (!pict::ReverseByteOrder(buffer_, format_)) return PicResult::Damaged;
    format_ = format;
    return PicResult::Ok;
}

PicResult PicPicture::PICRECTGET(LRCT& frame) {
    if (const PicResult result = MakeInternal(); result != PicResult::Ok) return result;
    pict::FieldReader in(buffer_);
    in.Skip(pict::kFrameOffset);
    // The edges are stored as 16-bit words in this order. A stored 72 becomes 72 * 14 = 1008
    // logical units.
    for (int32_t* edge : {&frame.top, &frame.left, &frame.bottom, &frame.right}) {
        *edge = in.SignedWord() * kLogicalPerPictureUnit;
    }
    return PicResult::Ok;
}

PicResult PicPicture::PICRECTSET(const LRCT& frame) {
    if (const PicResult result = MakeInternal(); result != PicResult::Ok) return result;
    pict::FieldWriter out;
    out.Point(kPlainPort.ToPicture(frame.TopLeft()));
    out.Point(kPlainPort.ToPicture(frame.BottomRight()));
    std::copy_n(out.Written().begin(), pict::kFrameSize, &buffer_[pict::kFrameOffset]);
    return PicResult::Ok;
}

size_t PicPicture::PICSIZE() const {
    if (Check() != PicResult::Ok) return 0;
    pict::OpcodeWalker walker(buffer_, format_);
    // The body is empty because only the walker's final position counts.
    for (pict::Instruction instruction; walker.Next(instruction);) {
    }
    return walker.Complete() ? walker.Position() : 0;
}

int PicPicture::PICVERSIONGET() const {
    if (buffer_.empty()) return 0;
    return Check() == PicResult::Ok ? 1 : 2;
}

PicResult PicPicture::Check() const {
    if (buffer_.empty()) return PicResult::Empty;
    pict::FieldReader in(buffer_);
    in.Skip(pict::kVersionOffset);
    // Both fields are single bytes, so the test works in either byte order. The && also guarantees
    // that the opcode is read before the version.
    const bool version1 = pict::Op{in.Byte()} == pict::Op::Version && in.Byte() == pict::kVersion;
    return version1 ? PicResult::Ok : PicResult::NotVersion1;
}

PicResult PicPicture::MakeInternal() {
    const PicResult result = Check();
    return result == PicResult::Ok ? PICTRANSMOGRIFY(EPICFORMAT::Internal) : result;
}
