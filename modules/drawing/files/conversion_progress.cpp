/*
 * Turns the events of a conversion into one rising figure. The constructor counts devices and
 * groups and divides the first 7500 points between them; after that, each report adds up the steps
 * of the open groups, the finished groups and the plain devices. Callers pair EnterGroup with
 * LeaveGroup and report steps in between, and the final steps replace the sum with fixed values.
 * Show then keeps the figure from falling and passes it on.
 */
#include "modules/drawing/files/conversion_progress.h"

#include <algorithm>
#include <numeric>

#include "core/debug/trace.h"
#include "modules/clients/records.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/files/older_forms.h"

namespace drawing {
namespace {

constexpr int32_t kGroupsAndDevices = 7500;
constexpr int32_t kConnectionsRepaired = 8500;
constexpr int32_t kPercent = 100;
// Of a group's share, by the step that it has reached; a depth without a step counts as done.
constexpr std::array<int32_t, 6> kStepWeights = {100, 20, 40, 60, 80, 100};
constexpr int32_t kNudge = 50;
constexpr int32_t kMostNudged = 9900;

bool IsGroup(const DeviceRec& device) {
    return device.type->function == Function::SubCircuit && device.conversion &&
           device.conversion->firstMember;
}

// count × whole / of, rounded down; 0 of nothing.
int32_t Share(int32_t count, int32_t whole, int32_t of) {
    // The product needs 64 bits: with a whole of 7500, a count above 286331 would overflow 32.
    return of > 0 ? static_cast<int32_t>(int64_t{count} * whole / of) : 0;
}

}  // namespace

// The reader has made sure that the member links form trees that reach every device, so the
// groups at every depth are the group devices of the list.
ConversionProgress::ConversionProgress(const CircuitRec& circuit, bool shown) : showing_(shown) {
    for (const DeviceRec& device : DevicesOf(circuit)) {
        ++devices_;
        if (IsGroup(device)) ++groups_;
    }
    // Plain devices get a third of what their number would earn, since groups take more work. With
    // 8 plain devices and 2 groups they get 60000 / 30 = 2000, and the groups get 5500. Without
    // groups they get everything.
    plainShare_ = groups_ == 0 ? kGroupsAndDevices
                               : Share(devices_ - groups_, kGroupsAndDevices, 3 * devices_);
    groupShare_ = kGroupsAndDevices - plainShare_;
}

void ConversionProgress::LeaveGroup() {
    depth_ = std::max(depth_ - 1, 0);
    ++groupsDone_;
    groupsPart_ = Share(groupsDone_, groupShare_, groups_);
    Show(InGroupPart() + groupsPart_ + devicesPart_);
}

void ConversionProgress::Step(GroupStep step) {
    // Depth 0 is outside any group, and depths from 10 have no slot in the array.
    if (depth_ >= 1 && depth_ < kDepths) {
        stepAtDepth_[static_cast<size_t>(depth_)] = static_cast<int16_t>(step);
    }
    Show(InGroupPart() + groupsPart_ + devicesPart_);
}

void ConversionProgress::PlainDevice() {
    ++plainDone_;
    const int32_t plainDevices = devices_ - groups_;
    devicesPart_ = Share(plainDone_, plainShare_, plainDevices);
    Show(InGroupPart() + groupsPart_ + devicesPart_);
}

void ConversionProgress::Step(FinalStep step) {
    switch (step) {
        case FinalStep::GroupsConverted: return Show(kGroupsAndDevices);
        case FinalStep::ConnectionsRepaired: return Show(kConnectionsRepaired);
        case FinalStep::DefinitionsCleaned: return Show(kWhole);
    }
}

int32_t ConversionProgress::InGroupPart() const {
    if (depth_ < 1 || depth_ >= kDepths || groups_ < 1) return 0;
    const auto reached = stepAtDepth_.begin() + 1;
    const int32_t weights = std::accumulate(
        reached, reached + depth_, 0,
        [](int32_t sum, int16_t step) { return sum + kStepWeights[static_cast<size_t>(step)]; });
    // Each group is worth 100 weight points. With 2 groups sharing 5500, an outer one at
    // PortsNamed (40) and an inner one at PortsSplit (20) give 60 × 5500 / 200 = 1650.
    return Share(weights, groupShare_, groups_ * kPercent);
}

void ConversionProgress::Show(int32_t total) {
    total = std::clamp(total, 0, kWhole);
    // A sum below the last figure moves it on by 50 instead: 2900 after 3000 shows 3050. The cap
    // keeps such nudges short of the whole.
    if (total < shown_) {
        DBGPRINTINTERNAL("QXConv", "Overflow");
        total = std::min(shown_ + kNudge, kMostNudged);
    }
    shown_ = total;
    if (showing_) Editor().SxmProgressPercent(shown_, kWhole);
}

}  // namespace drawing
