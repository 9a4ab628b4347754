// Party records: adders, conditions, acting tests, roster and formation
// changes, the special stock, the save image and the story variables.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/anime.h"
#include "engine/settings.h"
#include "game/party.h"
#include "game/scenario.h"
#include "support/reset.h"

namespace {

// Shared fixture: the helpers set and read back the whole party roster and formation. In these
// tests id 28 fills an empty party slot and -1 marks an unused formation position.
class PartyTest : public GameTest {
protected:
    // Indexes the vectors without checks, so callers must pass at least four ids and six formation
    // values.
    static void Roster(std::vector<int32_t> ids, std::vector<int32_t> formation) {
        SetPartyRoster(ids[0], ids[1], ids[2], ids[3]);
        SetFormation(formation[0], formation[1], formation[2], formation[3], formation[4],
                     formation[5]);
    }
    // Reads the four party slots in order, so a whole roster can be compared with one EXPECT_EQ.
    static std::vector<int32_t> Ids() {
        return {GetPartyMember(0), GetPartyMember(1), GetPartyMember(2), GetPartyMember(3)};
    }
    // Reads every formation position from 0 to kFormationCount-1; the expected vectors below have
    // six entries, so the tests rely on there being six positions.
    static std::vector<int32_t> Formation() {
        std::vector<int32_t> f;
        for (int p = 0; p < kFormationCount; ++p) f.push_back(GetOrderSlot(p));
        return f;
    }
};

// The adders return the change actually applied, not the step asked for: with max 100 and HP 30, a
// step of -5000 stops at 0 and returns -30, and then 40 plus 10000 stops at 100 and returns 60.
TEST_F(PartyTest, GaugeAddersClampToTheMaximumAndReturnTheChange) {
    AddCharMaxHp(0, 100);
    AddCharHp(0, 30);
    EXPECT_EQ(AddCharHp(0, -5000), -30);
    EXPECT_EQ(GetCharHp(0), 0);
    AddCharHp(0, 40);
    EXPECT_EQ(AddCharHp(0, 10000), 60);
    EXPECT_EQ(GetCharHp(0), 100);

    // Lowering the maximum leaves the current value alone.
    EXPECT_EQ(AddCharMaxHp(0, -50), -50);
    EXPECT_EQ(GetCharHp(0), 100);
    // Any later add clamps the sum, even of 0.
    EXPECT_EQ(AddCharHp(0, 0), -50);
    EXPECT_EQ(AddCharHp(0, 1), 0);

    // The same rule holds for MP and SP: from 0, a step of 25 against a maximum of 20 returns 20,
    // and a step of -3 against a floor of 0 returns 0.
    AddCharMaxMp(1, 20);
    EXPECT_EQ(AddCharMp(1, 25), 20);
    AddCharMaxSp(1, 5);
    EXPECT_EQ(AddCharSp(1, -3), 0);
    EXPECT_EQ(AddCharSp(1, 9), 5);
}

// Each stat clamps to the range from 0 to its cap. For a cap of 999, a step of 998 is applied in
// full, a further 50 returns only 1, and a step of INT32_MIN returns -999 and leaves 0.
TEST_F(PartyTest, StatAddersStopAtTheirCaps) {
    // Every adder has the same signature and returns the applied change, so one table can drive
    // them all, each paired with its getter and its cap.
    struct Case {
        int32_t (*adder)(int, int32_t);
        int32_t (*getter)(int);
        int32_t cap;
    };
    const Case cases[] = {
        {AddCharMaxHp, GetCharMaxHp, 999},       {AddCharMaxMp, GetCharMaxMp, 999},
        {AddCharMaxSp, GetCharMaxSp, 999},       {AddCharStrength, GetCharStrength, 999},
        {AddCharAgility, GetCharAgility, 999},   {AddCharToughness, GetCharToughness, 999},
        {AddCharSkill, GetCharSkill, 999},       {AddElementPoints, GetElementPoints, 120},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.adder(4, c.cap - 1), c.cap - 1);
        EXPECT_EQ(c.adder(4, 50), 1);
        EXPECT_EQ(c.getter(4), c.cap);
        EXPECT_EQ(c.adder(4, INT32_MIN), -c.cap);  // no overflow on a huge step
        EXPECT_EQ(c.getter(4), 0);
    }
}

