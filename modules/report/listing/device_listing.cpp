/*
 * Writes the $DEVICES statement as one line for each group of devices. Listing steps through the
 * groups and through the line, and asks TakeOwnWord first, so the words here come before the
 * shared ones. Names, values and pins are collected from the whole group, while $GRID and
 * $INTERNAL look at its first device alone. $INTERNAL replays the form's $DEFINECIRCUIT block for
 * the device's sub-circuit, which leads back through the interpreter and may list devices again.
 */
#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/report/form/interpreter.h"
#include "modules/report/listing/device_pins.h"
#include "modules/report/listing/listing.h"
#include "modules/report/listing/listings.h"
#include "modules/report/lists/object_values.h"
#include "resources/report/ids.h"

namespace report {
namespace {

constexpr size_t kLongestPinsArgument = 63;

// The key is a template argument, so each instance is a plain function of a device and fits the
// pointer in ValueWord.
template <const auto& key>
std::string Text(Record* device) {
    return std::string(SxmInfo(device, key));
}

template <const auto& key>
std::string Decimal(Record* device) {
    return std::to_string(SxmInfo(device, key));
}

std::string OrientationWord(Record* device) {
    return std::string(SideWord(SxmInfo(device, info::kOrientation)));
}

struct ValueWord {
    std::string_view word;
    std::string (*valueOf)(Record* device);
};

constexpr ValueWord kValueWords[] = {
    {"$PRIMNAME", Text<info::kFunctionName>},   {"$TYPENAME", TypeNameOf},
    {"$POSX", Decimal<info::kPositionH>},       {"$POSY", Decimal<info::kPositionV>},
    {"$NUMPINS", Decimal<info::kTypePinCount>}, {"$NUMINPS", Decimal<info::kInputCount>},
    {"$NUMOUTS", Decimal<info::kOutputCount>},  {"$PAGE", Decimal<info::kPageNumber>},
    {"$DEVTOKEN", Decimal<info::kToken>},       {"$ORIENT", OrientationWord},
};

class DeviceListing : public Listing {
public:
    explicit DeviceListing(ReportRun& reportRun) : Listing(reportRun, ListKind::Devices) {}

private:
    // False leaves the place to Listing, which tries its shared words and then writes one
    // character as text.
    bool TakeOwnWord(FormReader& line) override {
        if (!line.At('$')) return false;
        if (const ValueWord* word = line.TakeWord(kValueWords)) {
            WriteValues([&](const ReportItem& item) { return word->valueOf(item.object); });
            return true;
        }
        return TakeNameWord(line) || TakePinWord(line) || TakeOtherWord(line);
    }

    // The head of a line, which continuation lines may repeat, ends at a list.
    void WriteList(const std::vector<std::string>& values) {
        run.writer.captureLineHead = false;
        run.writer.WriteList(values);
    }

    bool TakeNameWord(FormReader& line) {
        // In a combined list, a name that several devices of the line share is printed and counted
        // once: U1, U1 and U2 give a $COUNT of 2, against 3 when repeats are kept.
        const Repeats repeats = run.Context().devices.combined ? Repeats::Drop : Repeats::Keep;
        if (line.Take("$DEVNAME")) {
            WriteList(Names(NameKind::Name, repeats));
        } else if (line.Take("$DEVHIERNAME")) {
            WriteList(Names(NameKind::Hierarchical));
        } else if (line.Take("$DEVINSTNAME")) {
            WriteList(Names(NameKind::Instance, repeats));
        } else if (line.Take("$COUNTINST")) {
            run.writer.WriteNumber(std::ssize(Names(NameKind::Instance, repeats)));
        } else if (line.Take("$COUNT") || line.Take("$USECOUNT") || line.Take("$DEVCOUNT")) {
            run.writer.WriteNumber(std::ssize(Names(NameKind::Name, repeats)));
        } else {
            return false;
        }
        return true;
    }

    std::vector<std::string> Pins(const std::string& argument) {
        run.writer.captureLineHead = false;
        ValueList values;
        for (const ReportItem& device : group) {
            // An empty argument asks for the context's pin sequence or else all pins, and &ORDER
            // for the pins that the attribute ORDER names. Other text is written straight to the
            // report, once for each device of the group, and adds nothing to the list.
            if (argument.empty() || argument.starts_with('&')) {
                AddDevicePins(run, device, argument.substr(argument.empty() ? 0 : 1), values);
            } else {
                run.writer.Write(argument);
            }
        }
        return std::move(values).Sorted(Repeats::Drop);
    }

    bool TakePinWord(FormReader& line) {
        const auto argument = [&] { return Argument(line, kLongestPinsArgument).value_or(""); };
        if (line.Take("$PINS")) {
            WriteList(Pins(argument()));
        } else if (line.Take("$SIGNALS")) {
            WriteList(Pins({}));
        } else if (line.Take("$PINCOUNT")) {
            run.writer.WriteNumber(std::ssize(Pins(argument())));
        } else if (line.Take("$DEVPINFORMAT")) {
            // The format goes into the context, so it stays in force after this line.
            run.Context().devicePinFormat = CompileFormat(run, line, FormatExtent::Parentheses);
        } else {
            return false;
        }
        return true;
    }

    bool TakeOtherWord(FormReader& line) {
        if (line.Take("$DEVNUM") || line.Take("$DEVSEQ")) {
            // Without parentheses the offset is 0. For group 3, $DEVNUM(100) gives 103.
            const int offset = Number(line);
            WriteValues(
                [&](const ReportItem& item) { return std::to_string(item.group + offset); });
        } else if (line.Take("$GRID")) {
            // The front exists: Listing starts each group with one item, and $SINGLE keeps one.
            run.writer.WriteList(std::array{SxmInfo(group.front().object, info::kZone)});
        } else if (line.Take("$INTERNAL")) {
            RunCircuitBlock(*group.front().object);
        } else if (line.Take("$MAXITEMSPERLINE")) {
            if (const auto most = run.NumberArgument(line)) run.Context().maxItemsPerLine = *most;
        } else if (line.Take("$ATTRIBUTES") || line.Take("$DELAY") || line.Take("$DEPTH")) {
            run.problems.Warn(Problem::ObsoleteDeviceWord, res::kObsoleteWords);
        } else {
            return false;
        }
        return true;
    }

    void RunCircuitBlock(Record& device) {
        // Copied, because the push and the replayed block can change the context that holds the
        // original.
        const std::optional<FormReader> block = run.Context().circuitBlock;
        CircuitRec* inside = block ? SxmInfo(&device, info::kSubCircuit) : nullptr;
        // Nothing is written without a $DEFINECIRCUIT block, without a sub-circuit, or for a
        // device that is reported as one part.
        if (!inside || ReportedAsOnePart(&device)) return;
        run.writer.captureLineHead = false;
        run.InBlock([&] {
            run.PushContext(inside);
            ReplayBlock(run, *block);
        });
    }
};

}  // namespace

void ListDevices(ReportRun& run, FormReader& form) { DeviceListing(run).Write(form); }

}  // namespace report
