// The table of program-lifetime strings behind argument 8.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "battle/battle_diag.h"
#include "battle/battle_strings.h"
#include "support/reset.h"

namespace {

class StringsTest : public GameTest {};

// Two per-character name buffers, as the voice builders keep them.
char g_voices[2][kBtlStringMaxText];

TEST_F(StringsTest, ATextRegisteredTwiceGivesOneIndex) {
    std::string copy = "WAV\\028.wav";  // another pointer, the same text
    const int32_t a = BtlStringIndex("WAV\\028.wav");
    ASSERT_GT(a, 0);
    EXPECT_EQ(BtlStringIndex(copy.c_str()), a);
    const int32_t b = BtlStringIndex("WAV\\029.wav");
    EXPECT_NE(b, a);
    EXPECT_STREQ(BtlStringText(a), "WAV\\028.wav");
    EXPECT_STREQ(BtlStringText(b), "WAV\\029.wav");
    // The text is the table's own copy.
    copy[4] = '9';
    EXPECT_STREQ(BtlStringText(a), "WAV\\028.wav");
    // None and unknown indices.
    EXPECT_EQ(BtlStringIndex(""), 0);
    EXPECT_EQ(BtlStringIndex(nullptr), 0);
    EXPECT_EQ(BtlStringText(0), nullptr);
    EXPECT_EQ(BtlStringText(-4), nullptr);
    EXPECT_EQ(BtlStringText(b + 1), nullptr);
    const std::string tooLong(kBtlStringMaxText, 'a');
    EXPECT_EQ(BtlStringIndex(tooLong.c_str()), 0);
    EXPECT_EQ(BtlLastFault(), BtlFault::StringRefused);
}

TEST_F(StringsTest, BuffersAreEntriesReadWhenTheirRowPlays) {
    std::strcpy(g_voices[0], "WAV\\kake_01.wav");
    std::strcpy(g_voices[1], "WAV\\kake_01.wav");
    const int32_t a = BtlStringBufferIndex(g_voices[0], sizeof g_voices[0]);
    const int32_t b = BtlStringBufferIndex(g_voices[1], sizeof g_voices[1]);
    ASSERT_GT(a, 0);
    EXPECT_NE(a, b);  // two buffers of one array, even with the same text
    EXPECT_EQ(BtlStringBufferIndex(g_voices[0], sizeof g_voices[0]), a);
    EXPECT_NE(BtlStringIndex("WAV\\kake_01.wav"), a);
    // A row queued now and a buffer rewritten before it plays: the new name plays.
    std::strcpy(g_voices[0], "WAV\\kake_12.wav");
    EXPECT_STREQ(BtlStringText(a), "WAV\\kake_12.wav");
    EXPECT_STREQ(BtlStringText(b), "WAV\\kake_01.wav");
    // A buffer without its end is never read past.
    std::memset(g_voices[1], 'x', sizeof g_voices[1]);
    EXPECT_EQ(BtlStringText(b), nullptr);
    EXPECT_EQ(BtlLastFault(), BtlFault::StringRefused);
    EXPECT_EQ(BtlStringBufferIndex(nullptr, 10), 0);
}

TEST_F(StringsTest, AFullTableRefusesNewEntriesAndKeepsTheOldOnes) {
    char name[32];
    int32_t first = 0, last = 0;
    for (int i = 0; i < kBtlStringEntries - 1; ++i) {
        std::snprintf(name, sizeof name, "WAV\\%04d.wav", i);
        last = BtlStringIndex(name);
        ASSERT_EQ(last, i + 1);
        if (i == 0) first = last;
    }
    EXPECT_EQ(BtlStringIndex("WAV\\new.wav"), 0);
    EXPECT_EQ(BtlLastFault(), BtlFault::StringRefused);
    EXPECT_EQ(BtlStringIndex("WAV\\0000.wav"), first);
    EXPECT_STREQ(BtlStringText(last), "WAV\\1022.wav");
}

}  // namespace