// Each id in the list must read 0 from every getter and be ignored by every setter, including
// CanAct.
TEST_F(PartyTest, OutOfRangeIdsReadZeroAndChangeNothing) {
    for (int c : {-1, 13, 28, 1000}) {
        EXPECT_EQ(AddCharMaxHp(c, 10), 0);
        EXPECT_EQ(GetCharMaxHp(c), 0);
        SetCharStatus(c, 0);
        EXPECT_EQ(GetCharStatus(c, 0), 0);
        EXPECT_EQ(GetWeaponPower(c), 0);
        EXPECT_EQ(CanAct(c), 0);
    }
    // Indices out of range within a valid character (condition 13, spell 44, technique 10) also
    // read 0.
    EXPECT_EQ(GetCharStatus(0, 13), 0);
    EXPECT_EQ(IsSpellKnown(0, 44), 0);
    EXPECT_EQ(GetCharTechLevel(0, 10), 0);
    // Item ids 60 and -1 must be ignored without spilling into their neighbours, item 59 and the
    // money.
    AddItemCount(60, 5);
    AddItemCount(-1, 5);
    EXPECT_EQ(GetItemCount(60), 0);
    EXPECT_EQ(GetItemCount(59), 0);
    EXPECT_EQ(GetMoney(), 0);  // item -1 would have been the money
    // Party slot 4 and formation position 6 are out of range; writing position 6 must leave the
    // item stock untouched.
    EXPECT_EQ(GetPartyMember(4), 0);
    EXPECT_EQ(GetOrderSlot(6), 0);
    SetOrderSlot(6, 1);
    EXPECT_EQ(GetItemCount(59), 0);
}

// The upper clamp holds at 99999999 (99999990 + 100). There is no lower clamp, so subtracting
// 100000000 leaves -1.
TEST_F(PartyTest, MoneyHasOnlyAnUpperCap) {
    AddMoney(99999990);
    AddMoney(100);
    EXPECT_EQ(GetMoney(), 99999999);
    AddMoney(-100000000);
    EXPECT_EQ(GetMoney(), -1);
    AddItemCount(3, 1200);  // no clamp on item counts
    AddItemCount(3, -1);
    EXPECT_EQ(GetItemCount(3), 1199);
}

// Weapon level 6 reads 132 and armour level 6 reads 143 from the power tables. The attack of 232
// is strength 100 plus weapon power 132.
TEST_F(PartyTest, PowerTablesFollowTheEquipmentLevels) {
    SetWeaponLevel(9, 6);
    SetArmourLevel(9, 6);
    AddCharStrength(9, 100);
    AddCharToughness(9, 7);
    EXPECT_EQ(GetWeaponPower(9), 132);
    EXPECT_EQ(GetArmourPower(9), 143);
    EXPECT_EQ(GetCharAttack(9), 232);
    // Starts the out-parameter at a non-zero value so the test can see that StatCardDefence writes
    // 0 to it. The defence of 150 is armour power 143 plus toughness 7.
    int32_t mark = 77;
    EXPECT_EQ(StatCardDefence(0, 9, &mark), 150);
    EXPECT_EQ(mark, 0);
    // StatCardAttack accepts nullptr for its out-parameter.
    EXPECT_EQ(StatCardAttack(0, 9, nullptr), 232);
    SetArmourLevel(4, 2);
    EXPECT_EQ(GetArmourPower(4), 27);
    SetWeaponLevel(4, 7);  // a bad save value reads no table
    EXPECT_EQ(GetWeaponPower(4), 0);
}

// Conditions are separate flags, and several can be set at once; knock-out is the one that clears
// the rest.
TEST_F(PartyTest, KnockOutClearsOtherConditions) {
    SetCharStatus(2, COND_POISON);
    SetCharStatus(2, COND_SLEEP);
    SetCharStatus(2, 11);
    EXPECT_EQ(HasAnyCondition(2), 1);
    SetCharStatus(2, COND_KNOCKED_OUT);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(GetCharStatus(2, k), 0) << k;
    EXPECT_EQ(GetCharStatus(2, 12), 1);
    EXPECT_EQ(HasAnyCondition(2), 0);  // 12 is not looked at

    // Conditions -1 and 13 are ignored. Condition k lives at record value 10+k, so value 22
    // (condition 12) is still 1 and value 9, just before condition 0, is still 0.
    SetCharStatus(2, 13);
    SetCharStatus(2, -1);
    EXPECT_EQ(GetCharRecordValue(2, 22), 1);
    EXPECT_EQ(GetCharRecordValue(2, 9), 0);

    SetCharStatus(3, 10);
    EXPECT_EQ(HasAnyCondition(3), 0);
    ClearCharStatus(3, 10);
    EXPECT_EQ(GetCharStatus(3, 10), 0);
    SetCharStatus(3, COND_CURSE);
    EXPECT_EQ(HasAnyCondition(3), 1);
    ClearCharStatus(3, COND_CURSE);  // not in the party: flag only
    EXPECT_EQ(HasAnyCondition(3), 0);
}

