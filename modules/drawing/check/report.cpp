/*
 * Turns a finding into a report for the user and carries out the repair if there is one and the
 * user asks for it. ReportFinding drives the rest: RepairFor picks a function by problem, Describe
 * builds the texts, the dialog hook asks, and SelectConcerned selects what the finding points at
 * before the repair runs. A repair that succeeds is noted on the circuit as a structure change;
 * otherwise the circuit gets the ErrorReported flag.
 */
#include <cstdio>

#include "core/util/scope_guard.h"
#include "modules/drawing/attributes/attr_list.h"
#include "modules/drawing/check/findings.h"
#include "modules/drawing/check/structure_check.h"
#include "modules/drawing/circuits/change_queue.h"
#include "modules/drawing/circuits/page_extent.h"
#include "modules/drawing/editing/deletion.h"
#include "modules/drawing/editor_hooks.h"
#include "modules/drawing/environment/module_resources.h"
#include "modules/drawing/selection/selection.h"
#include "modules/drawing/signals/grouping.h"
#include "modules/drawing/signals/joining.h"
#include "modules/drawing/undo/undo.h"
#include "resources/drawing/ids.h"

namespace drawing {
namespace {

using enum Problem;

// Related problems share a message, and the code that Describe prints tells them apart. Those
// without a case are split at MissingPage, 256: BrokenRecord, 68, reads as a structure error and
// HalfOpenPage, 258, as a program error.
int MessageFor(Problem problem) {
    switch (problem) {
        case DeviceOffGrid:
        case SegmentOffGrid: return res::kCheckOffGrid;
        case BusInBus:
        case MemberOfNonBus:
        case MemberLinkOffHead:
        case BreakoutOffBus:
        case BreakoutMemberOffBus:
        case MemberOfOtherBus: return res::kCheckBus;
        case NamesDiffer: return res::kCheckNames;
        case EmptySignal: return res::kCheckEmptySignal;
        case PinWithoutSignal: return res::kCheckPinWithoutSignal;
        case Interaction: return res::kCheckInteraction;
        case MemoryDamaged: return res::kCheckMemory;
        case SignalOnMissingPage:
        case DeviceOnMissingPage: return res::kCheckObjectPage;
        case DuplicateSignalToken:
        case DuplicateDeviceToken: return res::kCheckDuplicateToken;
        case BadPortIndex:
        case DuplicatePort:
        case PortOfOtherDevice:
        case PortOfOtherInstance: return res::kCheckPort;
        case TextOnMissingPage: return res::kCheckTextPage;
        case PictureOnMissingPage: return res::kCheckPicturePage;
        case BadSignalToken:
        case BadDeviceToken: return res::kCheckInvalidToken;
        default: return problem < MissingPage ? res::kCheckStructureError : res::kCheckProgramError;
    }
}

// Joins the signal at a member pin to the bus at the nearest bus pin before it: with a bus pin at
// 3 and members at 4 and 5, index 5 steps back over 4 to 3. InnerPinOffBus is found only for a pin
// that has a signal, so that one is not tested here. The repair fails if the signal at the bus pin
// is no bus.
bool RepairBusMemberPin(CircuitRec& circuit, DeviceRec& device, int index) {
    int busIndex = index - 1;
    while (busIndex > 0 && device.type->Pin(busIndex)->pinType != PinType::Bus) --busIndex;
    const PinRec* busPin = device.Pin(busIndex);
    if (!busPin || !busPin->signal || !busPin->signal->IsBus()) return false;
    JoinBusMemberByName(circuit, *busPin->signal->groupHead, *device.Pin(index)->signal->groupHead);
    return true;
}

using Repair = bool (*)(CircuitRec&, const Finding&);

SignalRec& SignalOf(const Finding& finding) { return *finding.object->as<SignalRec>(); }

// Null means that the user is offered no repair, which includes problems that the step mended as
// it found them, such as MemberOfOtherBus. The lambdas capture nothing, so that they convert to a
// plain function pointer.
Repair RepairFor(Problem problem) {
    switch (problem) {
        case NamesDiffer:
            return [](CircuitRec& circuit, const Finding& finding) {
                RegroupSignal(circuit, SignalOf(finding));
                return true;
            };
        case EmptySignal:
            return [](CircuitRec& circuit, const Finding& finding) {
                DeleteSignal(circuit, SignalOf(finding), RedrawMode::Invalidate);
                return true;
            };
        case MemberNotInChain:
            return [](CircuitRec&, const Finding& finding) {
                SignalRec& head = SignalOf(finding);
                // Puts the head at the front of the bus's chain, with the old first member as its
                // link: a chain A, B becomes head, A, B. MemberNotInChain is found only for a
                // group head that is absent from the chain of its bus, so it is not linked twice.
                head.members = std::exchange(head.bus->groupHead->members, &head);
                return true;
            };
        case InnerPinOffBus:
            return [](CircuitRec& circuit, const Finding& finding) {
                return RepairBusMemberPin(circuit, *finding.object->as<DeviceRec>(), finding.pin);
            };
        case DuplicateSignalToken:
        case BadSignalToken:
        case DuplicateDeviceToken:
        case BadDeviceToken:
            return [](CircuitRec& circuit, const Finding& finding) {
                const bool signals = finding.object->kind == Kind::Signal;
                DoTokenCheck(circuit, signals ? Tokens::OfSignals : Tokens::OfDevices, true);
                UndoClear(circuit);  // It knows the objects by their old tokens.
                return true;
            };
        case SignalOnMissingPage:
            return [](CircuitRec&, const Finding& finding) {
                SignalOf(finding).page = 1;
                NoteObjectArea(SignalOf(finding));
                return true;
            };
        case DeviceOnMissingPage:
            return [](CircuitRec&, const Finding& finding) {
                finding.object->as<DeviceRec>()->page = 1;
                NoteObjectArea(*finding.object);
                return true;
            };
        default: return nullptr;
    }
}

StructureReport Describe(const Finding& finding) {
    const Record* object = finding.object;
    std::string name;
    if (const auto* type = As<DevTypeRec>(object)) name = type->name;
    if (const auto* signal = As<SignalRec>(object)) name = AttrGetName(signal->attributes);
    if (const auto* device = As<DeviceRec>(object)) name = AttrGetName(device->attributes);
    const int page = ObjectPageNumber(object);

    char code[32];
    // The number is padded to four places, so DuplicateSignalToken, 13, gives three blanks and D.
    // An object adds a slash and the low 32 bits of its address as eight digits, which makes 13
    // characters at most.
    const int length =
        std::snprintf(code, sizeof code, "%4X", static_cast<unsigned>(finding.problem));
    if (object) {
        std::snprintf(code + length, sizeof code - static_cast<size_t>(length), "/%08X",
                      static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object)));
    }
    const std::string missing = GetResString(res::kCheckNotAvailable);
    return {.message = GetResString(MessageFor(finding.problem)),
            .code = code,
            .objectName = name.empty() ? missing : name,
            .page = page > 0 ? std::to_string(page) : missing};
}

