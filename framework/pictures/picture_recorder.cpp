/*
 * Turns drawing calls into the opcodes of a version-1 picture. The constructor writes the header
 * and a first clip, the capture calls append to out_, and PicCaptureEnd closes the stream and
 * copies it into a PicPicture. Before something is drawn, the state methods compare the live tool_
 * and font_ with writtenTool_ and writtenFont_ and write down what changed. Playback keeps the
 * same running state, so the written copies may change only together with an opcode. What the
 * standard opcodes cannot hold, such as exact colours or text angles, goes into long comments
 * marked with a signature.
 */
#include "framework/pictures/picture_recorder.h"

#include <algorithm>
#include <limits>

#include "framework/pictures/stored_values.h"

using pict::Op;
using pict::OwnComment;
using pict::Shape;
using pict::Verb;

namespace {

constexpr int32_t kMaxWord = std::numeric_limits<int16_t>::max();
constexpr size_t kMaxTextRun = 255;
// Other styles are masked out when the text state is written; playback applies the same mask.
constexpr FontStyles kStoredStyles = {FontStyle::Bold, FontStyle::Italic};

// Makes `written` the `wanted` value, and tells whether that has to be written down.
template <typename T>
bool Update(T& written, const T& wanted, bool always = false) {
    // `always` forces a write even if the values agree, which the first text needs.
    if (written == wanted && !always) return false;
    written = wanted;
    return true;
}

std::string_view StoredText(std::string_view text, size_t limit) {
    // Without a NUL, find gives npos and the limit wins. "ab\0cd" with a limit of 255 gives "ab".
    return text.substr(0, std::min(text.find('\0'), limit));
}

// Empty boxes match wherever they lie, so an empty box that follows another is written without its
// own coordinates.
bool IsSameBox(const LRCT& a, const LRCT& b) { return a == b || (a.IsEmpty() && b.IsEmpty()); }

LRCT BoundsOf(std::span<const LPNT> points) {
    // Needs at least one point. The points (v 5, h 9) and (v 2, h 12) give top 2, left 9, bottom
    // 5, right 12.
    LRCT bounds = {points[0].v, points[0].h, points[0].v, points[0].h};
    for (const LPNT point : points) {
        bounds = {std::min(bounds.top, point.v), std::min(bounds.left, point.h),
                  std::max(bounds.bottom, point.v), std::max(bounds.right, point.h)};
    }
    return bounds;
}

}  // namespace

// `tool` and `font` are kept by reference and must outlive the recorder. The written copies start
// out equal to them, so a tool that never changes is not recorded at all.
PicRecorder::PicRecorder(const LRCT& frame, const WINTOOL& tool, const WinFont& font)
    : tool_(tool), font_(font), writtenTool_(tool), writtenFont_(font) {
    // Playback, too, starts with the pen's pattern as the fill pattern.
    writtenTool_.brushKind = pict::AsBrushKind(tool.penKind);

    // The size word stays 0; PICSIZE finds the length by walking the opcodes.
    out_.Word(0);
    out_.Rect(frame);
    out_.Opcode(Op::Version);
    out_.Byte(pict::kVersion);
    PicCaptureClipSet(frame);
}

std::unique_ptr<PicPicture> PicRecorder::PicCaptureEnd(TskVornModule* module) {
    out_.Opcode(Op::EndPic);
    // The capture calls report no write errors themselves; this is the one place that asks.
    if (out_.Failed()) return nullptr;
    return PicPicture::FromBytes(out_.Written(), EPICFORMAT::Internal, module);
}

void PicRecorder::PicCaptureClipSet(const std::optional<LRCT>& clip) {
    out_.Opcode(Op::Clip);
    // The size counts its own word and the rectangle: 2 + 8 = 10 bytes.
    out_.Word(pict::kOutlineHeadSize);
    out_.Rect(clip.value_or(LRCT{0, 0, kMaxWord, kMaxWord}));
}

void PicRecorder::PicCaptureLine(LPNT to) {
    if (WritePenState()) {
        out_.Opcode(Op::Line);
        out_.Point(pen_);
        out_.Point(to);
    }
    // The pen moves even if the line is invisible, so that the next line starts in the right
    // place.
    pen_ = to;
}

void PicRecorder::PicCaptureRect(const LRCT& box) { WriteShape(Shape::Rect, box); }

