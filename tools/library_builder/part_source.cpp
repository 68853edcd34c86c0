/*
 * Turns parsed statements into parts, each a device type with the symbol drawn for it. Read stores
 * a named shape as unread statements in shapes_ and hands each part to ReadPart, which lets
 * ReadContents gather shapes, pins and attributes, expanding each use in place. The helpers take
 * words from one StatementReader in turn, so the order of their calls is the grammar of the
 * source. Bad input ends in Fail, and the code after it counts on that not returning. Shapes
 * outlive a call of Read, so one reader can take several sources.
 */
#include "tools/library_builder/part_source.h"

#include <set>

#include "core/strings/names.h"

namespace library_builder {
namespace {

using resources::Statement;
using resources::StatementReader;

constexpr int kLabelSize = 8;
constexpr int kLabelInset = 3;
constexpr int kClockMarkSize = 4;
constexpr int kPinPitch = 10;

template <typename Value>
using Words = std::initializer_list<std::pair<std::string_view, Value>>;

const Words<PinType> kPinTypes = {
    {"in", PinType::Input},
    {"out", PinType::Output},
    {"tristate", PinType::ThreeState},
    {"both", PinType::Bidirectional},
    {"pullup", PinType::Pullup},
    {"open", PinType::OpenCollector},
};
const Words<Orientation> kSides = {{"north", Orientation::North},
                                   {"south", Orientation::South},
                                   {"west", Orientation::West},
                                   {"east", Orientation::East}};
const Words<Shape::Kind> kShapeKinds = {
    {"line", Shape::Kind::Line}, {"polygon", Shape::Kind::Polygon},   {"rect", Shape::Kind::Rect},
    {"oval", Shape::Kind::Oval}, {"rightarc", Shape::Kind::RightArc}, {"text", Shape::Kind::Text},
};

template <typename Value>
Value Meaning(const StatementReader& reader, std::string_view word, Words<Value> words) {
    for (const auto& [known, value] : words) {
        if (word == known) return value;
    }
    reader.Fail("'" + std::string(word) + "' means nothing here");
}

std::vector<LPNT> ReadPoints(StatementReader& reader, LPNT origin) {
    std::vector<LPNT> points;
    // Takes pairs until no number follows. The source gives x before y while LPNT holds v first,
    // so "15 10" at the origin 0 0 becomes v = 10, h = 15.
    while (const auto x = reader.Integer()) {
        const auto y = reader.Integer();
        if (!y) reader.Fail("a point has two numbers");
        points.push_back(origin + LPNT{static_cast<int32_t>(*y), static_cast<int32_t>(*x)});
    }
    if (points.empty()) reader.Fail("a point is expected");
    return points;
}

std::string RequiredText(StatementReader& reader) {
    const auto text = reader.Text();
    if (!text) reader.Fail("a text in quotes is expected");
    return *text;
}

Shape ReadShape(std::string_view keyword, StatementReader& reader, LPNT origin) {
    // Braces evaluate their parts from left to right, so an unknown keyword is reported before its
    // points are read.
    Shape shape{Meaning(reader, keyword, kShapeKinds), ReadPoints(reader, origin),
                reader.Flag("filled")};
    if (shape.kind == Shape::Kind::Text) {
        shape.text = RequiredText(reader);
        shape.textSize = reader.IntegerOption("size").value_or(kLabelSize);
    } else if (shape.points.size() < 2) {
        reader.Fail("a shape needs two points");
    }
    return shape;
}

// "D0..3" stands for D0, D1, D2 and D3.
std::vector<std::string> ReadPinNames(StatementReader& reader) {
    std::vector<std::string> names;
    while (const auto word = reader.Word()) {
        const size_t dots = word->find("..");
        if (dots == std::string::npos) {
            names.push_back(*word);
            continue;
        }
        const NameParts first = STRSPLITNAME(word->substr(0, dots));
        // An end that is no number becomes -1 and fails the test below, as does a range that
        // counts down, such as D3..1.
        const long last = resources::ParseInteger(word->substr(dots + 2)).value_or(-1);
        if (first.digits == 0 || last < first.number) reader.Fail("'" + *word + "' is no range");
        for (int n = first.number; n <= last; ++n)
            names.push_back(first.prefix + std::to_string(n));
    }
    return names;
}

// Steps from the pin's place on the edge into the body: with an outward step of h = -1, a pin at h
// = 0 and a depth of 3 give h = 3.
LPNT Inside(const Pin& pin, int depth) {
    const LPNT outward = Outward(pin.side);
    return pin.onBody - LPNT{outward.v * depth, outward.h * depth};
}

Shape ClockMark(const Pin& pin) {
    const LPNT outward = Outward(pin.side);
    // Swapping v and h turns the outward step so that it runs along the edge. For a pin at v = 10,
    // h = 0 with an outward step of h = -1, the line goes from v = 13 on the edge through the tip
    // at v = 10, h = 4 to v = 7.
    const LPNT along{outward.h * (kClockMarkSize - 1), outward.v * (kClockMarkSize - 1)};
    return {Shape::Kind::Line,
            {pin.onBody - along, Inside(pin, kClockMarkSize), pin.onBody + along}};
}

Shape Label(const Pin& pin, int inset) {
    // Indexed by the value of the side, so the order must follow that of Orientation. The text is
    // anchored at the end nearest the pin, which makes it extend into the body.
    constexpr EUTLANCHOR kAnchorOfSide[] = {EUTLANCHOR::TopCentre, EUTLANCHOR::BottomCentre,
                                            EUTLANCHOR::LeftMiddle, EUTLANCHOR::RightMiddle};
    return {.kind = Shape::Kind::Text,
            .points = {Inside(pin, inset)},
            .text = pin.name,
            .textSize = kLabelSize,
            .anchor = kAnchorOfSide[static_cast<int>(pin.side)]};
}

void ReadPins(StatementReader& reader, LPNT origin, Symbol& symbol) {
    // The flags are taken first, since ReadPinNames treats each word it gets as a name.
    const bool labelled = reader.Flag("label");
    const bool clock = reader.Flag("clock");
    const int step = reader.Flag("upwards") ? -kPinPitch : kPinPitch;
    // The initialisers read type, side and position in this order. ReadPoints takes all the
    // numbers in a row, so a name made of digits needs quotes.
    Pin pin{.type = Meaning(reader, reader.Word().value_or(""), kPinTypes),
            .side = Meaning(reader, reader.Word().value_or(""), kSides),
            .onBody = ReadPoints(reader, origin).front()};
    // Tested with the origin added in. Only the first pin needs it: the pitch of 10 keeps the
    // others on the same grid.
    if (pin.onBody.v % kBubbleSize != 0 || pin.onBody.h % kBubbleSize != 0) {
        reader.Fail("a pin lies on the grid: at multiples of 5");
    }
    std::vector<std::string> names = ReadPinNames(reader);
    if (const auto quoted = reader.Text()) names.push_back(*quoted);

    // The pins follow one another along the edge, in v where they point sideways and otherwise in
    // h: D0..2 starting at v = 10 lands at 10, 20 and 30, or with upwards at 10, 0 and -10. A
    // leading ~ sets the bubble and is taken off the name.
    for (const std::string& name : names) {
        pin.bubble = name.starts_with('~');
        pin.name = name.substr(pin.bubble ? 1 : 0);
        symbol.pins.push_back(pin);
        if (clock) symbol.shapes.push_back(ClockMark(pin));
        // Beside a clock mark the label moves in by 3 + 4 = 7, past the tip of the mark.
        if (labelled)
            symbol.shapes.push_back(Label(pin, kLabelInset + (clock ? kClockMarkSize : 0)));
        (Outward(pin.side).h != 0 ? pin.onBody.v : pin.onBody.h) += step;
    }
}

// "1..4,13" stands for 1, 2, 3, 4 and 13; a range may count down.
std::vector<std::string> ReadPinNumbers(const Statement& part, std::string_view list) {
    std::vector<std::string> numbers;
    // A start equal to the size still counts, so that an empty list or a trailing comma gives an
    // empty item instead of passing unnoticed.
    for (size_t start = 0; start <= list.size();) {
        const size_t end = std::min(list.find(',', start), list.size());
        const std::string_view item = list.substr(start, end - start);
        const size_t dots = item.find("..");
        const auto first = resources::ParseInteger(item.substr(0, dots));
        const auto last =
            dots == std::string_view::npos ? first : resources::ParseInteger(item.substr(dots + 2));
        if (!first || !last || *first < 1 || *last < 1) {
            part.Fail("'" + std::string(item) + "' is no pin number");
        }
        const long step = *last < *first ? -1 : 1;
        // Stopping one step beyond the last number serves both directions: 4..2 gives 4, 3 and 2
        // and stops at 1, and a single 13 stops at 14.
        for (long number = *first; number != *last + step; number += step)
            numbers.push_back(std::to_string(number));
        start = end + 1;
    }
    return numbers;
}

AttrEntry ReadAttribute(StatementReader& reader) {
    AttrEntry entry;
    entry.flags = AttrFlag::ByName;
    entry.name = reader.Word().value_or("");
    entry.value = RequiredText(reader);
    return entry;
}

}  // namespace

std::vector<Part> PartReader::Read(const std::vector<Statement>& source) {
    std::vector<Part> parts;
    for (const Statement& statement : source) {
        if (statement.keyword == "part") {
            parts.push_back(ReadPart(statement));
        } else if (statement.keyword == "shape" && statement.arguments.size() == 1) {
            // The block is kept unread, so mistakes in it show only where a part uses it. A later
            // shape of the same name replaces the earlier one.
            shapes_[statement.arguments[0].text] = statement.block;
        } else {
            statement.Fail("a part or a named shape is expected");
        }
    }
    return parts;
}

Part PartReader::ReadPart(const Statement& part) const {
    StatementReader reader(part);
    auto type = std::make_unique<DevTypeRec>();
    type->name = RequiredText(reader);
    const auto function = reader.IntegerOption("function");
    if (!function) part.Fail("a part needs its function=");
    type->function = static_cast<Function>(*function);
    type->defaultParams = reader.IntegerOption("parameter").value_or(1);
    const auto pinNumbers = reader.Option("pins");
    reader.Finish();

    Symbol symbol;
    ReadContents(part.block, {}, symbol, type->attributes);
    if (symbol.shapes.empty()) part.Fail("a part needs a drawing");
    if (!pinNumbers) part.Fail("a part needs the numbers of its pins: pins=");
    // The numbers go to the pins in the order in which ReadContents met them, those from used
    // shapes included.
    const std::vector<std::string> numbers = ReadPinNumbers(part, *pinNumbers);
    if (numbers.size() != symbol.pins.size()) {
        part.Fail("pins= gives " + std::to_string(numbers.size()) + " numbers for " +
                  std::to_string(symbol.pins.size()) + " pins");
    }
    // A set drops duplicates: 1..3,3 gives four numbers but a set of three.
    if (std::set<std::string>(numbers.begin(), numbers.end()).size() != numbers.size()) {
        part.Fail("pins= gives a number twice");
    }
    for (size_t pin = 0; pin < numbers.size(); ++pin) symbol.pins[pin].number = numbers[pin];
    RecordSymbol(symbol, *type);
    return {std::move(type), std::move(symbol)};
}

void PartReader::ReadContents(const std::vector<Statement>& contents, LPNT origin, Symbol& symbol,
                              AttrList& attributes) const {
    for (const Statement& statement : contents) {
        StatementReader reader(statement);
        if (statement.keyword == "use") {
            const auto shape = shapes_.find(reader.Word().value_or(""));
            if (shape == shapes_.end()) statement.Fail("there is no such shape");
            // Origins add up: a shape used at 10 20 inside one used at 5 5 is drawn from 15 25.
            // Without numbers it is drawn from the origin of its user.
            const LPNT at = reader.PeekWord().empty() ? origin : ReadPoints(reader, origin).front();
            ReadContents(shape->second, at, symbol, attributes);
        } else if (statement.keyword == "pin") {
            ReadPins(reader, origin, symbol);
        } else if (statement.keyword == "attribute") {
            // A part's own value replaces the one that a shape gave it; the others keep the
            // order of the source, which the library keeps too.
            AttrEntry entry = ReadAttribute(reader);
            // The list is singly linked, so last trails one step behind same. If no name matches,
            // last ends on the final entry, or before the beginning of an empty list, and
            // inserting after it appends.
            auto last = attributes.before_begin();
            auto same = attributes.begin();
            while (same != attributes.end() && same->name != entry.name) last = same++;
            if (same != attributes.end()) {
                *same = std::move(entry);
            } else {
                attributes.insert_after(last, std::move(entry));
            }
        } else {
            symbol.shapes.push_back(ReadShape(statement.keyword, reader, origin));
        }
        reader.Finish();
    }
}

}  // namespace library_builder
