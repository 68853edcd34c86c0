// What the structure check can find, the steps that look for it, and the report.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "modules/clients/records.h"

namespace drawing {

// The numbers appear in the report. Pending error codes are reported as problems too.
enum class Problem : uint16_t {
    None = 0,
    DeviceOffGrid = 1,
    SignalWithoutPinList = 3,
    BadPinNetValue = 4,
    PinNotListed = 5,
    BadNetValue = 8,
    SegmentOffGrid = 9,
    PinNotInSlot = 10,
    BadEventTarget = 11,
    BadEventDevice = 12,
    DuplicateSignalToken = 13,
    EmptyPinSlot = 14,
    DuplicateDeviceToken = 15,
    BadLastPin = 16,
    BadGroupHead = 17,
    BadTypePinCount = 18,
    BusInBus = 19,
    MemberOfNonBus = 20,
    UnorderedEnds = 21,
    DeviceTypeNotInstalled = 22,
    SignalOnMissingPage = 23,
    Interaction = 24,
    NamesDiffer = 25,
    MemberLinkOffHead = 26,
    BreakoutOffBus = 27,
    BreakoutMemberOffBus = 28,
    GroupInTwoBuses = 29,
    MemberOfOtherBus = 30,
    BadPinIndex = 31,
    EmptySignal = 32,
    InstanceWithoutDefinition = 34,
    InstanceOutOfDate = 35,
    PinWithoutSignal = 36,
    ForeignStub = 37,
    TypeWithoutSerial = 38,
    BadPortIndex = 39,
    TypeWithoutSymbol = 40,
    MemoryDamaged = 43,
    DeviceOnMissingPage = 44,
    DeviceOfOtherCircuit = 45,
    SubCircuitOfOtherDevice = 46,
    SubCircuitOfOtherDesign = 47,
    SubCircuitWithoutPorts = 48,
    DuplicatePort = 49,
    ParentWithoutEvents = 54,
    ConnectorWithoutPorts = 55,
    BadPinKind = 59,
    BadSegmentKind = 60,
    BadDesignRoot = 61,
    DesignWithoutFields = 62,
    SubCircuitWithFields = 63,
    PortOfOtherDevice = 66,
    PortOfOtherInstance = 67,
    BrokenRecord = 68,
    BadSignalBackLink = 69,
    ListedGroupMember = 70,
    MemberLinkOffBus = 71,
    DefinitionWithoutDesign = 73,
    BadOwnerDesign = 75,
    SubCircuitOfOtherType = 76,
    BadParentDevice = 77,
    ClosedDefinitionHeld = 78,
    DefinitionKeptInstance = 79,
    NetWithoutDriver = 80,
    BadSignalToken = 84,
    BadDeviceToken = 85,
    MemberNotInChain = 86,
    InnerPinOffBus = 87,
    MissingPage = 256,
    PageOfOtherCircuit = 257,
    HalfOpenPage = 258,
    ForeignDrawingWindow = 259,
    ForeignControlWindow = 260,
    TypeWithTwoContents = 261,
    TypeWithStrayContents = 262,
    TextOnMissingPage = 264,
    PictureOnMissingPage = 266,
};

struct Finding {
    Problem problem = Problem::None;
    Record* object = nullptr;
    int pin = 0;  // of a device

    explicit operator bool() const { return problem != Problem::None; }
};

// Starts loading the record at `record` into the caches, where a walk will come to it soon: the
// walks over a large design would otherwise wait on each record in turn.
template <typename T>
void FetchAhead(const T* record) {
    constexpr size_t kLine = 64;
    const char* start = reinterpret_cast<const char*>(record);
    for (size_t offset = 0; offset < sizeof(T); offset += kLine) __builtin_prefetch(start + offset);
}

// Each stops at the first problem. Some mend what they find.
Finding CheckDevices(CircuitRec& circuit);
Finding CheckDevicePins(CircuitRec& circuit);
Finding CheckSignals(CircuitRec& circuit);
Finding CheckGroupNames(CircuitRec& circuit);
Finding CheckSegments(CircuitRec& circuit);
Finding CheckSignalPins(CircuitRec& circuit);
// True when the four steps above would find nothing, in which case they would change nothing
// either. Changes nothing itself.
bool SignalStepsFindNothing(CircuitRec& circuit);
// Hands `visit` every signal in the order of SignalsOf, and answers whether the four signal steps,
// CheckBuses and CheckSignalTokens would find nothing. Changes nothing itself.
bool ForeseeSignalSteps(CircuitRec& circuit, const std::function<void(SignalRec&)>& visit);
Finding CheckEvents(CircuitRec& circuit);
Finding CheckTypes(CircuitRec& circuit);
Finding CheckBuses(CircuitRec& circuit);
Finding CheckCircuitLinks(CircuitRec& circuit);
Finding CheckFirstPage(CircuitRec& circuit);
Finding CheckTexts(CircuitRec& circuit);
Finding CheckPictures(CircuitRec& circuit);

enum class Tokens { OfSignals, OfDevices };
// With `repair` it renumbers in place of finding anything.
Finding DoTokenCheck(CircuitRec& circuit, Tokens tokens, bool repair);
Finding CheckSignalTokens(CircuitRec& circuit);
Finding CheckDeviceTokens(CircuitRec& circuit);

// The tokens of one kind of object as a walk meets them. The counter bounds the tokens of a sound
// circuit, so the bitmap rarely needs to grow.
class TokenTally {
public:
    enum class Verdict { Fresh, Repeated, Invalid };

    explicit TokenTally(int32_t counter);
    Verdict Add(int32_t token);

private:
    std::vector<bool> seen_;
};

// What the walks of a whole run have seen of its later steps. A step that finds nothing changes
// nothing that another step reads, so what they saw holds until a step finds something.
struct Foresight {
    bool devicePinsSound = false;    // CheckDevicePins would find nothing.
    bool deviceTokensSound = false;  // CheckDeviceTokens would find nothing.
    // Nor would the signal steps, CheckBuses and CheckSignalTokens.
    bool signalsSound = false;
};
// Set while a whole run goes on, for the steps to fill in; null otherwise.
Foresight*& RunForesight();

// Shows the report box, repairs if the user asks, and selects the object. The circuit may be null.
void ReportFinding(CircuitRec* circuit, const Finding& finding);

inline bool OnGrid(LPNT point) { return point.v % kGridStep == 0 && point.h % kGridStep == 0; }
inline bool IsLogicValue(EvlValue value) { return static_cast<int>(value) < kEvlValueCount; }

}  // namespace drawing
