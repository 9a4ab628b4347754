// Every effect played to its round's end: every casting of the spell
// dispatch tables (a member's and a monster's), every actor case of the
// technique dispatcher (and so every impact case behind them), every actor
// case of the item dispatcher and every enemy skill type of the skill
// dispatcher, each in both AnmSkip settings, at levels 0 and 3 where it has
// a level, on a front and a back target and on a fallen member or an empty
// enemy slot where its target code allows one (the codes are those the
// command menu enters for the entry's target kind at that level). The table
// is built from the dispatch tables themselves: a new case is swept without
// a new test.
//
// Each case is a battle on the sample data set, started as the field starts
// one: the actor's character and three others in party slots 0-3 at
// formation positions 0, 1, 3, 4 (the actor in slot 0), the cave's monsters
// 5, 6, 7, 5, 6 with 30,000 HP in enemy slots 0-4 (slot 5 empty). The actor
// acts first; one strike follows it (enemy 2 on member 0 after a member's
// action, member 1 on enemy 1 after a monster's), so that what a late effect
// does to a battler already acting shows. The round is played by the real
// turn executor and interpreter until it is over, under a frame cap. Then:
// every mark released, no battler left busy, every one-shot effect object
// free, the tint requests back to 0, every gauge within 0 and its maximum on
// every frame, and the cost paid once (MP of a spell, SP of a technique, one
// item, a monster's MP, one use of its specials); an action on a fallen or
// empty target may be cancelled before it starts and pay nothing.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_turn.h"
#include "battle/effects/items/item_dispatch.h"
#include "battle/effects/items/skill_dispatch.h"
#include "battle/effects/spells/spell_dispatch.h"
#include "battle/effects/techniques/technique_dispatch.h"
#include "game/magic.h"
#include "play_stage.h"

