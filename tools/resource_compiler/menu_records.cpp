/*
 * Writes a menu as a tree in depth-first order: a count, then that many items, with a submenu's
 * own count and items directly after its record. WriteItems and WriteCommand call each other to
 * follow the nesting, and append to one shared writer. An error throws, so a half-written record
 * is never returned.
 */
#include "tools/resource_compiler/menu_records.h"

#include <set>

#include "core/resources/image_format.h"
#include "tools/resource_compiler/record_writer.h"

namespace resources {
namespace {

using namespace image_format;

// Takes the ampersands out of the title; 0 when none marks a character.
unsigned char ExtractMnemonic(std::string& title) {
    unsigned char mnemonic = 0;
    // After an erasure the search goes on behind the character that moved up, so "Save && Exit"
    // keeps one ampersand and gets no mnemonic, while "&File" becomes "File" with 'F'. An
    // ampersand at the very end stays in the title. On an empty title both sides of the comparison
    // are npos, which ends the loop.
    for (size_t at = title.find('&'); at < title.size() - 1; at = title.find('&', at + 1)) {
        title.erase(at, 1);
        if (title[at] != '&') mnemonic = title[at];
    }
    return mnemonic;
}

class MenuCompiler {
public:
    explicit MenuCompiler(const Names& names) : names_(names) {}

    void WriteItems(const std::vector<Statement>& items) {
        out.Word(items.size());
        for (const Statement& item : items) {
            StatementReader reader(item);
            if (item.keyword == "separator") {
                WriteItem(names_.OptionalId(reader).value_or(kSeparatorTag), kItemSeparator, "");
            } else if (item.keyword == "item" || item.keyword == "submenu") {
                WriteCommand(item, reader);
            } else {
                item.Fail("a menu holds item, separator and submenu");
            }
            reader.Finish();
        }
    }

    RecordWriter out;

private:
    void WriteCommand(const Statement& item, StatementReader& reader) {
        const bool isSubmenu = item.keyword == "submenu";
        const int tag = names_.Id(reader);
        // The set spans the submenus too, so a tag is unique in the whole menu. Separators are not
        // entered and may share theirs.
        if (!tags_.insert(tag).second) {
            item.Fail("this menu already has an item " + std::to_string(tag));
        }
        const std::string title = reader.Text().value_or("");
        unsigned flags = isSubmenu ? kItemHasSubmenu : 0;
        if (reader.Flag("disabled")) flags |= kItemDisabled;
        if (reader.Flag("checkable")) flags |= kItemCheckable;
        // A checked item is made checkable as well, so the source need not say both.
        if (reader.Flag("checked")) flags |= kItemCheckable | kItemChecked;
        WriteItem(tag, flags, title);
        if (isSubmenu) {
            WriteItems(item.block);
        } else if (!item.block.empty()) {
            item.Fail("only a submenu takes a block");
        }
    }

    // Takes the title by value because the mnemonic has to be cut out of it before the text is
    // written.
    void WriteItem(int tag, unsigned flags, std::string title) {
        out.Word(tag);
        out.Word(ExtractMnemonic(title));
        out.Word(flags);
        out.Title(title);
    }

    const Names& names_;
    std::set<int> tags_;
};

}  // namespace

std::string CompileMenu(const Statement& statement, const Names& names) {
    StatementReader reader(statement);
    // Read only to step over the menu's own id, which is no part of the record; Finish would
    // refuse it otherwise.
    names.Id(reader);
    reader.Finish();
    MenuCompiler compiler(names);
    compiler.WriteItems(statement.block);
    return compiler.out.bytes;
}

}  // namespace resources