// Condition marks are anime instances numbered from 1232, twelve per party slot, so slot s and
// condition k use instance 1232 + 12*s + k.
TEST_F(PartyTest, ClearingAMarkedConditionStopsTheMarkOfTheMembersSlot) {
    Roster({1, 6, 28, 28}, {0, 1, -1, -1, -1, -1});
    const int poisonMarkSlot0 = 1232 + 0;
    const int curseMarkSlot1 = 1232 + 12 + COND_CURSE;
    const int flag10Slot1 = 1232 + 12 + 10;
    // Starts all three instances so the test can see which ones a clear stops. The number 306 is
    // passed as it stands.
    for (int inst : {poisonMarkSlot0, curseMarkSlot1, flag10Slot1})
        SPR_SetSpriteAnime(inst, 0, 0, 306, 0);

    SetCharStatus(6, COND_CURSE);
    ClearCharStatus(6, COND_CURSE);
    EXPECT_EQ(AnimeGetInstance(curseMarkSlot1)->used, 0);
    // Only conditions below 10 have a mark, so clearing flag 10 must leave its instance running.
    ClearCharStatus(6, 10);  // no mark for 10-12
    EXPECT_NE(AnimeGetInstance(flag10Slot1)->used, 0);
    // Not in the party: the mark of slot 0 is not its to stop.
    ClearCharStatus(9, COND_POISON);
    EXPECT_NE(AnimeGetInstance(poisonMarkSlot0)->used, 0);
    ClearCharStatus(1, COND_POISON);
    EXPECT_EQ(AnimeGetInstance(poisonMarkSlot0)->used, 0);
}

// Party slot 1 holds character 6, so instance 1 starts with msa 6, sequence 0, the given x and
// level 127. Slot 2 holds the empty id 28, so nothing starts there.
TEST_F(PartyTest, StartMemberAnimeOnlyForAnOccupiedSlot) {
    Roster({1, 6, 28, 28}, {0, 1, -1, -1, -1, -1});
    StartMemberAnime(1, 40, 50);
    StartMemberAnime(2, 40, 50);
    const AnimeInstance* inst = AnimeGetInstance(1);
    ASSERT_NE(inst->used, 0);
    EXPECT_EQ(inst->msa, 6);
    EXPECT_EQ(inst->seq, 0);
    EXPECT_EQ(inst->x, 40);
    EXPECT_EQ(inst->levels[0], 127);
    EXPECT_EQ(AnimeGetInstance(2)->used, 0);
}

