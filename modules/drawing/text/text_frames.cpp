/*
 * Measures texts in the status window and stores the resulting frames in the records of free texts
 * and pins. Free texts are measured at the scale of their page, pin numbers at the normal scale.
 * The pin number functions all end in PlaceNumber, which works out side, anchor, alignment and
 * frame from the device's geometry; those that change what is shown also ask for the old and the
 * new area to be redrawn.
 */
#include "modules/drawing/text/text_frames.h"

#include "framework/windows/win_window.h"
#include "modules/clients/records.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/queries/circuit_walk.h"
#include "modules/drawing/queries/geometry.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/records/error_state.h"
#include "modules/drawing/style/fonts.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrPinWithoutDevice = 10016;
constexpr ErrorCode kErrPinSide = 10017;

constexpr int32_t kMiscTextMargin = 28;

// Leaves the status window with this scale and font selected, so each measurement sets both again.
LRCT MeasureAtScale(int scale, const WinFont& font, LPNT anchor, EUTLANCHOR alignment,
                    std::string_view text, TextBlockFlags flags) {
    WinWindow* window = Editor().StatusWindowGet();
    if (!window) return {};
    window->WINSCALESET(kUnitsPerPixel, scale);
    window->WINFONTSET(font);
    return window->WinSizeTextInRect(anchor, alignment, flags, text);
}

// Offsets are written v first, then h, in drawing units.
struct NumberPlace {
    LPNT offset;  // from the body end of the stub
    EUTLANCHOR alignment;
    int angle = 0;
};

// Upright numbers matter for north and south alone, where the text would otherwise be turned by 90
// degrees. PlaceNumber lets nothing but sides through, so the default case serves the one side not
// named.
NumberPlace PlaceOnSide(Orientation side, bool upright) {
    using enum EUTLANCHOR;
    switch (side) {
        case Orientation::North:
            return upright ? NumberPlace{{14, 0}, BottomLeft}
                           : NumberPlace{{-14, 28}, BottomLeft, 90};
        case Orientation::South:
            return upright ? NumberPlace{{14, 0}, TopLeft} : NumberPlace{{14, 28}, BottomRight, 90};
        case Orientation::West: return {{14, -14}, BottomRight};
        default: return {{14, 14}, BottomLeft};
    }
}

WinFont PinNumberFont(const CircuitRec* design) {
    WinFont font = GetCurrentFontInfo(TextKind::PinNumber);
    // A size of 0 means that the design has no pin font of its own, and the current one stands.
    if (design && design->pinFont.size > 0) CopyFontRec(font, design->pinFont);
    return font;
}

// Places hidden numbers as well, so that their frames are right when they are shown later, but
// updates the extent and redraws only if some number is visible.
void RefreshPinNumbers(DeviceRec& device) {
    bool anyShown = false;
    for (PinRec& pin : PinsOfDevice(device)) {
        PlacePinNumberText(pin);
        anyShown |= !pin.numberText.empty() && !pin.flags.Has(PinFlag::NumberHidden);
    }
    if (!anyShown) return;
    // Taken before the update, so that the redrawn area covers both the old extent and the new
    // one.
    const LRCT oldExtent = device.extent;
    UpdateDeviceExtent(device);
    Editor().SetCircuitUpdate(*device.circuit, device.page, UTLRECTUNION(oldExtent, device.extent));
}

}  // namespace

LRCT MeasureText(const WinFont& font, LPNT anchor, EUTLANCHOR alignment, std::string_view text,
                 TextBlockFlags flags, int margin) {
    const LRCT frame =
        MeasureAtScale(Settings().NormalScale(), font, anchor, alignment, text, flags);
    // Growing an empty frame would turn it into a box of twice the margin around nothing, and
    // callers could no longer tell that there was no measurement.
    return frame.IsEmpty() ? frame : frame.Grown(margin);
}

void ComputeMiscTextFrame(CircuitRec& circuit, MiscTextRec& text) {
    text.frame = {};
    // Leaves before the margin is added, so the frame stays empty; the area is noted all the same.
    if (!Editor().StatusWindowGet()) return NoteObjectArea(circuit, text);
    TextBlockFlags flags;
    flags.Set(TextBlockFlag::Framed, text.flags.Has(MiscFlag::Framed));
    flags.Set(TextBlockFlag::Ruled, text.flags.Has(MiscFlag::Ruled));
    const PageRec* page = circuit.Page(text.page);
    // A text whose page is not found is measured at the normal scale.
    const int scale = page ? page->scale : Settings().NormalScale();
    text.frame =
        MeasureAtScale(scale, text.textStyle, text.anchor, text.alignment, text.text, flags)
            .Grown(kMiscTextMargin);
    NoteObjectArea(circuit, text);
}

// Invalidates the stored frames without measuring them again.
void RedrawDesignTexts(CircuitRec& design) {
    ScanCircuit(*design.design, Visit::Circuits, WalkMode::Everything, [](Record& object) {
        CircuitRec& circuit = *object.as<CircuitRec>();
        for (const MiscTextRec& text : TextsOf(circuit)) {
            Editor().SetCircuitUpdate(circuit, text.page, text.frame);
        }
        return true;
    });
}

