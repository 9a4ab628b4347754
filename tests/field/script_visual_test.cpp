// Script commands of the tint, the camera, the map's anchor sprites, the
// weather and scene effects and the ray bursts, run inside scripts.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "battle/actions/ray_burst.h"
#include "engine/anime.h"
#include "engine/pixel_format.h"
#include "engine/random.h"
#include "field/field_record.h"
#include "field/map.h"
#include "field/map_draw.h"
#include "field/script.h"
#include "field/script_commands.h"
#include "field/weather.h"
#include "game/party.h"
#include "map_fixture.h"
#include "support/reset.h"
#include "support/script_run.h"
#include "tools/script_asm.h"

namespace {

using A = ScriptAsm;

constexpr int kDoneVar = 47;  // context variable the scripts set after the command

class ScriptVisualTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ScriptContextInit(&ctx);
    }
    void TearDown() override {
        ScriptUnload(&ctx);
        MapUnload();
        GameTest::TearDown();
    }
    // The fixture map (80 x 60 cells of 16 pixels: largest camera (640, 480)).
    void EnterMap() {
        ASSERT_TRUE(mapfix::Write());
        SetPartyRoster(kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
        SetCurrentMapPos(0, 0, 0, 0, 0);
        MapEnter();
        ASSERT_NE(MapTileLayer(), nullptr);
        ASSERT_EQ(MapGetMaxX(), 640);
        ASSERT_EQ(MapGetMaxY(), 480);
    }
    // Block 0 = the command, then kDoneVar = 1, in one slice: every command
    // of this group lets the slice go on.
    void RunCommand(int opcode, const std::vector<ScriptAsmOperand>& operands) {
        RunCommandSlice(&ctx, opcode, operands, kDoneVar);
    }
    ScriptContext ctx;
};

// The four tint commands in a row, from the start state (all 128). Set keeps
// the low 8 bits; the adds clamp to 0-255; the RGB forms leave brightness,
// which the plain add takes as its base.
TEST_F(ScriptVisualTest, TintCommandsSetAndClamp) {
    struct Step {
        int opcode;
        std::vector<int32_t> operands;
        int brightness, red, green, blue;
    };
    const Step steps[] = {
        {125, {200, 0, 0}, 128, 255, 128, 128},
        {124, {-300}, 0, 0, 0, 0},  // the whole picture black
        {122, {300}, 44, 44, 44, 44},
        {123, {10, 20, 30}, 44, 10, 20, 30},
        {124, {20}, 64, 64, 64, 64},
        {125, {-100, 5, 300}, 64, 0, 69, 255},
        {124, {INT32_MAX}, 255, 255, 255, 255},
        {124, {INT32_MIN}, 0, 0, 0, 0},
    };
    for (const Step& s : steps) {
        std::vector<ScriptAsmOperand> ops;
        for (int32_t v : s.operands) ops.push_back(A::Lit(v));
        RunCommand(s.opcode, ops);
        const FieldRecord* r = FieldRecordGet();
        EXPECT_EQ(r->brightness, s.brightness) << "opcode " << s.opcode << " " << s.operands[0];
        EXPECT_EQ(r->red, s.red) << "opcode " << s.opcode << " " << s.operands[0];
        EXPECT_EQ(r->green, s.green) << "opcode " << s.opcode << " " << s.operands[0];
        EXPECT_EQ(r->blue, s.blue) << "opcode " << s.opcode << " " << s.operands[0];
    }
}

// Command 126 centres 8-pixel cell (x, y) with x * 8 - 316 and y * 8 - 240
// (not the leader's 272); near an edge the map holds the camera there.
TEST_F(ScriptVisualTest, CentreCameraOnACellClampsNearTheEdges) {
    EnterMap();
    struct Case {
        int32_t x, y, camX, camY;
    };
    const Case cases[] = {
        {60, 50, 480 - 316, 400 - 240},
        {2, 3, 0, 0},        // near the top-left corner
        {159, 119, 640, 480},  // the last cell of the map
        {100, 10, 484, 0},   // only y clamps
        {-40, 90, 0, 480},
        {INT32_MAX, INT32_MIN, 640, 0},  // far out reaches the clamp, not a wrapped value
    };
    for (const Case& c : cases) {
        RunCommand(126, {A::Lit(c.x), A::Lit(c.y)});
        EXPECT_EQ(MapGetCamX(), c.camX) << c.x << "," << c.y;
        EXPECT_EQ(MapGetCamY(), c.camY) << c.x << "," << c.y;
    }
    // 127 only queues a scroll, added to what is pending.
    RunCommand(127, {A::Lit(5), A::Lit(-7)});
    RunCommand(127, {A::Lit(3), A::Lit(1)});
    EXPECT_EQ(MapGetState()->scrollDx, 8);
    EXPECT_EQ(MapGetState()->scrollDy, -6);
    EXPECT_EQ(MapGetCamX(), 640);
}

