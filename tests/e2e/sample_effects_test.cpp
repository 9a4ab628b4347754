// Generic effects in a battle on the sample data set, as the cave starts it:
// once the battle waits for commands, an effect object plays a fixture list
// through the round (kind 6 in a loop of six passes, then kind 15). The
// frames show six pieces falling on the six enemy places one after another
// and then the shower over the party's side; two of them are written as PNG
// files and read back; every effect object is free when the lists end and
// the battle asks for commands again. Then a status aura (kind 38 every
// frame) keeps nine fading copies behind the first member while the battle
// waits for commands, and an enemy skill's impact (six kind-54 rows in one
// frame) spirals in toward its centre with trails through a round.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/actions/action_rows.h"
#include "battle/battle.h"
#include "battle/battle_draw.h"
#include "battle/battle_interp.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "e2e/sample_rounds.h"
#include "engine/graphic.h"
#include "engine/pixel_format.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "support/battle_kit.h"
#include "tools/mksample/sample.h"
#include "tools/png_writer.h"

namespace {

constexpr uint32_t kSeed = 4242, kClock = 90000;
using samplerounds::kCommandOpenStep;
using samplerounds::kRoundStep;
constexpr int32_t kFxMsa = BtlPartyEffectMsa(0, 0);
constexpr int32_t kPieceSeq = 1, kParticleSeq = 0;
constexpr int32_t kW = 640, kH = 480;

// The pieces are magenta, their bursts yellow, the particles cyan.
enum : uint8_t { kMagenta = 1, kYellow = 2, kCyan = 3 };

class SampleEffectsTest : public battlefix::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        std::string log;
        ASSERT_EQ(WriteSampleData(".", &log), 0) << log;
    }

    // "fx.pac": a 12x12 piece (sequence 1, one frame, held by its list), its
    // 20x20 burst (sequence 2, six frames) and a 4x4 particle (sequence 0),
    // into sprite-animation slot `slot` with its cells from `base`.
    static void LoadFx(int32_t slot = kFxMsa, int base = kGraphicUserFirst) {
        std::vector<BmpRgb> palette(256, BmpRgb{0, 0, 0});
        palette[kMagenta] = {255, 0, 255};
        palette[kYellow] = {255, 255, 0};
        palette[kCyan] = {0, 255, 255};
        BmpPicture pic = BmpMakePicture(40, 20, palette);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                pic.pixels[static_cast<size_t>(y) * 40 + x] =
                    x < 12 && y < 12 ? kMagenta : x >= 12 && x < 32 ? kYellow : x >= 32 && y < 4 ? kCyan : 0;
        MsaWriterFile f;
        f.images = {"fx.bmp"};
        f.groups = {{MsaCell(0, 0, 12, 12, 6, 11)}, {MsaCell(12, 0, 20, 20, 10, 19)}, {MsaCell(32, 0, 4, 4, 2, 3)}};
        f.sequences = {{MsaShow(2, 4)}, {MsaShow(0, 1)}, {MsaShow(1, 6)}};
        ASSERT_TRUE(PacWriteFile("fx.pac", {{"fx.bmp", BmpBuild(pic), false}, {"fx.msa", MsaBuild(f), false}}));
        ASSERT_GT(MsaLoad("fx.pac", "fx.msa", slot, base), 0);
    }

    static bool Is(uint16_t px, int r, int g, int b) {
        const PixelFormat16& f = GetPixelFormat();
        const int pr = (px >> f.redShift) & f.redMax, pg = (px >> f.greenShift) & f.greenMax,
                  pb = (px >> f.blueShift) & f.blueMax;
        auto near = [](int v, int want, int max) { return want ? v >= max * 3 / 4 : v <= max / 4; };
        return near(pr, r, f.redMax) && near(pg, g, f.greenMax) && near(pb, b, f.blueMax);
    }
    // Pixels of the colour in the frame that the scene without effects lacks.
    static int Count(const std::vector<uint16_t>& base, int r, int g, int b, int x0 = 0, int y0 = 0, int x1 = kW,
                     int y1 = kH) {
        const uint16_t* frame = BtlWorkBuffer();
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, kH); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, kW); ++x) {
                const uint16_t px = frame[y * kW + x];
                if (px != base[static_cast<size_t>(y * kW + x)] && Is(px, r, g, b)) ++n;
            }
        return n;
    }
    static std::vector<uint16_t> Frame() { return std::vector<uint16_t>(BtlWorkBuffer(), BtlWorkBuffer() + kW * kH); }
    static void Dump(const std::string& name, const uint16_t* frame) {
        const int layout = GetPixelFormat().greenMax == 63 ? 565 : 555;
        ASSERT_TRUE(PngWriteFrame16(name, frame, kW, kH, kW, layout));
        PngImage image;
        ASSERT_EQ(PngReadFile(name, &image), PngReadError::None);
        EXPECT_EQ(image.width, kW);
        EXPECT_EQ(image.height, kH);
    }
    // Pixels of the frame that differ from the scene without effects.
    static int Changed(const std::vector<uint16_t>& base, int x0, int y0, int x1, int y1) {
        const uint16_t* frame = BtlWorkBuffer();
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, kH); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, kW); ++x)
                n += frame[y * kW + x] != base[static_cast<size_t>(y * kW + x)] ? 1 : 0;
        return n;
    }
    // The battle as the cave starts it, waiting for its first commands; the
    // scene of one empty round's frame.
    static std::vector<uint16_t> WaitingBattle() {
        AnmSkip = 1;
        PlatHeadless::SetTime(kClock);
        GameSrand(kSeed);
        StartSampleBattle();
        samplerounds::RunToCommands();
        BtlRecord().BattleStep = kRoundStep;
        BtlMain();
        EXPECT_EQ(BtlRecord().BattleStep, kCommandOpenStep);
        return Frame();
    }
    static int TakenOneShots() {
        int n = 0;
        for (int32_t s = 0; s < kBtlOneShotEffects; ++s) n += BtlObjectBuffer(kBtlEffectObjectBase + s)->Free() ? 0 : 1;
        return n;
    }
};

