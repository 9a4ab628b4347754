// The unit registry: registration into the 64 NPC slots, id resolution, the
// unit operations by id and the script commands that call them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anime.h"
#include "engine/msa.h"
#include "field/map.h"
#include "field/npc_motion.h"
#include "field/script.h"
#include "field/script_commands.h"
#include "field/talk.h"
#include "field/unit_gfx.h"
#include "field/units.h"
#include "game/party_sprites.h"
#include "map_fixture.h"
#include "support/reset.h"
#include "support/script_run.h"
#include "tools/bmp_writer.h"
#include "tools/msa_writer.h"
#include "tools/pac_writer.h"
#include "tools/script_asm.h"

namespace {

using A = ScriptAsm;

// In these tests, NPC slot s drives unit s + kNpcFirstUnit (slot 0 → unit 8) and animation
// instance 12 + s. A unit's MSA slot is 160 + 2 × graphic slot: graphic slot 1 gives 162, 2 gives
// 164 and 5 gives 170.
class UnitsTest : public GameTest {
protected:
    // Registers the id as an NPC on graphic slot 3; returns its slot.
    static int32_t Enter(int32_t id, const char* name = "npc") { return NpcEntry(id, 3, 7, name, 2); }
    // Reaches the unit record through the id's slot.
    static const UnitRecord& UnitOf(int32_t id) { return *UnitGet(UnitIdToIndex(id)); }
};

TEST_F(UnitsTest, SixtyFourRegistrationsFillTheSlotsAndTheNextIsRefused) {
    // Ids 10 to 73 take slots 0 to 63 in order.
    for (int i = 0; i < kNpcSlotCount; ++i) ASSERT_EQ(Enter(i + 10), i);
    for (int s = 0; s < kNpcSlotCount; ++s) {
        EXPECT_EQ(NpcSlotIsTaken(s), 1);
        EXPECT_EQ(UnitIdToIndex(s + 10), s + kNpcFirstUnit);
    }
    // The 65th registration returns -1 and leaves its id unregistered.
    EXPECT_EQ(Enter(5), -1);
    EXPECT_EQ(UnitIdGet(5)->registered, 0);
    EXPECT_EQ(UnitIdToIndex(5), -1);
}

TEST_F(UnitsTest, RegistrationCreatesTheUnitItsSlotAndAnimation) {
    // Arguments are id 40, graphic slot 5, value 99, the name and colour 3. The id record takes
    // kind 1, and slot 0 becomes active on unit 8 with priority 0 and overlay variant 1.
    ASSERT_EQ(NpcEntryB(40, 5, 99, "Ann", 3), 0);
    const UnitIdRecord& id = *UnitIdGet(40);
    EXPECT_EQ(id.registered, 1);
    EXPECT_EQ(id.kind, 1);
    EXPECT_EQ(id.value, 99);
    EXPECT_EQ(id.colour, 3);
    EXPECT_STREQ(id.name, "Ann");
    const NpcSlotRecord& slot = *NpcSlotGet(0);
    EXPECT_EQ(slot.active, 1);
    EXPECT_EQ(slot.unit, 8);
    EXPECT_EQ(slot.priority, 0);
    EXPECT_EQ(slot.overlayVariant, 1);
    const UnitRecord& u = *UnitGet(8);
    EXPECT_EQ(u.active, 1);
    // Graphic slot 5 gives MSA slot 170. The colour starts neutral at 128, both half sizes at 4,
    // and the flags clear.
    EXPECT_EQ(u.msa, 170);
    EXPECT_EQ(u.halfW, 4);
    EXPECT_EQ(u.halfH, 4);
    EXPECT_EQ(u.red, 128);
    EXPECT_EQ(u.green, 128);
    EXPECT_EQ(u.blue, 128);
    EXPECT_EQ(u.flags, 0u);
    // Instance 12 (slot 0) starts sequence 0 on that file, and the B form shows slot 0's extra
    // silhouette.
    EXPECT_EQ(AnimeGetSeq(12, nullptr), 0);
    EXPECT_EQ(AnimeGetInstance(12)->msa, 170);
    EXPECT_EQ(GetExtraSilhouetteShown(0), 1);
    // The plain form sets overlay variant 0.
    ASSERT_EQ(NpcEntry(41, 5, 0, "Bo", 0), 1);
    EXPECT_EQ(NpcSlotGet(1)->overlayVariant, 0);
}

TEST_F(UnitsTest, ADuplicateRegistrationKeepsTheFirst) {
    ASSERT_EQ(NpcEntry(9, 1, 11, "first", 1), 0);
    // A second registration of id 9 returns -1 and changes nothing: slot 0, the value, the name
    // and unit 8's MSA slot 162 (graphic slot 1) all stay the first's, and no second slot is
    // taken.
    EXPECT_EQ(NpcEntry(9, 2, 22, "second", 2), -1);
    const UnitIdRecord& id = *UnitIdGet(9);
    EXPECT_EQ(id.slot, 0);
    EXPECT_EQ(id.value, 11);
    EXPECT_STREQ(id.name, "first");
    EXPECT_EQ(UnitGet(8)->msa, 162);
    EXPECT_EQ(NpcSlotIsTaken(1), 0);
}

TEST_F(UnitsTest, AReleasedSlotIsTakenAgainAndTheUnitIsRemoved) {
    // Ids 0 to 4 take slots 0 to 4, so id 3 is on slot 3, unit 11, instance 15.
    for (int i = 0; i < 5; ++i) Enter(i);
    // A pending walk, which the release must stop: the move mode reads 0 afterwards.
    SetUnitMove(3, 80, 80, 0, 2, 4, nullptr);
    SetUnitAction(3, 30);  // a scene pose survives the release
    UnitRelease(3);
    const UnitIdRecord& id = *UnitIdGet(3);
    EXPECT_EQ(id.registered, 0);
    EXPECT_EQ(id.slot, 0);
    EXPECT_EQ(id.kind, 0);
    EXPECT_EQ(id.value, 0);
    EXPECT_STREQ(id.name, "npc");  // the name stays
    EXPECT_EQ(NpcSlotIsTaken(3), 0);
    EXPECT_EQ(NpcSlotIsActive(3), 0);
    EXPECT_EQ(UnitIsActive(11), 0);
    EXPECT_EQ(UnitGetAction(11), 30);
    EXPECT_EQ(NpcMoveGetMode(11), 0);
    EXPECT_EQ(AnimeGetSeq(15, nullptr), -1);
    EXPECT_EQ(GetExtraSilhouetteShown(3), 0);

    // Registration takes the lowest free slot: slot 3 again, then slot 5.
    EXPECT_EQ(Enter(100), 3);
    EXPECT_EQ(UnitIdToIndex(100), 11);
    EXPECT_EQ(Enter(101), 5);
}

TEST_F(UnitsTest, ReleaseResetsAnOrdinaryAction) {
    Enter(1);
    // Unlike action 30 in the test above, action 28 is not kept over a release.
    SetUnitAction(1, 28);
    UnitRelease(1);
    EXPECT_EQ(UnitGetAction(8), 0);
}

// A registered id whose slot was removed under it no longer resolves: the
// operations do nothing and the release stops, so the id stays registered.
TEST_F(UnitsTest, ARegisteredIdWithAnInactiveSlotDoesNotResolve) {
    Enter(4);
    // Removes slot 0 while id 4 stays registered on it.
    NpcRemove(0);
    EXPECT_EQ(UnitIdToIndex(4), -1);
    SetUnitPos(4, 80, 80, 0, 2);
    // The position call did nothing, so unit 8 is still at cell 0.
    EXPECT_EQ(UnitGetCellX(8), 0);
    EXPECT_EQ(WaitUnitMove(4), 0);
    UnitRelease(4);
    EXPECT_EQ(UnitIdGet(4)->registered, 1);
    EXPECT_EQ(NpcSlotIsTaken(0), 1);
}

TEST_F(UnitsTest, IdsOutsideTheTableAreRefused) {
    // Only ids 0 to 127 are accepted. Registration returns -1, the lookups return -1, nullptr or
    // an empty name, both waits return 0, and the other calls must leave every slot free.
    for (int32_t id : {128, 200, 255, 256, -1, 1 << 30}) {
        EXPECT_EQ(Enter(id), -1) << id;
        EXPECT_EQ(UnitIdToIndex(id), -1) << id;
        EXPECT_EQ(UnitIdGet(id), nullptr) << id;
        EXPECT_STREQ(UnitGetName(id), "") << id;
        UnitSetName(id, "x");
        SetUnitPos(id, 8, 8, 0, 0);
        SetAnimePri(id, 200);
        SetUnitAnimeFlags(id, 2);
        SetAnimeShadow(id, 1);
        AddUnitColor(id, 1, 1, 1);
        UnitRelease(id);
        EXPECT_EQ(WaitAnime(id), 0) << id;
        EXPECT_EQ(WaitUnitMove(id), 0) << id;
    }
    for (int s = 0; s < kNpcSlotCount; ++s) EXPECT_EQ(NpcSlotIsTaken(s), 0);
    EXPECT_EQ(AnimeGetSeq(0, nullptr), -1);  // nothing fell through to party slot 0
}

TEST_F(UnitsTest, NamesAreCutTo35BytesWithoutSplittingABig5Pair) {
    const std::string pair = "\xA4\x40";  // one Big5 character
    struct Case {
        std::string name;
        std::string stored;
    };
    // Worked cuts at 35 bytes: 33 + 2 = 35 keeps the pair and drops the b; 17 + 9 × 2 = 35 keeps
    // everything; 1 + 18 × 2 = 37 drops the last pair, leaving 35.
    const Case cases[] = {
        {std::string(40, 'a'), std::string(35, 'a')},
        {std::string(35, 'a'), std::string(35, 'a')},
        {std::string(33, 'a') + pair + "b", std::string(33, 'a') + pair},
        {std::string(34, 'a') + pair, std::string(34, 'a')},  // the pair would end at byte 36
        {std::string(17, 'a') + pair + pair + pair + pair + pair + pair + pair + pair + pair,
         std::string(17, 'a') + pair + pair + pair + pair + pair + pair + pair + pair + pair},
        {std::string(1, 'a') + pair + pair + pair + pair + pair + pair + pair + pair + pair + pair + pair + pair +
             pair + pair + pair + pair + pair + pair,
         std::string(1, 'a') + pair + pair + pair + pair + pair + pair + pair + pair + pair + pair + pair + pair +
             pair + pair + pair + pair + pair},
        {std::string(34, 'a') + "\xA4", std::string(34, 'a') + "\xA4"},  // a lone lead byte at the end is one byte
    };
    int id = 0;
    for (const Case& c : cases) {
        ASSERT_EQ(NpcEntry(id, 0, 0, c.name.c_str(), 0), id);
        EXPECT_EQ(std::string(UnitGetName(id)), c.stored) << id;
        // Id id + 50 is never registered, yet its name is stored and cut the same way.
        UnitSetName(id + 50, c.name.c_str());  // registered or not, the same cut
        EXPECT_EQ(std::string(UnitGetName(id + 50)), c.stored) << id;
        ++id;
    }
    // A null name is stored as empty.
    NpcEntry(id, 0, 0, nullptr, 0);
    EXPECT_STREQ(UnitGetName(id), "");
}

TEST_F(UnitsTest, SetUnitPosSplitsPixelsIntoCellAndSubCell) {
    Enter(2);
    // Pixels split into 8-pixel cells: x 100 = 12 × 8 + 4 and y 37 = 4 × 8 + 5. The z and the
    // direction are stored as given.
    SetUnitPos(2, 100, 37, 12, 5);
    const UnitRecord& u = UnitOf(2);
    EXPECT_EQ(u.cellX, 12);
    EXPECT_EQ(u.cellY, 4);
    EXPECT_EQ(u.subX, 4);
    EXPECT_EQ(u.subY, 5);
    EXPECT_EQ(u.z, 12);
    EXPECT_EQ(u.dir, 5);
    // SetUnitCell sets the cell and z, zeroes the sub-cells and keeps the direction.
    SetUnitCell(2, 3, 9, 1);
    EXPECT_EQ(u.cellX, 3);
    EXPECT_EQ(u.cellY, 9);
    EXPECT_EQ(u.subX, 0);
    EXPECT_EQ(u.subY, 0);
    EXPECT_EQ(u.z, 1);
    EXPECT_EQ(u.dir, 5);
}

TEST_F(UnitsTest, MoveUnitByCarriesEachOffsetOnce) {
    struct Case {
        int32_t sub, delta, cell, newSub;
    };
    // Each case starts at pixel 80 + sub (cell 10) and adds delta. Sub 1 - 3 = -2 gives cell 9 sub
    // 6, and sub 7 + 8 = 15 gives cell 11 sub 7, so the cell moves by at most one.
    const Case cases[] = {
        {1, -3, 9, 6}, {6, 3, 11, 1}, {0, -8, 9, 0}, {7, 8, 11, 7}, {3, 4, 10, 7}, {4, 0, 10, 4},
    };
    Enter(0);
    for (const Case& c : cases) {
        SetUnitPos(0, 80 + c.sub, 80 + c.sub, 10, 0);
        // The same delta goes on x and y, and z goes from 10 to 6.
        MoveUnitBy(0, c.delta, c.delta, -4);
        const UnitRecord& u = UnitOf(0);
        EXPECT_EQ(u.cellX, c.cell) << c.sub << " " << c.delta;
        EXPECT_EQ(u.subX, c.newSub) << c.sub << " " << c.delta;
        EXPECT_EQ(u.cellY, c.cell);
        EXPECT_EQ(u.subY, c.newSub);
        EXPECT_EQ(u.z, 6);
    }
}

TEST_F(UnitsTest, ColoursAndFlagsActOnRegisteredIdsOnly) {
    Enter(6);
    // Channels start at 128 and clamp to 0..255: 128 + 200 → 255 and 128 - 200 → 0.
    AddUnitColor(6, 200, -200, 0);
    const UnitRecord& u = UnitOf(6);
    EXPECT_EQ(u.red, 255);
    EXPECT_EQ(u.green, 0);
    EXPECT_EQ(u.blue, 128);
    // Extreme deltas clamp without wrapping: 255 + INT32_MIN → 0, 0 + INT32_MAX → 255, and 128 - 1
    // → 127.
    AddUnitColor(6, INT32_MIN, INT32_MAX, -1);
    EXPECT_EQ(u.red, 0);
    EXPECT_EQ(u.green, 255);
    EXPECT_EQ(u.blue, 127);
    // Only the low 8 bits are kept: 0x1FF → 255 and 0x100 → 0.
    SetUnitColor(6, 0x1FF, 0x100, 64);  // low 8 bits
    EXPECT_EQ(u.red, 255);
    EXPECT_EQ(u.green, 0);
    EXPECT_EQ(u.blue, 64);
    // Flags are ORed in and cleared out: 0x4001 | 0x10 without 0x4000 gives 0x11.
    SetUnitFlags(6, 0x4001);
    SetUnitFlags(6, 0x10);
    ClearUnitFlags(6, 0x4000);
    EXPECT_EQ(u.flags, 0x11u);

    AddUnitColor(7, 5, 5, 5);  // unregistered: ignored
    SetUnitFlags(7, 1);
    // Id 7 was never entered, so slot 1's unit 9 is untouched.
    EXPECT_EQ(UnitGet(9)->red, 0);
    EXPECT_EQ(UnitGet(9)->flags, 0u);
}

TEST_F(UnitsTest, WaitUnitMoveFollowsTheMovementMode) {
    Enter(1);
    struct Case {
        int32_t mode, waits;
    };
    // Modes 2, 3, 4, 6, 7 and 8 hold a script; modes 0, 1 and 5 don't.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 0}, {6, 1}, {7, 1}, {8, 1}};
    for (const Case& c : cases) {
        NpcMoveSetMode(8, c.mode);
        EXPECT_EQ(WaitUnitMove(1), c.waits) << c.mode;
    }
    SetUnitRandom(1, 2, 0, 0, 0, 10, 10, 4);
    EXPECT_EQ(WaitUnitMove(1), 0);  // a wanderer never holds a script
    // SetUnitDir switches to mode 9 (see the next test), which holds.
    SetUnitDir(1, 3);
    EXPECT_EQ(WaitUnitMove(1), 1);
    EXPECT_EQ(WaitUnitMove(2), 0);  // unregistered
}

TEST_F(UnitsTest, MovementProgramsStoreTheirSpeedsAndRoute) {
    Enter(1);
    const NpcMoveRecord& m = *NpcMoveGet(8);
    struct Case {
        int32_t mode, speed, stored;
    };
    // Walk speeds 0, 4, 16 and 24 are kept, while 3 and 5 become 8. A jump (mode 8) keeps 3 and 7
    // and stores its fifth argument, 9, as extra.
    const Case cases[] = {{2, 3, 8}, {2, 0, 0}, {2, 4, 4}, {3, 16, 16}, {2, 24, 24}, {2, 5, 8}, {8, 3, 3}, {8, 7, 7}};
    for (const Case& c : cases) {
        if (c.mode == 8) {
            SetUnitJump(1, 16, 24, 4, 9, c.speed);
            EXPECT_EQ(m.extra, 9);
        } else {
            SetUnitMove(1, 16, 24, 4, c.mode, c.speed, nullptr);
            EXPECT_EQ(m.extra, 0);
        }
        EXPECT_EQ(m.mode, c.mode);
        EXPECT_EQ(m.speed, c.stored) << c.mode << " " << c.speed;
        EXPECT_EQ(m.targetX, 16);
        EXPECT_EQ(m.targetY, 24);
        EXPECT_EQ(m.targetZ, 4);
    }
    struct RandomCase {
        int32_t speed, stored;
    };
    // A wanderer keeps speeds 1, 2, 4 and 16; speeds 0, 3 and 24 become 8.
    for (RandomCase c : {RandomCase{1, 1}, {2, 2}, {4, 4}, {16, 16}, {0, 8}, {3, 8}, {24, 8}}) {
        // Arguments are wander length 3, pause 5, then the rectangle 1, 2, 30, 40, then the speed.
        SetUnitRandom(1, 3, 5, 1, 2, 30, 40, c.speed);
        EXPECT_EQ(m.speed, c.stored) << c.speed;
    }
    EXPECT_EQ(m.wanderLength, 3);
    EXPECT_EQ(m.wanderPause, 5);
    EXPECT_EQ(m.rectX0, 1);
    EXPECT_EQ(m.rectY1, 40);

    // A one-shot route over a wanderer keeps the wanderer's mode and speed.
    SetUnitMove(1, 0, 0, 0, 4, 2, "d3,l2");
    EXPECT_STREQ(m.route, "D3,L2");
    EXPECT_EQ(m.mode, 4);
    EXPECT_EQ(m.savedMode, 1);
    EXPECT_EQ(m.savedSpeed, 8);
    SetUnitMove(1, 0, 0, 0, 4, 2, "u1");
    EXPECT_EQ(m.savedMode, 1);  // mode 4 over mode 4 saves nothing

    // Mode 10 with speed 12 and remainder 1; it also hides slot 0's extra silhouette.
    SetUnitDel(1, 12, 1);
    EXPECT_EQ(m.mode, 10);
    EXPECT_EQ(m.speed, 12);
    EXPECT_EQ(m.remainder, 1);
    EXPECT_EQ(GetExtraSilhouetteShown(0), 0);
    // Mode 9 turns the unit towards a target facing.
    SetUnitDir(1, 6);
    EXPECT_EQ(m.mode, 9);
    EXPECT_EQ(m.targetFacing, 6);
}

// Edges of -1 are the map's: 0 on the low sides, twice its 16-pixel cells on
// the high sides (the rectangle is in 8-pixel cells).
TEST_F(UnitsTest, WanderEdgesOfMinusOneAreTheMapsEdges) {
    ASSERT_TRUE(mapfix::Write());
    ASSERT_EQ(MapFileLoad("evt01a.map"), MAP_FILE_OK);
    Enter(1);
    // All four edges are -1, with the fixture map loaded.
    SetUnitRandom(1, 2, 0, -1, -1, -1, -1, 4);
    const NpcMoveRecord& m = *NpcMoveGet(8);
    EXPECT_EQ(m.rectX0, 0);
    EXPECT_EQ(m.rectY0, 0);
    EXPECT_EQ(m.rectX1, 2 * mapfix::kWidth);
    EXPECT_EQ(m.rectY1, 2 * mapfix::kHeight);
}

TEST_F(UnitsTest, WaitAnimeFollowsTheNpcInstanceOrPartySlotZero) {
    Enter(3);
    // Instance 0 (party slot 0) gets a running sequence; id 3 is on slot 0, instance 12.
    SPR_SetSpriteAnime2(0, 0, 0, 0, 0, 0);
    struct Case {
        int32_t flags, running;
    };
    // Bit 3 (finished) stops the wait; only end modes 1 and 2 wait, and only
    // with no other bit set.
    const Case cases[] = {{1, 1}, {2, 1}, {3, 0}, {0, 0}, {1 | 8, 0}, {2 | 8, 0}, {1 | 4, 0}};
    for (const Case& c : cases) {
        AnimeSetFlags(0, c.flags);
        // The other instance is set to 3, which never waits, so each result comes from the
        // instance under test.
        AnimeSetFlags(12, 3);
        EXPECT_EQ(WaitAnime(50), c.running) << c.flags;  // unregistered: instance 0
        AnimeSetFlags(12, c.flags);
        AnimeSetFlags(0, 3);
        EXPECT_EQ(WaitAnime(3), c.running) << c.flags;
    }
}

// A held play whose file has a count made larger (a show of 8 frames made
// 7176): the script's wait on it ends at kAnimeLongestWait frames.
TEST_F(UnitsTest, WaitAnimeOnADamagedCountEnds) {
    // An MSA slot used only by this test.
    constexpr int kSlot = 900;
    MsaWriterFile f;
    f.images = {"p.bmp"};
    f.groups = {{MsaCell(0, 0, 8, 8, 4, 8)}};
    f.sequences = {{MsaShow(0, 8), MsaShow(0, 7176)}};
    ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"p.bmp", BmpBuild(BmpMakePicture(8, 8, {{0, 0, 0}}))},
                                             {"c_n900.msa", MsaBuild(f)}}));
    ASSERT_EQ(MsaLoad("grpdata.pac", "c_n900.msa", kSlot, 0), 1);
    SPR_SetSpriteAnime2(0, 0, 0, 0, kSlot, 0);
    AnimeSetFlags(0, ANIME_END_HOLD);
    testing::internal::CaptureStderr();
    int frames = 0;
    // The loop is capped at twice the limit, so a wait that never ends fails the test instead of
    // hanging it.
    for (; WaitAnime(50) && frames < 2 * kAnimeLongestWait; ++frames) AnimeUpdate();
    EXPECT_EQ(frames, kAnimeLongestWait);
    // The cut-off wait reports the file name on stderr.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("c_n900.msa"), std::string::npos);
}

