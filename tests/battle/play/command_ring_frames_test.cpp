// The battle's frames as a player gives the commands: the command ring, the
// member choice with its highlights, the members' rings, their lists and
// windows opening and closing, the formation screen, the pointer moving, and
// the rounds those commands play, on the cave's background. Keys and the
// pointer come from a seeded random player, so that the battle runs through
// the menu's states in an order no one scripted.
//
// Every frame that puts back only what the frame before drew over the
// background is the same, byte for byte, as the frame drawn with the whole
// background copied; and outside what a frame reports written since the
// frame shown before it (BtlWrittenSinceShown), it holds that frame's pixels.
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "battle/battle_draw.h"
#include "game/window.h"
#include "menu/menu.h"
#include "support/fnv_hash.h"
#include "support/row_spans_check.h"
#include "play_stage.h"

namespace {

using playfix::PlayTest;

constexpr int kVkEnter = 13, kVkEscape = 27, kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40;
constexpr int kVkS = 83, kVkD = 68;
constexpr int kFrames = 900;
constexpr size_t kPixels = size_t{kBtlFrameWidth} * kBtlFrameHeight;

// The steps after which the battle has left for the field or the game over.
bool Left(int32_t step) { return step == 4 || step == 5 || (step >= 16 && step <= 20); }

class CommandRingFramesTest : public PlayTest {
protected:
    // What one play showed.
    struct Play {
        std::vector<uint64_t> frames;  // each frame's hash
        int ringFrames = 0;            // frames of battle steps 12-15
        int reported = 0;              // frames whose written spans were reported
        int lists = 0;                 // frames with a list or the formation screen drawn
        int highlights = 0;            // frames with the highlights on top
        int opening = 0;               // frames with a menu window opening or closing
        int rounds = 0;                // round frames (battle step 2)
        int results = 0;               // frames of the victory's result window (step 33)
        int64_t outsideWritten = 0;    // pixels that changed outside the reported spans
    };

    // A player's input for one frame: keys held in it, the pointer moved or clicked.
    static void Input(std::mt19937& rng, std::vector<int>* keys, int* left, int* right) {
        const int roll = static_cast<int>(rng() % 100);
        PlatMouse m{};
        PlatGetMouse(&m);
        int x = m.x, y = m.y;
        *left = *right = 0;
        if (roll < 40) {
        } else if (roll < 62) {
            static constexpr int kArrows[] = {kVkLeft, kVkRight, kVkUp, kVkDown};
            keys->push_back(kArrows[rng() % 4]);
        } else if (roll < 76) {
            keys->push_back(kVkEnter);
        } else if (roll < 80) {
            keys->push_back(kVkEscape);
        } else if (roll < 83) {
            keys->push_back(rng() % 2 ? kVkS : kVkD);
        } else if (roll < 95) {
            x = static_cast<int>(rng() % kBtlFrameWidth);
            y = static_cast<int>(rng() % kBtlFrameHeight);
        } else if (roll < 98) {
            *left = 1;
        } else {
            *right = 1;
        }
        PlatHeadless::SetMouse(x, y, *left, *right);
    }

    static bool MenuWindowMoving() {
        for (int n = kWinFirstScreenSlot; n < kWinSlotCount; ++n) {
            const UiWindowSlot* s = WinGetSlot(n);
            if (s->active && s->state != WIN_STATE_OPEN) return true;
        }
        return false;
    }

    // The battle from its first commands, played by the seeded player for
    // kFrames frames or until it is left; with whole, every frame copies the
    // whole background.
    Play PlayFrames(uint32_t seed, bool whole) {
        Play p;
        EXPECT_TRUE(StartBattle({0, 1, 2, 3}, {0, 1, 3, 5}, {0, 5, -1, 6, -1, 7}, 90, 120000, seed));
        EXPECT_EQ(PacLoadBmp("mapdata.pac", "sbtl01.bmp", &BtlRecord().Background), 1);
        BtlDrawRestoreWhole(whole ? 1 : 0);
        std::mt19937 rng(seed);
        std::vector<uint16_t> before;
        for (int f = 0; f < kFrames && !Left(BtlRecord().BattleStep); ++f) {
            std::vector<int> keys;
            int left = 0, right = 0;
            Input(rng, &keys, &left, &right);
            for (int vk : keys) PlatHeadless::SetKey(vk, 1);
            const int32_t step = BtlRecord().BattleStep;
            const CampMenuBlock& b = *CampMenuGet();
            if (step >= 12 && step <= 15) {
                ++p.ringFrames;
                if (b.DrawMode == 2 || b.DrawMode == 3 || b.DrawMode == 11 || b.DrawMode == 12) ++p.lists;
                if (b.HighlightOnTop) ++p.highlights;
                if (MenuWindowMoving()) ++p.opening;
            }
            if (step == 2) ++p.rounds;
            if (step == 33) ++p.results;
            BtlMain();
            for (int vk : keys) PlatHeadless::SetKey(vk, 0);
            PlatHeadless::AdvanceTime(34);
            PlatMouse m{};
            PlatGetMouse(&m);
            PlatHeadless::SetMouse(m.x, m.y, 0, 0);

            const uint16_t* frame = BtlWorkFrame();
            if (!frame) break;
            Fnv hash;
            hash.Add16(frame, kPixels);
            p.frames.push_back(hash.h);
            if (const RowSpans* written = BtlWrittenSinceShown(); written && !before.empty()) {
                ++p.reported;
                p.outsideWritten += ChangedOutside(before.data(), frame, *written);
            }
            before.assign(frame, frame + kPixels);
        }
        BtlDrawRestoreWhole(0);
        return p;
    }
};

TEST_F(CommandRingFramesTest, FramesAreTheSameWithTheBackgroundCopiedWholeAndChangeOnlyWhereReported) {
    Play all;
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const Play kept = PlayFrames(seed, false);
        const Play whole = PlayFrames(seed, true);
        ASSERT_EQ(kept.frames.size(), whole.frames.size());
        const auto differ = std::mismatch(kept.frames.begin(), kept.frames.end(), whole.frames.begin());
        EXPECT_TRUE(differ.first == kept.frames.end()) << "frame " << differ.first - kept.frames.begin() << " differs";
        EXPECT_EQ(kept.outsideWritten, 0) << "pixels changed outside the spans reported written";
        EXPECT_EQ(whole.reported, 0) << "a frame copied whole reported spans";
        std::printf("seed %u: %zu frames, %d of the command ring (%d reported), %d with a list, %d with "
                    "highlights, %d with a window moving, %d of rounds, %d of the result window\n",
                    seed, kept.frames.size(), kept.ringFrames, kept.reported, kept.lists, kept.highlights,
                    kept.opening, kept.rounds, kept.results);
        all.ringFrames += kept.ringFrames;
        all.reported += kept.reported;
        all.lists += kept.lists;
        all.highlights += kept.highlights;
        all.opening += kept.opening;
        all.rounds += kept.rounds;
        all.results += kept.results;
    }
    // The plays went through what the test is about.
    EXPECT_GT(all.reported, all.ringFrames / 2);
    EXPECT_GT(all.lists, 20);
    EXPECT_GT(all.highlights, 20);
    EXPECT_GT(all.opening, 5);
    EXPECT_GT(all.rounds, 50);
    EXPECT_GT(all.results, 0);
}

}  // namespace
