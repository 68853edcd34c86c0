// Images that the resource compiler does not write, put together by hand.
#include <gtest/gtest.h>

#include "core/resources/resource_cache.h"

namespace {

using Kind = ResourceImage::Kind;

// Writes 16-bit words, high byte first. Higher bits are cut off, so a larger number has to be
// passed as two words.
std::string Words(std::initializer_list<int> words) {
    std::string bytes;
    for (const int word : words) bytes += {static_cast<char>(word >> 8), static_cast<char>(word)};
    return bytes;
}

// An image of one record, whose id is 9.
std::string ImageBytes(Kind kind, const std::string& record, int version = 4, int magic = 0xDEAD) {
    // Six header words make 12 bytes, so the record starts at 12 and the six-word entry describing
    // it at 12 + size. That offset goes into one low word, so it must stay below 65536.
    const int size = static_cast<int>(record.size());
    return Words({magic, 0xC0DE, version, 1, 0, 12 + size}) + record +
           Words({9, static_cast<int>(kind), 0, size, 0, 12});
}

ResourceImage Opened(Kind kind, const std::string& record, int version = 4) {
    ResourceImage image;
    image.Open(ImageBytes(kind, record, version));
    return image;
}

TEST(ResourceImage, OnlyTheCurrentVersionHasItsMagicChecked) {
    ResourceImage image;
    // Version 4 insists on the magic, version 3 is accepted with 0 in its place, and 5 is refused
    // even with the right one.
    EXPECT_FALSE(image.Open(ImageBytes(Kind::Text, "", 4, 0)));
    EXPECT_TRUE(image.Open(ImageBytes(Kind::Text, "", 3, 0)));
    EXPECT_FALSE(image.Open(ImageBytes(Kind::Text, "", 5)));
}

TEST(ResourceImage, SlicesAreJoinedUpToTheTotalAndNoneMayBeMissing) {
    // The image proper has 12 + 576 + 12 = 600 bytes; the padding is not part of it.
    const std::string bytes = ImageBytes(Kind::Text, std::string(576, 't')) + "padding";
    const std::string_view all = bytes;
    // Entry 10000 gives the total of 600 and the first slice, 10001. The second slice has 95
    // bytes, of which 600 - 512 = 88 are used.
    const RawResource entries[] = {{ResourceType::ImageData, 10000, "600 10001 512 "},
                                   {ResourceType::ImageData, 10001, all.substr(0, 512)},
                                   {ResourceType::ImageData, 10002, all.substr(512)}};
    ResourceImage image;
    EXPECT_TRUE(image.ResImageLoad({entries}));
    EXPECT_EQ(image.ResStringGet(9), std::string(576, 't'));
    // Without entry 10002 there are just 512 of the 600 bytes, so loading fails.
    EXPECT_FALSE(image.ResImageLoad({std::span(entries).first(2)}));
}

TEST(ResourceImage, OldDefinitionsAreReadAndAnUnknownElementEndsTheList) {
    // Five elements of eleven words follow the count, and type 14 carries six more. Such extras
    // depend on the type, so nothing behind the unknown type 21 can be located: three elements
    // come back and the last one is lost too.
    const ResourceImage image = Opened(
        Kind::Window,
        Words({5}) + Words({0, 9, 1, 2, 3, 4, 0, 0x410, 2, 0, 0}) +
            Words({14, 3, 0, 0, 0, 0, 0, 0, 2, 0, 0}) + Words({7, 7, 7, 1, 2, 80}) +
            Words({12, 4, 0, 0, 0, 0, 0, 0x100, 2, 0, 0}) +
            Words({21, 5, 0, 0, 0, 0, 0, 0, 2, 0, 0}) + Words({6, 6, 0, 0, 0, 0, 0, 0, 2, 0, 0}),
        3);
    const WindowDefinition window = image.ResWinDefGet(9);
    ASSERT_EQ(window.size(), 3U);
    // The old bit 0x400 becomes 0x800, while 0x10 stays.
    EXPECT_EQ(window[0].windowStyle.Bits(), 0x810U);
    EXPECT_EQ(window[1].limit, 80);
    EXPECT_EQ(window[2].controlStyle, Flags(ControlStyle::AlignCentre));
}

TEST(ResourceImage, KeyedTextsAreFoundInMenusAndValueRecords) {
    // A count, then key, length and characters for each text, with no padding after an odd length.
    const std::string texts = Words({2, 1, 2}) + "no" + Words({7, 3}) + "yes";
    const ResourceImage menu =
        Opened(Kind::MenuBar, Words({1, 100, 0, 0x10, 0, 0}) + Words({1, 101, 0, 0, 0}) + texts);
    ResourceCache cache(menu);
    EXPECT_EQ(std::get<std::string>(cache.ResLookup(Kind::MenuText, 9, 101, 7)), "yes");
    // The texts belong to item 101, so asking for 100 finds nothing rather than another item's
    // text.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(cache.ResLookup(Kind::MenuText, 9, 100, 7)));

    // The value lies behind texts of varying length, which must be walked to reach it. Its high
    // word comes first, so 1, 0 is 0x10000.
    const ResourceImage value = Opened(Kind::Value, Words({0, 5, 1}) + "n" + texts + Words({1, 0}));
    EXPECT_EQ(value.ResValueRecordTextGet(9, 7), "yes");
    EXPECT_EQ(value.ResValueRecordValueGet(9), 0x10000U);
}

TEST(ResourceCache, AResultIsKeptUntilTheBudgetEvictsIt) {
    ResourceImage image = Opened(Kind::Text, "old");
    // The cache refers to the image and does not copy it: after the assignment below, a fresh
    // lookup would read new, while the kept result is still old. The image must therefore outlive
    // the cache.
    ResourceCache cache(image);
    cache.ResLookup(Kind::Text, 9);
    image = Opened(Kind::Text, "new");
    EXPECT_EQ(std::get<std::string>(cache.ResLookup(Kind::Text, 9)), "old");
    // The kept text has three characters, over the budget of 2, so it is dropped. A result too
    // large to keep is still returned.
    cache.ResCacheBudgetSet(2);
    EXPECT_EQ(std::get<std::string>(cache.ResLookup(Kind::Text, 9)), "new");
}

}  // namespace
