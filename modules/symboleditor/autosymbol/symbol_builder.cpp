/*
 * Draws an automatic symbol: a rectangle, the pins along its four sides with their names inside,
 * and the part's name in bold. A builder object serves a single call. It first measures each side
 * and the name in the canvas's own fonts, then derives the body's size, centres the body in the
 * view and places everything relative to the body's top left corner. Measuring has to come first,
 * because the size and all places depend on the pitches, depths and name size that it leaves in
 * the members.
 */
#include "modules/symboleditor/autosymbol/symbol_builder.h"

#include <algorithm>
#include <cstdlib>

#include "framework/controls/cursors.h"
#include "modules/symboleditor/canvas/edit_window.h"

namespace symboleditor {
namespace {

constexpr int32_t kNameInset = 63;  // Between the edge of the body and a pin's name.
constexpr int32_t kLeastMargin = 3 * kGridStep;
constexpr int kNameFontIncrease = 3;

// Cuts a length to whole grid steps by dropping the remainder. The body's sizes add whole steps
// afterwards, which makes up for what is cut off.
int32_t Snapped(int32_t length) { return length / kGridStep * kGridStep; }

bool IsUpright(size_t side) { return side == kLeft || side == kRight; }

// Measuring changes the canvas's font and cursor; both are put back at the end.
class AutoSymBuilder {
public:
    AutoSymBuilder(TEditWin& canvas, std::string_view name, const PerSide<PinChain>& pins)
        : canvas_(canvas),
          name_(name),
          pins_(pins),
          savedFont_(canvas.WINFONTGET()),
          savedCursor_(canvas.WINCURSORGET()) {
        // Font and cursor were saved in the initialiser list, so this change can be undone by the
        // destructor.
        canvas_.WINCURSORSPINSET(kBusyCursors[0], kBusyCursors[1], kBusyCursors[2],
                                 kBusyCursors[3]);
    }
    ~AutoSymBuilder() {
        canvas_.WINFONTSET(savedFont_);
        canvas_.WINCURSORSET(savedCursor_);
    }
    // A copy would put the font and cursor back a second time, perhaps after others had changed
    // them.
    AutoSymBuilder(const AutoSymBuilder&) = delete;
    AutoSymBuilder& operator=(const AutoSymBuilder&) = delete;

    void Build() {
        for (size_t side = 0; side < sides_.size(); ++side) MeasureSide(side);
        MeasureName();
        size_ = {BodyHeight(), BodyWidth()};
        CentreBody();

        canvas_.CreateRect(LRCT::Spanning(origin_, origin_ + size_));
        for (const size_t side : {kLeft, kRight, kTop, kBottom}) PlaceSide(side);
        PlaceName();
    }

private:
    struct Side {
        WinFont font;
        int count = 0;      // Of places: pins, buses and gaps.
        int32_t pitch = 0;  // Between them.
        int32_t depth = 0;  // How far the names reach into the body.

        // With no places this is minus one pitch. FirstPlace then gives a point that PlaceSide
        // doesn't use.
        int32_t FirstToLast() const { return pitch * (count - 1); }
    };

    void MeasureSide(size_t index) {
        Side& side = sides_[index];
        side.font = canvas_.CurrentFont();
        // Names at the top and bottom are turned, so that the text width is in each case the
        // distance a name reaches into the body.
        side.font.angle = IsUpright(index) ? 0 : 90;
        canvas_.WINFONTSET(side.font);

        const int32_t ascent = canvas_.WINFONTMETRICS().ascent;
        // The pitch starts at the pin grid and grows by grid steps until it exceeds the font's
        // ascent, so neighbouring names don't overlap. From one step, with an ascent of two and a
        // half steps, it ends at three.
        side.pitch = std::abs(canvas_.GetGrids().pinSnapSize);
        while (side.pitch <= ascent) side.pitch += kGridStep;
        for (const auto& pin : pins_[index]) {
            // Members of a bus take no place of their own; PlaceSide skips the same kind, so that
            // count and placement agree.
            side.count += pin->kind != PinKind::BusMember;
            side.depth = std::max(side.depth, canvas_.WINTEXTWIDTH(pin->name) + kNameInset);
            canvas_.WINCURSORSPIN();
        }
    }

    void MeasureName() {
        if (name_.empty()) return;
        nameFont_ = canvas_.CurrentFont();
        nameFont_.size += kNameFontIncrease;
        nameFont_.style.Set(FontStyle::Bold);
        canvas_.WINFONTSET(nameFont_);
        const FontMetrics metrics = canvas_.WINFONTMETRICS();
        nameSize_ = {metrics.ascent + metrics.descent, canvas_.WINTEXTWIDTH(name_)};
    }

    // The side with more places decides for both: 5 places at one and 3 at the other give 5
    // pitches.
    int32_t Span(size_t side, size_t opposite) const {
        return std::max(sides_[side].count, sides_[opposite].count) * sides_[side].pitch;
    }
    bool HasTopOrBottomPins() const { return Span(kTop, kBottom) > 0; }
    int32_t ColumnsWidth() const { return sides_[kLeft].depth + sides_[kRight].depth; }

