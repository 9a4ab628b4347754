// Talk zones and the talk check, touch-zone and chest records, treasure
// flags, and the talk window with its per-frame waits.
#include "field/talk.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/anime.h"
#include "engine/input.h"
#include "engine/platform/platform.h"
#include "engine/settings.h"
#include "engine/sound.h"
#include "field/collision.h"
#include "field/map.h"
#include "field/map_draw.h"
#include "field/npc_motion.h"
#include "field/player.h"
#include "field/script.h"
#include "field/units.h"
#include "game/message.h"
#include "game/party.h"
#include "game/window.h"
#include "map_fixture.h"
#include "support/keys.h"
#include "support/reset.h"
#include "tools/script_asm.h"
#include "tools/wave_writer.h"

namespace {

// The NPC stands at pixel (320, 320): 8-pixel cell (40, 40), 16-pixel cell
// (20, 20). Its body keeps the leader's centre out of 16-pixel cells 18-21, so
// the nearest the leader can stand is x 352 to the east (cell 22) or y 287 to
// the north (cell 17); those are the places "next to" the NPC.
constexpr int32_t kNpcX = 320, kNpcY = 320;
constexpr int32_t kNextEastX = kNpcX + 32, kNextNorthY = kNpcY - 33;

class TalkTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InputMode = INPUT_MODE_POINTER;
        KeyClear();
        TalkSw = 0;
        SetPartyRoster(0, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
        ScriptContextInit(&ctx);
        ASSERT_TRUE(mapfix::Write());
        SetCurrentMapPos(0, 0, 0, 0, 0);
        MapEnter();
        MapSetCamera(0, 0, 0);
        ScriptAsm a;
        a.Block(0);
        a.End();
        for (int b = 1; b <= 9; ++b) {
            a.Block(b);
            a.End();
        }
        std::vector<uint8_t> bytes = a.Build();
        ASSERT_TRUE(a.Ok()) << a.Error();
        ASSERT_TRUE(ScriptAsmWriteFile("SCR/t.scr", bytes));
        ASSERT_EQ(ScriptLoad("SCR\\t.scr", &ctx), 1);
        Keys({});
    }
    void TearDown() override {
        ScriptUnload(&ctx);
        MapUnload();
        ReleaseAll();
        GameTest::TearDown();
    }
    // Holds exactly the given logical keys and the mouse state, then polls.
    static void Keys(std::initializer_list<int> keys, int mouseX = 600, int mouseY = 20, int left = 0) {
        HoldOnlyKeys(held_, keys);
        PlatHeadless::SetMouse(mouseX, mouseY, left, 0);
        KeyPoll();
    }
    static void ReleaseAll() {
        HoldOnlyKeys(held_, {});
        PlatHeadless::SetMouse(600, 20, 0, 0);
        KeyPoll();
    }
    // A fresh press: everything released for one poll, then the keys.
    static void Press(std::initializer_list<int> keys, int mouseX = 600, int mouseY = 20, int left = 0) {
        ReleaseAll();
        Keys(keys, mouseX, mouseY, left);
    }
    // Registers the id as an NPC at (x, y) facing south with a talk zone.
    static int Npc(int32_t id, int32_t block, int32_t x = kNpcX, int32_t y = kNpcY) {
        const int s = NpcEntry(id, 0, 0, "npc", 0);
        SetUnitPos(id, x, y, 0, DIR_SOUTH);
        NpcTalkZoneSet(id, block, 0, 0, 0);
        return s;
    }
    static void Leader(int32_t x, int32_t y) { SetPartyMemberPos(0, x, y, 0, DIR_WEST); }
    // The talk check for the leader; returns (hit, block started or -1).
    std::pair<int32_t, int32_t> Talk(int32_t direction) {
        ScriptEnd(&ctx);
        const int32_t hit = NpcTalkCheck(direction, GetPartyMemberX(0), GetPartyMemberY(0), 0, &ctx);
        const int32_t started = ctx.state == kScriptRunning ? GetCurrentScriptBlock() : -1;
        ScriptEnd(&ctx);
        return {hit, started};
    }
    static int32_t Facing(int s) { return UnitGetDir(s + kNpcFirstUnit); }

    ScriptContext ctx;
    static std::vector<int> held_;
};

