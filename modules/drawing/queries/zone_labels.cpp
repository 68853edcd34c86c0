/*
 * Turns a page coordinate into the letter or number of its zone. The two page functions fill a
 * ZoneAxis from the sheet, ZoneLabel checks and formats, and ZoneIndex counts. An unknown page, a
 * zero step or a coordinate off the sheet gives an empty string.
 */
#include <cstdlib>

#include "modules/clients/circuit_record.h"
#include "modules/drawing/queries/geometry.h"

namespace drawing {
namespace {

struct ZoneAxis {
    int64_t first;
    int64_t last;
    int64_t origin;  // Of the first tick from its edge; 0 for a whole step.
    int64_t step;    // Negative: zones count from the last edge.
    bool lettered;
};

// Counts from 0. With edges 0 and 100, origin 0 and step 25, the first tick is 25: coordinate 10
// gives 0, 60 gives 35 / 25 + 1 = 2. With step -25 the tick is 75, and 60 gives 1.
int64_t ZoneIndex(const ZoneAxis& axis, int64_t coordinate) {
    const bool backwards = axis.step < 0;
    const int64_t spacing = std::abs(axis.step);
    int64_t tick = (backwards ? axis.last : axis.first) + (axis.origin ? axis.origin : axis.step);
    if (tick < axis.first) tick = axis.first + spacing;
    if (tick > axis.last) tick = axis.last - spacing;

    const int64_t distance = backwards ? tick - coordinate : coordinate - tick;
    return distance < 0 ? 0 : distance / spacing + 1;
}

std::string ZoneLabel(const ZoneAxis& axis, int64_t coordinate) {
    // The zero step must be caught here, as ZoneIndex divides by it.
    if (axis.step == 0 || coordinate < axis.first || coordinate > axis.last) return {};
    const int64_t zone = ZoneIndex(axis, coordinate);
    if (!axis.lettered) return std::to_string(zone + 1);

    constexpr int kLetters = 26;
    std::string label = zone < kLetters ? "" : "A";
    label += static_cast<char>('A' + zone % kLetters);
    return label;
}

}  // namespace

std::string PageHorizontalTick(const CircuitRec& circuit, int number, int32_t h) {
    const PageRec* page = circuit.Page(number);
    if (!page) return {};
    return ZoneLabel({page->sheet.left, page->sheet.right, page->zoneOrigin.h, page->zoneStep.h,
                      !page->flags.Has(PageFlag::ZoneLabelsSwapped)},
                     h);
}

std::string PageVerticalTick(const CircuitRec& circuit, int number, int32_t v) {
    const PageRec* page = circuit.Page(number);
    if (!page) return {};
    return ZoneLabel({page->sheet.top, page->sheet.bottom, page->zoneOrigin.v, page->zoneStep.v,
                      page->flags.Has(PageFlag::ZoneLabelsSwapped)},
                     v);
}

}  // namespace drawing