TEST_F(UnitsTest, AnimationOperationsByKind) {
    Enter(3);
    Enter(4);
    SPR_SetSpriteAnime2(0, 0, 0, 0, 0, 0);
    // Id 4 is on slot 1, whose priority is stored relative to 128: 200 - 128 = 72.
    SetAnimePri(4, 200);
    EXPECT_EQ(NpcSlotGetPriority(1), 72);
    // An unregistered id falls back to party instance 0, which takes 140 unchanged.
    SetAnimePri(60, 140);  // unregistered: party slot 0's instance
    EXPECT_EQ(AnimeGetInstance(0)->priority, 140);
    // The 17 is stored as unit 9's direction just as given.
    SetAnimeNo(4, 17);
    EXPECT_EQ(UnitGetDir(9), 17);
    SetAnimeNo(60, 5);  // unregistered: nothing
    EXPECT_EQ(UnitGetDir(8), 0);
    // The flags land on instance 13, slot 1's instance.
    SetUnitAnimeFlags(4, 2);
    EXPECT_EQ(AnimeGetFlags(13, nullptr), 2);
    SetUnitAnimeFast(60, 1);
    EXPECT_NE(AnimeGetFlags(0, nullptr) & ANIME_FAST, 0);
    SetAnimeShadow(3, 0);
    EXPECT_EQ(GetExtraSilhouetteShown(0), 0);
    SetAnimeShadow(3, 1);
    EXPECT_EQ(GetExtraSilhouetteShown(0), 1);
    // These write unit 8's direction and action.
    SetUnitFacing(3, 6);
    SetUnitAction(3, 4);
    EXPECT_EQ(UnitGetDir(8), 6);
    EXPECT_EQ(UnitGetAction(8), 4);
    // Variant 1 moves instance 12 to MSA slot 160 + 2 × 3 + 1 = 167.
    SetUnitGraphicVariant(3, 1);
    EXPECT_EQ(AnimeGetInstance(12)->msa, 167);
}