std::vector<int> TalkTest::held_;

using Result = std::pair<int32_t, int32_t>;

TEST_F(TalkTest, ZoneSetActsOnRegisteredIdsAndKeepsTheFacingFlag) {
    const int s = NpcEntry(30, 0, 0, "a", 0);
    TalkZoneSetKeepFacing(s, 1);
    NpcTalkZoneSet(30, 4, 1, 3, 2);
    const TalkZoneRecord& z = *TalkZoneGet(s);
    EXPECT_EQ(z.slot, s);
    EXPECT_EQ(z.block, 4);
    EXPECT_EQ(z.custom, 1);
    EXPECT_EQ(z.halfW, 3);
    EXPECT_EQ(z.halfH, 2);
    EXPECT_EQ(z.active, 1);
    EXPECT_EQ(z.keepFacing, 1);
    NpcTalkZoneOff(30);
    EXPECT_EQ(z.active, 0);
    NpcTalkZoneSet(31, 4, 0, 0, 0);  // not registered: nothing
    NpcTalkZoneSet(200, 4, 0, 0, 0);
    for (int i = 0; i < kTalkZoneCount; ++i) EXPECT_EQ(TalkZoneGet(i)->active, 0);
}

TEST_F(TalkTest, WithTalkSwOffAClickMustBeOnTheNpcAndTheLeaderAdjacentAndFacing) {
    const int s = Npc(1, 3);
    // The NPC's screen box around (320, 320): x 304-336, y 256-336.
    Leader(kNextEastX + 16, kNpcY);  // a cell further east than it can stand: out of reach
    Press({}, 320, 300, 1);
    EXPECT_EQ(Talk(DIR_WEST), Result(0, -1));
    EXPECT_EQ(Facing(s), DIR_SOUTH);

    Leader(kNextEastX, kNpcY);  // next to it
    Press({}, 337, 300, 1);     // a click beside the NPC
    EXPECT_EQ(Talk(DIR_WEST), Result(0, -1));
    Keys({}, 337, 300, 1);      // held, not clicked
    EXPECT_EQ(Talk(DIR_WEST), Result(0, -1));
    Press({}, 320, 300, 0);     // no click at all
    EXPECT_EQ(Talk(DIR_WEST), Result(0, -1));
    EXPECT_EQ(Talk(DIR_EAST), Result(0, -1));

    Press({}, 336, 256, 1);  // on the box's corner
    EXPECT_EQ(Talk(DIR_WEST), Result(1, 3));
    EXPECT_EQ(Facing(s), DIR_EAST);  // turned towards the leader
    EXPECT_EQ(TalkTurnGet()->turned, 1);
    EXPECT_EQ(TalkTurnGet()->unit, s + kNpcFirstUnit);

    // The decide key counts wherever the pointer is.
    NpcTalkTurnRestore();
    Press({KEY_DECIDE}, 10, 10, 0);
    EXPECT_EQ(Talk(DIR_WEST), Result(1, 3));
}

TEST_F(TalkTest, WithTalkSwOnAKeypadPressTowardsTheNpcTurnsIt) {
    TalkSw = 1;
    const int s = Npc(1, 5);
    Leader(kNpcX, kNextNorthY);  // next to it on the north, walking south into it
    Keys({});
    EXPECT_EQ(Talk(DIR_SOUTH), Result(0, -1));
    Press({KEY_PAD1 + 4});  // keypad 5 is no direction
    EXPECT_EQ(Talk(DIR_SOUTH), Result(0, -1));
    Press({KEY_PAD1 + 1});  // keypad 2
    EXPECT_EQ(Talk(DIR_SOUTH), Result(1, 5));
    EXPECT_EQ(Facing(s), DIR_NORTH);
    NpcTalkTurnRestore();
    // The left button held anywhere on the screen is enough too.
    Press({}, 600, 20, 1);
    Keys({}, 600, 20, 1);
    EXPECT_EQ(Talk(DIR_SOUTH), Result(1, 5));
}

