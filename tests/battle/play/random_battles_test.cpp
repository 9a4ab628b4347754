// Whole battles played to their end from a seed: a random line-up (1-4 of
// characters 0-11 at random formation positions, random levels, gauges,
// learnt spells and techniques at random levels, a random stock and purse),
// random monsters among those whose files the sample holds (the last boss's
// parts among them) with HP low enough to fall, random conditions on the
// members, a random AnmSkip. Each round the members get random commands
// (attack, guard, spells, techniques, items, now and then escape, a
// formation change or a team attack; targets fallen or empty too) entered
// as the command menu enters them, the monsters choose by their own AI, and
// the battle's own steps play the round, until the battle is won, lost or
// left (or a round cap).
//
// At every round's end: the round ended within its frame cap, every mark is
// released, no battler is busy, every one-shot effect object is free, every
// tint request is off; on every frame every gauge lies within 0 and its
// maximum; no money moves and no item comes or goes beyond what the round's
// item commands spend, and a victory pays exactly what its result shows.
//
// CI plays kCiBattles seeds; SQ2_RANDOM_BATTLES=n plays seeds 1-n instead.
// The seeds that found faults are kept as cases of their own.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_draw.h"
#include "battle/battle_turn.h"
#include "battle/battle_flow.h"
#include "battle/battle_interp.h"
#include "battle/effects/spells/spell_dispatch.h"
#include "battle/command_menu.h"
#include "battle/effects/items/item_dispatch.h"
#include "battle/effects/techniques/technique_dispatch.h"
#include "battle/rules/rules_status.h"
#include "engine/msa.h"
#include "game/magic.h"
#include "support/fnv_hash.h"
#include "play_stage.h"

namespace {

using playfix::PlayTest;

constexpr int kCiBattles = 40;
constexpr int kMaxRounds = 10;
constexpr int kRoundFrameCap = 4000;
// Battle steps: the round (battlefix::kRoundStep), the command input, the
// victory's result window, and the steps after which the battle is over.
constexpr int32_t kStepInput = 14, kStepCommandDone = 15, kStepResults = 33;
bool BattleOver(int32_t step) {
    switch (step) {
        case battlefix::kRoundStep:
        case battlefix::kCommandOpenStep:
        case 13:
        case kStepInput:
        case kStepCommandDone:
        case 21:  // the events
        case 22:
        case 30:  // a failed escape
        case 31:  // a formation change
        case 32:  // the victory waits for the effects
        case 34:  // a round-end cover
            return false;
        default: return true;
    }
}

// Conditions a member may start with (knocked out apart).
constexpr int32_t kStartConditions[] = {COND_POISON,   COND_PARALYSIS, COND_SLEEP,         COND_CONFUSION,
                                        COND_BURN,     COND_FROZEN,    COND_CURSE,         COND_SPELLS_SEALED,
                                        COND_TECHS_SEALED};

class RandomBattlesTest : public PlayTest {
protected:
    using Rng = std::mt19937;
    static int Pick(Rng& rng, int n) { return n <= 0 ? 0 : static_cast<int>(rng() % static_cast<uint32_t>(n)); }
    static bool Chance(Rng& rng, int percent) { return Pick(rng, 100) < percent; }

    // The monsters whose files the sample holds (found once).
    std::vector<int32_t> Monsters() {
        static std::vector<int32_t> found;
        if (found.empty()) {
            StartBattle({0, -1, -1, -1}, {0, -1, -1, -1}, {0}, 0, 90000, 1);
            ForEachSampleMonster([](int32_t m) { found.push_back(m); });
        }
        return found;
    }

    // ---- The line-up ------------------------------------------------------------------------------

    // Character c's record: level, gauges (some spent), the spells and
    // techniques it knows at random levels.
    static void Shape(Rng& rng, int32_t c) {
        SetCharRecordValue(c, playfix::kLevelValue, 1 + Pick(rng, 60));
        const int32_t maxHp = 40 + Pick(rng, 960), maxMp = Pick(rng, 400), maxSp = Pick(rng, 400);
        SetGauges(c, 1 + Pick(rng, maxHp), maxHp, Pick(rng, maxMp + 1), maxMp, Pick(rng, maxSp + 1), maxSp);
        for (int32_t s = 0; s < kBtlBattleSpells; ++s) {
            const bool known = Chance(rng, 30);
            SetSpellKnown(c, s, known ? 1 : 0);
            SetCharSpellLevel(c, s, known ? Pick(rng, 40000) : 0);
        }
        for (int32_t t = 0; t < kBtlTechniquesPerCharacter; ++t) {
            const bool known = Chance(rng, 70);
            SetTechKnown(c, t, known ? 1 : 0);
            SetCharTechLevel(c, t, known ? Pick(rng, 40000) : 0);
        }
        for (int32_t n = 0; n < kBtlConditionCount; ++n) ClearCharStatus(c, n);
        if (Chance(rng, 25)) SetCharStatus(c, kStartConditions[Pick(rng, std::size(kStartConditions))]);
        if (Chance(rng, 10)) KnockOut(c);
    }

