/*
 * Turns a list of signal names into a breakout device type, or finds an installed one that
 * matches. MakeBreakoutType parses and checks the list, searches, and only then draws, lays the
 * pins and installs. Picture and pins are worked out separately from the same bounds and spacing,
 * so a change to the geometry of one must be made in the other. Pin 1 is the bus, and the members
 * follow in list order.
 */
#include "modules/drawing/dialogs/breakout_type.h"

#include <algorithm>

#include "framework/windows/win_window.h"
#include "modules/clients/records.h"
#include "modules/drawing/dialogs/alerts.h"
#include "modules/drawing/dialogs/signal_list_text.h"
#include "modules/drawing/editing/construction.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/style/fonts.h"
#include "modules/drawing/text/text_frames.h"
#include "modules/drawing/types/type_list.h"

namespace drawing {
namespace {

constexpr int kMaxSymbolHeight = 30000;

// FindBreakoutType tells the spacing of a type by this length: 8 members two grid steps apart give
// 7 * 2 + 1 = 15 grid steps.
int BreakoutBusPinLength(int members, int spacing) { return (members - 1) * spacing + kGridStep; }

DevTypeRec* FindBreakoutType(const std::vector<std::string>& names, int spacing) {
    const int count = static_cast<int>(names.size());
    for (DevTypeRec* type : InstalledTypes()) {
        // The pin count is tested first because std::equal takes the pins after the bus to be as
        // many as the names. The same names in another order do not match.
        if (type->function == Function::Breakout && type->PinCount() == count + 1 &&
            type->pins[0].stubLength == BreakoutBusPinLength(count, spacing) &&
            std::equal(
                names.begin(), names.end(), type->pins.begin() + 1,
                [](const std::string& name, const TypePinRec& pin) { return name == pin.name; })) {
            return type;
        }
    }
    return nullptr;
}

// Long enough to carry the widest name.
int MemberPinLength(const CircuitRec& design, const std::vector<std::string>& names) {
    const WinFont font = design.attributeFont.size > 0 ? design.attributeFont
                                                       : GetCurrentFontInfo(TextKind::Attribute);
    int32_t widest = 0;
    for (const std::string& name : names) {
        const LRCT frame = MeasureText(font, {}, EUTLANCHOR::TopLeft, name);
        widest = std::max(widest, frame.right - frame.left);
    }
    // A width already on the grid still gains a step: 2.5 steps become 3, and 3 become 4.
    return std::max(2 * kGridStep, (widest / kGridStep + 1) * kGridStep);
}

// One slanting line for each member.
std::unique_ptr<PicPicture> MakeBreakoutPic(const LRCT& bounds, int spacing) {
    WinWindow* window = Editor().StatusWindowGet();
    if (!window || !window->WinPictureCaptureStart(bounds)) return nullptr;
    window->WINTOOLSET(WINTOOLSYSTEMGET());
    // Runs once for each member, from v = (count - 1) * spacing + width down to v = width. The
    // right ends land at (count - 1) * spacing down to 0, where the member pins are laid.
    for (int32_t v = bounds.bottom; v >= bounds.right; v -= spacing) {
        window->WinMoveTo({v, 0});
        window->WinDrawLine({v - bounds.right, bounds.right});
    }
    return window->WINPICTURECAPTURESTOP();
}

void LayPin(TypePinRec& pin, std::string_view name, Orientation direction, LPNT end, int length) {
    pin.name = name;
    pin.direction = direction;
    pin.endPoint = end;
    pin.stubLength = static_cast<int16_t>(length);
}

}  // namespace

DevTypeRec* MakeBreakoutType(CircuitRec& circuit, std::string_view signalList) {
    const std::vector<std::string> names = ParseSignalList(signalList);
    if (names.empty() || names.size() >= kMaxListedSignals) return nullptr;
    const int count = static_cast<int>(names.size());
    const int spacing = Settings().busPinSpacing;
    if (spacing * count > kMaxSymbolHeight) {
        AlertText("Breakout symbol too large");
        return nullptr;
    }
    if (DevTypeRec* known = FindBreakoutType(names, spacing)) return known;

    const int32_t width = std::min(spacing, 4 * kGridStep);
    const LRCT bounds = {
        .top = 0, .left = 0, .bottom = (count - 1) * spacing + width, .right = width};
    std::unique_ptr<PicPicture> picture = MakeBreakoutPic(bounds, spacing);
    // The picture comes first, so a failed capture leaves no half-made type.
    DevTypeRec* type = picture ? NewDeviceType("Breakout", count + 1, Function::Breakout) : nullptr;
    if (!type) return nullptr;
    type->flags.Set(TypeFlag::OmitFromReports);
    type->picture = std::move(picture);
    type->symbolRect = bounds;
    type->pins[0].pinType = PinType::Bus;
    // End plus length comes to bounds.bottom, the left end of the lowest slant.
    LayPin(type->pins[0], "Bus", Orientation::South, {width - kGridStep, 0},
           BreakoutBusPinLength(count, spacing));
    const int length = MemberPinLength(*circuit.design, names);
    int index = 1;
    for (const std::string& name : names) {
        // Pin() counts from 1, so the members start at 2. Three names get heights of 2, 1 and 0
        // times the spacing.
        ++index;
        LayPin(*type->Pin(index), name, Orientation::East, {(count - index + 1) * spacing, width},
               length);
    }
    TypeChecksumReset(*type);
    return InstallUserType(circuit.design, *type);
}

}  // namespace drawing
