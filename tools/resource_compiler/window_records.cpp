/*
 * Compiles a window statement into a flat list of records, the window first and its controls in
 * source order. Reading builds two structures side by side: elements_ holds what is written out,
 * and a tree of boxes holds the geometry, with a control's box pointing at its element's place.
 * The window's size is settled after the children are read, because it may come from what they
 * need. Arrange then fills in the places through those pointers, and Records runs last.
 */
#include "tools/resource_compiler/window_records.h"

#include <algorithm>
#include <deque>
#include <set>
#include <span>

#include "core/resources/image_format.h"
#include "tools/resource_compiler/layout.h"
#include "tools/resource_compiler/record_writer.h"
#include "tools/resource_compiler/text_metrics.h"

namespace resources {
namespace {

using namespace image_format;

constexpr int kMargin = 12;
constexpr int kGap = 8;
constexpr int kFirstLabelId = 1001;
constexpr int kLongestPlainLabel = 420;  // a longer one wraps
constexpr Box::Padding kTitledGroupPadding{.sides = 10, .top = 26, .bottom = 10};
constexpr Box::Padding kPlainGroupPadding{.sides = 10, .top = 10, .bottom = 10};

struct Element {
    ElementCode code = ElementCode::TitledWindow;
    int id = 0;
    Place place;
    int auxiliaryId = 0;
    uint32_t style = 0;
    std::string title;
    bool readOnly = false;  // of a text edit
    int limit = 0;
};

struct ControlKind {
    std::string_view keyword;
    ElementCode code;
    Size least;
    int textPadding;  // -1 when the text does not decide the width
    bool stretches;
};

// ReadBox looks a keyword up here first; one that is not in the table is tried as a space or a
// container. The sizes are lower bounds that a title can widen or a width option replace, and
// "stretches" lets a control without a width take spare room in a row.
constexpr ControlKind kControlKinds[] = {
    {"button", ElementCode::PushButton, {80, 26}, 24, false},
    {"radio", ElementCode::RadioButton, {20, 20}, 26, false},
    {"check", ElementCode::CheckBox, {20, 20}, 26, false},
    {"label", ElementCode::StaticText, {0, kLineHeight}, 0, false},
    {"group", ElementCode::GroupBox, {0, 0}, 24, true},
    {"edit", ElementCode::EditField, {120, 24}, -1, true},
    {"textedit", ElementCode::TextEdit, {120, 24}, -1, true},
    {"list", ElementCode::ListBox, {160, 120}, -1, true},
    {"dropdown", ElementCode::ListButton, {140, 24}, -1, true},
    {"combo", ElementCode::ListEdit, {140, 24}, -1, true},
    {"hscroll", ElementCode::HorizontalScrollBar, {100, 16}, -1, true},
    {"vscroll", ElementCode::VerticalScrollBar, {16, 100}, -1, false},
    {"icon", ElementCode::Icon, {32, 32}, -1, false},
};

struct StyleWord {
    std::string_view word;
    uint32_t bit;
};

constexpr StyleWord kControlStyles[] = {
    {"disabled", kControlDisabled}, {"checked", kControlChecked},   {"default", kControlDefault},
    {"hidden", kControlHidden},     {"readonly", kControlReadOnly}, {"multiple", kControlMultiple},
    {"centre", kControlCentre},     {"right", kControlRight},
};

constexpr StyleWord kWindowStyles[] = {
    {"resizable", kWindowResizable},   {"closebox", kWindowCloseBox},
    {"hscroll", kWindowHorizontalBar}, {"vscroll", kWindowVerticalBar},
    {"disabled", kWindowDisabled},     {"minimizable", kWindowMinimizable},
    {"maximized", kWindowMaximized},
};

// Flag removes the words it finds, so a style word that is not in the given table stays behind for
// Finish to refuse.
uint32_t ReadStyle(StatementReader& reader, std::span<const StyleWord> words) {
    uint32_t style = 0;
    for (const StyleWord& word : words) {
        if (reader.Flag(word.word)) style |= word.bit;
    }
    return style;
}

ElementCode ReadBorder(StatementReader& reader) {
    const std::string border = reader.Option("border").value_or("title");
    if (border == "title") return ElementCode::TitledWindow;
    if (border == "plain") return ElementCode::PlainWindow;
    if (border == "double") return ElementCode::DoubleBorderWindow;
    if (border == "none") return ElementCode::BorderlessWindow;
    reader.Fail("a border is title, plain, double or none");
}

// Serves a single window: the elements, the used ids and the label counter all build up during
// Compile, so the next window needs a fresh object.
class WindowCompiler {
public:
    explicit WindowCompiler(const Names& names) : names_(names) {}