    // Without top or bottom pins the name stands above the rows of side pins, so the two heights
    // are added. Otherwise the name lies between the top and bottom names, and the taller of that
    // stack and the side rows decides.
    int32_t BodyHeight() const {
        const int32_t span = Span(kLeft, kRight);
        if (!HasTopOrBottomPins()) return Snapped(nameSize_.v + span) + 4 * kGridStep;
        const int32_t middle = sides_[kTop].depth + nameSize_.v + sides_[kBottom].depth;
        return middle > span ? Snapped(middle) + 2 * kGridStep : Snapped(span) + 4 * kGridStep;
    }

    // With top or bottom pins the middle needs room of its own between the two columns of names.
    // Without them the part's name is above the columns, and the wider of the two decides.
    int32_t BodyWidth() const {
        if (HasTopOrBottomPins()) {
            return Snapped(ColumnsWidth() + std::max(nameSize_.h, Span(kTop, kBottom))) +
                   2 * kGridStep;
        }
        return ColumnsWidth() + kGridStep < nameSize_.h ? Snapped(nameSize_.h) + 2 * kGridStep
                                                        : Snapped(ColumnsWidth()) + 3 * kGridStep;
    }

    // A body larger than the view would get a negative origin; the least margin keeps it on the
    // page.
    void CentreBody() {
        const LRCT view = canvas_.WINRECTCLIENTGET();
        origin_ = {std::max(kLeastMargin, Snapped(view.top + (view.Height() - size_.v) / 2)),
                   std::max(kLeastMargin, Snapped(view.left + (view.Width() - size_.h) / 2))};
    }

    // The stretch in which the top and bottom pins and the name are centred: the whole width,
    // unless the names at the left and right differ much in length.
    struct Stretch {
        int32_t start;
        int32_t length;
    };
    Stretch Middle() const {
        const bool balanced =
            std::abs(sides_[kLeft].depth - sides_[kRight].depth) <= sides_[kLeft].pitch;
        if (balanced || !HasTopOrBottomPins()) return {0, size_.h};
        return {sides_[kLeft].depth, size_.h - ColumnsWidth()};
    }

    // Side pins are counted from the bottom upwards. In grid steps, a height of 20 without a part
    // name and 5 places at pitch 2 take up 8, leave margins of 6, and put the first pin at 14 and
    // the last at 6.
    LPNT FirstPlace(size_t index) const {
        const int32_t taken = sides_[index].FirstToLast();
        if (IsUpright(index)) {
            const int32_t usable = size_.v - (HasTopOrBottomPins() ? 0 : nameSize_.v);
            return {Snapped(size_.v - (usable - taken) / 2), index == kLeft ? 0 : size_.h};
        }
        const auto [start, length] = Middle();
        const int32_t margin = (length - taken) / 2;
        if (index == kTop) return {0, Snapped(start + margin)};
        return {size_.v, Snapped(start + length - margin)};
    }

    void PlaceSide(size_t index) {
        const Side& side = sides_[index];
        const LPNT step = IsUpright(index) ? LPNT{-side.pitch, 0}
                                           : LPNT{0, index == kTop ? side.pitch : -side.pitch};
        LPNT at = origin_ + FirstPlace(index);
        for (const auto& pin : pins_[index]) {
            if (pin->kind == PinKind::BusMember) continue;
            // A gap draws nothing but still moves on by a step.
            if (pin->kind != PinKind::Gap) PlacePin(*pin, index, at);
            at += step;
        }
    }

    void PlacePin(PinEntry& pin, size_t side, LPNT onBody) {
        PinForm form{pin.kind == PinKind::Bus ? PinFamily::Bus : PinFamily::Plain, kSides[side]};
        if (pin.IsInverted()) form.family = PinFamily::Inverted;
        // An inverted pin begins one grid step outside the body, which leaves room for the bubble.
        const int32_t bubble = pin.IsInverted() ? kGridStep : 0;
        canvas_.CreatePin(form, onBody + form.Outwards(bubble), form.UsualSteps(), pin);

        // Text turned by 90 degrees runs upwards: at the bottom it begins at the edge, at the top
        // it ends there.
        const bool startsAtEdge = side == kLeft || side == kBottom;
        canvas_.CreateText(onBody - form.Outwards(kNameInset),
                           startsAtEdge ? EUTLANCHOR::LeftMiddle : EUTLANCHOR::RightMiddle,
                           pin.name, sides_[side].font);
    }

    void PlaceName() {
        if (name_.empty()) return;
        const auto [start, length] = Middle();
        const LPNT at{nameSize_.v / 2 + sides_[kTop].depth, start + length / 2};
        canvas_.CreateText(origin_ + at, EUTLANCHOR::TopCentre, name_, nameFont_);
    }

    TEditWin& canvas_;
    std::string_view name_;
    const PerSide<PinChain>& pins_;
    WinFont savedFont_;
    int savedCursor_;

    PerSide<Side> sides_;
    WinFont nameFont_;
    LPNT nameSize_;  // Zero without a name.
    LPNT size_;
    LPNT origin_;
};

}  // namespace

void BuildSymbol(TEditWin& canvas, std::string_view name, const PerSide<PinChain>& sides) {
    // The builder is a temporary, so font and cursor are back before this function returns. It
    // only borrows the name and the pins.
    AutoSymBuilder(canvas, name, sides).Build();
}

}  // namespace symboleditor