namespace {

using playfix::PlayTest;

enum class Kind { Spell, EnemySpell, Technique, Item, Skill };
// Which target of the code's kind the case aims at.
enum class Aim { Front, Back, Fallen, Group };

struct SweepCase {
    Kind kind;
    int32_t id;         // spell, technique index, item or skill type
    int32_t character;  // the acting member's character (party actors)
    int32_t anmSkip;
    int32_t level;  // 0-3 (spells and techniques), else 0
    Aim aim;
    int32_t code;       // the target code entered
    int32_t user = -1;  // the monster using a skill (-1: SkillUser's)
};

// A member acts (else a monster).
bool MemberActs(const SweepCase& c) {
    return c.kind == Kind::Spell || c.kind == Kind::Technique || c.kind == Kind::Item;
}

std::string Describe(const SweepCase& c) {
    static const char* kKinds[] = {"spell", "monster spell", "technique", "item", "skill type"};
    static const char* kAims[] = {"front", "back", "fallen", "group"};
    std::ostringstream out;
    out << kKinds[static_cast<int>(c.kind)] << ' ' << c.id;
    if (c.kind == Kind::Technique) out << " of character " << c.character;
    out << ", AnmSkip " << c.anmSkip << ", level " << c.level << ", " << kAims[static_cast<int>(c.aim)] << " code "
        << c.code;
    if (c.user >= 0) out << ", used by monster " << c.user;
    return out.str();
}

// ---- The stage ------------------------------------------------------------------------------------

constexpr int32_t kActor = 0;        // the acting member's party slot
constexpr int32_t kEnemyActor = 2;   // the acting monster's enemy slot
const std::vector<int32_t> kPositions = {0, 1, 3, 4};
const std::vector<int32_t> kMonsters = {5, 6, 7, 5, 6};  // slot 5 empty
constexpr int32_t kEmptyEnemy = 5;
constexpr int32_t kFallenSlot = 3;  // the member knocked out for the fallen aims (position 4)
constexpr int32_t kEnemyHp = 30000;
constexpr uint32_t kClock = 90000, kSeed = 3;

// The monster that uses a special: for types 0-20 (the bosses' specials,
// whose full forms play sprites of the user's own files and wait for their
// end) the echo of boss 120, as the arena has it; for the rest the cave's
// fluff ball.
int32_t SkillUser(int32_t type) { return type <= 20 ? 132 : kMonsters[kEnemyActor]; }

// Cases that found faults, played beside the table's.
const SweepCase kKeptCases[] = {
    // A cave creature's special of type 5: its full form plays a sprite of
    // the creature's own file once and waits for its end, but the sample's
    // creatures loop every sequence there for ever; the effect objects
    // stayed at their waits.
    {Kind::Skill, 5, -1, 1, 0, Aim::Group, 6, 7},
};

// The members: the actor's character in slot 0, then its partner (6 and 7
// act together) and others.
std::vector<int32_t> Lineup(int32_t actor) {
    std::vector<int32_t> party = {actor};
    if (actor == 6) party.push_back(7);
    if (actor == 7) party.push_back(6);
    for (int32_t c : {0, 3, 4, 1})
        if (party.size() < 4 && c != actor) party.push_back(c);
    return party;
}

// ---- Target codes -----------------------------------------------------------------------------------

// A member's entry aimed by its menu mode.
void AddMemberAims(std::vector<std::pair<Aim, int32_t>>& out, int32_t mode) {
    switch (mode) {
        case BTL_MODE_ONE_ENEMY:
            out = {{Aim::Front, 1}, {Aim::Back, 4}, {Aim::Fallen, kEmptyEnemy}};
            break;
        case BTL_MODE_ALL_ENEMIES: out = {{Aim::Group, BTL_TARGET_ALL_ENEMIES}}; break;
        case BTL_MODE_ENEMY_ROW: out = {{Aim::Front, BTL_TARGET_FRONT_ROW}, {Aim::Back, BTL_TARGET_BACK_ROW}}; break;
        case BTL_MODE_ENEMY_COLUMN: out = {{Aim::Front, BTL_TARGET_COLUMN_0}, {Aim::Back, BTL_TARGET_COLUMN_0 + 2}}; break;
        case BTL_MODE_ONE_MEMBER:
        case BTL_MODE_OTHER_MEMBER: out = {{Aim::Front, 1}, {Aim::Back, 2}, {Aim::Fallen, kFallenSlot}}; break;
        case BTL_MODE_ALL_PARTY: out = {{Aim::Group, BTL_TARGET_ALL_PARTY}, {Aim::Fallen, BTL_TARGET_ALL_PARTY}}; break;
        case BTL_MODE_SELF: out = {{Aim::Group, kActor}}; break;
        default: out = {{Aim::Group, BTL_TARGET_SPECIAL}}; break;
    }
}

// A monster's spell aimed by the mode a member's entry of its kind has: the
// opponents are the party, the own side the enemies.
void AddMonsterSpellAims(std::vector<std::pair<Aim, int32_t>>& out, int32_t mode) {
    switch (mode) {
        case BTL_MODE_ONE_ENEMY: out = {{Aim::Front, 1}, {Aim::Back, 2}, {Aim::Fallen, kFallenSlot}}; break;
        case BTL_MODE_ALL_ENEMIES: out = {{Aim::Group, 6}, {Aim::Fallen, 6}}; break;
        case BTL_MODE_ENEMY_ROW: out = {{Aim::Front, 7}, {Aim::Back, 8}}; break;
        case BTL_MODE_ONE_MEMBER: out = {{Aim::Front, 0}, {Aim::Back, 3}, {Aim::Fallen, kEmptyEnemy}}; break;
        case BTL_MODE_ALL_PARTY: out = {{Aim::Group, 9}}; break;
        default: out = {{Aim::Group, kEnemyActor}}; break;
    }
}

// The target codes a monster's special of `type` is chosen with (the
// monsters' AI): its own aura (15), one member, the whole party or a column.
void AddSkillAims(std::vector<std::pair<Aim, int32_t>>& out, int32_t type) {
    if (type == 21 || type == 28 || type == 29) {
        out = {{Aim::Group, 15}};
    } else if (type == 22 || type == 26 || type == 27) {
        out = {{Aim::Front, 1}, {Aim::Back, 2}, {Aim::Fallen, kFallenSlot}};
    } else if (type == 24 || type == 25 || type >= 30) {
        out = {{Aim::Front, 10}, {Aim::Back, 11}, {Aim::Fallen, 11}};
    } else {
        out = {{Aim::Group, 6}, {Aim::Fallen, 6}};
    }
}

// ---- The table ----------------------------------------------------------------------------------------

std::vector<SweepCase> SweepTable() {
    std::vector<SweepCase> cases;
    std::vector<std::pair<Aim, int32_t>> aims;
    const auto add = [&](Kind kind, int32_t id, int32_t character, std::initializer_list<int32_t> levels,
                         const auto& aimsAt) {
        for (int32_t level : levels)
            for (int32_t skip : {1, 0}) {
                aimsAt(level);
                for (auto [aim, code] : aims) cases.push_back({kind, id, character, skip, level, aim, code});
            }
    };
    constexpr int32_t caster = 0;  // the casting member's character
    for (BtlSpellFamilyRows family : BtlGameSpellFamilies()) {
        const BtlSpellFamily f = family();
        for (const auto& row : f.Casting) {
            const int32_t kind = GetSpellTargetKind(0, row.Spell);
            add(Kind::Spell, row.Spell, caster, {0, 3},
                [&](int32_t level) { AddMemberAims(aims, BtlTargetModeOf(BTL_LIST_SPELLS, kind, level + 1)); });
        }
        for (const auto& row : f.EnemyCasting) {
            const int32_t kind = GetSpellTargetKind(0, row.Spell);
            add(Kind::EnemySpell, row.Spell, -1, {0, 3},
                [&](int32_t level) { AddMonsterSpellAims(aims, BtlTargetModeOf(BTL_LIST_SPELLS, kind, level + 1)); });
        }
    }
    for (const BtlTechniqueCase& t : BtlTechniqueCases) {
        if (!t.Builders.Full) continue;
        const int32_t character = t.Id / kBtlTechniquesPerCharacter, index = t.Id % kBtlTechniquesPerCharacter;
        const int32_t kind = GetTechTargetKind(character, index);
        add(Kind::Technique, index, character, {0, 3},
            [&](int32_t level) { AddMemberAims(aims, BtlTargetModeOf(BTL_LIST_TECHNIQUES, kind, level + 1)); });
    }
    for (const BtlItemActionCase& i : BtlItemActionCases) {
        const int32_t kind = GetItemTargetKind(i.Item);
        add(Kind::Item, i.Item, 0, {0}, [&](int32_t) { AddMemberAims(aims, BtlTargetModeOf(BTL_LIST_ITEMS, kind, 1)); });
    }
    for (const BtlEnemySkillActionCase& s : BtlEnemySkillActionCases)
        for (int32_t type = s.First; type <= s.Last; ++type)
            add(Kind::Skill, type, -1, {0}, [&](int32_t) { AddSkillAims(aims, type); });
    cases.insert(cases.end(), std::begin(kKeptCases), std::end(kKeptCases));
    return cases;
}

// ---- Playing a case -------------------------------------------------------------------------------------

constexpr int kFrameCap = 2000;

// The table runs in slices, each a test of its own (and so a process of its
// own under ctest): one per kind, the techniques in two by character.
struct Slice {
    Kind kind;
    int32_t first, last;  // the acting characters of the techniques
    const char* name;
};
constexpr Slice kSlices[] = {
    {Kind::Spell, 0, 0, "Spells"},
    {Kind::EnemySpell, 0, 0, "MonsterSpells"},
    {Kind::Technique, 0, 3, "TechniquesOfCharacters0To3"},
    {Kind::Technique, 4, 11, "TechniquesOfCharacters4To11"},
    {Kind::Item, 0, 0, "Items"},
    {Kind::Skill, 0, 0, "Skills"},
};

void PrintTo(const Slice& slice, std::ostream* out) { *out << slice.name; }

class PlaySweepTest : public PlayTest, public testing::WithParamInterface<Slice> {
protected:
    // The case's battle waiting for its commands, its actor readied.
    bool Stage(const SweepCase& c) {
        const std::vector<int32_t> members = Lineup(MemberActs(c) ? c.character : 0);
        std::vector<int32_t> monsters = kMonsters;
        if (c.kind == Kind::Skill) monsters[kEnemyActor] = c.user >= 0 ? c.user : SkillUser(c.id);
        if (!StartBattle(members, kPositions, monsters, kEnemyHp, kClock, kSeed)) return false;
        AnmSkip = c.anmSkip;
        for (int32_t m : members) {
            Ready(m, 20, 999, 300, 300);
            for (int32_t s = 0; s < kBtlBattleSpells; ++s) SetCharSpellLevel(m, s, playfix::LevelValue(c.level));
            for (int32_t t = 0; t < kBtlTechniquesPerCharacter; ++t)
                SetCharTechLevel(m, t, playfix::LevelValue(c.level));
        }
        for (int32_t i = 0; i < kStockItemCount; ++i) SetItemCount(i, 5);
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
            if (!BtlEnemyPresent(e)) continue;
            BtlEnemy(e)->Mp = BtlEnemy(e)->MaxMp = 999;
            BtlEnemy(e)->SkillsLeft = BtlEnemy(e)->SkillsMax = 5;
        }
        if (c.aim == Aim::Fallen) KnockOut(GetPartyMember(kFallenSlot));
        return true;
    }
    // The actor's command; every other battler does nothing but the two
    // strikes that follow it.
    static void Command(const SweepCase& c) {
        for (int32_t k = 0; k < kBtlPartySlots + kBtlEnemySlots; ++k) BtlObjectRecord(k)->ActKind = BtlAct::None;
        BtlBattlerRecord& foe = *BtlObjectRecord(BtlEnemyObject(kEnemyActor).Object);
        switch (c.kind) {
            case Kind::Spell: BtlCmdSetSpell(kActor, c.id, c.code); break;
            case Kind::Technique: BtlCmdSetTechnique(kActor, c.id, c.code); break;
            case Kind::Item: BtlCmdSetItem(kActor, c.id, c.code); break;
            case Kind::EnemySpell:
                foe.ActKind = BtlAct::Spell;
                foe.SpellId = c.id;
                foe.SpellLevel = c.level;
                foe.SpellTarget = c.code;
                break;
            case Kind::Skill:
                foe.ActKind = BtlAct::Technique;
                foe.TechId = c.id;
                foe.TechTarget = c.code;
                break;
        }
    }
    // What the action costs its actor, and how much of it is there now.
    static int32_t Cost(const SweepCase& c) {
        switch (c.kind) {
            case Kind::Spell:
            case Kind::EnemySpell: return GetSpellMpCost(c.id);
            case Kind::Technique: return GetTechSpCost(c.character, c.id);
            default: return 1;
        }
    }
    static int32_t Purse(const SweepCase& c) {
        switch (c.kind) {
            case Kind::Spell: return GetCharMp(GetPartyMember(kActor));
            case Kind::Technique: return GetCharSp(GetPartyMember(kActor));
            case Kind::Item: return GetItemCount(c.id);
            case Kind::EnemySpell: return BtlEnemy(kEnemyActor)->Mp;
            case Kind::Skill: return BtlEnemy(kEnemyActor)->SkillsLeft;
        }
        return 0;
    }