TEST_F(SampleEffectsTest, FallingPiecesAndTheShowerInTheCaveBattle) {
    // The intro plays; the battle waits for the first commands. One frame of
    // an empty round: the scene without effects, and the round ends at once.
    const std::vector<uint16_t> base = WaitingBattle();
    ASSERT_FALSE(HasFailure());

    // The fixture list: six pieces four frames apart, then the shower.
    LoadFx();
    const BtlObjectRef runner = BtlEffectObject(0);
    ASSERT_EQ(BtlWriteRow(runner, 0, 4, {6}), 1);
    ASSERT_EQ(BtlWriteRow(runner, 1, 127, {0, 0, 0, kFxMsa, 0, 0, 6, 0}), 1);
    ASSERT_EQ(BtlWriteRow(runner, 2, 3, {4}), 1);
    ASSERT_EQ(BtlWriteRow(runner, 3, 5), 1);
    ASSERT_EQ(BtlWriteRow(runner, 4, 127, {0, 0, 0, kFxMsa, 0, 0, 15, 0}), 1);
    ASSERT_EQ(BtlWriteRow(runner, 5, 15), 1);
    BtlObjectRecord(runner.Object)->ScriptPc = 0;
    BtlRecord().BattleStep = kRoundStep;

    struct Piece {
        int32_t slot, x, y;
        bool seenFalling = false;
    };
    std::vector<Piece> pieces;
    int most = 0, showerFrame = -1, showerPixels = 0;
    std::vector<uint16_t> shower;
    bool dumpedPiece = false;
    int frames = 0;
    for (; frames < 400 && BtlRecord().BattleStep == kRoundStep; ++frames) {
        BtlMain();
        for (int32_t s = 0; s < kBtlOneShotEffects; ++s) {
            const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + s);
            if (!a->used || a->msa != kFxMsa || a->seq != kPieceSeq) continue;
            Piece* p = nullptr;
            for (Piece& q : pieces)
                if (q.slot == s && q.x == a->x && q.y == a->y) p = &q;
            if (!p) {
                pieces.push_back({s, a->x, a->y});
                p = &pieces.back();
            }
            // Seen in the air, where nothing hides it.
            const int top = a->y - a->z;
            if (a->z > 0 && Count(base, 1, 0, 1, a->x - 8, top - 14, a->x + 8, top + 2) > 0) {
                p->seenFalling = true;
                if (!dumpedPiece) {
                    Dump("effects_piece.png", BtlWorkBuffer());
                    dumpedPiece = true;
                }
            }
        }
        const int taken = TakenOneShots();
        if (taken > most) {
            most = taken;
            showerFrame = frames;
            showerPixels = Count(base, 0, 1, 1);
            shower = Frame();
        }
    }
    Dump("effects_shower.png", shower.data());
    // The pieces fall on enemy places 0, 5, 4, 3, 2, 1 in turn (passes 6 to 1).
    const int32_t entries[6] = {0, 5, 4, 3, 2, 1};
    ASSERT_EQ(pieces.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        int32_t ex = 0, ey = 0;
        BtlGetEnemySlotPos(entries[i], &ex, &ey);
        EXPECT_LT(std::hypot(pieces[i].x - ex, pieces[i].y - ey), 64.0);
        EXPECT_TRUE(pieces[i].seenFalling);
    }
    // The shower's emitter and its 160 particles at once, drawn over the party's side.
    EXPECT_EQ(most, 161);
    EXPECT_GT(showerFrame, 0);
    EXPECT_GT(showerPixels, 160);
    // The lists ended, every object is free, and the battle asks for commands.
    EXPECT_EQ(BtlRecord().BattleStep, kCommandOpenStep);
    EXPECT_EQ(TakenOneShots(), 0);
    EXPECT_EQ(BtlEffectsIdle(), 1);
    EXPECT_LT(frames, 400);
}