// Each row gives the expected result of the five acting tests under one condition, with -1 meaning
// no condition. Freezing and knock-out stop all five, paralysis and sleep still allow fighting and
// standing, and confusion also allows moving.
TEST_F(PartyTest, ActingTestsByCondition) {
    Roster({0, 28, 28, 28}, {0, -1, -1, -1, -1, -1});
    struct Case {
        int condition;
        int32_t fight, stand, move, act, command;
    };
    const Case cases[] = {
        {-1, 1, 1, 1, 1, 1},
        {COND_POISON, 1, 1, 1, 1, 1},
        {COND_PARALYSIS, 1, 1, 0, 0, 0},
        {COND_SLEEP, 1, 1, 0, 0, 0},
        {COND_CONFUSION, 1, 1, 1, 0, 0},
        {COND_FROZEN, 0, 0, 0, 0, 0},
        {COND_KNOCKED_OUT, 0, 0, 0, 0, 0},
        {COND_CURSE, 1, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        // Clears every condition first, so that exactly one condition is set in each case.
        for (int k = 0; k < kConditionCount; ++k) ClearCharStatus(0, k);
        if (c.condition >= 0) SetCharStatus(0, c.condition);
        EXPECT_EQ(CharCanFight(0), c.fight) << c.condition;
        EXPECT_EQ(CharCanStand(0), c.stand) << c.condition;
        EXPECT_EQ(CharCanMove(0), c.move) << c.condition;
        EXPECT_EQ(CanAct(0), c.act) << c.condition;
        EXPECT_EQ(CharCanCommand(0), c.command) << c.condition;
    }
}

// Three slots are occupied. Confusion on member 3 stops it acting, which lowers the count to 2,
// and the sleep on character 9 does not count because 9 is not in the party.
TEST_F(PartyTest, CountActiveMembersSkipsEmptySlotsAndThoseWhoCannotAct) {
    Roster({1, 3, 6, 28}, {0, 1, 2, -1, -1, -1});
    EXPECT_EQ(CountActiveMembers(), 3);
    SetCharStatus(3, COND_CONFUSION);
    SetCharStatus(9, COND_SLEEP);  // not in the party
    EXPECT_EQ(CountActiveMembers(), 2);
}

// An absent id reads as slot 0, the same as a real slot 0, so IsInParty is the only way to tell
// the two apart; FindOrderSlot does the same for a slot with no position.
TEST_F(PartyTest, PartySlotLookups) {
    Roster({4, 7, 28, 28}, {-1, 1, -1, -1, -1, -1});
    EXPECT_EQ(GetPartySlot(7), 1);
    EXPECT_EQ(GetPartySlot(5), 0);  // absent reads as slot 0
    EXPECT_EQ(IsInParty(5), 0);
    EXPECT_EQ(IsInParty(4), 1);
    EXPECT_EQ(FindOrderSlot(1), 1);
    EXPECT_EQ(FindOrderSlot(0), 0);  // no position: the same as position 0

    // The last argument becomes PARTY_FACING. Slot 2 holds the empty id 28, so the write to it is
    // ignored.
    SetPartyMemberPos(1, 10, 20, 3, 5);
    SetPartyMemberPos(2, 99, 99, 99, 99);  // empty: nothing
    EXPECT_EQ(GetPartyMemberX(1), 10);
    EXPECT_EQ(GetPartyMemberY(1), 20);
    EXPECT_EQ(GetPartyMemberZ(1), 3);
    EXPECT_EQ(GetPartyRosterValue(1, PARTY_FACING), 5);
    EXPECT_EQ(GetPartyMemberX(2), 0);

    // Moving party slot 1 to position 4 also clears its old position 1.
    SetOrderSlot(4, 1);
    EXPECT_EQ(Formation(), (std::vector<int32_t>{-1, -1, -1, -1, 1, -1}));
}

// A new id goes to its sorted position in the roster and the later ids shift up. Formation entries
// at or above that slot go up by one, and the first free position takes the new slot. For example,
// joining 1 into {0,2} with formation {-1,0,1} gives {0,1,2} and formation {1,0,2}.
TEST_F(PartyTest, JoinPartyKeepsIdsAscendingAndRenumbersTheFormation) {
    struct Case {
        std::vector<int32_t> ids, formation;
        int join;
        std::vector<int32_t> wantIds, wantFormation;
    };
    const Case cases[] = {
        // Into slot 1.
        {{0, 2, 28, 28}, {-1, 0, 1, -1, -1, -1}, 1, {0, 1, 2, 28}, {1, 0, 2, -1, -1, -1}},
        // Into slot 0: everyone moves down.
        {{3, 5, 28, 28}, {1, -1, 0, -1, -1, -1}, 2, {2, 3, 5, 28}, {2, 0, 1, -1, -1, -1}},
        // Into slot 2.
        {{0, 1, 9, 28}, {2, 0, 1, -1, -1, -1}, 4, {0, 1, 4, 9}, {3, 0, 1, 2, -1, -1}},
        // Into slot 3.
        {{0, 1, 2, 28}, {0, 1, 2, -1, -1, -1}, 11, {0, 1, 2, 11}, {0, 1, 2, 3, -1, -1}},
        // Into an empty party.
        {{28, 28, 28, 28}, {-1, -1, -1, -1, -1, -1}, 6, {6, 28, 28, 28}, {0, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        Roster(c.ids, c.formation);
        JoinParty(c.join);
        EXPECT_EQ(Ids(), c.wantIds) << c.join;
        EXPECT_EQ(Formation(), c.wantFormation) << c.join;
    }
}

// A full party, an id already in the party and the out-of-range id 13 all leave the roster and the
// formation unchanged.
TEST_F(PartyTest, JoinPartyRefusesAFullPartyAndAMemberAlreadyIn) {
    Roster({0, 2, 4, 6}, {0, 1, 2, 3, -1, -1});
    JoinParty(1);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{0, 2, 4, 6}));
    EXPECT_EQ(Formation(), (std::vector<int32_t>{0, 1, 2, 3, -1, -1}));
    Roster({0, 2, 28, 28}, {-1, 0, 1, -1, -1, -1});
    JoinParty(2);
    JoinParty(13);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{0, 2, 28, 28}));
    EXPECT_EQ(Formation(), (std::vector<int32_t>{-1, 0, 1, -1, -1, -1}));
}

