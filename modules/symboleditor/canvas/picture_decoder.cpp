/*
 * Plays a picture into a window whose drawing calls make shapes on the canvas instead of pixels.
 * Comments in the picture bracket the drawing of a pin: what is drawn between them is dropped, and
 * when pasting the opening comment's record yields a pin entry, mostly with a pin shape. Shapes
 * join the drawing as they are read, while the entries gather in a chain of their own. Finish must
 * follow the playing, to append that chain to the pin list and select what was made.
 */
#include "modules/symboleditor/canvas/picture_decoder.h"

#include <algorithm>
#include <utility>

#include "framework/pictures/field_reader.h"
#include "framework/pictures/picture.h"
#include "modules/clients/pin_comment.h"
#include "modules/symboleditor/canvas/edit_window.h"
#include "modules/symboleditor/part/environment.h"
#include "modules/symboleditor/pins/pin_list.h"
#include "modules/symboleditor/shapes/arc_shape.h"
#include "modules/symboleditor/shapes/box_shapes.h"
#include "modules/symboleditor/shapes/line_shape.h"
#include "modules/symboleditor/shapes/poly_shape.h"

namespace symboleditor {
namespace {

constexpr int32_t kAtReadingFrame = 257;
constexpr int32_t kInsetOfLargePictures = 250;
constexpr int32_t kFrameTolerance = 2 * kGridStep;
constexpr size_t kPinRecordSize = 42;
// No picture reaches further.
constexpr int32_t kFarthestPin = 32767 * kLogicalPerPictureUnit;

// What the drawing module says of a placed device's pin.
struct PinRecord {
    PinType pinType;
    Orientation side;
    TypePinFlags flags;
    LPNT innerEnd;
    int32_t length;
    std::string_view number;
    std::string_view name;
};

// Each call takes the next bytes from the reader, and a braced list is evaluated from left to
// right, so the order of the members is the layout of the record. Moving one of them would misread
// all that follow.
PinRecord ReadPinRecord(std::span<const uint8_t> data) {
    pict::FieldReader in(data);
    const auto distance = [&in] {
        // Damaged data could hold any number; the limit bounds what AddPin later adds to the
        // placement.
        return std::clamp(static_cast<int32_t>(in.Long()), -kFarthestPin, kFarthestPin);
    };
    // A text that fills its whole width has no zero byte; find then answers npos, and substr keeps
    // all of it.
    const auto field = [&in](size_t width) {
        const std::string_view text = in.Text(width);
        return text.substr(0, text.find('\0'));
    };
    in.Skip(kPinCommentSignature.size());
    const int type = in.Word();
    return {.pinType = type < kPinTypeCount ? static_cast<PinType>(type) : PinType::Undefined,
            .side = static_cast<Orientation>(in.SignedWord()),
            .flags = TypePinFlags::FromBits(in.Word()),
            .innerEnd = {distance(), distance()},
            .length = distance(),
            .number = field(kMaxPinNumberLength),
            .name = field(kMaxNameLength)};
}

// A side thinner than a pixel shrinks to nothing instead of turning inside out: with top and
// bottom both at 100, bottom stays 100.
LRCT WithoutLastPixel(const LRCT& rect) {
    return {rect.top, rect.left, std::max(rect.top, rect.bottom - kUnitsPerPixel),
            std::max(rect.left, rect.right - kUnitsPerPixel)};
}

// Needs no native window: a picture that is played into it makes shapes instead of pixels.
class TDecodeWin final : public WinWindow {
public:
    TDecodeWin(TEditWin& canvas, DecodeFor purpose, const LRCT& frame, LPNT origin)
        : WinWindow(canvas.WINMODULE(), nullptr, EWINLAYER::Document, EWINNAVIGATE::None),
          canvas_(canvas),
          purpose_(purpose),
          placement_(origin - frame.TopLeft()),
          bounds_(frame.Moved(placement_).Grown(kFrameTolerance)) {
        // Text shapes take the window's current font, so there has to be one before the picture
        // sets its own.
        WINFONTSET(WINFONTDEFAULTGET());
    }