    // ---- Commands ---------------------------------------------------------------------------------

    // A target code for an entry of `list` with target kind `kind` at
    // `level` (1-4), as the command menu offers it, with any enemy slot and
    // any member (fallen ones too) for a chooser.
    static int32_t Code(Rng& rng, int32_t list, int32_t kind, int32_t level, int32_t actor) {
        std::vector<int32_t> members;
        for (int32_t k = 0; k < kBtlPartySlots; ++k)
            if (BtlMemberPresent(k) && (k != actor || Chance(rng, 30))) members.push_back(k);
        if (members.empty()) members.push_back(actor);
        switch (BtlTargetModeOf(list, kind, level)) {
            case BTL_MODE_ONE_ENEMY: return Pick(rng, kBtlEnemySlots);
            case BTL_MODE_ALL_ENEMIES: return BTL_TARGET_ALL_ENEMIES;
            case BTL_MODE_ENEMY_ROW: return BTL_TARGET_FRONT_ROW + Pick(rng, 2);
            case BTL_MODE_ENEMY_COLUMN: return BTL_TARGET_COLUMN_0 + Pick(rng, 3);
            case BTL_MODE_ONE_MEMBER:
            case BTL_MODE_OTHER_MEMBER: return members[Pick(rng, static_cast<int>(members.size()))];
            case BTL_MODE_ALL_PARTY: return BTL_TARGET_ALL_PARTY;
            case BTL_MODE_SELF: return actor;
            default: return BTL_TARGET_SPECIAL;
        }
    }
    // Member k's command; the items planned this round are counted in
    // `planned` (no more than the stock).
    static void Command(Rng& rng, int32_t k, std::array<int32_t, kStockItemCount>& planned) {
        const int32_t c = GetPartyMember(k);
        const int roll = Pick(rng, 100);
        if (roll < 12) {
            BtlCmdSetGuard(k);
            return;
        }
        // One of the entries `fits` lets through, or -1.
        const auto choose = [&](int32_t count, const auto& fits) {
            std::vector<int32_t> ids;
            for (int32_t id = 0; id < count; ++id)
                if (fits(id)) ids.push_back(id);
            return ids.empty() ? -1 : ids[Pick(rng, static_cast<int>(ids.size()))];
        };
        if (roll < 40) {
            const int32_t s = choose(kBtlBattleSpells,
                                     [&](int32_t id) { return IsSpellKnown(c, id) && GetSpellMpCost(id) <= GetCharMp(c); });
            if (s >= 0) {
                const int32_t level = BtlEntryLevel(BTL_LIST_SPELLS, c, s);
                BtlCmdSetSpell(k, s, Code(rng, BTL_LIST_SPELLS, GetSpellTargetKind(c, s), level, k));
                return;
            }
        } else if (roll < 70) {
            const int32_t t = choose(kBtlTechniquesPerCharacter, [&](int32_t id) {
                return IsTechKnown(c, id) && BtlFindTechniqueCase(c, id) && GetTechSpCost(c, id) <= GetCharSp(c) &&
                       !TechBlocked(c, id);
            });
            if (t >= 0) {
                const int32_t level = BtlEntryLevel(BTL_LIST_TECHNIQUES, c, t);
                BtlCmdSetTechnique(k, t, Code(rng, BTL_LIST_TECHNIQUES, GetTechTargetKind(c, t), level, k));
                return;
            }
        } else if (roll < 85) {
            const int32_t i = choose(kStockItemCount, [&](int32_t id) { return GetItemCount(id) > planned[id]; });
            if (i >= 0) {
                ++planned[i];
                BtlCmdSetItem(k, i, Code(rng, BTL_LIST_ITEMS, GetItemTargetKind(i), 1, k));
                return;
            }
        }
        BtlCmdSet(k, Pick(rng, kBtlEnemySlots));  // an attack, on an empty slot too
    }
    // The round's actions: "m0 technique 3 on 6" per member, "e2 attack on
    // 1" per enemy, in the queue's order.
    static std::string Orders() {
        std::ostringstream out;
        for (int32_t a : BtlRecord().TurnQueue.Actors) {
            if (a < 0 || a == kBtlActorRoundEnd) break;
            const bool enemy = a >= kBtlActorEnemyBase;
            const BtlBattlerRecord& r =
                *BtlObjectRecord(enemy ? BtlEnemyObject(a - kBtlActorEnemyBase).Object : BtlPartyObject(a).Object);
            out << ' ' << (enemy ? 'e' : 'm') << (enemy ? a - kBtlActorEnemyBase : a);
            switch (r.ActKind) {
                case BtlAct::Attack: out << " attack on " << r.ActTarget; break;
                case BtlAct::Spell: out << " spell " << r.SpellId << " on " << r.SpellTarget; break;
                case BtlAct::Technique: out << (enemy ? " special " : " technique ") << r.TechId << " on " << r.TechTarget; break;
                case BtlAct::Item: out << " item " << r.ItemId << " on " << r.ItemTarget; break;
                case BtlAct::Guard: out << " guard"; break;
                default: out << " nothing"; break;
            }
            out << ';';
        }
        return out.str();
    }
    // The command input of a round, ended as the command menu ends it: the
    // members' commands (or a team attack) and the round's order, or an
    // escape, or a formation change.
    static void EnterRound(Rng& rng, std::array<int32_t, kStockItemCount>& planned, std::string* what) {
        planned.fill(0);
        const int roll = Pick(rng, 100);
        if (roll < 4) {
            *what = "escape";
            (Chance(rng, 50) ? BtlSetEscapeKind1 : BtlSetEscapeKind2)();
        } else if (roll < 8) {
            *what = "formation";
            int32_t positions[kBtlFormationPositions] = {-1, -1, -1, -1, -1, -1};
            std::vector<int32_t> places = {0, 1, 2, 3, 4, 5};
            std::shuffle(places.begin(), places.end(), rng);
            for (int32_t k = 0; k < kBtlPartySlots; ++k)
                if (BtlMemberPresent(k)) positions[places[k]] = k;
            BtlSetFormationChange(positions);
        } else {
            *what = "round";
            if (roll < 14) {
                static void (*const kTeam[])() = {BtlAutoFormationAttack, BtlAutoAttackOrSpell,
                                                  BtlAutoAttackOrTechnique, BtlAutoAny};
                kTeam[Pick(rng, 4)]();
                *what = "team round";
            } else {
                for (int32_t k = 0; k < kBtlPartySlots; ++k)
                    if (BtlMemberPresent(k) && CharCanCommand(GetPartyMember(k))) Command(rng, k, planned);
            }
            // What the entered commands plan to spend (a team attack's too).
            planned.fill(0);
            for (int32_t k = 0; k < kBtlPartySlots; ++k) {
                const BtlBattlerRecord& r = *BtlObjectRecord(BtlPartyObject(k).Object);
                if (BtlMemberPresent(k) && r.ActKind == BtlAct::Item) ++planned[r.ItemId];
            }
            BtlHideCommandMarks();
            BtlCmdCommit();
            BtlEnemyAi();
            BtlMakeTurnOrder();
            *what += ":" + Orders();
        }
        BtlRecord().BattleStep = kStepCommandDone;
    }