// The ids after the leaver move down and 28 fills the end. The leaver's position becomes -1 and
// higher entries go down by one: for example, removing slot 1 from formation {3,1,0,2} gives
// {2,-1,0,1}.
TEST_F(PartyTest, LeavePartyClosesTheGapAndRenumbersTheFormation) {
    struct Case {
        std::vector<int32_t> ids, formation;
        int leave;
        std::vector<int32_t> wantIds, wantFormation;
    };
    const Case cases[] = {
        {{0, 1, 2, 28}, {1, 0, 2, -1, -1, -1}, 0, {1, 2, 28, 28}, {0, -1, 1, -1, -1, -1}},
        {{0, 1, 2, 3}, {3, 1, 0, 2, -1, -1}, 1, {0, 2, 3, 28}, {2, -1, 0, 1, -1, -1}},
        {{0, 1, 2, 3}, {3, 1, 0, 2, -1, -1}, 2, {0, 1, 3, 28}, {2, 1, 0, -1, -1, -1}},
        {{0, 1, 2, 3}, {3, 1, 0, 2, -1, -1}, 3, {0, 1, 2, 28}, {-1, 1, 0, 2, -1, -1}},
        // Not in the party: nothing changes.
        {{0, 1, 2, 28}, {1, 0, 2, -1, -1, -1}, 5, {0, 1, 2, 28}, {1, 0, 2, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        Roster(c.ids, c.formation);
        LeaveParty(c.leave);
        EXPECT_EQ(Ids(), c.wantIds) << c.leave;
        EXPECT_EQ(Formation(), c.wantFormation) << c.leave;
    }
}

// Only the ids shift on a join or a leave. The position stored in slot 0 stays with slot 0, even
// after slot 0 holds a different character.
TEST_F(PartyTest, RosterReorderingMovesOnlyTheIds) {
    Roster({0, 2, 28, 28}, {-1, 0, 1, -1, -1, -1});
    SetPartyMemberPos(0, 100, 200, 0, 2);
    JoinParty(1);
    EXPECT_EQ(GetPartyMemberX(0), 100);
    EXPECT_EQ(GetPartyMember(0), 0);
    LeaveParty(0);
    EXPECT_EQ(GetPartyMember(0), 1);
    EXPECT_EQ(GetPartyMemberX(0), 100);
}

// With these arguments, party members get full HP and MP. The shown HP is left to count up, while
// the shown MP is set at once; SP ends at 0 and knock-out is cleared. Character 2, who is not in
// the party, keeps all its values.
TEST_F(PartyTest, RestorePartyModes) {
    Roster({0, 1, 28, 28}, {0, 1, -1, -1, -1, -1});
    for (int c : {0, 1, 2}) {
        AddCharMaxHp(c, 100);
        AddCharHp(c, 40);
        SetCharHpShown(c, 40);
        AddCharMaxMp(c, 50);
        AddCharMp(c, 10);
        SetCharMpShown(c, 10);
        AddCharMaxSp(c, 30);
        SetCharStatus(c, COND_KNOCKED_OUT);
    }
    RestoreParty(1, 2, 0);
    EXPECT_EQ(GetCharHp(0), 100);
    EXPECT_EQ(GetCharHpShown(0), 40);  // the panel counts up
    EXPECT_EQ(GetCharMp(1), 50);
    EXPECT_EQ(GetCharMpShown(1), 50);
    EXPECT_EQ(GetCharSp(1), 0);
    EXPECT_EQ(GetCharStatus(1, COND_KNOCKED_OUT), 0);
    EXPECT_EQ(GetCharHp(2), 40);  // not in the party
    EXPECT_EQ(GetCharStatus(2, COND_KNOCKED_OUT), 1);
}

// PartySave returns the number of bytes written, which is kPartySaveSize, and returns 0 when the
// buffer is too small. A load of the wrong size is refused and leaves the reset state, with money
// still 0.
TEST_F(PartyTest, SaveImageRoundTripsAndRefusesAWrongSize) {
    Roster({0, 2, 28, 28}, {-1, 0, 1, -1, -1, -1});
    SetPartyMemberPos(1, 5, 6, 7, 3);
    AddCharMaxHp(11, 321);
    SetCharSpellLevel(11, 43, 30000);
    SetCharTechLevel(11, 9, kSpellValueMax);
    SetCharStatus(11, COND_BURN);
    AddMoney(4321);
    SetItemCount(59, 999);
    SetSpecialStock(0, 12);
    std::vector<uint8_t> image(kPartySaveSize + 8);
    ASSERT_EQ(PartySave(image.data(), image.size()), kPartySaveSize);
    EXPECT_EQ(PartySave(image.data(), kPartySaveSize - 1), 0u);

    PartyReset();
    EXPECT_FALSE(PartyLoad(image.data(), kPartySaveSize - 4));
    EXPECT_EQ(GetMoney(), 0);
    ASSERT_TRUE(PartyLoad(image.data(), kPartySaveSize));
    EXPECT_EQ(Ids(), (std::vector<int32_t>{0, 2, 28, 28}));
    EXPECT_EQ(GetPartyRosterValue(1, PARTY_FACING), 3);
    EXPECT_EQ(GetCharMaxHp(11), 321);
    EXPECT_EQ(GetCharSpellLevel(11, 43), 30000);
    EXPECT_EQ(GetCharTechLevel(11, 9), kSpellValueMax);
    EXPECT_EQ(GetCharStatus(11, COND_BURN), 1);
    EXPECT_EQ(GetMoney(), 4321);
    EXPECT_EQ(GetItemCount(59), 999);
    EXPECT_EQ(GetOrderSlot(2), 1);
    EXPECT_EQ(GetSpecialStock(0), 12);
}

// Positions of values in the save image: roster, records, item stock,
// special stock, all 32-bit.
size_t RosterAt(int n, int v) { return 4u * (n * kPartySlotValueCount + v); }
// The records come after kPartySlotCount roster slots. Each record holds kCharacterRecordSize
// values.
size_t RecordAt(int c, int v) { return 4u * (kPartySlotCount * kPartySlotValueCount + c * kCharacterRecordSize + v); }
// The stock starts right after the last saved record. StockAt(0) is the money, item i is at
// StockAt(1+i), and formation position p is at StockAt(61+p).
size_t StockAt(int i) { return RecordAt(kSavedCharacterCount, 0) + 4u * i; }
// The special stock follows the kItemStockSize stock values.
size_t SpecialAt(int i) { return StockAt(kItemStockSize) + 4u * i; }

// Writes v little-endian, low byte first. The cast to uint32_t keeps the shifts of negative values
// well defined.
void Put(std::vector<uint8_t>& image, size_t at, int32_t v) {
    for (int b = 0; b < 4; ++b) image[at + b] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * b));
}

