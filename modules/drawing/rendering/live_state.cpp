/*
 * Draws the changing parts of a symbol from the simulator's values and the device's state flag. A
 * table maps the device's function to one method of a painter object, which is built for that
 * single call and takes the window's tool as its starting pen. Shapes come from tables with one
 * entry per orientation, measured from the device's position, a pin's end or the centre of the
 * body. Moving parts are shown by erasing the old position before drawing the new one, and an
 * inverted symbol swaps the two pens. Methods return without drawing when the pins they need are
 * absent.
 */
#include "modules/drawing/rendering/live_state.h"

#include <array>

#include "modules/clients/records.h"
#include "modules/drawing/attributes/object_attributes.h"
#include "modules/drawing/links/simulator_link.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/rendering/style_scope.h"
#include "modules/drawing/style/fonts.h"
#include "modules/drawing/windows/drawing_window.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrSwitchPinSide = 11040;

// A distance within a symbol. The tables below read better with the horizontal part first.
struct Offset {
    int32_t h;
    int32_t v;
};
// Points hold the vertical part first and offsets the horizontal part, so the sum crosses them:
// point {100, 200} plus offset {70, 280} gives {380, 270}.
constexpr LPNT operator+(LPNT point, Offset by) { return {point.v + by.v, point.h + by.h}; }

struct Stroke {
    Offset from;
    Offset to;
};

// North, South, West and East, then the same mirrored.
template <typename T>
using ByOrientation = std::array<T, 8>;

// A blade lies from its pivot to one of two contacts.
struct Blade {
    // The end shared by both positions.
    Offset pivot;
    Offset a;
    Offset b;
};

// Measured from the corner that the next table derives from the common pin. For the first entry of
// both, {-140, 0} plus the pivot {140, 70} is {0, 70}: the pivot lies 70 straight below the pin's
// end. The two tables must be changed together.
constexpr ByOrientation<Blade> kChangeOverBlades = {{
    {{140, 70}, {210, 140}, {70, 140}},
    {{140, 350}, {70, 280}, {210, 280}},
    {{70, 140}, {140, 70}, {140, 210}},
    {{350, 140}, {280, 210}, {280, 70}},
    {{140, 70}, {70, 140}, {210, 140}},
    {{140, 350}, {210, 280}, {70, 280}},
    {{70, 140}, {140, 210}, {140, 70}},
    {{350, 140}, {280, 70}, {280, 210}},
}};
// From the end of the common pin to where those are measured from, by the pin's side.
constexpr std::array<Offset, 4> kChangeOverCorners = {
    {{-140, 0}, {-140, -420}, {0, -140}, {-420, -140}}};

// Contact a is the open position.
constexpr ByOrientation<Blade> kSpstBlades = {{
    {{70, 280}, {0, 140}, {70, 140}},
    {{70, 70}, {140, 210}, {70, 210}},
    {{280, 70}, {140, 140}, {140, 70}},
    {{70, 70}, {210, 0}, {210, 70}},
    {{70, 280}, {140, 140}, {70, 140}},
    {{70, 70}, {0, 210}, {70, 210}},
    {{280, 70}, {140, 0}, {140, 70}},
    {{70, 70}, {210, 140}, {210, 70}},
}};

// A bar and its stem.
using Plunger = std::array<Stroke, 2>;
// The pressed and released tables share their order and origin, because the painter erases the
// entry of one and draws the entry of the other.
constexpr ByOrientation<Plunger> kPressedPlungers = {{
    {{{{210, 140}, {210, 280}}, {{210, 210}, {140, 210}}}},
    {{{{70, 210}, {70, 70}}, {{70, 140}, {140, 140}}}},
    {{{{140, 70}, {280, 70}}, {{210, 140}, {210, 70}}}},
    {{{{210, 210}, {70, 210}}, {{140, 140}, {140, 210}}}},
    {{{{70, 140}, {70, 280}}, {{70, 210}, {140, 210}}}},
    {{{{210, 210}, {210, 70}}, {{210, 140}, {140, 140}}}},
    {{{{140, 210}, {280, 210}}, {{210, 140}, {210, 210}}}},
    {{{{210, 70}, {70, 70}}, {{140, 140}, {140, 70}}}},
}};
constexpr ByOrientation<Plunger> kReleasedPlungers = {{
    {{{{70, 140}, {70, 280}}, {{0, 210}, {70, 210}}}},
    {{{{210, 210}, {210, 70}}, {{210, 140}, {280, 140}}}},
    {{{{140, 210}, {280, 210}}, {{210, 280}, {210, 210}}}},
    {{{{210, 70}, {70, 70}}, {{140, 0}, {140, 70}}}},
    {{{{210, 140}, {210, 280}}, {{210, 210}, {280, 210}}}},
    {{{{70, 210}, {70, 70}}, {{0, 140}, {70, 140}}}},
    {{{{140, 70}, {280, 70}}, {{210, 0}, {210, 70}}}},
    {{{{210, 210}, {70, 210}}, {{140, 280}, {140, 210}}}},
}};