// The aura of a lasting status spawns a copy of the member each frame: nine
// fading copies, drawn adding their light one pixel behind it, while the
// battle waits for commands; once the status ends (its aura released) the
// copies run out and every object is free.
TEST_F(SampleEffectsTest, AStatusAuraInTheCaveBattle) {
    const std::vector<uint16_t> base = WaitingBattle();
    ASSERT_FALSE(HasFailure());
    const AnimeInstance* member = AnimeGetInstance(kBtlPartyInstanceBase + 0);
    ASSERT_EQ(member->used, 1);
    int32_t aura = kBtlOneShotEffects;
    const BtlObjectRef obj = BtlEffectObject(aura);
    ASSERT_EQ(BtlWriteRow(obj, 0, 127, {0, 0, 0, 0, 4, 0, 38, 0}), 1);
    ASSERT_EQ(BtlWriteRow(obj, 1, 3, {1}), 1);
    ASSERT_EQ(BtlWriteRow(obj, 2, 244, {-2}), 1);
    BtlObjectRecord(obj.Object)->ScriptPc = 0;
    // The menu's steps run the auras' lists. The member then steps 8 px to
    // the left each frame: the copies stay where they were made, a trail of
    // nine fading pictures.
    for (int f = 0; f < 20; ++f) BtlMain();
    const int x0 = member->x, y0 = member->y, z0 = member->z;
    for (int f = 1; f <= 12; ++f) {
        AnimeSetPosZ(kBtlPartyInstanceBase + 0, x0 - 8 * f, y0, z0);
        BtlMain();
    }
    ASSERT_GE(BtlRecord().BattleStep, kCommandOpenStep);
    ASSERT_LE(BtlRecord().BattleStep, kCommandOpenStep + 3);
    std::vector<int> xs;
    for (int32_t s = kBtlOneShotEffects + 1; s < kBtlEffectObjects; ++s) {
        const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + s);
        if (!a->used) continue;
        xs.push_back(a->x);
        EXPECT_EQ(a->y, y0 - 1);
        EXPECT_EQ(AnimeGetDrawMode(kBtlEffectInstanceBase + s), 2048);
    }
    std::sort(xs.begin(), xs.end());
    std::vector<int> trail;
    for (int f = 12; f >= 4; --f) trail.push_back(x0 - 8 * f);
    EXPECT_EQ(xs, trail);
    // The copies' light shows behind the member, where the scene was bare.
    EXPECT_GT(Changed(base, x0 - 8 * 12 + 24, y0 - 160, x0 + 24, y0 + 8), 500);
    Dump("effects_aura.png", BtlWorkBuffer());
    BtlReleaseAura(&aura);
    EXPECT_EQ(aura, -1);
    for (int f = 0; f < 10; ++f) BtlMain();
    for (int32_t s = 0; s < kBtlEffectObjects; ++s) {
        EXPECT_TRUE(BtlObjectBuffer(kBtlEffectObjectBase + s)->Free()) << s;
        EXPECT_EQ(AnimeGetInstance(kBtlEffectInstanceBase + s)->used, 0) << s;
    }
}