void PicRecorder::PicCaptureRoundRect(const LRCT& box, int32_t cornerWidth, int32_t cornerHeight) {
    // Both sizes start at 0 here and in playback, so a first rectangle with zero corners needs no
    // opcode. Height goes before width, as playback reads them.
    if (cornerWidth != cornerWidth_ || cornerHeight != cornerHeight_) {
        cornerWidth_ = cornerWidth;
        cornerHeight_ = cornerHeight;
        out_.Opcode(Op::OvSize);
        out_.Word(cornerHeight);
        out_.Word(cornerWidth);
    }
    WriteShape(Shape::RoundRect, box);
}

void PicRecorder::PicCaptureOval(const LRCT& box) { WriteShape(Shape::Oval, box); }

void PicRecorder::PicCaptureArc(const LRCT& box, LPNT start, LPNT end) {
    const pict::ArcAngles angles = pict::AnglesOfArc(box, {start, end});
    WriteShape(Shape::Arc, box, &angles);
}

void PicRecorder::PicCapturePolygon(std::span<const LPNT> points) {
    // BoundsOf reads the first point, so an empty list must not get that far.
    if (points.empty()) return;
    const auto write = [&](Verb verb) {
        out_.Opcode(pict::ShapeOp(Shape::Polygon, verb));
        // A triangle takes 10 + 3 * 4 = 22 bytes.
        out_.Word(pict::kOutlineHeadSize + points.size() * pict::kPointSize);
        out_.Rect(BoundsOf(points));
        for (const LPNT point : points) out_.Point(point);
    };
    if (WriteFillState()) write(Verb::Fill);
    if (WritePenState()) write(Verb::Frame);
}

void PicRecorder::PicCaptureText(LPNT at, std::string_view text) {
    WriteTextState();
    text = StoredText(text, kMaxTextRun);
    out_.Opcode(Op::LongText);
    out_.Point(at);
    out_.Byte(text.size());
    out_.Text(text);
}

void PicRecorder::PicCaptureTextInRect(LPNT at, EUTLANCHOR anchor, TextBlockFlags flags,
                                       std::string_view text) {
    WriteFillState();
    WritePenState();
    // This comes last because pen, fill and text share one pair of colours in the picture, and the
    // text must find its own there.
    WriteTextState();
    // Playback takes a negative length word to mean text that ends at a NUL, so the length has to
    // fit a signed word.
    text = StoredText(text, kMaxWord);
    BeginOwnComment(OwnComment::TextInRect, 5 * sizeof(uint16_t) + text.size());
    out_.Point(at);
    out_.Word(anchor);
    out_.Word(flags.Bits());
    out_.Word(text.size());
    out_.Text(text);
}

void PicRecorder::PicCaptureBitmap(const LRCT& box, std::span<const uint8_t> data) {
    WriteTextState();
    BeginOwnComment(OwnComment::BitmapHeader, 4 * sizeof(uint16_t) + sizeof(uint32_t));
    // The order is left, top, right, bottom here, unlike in out_.Rect; DrawBitmapPlaceholder reads
    // it the same way.
    for (const int32_t edge : {box.left, box.top, box.right, box.bottom}) out_.Word(edge);
    out_.Long(data.size());
    while (!data.empty()) {
        const size_t size = std::min(data.size(), pict::kBitmapChunkSize);
        // Each chunk is a comment of its own, and the last may be shorter. Empty data leaves just
        // the header.
        BeginOwnComment(OwnComment::BitmapData, size);
        out_.Bytes(data.first(size));
        data = data.subspan(size);
    }
}

void PicRecorder::PicCaptureComment(int kind, std::span<const uint8_t> data) {
    // A short comment has a kind but no size field.
    out_.Opcode(data.empty() ? Op::ShortComment : Op::LongComment);
    out_.Word(kind);
    if (data.empty()) return;
    out_.Word(data.size());
    out_.Bytes(data);
}

bool PicRecorder::WritePenState() {
    // Changes to an invisible pen are not lost: writtenTool_ keeps its old values, and the
    // difference is written once the pen draws again.
    if (tool_.penWidth == 0 || tool_.penKind == PenKind::None) return false;
    WriteColours(tool_.foreColour, tool_.backColour);
    if (Update(writtenTool_.penWidth, tool_.penWidth)) {
        out_.Opcode(Op::PnSize);
        out_.Point({tool_.penWidth, tool_.penWidth});
    }
    if (Update(writtenTool_.penKind, tool_.penKind)) {
        WritePattern(Op::PnPat, pict::AsBrushKind(tool_.penKind));
    }
    if (Update(writtenTool_.mode, tool_.mode)) {
        out_.Opcode(Op::PnMode);
        out_.Word(pict::StoredMode(tool_.mode));
    }
    return true;
}

