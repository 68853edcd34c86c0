/*
 * Places parts in rows and joins them by signal and by line. Placing a part joins its pins'
 * signals at once and records a branch for each pin under its net. The lines wait until FinishRow,
 * when the depth of the row is known; each net with branches then gets a trunk and, if it had one
 * in an earlier row, a link to it. next_ holds the place for the next part and rowBottom_ the
 * depth that the trunks must clear. Points are written with the vertical coordinate first.
 */
#include "modules/pld/building/netlist_drawing.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "modules/clients/device_records.h"
#include "modules/clients/drawing_interface.h"
#include "modules/pld/module/busy_cursor.h"

namespace pld {
namespace {

constexpr int kPage = 1;
constexpr int32_t kPageLimit = 31999;
constexpr int32_t kRowWidth = 28000;
constexpr int32_t kMargin = 10 * kGridStep;

// For lengths from zero up: with a grid step of 10, 41 becomes 50 and 40 stays 40.
int32_t UpToGrid(int32_t length) { return (length + kGridStep - 1) / kGridStep * kGridStep; }

// A net's pin, and where its line ends below the row.
struct Branch {
    PinRec* pin;
    int32_t lane;
};

class NetlistDrawing {
public:
    NetlistDrawing(CircuitRec& design, PrimitiveTypes types)
        : design_(design), spare_(std::move(types)) {}

    bool Draw(const std::vector<NetlistPart>& parts) {
        for (const NetlistPart& part : parts) {
            SpinBusyCursor();
            if (next_.h > kRowWidth) FinishRow();
            if (!Place(part)) return false;
        }
        // The last row also needs this call, or its branches would get no lines.
        FinishRow();
        return true;
    }

private:
    struct DrawnNet {
        PinRec* pin = nullptr;
        std::vector<Branch> branches;        // In the present row.
        std::optional<LPNT> lastTrunkStart;  // Its leftmost point, in an earlier row.
        bool reachesMargin = false;
    };

    DevTypeRec* Installed(Primitive primitive) {
        DevTypeRec*& installed = installed_[primitive];
        std::unique_ptr<DevTypeRec>& spare = spare_[primitive];
        if (!installed && spare) {
            installed = SxmInstallType(&design_, *spare);
            // If the design keeps the very object it was given, ownership must leave spare_, or
            // the type would be deleted together with this drawing. If another type comes back,
            // the spare stays owned here.
            if (installed == spare.get()) static_cast<void>(spare.release());
        }
        return installed;
    }

    bool Place(const NetlistPart& part) {
        DevTypeRec* type = Installed(part.primitive);
        if (!type) return false;
        const auto onLeft = [&](const auto& joined) {
            const TypePinRec* pin = type->Pin(joined.first);
            return pin && pin->direction == Orientation::West;
        };
        // Each joined pin on the left needs a lane before the body. Three such pins move the part
        // 10 + 3 = 13 grid steps to the right.
        next_.h +=
            kMargin + kGridStep * static_cast<int32_t>(std::ranges::count_if(part.nets, onLeft));
        DeviceRec* device =
            SxmAddDevice(design_, kPage, *type, PositionFor(*type), Orientation::East,
                         /*join=*/false, RedrawMode::None);
        if (!device) return false;
        if (!part.name.empty() && !SxmSetDevName(*device, part.name, {.show = true})) return false;
        for (const auto& [pin, high] : part.levels) {
            if (!SxmSetSigName(device->Pin(pin), high ? "1" : "0", {.show = true})) return false;
        }
        rowBottom_ = std::max(rowBottom_, device->extent.bottom);
        return JoinPins(*device, part);
    }

    // Once the page is full, parts pile up along its edge.
    LPNT PositionFor(const DevTypeRec& type) const {
        LPNT size = {};
        for (const TypePinRec& pin : type.pins) {
            size = {std::max(size.v, pin.endPoint.v), std::max(size.h, pin.endPoint.h)};
        }
        // The furthest start at which a part of this length still keeps the margin to the page
        // limit. The outer max keeps the start on the page even for a part longer than the page.
        const auto last = [](int32_t length) {
            return std::max(-kPageLimit + kMargin, kPageLimit - length - kMargin) / kGridStep *
                   kGridStep;
        };
        return {std::min(next_.v, last(size.v)), std::min(next_.h, last(size.h))};
    }