// Command 166 packs 8-bit red, green and blue into the screen's own layout.
TEST_F(ScriptVisualTest, RayBurstColoursFollowThePixelLayout) {
    struct Case {
        int layout;
        int32_t r, g, b;
        uint16_t packed;
    };
    const Case cases[] = {
        {565, 255, 0, 0, 0xF800}, {555, 255, 0, 0, 0x7C00}, {565, 0, 255, 0, 0x07E0}, {555, 0, 255, 0, 0x03E0},
        {565, 0, 0, 255, 0x001F}, {555, 0, 0, 255, 0x001F}, {565, 8, 4, 8, 0x0821},   {555, 8, 8, 8, 0x0421},
        {565, 256, 0, 0, 0x0000},  // only the intensity byte counts: nothing spills into green
    };
    for (const Case& c : cases) {
        SetPixelFormatLayout(c.layout);
        RunCommand(166, {A::Lit(4), A::Lit(2), A::Lit(100), A::Lit(200), A::Lit(9), A::Lit(c.r), A::Lit(c.g),
                         A::Lit(c.b), A::Lit(0), A::Lit(0), A::Lit(255)});
        const RayBurstEmitter* e = RayBurstGet(4);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->active, 1);
        EXPECT_EQ(e->colour1, c.packed) << c.layout << ": " << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(e->colour2, 0x001F);
        EXPECT_EQ(e->type, 2);
        EXPECT_EQ(e->x, 100);
        EXPECT_EQ(e->y, 200);
        EXPECT_EQ(e->length[0], 0);  // a spawner: its count, and the power it passes on
        EXPECT_EQ(e->length[1], 9);
    }
    // Emitters 11 and 200 are past the table: nothing starts.
    RayBurstReset();
    for (int32_t emitter : {11, 200}) {
        RunCommand(166, {A::Lit(emitter), A::Lit(0), A::Lit(1), A::Lit(1), A::Lit(0), A::Lit(255), A::Lit(0),
                         A::Lit(0), A::Lit(0), A::Lit(0), A::Lit(0)});
        for (int i = 0; i < kRayBurstEmitterCount; ++i) EXPECT_EQ(RayBurstGet(i)->active, 0) << i;
    }
}

// A script's 32-bit power is clamped to 4096 before it makes the lengths, so
// the burst stays a burst of short lines (and a negative power one of points).
TEST_F(ScriptVisualTest, RayBurstPowerIsClamped) {
    struct Case {
        int32_t power, largest;
    };
    for (const Case& c : {Case{INT32_MAX, 4096 * 99 / 100}, Case{-5, 0}}) {
        GameSrand(3);
        RunCommand(166, {A::Lit(2), A::Lit(0), A::Lit(320), A::Lit(240), A::Lit(c.power), A::Lit(255), A::Lit(255),
                         A::Lit(255), A::Lit(0), A::Lit(0), A::Lit(0)});
        const RayBurstEmitter* e = RayBurstGet(2);
        ASSERT_EQ(e->active, 1);
        for (int i = 0; i < 16; ++i) {
            EXPECT_GE(e->length[i], c.power < 0 ? 0 : 4096 / 2) << i;
            EXPECT_LE(e->length[i], c.largest) << i;
        }
    }
}

// Anchor n is instance 204 + n on the map's object file: 156 starts it on a
// 16-pixel cell and the map holds it there; 157 sets its flags; 158 stops it.
// An anchor past 15 would reach a weather drop's instance, and changes nothing.
TEST_F(ScriptVisualTest, AnchorSpritesStartFlagAndStop) {
    EnterMap();
    MapSetCamera(100, 50, 0);
    RunCommand(156, {A::Lit(3), A::Lit(20), A::Lit(10), A::Lit(2)});
    const int inst = kMapAnchorInstanceFirst + 3;
    ASSERT_TRUE(AnimeGetInstance(inst)->used);
    EXPECT_EQ(AnimeGetInstance(inst)->msa, kMapObjectMsaSlot);
    EXPECT_EQ(AnimeGetInstance(inst)->seq, 2);
    MapObjectsUpdate();
    int32_t x = 0, y = 0;
    AnimeGetPos(inst, &x, &y);
    EXPECT_EQ(x, 320 - 100 + 4);
    EXPECT_EQ(y, 160 - 50);

    RunCommand(157, {A::Lit(3), A::Lit(5)});
    EXPECT_EQ(AnimeGetFlags(inst, nullptr), 5);
    RunCommand(158, {A::Lit(3)});
    EXPECT_FALSE(AnimeGetInstance(inst)->used);

    const int drop = kWeatherInstanceFirst;  // what anchor 16 would name
    SPR_SetSpriteAnime(drop, 7, 8, kMapObjectMsaSlot, 1);
    AnimeSetFlags(drop, 1);
    RunCommand(156, {A::Lit(16), A::Lit(1), A::Lit(1), A::Lit(0)});
    RunCommand(157, {A::Lit(16), A::Lit(6)});
    EXPECT_EQ(AnimeGetFlags(drop, nullptr), 1);
    EXPECT_EQ(AnimeGetInstance(drop)->seq, 1);
    RunCommand(158, {A::Lit(16)});
    EXPECT_TRUE(AnimeGetInstance(drop)->used);
    RunCommand(156, {A::Lit(255), A::Lit(1), A::Lit(1), A::Lit(0)});  // instance 459: untouched
    EXPECT_FALSE(AnimeGetInstance(kMapAnchorInstanceFirst + 255)->used);
}

// 161 sets the weather mode and restarts the generator at 777, so the
// scene's rain falls the same way every time; 172 sets the scene effect.
TEST_F(ScriptVisualTest, WeatherModeReseedsAndSceneEffectIsSet) {
    GameSrand(5);
    GameRand();
    RunCommand(161, {A::Lit(4)});
    EXPECT_EQ(WeatherGetState()->mode, 4);
    const int first = GameRand();
    GameSrand(777);
    EXPECT_EQ(first, GameRand());

    SceneEffectSetCounter(3);
    RunCommand(172, {A::Lit(9)});
    EXPECT_EQ(SceneEffectGet()->mode, 9);
    EXPECT_EQ(SceneEffectGet()->counter, 3);
}

}  // namespace