TEST_F(UnitsTest, TalkKeepFacingIsClearedByANewRegistration) {
    Enter(2);
    // The flag is kept on talk zone 0, which belongs to slot 0.
    SetTalkKeepFacing(2, 1);
    EXPECT_EQ(TalkZoneGetKeepFacing(0), 1);
    SetTalkKeepFacing(9, 1);  // unregistered: ignored
    // A release leaves the flag in place; the next registration into slot 0 clears it.
    UnitRelease(2);
    EXPECT_EQ(TalkZoneGetKeepFacing(0), 1);
    Enter(5);
    EXPECT_EQ(TalkZoneGetKeepFacing(0), 0);
}

TEST_F(UnitsTest, SetFeelShowsABalloonOverAResolvedUnit) {
    Enter(2);
    SetUnitPos(2, 100, 37, 6, 0);
    // Balloon 4 goes over id 2 (unit 8) with an x offset of 3, a z offset of 8, sequence 2 and
    // variant 1.
    SetFeelB(4, 2, 3, 8, 2, 1);
    const BalloonRecord& b = *BalloonGet(4);
    EXPECT_EQ(b.active, 1);
    EXPECT_EQ(b.target, 8);
    EXPECT_EQ(b.variant, 1);
    int32_t x = 0, y = 0, z = 0, seq = 0;
    AnimeGetPosZSeq(kBalloonAnimeBase + 4, &x, &y, &z, &seq);
    // No camera is set here, so x is the unit's pixel x plus 3 + 4, and z is 6 + 8 + 20.
    EXPECT_EQ(x, 100 + 3 + 4);
    EXPECT_EQ(y, 37);
    EXPECT_EQ(z, 6 + 8 + 20);
    EXPECT_EQ(seq, 2);
    SetFeel(5, 3, 0, 0, 0, 0);  // unregistered
    // Balloons run from 0 to 15.
    SetFeel(16, 2, 0, 0, 0, 0);  // no such balloon
    EXPECT_EQ(BalloonGet(5)->active, 0);
    EXPECT_EQ(BalloonGet(16), nullptr);
}

