// A device as a programmable-logic compiler has fitted it, and the user's options for making a part
// of it. docs/file-formats.md describes the file that it is read from.
//
// The numbers are as the file gives them, unchecked. Nodes refer to each other by number; a
// negative one stands for none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/paths/file_path.h"

namespace pld {

inline constexpr int kAbsent = -1;
inline constexpr size_t kMaxPartNameLength = 31;

enum class PortType { Unknown = -1, NotConnected, Power, Ground, Input, Output, Bidirectional };

// A pin of the package.
struct PldPort {
    std::string name;  // A leading "~" gives the symbol's pin a bubble.
    std::string pinNumber;
    PortType type = PortType::Unknown;
    int inputNode = kAbsent;
    int outputNode = kAbsent;

    // The name that the symbol's pin gets.
    std::string_view PinName() const {
        return std::string_view(name).substr(name.starts_with('~'));
    }
};

// A sum of products.
struct PlaOrNode {
    enum Kind {
        kPin = 7,        // No sum, but the signal of `inputNode`.
        kPinAndSum = 8,  // Both.
    };
    static constexpr int kUnsupportedKinds[] = {9, 10, 12};
    enum Mode { kInverted = 2, kExclusiveOr = 3, kEquivalence = 4 };
    struct Term {
        int half = 0;  // Of a node that combines two sums: 0 or 1.
        std::string text;
    };

    int index = kAbsent;
    int kind = kAbsent;
    int mode = kAbsent;
    int inputNode = kAbsent;
    std::vector<Term> terms;

    bool ComesFromPin() const { return kind == kPin || kind == kPinAndSum; }
    bool CombinesTwoSums() const { return mode == kExclusiveOr || mode == kEquivalence; }
};

// The OR nodes that control a register.
struct RegisterControls {
    int clock = kAbsent;
    int asyncReset = kAbsent;
    int asyncSet = kAbsent;
    int syncReset = kAbsent;
    int syncSet = kAbsent;
    int asyncLoad = kAbsent;
    int syncLoad = kAbsent;
    int clockEnable = kAbsent;
};

// A signal that enters the array, from a pin or fed back.
struct PlaInNode {
    int number = kAbsent;
    int registerKind = 0;  // 0 for none.
    RegisterControls controls;
    std::vector<int> plaInputs;  // Counted from 0.
};

// What lies between the array and a pin.
struct PlaOutNode {
    enum Mode { kUnused = 0, kDirect = 1, kInverted = 2 };

    int number = kAbsent;
    int registerKind = kAbsent;  // 0 for none.
    int mode = kAbsent;
    int bufferLevel = kAbsent;
    // Output nodes whose data also feeds this one's register.
    int firstPartner = kAbsent;
    int secondPartner = kAbsent;
    int modePartner = kAbsent;
    // OR nodes.
    int data = kAbsent;
    int enable = kAbsent;
    RegisterControls controls;
    bool bypassesRegister = false;
    // Input nodes.
    int dataFeedback = kAbsent;
    int notQFeedback = kAbsent;
    int qFeedback = kAbsent;
    int pinFeedback = kAbsent;
    int registerSubKind = kAbsent;
};

enum class SymbolStyle { Default, Dip, Plcc };

struct PldDelays {
    int pla = 1;
    int registers = 1;
    int outputBuffers = 1;
    int otherGates = 1;
};

struct tPLD {
    int version = kAbsent;
    std::string partName;
    std::string description;
    FilePath bqlFile;
    std::string sourceName;  // Of the compiler's source file.
    std::vector<PldPort> ports;

    // As announced; the lists are shorter when the file breaks off.
    int plaInputCount = kAbsent;
    int orNodeCount = kAbsent;
    int signalCount = kAbsent;
    std::vector<PlaOrNode> orNodes;
    std::vector<PlaInNode> inNodes;
    std::vector<PlaOutNode> outNodes;

    bool includeName = true;
    bool keepPinNames = true;
    SymbolStyle style = SymbolStyle::Default;
    PldDelays delays;
};

}  // namespace pld
