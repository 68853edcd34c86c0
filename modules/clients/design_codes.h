// The small vocabularies of a design. The numbers are stored in files and never change.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int32_t kGridStep = 70;  // Circuit units, which are 1/1008 inch.

inline constexpr size_t kMaxNameLength = 16;  // Of signals, devices, pins and fields.
inline constexpr size_t kMaxTypeNameLength = 32;
inline constexpr size_t kMaxPinNumberLength = 4;
inline constexpr size_t kMaxPageTitleLength = 255;
inline constexpr int kMaxPins = 800;
inline constexpr int kMaxPages = 1000;

// Pages count from 1; where an operation says so, it takes these too.
inline constexpr int kCurrentPage = 0;
inline constexpr int kAllPages = -1;

inline constexpr int32_t kUnnumbered = -1;

// What a device does.
enum class Function : int16_t {
    None = -1,  // The object is no device.
    Not = 0,
    And = 1,
    Nand = 2,
    Or = 3,
    Nor = 4,
    Xor = 5,
    DFlipFlop = 6,
    JkFlipFlop = 7,
    HexKeyboard = 8,
    Switch = 9,
    HexDisplay = 10,
    Probe = 11,
    Clock = 12,
    Latch = 13,
    TristateBuffer = 14,
    DFlipFlopEnable = 15,
    Pullup = 23,
    Counter = 25,
    ShiftRegister = 26,
    Multiplexor = 27,
    Decoder = 28,
    OneShot = 30,
    Spst = 31,
    Register = 32,
    Adder = 33,
    Resistor = 34,
    Subtractor = 35,
    Prom = 37,
    Pla = 38,
    Symbol = 39,
    Ram = 40,
    Breakout = 41,
    PageConnector = 42,
    Spdt = 43,
    TransGate = 45,
    Connector = 46,
    Buffer = 53,
    DFlipFlopNonInverting = 54,
    JkFlipFlopNonInverting = 55,
    Xnor = 56,
    PagePortConnector = 60,
    SignalConnector = 61,
    PortConnector = 62,
    Vorn = 63,  // A model that another module supplies.
    Capacitor = 64,
    SimulatorStop = 65,
    SetupAndHold = 66,
    RealClock = 67,
    GlitchDetect = 68,
    SevenSegmentDisplay = 69,
    AsciiDisplay = 70,
    Unknown = 71,
    SubCircuit = 72,
    AbelBuffer = 73,
    AbelRegister = 74,
    PushbuttonSpdt = 75,
    LogicBox = 76,
    Led = 77,
};

enum class PinType : int16_t {
    Input = 0,
    Output = 1,
    ThreeState = 2,
    Bidirectional = 3,
    Pullup = 4,
    OpenCollector = 5,
    Undefined = 6,
    Bus = 7,
    Low = 8,
    High = 9,
    LatchedInput = 10,
    LatchedOutput = 11,
    ClockedInput = 12,
    ClockedOutput = 13,
    ClockInput = 14,
    OpenEmitter = 15,
    NoConnect = 16,
};
inline constexpr int kPinTypeCount = 17;

// For a device or a page, how it is turned from the way it was drawn; for a pin, the way its stub
// runs from the body; for a text, the way it reads.
enum class Orientation : int16_t {
    North = 0,  // A quarter turn anticlockwise. Stubs: up.
    South = 1,  // A quarter turn clockwise. Stubs: down.
    West = 2,   // A half turn. Stubs: left.
    East = 3,   // As drawn. Stubs: right.
    NorthFlip = 8,
    SouthFlip = 9,
    WestFlip = 10,   // Mirrored left to right.
    EastFlip = 11,   // Mirrored top to bottom.
    System = 12,     // Pins: no stub; joins the signal of its own name.
    Invisible = 13,  // Pins: no stub.
    BusMember = 14,  // Pins: no stub; a member of the bus pin before it.
};
inline constexpr size_t kOrientationSlots = 12;  // For tables indexed by a device's orientation.

constexpr bool IsSide(Orientation o) { return o >= Orientation::North && o <= Orientation::East; }
constexpr bool IsDeviceOrientation(Orientation o) {
    return IsSide(o) || (o >= Orientation::NorthFlip && o <= Orientation::EastFlip);
}
constexpr bool IsStubless(Orientation o) {
    return o >= Orientation::System && o <= Orientation::BusMember;
}
constexpr bool IsQuarterTurned(Orientation o) {
    return o == Orientation::North || o == Orientation::South || o == Orientation::NorthFlip ||
           o == Orientation::SouthFlip;
}

// A logic value. The simulator indexes tables with it, so readers let no other number in.
enum class EvlValue : uint8_t {
    Low = 0,
    High = 1,
    Unknown = 2,
    HighZ = 3,
    Conflict = 4,
    LowOrZ = 5,
    HighOrZ = 6,
    WeakLow = 7,
    WeakHigh = 8,
    WeakUnknown = 9,
    WeakConflict = 10,
    WeakLowOrZ = 11,
    WeakHighOrZ = 12,
};
inline constexpr int kEvlValueCount = 13;

using SimTime = int32_t;

// How an operation shows what it changed.
enum class RedrawMode : int16_t {
    None = 0,
    Invalidate = 1,
    Now = 2,
};

// The tool of the page windows, and with it their cursor.
enum class CursorMode : int16_t {
    Zap = 0,
    Name = 1,
    Place = 2,
    Point = 3,
    Wait = 4,  // Shown, but never the current tool.
    Magnify = 5,
    DrawSignal = 6,
    DrawBus = 7,
    Drag = 8,
    WaitOver = 9,  // Never the current tool.
    Probe = 14,
    ShowAttribute = 15,
};