    // ---- A battle ---------------------------------------------------------------------------------

    // When set, PlayBattle adds the cave's background once the battle is at
    // its commands and the hash of each frame's work buffer after that.
    std::vector<uint64_t>* frames_ = nullptr;
    // PlayBattle's round frames copy the whole background each frame.
    int restoreWhole_ = 0;
    static uint64_t FrameHash() {
        Fnv hash;
        if (const uint16_t* frame = BtlWorkFrame()) hash.Add16(frame, size_t{kBtlFrameWidth} * kBtlFrameHeight);
        return hash.h;
    }

    void PlayBattle(uint32_t seed) {
        const bool failedBefore = HasFailure();
        Rng rng(seed);
        std::vector<int32_t> characters = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        std::shuffle(characters.begin(), characters.end(), rng);
        std::vector<int32_t> places = {0, 1, 2, 3, 4, 5};
        std::shuffle(places.begin(), places.end(), rng);
        const int size = 1 + Pick(rng, 4);
        std::vector<int32_t> party(4, -1), positions(4, -1);
        for (int k = 0; k < size; ++k) {
            party[k] = characters[k];
            positions[k] = places[k];
        }
        const std::vector<int32_t> sampled = Monsters();
        std::vector<int32_t> monsters(kBtlEnemySlots, -1);
        const int foes = 1 + Pick(rng, kBtlEnemySlots);
        for (int f = 0; f < foes; ++f) monsters[Pick(rng, kBtlEnemySlots)] = sampled[Pick(rng, static_cast<int>(sampled.size()))];
        if (std::count(monsters.begin(), monsters.end(), -1) == kBtlEnemySlots) monsters[0] = sampled[0];
        const int32_t anmSkip = Pick(rng, 2);
        std::ostringstream lineup;
        lineup << "seed " << seed << ": AnmSkip " << anmSkip << ", characters";
        for (int k = 0; k < size; ++k) lineup << ' ' << party[k] << '@' << positions[k];
        lineup << ", monsters";
        for (int32_t m : monsters) lineup << ' ' << m;
        SCOPED_TRACE(lineup.str());

        const uint32_t clock = 90000 + static_cast<uint32_t>(Pick(rng, 100000));
        ASSERT_TRUE(StartBattle(party, positions, monsters, 0, clock, seed, [&] {
            for (int k = 0; k < size; ++k) Shape(rng, party[k]);
            for (int32_t i = 0; i < kStockItemCount; ++i) SetItemCount(i, Chance(rng, 40) ? Pick(rng, 6) : 0);
            AddMoney(Pick(rng, 50000) - GetMoney());
        })) << "the battle reached its commands";
        if (frames_) {
            // The cave's background under the frames compared, as the field hands it over.
            ASSERT_EQ(PacLoadBmp("mapdata.pac", "sbtl01.bmp", &BtlRecord().Background), 1);
            BtlDrawRestoreWhole(restoreWhole_);
        }
        AnmSkip = anmSkip;
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
            if (!BtlEnemyPresent(e)) continue;
            BtlEnemySlot& s = *BtlEnemy(e);
            s.MaxHp = std::min(s.MaxHp, 30 + Pick(rng, 500));
            s.Hp = 1 + Pick(rng, s.MaxHp);
            s.Mp = std::min(s.Mp, s.MaxMp);
        }

