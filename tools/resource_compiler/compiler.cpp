/*
 * Compiles the statements of one binary into numbered entries and a header of id names, and prints
 * the entries as C++ source. Strings and drawings become entries at once. Menus and windows are
 * gathered in records_ until AddImage packs them into a single image and cuts it into chunks, so
 * it must run after the last statement.
 */
#include "tools/resource_compiler/compiler.h"

#include <cstdio>

#include "core/resources/image_format.h"
#include "tools/resource_compiler/drawings.h"
#include "tools/resource_compiler/menu_records.h"
#include "tools/resource_compiler/record_writer.h"
#include "tools/resource_compiler/window_records.h"

namespace resources {
namespace {

using namespace image_format;

constexpr size_t kChunkSize = 512;
constexpr size_t kLongestString = 511;

class Compiler {
public:
    // Good for one run, since the result is moved out and the claimed ids remain; Compile makes a
    // new Compiler each time.
    CompiledResources Run(std::string_view binary, const std::vector<Statement>& statements) {
        // Names are collected from all statements first, so a statement can use one that is
        // declared further down.
        names_.Collect(statements);
        for (const Statement& statement : statements) Add(statement);
        AddImage();
        result_.header = names_.Header(binary);
        return std::move(result_);
    }

private:
    void Add(const Statement& statement) {
        const std::string& keyword = statement.keyword;
        if (keyword == "const") {
            // A const adds no entry; here just its form is checked.
            StatementReader reader(statement);
            if (!reader.Word() || !reader.Integer())
                statement.Fail("const takes a name and a number");
            reader.Finish();
        } else if (keyword == "string") {
            AddEntry(ResourceType::String, statement, StringOf(statement));
        } else if (keyword == "menu") {
            AddRecord(RecordKind::MenuBar, statement, CompileMenu(statement, names_));
        } else if (keyword == "window" || keyword == "dialog") {
            AddRecord(RecordKind::Window, statement, CompileWindow(statement, names_));
        } else if (keyword == "icon") {
            AddEntry(ResourceType::Icon, statement, CompileSketch(statement, names_));
        } else if (keyword == "cursor") {
            AddEntry(ResourceType::Cursor, statement, CompileSketch(statement, names_));
        } else if (keyword == "bitmap") {
            AddEntry(ResourceType::Bitmap, statement, CompileSketch(statement, names_));
        } else if (keyword == "picture") {
            AddEntry(ResourceType::Picture, statement, CompilePicture(statement, names_));
        } else {
            statement.Fail("'" + keyword + "' is no kind of resource");
        }
    }

    std::string StringOf(const Statement& statement) const {
        StatementReader reader(statement);
        // Steps past the id; ClaimId reads it again for its value.
        names_.Id(reader);
        const auto text = reader.Text();
        if (!text) statement.Fail("a string needs its text");
        if (text->size() > kLongestString) statement.Fail("a string has at most 511 characters");
        reader.Finish();
        return *text;
    }

    // The statement's id, which no other resource of its kind may have.
    int ClaimId(const Statement& statement) {
        StatementReader reader(statement);
        const int id = names_.Id(reader);
        // Dialogs and windows become the same kind of record, so they share one set of ids.
        const std::string kind = statement.keyword == "dialog" ? "window" : statement.keyword;
        // An existing key is left as it is, so on a duplicate this yields the place of the first
        // claim for the message.
        const auto [first, isNew] = places_.try_emplace({kind, id}, statement.place);
        if (!isNew) {
            statement.Fail("there is already a " + kind + " " + std::to_string(id) + " at " +
                           first->second);
        }
        return id;
    }

    void AddEntry(ResourceType type, const Statement& statement, std::string bytes) {
        result_.entries[{type, ClaimId(statement)}] = std::move(bytes);
    }

    void AddRecord(RecordKind kind, const Statement& statement, std::string bytes) {
        const int id = ClaimId(statement);
        if (id > kLargestRecordId) statement.Fail("the id of a window or menu is at most 32767");
        // Counts the record and its index entry now, so a fault names the statement that goes over
        // the limit, and AddImage knows the total before it writes.
        imageSize_ += bytes.size() + kIndexEntrySize;
        if (imageSize_ > kLargestImage) {
            statement.Fail("with this, the windows and menus exceed the image's 32767 bytes");
        }
        records_[{kind, id}] = std::move(bytes);
    }