    std::string Compile(const Statement& statement) {
        StatementReader reader(statement);
        // This reference has to survive the controls that are appended while the children are
        // read. A deque keeps its elements in place when it grows at the end; a vector would move
        // them.
        Element& window = elements_.emplace_back();
        window.id = names_.Id(reader);
        window.title = reader.Text().value_or("");
        window.code = ReadBorder(reader);
        window.auxiliaryId = names_.Reference(reader, "menu");
        // Needs the menu's id from the line above, because a window without a menu gets a style
        // bit that says so.
        window.style = ReadWindowStyle(reader, statement.keyword == "dialog", window.auxiliaryId);
        // Has to be known before the children are read, since their rects are converted on the
        // way.
        inDialogUnits_ = reader.Option("units") == "dialog";

        const int margin = reader.IntegerOption("margin").value_or(kMargin);
        Box contents{.kind = Box::Kind::Column,
                     .padding = {margin, margin, margin},
                     .gap = reader.IntegerOption("gap").value_or(kGap + 2),
                     .fillsHeight = true};
        // Must come before the window's place is read, which measures these contents.
        AddChildren(contents, statement);
        window.place = ReadWindowPlace(reader, contents);
        reader.Finish();

        // Starts at 0, 0 and not at the window's own position, because controls are placed
        // relative to the window.
        Arrange(contents, {0, 0, window.place.width, window.place.height});
        return Records();
    }

private:
    static uint32_t ReadWindowStyle(StatementReader& reader, bool isDialog, int menuId) {
        // A numeric style replaces everything below, the implied bits too. Style words beside it
        // stay unread, and Finish refuses them.
        if (const auto word = reader.IntegerOption("style")) return *word;
        uint32_t style = ReadStyle(reader, kWindowStyles);
        // The flag is asked for first so that it is consumed for every window; with the operands
        // swapped, "noclosebox" on a window that is no dialog would be refused.
        if (!reader.Flag("noclosebox") && isDialog) style |= kWindowCloseBox;
        if (!reader.Flag("visible")) style |= kWindowHidden;
        if (menuId == 0) style |= kWindowNoMenuBar;
        return style;
    }

    Place InPixels(Place place) const {
        if (!inDialogUnits_) return place;
        // Multiplies before dividing, because 3 / 4 in integers would already be 0.
        const auto across = [](int units) { return units * kDialogBaseWidth / 4; };
        const auto down = [](int units) { return units * kDialogBaseHeight / 8; };
        return {across(place.left), down(place.top), across(place.width), down(place.height)};
    }

    Place ReadWindowPlace(StatementReader& reader, const Box& contents) const {
        Place place{.left = 40, .top = 40};
        if (const auto at = reader.Numbers("at", ',', 2); !at.empty()) place = {at[0], at[1]};
        const auto given = reader.Numbers("size", 'x', 2);
        if (!given.empty()) place = {place.left, place.top, given[0], given[1]};
        place = InPixels(place);

        Size needed = Measure(contents);
        if (given.empty()) {
            // Controls with a rect are not among the contents, so their right and lower edges are
            // added here. The window itself and controls not yet arranged still have an empty
            // place at 0, 0 and add no more than the margin.
            for (const Element& fixed : elements_) {
                needed.width =
                    std::max(needed.width, fixed.place.left + fixed.place.width + kMargin);
                needed.height =
                    std::max(needed.height, fixed.place.top + fixed.place.height + kMargin);
            }
            return {place.left, place.top, needed.width, needed.height};
        }
        // A given size is kept as it is, but it must hold the measured contents. Without any
        // laid-out children there is nothing to hold, and the size stands unchecked.
        if (!contents.children.empty() &&
            (needed.width > place.width || needed.height > place.height)) {
            reader.Fail("the contents need size=" + std::to_string(needed.width) + "x" +
                        std::to_string(needed.height));
        }
        return place;
    }

