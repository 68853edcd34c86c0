// How far the conversion of a design of the older edition has come, out of 10000. Three quarters
// go to its groups and its other devices, by their numbers; the repair of its connections and the
// clean-up of its definitions take the rest.
#pragma once

#include <array>
#include <cstdint>

#include "modules/clients/record.h"

namespace drawing {

class ConversionProgress {
public:
    static constexpr int32_t kWhole = 10000;

    // What is done of the group at the current depth, in order.
    enum class GroupStep : int16_t {
        PortsSplit = 1,
        PortsNamed = 2,
        InnerGroupsConverted = 3,
        PortConnectorsMade = 4,
        Installed = 5,
    };
    // What is done of the design once its groups are.
    enum class FinalStep : int16_t {
        GroupsConverted = -1,
        ConnectionsRepaired = -2,
        DefinitionsCleaned = -3,
    };

    // Counts the devices of the circuit and, through the member links, its groups at every depth.
    // Shown or not, the figures are the same.
    ConversionProgress(const CircuitRec& circuit, bool shown);

    void EnterGroup() { ++depth_; }
    // The group is done with, converted or not.
    void LeaveGroup();
    void Step(GroupStep step);
    void PlainDevice();
    void Step(FinalStep step);

    // The last value given to the progress display.
    int32_t Shown() const { return shown_; }

private:
    static constexpr int kDepths = 10;

    int32_t InGroupPart() const;
    // Never goes back: a value below the last moves the display on a little instead.
    void Show(int32_t total);

    bool showing_;
    int32_t devices_ = 0;
    int32_t groups_ = 0;
    int32_t groupsDone_ = 0;
    int depth_ = 0;
    std::array<int16_t, kDepths> stepAtDepth_ = {};
    int32_t plainDone_ = 0;
    int32_t groupsPart_ = 0;
    int32_t devicesPart_ = 0;
    int32_t shown_ = 0;
    int32_t groupShare_ = 0;
    int32_t plainShare_ = 0;
};

}  // namespace drawing
