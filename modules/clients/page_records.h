// Pages, and the free texts and pictures on them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/util/flags.h"
#include "core/util/geometry.h"
#include "framework/drawing/font.h"
#include "framework/pictures/picture.h"
#include "modules/clients/design_codes.h"
#include "modules/clients/record.h"

class WinWindow;

// A text style that leaves face, size and style to the font of its role.
inline WinFont UnsetTextStyle() {
    WinFont style;
    style.size = 0;
    return style;
}

enum class PageFlag : uint16_t {
    FixedSheet = 0x1,  // The sheet is the outline, and does not grow with the drawing.
    OutlineFromPrinter = 0x2,
    ShowGrid = 0x8,
    ShowBorder = 0x10,
    PrintGrid = 0x20,
    Standard = 0x40,           // Set on every new page; only stored.
    ZoneLabelsSwapped = 0x80,  // Numbers across, letters down.
    Maximised = 0x1000,
    Minimised = 0x2000,
};
using PageFlags = Flags<PageFlag>;

// The union of the areas of the drawn objects of a page, kept up to date by the edits so that the
// page's extent needs no walk over every object. The objects whose area reached the frame's edge
// when it was last found or grown are listed with that area: an object off the edge can go or move
// inward without shrinking the frame, and one on it only where it leaves the edge. Each listed
// object knows its place in the list (PageEdgeSlot), and the list may still hold some that the
// frame has since grown past.
struct PageContentFrame {
    struct OnEdge {
        const Record* object = nullptr;
        LRCT area;
    };

    // How many of the listed objects reach each edge of the frame as it stands, so that the going
    // of one on an edge asks no walk of the list to learn whether another still holds that edge.
    struct EdgeHolders {
        uint32_t top = 0;
        uint32_t left = 0;
        uint32_t bottom = 0;
        uint32_t right = 0;
        bool operator==(const EdgeHolders&) const = default;
    };

    bool known = false;
    LRCT frame = {};
    std::vector<OnEdge> onEdge;
    EdgeHolders holders;
    size_t pruneAt = 0;  // The length at which those off the edge are dropped.
};

struct PageRec : Record {
    static constexpr bool Is(Kind k) { return k == Kind::Page; }
    PageRec() : Record(Kind::Page) {}

    CircuitRec* circuit = nullptr;
    std::string title;
    PageFlags flags;
    Orientation orientation = Orientation::East;  // Of the devices placed next.
    int scale = kUnitsPerPixel;                   // Units per pixel.
    int zoomPercent = 100;                        // For printing.

    LRCT usedArea = {};  // Holds everything on the page.
    PageContentFrame contents;
    LRCT sheet = {};        // The page frame: whole printer pages, bordered by the zone labels.
    LRCT scrollArea = {};   // The sheet and half a printer page all round.
    LRCT outline = {};      // Its edges are exchanged on an axis whose zone step is negative.
    LRCT visibleArea = {};  // What the window shows.

    LPNT zoneOrigin = {};
    LPNT zoneStep = {};   // Negative: zones count from the far edge.
    LPNT labelCell = {};  // The height and width of the border's bands.
    int zoneSubdivisions = 0;
    WinFont textStyle = UnsetTextStyle();  // Of the zone labels.

    WinWindow* drawingWindow = nullptr;
    WinWindow* controlWindow = nullptr;
    int windowNumber = 0;       // From the front, among the design's windows.
    LRCT savedWindowRect = {};  // On the screen; empty if never placed.
    LRCT drawingWindowRect = {};
    LRCT frameClientRect = {};
    LRCT statusRect = {};
    LRCT percentRect = {};
};

enum class MiscFlag : uint16_t {
    Framed = 0x1,
    Ruled = 0x2,       // Texts: a rule between each two lines.
    Background = 0x4,  // Locked: picked only with Control and Shift held.
    BorderItem = 0x8,  // Belongs to the page's set-up, not to the drawing.
    Changed = 0x200,   // Belongs to the undo step being recorded.
    Moving = 0x400,
    Hidden = 0x4000,
    Selected = 0x8000,
};
using MiscFlags = Flags<MiscFlag>;

// What free texts and pictures share.
struct MiscItem : Record {
    static constexpr bool Is(Kind k) { return k == Kind::Picture || k == Kind::Text; }

    MiscFlags flags;
    int32_t token = 0;  // Identifies it in its circuit across edits and undo.
    UndoMarkSlot undoMark;
    PageEdgeSlot pageEdge;
    int page = 1;
    LRCT frame = {};

protected:
    using Record::Record;
};

struct MiscPictRec : MiscItem {
    static constexpr bool Is(Kind k) { return k == Kind::Picture; }
    MiscPictRec() : MiscItem(Kind::Picture) {}

    MiscPictRec* next = nullptr;
    std::unique_ptr<PicPicture> picture;
};

struct MiscTextRec : MiscItem {
    static constexpr bool Is(Kind k) { return k == Kind::Text; }
    MiscTextRec() : MiscItem(Kind::Text) {}

    MiscTextRec* next = nullptr;
    LPNT anchor = {};
    EUTLANCHOR alignment = EUTLANCHOR::TopLeft;
    WinFont textStyle = UnsetTextStyle();
    std::string text;
};