// Values a saved game can never hold would run the rules' arithmetic off its
// ranges (a stat of INT32_MIN overflowed the level-up's catch-up roll).
TEST_F(PartyTest, SaveImageOutsideTheRulesRangesIsRefused) {
    // Builds a valid image first; each case below then breaks one 32-bit value in a copy of it.
    InitTestParty();
    std::vector<uint8_t> good(kPartySaveSize);
    ASSERT_EQ(PartySave(good.data(), good.size()), kPartySaveSize);
    EXPECT_TRUE(PartyImageValid(good.data(), good.size()));
    const struct {
        const char* what;
        size_t at;
        int32_t value;
    } cases[] = {
        {"character id 13", RosterAt(1, PARTY_CHAR_ID), 13},
        {"character id -1", RosterAt(0, PARTY_CHAR_ID), -1},
        {"x past the limit", RosterAt(2, PARTY_X), kPartyPositionLimit + 1},
        {"z past the limit", RosterAt(0, PARTY_Z), -kPartyPositionLimit - 1},
        {"facing 8", RosterAt(3, PARTY_FACING), 8},
        {"motion 3", RosterAt(0, PARTY_MOTION), 3},
        {"level 100", RecordAt(3, 0), 100},
        {"HP -1", RecordAt(0, 1), -1},
        {"max HP INT32_MIN", RecordAt(3, 3), INT32_MIN},
        {"max SP 1000", RecordAt(11, 9), 1000},
        {"condition 2", RecordAt(4, 10 + COND_BURN), 2},
        {"element level 21", RecordAt(5, 23), 21},
        {"element points 121", RecordAt(5, 29), 121},
        {"weapon level 7", RecordAt(1, 30), 7},
        {"experience 100000000", RecordAt(2, 32), kExpCap + 1},
        {"skill INT32_MIN", RecordAt(8, 36), INT32_MIN},
        {"spell known 2", RecordAt(1, 39), 2},
        {"SpellValue 40000", RecordAt(1, 83 + 43), kSpellValueMax + 1},
        {"technique SpellValue -1", RecordAt(0, 137), -1},
        {"money -1", StockAt(0), -1},
        {"item count 1000", StockAt(1 + 59), 1000},
        {"formation slot 4", StockAt(61 + 5), 4},
        {"character 3 in two slots", RosterAt(1, PARTY_CHAR_ID), 3},
        {"formation on the empty party slot", StockAt(61 + 5), 3},
        {"party slot 1 at two positions", StockAt(61 + 0), 1},
        {"a magic ball of value 46", StockAt(1 + 21), 46},
        {"a magic ball of value 1000", StockAt(1 + 28), 1000},
        {"special stock -1", SpecialAt(7), -1},
        {"special stock past its cap", SpecialAt(0), kSpecialStockCap + 1},
    };
    // PartyImageValid and PartyLoad must both refuse every case. The refused load must leave the
    // reset state, which is id 0 in slot 0 and money 0, so no part of a bad image is applied.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PartyReset();
        std::vector<uint8_t> bad = good;
        Put(bad, c.at, c.value);
        EXPECT_FALSE(PartyImageValid(bad.data(), bad.size()));
        EXPECT_FALSE(PartyLoad(bad.data(), bad.size()));
        EXPECT_EQ(GetPartyMember(0), 0);
        EXPECT_EQ(GetMoney(), 0);
    }
    // The shown gauge values have no range of their own: the panel steps any
    // of them back to the true value.
    std::vector<uint8_t> shown = good;
    Put(shown, RecordAt(3, 2), INT32_MIN);
    Put(shown, RecordAt(4, 5), INT32_MAX);
    ASSERT_TRUE(PartyLoad(shown.data(), shown.size()));
    EXPECT_EQ(GetCharHpShown(3), INT32_MIN);
    EXPECT_EQ(GetCharMpShown(4), INT32_MAX);
}

