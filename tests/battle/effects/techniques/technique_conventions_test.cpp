// The conventions every technique script keeps, checked over every built
// case of both dispatch tables in both AnmSkip settings, on one standard
// stage with the draws fixed by seed (a case whose builders are still
// stand-ins is skipped, so each case joins the check as it is built). Each
// build collects the actor's script, the scripts it wrote into other
// members' buffers (the duo partners) and the scripts of the impacts its op
// 130 rows build. One test per convention:
// - exactly one result row (op 216 / 217) in the actor's script; none in a
//   partner's, none in technique 22's second and third rounds;
// - the cursor left on the op 15, op 9 before it (op 10 in a partner's);
// - an op 130 exactly when the impact table has the case;
// - every tint request raised is lowered in the same script (technique 91's
//   by its impact);
// - full and short take the same draws and write the same state rows
//   (the duos' hold on the partner, status 21 of technique 61 and 22 of
//   70, only in their full forms);
// - a linked impact ends with one op 17 directly before its op 15 (impact
//   42's first object with op 17, op 2, op 64, op 15; short op 17, op 2, op
//   15);
// - no script passes row 255 and no row names slot -1.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_interp.h"
#include "battle/effects/technique_effects.h"
#include "battle/effects/techniques/technique_dispatch.h"
#include "battle/effects/techniques/technique_fixture.h"
#include "battle/rules/battle_rules.h"
#include "engine/random.h"
#include "support/draws.h"