TEST_F(UnitsTest, UnitsResetReleasesEverything) {
    // Ids 0, 3, ..., 27 take slots 0 to 9; a balloon and a keep-facing flag are added on top.
    for (int i = 0; i < 10; ++i) Enter(i * 3);
    SetFeel(1, 3, 0, 0, 0, 0);
    SetTalkKeepFacing(0, 1);
    UnitsReset();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(UnitIdGet(i * 3)->registered, 0);
    for (int s = 0; s < kNpcSlotCount; ++s) {
        EXPECT_EQ(NpcSlotIsTaken(s), 0);
        EXPECT_EQ(NpcSlotIsActive(s), 0);
    }
    EXPECT_EQ(BalloonGet(1)->active, 0);
    EXPECT_EQ(TalkZoneGetKeepFacing(0), 0);
    // After the reset the next registration takes slot 0.
    EXPECT_EQ(Enter(77), 0);
}

// --- script-driven ---------------------------------------------------------------

class UnitScriptTest : public UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        // Each test gets a fresh context, which is unloaded after the test.
        ScriptContextInit(&ctx);
    }
    void TearDown() override {
        ScriptUnload(&ctx);
        UnitsTest::TearDown();
    }
    int Start(ScriptAsm& a) { return StartScript(a, &ctx, "u.scr"); }
    ScriptContext ctx;
};