// The reach of a normal zone against where the walking code lets the leader
// stand: walked into the NPC from each side until the body test stops it, the
// leader facing it can talk (decide key; with TalkSw on a keypad press towards
// it), one 16-pixel cell further back it cannot. The NPC stands on an even
// and on an odd 8-pixel unit (the body test sees only its 16-pixel cell), with
// the usual body and a wider one (the reach follows the body half sizes).
TEST_F(TalkTest, AWalkedUpLeaderReachesANormalZoneFromEverySide) {
    struct Side {
        const char* name;
        int32_t dx, dy;  // from the NPC towards the leader's start, in 16-pixel cells
        int32_t dir;     // the leader's way towards the NPC
        int pad;
    };
    const Side sides[] = {
        {"west", -6, 0, DIR_EAST, KEY_PAD1 + 5},
        {"east", 6, 0, DIR_WEST, KEY_PAD1 + 3},
        {"north", 0, -6, DIR_SOUTH, KEY_PAD1 + 1},
        {"south", 0, 6, DIR_NORTH, KEY_PAD1 + 7},
    };
    const int32_t offsets[] = {0, 8};  // NPC on unit 80 and on unit 81
    const int32_t bodies[] = {4, 8};   // half sizes
    for (const int32_t body : bodies) {
        for (const int32_t off : offsets) {
            for (const Side& side : sides) {
                SCOPED_TRACE(testing::Message() << side.name << " npc offset " << off << " body " << body);
                UnitsReset();
                TalkSw = 0;
                // Well inside the map: the field keeps the leader 316 pixels from
                // the left edge and 256 from the top.
                const int32_t nx = 640 + (side.dx != 0 ? off : 0), ny = 480 + (side.dy != 0 ? off : 0);
                const int s = Npc(1, 4, nx, ny);
                UnitSetHalfSize(s + kNpcFirstUnit, body, body);
                SetPartyMemberPos(0, nx + side.dx * 16, ny + side.dy * 16, 0, side.dir);
                int32_t px = -1, py = -1;
                for (int frame = 0; frame < 40 && (px != GetPartyMemberX(0) || py != GetPartyMemberY(0)); ++frame) {
                    px = GetPartyMemberX(0);
                    py = GetPartyMemberY(0);
                    Keys({side.pad});
                    PlayerStep(&ctx);
                }
                ScriptEnd(&ctx);
                ASSERT_EQ(px, GetPartyMemberX(0));
                ASSERT_EQ(py, GetPartyMemberY(0));
                // The body test stopped it, one more step would be into the NPC.
                EXPECT_EQ(MapHitTest(px + StepVectorX(side.dir), py + StepVectorY(side.dir), 0, 32, 32), 2);

                Press({KEY_DECIDE});
                EXPECT_EQ(Talk(side.dir), Result(1, 4)) << "decide at " << px << "," << py;
                NpcTalkTurnRestore();
                TalkSw = 1;
                Press({side.pad});
                EXPECT_EQ(Talk(side.dir), Result(1, 4)) << "keypad at " << px << "," << py;
                NpcTalkTurnRestore();

                // One cell further back: out of reach either way.
                Leader(px + (side.dx > 0 ? 16 : side.dx < 0 ? -16 : 0), py + (side.dy > 0 ? 16 : side.dy < 0 ? -16 : 0));
                Press({side.pad});
                EXPECT_EQ(Talk(side.dir), Result(0, -1));
                TalkSw = 0;
                Press({KEY_DECIDE});
                EXPECT_EQ(Talk(side.dir), Result(0, -1));
            }
        }
    }
}

