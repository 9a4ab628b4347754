// Spells cast end to end on a fixture battle: the turn executor starts the
// cast, the real interpreter plays it through the round step's frames until
// the round is over, under a frame cap (a hang fails). The sweep table
// (spell, side, AnmSkip, level, target set) grows with every spell family:
// each later issue adds its spells' rows.
//
// The rows of a spell whose impact exists run in both forms from the same
// seed and must leave the same HP and conditions.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "battle/effects/spell_effects.h"
#include "battle/effects/spells/attack_casting.h"
#include "battle/effects/spells/spell_dispatch.h"
#include "battle/effects/spells/spell_fixture.h"
#include "battle/effects/spells/spell_scripts.h"
#include "engine/msa.h"
#include "engine/random.h"
#include "engine/sound.h"
#include "game/party.h"

namespace {

using spellfix::SpellTest;

enum class Side { Party, Enemy };

struct SweepCase {
    int32_t spell;
    Side side;
    int32_t anmSkip;
    int32_t level;
    int32_t code;  // the target code the command or the enemy's choice enters
};

// The effect files the attack spells load.
constexpr std::pair<int, int> kAttackFiles[] = {
    {1, 0},  {2, 0},  {3, 0},  {3, 1},  {4, 0},  {5, 0},   {6, 0},   {7, 0},   {8, 0},   {9, 0},   {13, 0}, {14, 0},
    {14, 1}, {14, 2}, {15, 0}, {16, 0}, {16, 1}, {17, 0},  {18, 0},  {113, 0}, {115, 0}, {116, 0}, {116, 1},
};
// The effect files the recovery and support spells load.
constexpr std::pair<int, int> kSupportFiles[] = {
    {19, 0}, {20, 0}, {20, 1}, {21, 0}, {22, 0}, {23, 0}, {24, 0}, {25, 0},  {25, 1},  {25, 2},   {26, 0},   {27, 0},
    {28, 0}, {29, 0}, {30, 0}, {31, 0}, {32, 0}, {33, 0}, {34, 0}, {35, 0},  {36, 0},  {122, 0},  {122, 1},  {124, 0},
    {138, 0}, {141, 0},
};

// The spells whose impacts exist: their two forms must agree.
bool HasImpact(Side side, int32_t spell) {
    if (spell >= 18 && spell <= 41) return side == Side::Party || BtlEnemySpellHasForms(spell);
    if (spell >= 12 && spell <= 15) return side == Side::Party || spell == 12 || spell == 14;  // light and dark
    if (side == Side::Party) return (spell >= 0 && spell <= 11) || spell == 16 || spell == 17;
    return spell == 0 || spell == 1 || spell == 3 || spell == 4 || spell == 6 || spell == 7 || spell == 9 ||
           spell == 10;
}

std::vector<SweepCase> SweepTable() {
    std::vector<SweepCase> cases;
    // The attack spells 0-16 of a member: one enemy, a row each, all enemies.
    const int32_t codes[17] = {2, 7, 6, 4, 8, 6, 0, 7, 6, 5, 8, 6, 1, 6, 3, 6, 2};
    for (int32_t spell = 0; spell <= 16; ++spell)
        for (int32_t level : HasImpact(Side::Party, spell) || spell == 10 || spell == 11
                                 ? std::vector<int32_t>{0, 3}
                                 : std::vector<int32_t>{0})
            for (int32_t skip : {1, 0}) cases.push_back({spell, Side::Party, skip, level, codes[spell]});
    // The void column on column 1 (enemies 1 and 4), which hands its tint over.
    for (int32_t level : {0, 3})
        for (int32_t skip : {1, 0}) cases.push_back({17, Side::Party, skip, level, 11});
    // A monster's spells: the fire ball on member 1, the fire pillar on the
    // front row; a spell without a monster form ends the action.
    for (int32_t level : {0, 3})
        for (int32_t skip : {1, 0}) {
            cases.push_back({0, Side::Enemy, skip, level, 1});
            cases.push_back({1, Side::Enemy, skip, level, 7});
            // The ice shard and the wind blade on member 1, the ice pillars
            // and the wind cuts on the front row.
            cases.push_back({3, Side::Enemy, skip, level, 1});
            cases.push_back({4, Side::Enemy, skip, level, 7});
            cases.push_back({6, Side::Enemy, skip, level, 1});
            cases.push_back({7, Side::Enemy, skip, level, 7});
            // The thunder ball on member 1, the row strike on the front row.
            cases.push_back({9, Side::Enemy, skip, level, 1});
            cases.push_back({10, Side::Enemy, skip, level, 7});
        }
    for (int32_t skip : {1, 0}) cases.push_back({2, Side::Enemy, skip, 0, 6});
    // The recovery and support spells of a member: on party slot 0, the whole
    // party (9), all enemies (6) or a row of them (7, 8), one enemy (41).
    const int32_t support[24] = {0, 9, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 7, 8, 6, 9, 9, 9, 6, 7, 8, 4};
    for (int32_t spell = 18; spell <= 41; ++spell)
        for (int32_t skip : {1, 0}) cases.push_back({spell, Side::Party, skip, 0, support[spell - 18]});
    // A monster's other spells: on member 1, a row of the party, the whole
    // party (6), the ally in slot 4 or every ally (9).
    const std::pair<int32_t, int32_t> monster[] = {
        {3, 1},  {4, 7},  {6, 1},  {7, 7},  {9, 1},  {10, 8}, {12, 1}, {14, 1}, {18, 4}, {19, 9}, {20, 4},
        {31, 6}, {32, 7}, {33, 8}, {34, 6}, {35, 9}, {36, 9}, {37, 9}, {38, 6}, {39, 7}, {40, 8}, {41, 1},
    };
    for (auto [spell, code] : monster)
        for (int32_t skip : {1, 0}) cases.push_back({spell, Side::Enemy, skip, 3, code});
    // The cross of light and the demon mist of a monster at level 0 too.
    for (int32_t spell : {12, 14})
        for (int32_t skip : {1, 0}) cases.push_back({spell, Side::Enemy, skip, 0, 1});
    return cases;
}

// What a cast leaves behind: every battler's HP and conditions.
struct Outcome {
    std::vector<int32_t> values;
    bool operator==(const Outcome&) const = default;
};
Outcome Observe() {
    Outcome o;
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        o.values.push_back(BtlEnemy(e)->Hp);
        for (int32_t n = 0; n < kBtlConditionCount; ++n) o.values.push_back(BtlEnemy(e)->Conditions[n]);
    }
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlMemberPresent(p)) continue;
        const int32_t c = GetPartyMember(p);
        o.values.push_back(GetCharHp(c));
        for (int32_t n = 0; n < kBtlConditionCount; ++n) o.values.push_back(GetCharStatus(c, n));
    }
    // MP and the raised and lowered statuses, which the drain and the
    // status spells move.
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) o.values.push_back(BtlEnemy(e)->Mp);
    for (int32_t p = 0; p < kBtlPartySlots; ++p)
        if (BtlMemberPresent(p)) o.values.push_back(GetCharMp(GetPartyMember(p)));
    for (int32_t n = 0; n < 6; ++n) {
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) o.values.push_back(BtlEnemyStatus(e, n)->RoundsLeft);
        for (int32_t p = 0; p < kBtlPartySlots; ++p) o.values.push_back(BtlPartyStatus(p, n)->RoundsLeft);
    }
    return o;
}