        std::array<int32_t, kStockItemCount> planned{};
        battlefix::Holdings before = battlefix::TakeHoldings();
        std::string what;
        int rounds = 0, frames = 0;
        testing::AssertionResult gauges = testing::AssertionSuccess();
        for (;;) {
            const int32_t step = BtlRecord().BattleStep;
            if (step == kStepInput) {
                if (rounds > 0) ExpectRoundKept(before, planned);
                if (rounds == kMaxRounds || HasFailure() != failedBefore) {
                    std::printf("%s: %d rounds, left at the round cap\n", lineup.str().c_str(), rounds);
                    return;
                }
                ++rounds;
                frames = 0;
                before = battlefix::TakeHoldings();
                EnterRound(rng, planned, &what);
                continue;
            }
            if (BattleOver(step)) break;
            if (++frames > kRoundFrameCap) {
                ADD_FAILURE() << "round " << rounds << " (" << what << ") did not end: step " << step
                              << ", queue position " << BtlRecord().TurnQueue.QueuePos << "; "
                              << battlefix::RoundSettled().message();
                return;
            }
            if (step == battlefix::kRoundStep) {
                // The round step's frame, with the checks at the moment the
                // round is over, before the next round's reset.
                battlefix::RoundFrame();
                if (BtlRoundFinished()) {
                    EXPECT_TRUE(battlefix::RoundSettled()) << "round " << rounds << " (" << what << ")";
                    BtlMain();
                } else if (BtlGlobals().EventRequest != 0 || BtlGlobals().ForcedEnd != 0) {
                    BtlMain();
                }
            } else {
                BtlMain();
            }
            if (frames_) frames_->push_back(FrameHash());
            if (gauges) {
                gauges = battlefix::GaugesInRange();
                EXPECT_TRUE(gauges) << "round " << rounds << " (" << what << ")";
            }
        }
        const int32_t step = BtlRecord().BattleStep;
        if (step == kStepResults) {
            ExpectVictoryPaid(before, planned);
        } else {
            ExpectRoundKept(before, planned);
        }
        std::printf("%s: %d rounds, ended at step %d\n", lineup.str().c_str(), rounds, step);
    }