    bool JoinPins(DeviceRec& device, const NetlistPart& part) {
        std::vector<std::pair<PinRec*, Net>> pins;
        for (const auto& [index, net] : part.nets) {
            if (!device.Pin(index)) return false;
            pins.emplace_back(device.Pin(index), net);
        }
        // The lower pins take the inner lanes, so that the lines of one part do not cross.
        std::ranges::sort(pins, std::greater(),
                          [](const auto& joined) { return joined.first->WireEnd().v; });

        int32_t left = device.extent.left / kGridStep * kGridStep;
        int32_t right = UpToGrid(device.extent.right);
        for (const auto& [pin, net] : pins) {
            DrawnNet& drawn = nets_[net];
            // The first pin met stands for its net: later pins are joined to it, and lines are
            // added in its name.
            if (!drawn.pin) drawn.pin = pin;
            // Signals are joined here without help from any line, which is why a net stays whole
            // when its lines no longer fit.
            if (drawn.pin->signal != pin->signal &&
                !SxmJoinSigToSig(drawn.pin, pin, {.force = true}))
                return false;
            const bool goesLeft = pin->WireEnd().h < pin->BodyEnd().h;
            // Each pin moves the lane one step further out before using it. If left is at 20
            // steps, the lowest pin on that side gets lane 19 and the next one lane 18.
            drawn.branches.push_back({pin, goesLeft ? left -= kGridStep : right += kGridStep});
        }
        // The next part starts beyond the outermost lane on the right, so lanes of neighbours do
        // not meet.
        next_.h = right;
        return true;
    }

    void FinishRow() {
        int32_t trunk = UpToGrid(rowBottom_);
        for (auto& [net, drawn] : nets_) {
            // nets_ keeps the nets of all rows, so those without a branch in this row are passed
            // over. Each of the others gets a trunk one step below the one before.
            if (!drawn.branches.empty()) DrawTrunk(drawn, trunk += kGridStep);
        }
        next_ = {trunk + kMargin, 0};
        rowBottom_ = next_.v;
    }

    void DrawTrunk(DrawnNet& net, int32_t v) {
        // From left to right, the trunk can be drawn in pieces, each from the last lane reached to
        // the next. The first piece has no length, and DrawLine drops it.
        std::ranges::sort(net.branches, {}, &Branch::lane);
        const LPNT start = {v, net.branches.front().lane};
        LPNT reached = start;
        for (const auto& [pin, lane] : net.branches) {
            const LPNT corner = {pin->WireEnd().v, lane};
            DrawLine(net, pin->WireEnd(), corner);
            DrawLine(net, corner, {v, lane});
            DrawLine(net, reached, {v, lane});
            reached.h = lane;
        }
        net.branches.clear();
        LinkRows(net, start);
    }

    void LinkRows(DrawnNet& net, LPNT start) {
        if (net.lastTrunkStart) {
            LPNT above = *net.lastTrunkStart;
            // A net takes a margin lane only when it reaches its second row: the first such net
            // gets the lane at -11 steps, the next at -12. The old trunk is then extended out to
            // that lane.
            if (!std::exchange(net.reachesMargin, true)) {
                above.h = marginLane_ -= kGridStep;
                DrawLine(net, *net.lastTrunkStart, above);
            }
            const LPNT corner = {start.v, above.h};
            DrawLine(net, above, corner);
            DrawLine(net, corner, start);
            // From now on the net's last point lies in its margin lane, so a third row continues
            // straight down from there.
            start = corner;
        }
        net.lastTrunkStart = start;
    }

    void DrawLine(const DrawnNet& net, LPNT from, LPNT to) {
        for (const int32_t coordinate : {from.v, from.h, to.v, to.h}) {
            // Once set, pageFull_ is not cleared, so after the first coordinate beyond the limit
            // no further line is drawn for any net.
            pageFull_ |= std::abs(coordinate) > kPageLimit;
        }
        if (!pageFull_ && from != to) SxmAddLine(net.pin, from, to, /*testEnds=*/true);
    }

    CircuitRec& design_;
    PrimitiveTypes spare_;
    std::map<Primitive, DevTypeRec*> installed_;
    std::map<Net, DrawnNet> nets_;
    LPNT next_ = {};
    int32_t rowBottom_ = 0;
    int32_t marginLane_ = -kMargin;
    bool pageFull_ = false;
};

}  // namespace

bool DrawNetlist(CircuitRec& design, const std::vector<NetlistPart>& parts, PrimitiveTypes types) {
    return NetlistDrawing(design, std::move(types)).Draw(parts);
}

}  // namespace pld