namespace {

using techfix::TechniqueTest;

// ---- The listed exceptions -------------------------------------------------------------------

// Technique 22 builds no result row in its second and third rounds (status
// 20's rounds 2 and 1 left).
constexpr int32_t kRoundsTechnique = 22, kRoundStatus = 20;
constexpr int32_t kLaterRounds[] = {2, 1};
// A tint request its actor raises and its full impact lowers.
struct TintHandOver {
    int32_t Id, Request;
};
constexpr TintHandOver kTintHandOvers[] = {{91, 9}};
// A status row only the full form writes: the duos' hold on the partner
// (the short forms write no partner rows).
struct FullOnlyStatus {
    int32_t Id, Entry;
};
constexpr FullOnlyStatus kFullOnlyStatuses[] = {{61, 21}, {70, 22}};
// The closing rows of impact 42's first object.
const std::vector<int> kImpact42Full = {17, 2, 64, 15}, kImpact42Short = {17, 2, 15};

// ---- The collected build ---------------------------------------------------------------------

struct Collected {
    int32_t Object = -1;  // battle object
    int32_t Start = 0;
    std::vector<BtlCommand> Rows;  // through the op 15 (or the buffer's end)
    bool Ended() const { return !Rows.empty() && Rows.back().Opcode == 15; }
};
struct Built {
    int32_t Id = 0;
    bool Full = true;
    int32_t Cursor = 0;
    Collected Actor;
    std::vector<Collected> Partners;
    std::vector<Collected> Impacts;
    int32_t Linked = -1;  // the effect slot the actor's LinkObj names after its impacts, -1 none
    uint32_t DrawState = 0;
    bool LaterRound = false;  // technique 22 in its second or third round
    std::string What() const { return "technique " + std::to_string(Id) + (Full ? " full" : " short"); }
};

constexpr int32_t kActorSlot = 0, kStart = 5;

// A target code of the case's class, and the TargetList the turn executor
// fills for it (all six enemies standing, a party of four).
int32_t CodeOf(BtlTecTargets t) {
    switch (t) {
        case BtlTecTargets::OneEnemy: return 0;
        case BtlTecTargets::AllEnemies: return BTL_TARGET_ALL_ENEMIES;
        case BtlTecTargets::Row: return BTL_TARGET_FRONT_ROW;
        case BtlTecTargets::RowOrAll: return BTL_TARGET_FRONT_ROW;
        case BtlTecTargets::Column: return BTL_TARGET_COLUMN_0 + 1;
        case BtlTecTargets::FrontMost: return BTL_TARGET_SPECIAL;
        case BtlTecTargets::Member: return kActorSlot;
        case BtlTecTargets::MemberOrParty: return kActorSlot;
        case BtlTecTargets::Party: return BTL_TARGET_ALL_PARTY;
    }
    return 0;
}
std::vector<int32_t> ListOf(int32_t code) {
    if (code >= 0 && code < kBtlEnemySlots) return {code};
    if (code == BTL_TARGET_ALL_ENEMIES) return {0, 1, 2, 3, 4, 5};
    if (code == BTL_TARGET_FRONT_ROW || code == BTL_TARGET_SPECIAL) return {0, 1, 2};
    if (code == BTL_TARGET_BACK_ROW) return {3, 4, 5};
    if (code >= BTL_TARGET_COLUMN_0 && code < BTL_TARGET_SPECIAL) return {code - 10, code - 7};
    return {0, 1, 2, 3};
}

// The rows of a buffer from `from` through its op 15.
Collected ScriptOf(int32_t object, int32_t from) {
    Collected s;
    s.Object = object;
    s.Start = from;
    const BtlCommandBuffer& b = *BtlObjectBuffer(object);
    for (int32_t r = from; r < kBtlCommandRows; ++r) {
        s.Rows.push_back(b.Row(r));
        if (s.Rows.back().Opcode == 15) break;
    }
    return s;
}
std::vector<const Collected*> AllScripts(const Built& b) {
    std::vector<const Collected*> all = {&b.Actor};
    for (const Collected& s : b.Partners) all.push_back(&s);
    for (const Collected& s : b.Impacts) all.push_back(&s);
    return all;
}
// How many of the collected rows have any of the opcodes `ops`.
int CountAny(const Collected& s, std::initializer_list<int> ops) {
    return static_cast<int>(std::count_if(s.Rows.begin(), s.Rows.end(), [&](const BtlCommand& c) {
        return std::find(ops.begin(), ops.end(), c.Opcode) != ops.end();
    }));
}

// The rows that change the battle's state, as text. Impacts also count
// their reactions and the generic effects other than the afterimages and
// sprite bursts (where they start aside: the short forms start them at 0).
bool StateRow(const BtlCommand& c, bool impact) {
    const int op = c.Opcode;
    if ((op >= 133 && op <= 138) || op == 141 || (op >= 145 && op <= 147) || op == 153 || (op >= 156 && op <= 163))
        return true;
    if (!impact) return false;
    if (op == 98 || op == 99 || op == 114) return true;
    return op == 127 && c.Args[6] != 16 && c.Args[6] != 38 && c.Args[6] != 65;
}
std::vector<std::string> StateRows(const Built& b) {
    std::vector<std::string> out;
    const auto add = [&](const Collected& s, bool impact) {
        for (const BtlCommand& c : s.Rows) {
            if (!StateRow(c, impact)) continue;
            bool fullOnly = false;
            for (const FullOnlyStatus& f : kFullOnlyStatuses)
                fullOnly |= f.Id == b.Id && c.Opcode == 161 && c.Args[1] == f.Entry;
            if (fullOnly) continue;
            // Where a generic effect starts is the full form's own.
            BtlCommand shown = c;
            if (shown.Opcode == 127) shown.Args[0] = shown.Args[1] = shown.Args[2] = 0;
            out.push_back(battlefix::DisassembleRow(0, shown));
        }
    };
    add(b.Actor, false);
    for (const Collected& s : b.Partners) add(s, false);
    for (const Collected& s : b.Impacts) add(s, true);
    return out;
}

// The argument that names a party or enemy slot, by opcode (1-based); 0 none.
int SlotArg(const BtlCommand& c) {
    switch (c.Opcode) {
        case 39: case 67: case 68: case 74: case 98: case 99: case 100: case 114: case 119: case 135: case 136:
        case 138: case 153: case 156: case 158: case 159: case 160: case 161: case 163: case 167: case 245:
            return c.Opcode == 160 ? 0 : 1;
        case 141: case 145: case 146: case 147: case 149: case 151: return 4;
        case 124: case 127: {
            static const std::set<int32_t> kSlotKinds = {29, 30, 32, 38, 39, 40, 41, 42, 43, 46, 65};
            return kSlotKinds.count(c.Args[6]) ? 6 : 0;
        }
        default: return 0;
    }
}

class TechniqueConventionsTest : public TechniqueTest {
protected:
    // The standard stage: the case's character in party slot 0 at formation
    // position 0, its partner (characters 6 and 7 for each other) or other
    // members in slots 1-3, monster 0 in all six enemy slots, every
    // technique at level 0.
    void StageFor(int32_t character) {
        const int32_t partner = character == 6 ? 7 : character == 7 ? 6 : -1;
        std::vector<int32_t> party = {character};
        if (partner != -1) party.push_back(partner);
        for (int32_t c : {2, 1, 3, 0, 4, 5})
            if (party.size() < 4 && c != character && c != partner) party.push_back(c);
        SetEnemies({techfix::kMonster, techfix::kMonster, techfix::kMonster, techfix::kMonster, techfix::kMonster,
                    techfix::kMonster});
        SetPartyAt(party, {0, 1, 3, 4});
        for (int32_t c : party) {
            SetSkill(c, techfix::kHitValue);
            SetAttack(c, techfix::kAttack);
            for (int32_t t = 0; t < 10; ++t) Level(c, t, 0);
        }
        for (uint8_t& t : BtlRecord().Globals.Tint) t = kBtlNeutral;
    }

