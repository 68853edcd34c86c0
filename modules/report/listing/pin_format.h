// How one pin is written in a list of pins.
#pragma once

#include <string>
#include <vector>

#include "modules/report/lists/object_values.h"

namespace report {

class ReportRun;

enum class FormatWord {
    Literal,
    PinNumber,
    PinName,
    PinPosition,
    PinSequence,
    PinX,
    PinY,
    PinSide,
    PinType,
    DeviceName,
    DeviceHierName,
    DeviceInstName,
    DeviceSequence,
    DeviceToken,
    SignalName,
    SignalHierName,
    SignalInstName,
    SignalSequence,
    SignalToken,
    ChildSignalName,
    BusName,
    Newline,
    Page,
    Attribute,
    If,
    IfPort,
    Else,
    End,
    Unsupported,
};

struct PinFormat {
    struct Token {
        FormatWord word;
        std::string text;  // the literal, the attribute's name, or what follows a bus name
    };
    std::vector<Token> tokens;
    NameKind deviceNameKind = NameKind::Name;
};

enum class FormatExtent { RestOfStatement, Parentheses };

// Also sets the context's offsets, for the sequence words that it meets.
PinFormat CompileFormat(ReportRun& run, FormReader& form,
                        FormatExtent extent = FormatExtent::RestOfStatement);

struct ListedPin {
    ReportItem device;
    ReportItem signal;   // without an object when the pin's signal is not listed
    int position = 0;    // on the device, from 1; 0 for a pin that only an attribute names
    std::string number;  // in place of the pin's own, unless empty
    std::string name;    // likewise
    int runningNumber = 1;
    bool withoutDevice = false;  // it follows another pin of its device
    bool withoutPin = false;     // it is its device's only one
};

std::string ExpandFormat(ReportRun& run, const PinFormat& format, const ListedPin& pin);

// The bus's name and the text, for a member of a bus.
std::string BusNameOf(Record* signal, std::string_view text);

}  // namespace report
