// Everything that a form can set, and the lists that it works on. $SAVESTATE and each replayed
// circuit block start a fresh one.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/util/flags.h"
#include "modules/clients/design_codes.h"
#include "modules/report/form/form_reader.h"
#include "modules/report/listing/pin_format.h"
#include "modules/report/lists/item_list.h"

namespace report {

enum class HierarchyMode { Circuit, Flat, FlatDown, Pure, PureDown, TopCircuit };

enum class Option : uint32_t {
    CombinePins = 0x2,
    AlignColumns = 0x4,
    TabFields = 0x8,
    OnePins = 0x10,
    UnconnectedPins = 0x20,
    NullSignals = 0x100,
    RepeatItem = 0x200,
    CombineDevices = 0x800,
    CombineSignals = 0x1000,
    RepeatLineHead = 0x2000,
    EdifNames = 0x4000,
    IncludePorts = 0x8000,
    ListUnselectedPins = 0x20000,
    WarnOfUnselectedPins = 0x40000,
};
using Options = Flags<Option>;

// Connections that attributes name: devices list pins of a signal, or pins list further pins.
struct SignalSource {
    std::string signalName;
    std::string attributeName;
    SignalRec* signal = nullptr;
    bool created = false;  // for this run only
};

struct ReportContext {
    CircuitRec* circuit = nullptr;  // Both are null after $CLOSECIRCUIT.
    CircuitRec* design = nullptr;
    HierarchyMode hierarchyMode = HierarchyMode::Circuit;
    Options options = {Option::UnconnectedPins, Option::NullSignals, Option::WarnOfUnselectedPins};
    std::optional<FormReader> header;
    std::optional<FormReader> circuitBlock;

    ItemList devices;
    ItemList signals;
    std::vector<SignalSource> signalSources;
    std::vector<SignalSource> pinSources;
    std::optional<int> pinsListed;  // once a signal line has listed pins

    // The page and its lines.
    int lineWidth = 255;
    int pageLength = 66;
    int rowsPerPage = 32767;
    int maxItemsPerLine = 32767;
    int columnSpacing = 16;
    std::string fileSuffix = "Nlx";
    std::string contStart = " ";
    std::string contEnd;
    std::string itemSeparator;

    // Names and values.
    std::optional<std::string> blankReplace;
    std::string unnamedSignalText = "unnamed";
    std::string unnamedDeviceText = "unnamed";
    std::optional<std::string> hierSeparatorSaved;  // once the form has changed the design's
    std::string userNumTemplate;
    int userNumCounter = 0;
    std::string userNumPlaceholder;
    std::string userNumAttr;

    // Pins.
    PinFormat signalPinFormat = {
        {{FormatWord::DeviceName}, {FormatWord::Literal, "-"}, {FormatWord::PinNumber}}};
    PinFormat devicePinFormat = {{{FormatWord::SignalName}}};
    NameKind pinNameKind = NameKind::Name;  // orders the pins on a signal
    int autoNumberLimit = 0;
    std::string pinSequenceAttr;  // empty while the sequence is off
    int pinSeqOffset = 0;
    int devSeqOffset = 0;
    int sigSeqOffset = 0;
    std::array<std::string, kPinTypeCount> pinTypeWords = {
        "INPUT", "OUTPUT", "3STATE",  "BIDIR", "?????",  "OC",    "?????", "BUS", "LOW",
        "HIGH",  "LTCHIN", "LTCHOUT", "CLKIN", "CLKOUT", "CLOCK", "OE",    "NC"};

    ItemList& List(ListKind kind) { return kind == ListKind::Devices ? devices : signals; }
    bool CombiningWanted(ListKind kind) const {
        return options.Has(kind == ListKind::Devices ? Option::CombineDevices
                                                     : Option::CombineSignals);
    }
};

}  // namespace report
