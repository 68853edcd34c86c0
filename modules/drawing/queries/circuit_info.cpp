// The information items of the module itself, and of circuits, pages, free texts and pictures.
#include "modules/clients/records.h"
#include "modules/drawing/circuits/open_designs.h"
#include "modules/drawing/circuits/page_windows.h"
#include "modules/drawing/environment/settings.h"
#include "modules/drawing/packaging/packaging_state.h"
#include "modules/drawing/queries/cursor_mode.h"
#include "modules/drawing/queries/info_requests.h"
#include "modules/drawing/selection/hierarchy_queries.h"
#include "modules/drawing/style/fonts.h"

namespace drawing {
namespace {

using namespace info;

// Items are tried in turn. The first for which asks gives a reply ends the chain, and the result
// of that reply is passed up. False at the end means that no item here matched, so a caller can
// use this as the last link of its own chain.
bool GetFontInfo(const WinFont& font, const InfoQuestion& asks) {
    if (auto reply = asks(kFontSize)) return reply(font.size);
    if (auto reply = asks(kFontFace)) return reply(font.face);
    if (auto reply = asks(kFontStyle)) return reply(font.style);
    return false;
}

// Reached from GetCircuitInfo with the circuit's design, so a question put to an inner circuit is
// answered for the design as a whole.
bool GetDesignInfo(const CircuitRec& design, const InfoQuestion& asks) {
    const DesignFlags flags = design.designFlags;
    if (auto reply = asks(kFlatMode)) return reply(flags.Has(DesignFlag::Flat));
    if (auto reply = asks(kPureMode)) return reply(flags.Has(DesignFlag::PureHierarchy));
    // Physical mode has no flag of its own: it is the absence of all the hierarchy mode flags.
    if (auto reply = asks(kPhysicalMode)) return reply(!flags.HasAny(kHierarchyModeFlags));
    if (auto reply = asks(kLoadSubCircuits)) return reply(flags.Has(DesignFlag::LoadSubCircuits));
    // This item and the next are read from the record's general flags, not from designFlags.
    if (auto reply = asks(kRefConLock)) return reply(design.flags.Has(CircuitFlag::RefConLocked));
    if (auto reply = asks(kNeedsSave)) return reply(design.flags.Has(CircuitFlag::NeedsSave));
    if (auto reply = asks(kPackaging)) return reply(IsPackagingOn(design));
    if (auto reply = asks(kCreationTime)) return reply(design.creationTime);
    if (auto reply = asks(kModificationTime)) return reply(design.modificationTime);
    return false;
}

bool GetTextInfo(const MiscTextRec& text, const InfoQuestion& asks) {
    if (auto reply = asks(kText)) return reply(text.text);
    if (auto reply = asks(kLength)) return reply(static_cast<int>(text.text.size()));
    if (auto reply = asks(kAlignment)) return reply(text.alignment);
    if (auto reply = asks(kAnchor)) return reply(text.anchor);
    return GetFontInfo(text.textStyle, asks);
}

}  // namespace

// There may be no current circuit. The circuit item is then null, and the font items describe the
// current attribute font instead of the design's.
bool GetModuleInfo(const InfoQuestion& asks) {
    CircuitRec* current = CurrentCircuit();
    if (auto reply = asks(kDesign)) return reply(ObjectDesign(current));
    if (auto reply = asks(kCircuit)) return reply(current);
    if (auto reply = asks(kPageNumber)) return reply(ObjectPageNumber(current));
    // Answered in grid steps: a spacing of four times kGridStep gives 4.
    if (auto reply = asks(kPinSpacing)) return reply(Settings().pinSpacing / kGridStep);
    if (auto reply = asks(kTool)) return reply(CurrentCursorMode());
    return GetFontInfo(
        current ? current->design->attributeFont : GetCurrentFontInfo(TextKind::Attribute), asks);
}

// Items of the circuit itself come first, and what is left goes to its design. An item added here
// therefore hides one with the same code in GetDesignInfo.
bool GetCircuitInfo(CircuitRec& circuit, const InfoQuestion& asks) {
    if (auto reply = asks(kDesign)) return reply(circuit.ownerDesign);
    // For a circuit this item means the circuit above it, not the circuit itself.
    if (auto reply = asks(kCircuit)) return reply(ParentCircuit(circuit));
    if (auto reply = asks(kPageCount)) return reply(circuit.PageCount());
    if (auto reply = asks(kIsOpen)) return reply(HasOpenWindows(circuit));
    if (auto reply = asks(kPinCount)) return reply(circuit.PortCount());
    if (auto reply = asks(kCircuitSpare)) return reply(0);
    if (auto reply = asks(kLastSelected)) return reply(circuit.lastSelected);
    if (auto reply = asks(kSelectedCount)) return reply(circuit.selectedCount);
    // These are the bits of designFlags. The general flags are not given out as a whole.
    if (auto reply = asks(kFlags)) return reply(circuit.designFlags.Bits());
    if (auto reply = asks(kName, kHierName)) {
        return reply(KeepText(circuit, kFieldHierName, GetCircuitTitle(circuit)));
    }
    if (auto reply = asks(kType)) return reply(circuit.owningType);
    // A circuit answers both codes with its revision, where free texts and pictures answer kToken
    // with a token.
    if (auto reply = asks(kToken, kRevision)) return reply(circuit.revision);
    if (auto reply = asks(kIsLocked)) return reply(circuit.designFlags.Has(DesignFlag::Locked));
    if (auto reply = asks(kParentDevice)) return reply(circuit.parentDevice);
    // The record keeps ownership of the path, and the answer is null if it has none.
    if (auto reply = asks(kFilePath)) return reply(circuit.filePath.get());
    return GetDesignInfo(*circuit.design, asks);
}

// A page may have no circuit. It then answers with a null design and circuit, a page count of 0,
// and as neither locked nor selected.
bool GetPageInfo(PageRec& page, const InfoQuestion& asks) {
    CircuitRec* circuit = page.circuit;
    const PageFlags flags = page.flags;
    if (auto reply = asks(kDesign)) return reply(circuit ? circuit->ownerDesign : nullptr);
    if (auto reply = asks(kCircuit)) return reply(circuit);
    if (auto reply = asks(kPageCount)) return reply(circuit ? circuit->PageCount() : 0);
    if (auto reply = asks(kIsLocked)) {
        return reply(circuit && circuit->designFlags.Has(DesignFlag::Locked));
    }
    if (auto reply = asks(kSelected)) {
        // Compares addresses, so only the current page of the current circuit counts as selected.
        // The current page of another circuit does not.
        return reply(circuit && circuit == CurrentCircuit() &&
                     circuit->Page(circuit->currentPage) == &page);
    }
    // The frame is the area in use on the page; the sheet is an item of its own.
    if (auto reply = asks(kFrame)) return reply(page.usedArea);
    if (auto reply = asks(kSheet)) return reply(page.sheet);
    if (auto reply = asks(kVisibleArea)) return reply(page.visibleArea);
    if (auto reply = asks(kZoneSubdivisions)) return reply(page.zoneSubdivisions);
    if (auto reply = asks(kZoneOrigin)) return reply(page.zoneOrigin);
    if (auto reply = asks(kZoneStep)) return reply(page.zoneStep);
    if (auto reply = asks(kLabelCell)) return reply(page.labelCell);
    if (auto reply = asks(kOutlineFromPrinter))
        return reply(flags.Has(PageFlag::OutlineFromPrinter));
    // Kept the other way round in the flags: a page grows unless FixedSheet is set.
    if (auto reply = asks(kSheetGrows)) return reply(!flags.Has(PageFlag::FixedSheet));
    if (auto reply = asks(kZoneLabelsSwapped)) return reply(flags.Has(PageFlag::ZoneLabelsSwapped));
    if (auto reply = asks(kFlags)) return reply(flags.Bits());
    if (auto reply = asks(kName)) return reply(page.title);
    if (auto reply = asks(kOrientation)) return reply(page.orientation);
    // From here on the answers are fixed. They still go through reply, so the asker gets false,
    // null or an empty value rather than an item that is not known.
    if (auto reply = asks(kIsOpen, kIsDrawn)) return reply(false);
    if (auto reply = asks(kWindow)) return reply(nullptr);
    if (auto reply = asks(kBody)) return reply({});
    return false;
}

// The object must be a free text or a picture: whatever is not a text is read as a picture. Items
// common to both come first, so they are answered before the kind matters.
bool GetMiscItemInfo(Record& object, const InfoQuestion& asks) {
    const MiscItem& item = *object.as<MiscItem>();
    if (auto reply = asks(kFrame)) return reply(item.frame);
    if (auto reply = asks(kFlags)) return reply(item.flags.Bits());
    if (auto reply = asks(kPageNumber)) return reply(item.page);
    if (auto reply = asks(kToken)) return reply(item.token);
    if (auto reply = asks(kIsDrawn)) return reply(true);
    if (auto reply = asks(kIsBusMember, kIsBus, kIsPin)) return reply(false);
    // A text ends here, so asking it for a picture returns false.
    if (const auto* text = object.as<MiscTextRec>()) return GetTextInfo(*text, asks);
    if (auto reply = asks(kPicture)) return reply(object.as<MiscPictRec>()->picture.get());
    return false;
}

}  // namespace drawing
