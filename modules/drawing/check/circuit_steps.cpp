/*
 * Checks a circuit for broken records, one area per step, and returns a Finding with the problem
 * and, where there is one, the object concerned. The event, link and page steps only read and stop
 * at the first problem. CheckTexts and CheckPictures move items as they walk. DoTokenCheck reads
 * or renumbers depending on its repair argument, and a repair returns an empty Finding even if it
 * changed tokens.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "framework/windows/win_window.h"
#include "modules/clients/simulator_events.h"
#include "modules/drawing/check/findings.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/hierarchy/instance_circuits.h"

namespace drawing {
namespace {

using enum Problem;

constexpr int32_t kHighestToken = 0x0FFFFFFF;

// One walk, without a list of the tokens. An invalid token anywhere outweighs a duplicate.
template <typename Range>
Finding FindBadToken(const Range& objects, int32_t counter, Problem invalid, Problem duplicate) {
    TokenTally tally(counter);
    Finding found;
    for (auto& object : objects) {
        const TokenTally::Verdict verdict = tally.Add(object.token);
        if (verdict == TokenTally::Verdict::Invalid) return {invalid, &object};
        // The first duplicate is kept and the walk goes on, since an invalid token may still
        // follow.
        if (verdict == TokenTally::Verdict::Repeated && !found) found = {duplicate, &object};
    }
    return found;
}

template <typename Range>
Finding CheckTokens(const Range& objects, int32_t& counter, Problem invalid, Problem duplicate,
                    bool repair) {
    if (!repair) return FindBadToken(objects, counter, invalid, duplicate);
    int32_t highest = 0;
    std::vector<std::pair<int32_t, typename Range::Element*>> tokens;
    for (auto& object : objects) {
        tokens.emplace_back(object.token, &object);
        highest = std::max(highest, object.token);
        if (object.token >= 0 && object.token <= kHighestToken) continue;
        if (!repair) return {invalid, &object};
        // One invalid token renumbers all objects from 1 in list order, and the counter ends at
        // their count: 5, -1, 5 become 1, 2, 3. This removes duplicates as well, so the second
        // pass is not needed.
        counter = 0;
        for (auto& renumbered : objects) renumbered.token = ++counter;
        return {};
    }

    std::vector<bool> seen(static_cast<size_t>(highest) + 1);
    for (const auto& [token, object] : tokens) {
        if (!seen[static_cast<size_t>(token)]) {
            seen[static_cast<size_t>(token)] = true;
        } else if (repair) {
            // New tokens start above both the counter and the highest token in use, so they cannot
            // meet an existing one. Tokens 4, 7, 4 with counter 5 turn the last into 8 and set the
            // counter to 8; a further duplicate would get 9.
            object->token = counter = std::max(counter, highest) + 1;
        } else {
            return {duplicate, object};
        }
    }
    return {};
}

template <typename Range>
Finding MoveOffMissingPages(CircuitRec& circuit, const Range& items, Problem problem) {
    Finding finding;
    for (MiscItem& item : items) {
        if (item.page <= circuit.PageCount()) continue;
        // The page is set before NoteObjectArea, which thus receives the item on its new page. If
        // several items are moved, the finding names the last.
        item.page = 1;
        NoteObjectArea(circuit, item);
        finding = {problem, &item};
    }
    return finding;
}

}  // namespace

// Tokens index the array directly from 0, so it needs one place more than the counter. A negative
// counter gives a single place.
TokenTally::TokenTally(int32_t counter) : seen_(static_cast<size_t>(std::max(counter, 0)) + 1) {}

TokenTally::Verdict TokenTally::Add(int32_t token) {
    if (token < 0 || token > kHighestToken) return Verdict::Invalid;
    const auto at = static_cast<size_t>(token);
    // At least doubling the size keeps rising tokens from causing a resize each time. With 4
    // places, token 9 needs max(10, 8) = 10.
    if (at >= seen_.size()) seen_.resize(std::max(at + 1, 2 * seen_.size()));
    if (seen_[at]) return Verdict::Repeated;
    seen_[at] = true;
    return Verdict::Fresh;
}

Finding CheckEvents(CircuitRec& circuit) {
    // While a sub-circuit has work to do, its device waits for it in the circuit around it.
    if (auto* parent = As<DeviceRec>(circuit.parentDevice);
        parent && parent->circuit && circuit.sim.next && !parent->circuit->sim.next) {
        return {ParentWithoutEvents, parent};
    }
    // A negative time ends the step before the event list is walked.
    if (circuit.sim.time < 0) return {};
    for (const EvlEvent* event = circuit.sim.next; event; event = event->later) {
        if (event->target && !IsLogicValue(event->target->state->values.historyStart)) {
            return {BadEventTarget, event->target};
        }
        if (event->device && event->device->Source().position.h % kGridStep != 0) {
            return {BadEventDevice, event->device};
        }
    }
    return {};
}

Finding CheckCircuitLinks(CircuitRec& circuit) {
    if (!circuit.design || !circuit.design->IsDesign()) return {BadDesignRoot};
    // An owner design is recognised by being its own owner.
    if (!circuit.ownerDesign || circuit.ownerDesign->ownerDesign != circuit.ownerDesign) {
        return {BadOwnerDesign};
    }
    if (auto* parent = As<DeviceRec>(circuit.parentDevice)) {
        // The device need not point back to the circuit if IsPureHierarchy holds, but the types
        // must match in either case.
        const bool held = parent->subCircuit == &circuit || IsPureHierarchy(circuit);
        if (!held || circuit.owningType != parent->type) return {BadParentDevice, parent};
    }
    if (!circuit.design->fieldTable) return {DesignWithoutFields};
    return {!circuit.IsDesign() && circuit.fieldTable ? SubCircuitWithFields : None};
}

// A circuit without pages passes. The two windows must be both present or both absent, and when
// present each must carry this page as its app data.
Finding CheckFirstPage(CircuitRec& circuit) {
    if (circuit.pages.empty()) return {};
    const PageRec* page = circuit.Page(1);
    if (!page) return {MissingPage};
    if (page->circuit != &circuit) return {PageOfOtherCircuit};
    if (!page->drawingWindow && !page->controlWindow) return {};
    if (!page->drawingWindow || !page->controlWindow) return {HalfOpenPage};
    if (page->drawingWindow->WINAPPDATAGET() != page) return {ForeignDrawingWindow};
    return {page->controlWindow->WINAPPDATAGET() != page ? ForeignControlWindow : None};
}

Finding DoTokenCheck(CircuitRec& circuit, Tokens tokens, bool repair) {
    if (tokens == Tokens::OfSignals) {
        return CheckTokens(SignalsOf(circuit), circuit.lastToken.signals, BadSignalToken,
                           DuplicateSignalToken, repair);
    }
    return CheckTokens(DevicesOf(circuit), circuit.lastToken.devices, BadDeviceToken,
                       DuplicateDeviceToken, repair);
}

Finding CheckSignalTokens(CircuitRec& circuit) {
    return DoTokenCheck(circuit, Tokens::OfSignals, false);
}

Finding CheckDeviceTokens(CircuitRec& circuit) {
    return DoTokenCheck(circuit, Tokens::OfDevices, false);
}

Finding CheckTexts(CircuitRec& circuit) {
    return MoveOffMissingPages(circuit, TextsOf(circuit), TextOnMissingPage);
}

Finding CheckPictures(CircuitRec& circuit) {
    return MoveOffMissingPages(circuit, PicturesOf(circuit), PictureOnMissingPage);
}

}  // namespace drawing