// Scripts may store any value in any story variable, the two counters
// among them included: the image takes every value as it is.
TEST_F(PartyTest, ScenarioImageTakesEveryValue) {
    const struct {
        int var;
        int32_t value;
    } cases[] = {
        {kScenarioRepelCounter, kScenarioRepelFrames + 1}, {kScenarioRepelCounter, -1},
        {kScenarioRepelCounter, INT32_MIN},                {kScenarioSpecialStage, 5},
        {kScenarioSpecialStage, -1},                       {100, INT32_MIN},
        {kScenarioChapter, INT32_MAX},
    };
    // Loading replaces every variable, so variable 7, set after the save, reads 0 after the load.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "variable " << c.var << " = " << c.value);
        ClearScenarioVars();
        SetScenarioVar(c.var, c.value);
        std::vector<uint8_t> image(kScenarioSaveSize);
        ASSERT_EQ(ScenarioSave(image.data(), image.size()), kScenarioSaveSize);
        ClearScenarioVars();
        SetScenarioVar(7, 77);
        EXPECT_TRUE(ScenarioLoad(image.data(), image.size()));
        EXPECT_EQ(GetScenarioVar(c.var), c.value);
        EXPECT_EQ(GetScenarioVar(7), 0);
    }
}

// Variables 256 and -1 are ignored. Reading back 254 as 3 shows that kScenarioSpecialStage is
// variable 254.
TEST_F(PartyTest, ScenarioVarsBoundsAndSaveImage) {
    SetScenarioVar(kScenarioSpecialStage, 3);
    SetScenarioVar(256, 9);
    SetScenarioVar(-1, 9);
    EXPECT_EQ(GetScenarioVar(256), 0);
    EXPECT_EQ(GetScenarioVar(254), 3);
    SetScenarioVar(0, -7);
    std::vector<uint8_t> image(kScenarioSaveSize);
    ASSERT_EQ(ScenarioSave(image.data(), image.size()), kScenarioSaveSize);
    ClearScenarioVars();
    EXPECT_EQ(GetScenarioVar(254), 0);
    // A load one byte short is refused and leaves the cleared variables as they are.
    EXPECT_FALSE(ScenarioLoad(image.data(), image.size() - 1));
    ASSERT_TRUE(ScenarioLoad(image.data(), image.size()));
    EXPECT_EQ(GetScenarioVar(0), -7);
    EXPECT_EQ(GetScenarioVar(254), 3);
}