    void AddChildren(Box& parent, const Statement& statement) {
        for (const Statement& child : statement.block) {
            StatementReader reader(child);
            // Both options are taken off before ReadBox, so that they work the same for controls,
            // spaces and containers.
            const bool overlay = reader.Flag("overlay");
            const auto rect = reader.Numbers("rect", ',', 4);
            const Box box = ReadBox(child, reader);
            reader.Finish();

            if (!rect.empty()) {
                Box fixed = box;
                // Fills both ways, so that the box gets exactly its rect instead of its measured
                // size.
                fixed.fillsWidth = fixed.fillsHeight = true;
                // Arranged at once and never added to the parent, so it takes no room there. The
                // rect counts from the window's corner even inside a nested container, and it wins
                // over "overlay".
                Arrange(fixed, InPixels({rect[0], rect[1], rect[2], rect[3]}));
            } else if (overlay) {
                if (parent.children.empty()) child.Fail("there is nothing to overlay");
                // Joins the last child that was laid out; a control with a rect in between does
                // not count.
                parent.children.back().overlays.push_back(box);
            } else {
                parent.children.push_back(box);
            }
        }
    }

    Box ReadBox(const Statement& statement, StatementReader& reader) {
        const auto width = reader.IntegerOption("width");
        const auto height = reader.IntegerOption("height");
        const auto control =
            std::ranges::find(kControlKinds, statement.keyword, &ControlKind::keyword);

        // For a control this adds its element before the block is read, so a group comes ahead of
        // its members in the records.
        Box box;
        if (control != std::end(kControlKinds)) {
            box = ReadControl(*control, reader, width);
        } else if (statement.keyword == "space") {
            // A space with neither size takes up spare room; with either one it is a fixed gap. It
            // has no element and writes no record.
            box.growsAcross = box.growsDown = !width && !height;
        } else {
            box = ReadContainer(statement, reader);
        }
        // A group passes this test because ShapeControl has turned it into a column.
        if (box.kind == Box::Kind::Item && !statement.block.empty()) {
            statement.Fail(statement.keyword + " takes no block");
        }
        // Explicit sizes win over what the title or the control's kind asked for.
        box.least = {width.value_or(box.least.width), height.value_or(box.least.height)};
        if (reader.Flag("grow")) box.growsAcross = box.growsDown = box.fillsWidth = true;
        if (box.kind == Box::Kind::Item) return box;

        box.gap = reader.IntegerOption("gap").value_or(kGap);
        AddChildren(box, statement);
        // A container grows across when something inside it does, unless its width is fixed.
        // Growth downwards is not inherited and needs "grow" on the container itself.
        if (!width) box.growsAcross |= std::ranges::any_of(box.children, &Box::growsAcross);
        return box;
    }

    static Box ReadContainer(const Statement& statement, StatementReader& reader) {
        Box box{.fillsHeight = true};
        if (statement.keyword == "row") {
            box.kind = Box::Kind::Row;
        } else if (statement.keyword == "column") {
            box.kind = Box::Kind::Column;
        } else if (statement.keyword == "buttons") {
            box.kind = Box::Kind::ButtonRow;
            box.padding.top = 4;
        } else if (statement.keyword == "form") {
            box.kind = Box::Kind::Table;
            // At least one column, since the layout divides by this number.
            box.columns = std::max(1, reader.IntegerOption("columns").value_or(2));
        } else {
            statement.Fail("'" + statement.keyword + "' is no control or container");
        }
        return box;
    }

