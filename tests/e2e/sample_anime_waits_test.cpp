// Every animation file of the sample data set as a wait on its end sees it:
// each sequence played as a one-shot ends well within kAnimeLongestWait
// frames, held within it, and neither says anything; with its counts damaged
// (seeded) no wait on a one-shot or held play lasts past kAnimeLongestWait
// frames, and each one-shot cut there is named on standard error.
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/anime.h"
#include "engine/bytes.h"
#include "engine/msa.h"
#include "support/reset.h"
#include "tools/mksample/sample.h"
#include "tools/pac_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kSlot = 0;
constexpr int kInst = 0;
constexpr const char* kPac = "sweep.pac";

struct SampleMsa {
    std::string name;
    Bytes bytes;                // without its pictures
    size_t commandsAt = 0;      // byte position of the first command
    std::vector<int> seqStart;  // first command of each sequence, through the file; the total last
};

// The file without its pictures: the cells stay (their image indices are
// still 0-7) but draw nothing, and the load is quick and quiet.
SampleMsa WithoutPictures(const PacWriterEntry& e) {
    SampleMsa m{e.name, {}, 0, {0}};
    const Bytes& b = e.bytes;
    const size_t names = size_t(kMsaNameBytes) * ReadLe32(b.data() + 8);
    m.bytes.assign(b.begin(), b.begin() + kMsaHeaderBytes);
    m.bytes.insert(m.bytes.end(), b.begin() + long(kMsaHeaderBytes + names), b.end());
    m.bytes[8] = m.bytes[9] = m.bytes[10] = m.bytes[11] = 0;
    const uint32_t groups = ReadLe32(b.data() + 12), seqs = ReadLe32(b.data() + 16);
    size_t at = kMsaHeaderBytes, cells = 0;
    for (uint32_t g = 0; g < groups; ++g, at += 2) cells += ReadLe16(m.bytes.data() + at);
    for (uint32_t s = 0; s < seqs; ++s, at += 2)
        m.seqStart.push_back(m.seqStart.back() + ReadLe16(m.bytes.data() + at));
    m.commandsAt = at + kMsaCellBytes * cells;
    return m;
}

std::vector<SampleMsa> SampleAnimations() {
    std::vector<SampleMsa> all;
    for (const char* archive : {"grpdata.pac", "mapdata.pac", "visual0.pac", "voice0.pac"})
        for (const PacWriterEntry& e : SampleArchiveEntries(archive))
            if (e.name.size() > 4 && e.name.compare(e.name.size() - 4, 4, ".msa") == 0)
                all.push_back(WithoutPictures(e));
    return all;
}

// Frames a wait on sequence seq, played with the end mode, lasts: until the
// instance reports finished or is freed; limit + 1 when it did not within
// limit frames.
int WaitFrames(int seq, int endMode, int limit) {
    SPR_SetSpriteAnime(kInst, 320, 240, kSlot, seq);
    AnimeSetFlags(kInst, endMode);
    int frames = 1;
    for (AnimeUpdateOne(kInst); !AnimeIsFinished(kInst) && frames <= limit; ++frames) AnimeUpdateOne(kInst);
    AnimeStop(kInst);
    return frames;
}

class SampleAnimeWaitsTest : public GameTest {
protected:
    static void Load(const std::string& name, const Bytes& bytes) {
        ASSERT_TRUE(PacWriteFile(kPac, {{name, bytes}}));
        MsaLoad(kPac, name.c_str(), kSlot, 0);
        ASSERT_EQ(MsaLastError(), MsaError::None) << name;
    }
};

TEST_F(SampleAnimeWaitsTest, SoundFilesEndWellWithinTheLongestWait) {
    const std::vector<SampleMsa> all = SampleAnimations();
    ASSERT_GT(all.size(), 300u);
    testing::internal::CaptureStderr();
    int longest = 0;
    std::string which;
    for (const SampleMsa& m : all) {
        Load(m.name, m.bytes);
        if (HasFatalFailure()) break;
        for (int q = 0; q < MsaGetSeqCount(kSlot); ++q) {
            // Held, one that rests at its end without reporting finished
            // (a last stop of 0 frames) is taken as finished at the bound,
            // without a line.
            EXPECT_LE(WaitFrames(q, ANIME_END_HOLD, kAnimeLongestWait), kAnimeLongestWait) << m.name << " " << q;
            const int frames = WaitFrames(q, ANIME_END_FREE, kAnimeLongestWait);
            if (frames > longest) {
                longest = frames;
                which = m.name + " sequence " + std::to_string(q);
            }
        }
        MsaFree(kSlot, 1);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // A file twice as long as the longest still has room twice over.
    EXPECT_LE(longest * 4, kAnimeLongestWait) << which << ": " << longest;
}

// Each file a few times over, one to three counts of a sequence damaged as a
// broken byte damages them (the high byte, the low byte, or the whole count
// replaced, within the 32767 the reader takes), the sequence played as a
// one-shot and as a held play.
TEST_F(SampleAnimeWaitsTest, DamagedCountsNeverHoldAWaitPastTheLongestWait) {
    constexpr int kVariants = 3;
    const std::vector<SampleMsa> all = SampleAnimations();
    std::mt19937 random(20240611);
    std::set<std::pair<std::string, int>> cut;
    int played = 0;
    testing::internal::CaptureStderr();
    for (const SampleMsa& m : all) {
        const int seqs = int(m.seqStart.size()) - 1;
        for (int v = 0; v < kVariants; ++v) {
            const int q = int(random() % unsigned(seqs));
            const int first = m.seqStart[size_t(q)], length = m.seqStart[size_t(q) + 1] - first;
            if (length == 0) continue;
            Bytes bytes = m.bytes;
            for (int d = 1 + int(random() % 3); d > 0; --d) {
                const int k = first + int(random() % unsigned(length));
                uint8_t* count = bytes.data() + m.commandsAt + kMsaCommandBytes * size_t(k) + 2;
                const uint16_t value = ReadLe16(count);
                const uint16_t high = uint16_t(random() % 0x80) << 8, low = uint16_t(random() % 0x100);
                const uint16_t damaged = random() % 3 == 0 ? (value & 0x7F00) | low
                                         : random() % 2      ? (value & 0x00FF) | high
                                                             : uint16_t(random() % 0x8000);
                count[0] = uint8_t(damaged);
                count[1] = uint8_t(damaged >> 8);
            }
            Load(m.name, bytes);
            if (HasFatalFailure()) break;
            for (int endMode : {ANIME_END_FREE, ANIME_END_HOLD}) {
                const int frames = WaitFrames(q, endMode, kAnimeLongestWait + 10);
                EXPECT_LE(frames, kAnimeLongestWait) << m.name << " sequence " << q << ", end mode " << endMode;
                if (frames == kAnimeLongestWait && endMode == ANIME_END_FREE) cut.insert({m.name, q});
                ++played;
            }
            MsaFree(kSlot, 1);
        }
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_GT(played, 1500);
    // The damage makes many one-shots run long.
    EXPECT_GT(cut.size(), 100u);
    // Each one-shot cut there is named.
    for (const auto& [name, q] : cut)
        EXPECT_NE(said.find(name + " in " + kPac + ": sequence " + std::to_string(q) + " "), std::string::npos)
            << name << " sequence " << q;
}

}  // namespace
