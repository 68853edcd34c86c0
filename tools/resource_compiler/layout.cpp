/*
 * Measures a tree of boxes from the leaves up, then hands out the real room from the root down.
 * Both passes go through GridOf, which turns a container's children into column and row tracks, so
 * boxes are placed by the same numbers that sized them. Overlays count towards the measured size
 * of a cell but take no track of their own. The outcome leaves through the pointers in
 * Box::result, so those must stay valid until Arrange returns.
 */
#include "tools/resource_compiler/layout.h"

#include <algorithm>

namespace resources {
namespace {

// The height of a push button: a cell taller than this is no single line of controls.
constexpr int kTallestLine = 26;

// One row or column of a container's grid.
struct Track {
    int extent = 0;
    bool grows = false;
};

struct Grid {
    std::vector<Track> columns, rows;
};

Grid GridOf(const Box& box) {
    const size_t count = box.children.size();
    size_t across = count;
    if (box.kind == Box::Kind::Column) across = 1;
    if (box.kind == Box::Kind::Table) across = box.columns;
    if (count == 0) return {};

    // Rounds up: five children in a table of two columns get (5 + 1) / 2 = 3 rows. The return
    // above keeps a row without children from dividing by zero.
    Grid grid{std::vector<Track>(across), std::vector<Track>((count + across - 1) / across)};
    for (size_t i = 0; i < count; ++i) {
        const Box& child = box.children[i];
        const Size size = Measure(child);
        Track& column = grid.columns[i % across];
        Track& row = grid.rows[i / across];
        column = {std::max(column.extent, size.width), column.grows || child.growsAcross};
        row = {std::max(row.extent, size.height), row.grows || child.growsDown};
    }

    if (box.kind == Box::Kind::ButtonRow) {
        const int widest = std::ranges::max(grid.columns, {}, &Track::extent).extent;
        for (Track& column : grid.columns) column.extent = column.grows ? column.extent : widest;
    }
    // Some column must take the spare width here, or the children would stop short of the right
    // edge. A row has the same need downwards, so its only track takes the spare height.
    if (box.kind == Box::Kind::Column || box.kind == Box::Kind::Table) {
        if (std::ranges::none_of(grid.columns, &Track::grows)) grid.columns.back().grows = true;
    } else {
        grid.rows.front().grows = true;
    }
    return grid;
}

int Extent(const std::vector<Track>& tracks, int gap) {
    int sum = 0;
    for (const Track& track : tracks) sum += track.extent + gap;
    return tracks.empty() ? 0 : sum - gap;
}

// Returns the room that no track took.
int ShareSpareRoom(std::vector<Track>& tracks, int gap, int room) {
    int spare = std::max(0, room - Extent(tracks, gap));
    auto takers = static_cast<int>(std::ranges::count_if(tracks, &Track::grows));
    for (Track& track : tracks) {
        if (!track.grows) continue;
        // Dividing by the takers still left spreads the remainder: 10 pixels over three tracks
        // become 3, 3 and 4.
        const int share = spare / takers--;
        track.extent += share;
        spare -= share;
    }
    return spare;
}

Size MeasureAlone(const Box& box) {
    const Grid grid = GridOf(box);
    const int width = Extent(grid.columns, box.gap) + 2 * box.padding.sides;
    const int height = Extent(grid.rows, box.gap) + box.padding.top + box.padding.bottom;
    return {std::max(width, box.least.width), std::max(height, box.least.height)};
}

void ArrangeChildren(const Box& box, const Place& place) {
    Grid grid = GridOf(box);
    const int unused = ShareSpareRoom(grid.columns, box.gap, place.width - 2 * box.padding.sides);
    ShareSpareRoom(grid.rows, box.gap, place.height - box.padding.top - box.padding.bottom);
    // Room that no column took pushes a button row to the right edge.
    const int indent = box.padding.sides + (box.kind == Box::Kind::ButtonRow ? unused : 0);

    auto child = box.children.begin();
    int top = place.top + box.padding.top;
    for (const Track& row : grid.rows) {
        int left = place.left + indent;
        for (const Track& column : grid.columns) {
            if (child == box.children.end()) return;
            // A copy can be changed freely, as its result pointer still reaches the same Place.
            Box sized = *child++;
            if (box.kind == Box::Kind::ButtonRow) sized.fillsWidth = true;
            Arrange(sized, {left, top, column.extent, row.extent});
            left += column.extent + box.gap;
        }
        top += row.extent + box.gap;
    }
}

}  // namespace

Size Measure(const Box& box) {
    Size size = MeasureAlone(box);
    for (const Box& overlay : box.overlays) {
        const Size other = Measure(overlay);
        size = {std::max(size.width, other.width), std::max(size.height, other.height)};
    }
    return size;
}

void Arrange(const Box& box, const Place& cell) {
    // Leaves the overlays out, since a larger one must not stretch the box it shares a cell with.
    const Size size = MeasureAlone(box);
    Place place = cell;
    if (!box.fillsWidth) place.width = size.width;
    if (!box.fillsHeight) {
        place.height = size.height;
        // A label 17 pixels high moves down by 4 in a cell of 26 pixels, and by the same 4 in a
        // cell of 100, where it stays beside the first line.
        place.top += std::max(0, std::min(cell.height, kTallestLine) - size.height) / 2;
    }
    if (box.result) *box.result = place;
    ArrangeChildren(box, place);
    for (const Box& overlay : box.overlays) Arrange(overlay, cell);
}

}  // namespace resources