    // Lays the image out as header, records, index. The sizes written here must agree with
    // kHeaderSize and kIndexEntrySize, because imageSize_ was added up from those and steers the
    // chunking.
    void AddImage() {
        RecordWriter image;
        RecordWriter index;
        image.Long(kMagic);
        image.Word(kVersion);
        image.Word(records_.size());
        // Where the index starts: records of 40 and 60 bytes put it 100 bytes after the header.
        image.Long(imageSize_ - records_.size() * kIndexEntrySize);
        for (const auto& [key, bytes] : records_) {
            index.Word(key.second);
            index.Word(static_cast<int>(key.first));
            index.Long(bytes.size());
            // The record's offset from the start of the image, so it must be taken before the
            // bytes are appended.
            index.Long(image.bytes.size());
            image.bytes += bytes;
        }
        image.bytes += index.bytes;

        int id = kLocatorId + 1;
        // The locator is text that ends in a zero byte: image size, id of the first chunk, chunk
        // size. An image of 1300 bytes gives chunks of 512, 512 and 276 under consecutive ids.
        // Without any records the header alone still makes a chunk.
        result_.entries[{ResourceType::ImageData, kLocatorId}] =
            std::to_string(imageSize_) + " " + std::to_string(id) + " " +
            std::to_string(kChunkSize) + " " + '\0';
        for (size_t at = 0; at < imageSize_; at += kChunkSize) {
            result_.entries[{ResourceType::ImageData, id++}] = image.bytes.substr(at, kChunkSize);
        }
    }

    Names names_;
    std::map<std::pair<std::string, int>, std::string> places_;
    std::map<std::pair<RecordKind, int>, std::string> records_;  // in the order of the index
    size_t imageSize_ = kHeaderSize;
    CompiledResources result_;
};

std::string Literal(std::string_view bytes) {
    std::string text = "\"";
    for (const unsigned char byte : bytes) {
        char escaped[8];
        // Three octal digits end the escape, so a digit that follows is not drawn into it: byte 7
        // before '1' gives \0071.
        std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
        // Question marks are escaped too, lest two of them begin a trigraph.
        const bool plain = byte >= ' ' && byte <= '~' && byte != '"' && byte != '\\' && byte != '?';
        text += plain ? std::string(1, static_cast<char>(byte)) : escaped;
    }
    return text + '"';
}

}  // namespace

// Joins the sources in the order given, so they share names and ids, and a duplicate is found
// across files.
CompiledResources Compile(std::string_view binary, const std::vector<SourceFile>& sources) {
    std::vector<Statement> statements;
    for (const SourceFile& source : sources) {
        for (Statement& statement : ParseStatements(source.name, source.text)) {
            statements.push_back(std::move(statement));
        }
    }
    return Compiler().Run(binary, statements);
}

std::string TableSource(const CompiledResources& resources, std::string_view symbol) {
    std::string text =
        "// Made by the resource compiler.\n#include \"core/resources/resource_table.h\"\n\n"
        "constexpr RawResource kEntries[] = {\n";
    // The map yields entries by type, then id, so equal resources give equal source. The size
    // stands beside the literal because the bytes may contain zeros.
    for (const auto& [key, bytes] : resources.entries) {
        text += "    {ResourceType{" + std::to_string(static_cast<int>(key.first)) + "}, " +
                std::to_string(key.second) + ", {" + Literal(bytes) + ", " +
                std::to_string(bytes.size()) + "}},\n";
    }
    // The extern "C" keeps the name unmangled and gives the const object external linkage, which
    // it would otherwise lack. The symbol has to be a valid C++ identifier.
    return text +
           "};\n\nextern \"C\" __attribute__((visibility(\"protected\"))) const ResourceTable " +
           std::string(symbol) + "{kEntries};\n";
}

}  // namespace resources