// Login1, Login2 and Login3 are the flags that gate some items. RaiseSpecialStock adds the stock
// of each stage from the counter plus one up to the asked stage, then stores the asked stage. Item
// 29 gains k at stage k, so it reads 1+2 after stage 2 and 1+2+3+4 = 10 after stage 4.
TEST_F(PartyTest, RaiseSpecialStockAddsEachStageOnceThroughTheGates) {
    Login1 = 1;
    Login2 = 0;
    Login3 = 1;
    EXPECT_EQ(SpecialStockEmpty(), 1);
    RaiseSpecialStock(2);
    EXPECT_EQ(GetScenarioVar(kScenarioSpecialStage), 2);
    EXPECT_EQ(GetSpecialStock(29), 1 + 2);
    EXPECT_EQ(GetSpecialStock(38), 0);
    EXPECT_EQ(SpecialStockEmpty(), 0);

    RaiseSpecialStock(4);
    RaiseSpecialStock(4);  // at the counter: nothing
    RaiseSpecialStock(9);  // past the last stage: nothing either
    EXPECT_EQ(GetScenarioVar(kScenarioSpecialStage), 4);
    struct Case {
        int item;
        int32_t stock;
    };
    // Item 42 needs Login2, which is 0 here, so it stays at 0 while items 41 and 43 get stock.
    // Item 58 needs all three flags.
    const Case cases[] = {
        {0, 0},  {29, 10}, {36, 16}, {38, 8}, {39, 4},  // items 0-40: every stage
        {41, 3}, {42, 0},  {43, 3},                     // own flag
        {44, 5}, {48, 2},                               // any flag
        {58, 0},                                        // all flags
    };
    for (const Case& c : cases) EXPECT_EQ(GetSpecialStock(c.item), c.stock) << c.item;

    ClearSpecialStock();
    EXPECT_EQ(SpecialStockEmpty(), 1);
    EXPECT_EQ(GetScenarioVar(kScenarioSpecialStage), 4);  // stages are never taken back

    // Clearing the variables resets the counter to 0, so stages 1 to 4 are added again, now with
    // Login2 set.
    ClearScenarioVars();
    Login2 = 1;
    RaiseSpecialStock(4);
    EXPECT_EQ(GetSpecialStock(58), 1);
    EXPECT_EQ(GetSpecialStock(42), 3);

    // A counter a script left far below zero reaches the asked stage in one
    // step, adding only the stages from 1 up.
    ClearScenarioVars();
    ClearSpecialStock();
    // Stages at or below 0 add nothing. The counter still jumps straight to -3, and the later
    // raise to 2 adds only stages 1 and 2, giving 3 for item 29.
    SetScenarioVar(kScenarioSpecialStage, INT32_MIN);
    RaiseSpecialStock(-3);
    EXPECT_EQ(GetScenarioVar(kScenarioSpecialStage), -3);
    EXPECT_EQ(SpecialStockEmpty(), 1);
    RaiseSpecialStock(2);
    EXPECT_EQ(GetScenarioVar(kScenarioSpecialStage), 2);
    EXPECT_EQ(GetSpecialStock(29), 1 + 2);
}

// An empty stock has nothing to sell anywhere. Item 29 is sellable only to the special shop, item
// 59 to the ordinary one, and the out-of-range item 60 is never sellable.
TEST_F(PartyTest, NothingToSellQueries) {
    EXPECT_EQ(NoItemToSell(), 1);
    EXPECT_EQ(NoItemToSellSpecial(), 1);
    SetItemCount(29, 2);  // only the special shop buys it
    EXPECT_EQ(ItemSellable(29), 0);
    EXPECT_EQ(ItemSellableSpecial(29), 1);
    EXPECT_EQ(NoItemToSell(), 1);
    EXPECT_EQ(NoItemToSellSpecial(), 0);
    SetItemCount(59, 1);
    EXPECT_EQ(NoItemToSell(), 0);
    EXPECT_EQ(ItemSellable(60), 0);
}

} // namespace