// A normal zone reaches half the body plus two 8-pixel cells on each side
// (halves truncated), the far edge excluded: one 8-pixel step further back
// than the edge is out of reach.
TEST_F(TalkTest, ANormalZoneEndsAtHalfTheBodyPlusTwoCells) {
    struct Case {
        int32_t body;  // half width and half height
        int32_t x, y, dir;
        Result want;
    };
    // The NPC stands on 8-pixel cell (40, 40); body 4 reaches cells 36-43.
    const Case cases[] = {
        {4, 44 * 8, 40 * 8, DIR_WEST, {1, 3}},           // ahead 43: the last cell inside
        {4, 44 * 8 + 7, 40 * 8, DIR_WEST, {1, 3}},       // the same 8-pixel cell
        {4, 45 * 8, 40 * 8, DIR_WEST, {0, -1}},          // ahead 44: the far edge is excluded
        {4, 35 * 8, 40 * 8, DIR_EAST, {1, 3}},           // ahead 36: the near edge is inside
        {4, 34 * 8, 40 * 8, DIR_EAST, {0, -1}},          // ahead 35
        {4, 40 * 8, 44 * 8, DIR_NORTH, {1, 3}},          // ahead y 43
        {4, 40 * 8, 45 * 8, DIR_NORTH, {0, -1}},         // ahead y 44
        {4, 40 * 8, 35 * 8, DIR_SOUTH, {1, 3}},          // ahead y 36
        {4, 40 * 8, 34 * 8, DIR_SOUTH, {0, -1}},         // ahead y 35
        {4, 44 * 8, 44 * 8, DIR_NORTH_WEST, {1, 3}},     // ahead (43, 43)
        {4, 45 * 8, 44 * 8, DIR_NORTH_WEST, {0, -1}},    // ahead (44, 43)
        {3, 43 * 8, 40 * 8, DIR_WEST, {1, 3}},           // body 3 reaches 37-42
        {3, 44 * 8, 40 * 8, DIR_WEST, {0, -1}},
        {5, 44 * 8, 40 * 8, DIR_WEST, {1, 3}},           // body 5 reaches 36-43, as body 4
        {5, 45 * 8, 40 * 8, DIR_WEST, {0, -1}},
    };
    const int s = Npc(1, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "body " << c.body << " at " << c.x << "," << c.y << " dir " << c.dir);
        UnitSetHalfSize(s + kNpcFirstUnit, c.body, c.body);
        Leader(c.x, c.y);
        Press({KEY_DECIDE});
        EXPECT_EQ(Talk(c.dir), c.want);
        NpcTalkTurnRestore();
    }
}

TEST_F(TalkTest, KeepFacingKeepsTheDirectionAndTheMovementComesBack) {
    const int s = Npc(1, 2);
    const int u = s + kNpcFirstUnit;
    TalkZoneSetKeepFacing(s, 1);
    NpcMoveSetRandom(u, 3, 5, 30, 30, 50, 50, 2);
    UnitSetAction(u, 4);
    Leader(kNextEastX, kNpcY);
    Press({KEY_DECIDE});
    EXPECT_EQ(Talk(DIR_WEST), Result(1, 2));
    EXPECT_EQ(Facing(s), DIR_SOUTH);
    EXPECT_EQ(NpcMoveGetMode(u), kNpcMoveNone);
    EXPECT_EQ(UnitGetAction(u), 0);
    // A second talk while turned starts its block without saving again.
    EXPECT_EQ(Talk(DIR_WEST), Result(1, 2));
    NpcTalkTurnRestore();
    EXPECT_EQ(TalkTurnGet()->turned, 0);
    EXPECT_EQ(NpcMoveGetMode(u), kNpcMoveWander);
    EXPECT_EQ(NpcMoveGet(u)->speed, 2);
    EXPECT_EQ(Facing(s), DIR_SOUTH);
    NpcTalkTurnRestore();  // nothing turned: nothing happens
    EXPECT_EQ(NpcMoveGetMode(u), kNpcMoveWander);

    // Without the flag the facing is restored after the talk.
    TalkZoneSetKeepFacing(s, 0);
    UnitSetDir(u, DIR_NORTH);
    EXPECT_EQ(Talk(DIR_WEST), Result(1, 2));
    EXPECT_EQ(Facing(s), DIR_EAST);
    NpcTalkTurnRestore();
    EXPECT_EQ(Facing(s), DIR_NORTH);
}

TEST_F(TalkTest, ABlockZeroZoneReportsAHitAndStartsNothing) {
    const int s = Npc(1, 0);
    Leader(kNextEastX, kNpcY);
    Press({KEY_DECIDE});
    EXPECT_EQ(Talk(DIR_WEST), Result(1, -1));
    EXPECT_EQ(TalkTurnGet()->turned, 0);
    EXPECT_EQ(Facing(s), DIR_SOUTH);
}