TEST_F(UnitScriptTest, ScriptRegistersPlacesAndColoursAUnit) {
    ScriptAsm a;
    a.Block(0);
    a.Set(4, 20);
    // Command 70 registers id 9 on graphic slot 2 (MSA 164) with value 1, the name Guard and
    // colour 3.
    a.Cmd(70, {A::Lit(9), A::Lit(2), A::Lit(1), A::Text("Guard"), A::Lit(3)});
    // Command 73 puts it on cell (10, variable 4 = 20) with z 0 and direction 4.
    a.Cmd(73, {A::Lit(9), A::Lit(10), A::Var(4), A::Lit(0), A::Lit(4)});
    // Command 99 moves it by (-3, 2, 5): cell 10 less 3 pixels is cell 9 sub 5, y stays in cell 20
    // with sub 2, and z becomes 0 + 5.
    a.Cmd(99, {A::Lit(9), A::Lit(-3), A::Lit(2), A::Lit(5)});
    // Command 168 adds colour, clamped to 255 and 0. Command 77 sets priority 130, stored as 2,
    // and command 72 renames the unit.
    a.Cmd(168, {A::Lit(9), A::Lit(200), A::Lit(-200), A::Lit(0)});
    a.Cmd(77, {A::Lit(9), A::Lit(130)});
    a.Cmd(72, {A::Lit(9), A::Text("Captain")});
    a.End();
    ASSERT_EQ(Start(a), 1);
    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
    const UnitRecord& u = UnitOf(9);
    EXPECT_EQ(u.cellX, 9);
    EXPECT_EQ(u.subX, 5);
    EXPECT_EQ(u.cellY, 20);
    EXPECT_EQ(u.subY, 2);
    EXPECT_EQ(u.z, 5);
    EXPECT_EQ(u.dir, 4);
    EXPECT_EQ(u.msa, 164);
    EXPECT_EQ(u.red, 255);
    EXPECT_EQ(u.green, 0);
    EXPECT_EQ(NpcSlotGetPriority(0), 2);
    EXPECT_STREQ(UnitGetName(9), "Captain");
    EXPECT_EQ(UnitIdGet(9)->colour, 3);
}