    void Sweep(const Slice& slice) {
        int swept = 0;
        // SQ2_SWEEP_CASE=<text>: only the cases whose description holds it.
        const char* only = std::getenv("SQ2_SWEEP_CASE");
        for (const SweepCase& c : SweepTable()) {
            if (c.kind != slice.kind || (only && Describe(c).find(only) == std::string::npos)) continue;
            if (c.kind == Kind::Technique && (c.character < slice.first || c.character > slice.last)) continue;
            SCOPED_TRACE(Describe(c));
            ++swept;
            ASSERT_TRUE(Stage(c)) << "the battle reached its commands";
            Command(c);
            // One strike follows the action: enemy 2 on member 0 after a
            // member's, member 1 on enemy 1 after a monster's.
            const bool party = MemberActs(c);
            if (party) {
                BtlBattlerRecord& foe = *BtlObjectRecord(BtlEnemyObject(kEnemyActor).Object);
                foe.ActKind = BtlAct::Attack;
                foe.ActTarget = kActor;
            } else {
                BtlCmdSet(1, 1);
            }
            const int32_t queue[] = {party ? kActor : kBtlActorEnemyBase + kEnemyActor,
                                     party ? kBtlActorEnemyBase + kEnemyActor : 1, kBtlActorRoundEnd};
            const int32_t before = Purse(c);
            testing::AssertionResult gauges = testing::AssertionSuccess();
            const int frames = battlefix::PlayQueuedRound(queue, kFrameCap, [&] {
                if (gauges) gauges = battlefix::GaugesInRange();
            });
            EXPECT_NE(frames, -1) << "the round did not end: queue position " << BtlRecord().TurnQueue.QueuePos;
            // A battle that ends at once (the party led out) leaves its marks.
            if (BtlGlobals().ForcedEnd == 0) {
                EXPECT_TRUE(battlefix::RoundSettled());
            }
            EXPECT_TRUE(gauges);
            EXPECT_TRUE(battlefix::GaugesInRange());
            // Paid once; an action on a fallen or empty target may be
            // cancelled before it starts and pay nothing.
            const int32_t paid = before - Purse(c);
            if (frames != -1 && (c.aim != Aim::Fallen || paid != 0)) {
                EXPECT_EQ(paid, Cost(c)) << "the cost, paid once";
            }
            if (HasFatalFailure()) return;
        }
        EXPECT_GT(swept, 0);
        RecordProperty("cases", swept);
    }
};