// An enemy skill's impact: six circling objects started in one frame, a
// sixth of a turn apart, spiral in toward the centre beside enemy 1, each
// leaving a trail; the round ends when they and their trails are done.
TEST_F(SampleEffectsTest, AnEnemySkillsSpiralInTheCaveBattle) {
    const std::vector<uint16_t> base = WaitingBattle();
    ASSERT_FALSE(HasFailure());
    // Enemy 0's effect files: the circling objects show its second one.
    constexpr int32_t kBaseMsa = BtlEnemyOwnMsa(0, 0);
    LoadFx(kBaseMsa + 1, kGraphicUserFirst + 64);
    const BtlObjectRef runner = BtlEffectObject(0);
    for (int32_t a6 = 0; a6 < 6; ++a6)
        ASSERT_EQ(BtlWriteRow(runner, a6, 127, {38, 0, 40, kBaseMsa, 0, a6, 54, 0}), 1);
    ASSERT_EQ(BtlWriteRow(runner, 6, 15), 1);
    BtlObjectRecord(runner.Object)->ScriptPc = 0;
    BtlRecord().BattleStep = kRoundStep;
    const BtlPoint e1 = BtlEnemyStand(1);
    const double cx = e1.X + 38, cy = e1.Y - 40;  // the centre on the screen
    std::vector<double> first, last;
    int frames = 0, yellowMid = 0, trailsMid = 0;
    for (; frames < 100 && BtlRecord().BattleStep == kRoundStep; ++frames) {
        BtlMain();
        std::vector<double> now;
        for (int32_t s = 1; s <= 6; ++s) {
            const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + s);
            if (a->used && a->msa == kBaseMsa + 1 && a->seq == kPieceSeq + 1)
                now.push_back(std::hypot(a->x - cx, a->y - a->z - cy));
        }
        if (frames == 0) first = now;
        if (now.size() == 6) last = now;
        if (frames == 8) {
            yellowMid = Count(base, 1, 1, 0);
            for (int32_t s = 7; s < kBtlOneShotEffects; ++s) {
                const AnimeInstance* a = AnimeGetInstance(kBtlEffectInstanceBase + s);
                trailsMid += a->used && a->msa == kBaseMsa + 1 && a->seq == kPieceSeq ? 1 : 0;
            }
            Dump("effects_spiral.png", BtlWorkBuffer());
        }
    }
    ASSERT_EQ(first.size(), 6u);
    ASSERT_EQ(last.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(first[i], 150.0);
        EXPECT_LT(last[i], 30.0);
    }
    // The six objects and their trails are drawn.
    EXPECT_GT(yellowMid, 6 * 20);
    EXPECT_EQ(trailsMid, 6 * 3);
    // The lists ended: every one-shot object is free, and the battle asks
    // for commands again.
    EXPECT_EQ(BtlRecord().BattleStep, kCommandOpenStep);
    EXPECT_EQ(TakenOneShots(), 0);
    EXPECT_EQ(BtlEffectsIdle(), 1);
    EXPECT_LT(frames, 100);
}

}  // namespace