namespace {

// Fills in the pin's placement from its device. With `measured`, a frame found there saves the
// measurement, and a new one is kept for later pins; null measures each time.
void PlaceNumber(PinRec& pin, PinNumberFrames* measured) {
    if (!pin.device) return ErrorSet(kErrPinWithoutDevice, &pin);
    const PinGeometry geometry = GetDevicePinGeometry(*pin.device, pin.index);
    const LPNT pixels = Settings().pinTextOffset;
    // A pin drawn without a stub takes the direction its type gives it, if it has a type pin.
    pin.orientation =
        geometry.hasStub || !pin.TypePin() ? geometry.direction : pin.TypePin()->direction;
    pin.numberAnchor =
        geometry.endPoint + LPNT{pixels.v * kUnitsPerPixel, pixels.h * kUnitsPerPixel};
    pin.numberAlignment = EUTLANCHOR::BottomLeft;
    // Cleared before the early returns below, so that a pin without a side or a number does not
    // keep its former frame.
    pin.numberFrame = {};
    if (!IsSide(pin.orientation)) {
        // A stubless pin rightly has no side; any other orientation that is not a side is an
        // error.
        if (!IsStubless(pin.orientation)) ErrorSet(kErrPinSide, &pin);
        return;
    }

    const CircuitRec* design = ObjectDesign(&pin);
    const bool upright = design && design->designFlags.Has(DesignFlag::UprightPinNumbers);
    const NumberPlace place = PlaceOnSide(pin.orientation, upright);
    // For a north pin that is not upright, the anchor moves by -14 in v and 28 in h, and the text,
    // turned by 90 degrees, is held by its bottom left corner. Anchor and alignment are stored
    // even when the number is empty.
    pin.numberAnchor += place.offset;
    pin.numberAlignment = place.alignment;
    if (pin.numberText.empty()) return;
    if (const LRCT* known =
            measured ? measured->Find(design, pin.numberText, place.alignment, place.angle)
                     : nullptr) {
        // Kept frames are relative to the origin. One measured at anchor (100, 200) was stored
        // moved by (-100, -200); for a pin at (300, 50) it is moved by just that.
        pin.numberFrame = known->Moved(pin.numberAnchor);
        return;
    }
    WinFont font = PinNumberFont(design);
    font.angle = place.angle;
    pin.numberFrame = MeasureText(font, pin.numberAnchor, pin.numberAlignment, pin.numberText);
    // An empty frame, as without a status window, does not move with its anchor.
    if (measured && !pin.numberFrame.IsEmpty()) {
        measured->Keep(design, pin.numberText, place.alignment, place.angle,
                       pin.numberFrame.Moved(-pin.numberAnchor));
    }
}

}  // namespace

void PlacePinNumberText(PinRec& pin) { PlaceNumber(pin, nullptr); }

void PlacePinNumberText(PinRec& pin, PinNumberFrames& measured) { PlaceNumber(pin, &measured); }

// The pointer leads into the vector for this text, and a later Keep of the same text may move its
// elements, so use it before then.
const LRCT* PinNumberFrames::Find(const CircuitRec* design, std::string_view text,
                                  EUTLANCHOR alignment, int angle) const {
    const auto found = byText_.find(std::string(text));
    if (found == byText_.end()) return nullptr;
    for (const Measure& measure : found->second) {
        if (measure.design == design && measure.alignment == alignment && measure.angle == angle) {
            return &measure.frame;
        }
    }
    return nullptr;
}

// Does not look for an equal entry; PlaceNumber calls it only after Find has failed.
void PinNumberFrames::Keep(const CircuitRec* design, std::string_view text, EUTLANCHOR alignment,
                           int angle, const LRCT& frame) {
    byText_[std::string(text)].push_back({design, alignment, angle, frame});
}

// Changes the number, its visibility or both, and does nothing when neither would differ. The old
// area is cleared or invalidated before the pin changes, because placing the number overwrites the
// frame that says where it was.
void SetPinNumberText(PinRec& pin, std::string_view text, PinNumberChange change) {
    if (!pin.device) return ErrorSet(kErrPinWithoutDevice, &pin);
    // Cut before the comparison, so that a long text whose beginning is already shown counts as no
    // change.
    text = text.substr(0, kMaxPinNumberLength);
    const bool shown = !pin.flags.Has(PinFlag::NumberHidden);
    if (text == pin.numberText && change.show.value_or(shown) == shown) return;

    DeviceRec& device = *pin.device;
    CircuitRec& circuit = *device.circuit;
    const bool invalidate = change.mode == RedrawMode::Invalidate;
    const bool draw =
        change.mode == RedrawMode::Now && Editor().PageWindowUsable(circuit, device.page);
    if (invalidate) Editor().SetCircuitUpdate(circuit, device.page, pin.numberFrame);
    if (draw) Editor().ClearDeviceArea(circuit, device);

    pin.numberText = std::string(text);
    // With `show` unset this writes the present state back.
    pin.flags.Set(PinFlag::NumberHidden, !change.show.value_or(shown));
    PlacePinNumberText(pin);

    if (invalidate) Editor().SetCircuitUpdate(circuit, device.page, pin.numberFrame);
    if (draw) Editor().DrawDeviceOnPage(circuit, device);
    // The design counts as changed whatever the redraw mode.
    MarkDesignChanged(circuit, ChangeLevel::InstanceData);
    if (change.notify) SxmNotifyDevice(mSxmNotENVIR, device, &circuit);
}

void RefreshPinNumberTexts(CircuitRec& design) {
    ScanCircuit(*design.design, Visit::Devices, WalkMode::Everything, [](Record& device) {
        RefreshPinNumbers(*device.as<DeviceRec>());
        return true;
    });
}

}  // namespace drawing