TEST_F(TalkTest, TheLowerSlotWinsAndInactiveZonesOrUnitsAreSkipped) {
    const int a = Npc(1, 6);
    const int b = Npc(2, 7);
    ASSERT_LT(a, b);
    Leader(kNextEastX, kNpcY);
    Press({KEY_DECIDE});
    EXPECT_EQ(Talk(DIR_WEST), Result(1, 6));
    NpcTalkTurnRestore();
    NpcTalkZoneOff(1);
    EXPECT_EQ(Talk(DIR_WEST), Result(1, 7));
    NpcTalkTurnRestore();
    UnitSetActive(b + kNpcFirstUnit, 0);
    EXPECT_EQ(Talk(DIR_WEST), Result(0, -1));
}

TEST_F(TalkTest, CustomZonesNeedNoKeyAndTestTheCellAheadInEightPixelCells) {
    const int s = NpcEntry(1, 0, 0, "c", 0);
    SetUnitPos(1, kNpcX, kNpcY, 0, DIR_SOUTH);
    NpcTalkZoneSet(1, 8, 1, 2, 1);  // box x 34-45, y 35-44 (8-pixel cells, high edges excluded)
    struct Case {
        int32_t x, y, dir;
        Result want;
    };
    const Case cases[] = {
        {46 * 8, 40 * 8, DIR_WEST, {1, 8}},   // ahead 45: inside
        {47 * 8, 40 * 8, DIR_WEST, {0, -1}},  // ahead 46: outside
        {46 * 8, 40 * 8, -1, {0, -1}},        // no direction: the leader's own cell 46
        {45 * 8 + 7, 40 * 8, -1, {1, 8}},     // own cell 45
        {33 * 8, 40 * 8, DIR_EAST, {1, 8}},   // ahead 34: the low edge is inside
        {40 * 8, 45 * 8, DIR_NORTH, {1, 8}},  // ahead y 44
        {40 * 8, 45 * 8, DIR_SOUTH, {0, -1}}, // ahead y 46
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " dir " << c.dir);
        Leader(c.x, c.y);
        EXPECT_EQ(Talk(c.dir), c.want);
    }
    EXPECT_EQ(TalkTurnGet()->turned, 0);  // a custom zone never turns its NPC
    EXPECT_EQ(Facing(s), DIR_SOUTH);
}

// ---- touch zones and chests ---------------------------------------------------------------

TEST_F(TalkTest, TouchZonesAreStoredInCellsAndKindFourBlocksItsRectangle) {
    TouchZoneSet(3, 21, 10, 1, 24, 13, 2, 9, 0);
    const TouchZoneRecord& t = *TouchZoneGet(3);
    EXPECT_EQ(t.x0, 10);
    EXPECT_EQ(t.y0, 5);
    EXPECT_EQ(t.x1, 13);
    EXPECT_EQ(t.y1, 7);
    EXPECT_EQ(t.z0, 1);
    EXPECT_EQ(t.z1, 2);
    EXPECT_EQ(t.block, 9);
    EXPECT_EQ(t.kind, 1);  // kind 0 is stored as 1

    const uint8_t* col = MapCollisionLayer();
    auto cell = [&](int cx, int cy) { return col[cy * mapfix::kWidth + cx]; };
    TouchZoneSet(4, 21, 10, 0, 24, 13, 0, 9, 4);  // cells (10, 5)-(12, 6)
    for (int cy = 5; cy <= 6; ++cy) {
        for (int cx = 10; cx <= 12; ++cx) EXPECT_EQ(cell(cx, cy), 255) << cx << "," << cy;
    }
    EXPECT_EQ(cell(13, 5), 0);
    EXPECT_EQ(cell(10, 7), 0);
    TouchZoneOff(4);
    EXPECT_EQ(TouchZoneGet(4)->kind, 0);
    for (int cy = 5; cy <= 6; ++cy) {
        for (int cx = 10; cx <= 12; ++cx) EXPECT_EQ(cell(cx, cy), 0);
    }
    // A zone of another kind leaves the collision layer alone when switched off.
    MapSetBlockRect(20, 10, 20, 10, 255);
    TouchZoneOff(3);
    EXPECT_EQ(cell(10, 5), 255);
    TouchZoneSet(64, 0, 0, 0, 0, 0, 0, 1, 1);  // refused
    EXPECT_EQ(TouchZoneGet(64), nullptr);
}