constexpr ByOrientation<Offset> kProbeBaselines = {{{112, 182},
                                                    {126, 182},
                                                    {112, 196},
                                                    {112, 182},
                                                    {126, 182},
                                                    {112, 182},
                                                    {112, 182},
                                                    {112, 196}}};
// From the bottom left corner of the digit's cell.
constexpr ByOrientation<Offset> kHexBaselines = {
    {{28, -14}, {56, -28}, {42, -14}, {28, -28}, {56, -14}, {28, -28}, {42, -28}, {28, -28}}};
// Below the centre.
constexpr ByOrientation<int32_t> kAsciiBaselines = {105, 105, 119, 91, 119, 105, 91, 119};

// From the end of pin 4 to key 0, and from one key to the next in its row and in its column.
struct Keypad {
    // Top left corner of key 0's cell, relative to the end of pin 4.
    Offset first;
    // Added once for each step of key % 4.
    Offset column;
    // Added once for each step of key / 4.
    Offset row;
};
// Key 6 in the first entry is two columns and one row on: {-70, 420} plus {0, -280} plus {140, 0}
// gives {70, 140} from the end of pin 4.
constexpr ByOrientation<Keypad> kKeypads = {{
    {{-70, 420}, {0, -140}, {140, 0}},
    {{-56, -560}, {0, 140}, {-140, 0}},
    {{420, -56}, {-140, 0}, {0, -140}},
    {{-560, -70}, {140, 0}, {0, 140}},
    {{-56, 420}, {0, -140}, {-140, 0}},
    {{-70, -560}, {0, 140}, {140, 0}},
    {{420, -70}, {-140, 0}, {0, 140}},
    {{-560, -56}, {140, 0}, {0, -140}},
}};

// From the centre; each runs to the right or down.
using Digit = std::array<Stroke, 7>;
// The order is that of pins 1 to 7: top, upper right, lower right, bottom, lower left, upper left,
// middle. The painter shortens strokes at both ends and relies on `from` being the left or upper
// one.
constexpr Digit kUprightDigit = {{
    {{-140, -210}, {140, -210}},
    {{140, -210}, {140, 0}},
    {{140, 0}, {140, 210}},
    {{-140, 210}, {140, 210}},
    {{-140, 0}, {-140, 210}},
    {{-140, -210}, {-140, 0}},
    {{-140, 0}, {140, 0}},
}};
// The same pin order with the digit's top at the left, so its right side lies uppermost.
constexpr Digit kLyingDigit = {{
    {{-210, -140}, {-210, 140}},
    {{-210, -140}, {0, -140}},
    {{0, -140}, {210, -140}},
    {{210, -140}, {210, 140}},
    {{0, 140}, {210, 140}},
    {{-210, 140}, {0, 140}},
    {{0, -140}, {0, 140}},
}};

// Added to the edges of the body.
constexpr ByOrientation<LRCT> kLampInsets = {{
    {112, 28, -14, -28},
    {28, 42, -98, -14},
    {42, 112, -14, -14},
    {28, 28, -28, -98},
    {112, 42, -14, -14},
    {28, 28, -98, -28},
    {28, 112, -28, -14},
    {42, 28, -14, -98},
}};

// The position in the string is the numeric value, so values 0 and 7 both give '0', and 1 and 8
// both give '1'. Anything past the thirteen entries gives '?'. A change in the order of EvlValue
// has to be matched here.
char LevelCharacter(EvlValue value) {
    constexpr std::string_view kByValue = "01XZCXX01XCXX";
    const auto index = static_cast<size_t>(value);
    return index < kByValue.size() ? kByValue[index] : '?';
}