// True while a result command (ops 200-205, 209-215) lies at or after the
// object's program counter in its list.
bool ResultAhead(BtlObjectRef obj) {
    const BtlCommandBuffer& b = *BtlObjectBuffer(obj.Object);
    for (int32_t i = BtlObjectRecord(obj.Object)->ScriptPc; i >= 0 && i < kBtlCommandRows; ++i) {
        const int32_t op = b.Row(i).Opcode;
        if (op == 0 || op == 15) return false;
        if ((op >= 200 && op <= 205) || (op >= 209 && op <= 215)) return true;
    }
    return false;
}

class SpellSweepTest : public SpellTest {
protected:
    // The effect files and the sounds the impacts play.
    static void WriteAttackFiles() {
        std::vector<std::pair<int, int>> files(std::begin(kAttackFiles), std::end(kAttackFiles));
        files.insert(files.end(), std::begin(kSupportFiles), std::end(kSupportFiles));
        WriteEffectFiles(files);
        for (const char* w : {"108", "108b", "109b", "110", "111", "112", "114b", "116", "509"}) WriteWave(w);
        // The thunder and void impacts' and their sparks' sounds.
        for (const char* w :
             {"010b", "030b", "065", "065b", "083", "105", "120", "121", "200a", "500", "504", "507"})
            WriteWave(w);
        // The light and dark impacts' sounds.
        for (const char* w : {"001", "018", "019", "071", "122", "501", "505", "506", "507", "508", "510", "512", "514"})
            WriteWave(w);
    }
    // Something for the recovery and support spells to mend or take: member
    // 0 has lost HP and MP and carries the conditions the cures clear, the
    // enemies have MP to drain and lack some.
    static void Wound() {
        const int32_t c = GetPartyMember(0);
        AddCharHp(c, -GetCharMaxHp(c) / 2);
        for (int32_t n : {COND_POISON, COND_PARALYSIS, COND_SLEEP, COND_CONFUSION, COND_BURN, COND_FROZEN,
                          COND_CURSE})
            SetCharStatus(c, n);
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
            Enemy(e).Hp = 300;
            Enemy(e).MaxHp = 500;
            Enemy(e).MaxMp = 200;
            Enemy(e).Mp = 50;
        }
    }
    // Every mark released, no battler busy, every effect object free, the
    // tint requests off (battlefix::RoundSettled), the battle's windows
    // shown again, every sound channel free.
    static void ExpectSettled() {
        EXPECT_TRUE(battlefix::RoundSettled());
        EXPECT_EQ(BtlGlobals().UiShown, 1);
        for (int ch = kSndFirstFreeSearch; ch < kSndChannelCount; ++ch)
            EXPECT_EQ(SndChannelBuffer(ch), PlatSound{}) << "channel " << ch;
    }
};

