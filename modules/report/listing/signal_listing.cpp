/*
 * Supplies the words that belong to a signal line, on top of the loop and the shared words in
 * Listing. ListSignals makes one SignalListing for the whole statement, and Listing calls
 * TakeOwnWord wherever such a word may stand; each branch consumes its word and writes the value
 * for the current group. The pins take the longest path: a range selects them, WritePins numbers
 * them and WritePin expands the signal pin format from the context. The range stays in the object
 * from one word to the next.
 */
#include <algorithm>
#include <climits>

#include "core/strings/bounded_string.h"
#include "modules/clients/drawing_queries.h"
#include "modules/clients/records.h"
#include "modules/report/listing/listing.h"
#include "modules/report/listing/listings.h"
#include "modules/report/lists/signal_pins.h"
#include "resources/report/ids.h"

namespace report {
namespace {

constexpr size_t kLongestRange = 63;

// Counted from 1, both ends included.
struct PinRange {
    int first = 1;
    int last = INT_MAX;
};

// An empty text means all pins, 3 means only the third, 2..5 means four pins and 4.. means the
// fourth onward. The first conversion gets the whole text, so it relies on STRDEC2BIN stopping at
// the dots.
PinRange ParseRange(std::string_view text) {
    if (text.empty()) return {};
    const int first = STRDEC2BIN(text);
    const size_t dots = text.find("..");
    if (dots == std::string_view::npos) return {first, first};
    text.remove_prefix(dots + 2);
    return {first, text.empty() ? INT_MAX : STRDEC2BIN(text)};
}

class SignalListing : public Listing {
public:
    explicit SignalListing(ReportRun& reportRun) : Listing(reportRun, ListKind::Signals) {}

private:
    // True means that the word has been consumed, even if it only led to a warning.
    bool TakeOwnWord(FormReader& line) override {
        return line.At('$') && (TakeNameWord(line) || TakeOtherWord(line));
    }

    bool TakeNameWord(FormReader& line) {
        if (line.Take("$SIGNAME")) {
            run.writer.WriteList(Names(NameKind::Name));
        } else if (line.Take("$SIGHIERNAME")) {
            run.writer.WriteList(Names(NameKind::Hierarchical));
        } else if (line.Take("$SIGINSTNAME")) {
            run.writer.WriteList(Names(NameKind::Instance));
        } else if (line.Take("$COUNTINST")) {
            run.writer.WriteNumber(std::ssize(Names(NameKind::Instance)));
        } else if (line.Take("$COUNT")) {
            run.writer.WriteNumber(std::ssize(Names(NameKind::Name)));
        } else if (line.Take("$BUSNAME")) {
            const std::string text = Argument(line, kMaxNameLength).value_or("");
            // Signals outside a bus give an empty value here, which ValueList leaves out.
            WriteValues([&](const ReportItem& item) { return BusNameOf(item.object, text); });
        } else {
            return false;
        }
        return true;
    }

    bool TakeOtherWord(FormReader& line) {
        if (line.Take("$PINS")) {
            // The range outlives this word, so a later $PINCOUNT counts within it: after
            // $PINS(3..5), a group of ten pins counts 3. Before the first $PINS the count covers
            // all pins.
            range_ = ParseRange(Argument(line, kLongestRange).value_or(""));
            WritePins();
        } else if (line.Take("$PINCOUNT") || line.Take("$NUMPINS")) {
            run.writer.WriteNumber(std::ssize(PinsInRange()));
        } else if (line.Take("$SIGTOKEN")) {
            WriteValues([](const ReportItem& item) {
                return std::to_string(SxmInfo(item.object, info::kToken));
            });
        } else if (line.Take("$SIGNUM") || line.Take("$SIGSEQ")) {
            // Group indexes start at 0, so if Number gives 10, the third group gets 12.
            run.writer.WriteList(std::array{std::to_string(Number(line) + groupIndex)});
        } else if (line.Take("$PAGE")) {
            run.writer.WriteList(Pages());
        } else if (line.Take("$ATTRIBUTES")) {
            run.problems.Warn(Problem::ObsoleteSignalWord, res::kObsoleteWords);
        } else if (line.Take("$EVENTS") || line.Take("$LINES") || line.Take("$SIGVALUE")) {
            run.problems.Warn(Problem::UnsupportedSignalWord);
        } else {
            return false;
        }
        return true;
    }

