/*
 * Draws and measures a pin whose frame is a single point, the inner end; the stub, bubble and
 * number are derived from that point, the form and the length. The pin and its list entry refer to
 * each other, the pin by a weak pointer and the entry by `shape`, and SetEntry and the destructor
 * keep the two in step. The number's rectangle is cached, so it has to be measured again with
 * UpdateNumberRect when the number or its place beside the pin changes.
 */
#include "modules/symboleditor/shapes/pin_shape.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "framework/drawing/tool_scope.h"
#include "modules/clients/pin_comment.h"
#include "modules/symboleditor/canvas/symbol_drawing.h"
#include "modules/symboleditor/pins/pin_entry.h"
#include "modules/symboleditor/shapes/font_scope.h"

namespace symboleditor {
namespace {

// A part stores a pin's length in 16 bits.
constexpr int kMostSteps = std::numeric_limits<int16_t>::max() / kGridStep;
// In logical units, and taken horizontally whichever way the pin points.
constexpr int32_t kNumberGap = 15;
constexpr int kPickMargin = 2;  // Pixels.
constexpr int kSelectedExtraWidth = 2;

// A stub without a horizontal part points north or south.
bool IsUpright(PinForm form) { return form.Outwards(1).h == 0; }

LPNT Across(PinForm form, int32_t distance) {
    return IsUpright(form) ? LPNT{0, distance} : LPNT{distance, 0};
}

}  // namespace

LPNT PinForm::Outwards(int32_t distance) const {
    switch (side) {
        case Orientation::North: return {-distance, 0};
        case Orientation::South: return {distance, 0};
        case Orientation::East: return {0, distance};
        default: return {0, -distance};
    }
}

LRCT PinForm::BubbleAt(LPNT innerEnd) const {
    // The centre lies half a step from the inner end towards the body, so the bubble touches the
    // inner end and reaches one full step inwards.
    const LPNT centre = innerEnd - Outwards(kGridStep / 2);
    return LRCT::Spanning(centre, centre).Grown(kGridStep / 2);
}

void PinForm::DrawBodyMark(WinWindow& window, LPNT innerEnd, int32_t reach) const {
    // The body of an inverted pin begins on the far side of the bubble.
    const LPNT onBody = innerEnd - Outwards(family == PinFamily::Inverted ? kGridStep : 0);
    window.WinMoveTo(onBody - Across(*this, reach));
    window.WinDrawLine(onBody + Across(*this, reach));
}

TPinShape::TPinShape(PinForm form, LPNT innerEnd, int steps, const WINTOOL& tool,
                     WinFont numberFont)
    : TGShape(LRCT::Spanning(innerEnd, innerEnd), tool),
      form_(form),
      numberFont_(std::move(numberFont)) {
    // Stored as West, so that Side() agrees with the default branch of Outwards.
    if (!IsSide(form_.side)) form_.side = Orientation::West;
    // The stub of a bus is thickened while drawing, not here.
    tool_.penWidth = 1;
    SetLength(steps);
}

TPinShape::~TPinShape() {
    // A clone remembers the entry without being its shape, so destroying one must not unplace the
    // pin that the entry points to.
    if (PinEntry* entry = Entry(); entry && entry->shape == this) entry->shape = nullptr;
}

PinEntry* TPinShape::Entry() const { return entry_.lock().get(); }

void TPinShape::SetEntry(PinEntry& entry) {
    // The old link is cut before the new one is made. With the other order, setting the same entry
    // again would end with its `shape` null.
    if (PinEntry* former = Entry(); former && former->shape == this) former->shape = nullptr;
    entry_ = entry.weak_from_this();
    entry.shape = this;
    if (Owner()) Owner()->RefreshPin(*this);
}

void TPinShape::SetLength(int steps) { steps_ = std::clamp(steps, 0, kMostSteps); }

std::unique_ptr<TGShape> TPinShape::Clone() const {
    // The copy constructor is private, out of reach of make_unique. The entry's `shape` goes on
    // pointing to the original.
    std::unique_ptr<TPinShape> copy(new TPinShape(*this));
    if (IsBus()) copy->SetLength(form_.UsualSteps());
    return copy;
}

// Nothing but its looks is changed by way of a snapshot.
void TPinShape::RestoreFrom(TGShape& snapshot) { tool_ = snapshot.Tool(); }

LRCT TPinShape::Bounds() const { return LRCT::Spanning(InnerEnd(), OuterEnd()); }

LRCT TPinShape::BoundsWithBubble() const {
    return LRCT::Spanning(InnerEnd() - form_.Outwards(IsInverted() ? kGridStep : 0), OuterEnd());
}

LRCT TPinShape::DrawnRect(const WinWindow& /*window*/) const {
    const LRCT stub = BoundsWithBubble();
    // Leaves room for the body mark, which reaches one grid step to either side, even when it is
    // not drawn.
    const LPNT mark = Across(form_, kGridStep);
    const LRCT marked = LRCT::Spanning(stub.TopLeft() - mark, stub.BottomRight() + mark);
    return UTLRECTUNION(marked.Grown(kUnitsPerPixel), numberRect_);
}

// A pin is picked by its stub alone, not by its number.
LRCT TPinShape::InvalidRect(const WinWindow& window) const {
    // Half the stroke is added across the stub only; the pixel margin below then goes all round.
    const LPNT half = Across(form_, (IsBus() ? kBusPenWidth : 1) * kUnitsPerPixel / 2);
    const LRCT stub = BoundsWithBubble();
    return GrownByPixels(window, LRCT::Spanning(stub.TopLeft() - half, stub.BottomRight() + half),
                         kPickMargin);
}

std::optional<LRCT> TPinShape::ExportRect(const WinWindow& /*window*/) const {
    // Matches what DrawFigure leaves in a stored picture: the bubble, or nothing visible.
    if (!IsInverted()) return std::nullopt;
    return form_.BubbleAt(InnerEnd());
}

bool TPinShape::HitTest(const WinWindow& window, LPNT point) const {
    return InvalidRect(window).Contains(point);
}

void TPinShape::Offset(LPNT by) {
    TGShape::Offset(by);
    // The cached rectangle moves along, which saves measuring the text again.
    numberRect_ = numberRect_.Moved(by);
}

TPinShape::NumberPlace TPinShape::NumberAnchor() const {
    const LPNT before = InnerEnd() - LPNT{0, kNumberGap};
    const LPNT after = InnerEnd() + LPNT{0, kNumberGap};
    // Beside the stub, never across it: an inverted south pin's number goes where a plain one's
    // does.
    switch (form_.side) {
        case Orientation::South: return {after, EUTLANCHOR::TopLeft};
        case Orientation::West: return {before, EUTLANCHOR::BottomRight};
        default: return {after, EUTLANCHOR::BottomLeft};
    }
}

std::string_view TPinShape::Number() const {
    const PinEntry* entry = Entry();
    return entry && !IsBus() ? entry->number : std::string_view();
}

void TPinShape::UpdateNumberRect(WinWindow& window) {
    // Cleared first, so that a pin that has lost its number keeps no stale rectangle.
    numberRect_ = {};
    if (Number().empty()) return;
    // The font must be in place before the text is measured. DrawNumber uses the same font and
    // anchor, so the rectangle fits what it draws.
    const FontScope font(window, numberFont_);
    const NumberPlace place = NumberAnchor();
    numberRect_ = window.WinSizeTextInRect(place.at, place.anchor, {}, Number());
}

void TPinShape::DrawNumber(WinWindow& window) const {
    if (Number().empty()) return;
    const FontScope font(window, numberFont_);
    const NumberPlace place = NumberAnchor();
    window.WinDrawTextInRect(place.at, place.anchor, TextBlockFlag::Transparent, Number());
}

void TPinShape::DrawStub(WinWindow& window) const {
    window.WinMoveTo(InnerEnd());
    window.WinDrawLine(OuterEnd());
}

void TPinShape::DrawHandles(WinWindow& window) const {
    const int width = (IsBus() ? kBusPenWidth : 1) + kSelectedExtraWidth;
    // Drawn with Xor, so a second call takes the highlight away again. It is 3 pixels wide for a
    // plain stub and 5 for a bus.
    const WinToolScope tool(window, {.penWidth = width, .mode = DrawMode::Xor});
    DrawStub(window);
}

void TPinShape::DrawFigure(WinWindow& window, DrawPurpose purpose) const {
    if (purpose == DrawPurpose::Feedback) return;
    const bool storing = purpose == DrawPurpose::Store;
    // The two comments bracket the bubble and are written even when there is none, so a stored pin
    // leaves its pair in any case. The stub and the number stay out of the picture.
    if (storing) window.WINPICTURECOMMENT(kPinCommentOpen, kPinCommentSignature);
    if (IsInverted()) window.WINDRAWOVAL(form_.BubbleAt(InnerEnd()));
    if (storing) {
        window.WINPICTURECOMMENT(kPinCommentClose, kPinCommentSignature);
        return;
    }
    if (IsBus()) {
        WINTOOL thick = tool_;
        thick.penWidth = kBusPenWidth;
        window.WINTOOLSET(thick);
    }
    DrawStub(window);
    if (purpose == DrawPurpose::Carry) form_.DrawBodyMark(window, InnerEnd(), kGridStep);
    DrawNumber(window);
}

}  // namespace symboleditor
