// Every entry of the sample data set's four archives, in table order, read
// by PacLoad and, beside it, by the plain byte-at-a-time decoder of tools/
// over a ring of the test's own: the same bytes and, after each entry, the
// same ring (the next entry's unpacking starts from its tail).
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/winmain.h"
#include "engine/archive.h"
#include "engine/bytes.h"
#include "support/reset.h"
#include "tools/lzss_reference.h"
#include "tools/mksample/sample.h"
#include "tools/pac_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadAll(const char* path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class SampleArchivesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::string log;
        ASSERT_EQ(WriteSampleData(".", &log), 0) << log;
    }
};

TEST_F(SampleArchivesTest, EveryEntryUnpacksAsThePlainDecoderUnpacksIt) {
    uint8_t ring[kPacRingSize] = {};  // all zero, as the game's at its start
    int packed = 0, packedPastAGroup = 0;
    for (const char* archive : kRequiredDataFiles) {
        const Bytes file = ReadAll(archive);
        ASSERT_GE(file.size(), size_t(kPacHeaderBytes)) << archive;
        const int32_t count = int32_t(ReadLe32(file.data() + kPacMagicBytes));
        ASSERT_GT(count, 0) << archive;
        for (int32_t i = 0; i < count; ++i) {
            const std::string name(reinterpret_cast<const char*>(file.data() + PacTableRowPosition(i)));
            SCOPED_TRACE(std::string(archive) + " " + name);
            // Where the stored bytes lie, as the reader takes them.
            const size_t begin = size_t(PacReadEntryOffset(file, i)) + kPacEntrySkipBytes;
            const size_t end =
                i + 1 < count ? size_t(PacReadEntryOffset(file, i + 1)) + kPacEntrySkipBytes : file.size();
            ASSERT_LE(begin, end);
            ASSERT_LE(end, file.size());
            Bytes expected(file.begin() + long(begin), file.begin() + long(end));
            if (expected.size() >= size_t(kPacPackedHeaderBytes) && std::equal(expected.begin(), expected.begin() + 4,
                                                                                 "IEL1")) {
                const uint32_t declared = ReadLe32(expected.data() + 4);
                Bytes unpacked(declared);
                uint32_t produced = 0;
                LzssReferenceExpand(ring, unpacked.data(), declared, expected.data() + kPacPackedHeaderBytes,
                                    uint32_t(expected.size()) - kPacPackedHeaderBytes, &produced);
                ASSERT_EQ(produced, declared);
                expected = unpacked;
                ++packed;
                if (declared > 8 * kPacMaxMatch) ++packedPastAGroup;
            }

            uint8_t* block = nullptr;
            uint32_t bytes = 0;
            ASSERT_EQ(PacLoad(archive, name.c_str(), &block, &bytes), i + 1);
            const Bytes got(block, block + bytes);
            PacFree(block);
            EXPECT_EQ(got, expected);
            ASSERT_TRUE(std::equal(ring, ring + kPacRingSize, PacRing())) << "the rings differ";
        }
    }
    // The set has packed entries long enough to be unpacked a group at a time.
    EXPECT_GT(packed, 10);
    EXPECT_GT(packedPastAGroup, 10);
}

}  // namespace