// The first letter decides, in either case; any other character, such as the '4' of "470", gives
// black.
Colour LampColour(char initial) {
    switch (initial) {
        case 'R':
        case 'r': return Colour::Red;
        case 'G':
        case 'g': return Colour::Green;
        case 'B':
        case 'b': return Colour::Blue;
        case 'Y':
        case 'y': return Colour::Yellow;
        default: return Colour::Black;
    }
}

LRCT Square(LPNT topLeft, int32_t side) { return LRCT{0, 0, side, side}.Moved(topLeft); }

// Made for one drawing call. `style_` is set up before `tool_` copies the window's tool, and the
// methods derive their pens from that copy, so the window's pen colour at construction is the
// colour of the live parts.
class LivePainter {
public:
    LivePainter(DrawingWindow& window, DeviceRec& device, bool inverted)
        : window_(window),
          device_(device),
          inverted_(inverted),
          style_(window),
          tool_(window.WINTOOLGET()) {}

    // Serves two functions. A Spdt uses pin 3 as its common pin and follows its state flag; a
    // Switch uses pin 1 and follows the level driven there, drawing nothing unless that is low or
    // high.
    void DrawSwitchBlade() {
        const bool spdt = device_.type->function == Function::Spdt;
        const int common = spdt ? 3 : 1;
        if (!device_.Pin(common)) return;
        const EvlValue level = device_.Pin(common)->values->driven;
        if (!spdt && level != EvlValue::Low && level != EvlValue::High) return;
        const PinGeometry pin = GetDevicePinGeometry(device_, common);
        // The direction picks the corner entry, so anything but a device orientation is reported
        // instead of used.
        if (!IsDeviceOrientation(pin.direction)) return ErrorSet(kErrSwitchPinSide, &device_);
        // The remainder drops the mirroring: a mirrored side needs the same corner as the plain
        // one.
        const Offset corner = kChangeOverCorners[static_cast<size_t>(pin.direction) % 4];
        DrawBlade(pin.endPoint + corner, Turned(kChangeOverBlades),
                  spdt ? Closed() : level == EvlValue::Low);
    }

    // Contact a is the open position in this table, hence the negation.
    void DrawSpstBlade() { DrawBlade(device_.position, Turned(kSpstBlades), !Closed()); }

    // The first pass erases the plunger of the other state and the second draws the current one.
    // With the state set, `drawn` false selects the released shape and `drawn` true the pressed
    // one.
    void DrawPushbuttonBlade() {
        for (const bool drawn : {false, true}) {
            for (const Stroke& stroke :
                 Turned(Closed() == drawn ? kPressedPlungers : kReleasedPlungers)) {
                DrawStroke(device_.position, stroke, drawn);
            }
        }
    }

    void DrawProbeValue() {
        if (!device_.Pin(1)) return;
        Clear(Square(device_.position + Offset{56, 56}, 168));
        DrawCharacter(device_.position + Turned(kProbeBaselines), LevelAt(1));
    }

    // Pins 1 to 4 are read as one number. A negative result means there is no usable value and
    // shows as 'X'; 10 shows as 'A'.
    void DrawHexDisplayDigit() {
        if (device_.PinCount() < 4) return;
        const LRCT cell =
            Square(device_.position + (Lying() ? Offset{210, 70} : Offset{70, 210}), 140);
        Clear(cell);
        const int32_t value = CallEvlGetSignalRange(device_, 1, 4);
        // The baseline offset counts from the bottom left of the cell, while the cell itself is
        // placed by its top left.
        DrawCharacter(LPNT{cell.bottom, cell.left} + Turned(kHexBaselines),
                      value < 0 ? 'X' : "0123456789ABCDEF"[value & 0xF]);
    }

    void DrawHexKeyboardKey() {
        // Too few pins are treated like an unreadable value, and no key is marked.
        const int32_t key = device_.PinCount() < 4 ? -1 : CallEvlGetSignalRange(device_, 1, 4);
        if (key < 0) return;
        const auto& [first, column, row] = Turned(kKeypads);
        const LPNT corner = GetDevicePinGeometry(device_, 4).endPoint + first +
                            Offset{column.h * (key % 4), column.v * (key % 4)} +
                            Offset{row.h * (key / 4), row.v * (key / 4)};
        // One pixel smaller on each side, which keeps the mark off the edges of the key's cell.
        const LRCT face = Square(corner, 140).Grown(-kUnitsPerPixel);
        // On paper the key gets an outline. Elsewhere it is inverted, so drawing it twice would
        // remove the mark; the device painter clears a keyboard's body first for that reason.
        window_.print.printing ? window_.WinDrawRect(face) : window_.WINRECTINVERT(face);
    }