TEST_F(TalkTest, AChestPlaysChannelSevenRequestsTheTreasureAndIsNeverTouchedAgain) {
    ASSERT_EQ(SndInit(0), 1);
    PlatHeadless::SetTime(10000);
    ASSERT_TRUE(WaveWriteFile("WAV/090.wav", WaveBuild(WavePcmFormat(1, 22050, 8), std::vector<uint8_t>(4000, 0x80))));
    TreasureSet(2, 40, 40, 0, -1, 500, 17);
    const TreasureChestRecord& c = *TreasureChestGet(2);
    EXPECT_EQ(c.x0, 38);
    EXPECT_EQ(c.y0, 40);
    EXPECT_EQ(c.x1, 41);
    EXPECT_EQ(c.y1, 41);
    EXPECT_EQ(c.active, 1);
    EXPECT_EQ(c.item, -1);
    EXPECT_EQ(c.number, 2);
    EXPECT_EQ(c.money, 500);
    EXPECT_EQ(c.flag, 17);
    EXPECT_EQ(MapGetEventObject(2)->cellX, 20);
    EXPECT_EQ(MapGetEventObject(2)->seq, kTreasureFrameClosed);
    EXPECT_EQ(AnimeGetInstance(kTreasureAnimeBase + 2)->msa, kTreasureMsaSlot);

    SetPartyMemberPos(0, 21 * 16, 22 * 16, 0, DIR_SOUTH);
    Press({KEY_DECIDE});
    FieldTouchCheck(-1, GetPartyMemberX(0), GetPartyMemberY(0), 0, &ctx);
    EXPECT_EQ(SndIsPlaying(kTreasureSoundChannel), 1);
    EXPECT_EQ(TreasureRequestGet(), 2);
    EXPECT_EQ(TreasureFlagGet(17), 1);
    EXPECT_EQ(MapGetEventObject(2)->seq, 1);
    EXPECT_EQ(MapGetEventObject(2)->flags, 2);

    SndStopWave(kTreasureSoundChannel);
    TreasureRequestClear();
    Press({KEY_DECIDE});
    FieldTouchCheck(-1, GetPartyMemberX(0), GetPartyMemberY(0), 0, &ctx);
    EXPECT_EQ(SndIsPlaying(kTreasureSoundChannel), 0);
    EXPECT_EQ(TreasureRequestGet(), -1);

    // Placed again on a later visit, the chest shows opened; the flags
    // outlive the zones and go only with the new-game reset.
    FieldZonesClear();
    EXPECT_EQ(TreasureChestGet(2)->active, 0);
    TreasureSet(2, 40, 40, 0, -1, 500, 17);
    EXPECT_EQ(MapGetEventObject(2)->seq, kTreasureFrameOpen);
    TreasureFlagsClear();
    EXPECT_EQ(TreasureFlagGet(17), 0);

    TreasureSet(32, 40, 40, 0, 1, 0, 3);    // chest out of range
    TreasureSet(3, 40, 40, 0, 1, 0, 1024);  // flag out of range
    EXPECT_EQ(TreasureChestGet(3)->active, 0);
}

TEST_F(TalkTest, FieldZonesClearEmptiesEveryTable) {
    Npc(1, 3);
    TouchZoneSet(0, 2, 2, 0, 4, 4, 0, 1, 2);
    TreasureSet(0, 10, 10, 0, 1, 0, 5);
    TreasureFlagSet(5, 1);
    FieldZonesClear();
    EXPECT_EQ(TalkZoneGet(0)->active, 0);
    EXPECT_EQ(TouchZoneGet(0)->kind, 0);
    EXPECT_EQ(TreasureChestGet(0)->active, 0);
    EXPECT_EQ(TreasureFlagGet(5), 1);
}

// ---- talk window ----------------------------------------------------------------------------

