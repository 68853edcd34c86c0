// Writes drawing calls down as a picture. A window that is capturing hands its calls on to here.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "core/util/geometry.h"
#include "framework/drawing/font.h"
#include "framework/drawing/tool.h"
#include "framework/pictures/arc_angles.h"
#include "framework/pictures/field_writer.h"

// All coordinates are in picture units. The state of pen, brush and font is written only where it
// differs from what the picture already says, or from the tool with which the recording began.
class PicRecorder {
public:
    // `tool` and `font` are the ones to draw with, and are looked at anew by each call.
    PicRecorder(const LRCT& frame, const WINTOOL& tool, const WinFont& font);

    // Null if the picture has grown too large.
    std::unique_ptr<PicPicture> PicCaptureEnd(TskVornModule* module);

    void PicCaptureClipSet(const std::optional<LRCT>& clip);
    void PicCaptureMoveTo(LPNT to) { pen_ = to; }
    void PicCaptureLine(LPNT to);
    void PicCaptureRect(const LRCT& box);
    void PicCaptureRoundRect(const LRCT& box, int32_t cornerWidth, int32_t cornerHeight);
    void PicCaptureOval(const LRCT& box);
    void PicCaptureArc(const LRCT& box, LPNT start, LPNT end);
    void PicCapturePolygon(std::span<const LPNT> points);
    // Keeps the first 255 characters.
    void PicCaptureText(LPNT at, std::string_view text);
    void PicCaptureTextInRect(LPNT at, EUTLANCHOR anchor, TextBlockFlags flags,
                              std::string_view text);
    void PicCaptureBitmap(const LRCT& box, std::span<const uint8_t> data);
    void PicCaptureComment(int kind, std::span<const uint8_t> data);

private:
    // These two are false, and write nothing, if the tool draws no outline or no fill.
    bool WritePenState();
    bool WriteFillState();
    void WriteTextState();
    void WriteFontFace();
    void WriteColours(Colour fore, Colour back, bool always = false);
    void WritePattern(pict::Op op, BrushKind kind);

    void WriteShape(pict::Shape shape, const LRCT& box, const pict::ArcAngles* angles = nullptr);
    void BeginOwnComment(pict::OwnComment kind, size_t payloadSize);

    const WINTOOL& tool_;
    const WinFont& font_;
    pict::FieldWriter out_;

    WINTOOL writtenTool_;  // Its colours count for texts too.
    WinFont writtenFont_;
    bool firstText_ = true;
    int32_t cornerWidth_ = 0;
    int32_t cornerHeight_ = 0;
    LPNT pen_ = {};
    std::array<LRCT, pict::kBoxedShapeCount> lastBoxes_ = {};
};
