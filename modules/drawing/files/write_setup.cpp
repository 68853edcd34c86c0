// Writes attributes, and what a circuit has besides devices and signals.
#include <algorithm>

#include "framework/printing/print_control.h"
#include "modules/drawing/attributes/attr_frames.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/files/write_parts.h"
#include "modules/drawing/queries/notifications.h"
#include "modules/drawing/records/error_state.h"

namespace drawing {
namespace {

constexpr ErrorCode kErrPictureNotCopied = 61442;
constexpr ErrorCode kErrPictureNotConverted = 61443;

// Dead and temporary entries are out whatever is asked for. Otherwise All takes the entry, and the
// other two choices compare the KeepWithInstance flag with the wish: OfInstance needs it set,
// OfDefinition needs it clear, as false then equals false.
bool IsStored(const AttrEntry& entry, Entries which) {
    if (!entry.IsLive() || entry.flags.Has(AttrFlag::Temporary)) return false;
    const bool ofInstance = entry.flags.Has(AttrFlag::KeepWithInstance);
    return which == Entries::All || ofInstance == (which == Entries::OfInstance);
}

void WriteFrames(FormWriter& out, const AttrEntry& entry) {
    const auto list = out.Open(Form::Frames);
    out.Numbers({std::ssize(entry.frames)});
    for (const TextFrame& frame : entry.frames) {
        const auto form = out.Open(Form::Rect);
        out.Word(Form::Alignment, FrameOrientToExternal(frame.alignment));
        out.Word(Form::Orientation, frame.rotation);
        out.Point(Form::Point, frame.anchor);
    }
}

void WriteFace(FormWriter& out, const WinFont& font) {
    if (font.face.empty()) return;
    const auto form = out.Open(Form::Face);
    out.Text(Form::Text, font.face);
}

void WriteFont(FormWriter& out, const WinFont& font) {
    WriteFace(out, font);
    out.Word(Form::FontSize, font.size);
    out.Word(Form::FontStyle, font.style.Bits());
}

// A font with no face, size 0 and no style bits is left out. If one of the three is set, the form
// is written with size and style, even where those are 0.
void WriteCircuitFont(FormWriter& out, Form form, const WinFont& font) {
    if (font.face.empty() && font.size == 0 && font.style.None()) return;
    const auto scope = out.Open(form);
    WriteFont(out, font);
}

void WritePageView(FormWriter& out, const PageRec& page) {
    const auto view = out.Open(Form::PageView);
    out.Word(Form::Flags, page.flags.Bits());
    {
        // The inner braces end the lifetime of zones before the PageFont form is opened, which
        // makes the two forms siblings inside PageView.
        const auto zones = out.Open(Form::Zones);
        out.Numbers({page.zoneSubdivisions});
        out.Numbers(Form::Rect,
                    {page.zoneOrigin.h, page.zoneOrigin.v, page.zoneStep.h, page.zoneStep.v});
    }
    {
        const auto font = out.Open(Form::PageFont);
        out.Point(Form::Size, page.labelCell);
        WriteFont(out, page.textStyle);
    }
    const LRCT& outline = page.outline;
    out.Numbers(Form::Rect, {outline.left, outline.top, outline.right, outline.bottom});
    // WritePage uses the same tag for page->scale; only the enclosing PageView form tells the zoom
    // from it.
    out.Word(Form::Scale, page.zoomPercent);
}

void WritePage(FormWriter& out, PageRec* page, CircuitDetail detail) {
    const auto form = out.Open(Form::Page);
    // The Page form is already open here, so an empty slot still leaves a form and the pages after
    // it keep their place in the list.
    if (!page) return;
    if (Editor().PageHasWindow(*page)) {
        // Has to come before the WindowRect form below, which is filled from
        // page->savedWindowRect.
        Editor().SavePageWindowRect(*page);
        // Numbers below 1 go out as 1: 0 becomes 1, 3 stays 3. A page without a window gets no
        // Position form.
        if (detail.windowNumbers) out.Word(Form::Position, std::max(page->windowNumber, 1));
    }
    out.Text(Form::Text, page->title);
    out.Rect(Form::Area, page->usedArea);
    if (!detail.details) return;
    out.Word(Form::Scale, page->scale);
    out.Word(Form::Orientation, page->orientation);
    out.Rect(Form::Sheet, page->sheet);
    out.Rect(Form::ScrollArea, page->scrollArea);
    out.Rect(Form::WindowRect, page->savedWindowRect);
    out.Rect(Form::VisibleArea, page->visibleArea);
    WritePageView(out, *page);
}

void WriteSettings(FormWriter& out, CircuitRec& circuit, CircuitDetail detail) {
    const auto settings = out.Open(Form::Settings);
    out.Long(Form::Flags, circuit.designFlags.Bits());
    if (detail.details) {
        WriteCircuitFont(out, Form::AttributeFont, circuit.attributeFont);
        WriteCircuitFont(out, Form::PinFont, circuit.pinFont);
    }
    if (circuit.pages.empty()) return;
    const auto list = out.Open(Form::PageList);
    out.Numbers({circuit.PageCount()});
    for (const auto& page : circuit.pages) WritePage(out, page.get(), detail);
}

void WritePrinter(FormWriter& out, const CircuitRec& circuit) {
    if (circuit.printSettings) out.Block(Form::Printer, circuit.printSettings->PRTRECORDGET());
}

void WriteEnvironment(FormWriter& out, const CircuitRec& circuit) {
    const auto form = out.Open(Form::Environment);
    out.Value(Form::Speed, static_cast<int16_t>(circuit.sim.speed));
    WritePrinter(out, circuit);
    out.Long(Form::Flags, circuit.environmentWord);
}

// What other modules keep of the circuit, block by block as they hand it over.
void WriteModuleBlocks(FormWriter& out, CircuitRec& circuit) {
    // Each round asks with a fresh message, so nothing of the previous block can be taken for a
    // new one. The loop ends only on an empty block, so whoever answers must run out of blocks at
    // some point.
    for (;;) {
        SxmNotifyMsg message{.kind = Kind::TimingRecord, .object = &circuit, .argument = &circuit};
        SxmNotifyObject(mSxmNotPACK, Kind::TimingRecord, &circuit, message);
        if (message.block.empty()) return;
        const auto form = out.Open(Form::ModuleData);
        out.Numbers({message.blockId});
        out.Binary(message.block);
    }
}

void WriteMiscItems(FormWriter& out, const CircuitRec& circuit) {
    for (const MiscPictRec& picture : PicturesOf(circuit)) {
        const auto form = out.Open(Form::MiscPicture);
        out.Word(Form::Flags, picture.flags.Bits() & kStoredItemFlags);
        out.Rect(Form::Rect, picture.frame);
        out.Word(Form::PageNumber, picture.page);
        // If there is no picture or it cannot be converted, the item keeps its form with flags,
        // frame and page but has no Picture form.
        WritePicture(out, picture.picture.get());
    }
    for (const MiscTextRec& text : TextsOf(circuit)) {
        const auto form = out.Open(Form::MiscText);
        out.Word(Form::Flags, text.flags.Bits() & kStoredItemFlags);
        out.Point(Form::Point, text.anchor);
        // Not WriteFont: here the style goes before the size, and the angle follows.
        WriteFace(out, text.textStyle);
        out.Word(Form::FontStyle, text.textStyle.style.Bits());
        out.Word(Form::FontSize, text.textStyle.size);
        out.Word(Form::FontAngle, text.textStyle.angle);
        out.Word(Form::PageNumber, text.page);
        out.Text(Form::Text, text.text);
    }
}

}  // namespace

// Shares IsStored with WriteAttributes, so the answer is true exactly when that would write at
// least one form for the same list and choice. An empty list gives false.
bool HasStoredEntries(const AttrList& list, Entries which) {
    return std::any_of(list.begin(), list.end(),
                       [&](const AttrEntry& entry) { return IsStored(entry, which); });
}

void WriteAttributes(FormWriter& out, const AttrList& list, Entries which) {
    for (const AttrEntry& entry : list) {
        if (!IsStored(entry, which)) continue;
        const auto form = out.Open(Form::Attribute);
        if (entry.IsByName()) {
            // The name sits in a form of its own because name and value both use Form::Text.
            const auto field = out.Open(Form::Field);
            out.Text(Form::Text, entry.name);
        } else {
            out.Word(Form::FieldNumber, entry.number);
        }
        out.Long(Form::Flags, entry.flags.Bits() & kStoredAttrFlags);
        // Frames go out only for shown entries known by number, not for those known by name.
        if (entry.IsShown() && !entry.IsByName()) WriteFrames(out, entry);
        out.Text(Form::Text, entry.value);
    }
}

void WritePicture(FormWriter& out, const PicPicture* picture) {
    if (!picture) return;
    // The conversion changes the picture it is called on, so it runs on a copy and the circuit's
    // own picture stays as it was.
    const auto copy = picture->PICDUPLICATE();
    if (!copy) return ErrorSetCode(kErrPictureNotCopied);
    if (copy->PICTRANSMOGRIFY(EPICFORMAT::Macintosh) != PicResult::Ok) {
        return ErrorSetCode(kErrPictureNotConverted);
    }
    // The buffer may be longer than the picture, so only the first PICSIZE bytes are written.
    out.Block(Form::Picture, copy->PICBUFFERGET().first(copy->PICSIZE()));
}

void WriteCircuitSetup(FormWriter& out, CircuitRec& circuit, CircuitDetail detail) {
    // An instance circuit gets only its flags, settings and attributes; the revision, environment,
    // printer, loose items and module blocks are for other circuits.
    const bool objects = !circuit.IsInstance();
    out.Numbers(Form::Flags, {(circuit.flags & kCircuitStoredFlags).Bits()});
    if (objects) out.Long(Form::Revision, circuit.revision);
    if (objects && detail.details) WriteEnvironment(out, circuit);
    WriteSettings(out, circuit, detail);
    WriteAttributes(out, circuit.attributes);
    if (!objects) return;
    if (detail.instanceData && detail.details) WritePrinter(out, circuit);
    WriteMiscItems(out, circuit);
    WriteModuleBlocks(out, circuit);
}

}  // namespace drawing