    // Builds case `c` in one setting from `seed`; `rounds22`: technique 22's
    // status 20 rounds left (0 for its first round).
    Built Build(const BtlTechniqueCase& c, bool full, uint32_t seed, int32_t rounds22 = 0) {
        Restart();
        Stage();
        const int32_t character = c.Id / 10, index = c.Id % 10;
        StageFor(character);
        if (rounds22 != 0) SetStatus(kActorSlot, kRoundStatus, 0, rounds22);
        const int32_t code = CodeOf(c.Targets);
        List(kActorSlot, {});
        const std::vector<int32_t> list = ListOf(code);
        for (size_t i = 0; i < list.size(); ++i)
            Rec(BtlPartyObject(kActorSlot)).ScriptVars[BtlVar::TargetList + i] = list[i];
        for (int32_t p = 0; p < kBtlPartySlots; ++p) {
            BtlClearBuffer(BtlPartyObject(p));
            Rec(BtlPartyObject(p)).ScriptPc = 0;
            Rec(BtlPartyObject(p)).LinkObj = -1;
        }
        Rec(BtlPartyObject(kActorSlot)).ScriptPc = kStart;
        SetAnmSkip(full ? 1 : 0);
        GameSrand(seed);

        Built b;
        b.Id = c.Id;
        b.Full = full;
        b.LaterRound = rounds22 != 0;
        b.Cursor = kStart;
        BtlTechniqueAction(kActorSlot, index, code, &b.Cursor, 0);
        b.Actor = ScriptOf(kActorSlot, Rec(BtlPartyObject(kActorSlot)).ScriptPc);
        for (int32_t p = 0; p < kBtlPartySlots; ++p)
            if (p != kActorSlot && !Free(BtlPartyObject(p))) b.Partners.push_back(ScriptOf(p, Rec(BtlPartyObject(p)).ScriptPc));
        for (const BtlCommand& row : b.Actor.Rows) {
            if (row.Opcode != 130) continue;
            bool wasFree[kBtlOneShotEffects];
            for (int32_t k = 0; k < kBtlOneShotEffects; ++k) wasFree[k] = Free(BtlEffectObject(k));
            Rec(BtlPartyObject(kActorSlot)).LinkObj = -1;
            BtlTecImpact(kActorSlot, row.Args[0], row.Args[1]);
            b.Linked = Rec(BtlPartyObject(kActorSlot)).LinkObj;
            for (int32_t k = 0; k < kBtlOneShotEffects; ++k)
                if (wasFree[k] && !Free(BtlEffectObject(k))) b.Impacts.push_back(ScriptOf(BtlEffectObject(k).Object, 0));
        }
        b.DrawState = GameRandState();
        return b;
    }