TEST_F(SpellSweepTest, EverySpellOfTheTablePlaysToTheRoundsEnd) {
    constexpr uint32_t kSeed = 2718;
    std::map<std::tuple<int32_t, Side, int32_t>, Outcome> fullForms;
    for (const SweepCase& c : SweepTable()) {
        SCOPED_TRACE(testing::Message() << "spell " << c.spell << (c.side == Side::Party ? " member" : " enemy")
                                        << ", AnmSkip " << c.anmSkip << ", level " << c.level << ", code " << c.code);
        Restage();
        WriteAttackFiles();
        Form(c.anmSkip);
        GameSrand(kSeed);
        if (c.spell >= 18 && c.spell <= 41) Wound();
        const Outcome before = Observe();
        // The amounts are drawn from the seed in both forms: it is set again
        // at each frame while the caster's result command lies ahead (the
        // full form's flashes draw for their rays before it).
        const BtlObjectRef caster = c.side == Side::Party ? BtlPartyObject(1) : BtlEnemyObject(2);
        const auto reseed = [&] {
            if (ResultAhead(caster)) GameSrand(kSeed);
        };
        int frames = -1;
        if (c.side == Side::Party) {
            SetSpellLevel(3, c.spell, c.level);
            frames = CastRound(1, c.spell, c.code, 2000, reseed);
            EXPECT_EQ(Rec(BtlPartyObject(1)).ActKind, BtlAct::Finished);
        } else {
            frames = EnemyCastRound(2, c.spell, c.level, c.code, 2000, reseed);
            EXPECT_EQ(Rec(BtlEnemyObject(2)).ActKind, BtlAct::Finished);
        }
        ASSERT_NE(frames, -1) << "the round did not end";
        ExpectSettled();
        if (!HasImpact(c.side, c.spell)) continue;
        // No member stands in the party's back row (code 8): a monster's cast
        // there finds no target and ends without a script.
        if (c.side == Side::Enemy && c.code == 8) continue;
        EXPECT_FALSE(Observe() == before) << "the impact struck no one";
        const auto key = std::make_tuple(c.spell, c.side, c.level);
        if (c.anmSkip != 0) {
            fullForms[key] = Observe();
        } else {
            ASSERT_TRUE(fullForms.count(key));
            EXPECT_TRUE(Observe() == fullForms[key]) << "the two forms left different HP or conditions";
        }
    }
}