    std::vector<std::string> Pages() const {
        ValueList pages;
        const auto addPage = [&](Record& piece) {
            pages.Add(std::to_string(ObjectPageNumber(&piece)));
            return true;
        };
        for (const ReportItem& item : group) {
            // A failed scan only warns. Pages found up to then stay in the list, and the other
            // signals are still scanned.
            if (!SxmScanObjects(item.object, ScanKind::SignalPieces, {}, addPage)) {
                run.problems.Warn(Problem::PageScan);
            }
        }
        return std::move(pages).Sorted(Repeats::Drop);
    }

    std::vector<PinEntry> PinsInRange() const {
        std::vector<PinEntry> pins = PinsOnSignals(run, group);
        // The tail must go before the front, since first and last both count from the start of the
        // full list. For 2..5 on four pins, the size stays 4 and one pin goes, leaving pins 2 to
        // 4. The clamps turn a range beyond the end, or a reversed one such as 5..2, into an empty
        // list.
        pins.resize(std::clamp<ptrdiff_t>(range_.last, 0, std::ssize(pins)));
        pins.erase(pins.begin(),
                   pins.begin() + std::clamp<ptrdiff_t>(range_.first - 1, 0, std::ssize(pins)));
        return pins;
    }

    void WritePins() {
        const std::vector<PinEntry> pins = PinsInRange();
        ReportContext& context = run.Context();
        // Counts the selected pins up front, so a pin repeated at a line's end is not counted
        // twice. The optional gets its first value here.
        context.pinsListed = context.pinsListed.value_or(0) + static_cast<int>(pins.size());
        run.writer.captureLineHead = false;
        run.writer.BeginList();
        for (size_t i = 0; i < pins.size() && !run.MustStop(); ++i) {
            // Numbers follow the pin's place in the full list: $PINS(3..5) starts at 3, not at 1.
            const int number = std::max(range_.first, 1) + static_cast<int>(i);
            WritePin(pins[i], number, i > 0 && pins[i - 1].deviceRank == pins[i].deviceRank);
            // When the line is full and more pins follow, the same pin is written again with its
            // number unchanged. Passing false keeps its device in the text.
            const bool repeat = context.options.Has(Option::RepeatItem) && i + 1 < pins.size();
            if (repeat && run.writer.LineIsFull()) WritePin(pins[i], number, false);
        }
    }

    void WritePin(const PinEntry& pin, int number, bool sameDevice) {
        const ReportContext& context = run.Context();
        // Must come before the separator is chosen, because a pin that starts a new line has to
        // name its device again.
        const bool wrapped = run.writer.BeforeItem();
        const bool combined = sameDevice && !wrapped && context.options.Has(Option::CombinePins);
        combined ? run.writer.Write(", ") : run.writer.WriteSeparator();
        // The count comes from the source device, not from the pins in this list.
        const bool alone = SourceDeviceOf(pin.device.object)->PinCount() == 1;
        run.writer.WriteLines(
            ExpandFormat(run, context.signalPinFormat,
                         {.device = pin.device,
                          .signal = pin.signal,
                          .position = pin.pinIndex,
                          .number = pin.pinText,
                          .runningNumber = number,
                          .withoutDevice = combined,
                          .withoutPin = alone && context.options.Has(Option::OnePins)}));
    }

    PinRange range_;  // of the latest $PINS
};

}  // namespace

void ListSignals(ReportRun& run, FormReader& form) {
    // Restarts the count only if an earlier listing has begun one, so an empty optional still
    // means that no pins were listed.
    if (run.Context().pinsListed) run.Context().pinsListed = 0;
    SignalListing(run).Write(form);
}

}  // namespace report