TEST_P(PlaySweepTest, EveryCasePlaysToItsRoundsEnd) { Sweep(GetParam()); }

std::string SliceName(const testing::TestParamInfo<Slice>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Slices, PlaySweepTest, testing::ValuesIn(kSlices), SliceName);

// Every impact case of the four impact dispatchers is reached by a case of
// the table: a spell impact by a casting mapped to it, a technique or item
// impact by the actor case of the same technique or item, a skill impact by
// a type of its range.
TEST(PlaySweepCoverage, EveryImpactCaseIsReached) {
    const std::vector<SweepCase> cases = SweepTable();
    const auto reached = [&](Kind kind, const auto& fits) {
        return std::any_of(cases.begin(), cases.end(), [&](const SweepCase& c) { return c.kind == kind && fits(c); });
    };
    for (BtlSpellFamilyRows family : BtlGameSpellFamilies()) {
        const BtlSpellFamily f = family();
        for (const auto& row : f.Impact)
            EXPECT_TRUE(reached(Kind::Spell, [&](const SweepCase& c) { return BtlSpellImpactCase(c.id) == row.Spell; }))
                << "spell impact " << row.Spell;
        for (const auto& row : f.EnemyImpact)
            EXPECT_TRUE(
                reached(Kind::EnemySpell, [&](const SweepCase& c) { return BtlSpellImpactCase(c.id) == row.Spell; }))
                << "monster spell impact " << row.Spell;
    }
    for (const BtlTecImpactCase& t : BtlTecImpactCases)
        EXPECT_TRUE(reached(Kind::Technique, [&](const SweepCase& c) {
            return c.character * kBtlTechniquesPerCharacter + c.id == t.Id;
        })) << "technique impact " << t.Id;
    for (const BtlItemImpactCase& i : BtlItemImpactCases)
        EXPECT_TRUE(reached(Kind::Item, [&](const SweepCase& c) { return c.id == i.Item; })) << "item impact " << i.Item;
    for (const BtlEnemySkillImpactCase& s : BtlEnemySkillImpactCases)
        EXPECT_TRUE(reached(Kind::Skill, [&](const SweepCase& c) { return c.id >= s.First && c.id <= s.Last; }))
            << "skill impact " << s.First;
}

}  // namespace