bool PicRecorder::WriteFillState() {
    if (tool_.brushKind == BrushKind::None) return false;
    WriteColours(tool_.foreColour, tool_.backColour);
    if (Update(writtenTool_.brushKind, tool_.brushKind)) WritePattern(Op::FillPat, tool_.brushKind);
    return true;
}

void PicRecorder::WriteTextState() {
    // The window that plays the picture may have any font, so the first text states face, style,
    // size, angle and colours even where they equal the starting ones.
    if (Update(writtenFont_.face, font_.face, firstText_)) WriteFontFace();
    if (Update(writtenFont_.style, font_.style, firstText_)) {
        out_.Opcode(Op::TxFace);
        out_.Byte((font_.style & kStoredStyles).Bits());
    }
    if (Update(writtenFont_.size, font_.size, firstText_)) {
        out_.Opcode(Op::TxSize);
        out_.Word(font_.size);
    }
    if (Update(writtenFont_.opaque, font_.opaque)) {
        out_.Opcode(Op::TxMode);
        out_.Word(0);
    }
    if (Update(writtenFont_.angle, font_.angle, firstText_)) {
        BeginOwnComment(OwnComment::TextAngle, sizeof(uint16_t));
        out_.Word(font_.angle);
    }
    WriteColours(font_.textColour, font_.backColour, firstText_);
    firstText_ = false;
}

void PicRecorder::WriteFontFace() {
    constexpr uint16_t kFontNumber = 0;
    const std::string_view face = StoredText(font_.face, kMaxFontFaceLength);
    out_.Opcode(Op::FontName);
    // The length covers font number, length byte and name: 2 + 1 + 5 = 8 for a name of five
    // letters.
    out_.Word(sizeof kFontNumber + 1 + face.size());
    out_.Word(kFontNumber);
    out_.Byte(face.size());
    out_.Text(face);

    BeginOwnComment(OwnComment::FontFace, face.size() + 1);
    out_.Text(face);
    out_.Byte('\0');
}

// Other programs read the nearest of the format's colours; this one reads on to the exact one.
void PicRecorder::WriteColours(Colour fore, Colour back, bool always) {
    const auto write = [this](Op op, OwnComment exact, Colour colour) {
        // The exact colour must follow the standard one, since in playback the later of the two
        // wins.
        out_.Opcode(op);
        out_.Long(pict::StoredColour(colour));
        BeginOwnComment(exact, sizeof(uint32_t));
        out_.Long(colour);
    };
    if (Update(writtenTool_.foreColour, fore, always)) {
        write(Op::FgColor, OwnComment::ForeColour, fore);
    }
    if (Update(writtenTool_.backColour, back, always)) {
        write(Op::BkColor, OwnComment::BackColour, back);
    }
}

void PicRecorder::WritePattern(Op op, BrushKind kind) {
    out_.Opcode(op);
    const pict::Pattern pattern = pict::PatternOf(kind);
    // The highest byte goes first, which is how ReadPattern puts the eight rows together again.
    for (int shift = 56; shift >= 0; shift -= 8) out_.Byte(pattern >> shift);
}

void PicRecorder::WriteShape(Shape shape, const LRCT& box, const pict::ArcAngles* angles) {
    LRCT& last = lastBoxes_[pict::BoxedShapeIndex(shape)];
    const auto write = [&](Verb verb) {
        // Tested for each verb anew: after a fill has written the box, the frame finds it
        // unchanged and uses the short opcode. Arc angles are written both times.
        const bool same = IsSameBox(box, last);
        out_.Opcode(pict::ShapeOp(shape, verb, same));
        if (!same) {
            last = box;
            out_.Rect(box);
        }
        if (angles) {
            out_.Word(angles->start);
            out_.Word(angles->sweep);
        }
    };
    if (WriteFillState()) write(Verb::Fill);
    if (WritePenState()) write(Verb::Frame);
}

void PicRecorder::BeginOwnComment(OwnComment kind, size_t payloadSize) {
    out_.Opcode(Op::LongComment);
    out_.Word(kind);
    // The size includes the signature, so callers pass the length of their own data and must then
    // write exactly that many bytes.
    out_.Word(sizeof pict::kSignature + payloadSize);
    out_.Long(pict::kSignature);
}
