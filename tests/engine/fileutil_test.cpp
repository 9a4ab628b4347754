/*
 * Tests the engine's file helpers: two run-length decoders (16-bit words and bytes), a direction
 * lookup from two points, ASCII case conversion, and whole-file reading, writing and
 * last-write-time lookup on real files. The decoder and direction tests are table driven and need
 * no fixture. The file tests use the FileUtilTest fixture, whose data folder is the working
 * directory. Each file test builds its input with WriteHostFile and then checks the returned
 * counts, the file bytes or the folder listing.
 */
#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/fileutil.h"
#include "support/reset.h"

namespace {

class FileUtilTest : public GameTest {};

// Packs each word little-endian, low byte first, the order RleDecode16 reads. For example,
// {0x1234} gives {0x34, 0x12}.
std::vector<uint8_t> Words(const std::vector<uint16_t>& words) {
    std::vector<uint8_t> bytes;
    for (uint16_t w : words) {
        bytes.push_back(static_cast<uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<uint8_t>(w >> 8));
    }
    return bytes;
}

// Opens in binary mode and truncates, so each test starts from exactly these bytes. A relative
// name resolves against the working directory.
void WriteHostFile(const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct Rle16Case {
    const char* what;
    std::vector<uint8_t> src;
    std::vector<uint16_t> expected;
};

// By these cases, a word that appears twice in a row starts a run and the next word is its count.
// {5, 5, 3, 7} writes 5 three times and then the literal 7. A count of 0 writes nothing, a pair
// with no count after it is dropped, and a stray odd byte is ignored.
TEST(RleDecode16, Cases) {
    std::vector<uint8_t> odd = Words({9});
    odd.push_back(0x33);
    const Rle16Case cases[] = {
        {"run then literal", Words({5, 5, 3, 7}), {5, 5, 5, 7}},
        {"single word", Words({9}), {9}},
        {"run of zero", Words({5, 5, 0, 7}), {7}},
        {"equal last pair is a cut-off run", Words({5, 5}), {}},
        {"run missing its count at the end", Words({5, 5, 3, 7, 7}), {5, 5, 5}},
        {"odd trailing byte", odd, {9}},
        {"empty", {}, {}},
    };
    for (const Rle16Case& c : cases) {
        // The 0xEEEE fill and a capacity of 16 mean only the returned count n is trusted; resize
        // cuts off whatever the decoder left untouched.
        std::vector<uint16_t> out(16, 0xEEEE);
        uint32_t n = RleDecode16(out.data(), 16, c.src.data(), static_cast<uint32_t>(c.src.size()));
        out.resize(n);
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

// The run asks for 1000 copies but the capacity is 4, so the decoder writes four 5s, returns 4 and
// never reaches the literal 8.
TEST(RleDecode16, StopsAtTheDestinationCapacity) {
    std::vector<uint8_t> src = Words({5, 5, 1000, 8});
    std::vector<uint16_t> out(4);  // exact size: a write past it trips the sanitizer
    EXPECT_EQ(RleDecode16(out.data(), 4, src.data(), static_cast<uint32_t>(src.size())), 4u);
    EXPECT_EQ(out, (std::vector<uint16_t>{5, 5, 5, 5}));
}

struct Rle8Case {
    const char* what;
    std::vector<uint8_t> src;
    std::vector<uint8_t> expected;
};

// Same scheme as the 16-bit decoder, but the count after a repeated byte pair is two bytes,
// little-endian. {1, 2, 2, 4, 0, 3} gives 1, then four 2s (count 0x0004), then 3.
TEST(RleDecode8, Cases) {
    // 1795 is 0x0703, so {2, 2, 3, 7, 7} means count low byte 3 and high byte 7. The final 7 is a
    // literal; it is not the start of a new pair.
    std::vector<uint8_t> longRun(1795, 2);
    longRun.push_back(7);
    const Rle8Case cases[] = {
        {"literal, run, literal", {1, 2, 2, 4, 0, 3}, {1, 2, 2, 2, 2, 3}},
        // The count's high byte is 7 and the last byte repeats it: a literal.
        {"last byte equal to the one before", {2, 2, 3, 7, 7}, longRun},
        {"trailing equal pair is a cut-off run", {1, 7, 7}, {1}},
        {"count cut after its low byte", {4, 4, 2}, {}},
        {"single byte", {9}, {9}},
    };
    for (const Rle8Case& c : cases) {
        std::vector<uint8_t> out(2000, 0xEE);
        uint32_t n = RleDecode8(out.data(), 2000, c.src.data(), static_cast<uint32_t>(c.src.size()));
        out.resize(n);
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

// Literal 1, then a run of 6 with count 0xFFFF. With a capacity of 3 the decoder stops after 1, 6,
// 6 and returns 3.
TEST(RleDecode8, StopsAtTheDestinationCapacity) {
    const uint8_t src[] = {1, 6, 6, 0xFF, 0xFF, 3};
    std::vector<uint8_t> out(3);
    EXPECT_EQ(RleDecode8(out.data(), 3, src, sizeof src), 3u);
    EXPECT_EQ(out, (std::vector<uint8_t>{1, 6, 6}));
}

// The result depends only on the delta (x1 - x0, y1 - y0). In these cases, when |dy| >= |dx| a
// positive dy gives 0 and any other dy gives 4 (including 0,0). Otherwise a positive dx gives 6
// and a negative dx gives 2.
TEST(DirectionFromDelta, Cases) {
    struct {
        int x1, y1, expected;
    } cases[] = {
        {3, 3, 0}, {3, -3, 4}, {3, 1, 6}, {-3, 1, 2}, {0, 0, 4}, {-3, 3, 0}, {-3, -3, 4}, {0, 5, 0}, {0, -5, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DirectionFromDelta(0, 0, c.x1, c.y1), c.expected) << c.x1 << "," << c.y1;
    // Deltas near the 32-bit limits do not overflow.
    EXPECT_EQ(DirectionFromDelta(INT32_MIN, 0, INT32_MAX, 0), 6);
    EXPECT_EQ(DirectionFromDelta(0, INT32_MAX, 0, INT32_MIN), 4);
}

// Mode 1 upper-cases and mode 0 lower-cases. Only a-z and A-Z change: the digits, the punctuation
// and the high byte pair stay as they are, while the 'z' after them still changes. The return
// value points at the terminating NUL.
TEST(StrConvertCase, OnlyAsciiLettersChange) {
    char text[] = "abcXYZ09-_\xA4\x40z";
    char* end = StrConvertCase(text, 1);
    EXPECT_STREQ(text, "ABCXYZ09-_\xA4\x40Z");
    EXPECT_EQ(end, text + std::strlen(text));
    end = StrConvertCase(text, 0);
    EXPECT_STREQ(text, "abcxyz09-_\xA4\x40z");
    EXPECT_EQ(*end, '\0');
}

// A count of 0 reads the whole file (5 bytes into room for 8), while a count of 2 reads just 2
// bytes. The upper-case name finds the lower-case file, and a missing file returns 0.
TEST_F(FileUtilTest, ReadWholeFileReadsAllOrACountAndFindsAnyCase) {
    WriteHostFile("save.bin", {1, 2, 3, 4, 5});
    uint8_t buffer[8] = {};
    EXPECT_EQ(ReadWholeFile("save.bin", buffer, 0, sizeof buffer), 5u);
    EXPECT_EQ(buffer[4], 5);
    uint8_t two[2] = {};
    EXPECT_EQ(ReadWholeFile("SAVE.BIN", two, 2, sizeof two), 2u);
    EXPECT_EQ(two[1], 2);
    EXPECT_EQ(ReadWholeFile("missing.bin", buffer, 0, sizeof buffer), 0u);
}

// A 100-byte file with count 0 does not fit in 10 bytes, so the call returns 0. A count of 11,
// larger than the capacity, also returns 0. Neither call touches the buffer, and only a count
// within the capacity (10) reads anything.
TEST_F(FileUtilTest, ReadWholeFileNeverWritesPastTheBuffer) {
    WriteHostFile("big.bin", std::vector<uint8_t>(100, 0xAB));
    std::vector<uint8_t> buffer(10, 0);
    EXPECT_EQ(ReadWholeFile("big.bin", buffer.data(), 0, 10), 0u);
    EXPECT_EQ(ReadWholeFile("big.bin", buffer.data(), 11, 10), 0u);
    EXPECT_EQ(buffer, std::vector<uint8_t>(10, 0));
    EXPECT_EQ(ReadWholeFile("big.bin", buffer.data(), 10, 10), 10u);
}

TEST_F(FileUtilTest, WriteWholeFileReplacesTheFileAndLeavesNoTemporary) {
    WriteHostFile("sq2sv_01.sqs", std::vector<uint8_t>(50, 1));
    const uint8_t data[] = {9, 8, 7};
    EXPECT_EQ(WriteWholeFile("sq2sv_01.sqs", data, sizeof data), 3u);
    uint8_t back[8] = {};
    EXPECT_EQ(ReadWholeFile("sq2sv_01.sqs", back, 0, sizeof back), 3u);
    EXPECT_EQ(back[2], 7);
    int files = 0;
    // A single entry in the data folder after the write shows the temporary was renamed over the
    // file, not left beside it.
    for (const auto& e : std::filesystem::directory_iterator(DataDir())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

// The names in the data folder (the working directory), sorted.
std::vector<std::string> FolderNames() {
    std::vector<std::string> names;
    // directory_iterator gives no set order, so the names are sorted to compare with the sorted
    // expected list.
    for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A write killed between creating its temporary and renaming it leaves the
// temporary behind; the next write of the same file removes it. Temporaries
// of other files and names that only look alike stay.
TEST_F(FileUtilTest, WriteWholeFileRemovesTheTemporariesAKilledWriteLeft) {
    // Only the file's own name plus ".tmp" plus exactly six letters or digits counts as its
    // temporary. The kept names differ by length (5 and 7), a '-', another suffix, another file's
    // name, or a leading 'x'.
    for (const char* stale : {"sq2sv_01.sqs.tmpAb12Cd", "sq2sv_01.sqs.tmpzzzzzz"}) WriteHostFile(stale, {1});
    std::vector<std::string> kept = {"sq2sv_01.sqs.tmpAb12C", "sq2sv_01.sqs.tmpAb12Cde", "sq2sv_01.sqs.tmpAb-2Cd",
                                     "sq2sv_01.sqs.bak",      "sq2sv_02.sqs.tmpAb12Cd",  "xsq2sv_01.sqs.tmpAb12Cd"};
    for (const std::string& name : kept) WriteHostFile(name.c_str(), {2});
    // "Direct" has six letters, so this entry matches the name pattern. It stays only because it
    // is a directory.
    std::filesystem::create_directory("sq2sv_01.sqs.tmpDirect");
    kept.push_back("sq2sv_01.sqs.tmpDirect");
    const uint8_t data[] = {9, 8, 7};
    EXPECT_EQ(WriteWholeFile("sq2sv_01.sqs", data, sizeof data), 3u);
    kept.push_back("sq2sv_01.sqs");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(FolderNames(), kept);
}

// A file the user made read-only is not replaced: the write fails and the
// file keeps its bytes and mode. The mode bits decide, not whether the
// process could write the file anyway (root can).
TEST_F(FileUtilTest, WriteWholeFileKeepsAFileTheUserMadeReadOnly) {
    const uint8_t data[] = {9, 8, 7};
    const struct {
        mode_t mode;
        bool replaced;
    } cases[] = {{0444, false}, {0464, false}, {0400, false}, {0644, true}, {0600, true}, {0200, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.mode);
        // Removing the file first gives each case a fresh 2-byte file, whatever mode the previous
        // case left behind.
        std::filesystem::remove("sq2sv_03.sqs");
        WriteHostFile("sq2sv_03.sqs", {1, 2});
        ASSERT_EQ(chmod("sq2sv_03.sqs", c.mode), 0);
        EXPECT_EQ(WriteWholeFile("sq2sv_03.sqs", data, sizeof data), c.replaced ? 3u : 0u);
        struct stat st {};
        ASSERT_EQ(stat("sq2sv_03.sqs", &st), 0);
        EXPECT_EQ(st.st_size, c.replaced ? 3 : 2);
        if (!c.replaced) {
            // The mode is checked only for kept files, because a replaced file may carry the new
            // file's mode.
            EXPECT_EQ(st.st_mode & 07777, c.mode);
        }
        EXPECT_EQ(FolderNames(), std::vector<std::string>{"sq2sv_03.sqs"});  // no temporary left
    }
}

TEST_F(FileUtilTest, WriteWholeFileReportsFailure) {
    const uint8_t data[] = {1};
    EXPECT_EQ(WriteWholeFile("nofolder\\save.sqs", data, 1), 0u);
    EXPECT_EQ(WriteWholeFile("..\\escape.sqs", data, 1), 0u);
}

// utimes sets the access time and then the modification time. The modification time has 250000
// microseconds, hence milliseconds 250. The expected fields come from localtime_r on the same
// second, so the check holds in any time zone.
TEST_F(FileUtilTest, GetFileLocalTimeGivesTheLastWriteTime) {
    WriteHostFile("sq2sv_02.sqs", {1});
    struct timeval times[2] = {{1700000000, 0}, {1700000000, 250000}};
    ASSERT_EQ(utimes("sq2sv_02.sqs", times), 0);
    FileDateTime t{};
    ASSERT_EQ(GetFileLocalTime("sq2sv_02.sqs", &t), 1);
    time_t seconds = 1700000000;
    std::tm local{};
    localtime_r(&seconds, &local);
    EXPECT_EQ(t.year, local.tm_year + 1900);
    EXPECT_EQ(t.month, local.tm_mon + 1);
    EXPECT_EQ(t.day, local.tm_mday);
    EXPECT_EQ(t.dayOfWeek, local.tm_wday);
    EXPECT_EQ(t.hour, local.tm_hour);
    EXPECT_EQ(t.minute, local.tm_min);
    EXPECT_EQ(t.second, local.tm_sec);
    EXPECT_EQ(t.milliseconds, 250);
    EXPECT_EQ(GetFileLocalTime("none.sqs", &t), 0);
}

}  // namespace