    Box ReadControl(const ControlKind& kind, StatementReader& reader, std::optional<int> width) {
        Element& control = elements_.emplace_back();
        control.code = kind.code;
        control.id = ReadControlId(kind.code, reader);
        control.title = reader.Text().value_or("");
        if (kind.code == ElementCode::TextEdit) {
            // Has to come before ReadStyle: the flag is consumed here, so for a text edit it sets
            // readOnly and not the ordinary read-only style bit.
            control.readOnly = reader.Flag("readonly");
            control.limit = reader.IntegerOption("limit").value_or(0);
        }
        control.style = ReadStyle(reader, kControlStyles);
        control.auxiliaryId = names_.Reference(reader, "icon");

        Box box{.least = kind.least, .growsAcross = kind.stretches && !width};
        box.result = &control.place;
        if (kind.textPadding >= 0) {
            // "OK" measures 23 pixels, and 23 + 24 = 47 stays below a button's least width of 80.
            box.least.width =
                std::max(box.least.width, TextWidth(control.title) + kind.textPadding);
        }
        ShapeControl(box, control, reader.IntegerOption("lines"), width);
        return box;
    }

    static void ShapeControl(Box& box, const Element& control, std::optional<int> lines,
                             std::optional<int> width) {
        switch (control.code) {
            case ElementCode::StaticText:
                // The width comes first because the line count depends on it: a title 600 pixels
                // wide is cut to 420 and then counted as wrapped at that width. An explicit
                // "lines" replaces the count.
                box.least.width = width.value_or(std::min(box.least.width, kLongestPlainLabel));
                box.least.height =
                    kLineHeight * lines.value_or(LineCount(control.title, box.least.width));
                break;
            case ElementCode::TextEdit:
                // The least height already covers one line, so four lines take 24 + 17 * 3 = 75
                // pixels.
                box.least.height += kLineHeight * (lines.value_or(1) - 1);
                // An absent count compares as not greater than 1, so such an edit keeps its height
                // and is centred in its cell like other single-line controls.
                box.fillsHeight = lines > 1;
                box.fillsWidth = !width || lines > 1;
                break;
            case ElementCode::GroupBox:
                box.kind = Box::Kind::Column;
                box.padding = control.title.empty() ? kPlainGroupPadding : kTitledGroupPadding;
                box.fillsHeight = true;
                break;
            case ElementCode::ListBox: box.fillsHeight = true; break;
            case ElementCode::VerticalScrollBar:
                box.fillsHeight = true;
                box.fillsWidth = false;
                break;
            case ElementCode::Icon: box.fillsWidth = false; break;
            default: box.fillsWidth = !width;
        }
    }

    int ReadControlId(ElementCode code, StatementReader& reader) {
        // The argument of value_or is evaluated even when an id is given, so the counter moves on
        // with every label. Of three labels of which the second has the id 5, the ids are 1001, 5
        // and 1003, and naming one label does not renumber the rest.
        const int id = code == ElementCode::StaticText
                           ? names_.OptionalId(reader).value_or(nextLabelId_++)
                           : names_.Id(reader);
        // Text edits are numbered apart from the platform's controls.
        if (!usedIds_.emplace(code == ElementCode::TextEdit, id).second) {
            reader.Fail("this window already has a control " + std::to_string(id));
        }
        return id;
    }

    std::string Records() const {
        RecordWriter out;
        // The count includes the window, which is the first element.
        out.Word(elements_.size());
        for (const Element& element : elements_) {
            const Place& place = element.place;
            for (const int word : {static_cast<int>(element.code), element.id, place.left,
                                   place.top, place.width, place.height, element.auxiliaryId}) {
                // Negative numbers end as their low 16 bits: -5 is written as FFFB.
                out.Word(word);
            }
            out.Long(element.style);
            out.Word(static_cast<int>(DefinitionUnits::Pixels));
            out.Word(0);  // no font
            out.Title(element.title);
            // The fields after this belong to text edits alone, so records differ in length by
            // their code.
            if (element.code != ElementCode::TextEdit) continue;
            out.Long(element.readOnly ? static_cast<int>(TextEditStyle::ReadOnly) : 0);
            out.Word(0);  // no margin
            out.Word(element.limit);
        }
        return out.bytes;
    }

    const Names& names_;
    std::deque<Element> elements_;  // boxes point into it
    std::set<std::pair<bool, int>> usedIds_;
    int nextLabelId_ = kFirstLabelId;
    bool inDialogUnits_ = false;
};

}  // namespace

std::string CompileWindow(const Statement& statement, const Names& names) {
    return WindowCompiler(names).Compile(statement);
}

}  // namespace resources