// 97 holds while a walk runs and, once it has ended, lets the next
// instruction run in the same slice; 78 on an ended animation still ends the
// slice.
TEST_F(UnitScriptTest, WaitCommandsHoldAndResumeByTheirFlowClass) {
    ScriptAsm a;
    a.Block(0);
    a.Cmd(70, {A::Lit(1), A::Lit(0), A::Lit(0), A::Text(""), A::Lit(0)});
    // Command 91 walks id 1 to cell (4, 4), giving targetX 4 × 8 = 32; the speed of 3 is stored as
    // 8.
    a.Cmd(91, {A::Lit(1), A::Lit(4), A::Lit(4), A::Lit(0), A::Lit(2), A::Lit(3)});
    a.Cmd(97, {A::Lit(1)});
    a.Set(0, 1);
    a.Cmd(78, {A::Lit(1)});
    a.Set(1, 1);
    a.End();
    ASSERT_EQ(Start(a), 1);
    // The first slice registers the unit, starts the walk and holds on 97; the second slice is
    // still held.
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    EXPECT_EQ(NpcMoveGet(8)->speed, 8);
    EXPECT_EQ(NpcMoveGet(8)->targetX, 32);
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    EXPECT_EQ(ctx.vars[0], 0);

    // Once the walk has ended and the animation plays, the third slice passes 97, sets variable 0
    // and holds on 78.
    NpcMoveSetMode(8, 0);  // the walk has arrived
    AnimeSetFlags(12, 2);  // the NPC's animation plays
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    EXPECT_EQ(ctx.vars[0], 1);
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);
    EXPECT_EQ(ctx.vars[1], 0);
    // With ANIME_FINISHED set the wait passes but ends the slice, so variable 1 is set only by the
    // next run.
    AnimeSetFlags(12, 2 | ANIME_FINISHED);
    EXPECT_EQ(ScriptRun(&ctx), kScriptRunning);  // passes 78, the slice ends
    EXPECT_EQ(ctx.vars[1], 0);
    EXPECT_EQ(ScriptRun(&ctx), kScriptStopped);
    EXPECT_EQ(ctx.vars[1], 1);
}