    // No money moved; each item went down by no more than the round's
    // commands of it planned.
    static void ExpectRoundKept(const battlefix::Holdings& before, const std::array<int32_t, kStockItemCount>& planned) {
        const battlefix::Holdings after = battlefix::TakeHoldings();
        EXPECT_EQ(after.money, before.money) << battlefix::HoldingsChange(before, after);
        for (int32_t i = 0; i < kStockItemCount; ++i) {
            const int32_t spent = before.items[i] - after.items[i];
            EXPECT_TRUE(spent >= 0 && spent <= planned[i])
                << "item " << i << ": " << spent << " gone, " << planned[i] << " commanded; "
                << battlefix::HoldingsChange(before, after);
        }
    }
    // The victory paid its result's money and items, on top of what the
    // last round's commands spent.
    static void ExpectVictoryPaid(const battlefix::Holdings& before, const std::array<int32_t, kStockItemCount>& planned) {
        const battlefix::Holdings after = battlefix::TakeHoldings();
        const BtlResultRecord& r = BtlGlobals().Result;
        EXPECT_EQ(after.money - before.money, r.Money) << battlefix::HoldingsChange(before, after);
        std::array<int32_t, kStockItemCount> paid{};
        for (int i = 0; i < kBtlResultItems; ++i)
            if (r.Items[i] >= 0 && r.Items[i] < kStockItemCount) paid[r.Items[i]] += r.Counts[i];
        for (int32_t i = 0; i < kStockItemCount; ++i) {
            const int32_t spent = before.items[i] + paid[i] - after.items[i];
            EXPECT_TRUE(spent >= 0 && spent <= planned[i])
                << "item " << i << ": " << paid[i] << " won, " << spent << " gone, " << planned[i] << " commanded; "
                << battlefix::HoldingsChange(before, after);
        }
    }
};

// The number of battles CI plays, or SQ2_RANDOM_BATTLES; SQ2_RANDOM_SEED=n
// starts from seed n (and plays it alone unless SQ2_RANDOM_BATTLES names a
// later last seed).
int Battles() {
    const char* n = std::getenv("SQ2_RANDOM_BATTLES");
    if (n && std::atoi(n) > 0) return std::atoi(n);
    return std::getenv("SQ2_RANDOM_SEED") ? 0 : kCiBattles;
}
int FirstSeed() {
    const char* n = std::getenv("SQ2_RANDOM_SEED");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 1;
}

// The seeds that found faults, played in every run. (They name battles of
// the draws above: a change to how a battle is drawn makes them other
// battles, and they are to be found again.)
constexpr uint32_t kKeptSeeds[] = {
    201,  // character 2's technique 25 with AnmSkip 0 waited for ever on its op 33
    255,  // character 5's great fireball (AnmSkip 1): a late fragment's reaction overwrote enemy 3's
          // attack on member 1, whose mark then stayed
    263,  // character 2's technique 25 with AnmSkip 0, alone in the party
    302,  // character 2's technique 23 with AnmSkip 0
};

TEST_F(RandomBattlesTest, KeptSeedsPlayToTheirEnd) {
    for (uint32_t seed : kKeptSeeds) PlayBattle(seed);
}

// The round frames that put back only what their drawers wrote over the
// background show the same frames, every one of them, as those that copy the
// whole background each frame: whole battles with their spells, techniques,
// items, ray bursts, events, windows, panels sliding and fading.
TEST_F(RandomBattlesTest, FramesAreTheSameWithTheBackgroundCopiedWhole) {
    for (uint32_t seed : {3u, 7u, 12u, 201u, 255u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::vector<uint64_t> kept, whole;
        frames_ = &kept;
        restoreWhole_ = 0;
        PlayBattle(seed);
        frames_ = &whole;
        restoreWhole_ = 1;
        PlayBattle(seed);
        frames_ = nullptr;
        restoreWhole_ = 0;
        ASSERT_EQ(kept.size(), whole.size());
        EXPECT_GT(kept.size(), 100u);
        const auto differ = std::mismatch(kept.begin(), kept.end(), whole.begin());
        EXPECT_TRUE(differ.first == kept.end()) << "frame " << differ.first - kept.begin() << " differs";
    }
    BtlDrawRestoreWhole(0);
}

TEST_F(RandomBattlesTest, SeededBattlesPlayToTheirEnd) {
    std::vector<int> failed;
    const int last = std::max(FirstSeed(), Battles());
    for (int seed = FirstSeed(); seed <= last; ++seed) {
        const bool before = HasFailure();
        PlayBattle(static_cast<uint32_t>(seed));
        if (HasFailure() && !before) failed.push_back(seed);
    }
    std::ostringstream seeds;
    for (int s : failed) seeds << ' ' << s;
    EXPECT_TRUE(failed.empty()) << "the seeds that failed:" << seeds.str();
}

}  // namespace