    // Hands over what was read.
    void Finish() {
        SymbolDrawing& drawing = canvas_.Drawing();
        // Entries exist only if AddPin ran, which needs a pin list, so Pins() is not null here.
        if (!pendingEntries_.empty()) drawing.Pins()->Append(std::move(pendingEntries_));
        if (purpose_ != DecodeFor::Pasting) return;
        // Selecting comes after the append, because the drawing tells the pin list only of pins
        // whose entry is already in it.
        for (TGShape* shape : made_) drawing.Select(*shape);
    }

    // Clipping is dropped, so figures that it would have hidden arrive in full; AddIfInside sorts
    // out those that reach too far.
    void WINCLIPSET(std::optional<LRCT> /*clip*/) override {}
    void WinMoveTo(LPNT point) override { pen_ = point; }

    void WinDrawLine(LPNT end) override {
        // The old pen position is the start, and the end becomes the new pen position: a move to A
        // with lines to B and C gives A-B and B-C.
        Add(std::make_unique<LineShape>(std::exchange(pen_, end), end, WINTOOLGET()));
    }
    void WinDrawRect(const LRCT& rect) override {
        AddIfInside(std::make_unique<RectShape>(WithoutLastPixel(rect), WINTOOLGET()));
    }
    void WINDRAWROUNDRECT(const LRCT& rect, int32_t /*width*/, int32_t /*height*/) override {
        AddIfInside(std::make_unique<RoundedRectShape>(WithoutLastPixel(rect), WINTOOLGET()));
    }
    void WINDRAWOVAL(const LRCT& rect) override {
        AddIfInside(std::make_unique<OvalShape>(WithoutLastPixel(rect), WINTOOLGET()));
    }
    void WinDrawArc(const LRCT& rect, LPNT start, LPNT end) override {
        // Only the rectangle loses its last pixel; the start and end points pass unchanged.
        AddIfInside(std::make_unique<ArcShape>(WithoutLastPixel(rect), start, end, WINTOOLGET()));
    }
    void WINDRAWPOLYGON(std::span<const LPNT> points) override {
        if (points.empty()) return;
        Add(std::make_unique<PolyShape>(std::vector(points.begin(), points.end()), WINTOOLGET()));
    }

    void WinDrawText(LPNT baseline, std::string_view text) override {
        const FontMetrics metrics = WINFONTMETRICS();
        // Goes from the baseline up to the top of the text, then turns that point by the font's
        // angle. With the baseline at v 100, leading 2 and ascent 10, the top is at 88 before the
        // turn.
        const LPNT top = baseline - LPNT{metrics.leading + metrics.ascent, 0};
        WinDrawTextInRect(UTLPNTROTATE(top, baseline, WINFONTGET().angle), EUTLANCHOR::TopLeft, {},
                          text);
    }
    void WinDrawTextInRect(LPNT at, EUTLANCHOR anchor, TextBlockFlags /*flags*/,
                           std::string_view text) override {
        // Add would drop the text of a pin as well; testing here spares making the shape.
        if (insidePin_ || text.empty()) return;
        Add(std::make_unique<TextShape>(*this, at, text, TextStyle{WINFONTGET(), anchor},
                                        WINTOOLGET()));
    }

    bool WINPICTURECOMMENT(int kind, std::span<const uint8_t> data) override {
        // The size is tested first, since first() may not ask for more bytes than there are.
        if (data.size() < kPinCommentSignature.size() ||
            !std::ranges::equal(data.first(kPinCommentSignature.size()), kPinCommentSignature)) {
            return false;
        }
        // One flag, not a count: a single closing comment ends the bracket, however many opened
        // it.
        if (kind == kPinCommentClose) insidePin_ = false;
        if (kind != kPinCommentOpen) return false;
        insidePin_ = true;
        // A record of another size, or one met while loading, still opens the bracket, so the
        // pin's lines are skipped although no pin is made.
        if (data.size() == kPinRecordSize && purpose_ == DecodeFor::Pasting &&
            canvas_.Drawing().Pins()) {
            AddPin(ReadPinRecord(data));
        }
        return false;
    }

private:
    void Add(std::unique_ptr<TGShape> shape) {
        // The new shape is offered to the one made just before it. If that one takes it in, the
        // new one is dropped and the list does not grow.
        if (insidePin_ || (!made_.empty() && made_.back()->MergeWith(*shape))) return;
        made_.push_back(&canvas_.Drawing().AddToList(std::move(shape)));
    }