// A body file whose loop count byte became 0 loops for ever: a one-shot or
// held play of it can never reach its end. 78 on it goes on once the play has
// gone round the loop, and the picture goes on looping.
TEST_F(UnitScriptTest, WaitOnAnAnimationThatLoopsForEverEnds) {
    constexpr int kSlot = 300;
    MsaWriterFile body = mapfix::BodyMsa();
    body.sequences = {{MsaShow(0, 2), MsaLoopStart(0), MsaShow(0, 3), MsaShow(0, 2), MsaLoopEnd(), MsaShow(0, 2)}};
    ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"body.bmp", BmpBuild(mapfix::SolidPicture(16, 24, 77)), false},
                                             {"loops.msa", MsaBuild(body), false}}));
    ASSERT_EQ(MsaLoad("grpdata.pac", "loops.msa", kSlot, 0), 1);
    for (int32_t flags : {ANIME_END_FREE, ANIME_END_HOLD}) {
        SCOPED_TRACE(flags);
        // Registers id 1 into slot 0 and points its instance at the looping file with the end flag
        // under test.
        const int32_t inst = kNpcAnimeBase + Enter(1);
        AnimeSetMsa(inst, kSlot);
        AnimeSetSeqFlags(inst, 0, flags);
        ScriptUnload(&ctx);
        // A block that runs 78 on id 1. The loop below watches variable 1 to see when the wait has
        // passed.
        ScriptAsm a = CommandBlock(78, {A::Lit(1)}, 1);
        ASSERT_EQ(Start(a), 1);
        ctx.vars[1] = 0;
        int frames = 0;
        for (; ctx.vars[1] != 1 && frames < 600; ++frames) {
            ScriptRun(&ctx);
            AnimeUpdate();
        }
        // More than 10 frames, so the wait really held for a time before going on.
        EXPECT_GT(frames, 10);
        EXPECT_LT(frames, 600) << "the wait never ended";
        EXPECT_EQ(AnimeGetSeq(inst, nullptr), 0) << "the play goes on";
        // Releasing id 1 lets the second round register into slot 0 again.
        UnitRelease(1);
    }
}

