// What went wrong in a run, for the alert at its end. A later problem replaces an earlier one.
#pragma once

namespace report {

// The alert shows the number, in hexadecimal, to tell the causes of one message apart.
enum class Problem {
    None = 0,
    ObsoleteDeviceWord = 258,
    ObsoleteAttributes = 304,
    ObsoleteTypeCount = 305,
    FlatReportOfPureDesign = 306,
    ClearInSort = 307,
    ClearInFind = 308,
    PinCountWithoutListing = 309,
    NestedTooDeeply = 310,
    SourceSignalNotDeleted = 315,
    ReportFileNotClosed = 320,
    SeparatorNotStored = 321,
    UnselectedSignal = 324,
    SourceWithoutName = 325,
    DeviceNameNotStored = 336,
    DeviceNameNotMarked = 337,
    SignalNameNotStored = 338,
    SignalNameNotMarked = 339,
    DeviceScan = 513,
    SignalPieceScan = 525,
    NoSuchDeviceKey = 531,
    NoSuchSignalKey = 533,
    DepthScan = 535,
    SignalScan = 548,
    ArgumentTooLong = 791,
    ListItemTooLong = 792,
    SeparatorNotRestored = 804,
    UnsupportedSignalWord = 1025,
    UnsupportedFormatWord = 1026,
    PinScan = 1040,
    PageScan = 1041,
    UnnumberedPin = 1056,
    UnnamedPin = 1057,
    ObsoleteSignalWord = 1058,
    UnknownPinType = 1059,
};

struct Problems {
    int message = 0;  // a string id; 0 for none
    Problem warning = Problem::None;
    Problem fatal = Problem::None;  // ends the run

    void Warn(Problem problem, int messageId = 0) {
        warning = problem;
        if (messageId != 0) message = messageId;
    }
    void Fail(Problem problem, int messageId) {
        fatal = problem;
        message = messageId;
    }
};

}  // namespace report
