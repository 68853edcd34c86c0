// Reads a circuit's settings, pages, printer and free texts.
#include <algorithm>

#include "framework/printing/print_control.h"
#include "modules/clients/simulator_events.h"
#include "modules/drawing/circuits/pages.h"
#include "modules/drawing/files/circuit_reader.h"
#include "modules/drawing/style/fonts.h"

namespace drawing {
namespace {

constexpr int kDefaultFontTable = 3;
constexpr int kMaxFontSize = 1000;
constexpr int kMaxScale = 4000;
constexpr int kMaxWindowNumber = 999;
// Compared with the window's top after scaling, so it is in drawing units and not in screen dots.
constexpr int32_t kOlderWindowTop = 1250;

// The last text in the form wins. Without one the result is empty, and ReadFontItem still stores
// it as the face.
std::string ReadFace(FormReader& in) {
    std::string face;
    for (Form form; in.Next(form);) {
        if (form == Form::Text) {
            face = in.Text(form, kMaxFontFaceLength);
        } else {
            in.Skip(form, ReadWarning::InFace);
        }
    }
    return face;
}

WinFont ReadFont(FormReader& in, TextKind kind) {
    // Items that the form leaves out keep their unset values and are not taken from the circuit's
    // present font.
    WinFont font = UnsetTextStyle();
    for (Form form; in.Next(form);) {
        if (!ReadFontItem(in, form, font, kind)) in.Skip(form, ReadWarning::InFont);
    }
    return font;
}

// The used area and the sheet pass through here. The scroll area, window and visible area are kept
// as they were stored.
LRCT Ordered(const LRCT& rect) {
    return LRCT::Spanning({rect.top, rect.left}, {rect.bottom, rect.right});
}

void ReadZones(FormReader& in, PageRec& page) {
    for (Form form; in.Next(form);) {
        if (form == Form::Number) {
            page.zoneSubdivisions = static_cast<int16_t>(in.LastNumber());
        } else if (form == Form::Rect || form == Form::OlderRect) {
            // The rectangle just carries two pairs and is no area. With top 10, left 20, bottom 50
            // and right 60, the origin is {10, 20} and the step is {50, 60}, not the difference of
            // 40.
            const LRCT points = in.Rect();
            page.zoneOrigin = {points.top, points.left};
            page.zoneStep = {points.bottom, points.right};
        } else {
            in.Skip(form, ReadWarning::InZones);
        }
    }
}

void ReadPageFont(FormReader& in, PageRec& page) {
    page.textStyle = UnsetTextStyle();
    for (Form form; in.Next(form);) {
        // The size belongs to the page and not to the font, so it is taken here before
        // ReadFontItem sees the form.
        if (form == Form::Size) {
            page.labelCell = in.Point();
        } else if (!ReadFontItem(in, form, page.textStyle, TextKind::Border)) {
            in.Skip(form, ReadWarning::InPageFont);
        }
    }
}

void ReadPageView(FormReader& in, PageRec& page) {
    // Cleared first, so that a view without a flags form does not keep the page's earlier flags.
    page.flags = {};
    for (Form form; in.Next(form);) {
        switch (form) {
            case Form::Flags:
                page.flags = PageFlags::FromBits(static_cast<uint16_t>(in.Word()));
                break;
            case Form::Scale:
                // A zoom of zero or less is ignored, and the page keeps the one it had.
                if (const int percent = in.Word(); percent > 0) page.zoomPercent = percent;
                break;
            case Form::PageFont: ReadPageFont(in, page); break;
            case Form::Rect:
            case Form::OlderRect: page.outline = in.Rect(); break;
            case Form::Zones: ReadZones(in, page); break;
            default: in.Skip(form, ReadWarning::InPageView);
        }
    }
}

// Earlier files keep the window in screen dots.
void UpdateEarlierPage(PageRec& page) {
    // Each edge is cut to a signed 16-bit number before it is scaled. A stored 65526 thus becomes
    // -10, a window edge just off the screen, and not a huge coordinate.
    LRCT& rect = page.savedWindowRect;
    for (int32_t* edge : {&rect.top, &rect.left, &rect.bottom, &rect.right}) {
        *edge = static_cast<int16_t>(*edge) * kUnitsPerPixel;
    }
    // Top and bottom move by the same amount, which keeps the height. A scaled top of 1000 with
    // bottom 3000 gives a drop of 250, so they become 1250 and 3250. A top of 2000 gives a
    // negative difference, which max turns into no move.
    const int32_t drop = std::max(kOlderWindowTop - rect.top, 0);
    rect.top += drop;
    rect.bottom += drop;
    // The two flags exclude each other here, and the outline from the printer wins.
    if (page.flags.Has(PageFlag::OutlineFromPrinter)) page.flags.Clear(PageFlag::FixedSheet);
}

void ReadPage(FormReader& in, PageRec& page) {
    page.orientation = Orientation::East;
    for (Form form; in.Next(form);) {
        switch (form) {
            case Form::Scale: {
                const int scale = in.Word();
                // Scales outside 1 to kMaxScale fall back to kUnitsPerPixel, so a page that has a
                // scale form never ends up with a zero or negative scale.
                page.scale = scale > 0 && scale <= kMaxScale ? scale : kUnitsPerPixel;
                break;
            }
            case Form::Orientation: page.orientation = ReadOrientation(in); break;
            case Form::Area: page.usedArea = Ordered(in.Rect()); break;
            case Form::Sheet: page.sheet = Ordered(in.Rect()); break;
            case Form::ScrollArea: page.scrollArea = in.Rect(); break;
            case Form::WindowRect: page.savedWindowRect = in.Rect(); break;
            case Form::VisibleArea: page.visibleArea = in.Rect(); break;
            case Form::PageView: ReadPageView(in, page); break;
            case Form::Text: page.title = in.Text(form, kMaxPageTitleLength); break;
            case Form::Position: page.windowNumber = in.Word(); break;
            case Form::Number:
                // Position and Number both set the window number, so the later form wins. A Number
                // outside 1 to kMaxWindowNumber leaves the value alone.
                if (const int32_t n = in.LastNumber(); n > 0 && n <= kMaxWindowNumber) {
                    page.windowNumber = n;
                }
                break;
            default: in.Skip(form, ReadWarning::InPage);
        }
    }
    // This has to wait until the loop is done: the update needs both the window rectangle and the
    // flags of the page view, and the forms may come in either order.
    if (in.Version().kind < FileVersion().kind && !in.Version().HasCurrentDetails()) {
        UpdateEarlierPage(page);
    }
}

// The count has to come before the pages, because a page without a count is skipped. With a count
// of 3 and two pages, both are read and NotAPage is warned of at the end. With a count of 1 and
// three pages, the first is read and the others are skipped without a warning.
void ReadPageList(FormReader& in, CircuitRec& circuit) {
    std::optional<int32_t> count;
    int pagesRead = 0;
    for (Form form; in.Next(form);) {
        if (form == Form::Number && !count) {
            count = in.LastNumber();
            // Zero is a valid count. One that is negative or above kMaxPages is replaced by 1, so
            // that the first page can still be read.
            if (*count >= 0 && *count <= kMaxPages) continue;
            count = 1;
            in.Warn(ReadWarning::BadPageCount);
        } else if (form != Form::Page) {
            in.Skip(form, ReadWarning::NotAPage);
        } else if (pagesRead >= count.value_or(0)) {
            in.Skip(form);
        } else {
            // Pages are numbered from 1. Those the circuit already has are filled first, and a new
            // one is added when the number passes the page count.
            if (++pagesRead > circuit.PageCount()) CctAddPage(circuit);
            ReadPage(in, *circuit.Page(pagesRead));
        }
    }
    if (!count) in.Warn(ReadWarning::NoPageCount);
    // An empty optional compares as less than any number, so a missing count gives just the
    // warning above.
    if (count > pagesRead) in.Warn(ReadWarning::NotAPage);
}

}  // namespace

// False means that the form has not been consumed, and the caller must then read or skip it. This
// lets fonts, page fonts and free texts share the same items.
bool ReadFontItem(FormReader& in, Form form, WinFont& font, TextKind kind) {
    switch (form) {
        case Form::Face: font.face = ReadFace(in); return true;
        case Form::FontSize: font.size = std::clamp<int>(in.Word(), 0, kMaxFontSize); return true;
        case Form::FontStyle:
            font.style = FontStyles::FromBits(static_cast<uint16_t>(in.Word()));
            return true;
        case Form::FontTable:
            // Just the face is taken from the table's font; size and style stay as they are. The
            // kind of text decides which default or current font is asked for.
            font.face = in.Word() == kDefaultFontTable ? GetDefaultFontInfo(kind).face
                                                       : GetCurrentFontInfo(kind).face;
            return true;
        default: return false;
    }
}

void ReadSettings(FormReader& in, CircuitRec& circuit) {
    const bool older = in.IsOlderEdition();
    circuit.designFlags = {};
    for (Form form; in.Next(form);) {
        switch (form) {
            case Form::Flags: circuit.designFlags = DesignFlags::FromBits(in.FlagBits()); break;
            case Form::PageList: ReadPageList(in, circuit); break;
            case Form::AttributeFont:
                CopyFontRec(circuit.attributeFont, ReadFont(in, TextKind::Attribute));
                break;
            case Form::PinFont:
                CopyFontRec(circuit.pinFont, ReadFont(in, TextKind::PinNumber));
                break;
            // Read to get past the form and then dropped, so no font of the circuit changes.
            case Form::SpareFont: ReadFont(in, TextKind::PinNumber); break;
            case Form::PageFont:
                // An older edition is expected to hold page fonts and views among the settings, so
                // they are skipped there without a warning.
                in.Skip(form, older ? ReadWarning::None : ReadWarning::OlderPageFont);
                break;
            case Form::PageView:
                in.Skip(form, older ? ReadWarning::None : ReadWarning::OlderPageView);
                break;
            default: in.Skip(form, ReadWarning::InSettings);
        }
    }
}

void ReadEnvironment(FormReader& in, CircuitRec& circuit) {
    // This speed holds when the form is absent. A stored speed that is not a running one becomes
    // Stop instead, and running speeds above Ooze are brought down to it.
    circuit.sim.speed = EvlSpeed::Run;
    for (Form form; in.Next(form);) {
        switch (form) {
            case Form::Flags: circuit.environmentWord = in.FlagBits(); break;
            case Form::Speed: {
                const auto speed = static_cast<EvlSpeed>(in.Word());
                circuit.sim.speed =
                    IsRunning(speed) ? std::min(speed, EvlSpeed::Ooze) : EvlSpeed::Stop;
                break;
            }
            case Form::Printer: ReadPrinter(in, circuit); break;
            case Form::Zones:
            case Form::SpareWord:
            case Form::SpareLong: in.Skip(form); break;
            default: in.Skip(form, ReadWarning::InEnvironment);
        }
    }
}

void ReadPrinter(FormReader& in, CircuitRec& circuit) {
    const auto record = in.Block(ReadError::BadPrinterRecord);
    // The block has been consumed by now, so leaving early does not disturb the forms that follow.
    if (!record || !in.Version().HasCurrentDetails()) return;
    // A record that is too short leaves the circuit's print settings as they were. From a longer
    // one, the first kPrintRecordSize bytes are used.
    if (record->size() < kPrintRecordSize) {
        return Dialogs().AlertWarning(
            "New printer information has been allocated. Use Print Setup to configure the printer. "
            "If saved, this file cannot be directly read using older versions of Quindarvel. See "
            "the release notes for more information.");
    }
    circuit.printSettings = std::make_unique<PrtControl>();
    // Where the printer is gone, the default one takes over its options.
    circuit.printSettings->PRTRECORDSET(record->first(kPrintRecordSize));
}

void ReadMiscText(FormReader& in, MiscTextRec& text) {
    // Held back until the loop ends, so that a rectangle decides the anchor even when a point
    // comes after it.
    std::optional<LRCT> rect;
    for (Form form; in.Next(form);) {
        if (ReadFontItem(in, form, text.textStyle, TextKind::MiscText)) continue;
        switch (form) {
            case Form::Flags:
                text.flags =
                    MiscFlags::FromBits(static_cast<uint16_t>(in.Word() & kStoredItemFlags));
                break;
            case Form::PageNumber: text.page = in.Word(); break;
            case Form::FontAngle:
                // Angles are cut down to quarter turns within one circle: 45 gives 0, 200 gives
                // 180, and 400 gives 4 quarters, which are limited to 3, so 270.
                text.textStyle.angle = std::clamp(in.Word() / 90, 0, 3) * 90;
                break;
            case Form::Point: text.anchor = in.Point(); break;
            case Form::Rect:
            case Form::OlderRect: rect = in.Rect(); break;
            case Form::Text: text.text = in.Text(form, kMaxValueLength); break;
            default: in.Skip(form, ReadWarning::InMiscText);
        }
    }
    if (rect) text.anchor = {rect->top, rect->left};
}

}  // namespace drawing