// Ids that a byte or a variable can carry beyond the table, and names that
// fill the operand, run clean.
TEST_F(UnitScriptTest, HostileIdsAndNamesRunClean) {
    ScriptAsm a;
    a.Block(0);
    a.Set(5, -7);
    a.Set(6, 100000);
    // Ids 200 and 255 come as literals, and -7 and 100000 through variables. Each round also sends
    // 255-byte names and routes.
    for (ScriptAsmOperand id : {A::Lit(200), A::Lit(255), A::Var(5), A::Var(6)}) {
        a.Cmd(70, {id, A::Lit(0), A::Lit(0), A::Text(std::string(255, '\xA4')), A::Lit(0)});
        a.Cmd(72, {id, A::Text(std::string(255, 'n'))});
        a.Cmd(73, {id, A::Lit(INT32_MAX), A::Lit(INT32_MIN), A::Lit(0), A::Lit(0)});
        a.Cmd(74, {id, A::Lit(1)});
        a.Cmd(77, {id, A::Lit(1)});
        a.Cmd(78, {id});
        a.Cmd(93, {id, A::Lit(4), A::Lit(2), A::Text(std::string(255, 'r'))});
        a.Cmd(97, {id});
        a.Cmd(100, {id});
        // Command 105 names balloon 255, which does not exist.
        a.Cmd(105, {A::Lit(255), id, A::Lit(0), A::Lit(0), A::Lit(0), A::Lit(0)});
        a.Cmd(167, {id, A::Lit(1), A::Lit(1), A::Lit(1)});
    }
    a.Set(7, INT32_MAX);
    // Id 127, the last id in the table, registers with graphic slot INT32_MAX and a name of 255
    // lead bytes.
    a.Cmd(70, {A::Lit(127), A::Var(7), A::Lit(0), A::Text(std::string(255, '\xA4')), A::Lit(0)});
    a.Cmd(101, {A::Lit(127), A::Var(7)});
    a.Cmd(99, {A::Lit(127), A::Var(7), A::Lit(INT32_MIN), A::Var(7)});
    a.Cmd(73, {A::Lit(127), A::Lit(INT32_MAX), A::Lit(INT32_MIN), A::Lit(0), A::Lit(0)});
    a.Cmd(93, {A::Lit(127), A::Lit(4), A::Lit(2), A::Text(std::string(255, 'r'))});
    a.Cmd(105, {A::Lit(255), A::Lit(127), A::Lit(0), A::Lit(0), A::Lit(0), A::Lit(0)});
    a.Cmd(106, {A::Lit(3), A::Lit(127), A::Var(7), A::Var(7), A::Lit(0), A::Lit(0)});
    a.End();
    ASSERT_EQ(Start(a), 1);
    int slices = 1;
    while (ScriptRun(&ctx) != kScriptStopped && slices < 10) ++slices;
    // Four 78s, one per refused id, end four slices, and the fifth run stops.
    EXPECT_EQ(slices, 5);  // each 78 ends its slice
    EXPECT_EQ(ScriptLastFault(), ScriptFault::None);
    // Id 127 sits in slot 0, and no other id took a slot.
    EXPECT_EQ(NpcSlotIsTaken(1), 0);  // only id 127 registered
    // The lead bytes pair up, so a cut at 35 bytes would split a pair. That leaves 17 pairs, 34
    // bytes.
    EXPECT_EQ(std::string(UnitGetName(127)), std::string(34, '\xA4'));
    // The 255-byte route on unit 8 is kept whole and upper-cased.
    EXPECT_EQ(std::string(NpcMoveGet(8)->route), std::string(255, 'R'));
}

}  // namespace