void SelectDevicesOfType(CircuitRec& circuit, const DevTypeRec& type) {
    for (DeviceRec& device : DevicesOf(circuit)) {
        if (device.type == &type && !device.flags.Has(DeviceFlag::Hidden)) {
            SelectDevice(device, true, RedrawMode::Invalidate);
        }
    }
}

// A type stands for its visible devices in this circuit. It comes before the circuit test, which
// ends the function for an object that does not belong to this circuit.
void SelectConcerned(CircuitRec& circuit, Record* object) {
    if (const auto* type = As<DevTypeRec>(object)) SelectDevicesOfType(circuit, *type);
    if (ObjectCircuit(object) != &circuit) return;
    if (auto* device = object->as<DeviceRec>()) SelectDevice(*device, true, RedrawMode::Invalidate);
    if (auto* signal = object->as<SignalRec>()) SelectSignal(*signal, true, RedrawMode::Invalidate);
}

}  // namespace

void ReportFinding(CircuitRec* circuit, const Finding& finding) {
    // Idle work goes on under the box, and must not open a second one.
    const ScopedValue suspended(StructureCheckSuspended(), true);
    const Repair repair = circuit && finding.object ? RepairFor(finding.problem) : nullptr;
    StructureReport report = Describe(finding);
    report.repairable = repair != nullptr;
    // The box is shown even without a repair. Testing the pointer here keeps `wanted` false in
    // that case, so the call below is never made through null.
    const bool wanted = Dialogs().DoBugSniffBox(report) && repair;
    if (!circuit) return;

    // A repair may free the object.
    SelectConcerned(*circuit, finding.object);
    const bool repaired = wanted && repair(*circuit, finding);
    if (wanted) Dialogs().AlertRes(repaired ? res::kRepairCompleted : res::kRepairFailed);
    if (repaired) {
        MarkDesignChanged(*circuit, ChangeLevel::Structure);
    } else {
        // Also reached when the user declines the repair or none was offered.
        circuit->flags.Set(CircuitFlag::ErrorReported);
    }
}

}  // namespace drawing