TEST_F(TalkTest, TalkWinOpenOpensBothSlotsAndGrowsTheFaceFromTheSpeaker) {
    MapSetCamera(40, 16, 0);
    Npc(7, 0, 200, 120);
    TalkWinOpen(7, 3, 1);
    ASSERT_NE(TalkWinBackPixels(), nullptr);
    const UiWindowSlot& back = *WinGetSlot(0);
    EXPECT_EQ(back.active, 1);
    EXPECT_EQ(back.picture, TalkWinBackPixels());
    EXPECT_EQ(back.x, kTalkWinX);
    EXPECT_EQ(back.y, kTalkWinY);
    EXPECT_EQ(back.width, kTalkWinW);
    EXPECT_EQ(back.height, kTalkWinH);
    EXPECT_EQ(WinGetSlot(1)->picture, TalkWinBorderPixels());
    EXPECT_EQ(MesGetState()->faceFlag, 1);
    EXPECT_EQ(MesGetState()->faceAnchorX, 200 - 40 + 4);
    EXPECT_EQ(MesGetState()->faceAnchorY, 120 - 16);

    struct Case {
        int32_t id, face;
        bool opens, face_shown;
    };
    const Case cases[] = {
        {7, 254, true, false},   // faces 254 and 255 show none
        {7, 255, true, false},
        {9, 3, true, false},     // an id that does not resolve: no label, no face
        {128, 3, true, true},    // no speaker: the face grows from the window
        {129, 3, false, false},  // outside the registry: refused
        {-1, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " face " << c.face);
        TalkWinFree();
        FaceFree();
        WinReset(0);
        TalkWinOpen(c.id, c.face, 0);
        EXPECT_EQ(WinGetSlot(0)->active, c.opens ? 1 : 0);
        EXPECT_EQ(TalkWinBackPixels() != nullptr, c.opens);
        EXPECT_EQ(MesGetState()->faceFlag, c.face_shown ? 1 : 0);
    }
    EXPECT_EQ(MesGetState()->faceAnchorX, kTalkWinX + kTalkWinW / 2);
}

TEST_F(TalkTest, PartyTalkWindowAndSpeakerChange) {
    MapSetCamera(40, 16, 0);
    SetPartyMemberPos(0, 300, 200, 10, DIR_SOUTH);
    TalkWinOpenParty(0, 2, 0, 1);
    EXPECT_EQ(WinGetSlot(0)->active, 1);
    EXPECT_EQ(MesGetState()->faceAnchorX, 300 - 40 + 4);
    EXPECT_EQ(MesGetState()->faceAnchorY, 200 - 10 - 16);
    const int32_t state = WinGetSlot(1)->state;
    TalkWinSpeaker(128);
    EXPECT_NE(TalkWinBorderPixels(), nullptr);
    EXPECT_EQ(WinGetSlot(1)->picture, TalkWinBorderPixels());
    EXPECT_EQ(WinGetSlot(1)->state, state);  // replaced, not restarted
    TalkWinFree();
    WinReset(0);
    TalkWinOpenParty(4, 2, 0, 1);  // refused
    EXPECT_EQ(WinGetSlot(0)->active, 0);
    EXPECT_EQ(TalkWinBackPixels(), nullptr);
}

TEST_F(TalkTest, TheMessageWindowFreesThePicturesWhenItCloses) {
    TalkWinOpen(128, 254, 0);
    ASSERT_NE(TalkWinBackPixels(), nullptr);
    std::vector<uint16_t> frame(640 * 480, 0);
    for (int i = 0; i < 8 && WinGetSlot(0)->state != WIN_STATE_OPEN; ++i) MesWinDraw(frame.data(), 640, 480);
    WinClose(0);
    for (int i = 0; i < 4 && WinGetSlot(0)->active; ++i) MesWinDraw(frame.data(), 640, 480);
    EXPECT_EQ(WinGetSlot(0)->active, 0);
    EXPECT_EQ(TalkWinBackPixels(), nullptr);
    EXPECT_EQ(TalkWinBorderPixels(), nullptr);
}

TEST_F(TalkTest, WaitsEndOnDecideOrCancelOnceThePageIsOut) {
    TalkWinOpen(128, 254, 0);
    Keys({});
    EXPECT_EQ(TalkWaitKey(), 1);
    EXPECT_EQ(TalkWaitKeyWide(), 1);
    Press({KEY_DECIDE});
    EXPECT_EQ(TalkWaitKey(), 0);
    Keys({KEY_CANCEL});  // cancel counts while held
    EXPECT_EQ(TalkWaitKeyWide(), 0);
    Keys({KEY_CANCEL});
    EXPECT_EQ(TalkWaitKeyWide(), 0);
    Press({}, 600, 20, 1);  // a left click
    EXPECT_EQ(TalkWaitKey(), 0);
    EXPECT_EQ(TalkPrintPending(), 0);  // an empty page is out at once
}

}  // namespace
