// Conversion of the UTF-8 source texts to Big5.
#include "engine/big5.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/font.h"

namespace {

TEST(Big5, ConvertsTextsThroughTheCodePage) {
    struct Case {
        const char* utf8;
        std::string big5;
    };
    const Case cases[] = {
        {"", ""},
        {"abc 12", "abc 12"},
        {"細明體", "\xB2\xD3\xA9\xFA\xC5\xE9"},
        {"　一", "\xA1\x40\xA4\x40"},
        {"「錯誤」", "\xA1\x75\xBF\xF9\xBB\x7E\xA1\x76"},
        {"…‧", "\xA1\x4B\xA1\x45"},
        // The override table: characters the C library's table lacks.
        {"•", "\xA1\x45"},
        {"A•B", "A\xA1\x45" "B"},
        {"⋯", "\xA1\x4B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(Big5(c.utf8)), c.big5) << c.utf8;
        EXPECT_TRUE(Big5ConvertsLossless(c.utf8)) << c.utf8;
    }
    EXPECT_STREQ(Big5("細明體"), kFontDefaultFace);
}

TEST(Big5, MarksCharactersWithoutABig5Form) {
    // ♪ and ① have no Big5 code: each becomes the full-width question mark.
    EXPECT_FALSE(Big5ConvertsLossless("曲♪"));
    EXPECT_EQ(std::string(Big5("♪一①")), "\xA1\x48\xA4\x40\xA1\x48");
    EXPECT_STREQ(Big5(nullptr), "");
}

TEST(Big5, KeepsOneConvertedCopyPerText) {
    const char* first = Big5("勇者");
    std::string other = "勇者";
    EXPECT_EQ(Big5(other.c_str()), first);
    EXPECT_NE(Big5("勇"), first);
    EXPECT_STREQ(first, "\xAB\x69\xAA\xCC");
}

}  // namespace