// Every row of the game's four dispatch tables has a case in the sweep (an
// impact row: a case whose spell maps to it).
TEST(SpellSweepCoverage, EveryDispatchRowHasASweepCase) {
    const std::vector<SweepCase> cases = SweepTable();
    const auto swept = [&](Side side, int32_t spell, bool impact) {
        for (const SweepCase& c : cases)
            if (c.side == side && (impact ? BtlSpellImpactCase(c.spell) : c.spell) == spell) return true;
        return false;
    };
    for (BtlSpellFamilyRows family : BtlGameSpellFamilies()) {
        const BtlSpellFamily f = family();
        // A casting whose impact is still missing may stay out (spell 17's
        // casting alone would leave its tint on).
        for (const auto& row : f.Casting)
            EXPECT_TRUE(swept(Side::Party, row.Spell, false) || !BtlFindSpellImpact(row.Spell))
                << "casting " << row.Spell;
        for (const auto& row : f.Impact) EXPECT_TRUE(swept(Side::Party, row.Spell, true)) << "impact " << row.Spell;
        for (const auto& row : f.EnemyCasting)
            EXPECT_TRUE(swept(Side::Enemy, row.Spell, false)) << "monster casting " << row.Spell;
        for (const auto& row : f.EnemyImpact)
            EXPECT_TRUE(swept(Side::Enemy, row.Spell, true)) << "monster impact " << row.Spell;
    }
}

// Member 1 casts spell 0 on enemy 2 with no impact case in the tables: op 36
// goes on, the enemy is released, the action ends, the tint request is
// lowered and the round ends; the full form has loaded mag0010 into the
// member's slot 9.
TEST_F(SpellSweepTest, AMemberCastsASpellWhoseImpactHasNoCase) {
    const BtlSpellFamily castingOnly[] = {BtlAttackCastingFamily()};
    for (int32_t skip : {1, 0}) {
        SCOPED_TRACE(skip);
        Restage();
        BtlUseSpellFamilies(castingOnly);
        WriteAttackFiles();
        Form(skip);
        int frames = 0;
        bool raised = false, engaged = false;
        BtlCmdSetSpell(1, 0, 2);
        BtlTurnQueue& q = BtlRecord().TurnQueue;
        q.Actors[0] = 1;
        q.Actors[1] = kBtlActorRoundEnd;
        q.QueuePos = 0;
        for (frames = 1; frames <= 600; ++frames) {
            Frame();
            raised = raised || BtlGlobals().TintRequests[0] == 1;
            engaged = engaged || Rec(BtlEnemyObject(2)).ScriptVars[BtlVar::EngagedBy] == 1;
            if (BtlRoundFinished()) break;
        }
        EXPECT_LE(frames, 600);
        EXPECT_TRUE(engaged);
        EXPECT_EQ(raised, skip == 1);
        EXPECT_EQ(Rec(BtlEnemyObject(2)).ScriptVars[BtlVar::EngagedBy], -1);
        EXPECT_EQ(Rec(BtlPartyObject(1)).ActKind, BtlAct::Finished);
        EXPECT_EQ(BtlGlobals().TintRequests[0], 0);
        EXPECT_EQ(BtlRoundFinished(), 1);
        EXPECT_EQ(MsaGetSlot(BtlPartyEffectMsa(1, 0))->seqCount > 0, skip == 1);
        BtlSpellDispatchReset();
    }
}

}  // namespace
