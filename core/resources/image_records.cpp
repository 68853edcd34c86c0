#include "core/resources/image_records.h"

#include <span>

#include "core/resources/image_format.h"

using namespace image_format;

namespace {

constexpr int kDeepestMenu = 64;
constexpr uint32_t kTextEditStyleBits = 0x3FFF;
constexpr size_t kThreeWords = 6;

// By element code.
constexpr E_WIN_TYPE kElementTypes[] = {
    E_WIN_TYPE::DocumentWindow,
    E_WIN_TYPE::PlainWindow,
    E_WIN_TYPE::DoubleBorderWindow,
    E_WIN_TYPE::BorderlessWindow,
    E_WIN_TYPE::ModalDialog,
    E_WIN_TYPE::ModelessDialog,
    E_WIN_TYPE::PushButton,
    E_WIN_TYPE::RadioButton,
    E_WIN_TYPE::CheckBox,
    E_WIN_TYPE::HorizontalScrollBar,
    E_WIN_TYPE::VerticalScrollBar,
    E_WIN_TYPE::EditField,
    E_WIN_TYPE::StaticText,
    E_WIN_TYPE::ListBox,
    E_WIN_TYPE::TextEdit,
    E_WIN_TYPE::Icon,
    E_WIN_TYPE::ListEdit,
    E_WIN_TYPE::ListButton,
    E_WIN_TYPE::GroupBox,
    E_WIN_TYPE::Custom,
    E_WIN_TYPE::Image,
};

// Where each stored style bit goes, from bit 0 up; later bits are dropped.
constexpr int kWindowBits[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12};
constexpr int kDialogBits[] = {1, 0};
constexpr int kControlBits[] = {0, 2, 3, 4, 5, 9, 10, 13, 14, 15, 11, 12, 7, 8};

uint32_t MapBits(uint32_t stored, std::span<const int> targets) {
    uint32_t bits = 0;
    for (size_t bit = 0; bit < targets.size(); ++bit)
        bits |= ((stored >> bit) & 1U) << targets[bit];
    return bits;
}

// One element as it is stored, in either version.
struct StoredElement {
    ElementCode code;
    int id;
    DefinitionRect rect;
    int auxiliaryId;
    uint32_t style;
    DefinitionUnits units;
    std::string_view title;
    std::optional<std::string> keyedText;
    uint32_t textEditStyle;
    int margin;
    int limit;
};

StoredElement ReadElement(ImageStream& stream, int version, int textKey) {
    const bool old = version == kOldVersion;
    const auto coordinate = [&] { return static_cast<int16_t>(stream.Word()); };
    StoredElement element{};
    element.code = ElementCode{stream.Word()};
    element.id = stream.Word();
    element.rect.left = coordinate();
    element.rect.top = coordinate();
    element.rect.right = element.rect.left + coordinate();
    element.rect.bottom = element.rect.top + coordinate();
    element.auxiliaryId = stream.Word();
    element.style = old ? stream.Word() : stream.Long();
    element.units = DefinitionUnits{stream.Word()};
    if (!old) stream.Word();  // a font, which is not used
    element.title = stream.CountedString();
    element.keyedText = stream.KeyedText(textKey);

    if (element.code == ElementCode::TextEdit) {
        if (old) stream.ResBytesRead(kThreeWords);
        element.textEditStyle = old ? stream.Word() : stream.Long();
        element.margin = stream.Word();
        element.limit = stream.Word();
    } else if (element.code == ElementCode::Custom) {
        stream.ResBytesRead(kThreeWords);
    }
    return element;
}

WIN_DEF DefinitionOf(const StoredElement& element) {
    const auto code = static_cast<size_t>(element.code);
    WIN_DEF definition{
        .type = code < std::size(kElementTypes) ? kElementTypes[code] : E_WIN_TYPE::None,
        .id = element.id,
        .rect = element.rect,
        .units = element.units,
        .title = std::string(element.title)};
    if (element.code <= ElementCode::BorderlessWindow) {
        definition.windowStyle = Flags<WindowStyle>::FromBits(MapBits(element.style, kWindowBits));
        definition.menuId = element.auxiliaryId;
    } else if (element.code <= ElementCode::ModelessDialog) {
        definition.windowStyle = Flags<WindowStyle>::FromBits(MapBits(element.style, kDialogBits));
    } else if (element.code == ElementCode::TextEdit) {
        definition.textEditStyle =
            Flags<TextEditStyle>::FromBits(element.textEditStyle & kTextEditStyleBits);
        definition.margin = element.margin;
        definition.limit = element.limit;
    } else {
        definition.controlStyle =
            Flags<ControlStyle>::FromBits(MapBits(element.style, kControlBits));
        if (element.code == ElementCode::Icon || element.code == ElementCode::Image) {
            definition.iconId = element.auxiliaryId;
        }
    }
    return definition;
}

// Reads a menu tree, and on the way looks for one keyed text.
struct MenuReader {
    ImageStream stream;
    int wantedTag = -1;
    int wantedKey = -1;
    bool tagSeen = false;
    std::optional<std::string> wantedText;