    void DrawAsciiDisplayChar() {
        if (device_.PinCount() < 8) return;
        const LPNT centre = Centre();
        Clear(LRCT{-175, -140, 175, 140}.Moved(centre));
        const int32_t code = CallEvlGetSignalRange(device_, 1, 8);
        // An unreadable code shows as a filled dot 70 across in the middle.
        if (code < 0) {
            return DrawDot(LRCT{}.Grown(35).Moved(centre), tool_.foreColour, tool_.foreColour);
        }

        // Codes below 32 appear as a caret and a letter: 13 gives '@' + 13, which is "^M". They
        // use a smaller font, as two characters must fit.
        const bool control = code < ' ';
        const std::string text = control ? std::string{'^', static_cast<char>('@' + code)}
                                         : std::string(1, static_cast<char>(code));
        WinFont font = GetCurrentFontInfo(TextKind::Symbol);
        font.size = control ? 12 : 18;
        font.style = FontStyle::Bold;
        // The font has to be set before the text is measured for centring below.
        style_.SetFont(font, Colour::Foreground);
        window_.WinDrawText(
            centre + Offset{-window_.WINTEXTWIDTH(text) / 2, Turned(kAsciiBaselines)}, text);
    }

    // Pin n controls stroke n, and a device with fewer than seven pins shows just its first
    // strokes. The point is drawn when there are exactly eight pins.
    void DrawSevenSegment() {
        constexpr int32_t kGap = 42;
        constexpr int kPointPin = 8;
        const LPNT centre = Centre();
        const Colour lit = tool_.foreColour;
        // Must differ from the lit colour, or an unknown segment would look lit.
        const Colour unknown = lit == Colour::LightGrey ? Colour::Grey : Colour::LightGrey;
        const auto stateOf = [&](int pin) { return CallEvlGetSignalRange(device_, pin, pin); };
        const auto colourOf = [&](int32_t state) {
            if (state < 0) return unknown;
            // On an inverted body the two colours change places: a segment that is on takes the
            // background colour and one that is off takes the pen colour.
            return (state != 0) != inverted_ ? lit : style_.Background();
        };

        int pin = 0;
        for (const auto& [from, to] : Lying() ? kLyingDigit : kUprightDigit) {
            if (++pin > device_.PinCount()) return;
            // Shortens the stroke by 42 at each end along its own direction, so that neighbours do
            // not touch: the top bar from -140 to 140 is drawn from -98 to 98.
            const LPNT gap = from.h == to.h ? LPNT{kGap, 0} : LPNT{0, kGap};
            window_.WINTOOLSET(style_.Pen(colourOf(stateOf(pin)), 3));
            DrawLineBetween(window_, centre + from + gap, centre + to - gap);
        }
        if (device_.PinCount() != kPointPin) return;
        // An unlit point keeps its outline, so that one sees where it is.
        const int32_t point = stateOf(kPointPin);
        const Colour outline = point < 0 ? unknown : inverted_ ? style_.Background() : lit;
        DrawDot(Square(centre + (Lying() ? Offset{238, 112} : Offset{168, 182}), 56), outline,
                colourOf(point));
    }

    // Lit when pin 1 reads '1' and pin 2 reads '0'; every other pair, unknown or floating levels
    // included, leaves the lamp unlit.
    void DrawLed() {
        if (device_.PinCount() < 2) return;
        const LRCT body = GetDeviceFrame(device_, FramePart::Body);
        const LRCT& inset = Turned(kLampInsets);
        WINTOOL lamp = tool_;
        const std::string_view colour = AttrGetObjValueByNum(device_, kFieldValue);
        // An empty value field keeps the window's pen colour.
        if (!colour.empty()) lamp.foreColour = LampColour(colour.front());
        const bool lit = LevelAt(1) == '1' && LevelAt(2) == '0';
        lamp.brushKind = lit ? BrushKind::Solid : BrushKind::Background;
        window_.WINTOOLSET(lamp);
        // The insets are added to all four edges, so those for bottom and right are negative. With
        // {112, 28, -14, -28}, a body of 280 by 280 at the origin gives a lamp from 112 to 266
        // down and 28 to 252 across.
        window_.WinDrawRect({body.top + inset.top, body.left + inset.left,
                             body.bottom + inset.bottom, body.right + inset.right});
    }

private:
    // Picks the entry for the device's orientation. Plain sides index the table directly; mirrored
    // codes are moved down by 4, so a code of 8 reads entry 4. The index is not checked here:
    // DrawLiveState lets through device orientations only.
    template <typename T>
    const T& Turned(const ByOrientation<T>& table) const {
        const auto code = static_cast<size_t>(device_.orientation);
        return table[IsSide(device_.orientation) ? code : code - 4];
    }
    bool Lying() const { return IsQuarterTurned(device_.orientation); }
    bool Closed() const { return device_.flags.Has(DeviceFlag::State); }
    LPNT Centre() const {
        return UTLRECTANCHORTOPNT(GetDeviceFrame(device_, FramePart::Body), EUTLANCHOR::Centre);
    }

