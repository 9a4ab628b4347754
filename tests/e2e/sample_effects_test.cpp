// Generic effects in a battle on the sample data set, as the cave starts it:
// once the battle waits for commands, an effect object plays a fixture list
// through the round (kind 6 in a loop of six passes, then kind 15). The
// frames show six pieces falling on the six enemy places one after another
// and then the shower over the party's side; two of them are written as PNG
// files and read back; every effect object is free when the lists end and
// the battle asks for commands again.
#include <cmath>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_draw.h"
#include "battle/battle_interp.h"
#include "battle/battle_record.h"
#include "engine/graphic.h"
#include "engine/pixel_format.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "support/battle_kit.h"
#include "tools/mksample/sample.h"
#include "tools/png_writer.h"

namespace {

constexpr uint32_t kSeed = 4242, kClock = 90000;
constexpr int kRoundStep = 2, kCommandOpenStep = 12;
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
    // 20x20 burst (sequence 2, six frames) and a 4x4 particle (sequence 0).
    static void LoadFx() {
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
        ASSERT_GT(MsaLoad("fx.pac", "fx.msa", kFxMsa, kGraphicUserFirst), 0);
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
    static int TakenOneShots() {
        int n = 0;
        for (int32_t s = 0; s < kBtlOneShotEffects; ++s) n += BtlObjectBuffer(kBtlEffectObjectBase + s)->Free() ? 0 : 1;
        return n;
    }
};

TEST_F(SampleEffectsTest, FallingPiecesAndTheShowerInTheCaveBattle) {
    AnmSkip = 1;
    PlatHeadless::SetTime(kClock);
    GameSrand(kSeed);
    StartSampleBattle();
    // The intro plays; the battle waits for the first commands.
    for (int f = 0; f < 600 && BtlRecord().BattleStep != kCommandOpenStep; ++f) BtlMain();
    ASSERT_EQ(BtlRecord().BattleStep, kCommandOpenStep);

    // One frame of an empty round: the scene without effects, and the round
    // ends at once.
    BtlRecord().BattleStep = kRoundStep;
    BtlMain();
    ASSERT_EQ(BtlRecord().BattleStep, kCommandOpenStep);
    const std::vector<uint16_t> base = Frame();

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

}  // namespace