    // Every built actor case in both settings (and technique 22's later
    // rounds), each from the same seed, handed to `check`.
    template <class Check>
    void ForEachBuild(Check&& check) {
        const uint32_t seed = SeedForRolls({{100, techfix::kHit}});
        int built = 0;
        for (const BtlTechniqueCase& c : BtlTechniqueCases) {
            if (!c.Builders.Full) continue;
            ++built;
            for (const bool full : {true, false}) {
                const Built b = Build(c, full, seed);
                SCOPED_TRACE(b.What());
                check(b);
                if (c.Id != kRoundsTechnique) continue;
                for (int32_t rounds : kLaterRounds) {
                    const Built later = Build(c, full, seed, rounds);
                    SCOPED_TRACE(testing::Message() << "rounds left " << rounds);
                    check(later);
                }
            }
        }
        EXPECT_GE(built, 46) << "every case of characters 0-4 and 6 is built";
    }
};

TEST_F(TechniqueConventionsTest, ExactlyOneResultRow) {
    ForEachBuild([&](const Built& b) {
        EXPECT_EQ(CountAny(b.Actor, {216, 217}), b.LaterRound ? 0 : 1);
        for (const Collected& p : b.Partners) EXPECT_EQ(CountAny(p, {216, 217}), 0) << "partner " << p.Object;
    });
}

TEST_F(TechniqueConventionsTest, TheCursorEndsOnTheOp15AfterTheEnd) {
    ForEachBuild([&](const Built& b) {
        ASSERT_TRUE(b.Actor.Ended());
        const int32_t last = b.Actor.Start + static_cast<int32_t>(b.Actor.Rows.size()) - 1;
        EXPECT_EQ(b.Cursor, last);
        ASSERT_GE(b.Actor.Rows.size(), 2u);
        EXPECT_EQ(b.Actor.Rows[b.Actor.Rows.size() - 2].Opcode, 9);
        for (const Collected& p : b.Partners) {
            ASSERT_TRUE(p.Ended()) << "partner " << p.Object;
            ASSERT_GE(p.Rows.size(), 2u);
            EXPECT_EQ(p.Rows[p.Rows.size() - 2].Opcode, 10) << "partner " << p.Object;
        }
    });
}

TEST_F(TechniqueConventionsTest, AnImpactCallExactlyWhenTheImpactTableHasTheCase) {
    ForEachBuild([&](const Built& b) {
        const bool hasImpact = BtlFindTecImpactCase(b.Id / 10, b.Id % 10) != nullptr;
        EXPECT_EQ(CountAny(b.Actor, {130}), hasImpact ? 1 : 0);
        for (const Collected& p : b.Partners) EXPECT_EQ(CountAny(p, {130}), 0);
    });
}

TEST_F(TechniqueConventionsTest, EveryTintRequestRaisedIsLoweredInTheSameScript) {
    ForEachBuild([&](const Built& b) {
        const auto handedOver = [&](int32_t request) {
            return b.Full && std::any_of(std::begin(kTintHandOvers), std::end(kTintHandOvers),
                                         [&](const TintHandOver& h) { return h.Id == b.Id && h.Request == request; });
        };
        std::map<int32_t, int32_t> acrossImpact;
        for (const Collected* s : AllScripts(b)) {
            std::map<int32_t, int32_t> net;
            for (const BtlCommand& c : s->Rows)
                if (c.Opcode == 223) net[c.Args[0]] += c.Args[1];
            for (const auto& [request, delta] : net) {
                if (handedOver(request)) {
                    if (s == &b.Actor) {
                        EXPECT_EQ(delta, 1) << "the actor raises request " << request;
                    }
                    acrossImpact[request] += delta;
                    continue;
                }
                EXPECT_EQ(delta, 0) << "request " << request << ", object " << s->Object;
            }
        }
        for (const auto& [request, delta] : acrossImpact) EXPECT_EQ(delta, 0) << "request " << request << " not lowered by the impact";
    });
}

TEST_F(TechniqueConventionsTest, FullAndShortTakeTheSameDrawsAndWriteTheSameState) {
    const uint32_t seed = SeedForRolls({{100, techfix::kHit}});
    for (const BtlTechniqueCase& c : BtlTechniqueCases) {
        if (!c.Builders.Full) continue;
        const Built full = Build(c, true, seed);
        const Built shortForm = Build(c, false, seed);
        SCOPED_TRACE(full.What());
        EXPECT_EQ(DrawsBetween(seed, full.DrawState), DrawsBetween(seed, shortForm.DrawState));
        EXPECT_EQ(full.DrawState, shortForm.DrawState);
        EXPECT_EQ(StateRows(full), StateRows(shortForm));
    }
}

TEST_F(TechniqueConventionsTest, ALinkedImpactUnlinksRightBeforeItsEnd) {
    ForEachBuild([&](const Built& b) {
        if (b.Linked < 0) return;
        const auto linked = std::find_if(b.Impacts.begin(), b.Impacts.end(),
                                         [&](const Collected& s) { return s.Object == BtlEffectObject(b.Linked).Object; });
        ASSERT_NE(linked, b.Impacts.end()) << "the member links object " << b.Linked << ", which its impact did not take";
        ASSERT_TRUE(linked->Ended());
        EXPECT_EQ(CountAny(*linked, {17}), 1);
        std::vector<int> ending;
        for (const BtlCommand& c : linked->Rows) ending.push_back(c.Opcode);
        if (b.Id == 42) {
            const std::vector<int>& want = b.Full ? kImpact42Full : kImpact42Short;
            ASSERT_GE(ending.size(), want.size());
            EXPECT_EQ(std::vector<int>(ending.end() - static_cast<long>(want.size()), ending.end()), want);
            return;
        }
        ASSERT_GE(ending.size(), 2u);
        EXPECT_EQ(ending[ending.size() - 2], 17);
    });
}

TEST_F(TechniqueConventionsTest, NoScriptPassesTheLastRowOrNamesSlotMinusOne) {
    ForEachBuild([&](const Built& b) {
        for (const Collected* s : AllScripts(b)) {
            EXPECT_TRUE(s->Ended()) << "object " << s->Object << " has no op 15 by row 255";
            EXPECT_LE(s->Start + static_cast<int32_t>(s->Rows.size()), kBtlCommandRows);
            for (size_t i = 0; i < s->Rows.size(); ++i) {
                const int arg = SlotArg(s->Rows[i]);
                if (arg == 0) continue;
                EXPECT_NE(s->Rows[i].Args[arg - 1], -1)
                    << "object " << s->Object << ": " << battlefix::DisassembleRow(s->Start + static_cast<int32_t>(i), s->Rows[i]);
            }
        }
    });
}

}  // namespace
