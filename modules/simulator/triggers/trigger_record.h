// A trigger acts when its conditions on the time, on the values of named signals and on how long
// they have held are all met.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "modules/clients/simulator_interface.h"

namespace simulator {

// The values are the letters of the saved text. A time condition that is none of the first five
// never holds; a delay condition other than Less, Greater and After is none.
enum class Condition : char {
    None = 'N',
    Less = '<',  // Before the time; the values were stable for less than the hold time.
    Equal = '=',
    Greater = '>',  // After the time; the values have been stable for the hold time.
    Every = 'E',
    After = 'F',  // The hold time has passed since the other conditions were met.
    ReservedS = 'S',
    ReservedV = 'V',
    ReservedA = 'A',
};

// What the user chooses, and the design saves.
struct TriggerSettings {
    bool enabled = true;
    EvlTriggerActions actions;
    Condition timeCondition = Condition::None;
    SimTime timeValue = 0;
    Condition delayCondition = Condition::None;
    SimTime holdValue = 0;
    std::string names;
    std::string values;  // Hexadecimal; the last name is its lowest bit.

    friend bool operator==(const TriggerSettings&, const TriggerSettings&) = default;
};

struct TriggerWatch {
    const AnySignal* net = nullptr;  // Only read when that net itself calls.
    EvlValue expected = EvlValue::Low;
    bool matched = false;
};

struct TTRIG {
    int number = 0;
    TriggerSettings settings;

    EvlTriggerStatus state = EvlTriggerStatus::None;
    EvlTriggerStatus reportedState = EvlTriggerStatus::None;
    bool reportedEnabled = true;

    std::deque<TriggerWatch> watches;  // Last name first.
    int unmatchedCount = 0;            // Includes the names that were not found.

    SimTime nextEveryTime = 0;
    std::optional<SimTime> trueSince;  // Of the value condition.
    std::optional<SimTime> deadline;   // Of a delay condition that is running.
    // Times at which a step is wanted, but has not been scheduled yet.
    std::optional<SimTime> timeWakeUp;
    std::optional<SimTime> delayWakeUp;
};

}  // namespace simulator
