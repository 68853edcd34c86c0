/*
 * Compiles drawings into one of two forms. CompileSketch writes text, a line with size and hot
 * spot and then a line for each shape, while CompilePicture writes binary opcodes. Both read the
 * head first and then give every shape in the block its own reader, whose Finish call comes after
 * the shape's parts have been taken in order. Shapes other than pens, fills and paths are checked
 * against one table of number counts.
 */
#include "tools/resource_compiler/drawings.h"

#include <algorithm>
#include <sstream>

#include "tools/resource_compiler/record_writer.h"

namespace resources {
namespace {

constexpr size_t kAnyNumber = 10000;
// Lies outside the range of the colours below, so it cannot be mistaken for one.
constexpr long kNoColour = -1;

constexpr std::pair<std::string_view, long> kHouseColours[] = {
    {"none", kNoColour}, {"ink", 0x22303C},   {"grey", 0x76828D}, {"silver", 0xD5DBE1},
    {"white", 0xFFFFFF}, {"blue", 0x1F6FC5},  {"sky", 0xD6E8FA},  {"red", 0xD0392F},
    {"green", 0x2E9147}, {"amber", 0xF2B01E},
};

// The limits count numbers, not points: a line needs 4 for its two points. Pairs are checked just
// for the open-ended shapes, as the others have narrow limits.
struct ShapeRule {
    std::string_view keyword;
    size_t least, most;
    bool inPairs;
};

constexpr ShapeRule kShapes[] = {
    {"line", 4, kAnyNumber, true}, {"polygon", 6, kAnyNumber, true},
    {"rect", 4, 5, false},         {"oval", 4, 4, false},
    {"arc", 6, 6, false},          {"text", 3, 3, false},
    {"halo", 0, 0, false},
};

// Stops at the first token that is no number and leaves it for the next read, which is how a
// path's next step or a text's flags are reached.
std::vector<double> ReadReals(StatementReader& reader) {
    std::vector<double> numbers;
    while (const auto number = reader.Real()) numbers.push_back(*number);
    return numbers;
}

// A line with 5 numbers fails for the odd one. Pens, fills and paths are not in the table, so a
// picture that contains one fails here.
std::vector<double> ReadShape(const Statement& shape, StatementReader& reader) {
    const auto rule = std::ranges::find(kShapes, shape.keyword, &ShapeRule::keyword);
    if (rule == std::end(kShapes)) shape.Fail("'" + shape.keyword + "' draws nothing");
    std::vector<double> numbers = ReadReals(reader);
    if (numbers.size() < rule->least || numbers.size() > rule->most ||
        (rule->inPairs && numbers.size() % 2 != 0)) {
        shape.Fail("this " + shape.keyword + " has the wrong count of numbers");
    }
    return numbers;
}

// Takes a number as it stands, otherwise a house name; "none" gives -1.
long ReadColour(StatementReader& reader) {
    if (const auto number = reader.Integer()) return *number;
    const std::string name = reader.Word().value_or("");
    for (const auto& [houseName, colour] : kHouseColours) {
        if (name == houseName) return colour;
    }
    reader.Fail("'" + name + "' is no colour");
}

// Reads the name, the id and the size.
std::vector<int> ReadHead(StatementReader& reader, const Names& names) {
    // Only steps past the id. The size that follows is width, then height.
    names.Id(reader);
    std::vector<int> size = SplitNumbers(reader.Word().value_or(""), 'x', 2);
    if (size.empty()) reader.Fail("a size such as 20x20 is expected after the id");
    return size;
}

void CopyPath(StatementReader& reader, std::ostream& out) {
    constexpr std::string_view kSteps = "MLQCZ";
    // Runs parallel to kSteps: C takes 6 numbers, Z none.
    constexpr size_t kNumbersOfStep[] = {2, 2, 4, 6, 0};
    while (const auto step = reader.Word()) {
        // The length is checked because find would also accept a run such as "ML".
        const size_t index = step->size() == 1 ? kSteps.find(*step) : std::string_view::npos;
        const std::vector<double> numbers = ReadReals(reader);
        // The npos test must come first, as it guards the array access. Each step needs its own
        // letter, so "L 1 2 3 4" fails.
        if (index == std::string_view::npos || numbers.size() != kNumbersOfStep[index]) {
            reader.Fail("the path goes wrong at '" + *step + "'");
        }
        out << ' ' << *step;
        for (const double number : numbers) out << ' ' << number;
    }
}

void CopyText(StatementReader& reader, std::ostream& out) {
    const double partBeforeAnchor = reader.Flag("right") ? 1 : reader.Flag("centre") ? 0.5 : 0;
    const bool bold = reader.Flag("bold");
    // The text goes last, so spaces in it cannot be confused with the fields before it. Bold is
    // written as 0 or 1.
    out << ' ' << partBeforeAnchor << ' ' << bold << ' ' << reader.Text().value_or("");
}

// The picture opcodes that sources need.
constexpr int kOpVersion = 0x11;
constexpr int kOpLine = 0x20;
constexpr int kOpFrameRect = 0x30;
constexpr int kOpFrameOval = 0x50;
constexpr int kOpEnd = 0xFF;

void WritePictureShape(const Statement& shape, std::vector<double> numbers, RecordWriter& out) {
    const auto writeTwoPoints = [&](int opcode, size_t first) {
        out.Byte(opcode);
        // Sources give x before y, the picture wants y first: 10 20 30 40 is written as 20 10 40
        // 30. Fractions are cut off.
        for (const size_t i : {1, 0, 3, 2}) out.Word(static_cast<int>(numbers[first + i]));
    };
    if (shape.keyword == "rect" || shape.keyword == "oval") {
        writeTwoPoints(shape.keyword == "rect" ? kOpFrameRect : kOpFrameOval, 0);
    } else if (shape.keyword == "line" || shape.keyword == "polygon") {
        // Repeating the first point closes the outline, so three points give three lines. The list
        // holds copies, so the vector may grow meanwhile.
        if (shape.keyword == "polygon") numbers.insert(numbers.end(), {numbers[0], numbers[1]});
        for (size_t i = 0; i + 2 < numbers.size(); i += 2) writeTwoPoints(kOpLine, i);
    } else {
        shape.Fail("a picture has no " + shape.keyword);
    }
}

}  // namespace

std::string CompileSketch(const Statement& statement, const Names& names) {
    StatementReader head(statement);
    const std::vector<int> size = ReadHead(head, names);
    std::vector<int> hotSpot = head.Numbers("hot", ',', 2);
    // Without a hot spot this fills in 0,0.
    hotSpot.resize(2);
    head.Finish();

    std::ostringstream out;
    out << size[0] << ' ' << size[1] << ' ' << hotSpot[0] << ' ' << hotSpot[1] << '\n';
    for (const Statement& shape : statement.block) {
        StatementReader reader(shape);
        out << shape.keyword;
        if (shape.keyword == "pen" || shape.keyword == "fill") {
            out << ' ' << ReadColour(reader);
            // A pen without a width gets 1.
            if (shape.keyword == "pen") out << ' ' << reader.Real().value_or(1);
        } else if (shape.keyword == "path") {
            CopyPath(reader, out);
        } else {
            for (const double number : ReadShape(shape, reader)) out << ' ' << number;
            if (shape.keyword == "text") CopyText(reader, out);
        }
        reader.Finish();
        out << '\n';
    }
    return out.str();
}

std::string CompilePicture(const Statement& statement, const Names& names) {
    StatementReader head(statement);
    const std::vector<int> size = ReadHead(head, names);
    head.Finish();

    RecordWriter out;
    out.Word(0);  // the size field, which nothing reads
    // Top, left, bottom, right: a size of 20x10 gives 0 0 10 20.
    for (const int edge : {0, 0, size[1], size[0]}) out.Word(edge);
    out.Byte(kOpVersion);
    out.Byte(1);
    for (const Statement& shape : statement.block) {
        StatementReader reader(shape);
        WritePictureShape(shape, ReadShape(shape, reader), out);
        reader.Finish();
    }
    out.Byte(kOpEnd);
    return out.bytes;
}

}  // namespace resources