    // Pictures from elsewhere may hold backgrounds and figures that their frame cuts away.
    void AddIfInside(std::unique_ptr<TGShape> shape) {
        // The last pixel is put back before comparing, as the bounds come from the picture's full
        // frame. A shape that just touches the widened bounds is already out.
        const LRCT box = WithLastPixel(shape->Bounds());
        if (box.top > bounds_.top && box.left > bounds_.left && box.bottom < bounds_.bottom &&
            box.right < bounds_.right) {
            Add(std::move(shape));
        }
    }

    void AddPin(const PinRecord& pin) {
        // The bus type is tested first, so it wins even if the side says bus member.
        const PinKind kind = pin.pinType == PinType::Bus          ? PinKind::Bus
                             : pin.side == Orientation::BusMember ? PinKind::BusMember
                                                                  : PinKind::Pin;
        PinEntry& entry = AppendPin(pendingEntries_, kind, pin.name);
        entry.pinType = pin.pinType;
        entry.typePinFlags = pin.flags;
        if (kind != PinKind::Bus) entry.number = pin.number;
        // A bus member gets an entry in the pin list but no shape of its own.
        if (kind == PinKind::BusMember) return;

        // IsInverted is asked after the type and flags have been entered above.
        const PinFamily family = kind == PinKind::Bus ? PinFamily::Bus
                                 : entry.IsInverted() ? PinFamily::Inverted
                                                      : PinFamily::Plain;
        const LPNT at = pin.innerEnd + placement_;
        // Division drops the remainder towards zero: 2.5 steps become 2, and -2.5 become -2. The
        // length below is cut to whole steps in the same way.
        const LPNT onGrid = {at.v / kGridStep * kGridStep, at.h / kGridStep * kGridStep};
        made_.push_back(
            &canvas_.CreatePin({family, pin.side}, onGrid, pin.length / kGridStep, entry));
    }

    TEditWin& canvas_;
    DecodeFor purpose_;
    // With the frame's corner at (100, 40) and the origin at (500, 240) this is (400, 200). It
    // must be declared before bounds_, which is computed from it.
    LPNT placement_;  // From the picture's coordinates to the canvas's.
    LRCT bounds_;
    LPNT pen_;
    bool insidePin_ = false;
    std::vector<TGShape*> made_;
    PinChain pendingEntries_;
};

LPNT PlaceOnCanvas(const TEditWin& canvas, const LRCT& frame) {
    const LRCT client = canvas.WINRECTCLIENTGET();
    // Half of the spare room goes before the picture. In a client area 1000 high, a frame of 400
    // starts 300 down; one of 1200 leaves -200 to spare and starts at the fixed inset.
    const auto inset = [](int32_t spare) { return spare < 0 ? kInsetOfLargePictures : spare / 2; };
    return canvas.GetGrids().SnapToPins(
        client.TopLeft() +
        LPNT{inset(client.Height() - frame.Height()), inset(client.Width() - frame.Width())});
}

}  // namespace

LPNT DecodePicture(TEditWin& canvas, PicPicture& picture, DecodeFor purpose) {
    LRCT frame;
    if (picture.PICRECTGET(frame) != PicResult::Ok) {
        RecordError(KzdError::DecodePicture, kAtReadingFrame);
        return {};
    }
    const LPNT origin = PlaceOnCanvas(canvas, frame);
    TDecodeWin decoder(canvas, purpose, frame, origin);
    decoder.WinDrawPicture(origin, picture);
    // Runs whatever became of the playing, so that shapes and pins read before a break are still
    // handed over.
    decoder.Finish();
    return origin;
}

}  // namespace symboleditor