    // The level is the resolved one of the signal's group head, shared by the whole group. A
    // missing pin, or one without a signal, reads as high impedance.
    char LevelAt(int index) const {
        const PinRec* pin = device_.Pin(index);
        return LevelCharacter(pin && pin->signal ? pin->signal->groupHead->state->values.resolved
                                                 : EvlValue::HighZ);
    }

    void Clear(const LRCT& rect) { window_.WINRECTCLEAR(rect, style_.Background()); }

    // Erasing is drawing with the background pen. On an inverted symbol the two pens swap, so a
    // drawn stroke stands out against the inverted body.
    void DrawStroke(LPNT origin, const Stroke& stroke, bool drawn) {
        tool_.penKind = drawn != inverted_ ? PenKind::Solid : PenKind::Background;
        window_.WINTOOLSET(tool_);
        DrawLineBetween(window_, origin + stroke.from, origin + stroke.to);
    }

    // Erases the other position first. Both lines start at the pivot, so the reverse order would
    // leave a hole in the visible blade there.
    void DrawBlade(LPNT origin, const Blade& blade, bool atA) {
        DrawStroke(origin, {blade.pivot, atA ? blade.b : blade.a}, false);
        DrawStroke(origin, {blade.pivot, atA ? blade.a : blade.b}, true);
    }

    // The background brush fills with the tool's back colour, which lets the fill differ from the
    // outline.
    void DrawDot(const LRCT& rect, Colour outline, Colour fill) {
        WINTOOL dot = style_.Pen(outline);
        dot.brushKind = BrushKind::Background;
        dot.backColour = fill;
        window_.WINTOOLSET(dot);
        window_.WINDRAWOVAL(rect);
    }

    void DrawCharacter(LPNT baseline, char character) {
        style_.SetFont(GetCurrentFontInfo(TextKind::Symbol), Colour::Foreground);
        window_.WinDrawText(baseline, {&character, 1});
    }

    DrawingWindow& window_;
    DeviceRec& device_;
    bool inverted_;
    StyleScope style_;
    WINTOOL tool_;
};

// A function without a row has no live parts. Each function should have one row, since the search
// below runs every match.
constexpr struct {
    Function function;
    void (LivePainter::*draw)();
} kLiveDevices[] = {
    {Function::HexKeyboard, &LivePainter::DrawHexKeyboardKey},
    {Function::Switch, &LivePainter::DrawSwitchBlade},
    {Function::Spdt, &LivePainter::DrawSwitchBlade},
    {Function::Spst, &LivePainter::DrawSpstBlade},
    {Function::PushbuttonSpdt, &LivePainter::DrawPushbuttonBlade},
    {Function::Probe, &LivePainter::DrawProbeValue},
    {Function::HexDisplay, &LivePainter::DrawHexDisplayDigit},
    {Function::AsciiDisplay, &LivePainter::DrawAsciiDisplayChar},
    {Function::SevenSegmentDisplay, &LivePainter::DrawSevenSegment},
    {Function::Led, &LivePainter::DrawLed},
};

}  // namespace

// The orientation check has to stay ahead of any painter, because it guards the table lookups.
void DrawLiveState(DrawingWindow& window, DeviceRec& device, bool inverted) {
    if (!IsDeviceOrientation(device.orientation)) return;
    for (const auto& [function, draw] : kLiveDevices) {
        if (function == device.type->function) (LivePainter(window, device, inverted).*draw)();
    }
}

}  // namespace drawing
