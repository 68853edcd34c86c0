/*
 * Tests the library file format byte by byte: files are written by hand or by the library,
 * sometimes damaged, then opened and compared. A file is a header with the index position, the
 * part records, and the index of names and offsets. Opened reads the index or rebuilds it from the
 * records, and the rebuilt flag tells which it did the last time. Many tests close one library
 * before they open or read the file again, which is why the scopes and lambdas matter.
 */
#include "core/strings/format.h"
#include "tests/modules/libraries/store_fixture.h"

namespace libraries {
namespace {

using LibraryFormat = StoreTest;

const std::string kPicture = "(c(rD " + kSmallestPicture + "))";

std::string Name(std::string name, size_t width = 32) {
    // The count is that of the bare name, so it has to be taken before the padding. P gives a
    // count of 1 followed by 32 characters.
    const std::string count = StrFormat("%2X", name.size());
    name.resize(width, ' ');
    return "(\x8F" + count + " \"" + name + ")";
}

// A library of one part, whose type record is the first record.
std::string FileAround(const std::string& record) {
    // The header takes 14 characters, so the record begins at offset 14, the xE of the index
    // entry. The index starts right behind the record, at 14 plus its length.
    return StrFormat("(F1(y%08lX)", 14 + record.size()) + record + "(t(u(g1 \"P)(xE)(~00000000))))";
}

// Turns a LibFailure into its code and a normal return into None, so that a test can compare both
// with EXPECT_EQ.
LibError ErrorOf(const std::function<void()>& action) try {
    action();
    return LibError::None;
} catch (const LibFailure& failure) {
    return failure.error;
}

TEST_F(LibraryFormat, ANewLibraryIsEighteenBytes) {
    Created();
    // The 14 characters of the header and the 4 of an empty index with the closing bracket. The
    // position E is 14, right after the header.
    EXPECT_EQ(folder.Read("a.clf"), "(F1(y0000000E)(t))");
    EXPECT_THAT(Contents(Opened()), testing::IsEmpty());
}

TEST_F(LibraryFormat, AHandWrittenPartIsReadAndWrittenBackAlike) {
    // Some literals are split after a hex escape, because a digit that follows directly would be
    // read as part of the escape.
    const std::string file = FileAround(
        "(8" + Name("P") + "(G-1)(lFFFFFFFF)(mA)(wC)" + kPicture +
        "(\x9B"
        "0 -E 46 8C)" +
        "(\x83(\x85(g5 \"Value))(G10000)(g3 \"a)b))" + "(\x83(\x85(g4 \"Part))(g2 \"P1))" +
        "(92 1 1(\x88-46 8C 0 2(h1 \"A)(i4 \"1234)(G1)" +
        "(\x83(\x85(g3 \"Net))(g1 \"N))(\x83(\x85(g3 \"Pad)))" + ")" +
        "(\x88"
        "0 0 1 3(\x95"
        "46))))");
    folder.Write("a.clf", file);
    // The library lives only inside the lambda, so the file is released before Created writes a
    // new one of the same name. The part outlives it.
    const auto type = [&] {
        const LibRecord library = Opened();
        return library.ReadPart(*library.Parts().Find("P"), true);
    }();
    EXPECT_EQ(type->stamp, -1);
    EXPECT_EQ(type->defaultParams, 10);
    EXPECT_EQ(type->function, Function::Clock);
    // Numbers in the file are hexadecimal and may be negative: 0 -E 46 8C becomes 0, -14, 70, 140.
    EXPECT_EQ(type->symbolRect, (LRCT{0, -14, 70, 140}));
    const auto names = [](const AttrList& list) {
        std::vector<std::string> result;
        for (const AttrEntry& entry : list) result.push_back(entry.name);
        return result;
    };
    // Each attribute read goes to the head of the list, as in libraries of every earlier version;
    // the writer puts the list's last entry first, so the file comes back byte for byte.
    EXPECT_THAT(names(type->attributes), testing::ElementsAre("Part", "Value"));
    EXPECT_EQ(type->attributes.front().value, "P1");
    EXPECT_EQ(std::next(type->attributes.begin())->value, "a)b");
    ASSERT_EQ(type->PinCount(), 2);
    // The file has -46 8C, the horizontal part first, while a point holds the vertical part first.
    EXPECT_EQ(type->pins[0].endPoint, (LPNT{140, -70}));
    EXPECT_EQ(type->pins[0].direction, Orientation::West);
    EXPECT_EQ(type->pins[0].stubLength, 140);
    EXPECT_THAT(names(type->pins[0].attributes), testing::ElementsAre("Pad", "Net"));
    EXPECT_EQ(type->pins[1].stubLength, 70);

    LibRecord copy = Created();
    copy.AddPart(*type, true);
    copy.UpdateIndex();
    EXPECT_EQ(folder.Read("a.clf"), file);
}

TEST_F(LibraryFormat, APartSavedAgainAndAgainKeepsTheOrderOfItsAttributes) {
    const auto names = [](const AttrList& list) {
        std::vector<std::string> result;
        for (const AttrEntry& entry : list) result.push_back(entry.name);
        return result;
    };
    const auto withAttributes = [](AttrList& list, std::initializer_list<const char*> names) {
        // Each entry goes in behind the last one, starting before the head, so the list keeps the
        // order of the names given.
        auto last = list.before_begin();
        for (const char* name : names) {
            last = list.emplace_after(last);
            last->name = name;
            last->value = name;
            last->flags.Set(AttrFlag::ByName);
        }
    };
    auto part = SamplePart("P");
    withAttributes(part->attributes, {"Value", "Part", "Spice"});
    part->pins.resize(1);
    withAttributes(part->pins[0].attributes, {"Net", "Pad"});

    // A save that turned the order round would look right again after every second one, so the
    // order is checked after each.
    for (int save = 1; save <= 3; ++save) {
        LibRecord saved = Created();
        saved.AddPart(*part, true);
        saved.UpdateIndex();
        // The assignment drops the library that holds the file, which is then free to be opened
        // again below.
        saved = LibRecord(FilePath(folder / "a.clf"), 1);
        part = [&] {
            const LibRecord library = Opened();
            return library.ReadPart(*library.Parts().Find("P"), true);
        }();
        EXPECT_THAT(names(part->attributes), testing::ElementsAre("Value", "Part", "Spice"))
            << save;
        ASSERT_EQ(part->PinCount(), 1);
        EXPECT_THAT(names(part->pins[0].attributes), testing::ElementsAre("Net", "Pad")) << save;
    }
}

TEST_F(LibraryFormat, CountsAndSizesThatDoNotFitAreParsingErrors) {
    // Each group is put into a part that is otherwise well formed, so the library opens and the
    // failure comes from ReadPart. There are negative sizes such as r-1 and g-5, and one,
    // 7FFFFFFF, far larger than the file.
    for (const std::string fields :
         {"(9321 0 0)", "(9-1 0 0)", "(91 0 0)",
          // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): the escape ends
          "(90 0 0(\x88"
          "0 0 0 0))",
          "(c(r-1 ))", "(c(r7FFFFFFF ))", "(\x83(g-5 \"))", "(U1 0)"}) {
        folder.Write("a.clf", FileAround("(8" + Name("P") + kPicture + fields + ")"));
        const LibRecord library = Opened();
        EXPECT_EQ(ErrorOf([&] { library.ReadPart(*library.Parts().Find("P"), true); }),
                  LibError::Parsing)
            << fields;
    }
    // A wrong version is noticed on opening, before any part is read.
    folder.Write("a.clf", "(F2(y0000000E)(t))");
    EXPECT_EQ(ErrorOf([&] { Opened(); }), LibError::WrongVersion);
}

TEST_F(LibraryFormat, AnOlderLibraryOpensReadOnlyWithOrWithoutItsIndex) {
    const std::string indexed =
        FileAround("(8" + Name("P", 30) + kPicture + "(d(rD " + kSmallestPicture + ")))");
    // The second file has the same records and index, but its header gives the position as 0, so
    // the index cannot be found through it. Cutting 14 characters takes off just the old header.
    for (const std::string& file : {indexed, "(F1(y00000000)" + indexed.substr(14)}) {
        folder.Write("a.clf", file);
        LibRecord library = Opened();
        ASSERT_TRUE(library.IsOlderForm());
        const auto type = library.ReadPart(*library.Parts().Find("P"), true);
        EXPECT_EQ(type->symbolRect, (LRCT{0, 0, 70, 70}));
        EXPECT_EQ(type->attributes.front().name, "Restrict");
        EXPECT_THROW(library.AddPart(*SamplePart("Q"), true), ReadOnlyLibrary);
        // On a library of the older form this must leave the file as it is, byte for byte.
        library.UpdateIndex();
        EXPECT_EQ(folder.Read("a.clf"), file);
    }
}

// A change writes the index position in place, in eight digits: over the first part of a file
// whose field is shorter, or leaving a digit of a longer one.
TEST_F(LibraryFormat, ALibraryWhoseIndexPositionIsNotEightDigitsOpensReadOnly) {
    const std::string eight =
        FileAround("(8" + Name("P") + kPicture + ")").substr(std::string("(F1(yXXXXXXXX)").size());
    // One digit too few and one too many. Both positions are 0 and lead to no index, yet the part
    // must still be listed.
    for (const char* position : {"(y0000000)", "(y000000000)"}) {
        SCOPED_TRACE(position);
        const std::string file = "(F1" + std::string(position) + eight;
        folder.Write("a.clf", file);
        {
            LibRecord library = Opened();
            EXPECT_TRUE(library.IsReadOnly());
            EXPECT_EQ(Contents(library), (Parts{{"P", ""}}));
            EXPECT_THROW(library.AddPart(*SamplePart("Q"), true), ReadOnlyLibrary);
            library.UpdateIndex();
        }
        // Read once the library is closed, so that a write made on closing would show as well.
        EXPECT_EQ(folder.Read("a.clf"), file);
    }
}

// New parts are written where the index begins, so an index with parts after it is rebuilt.
TEST_F(LibraryFormat, PartsAfterTheIndexAreKeptWhenAPartIsAdded) {
    const auto part = [](const char* name) { return "(8" + Name(name) + kPicture + ")"; };
    const auto entry = [](const char* name, size_t offset) {
        return StrFormat("(u(g1 \"%s)(x%lX)(~00000000))", name, offset);
    };
    const std::string a = part("A");
    const std::string b = part("B");
    const size_t aAt = 14;
    const size_t indexAt = aAt + a.size();
    const std::string listsOnlyA = "(t" + entry("A", aAt) + ")";
    // Its entries take as many digits whichever the offsets are.
    const std::string sized = "(t" + entry("A", aAt) + entry("B", 0x100) + ")";
    // B follows the index, so its offset depends on the length of the index that names it.
    // Measuring with 100 in its place works while the true offset also has three hexadecimal
    // digits.
    const std::string listsBoth = "(t" + entry("A", aAt) + entry("B", indexAt + sized.size()) + ")";
    for (const std::string& index : {listsOnlyA, listsBoth}) {
        // Spaces bring the shorter index to the length of the longer, so B begins at the same
        // offset in both files.
        const std::string padding(sized.size() - index.size(), ' ');
        folder.Write("a.clf", StrFormat("(F1(y%08lX)", indexAt) + a + index + padding + b + ")");
        // The temporary library closes at the end of this statement, and the next line reads the
        // parts from the file.
        Opened().AddPart(*SamplePart("C", "c"), true);
        EXPECT_EQ(Contents(Opened()), (Parts{{"A", ""}, {"B", ""}, {"C", "c"}})) << index;
    }
}

TEST_F(LibraryFormat, NamesMayNotRepeatInAnyCaseAndKeepTheCaseLastGiven) {
    LibRecord library = Created({{"Port In", "1"}, {"B", ""}});
    EXPECT_EQ(ErrorOf([&] { library.AddPart(*SamplePart("port in"), true); }),
              LibError::DuplicatePart);
    ASSERT_NE(library.Parts().Find("PORT IN"), nullptr);
    EXPECT_EQ(library.Parts().Find("PORT IN")->name, "Port In");
    EXPECT_EQ(library.Parts().Find("port"), nullptr);
    // A rename that clashes returns false, where AddPart throws.
    EXPECT_FALSE(library.RenamePart(*library.Parts().Find("B"), "port IN"));
    EXPECT_EQ(
        ErrorOf([&] { library.ReplacePart(*library.Parts().Find("B"), *SamplePart("C"), true); }),
        LibError::BadArgument);

    // A replacement must have the same name, but may change its case. The part takes the new
    // spelling and keeps its place in the list.
    library.ReplacePart(*library.Parts().Find("Port In"), *SamplePart("port in", "2"), true);
    EXPECT_EQ(Contents(library), (Parts{{"port in", "2"}, {"B", ""}}));
    // The only part this name could clash with is the one being renamed, so a change of case alone
    // goes through.
    ASSERT_TRUE(library.RenamePart(*library.Parts().Find("b"), "b"));
    library.UpdateIndex();
    EXPECT_EQ(Contents(Opened()), (Parts{{"port in", "2"}, {"b", ""}}));
}

TEST_F(LibraryFormat, ALibraryThatHoldsNamesThatDifferOnlyInCaseStaysReadable) {
    Created({{"twin", "1"}, {"twix", "2"}}).UpdateIndex();
    std::string bytes = folder.Read("a.clf");
    for (size_t at = 0; (at = bytes.find("4 \"twix", at)) != std::string::npos;) {
        // Both strings are 7 characters long, so the offsets in the index still hold. The loop
        // ends because a replaced name no longer matches.
        bytes.replace(at, 7, "4 \"TWIN");
    }
    folder.Write("a.clf", bytes);

    const LibRecord library = Opened();
    EXPECT_FALSE(rebuilt);
    EXPECT_EQ(Contents(library), (Parts{{"twin", "1"}, {"TWIN", "2"}}));
    EXPECT_EQ(library.Parts().Find("TWIN")->name, "TWIN") << "the exact spelling goes first";
    EXPECT_EQ(library.Parts().Find("twin")->name, "twin");
    // No part is spelled like this, so the first one that matches without regard to case is found.
    EXPECT_EQ(library.Parts().Find("Twin")->name, "twin");
    const auto namesakes = library.Parts().FirstNamesakes();
    ASSERT_TRUE(namesakes);
    EXPECT_EQ(namesakes->first->name, "twin");
    EXPECT_EQ(namesakes->second->name, "TWIN");
    PartIndex distinct;
    // A longer name that begins alike and one that differs in a letter are not namesakes.
    for (const char* name : {"twin", "twins", "TWIX"}) distinct.Append(LibIndexEntry{name});
    EXPECT_FALSE(distinct.FirstNamesakes());

    LibRecord copy(FilePath(folder / "b.clf"), 2);
    copy.Create();
    for (const LibIndexEntry& entry : library.Parts().Entries()) {
        copy.AddPart(*library.ReadPart(entry, true), true, LibRecord::Namesakes::Keep);
    }
    EXPECT_EQ(Contents(copy), Contents(library));
    // Keep admits names that differ in case, but a second TWIN with the very same spelling is
    // still refused.
    EXPECT_EQ(ErrorOf([&] { copy.AddPart(*SamplePart("TWIN"), true, LibRecord::Namesakes::Keep); }),
              LibError::DuplicatePart);
}

TEST_F(LibraryFormat, AFileTakenWhileItIsChangedOpensByRebuildingItsIndex) {
    // The first data looks like the start of a type record, and would swallow the parts after it.
    {
        LibRecord library =
            Created({{"false", "(8(c(r90 "}, {"gone", "1"}, {"old", "2"}, {"plain", ""}});
        library.UpdateIndex();
        // With false as the last argument the data 3 is not kept, and the part reads back with
        // none. Its new record lies behind the others, which puts it last in the rebuilt index.
        library.ReplacePart(*library.Parts().Find("false"), *SamplePart("false", "3"), false);
        library.DeletePart(*library.Parts().Find("gone"));
        // No UpdateIndex follows these changes, so the block leaves a file whose records have
        // moved on without a finished index.
        ASSERT_TRUE(library.RenamePart(*library.Parts().Find("old"), "new"));
    }

    LibRecord copy = Opened();
    EXPECT_TRUE(rebuilt);
    const Parts expected = {{"new", "2"}, {"plain", ""}, {"false", ""}};
    EXPECT_EQ(Contents(copy), expected);
    copy.UpdateIndex();
    EXPECT_EQ(Contents(Opened()), expected);
    EXPECT_FALSE(rebuilt);
}

TEST_F(LibraryFormat, AnIndexCutShortOrGarbledIsRebuiltFromTheRecords) {
    const Parts parts = {{"a", "1"}, {"b", ""}, {"c", "23"}};
    Created(parts).UpdateIndex();
    const std::string whole = folder.Read("a.clf");
    const size_t index = whole.rfind("(t");
    ASSERT_NE(index, std::string::npos);
    // The last cut tried takes off two brackets, the one that closes the index and the one that
    // closes the file. Without the final bracket alone the index would still be whole.
    for (size_t cut = index; cut < whole.size() - 1; ++cut) {
        folder.Write("a.clf", whole.substr(0, cut));
        LibRecord library = Opened();
        EXPECT_TRUE(rebuilt) << cut;
        EXPECT_EQ(Contents(library), parts) << cut;
    }
    std::string garbled = whole;
    // This turns the u of the first index entry into a tag that does not belong there.
    garbled[index + 3] = 'Z';
    folder.Write("a.clf", garbled);
    EXPECT_EQ(Contents(Opened()), parts);
    EXPECT_TRUE(rebuilt);

    // Cut among the records, the parts that are whole are kept.
    for (size_t cut = std::string_view("(F1(y0000000E)").size(); cut < index; ++cut) {
        folder.Write("a.clf", whole.substr(0, cut));
        // How many parts survive depends on the cut. What counts is that none turns up that was
        // not saved, such as one with half its data.
        for (const auto& part : Contents(Opened())) {
            EXPECT_THAT(parts, testing::Contains(part)) << cut;
        }
    }
}

TEST_F(LibraryFormat, WithNoRecordFoundTheIndexFollowsTheHeader) {
    folder.Write("a.clf", "(F1(y00000000)(8");
    Opened().UpdateIndex();
    // The record was cut off right after its start, so it does not count. The new index is written
    // over it at offset 14, and nothing is left behind the end.
    EXPECT_EQ(folder.Read("a.clf"), "(F1(y0000000E)(t))");
}

}  // namespace
}  // namespace libraries