    MenuDefinition Items(int depth) {
        if (depth > kDeepestMenu) stream.Fail();
        MenuDefinition items;
        for (int count = stream.Word(); count > 0 && !stream.Failed(); --count) {
            items.push_back(Item(depth));
        }
        return items;
    }

    MenuItemDefinition Item(int depth) {
        MenuItemDefinition item{.tag = stream.Word()};
        item.mnemonic = static_cast<char>(stream.Word());
        const unsigned flags = stream.Word();
        item.enabled = (flags & kItemDisabled) == 0;
        item.checkable = (flags & kItemCheckable) != 0;
        item.checked = (flags & kItemChecked) != 0;
        item.separator = (flags & kItemSeparator) != 0;
        item.hasSubmenu = (flags & kItemHasSubmenu) != 0;
        item.title = stream.CountedString();
        auto text = stream.KeyedText(wantedKey);
        if (item.tag == wantedTag && !tagSeen) {
            tagSeen = true;
            wantedText = std::move(text);
        }
        if (item.hasSubmenu) item.submenu = Items(depth + 1);
        return item;
    }
};

template <typename Record>
std::optional<Record> IfWhole(const ImageStream& stream, Record record) {
    if (stream.Failed()) return std::nullopt;
    return record;
}

}  // namespace

std::string_view ImageStream::ResBytesRead(size_t count) {
    if (count > rest_.size()) failed_ = true;
    if (failed_) return {};
    const std::string_view bytes = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return bytes;
}

uint16_t ImageStream::Word() {
    uint16_t word = 0;
    for (const unsigned char byte : ResBytesRead(2)) word = static_cast<uint16_t>(word << 8 | byte);
    return word;
}

uint32_t ImageStream::Long() {
    const uint32_t high = Word();
    return high << 16 | Word();
}

std::optional<std::string> ImageStream::KeyedText(int key) {
    std::optional<std::string> found;
    for (int count = Word(); count > 0 && !failed_; --count) {
        const bool wanted = Word() == key;
        const std::string_view text = CountedString();
        if (wanted && !found && !failed_) found = text;
    }
    return found;
}

std::optional<MenuDefinition> ReadMenu(ImageStream stream) {
    MenuReader reader{stream};
    MenuDefinition items = reader.Items(0);
    return IfWhole(reader.stream, std::move(items));
}

std::optional<std::string> ReadMenuText(ImageStream stream, int tag, int key) {
    MenuReader reader{stream, tag, key};
    reader.Items(0);
    return reader.wantedText;
}

WindowDefinition ReadWindow(ImageStream stream, int version) {
    WindowDefinition window;
    bool ended = false;  // an element of an unknown code ends the list
    for (int count = stream.Word(); count > 0 && !stream.Failed(); --count) {
        WIN_DEF definition = DefinitionOf(ReadElement(stream, version, -1));
        ended = ended || definition.type == E_WIN_TYPE::None;
        if (!ended) window.push_back(std::move(definition));
    }
    return stream.Failed() ? WindowDefinition() : window;
}

std::optional<std::string> ReadControlText(ImageStream stream, int version, int control, int key) {
    for (int count = stream.Word(); count > 0 && !stream.Failed(); --count) {
        const StoredElement element = ReadElement(stream, version, key);
        if (control == 0 || element.id == control) return element.keyedText;
    }
    return std::nullopt;
}

std::optional<WordTable> ReadWordTable(ImageStream stream) {
    WordTable table;
    for (int count = stream.Word(); count > 0 && !stream.Failed(); --count) {
        table.push_back({stream.Word(), stream.Word(), 0});
        stream.Word();  // none of the third word's bits has a meaning here
    }
    return IfWhole(stream, std::move(table));
}

std::optional<FontRecord> ReadFont(ImageStream stream) {
    FontRecord font{stream.Word(), stream.Long(), std::string(stream.CountedString()),
                    std::string(stream.CountedString())};
    return IfWhole(stream, std::move(font));
}

std::optional<ValueRecord> ReadValue(ImageStream stream) {
    ValueRecord record{stream.Long(), std::string(stream.CountedString())};
    stream.SkipKeyedTexts();
    record.second = stream.Long();
    return IfWhole(stream, std::move(record));
}

std::optional<std::string> ReadValueText(ImageStream stream, int key) {
    stream.Long();
    stream.CountedString();
    return stream.KeyedText(key);
}
