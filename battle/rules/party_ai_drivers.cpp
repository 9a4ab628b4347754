// The mixed modes of the automatic battle: member after member the best
// attack, spell and technique are weighed against the round's plan, the
// winner is entered and the plan lowered by what it is expected to do. Three
// are entries of the command menu's strategy list; the fourth commands an
// AI-controlled battle's party after the characters' healing rules.
#include "battle/battle_diag.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "battle/rules/party_ai.h"
#include "battle/rules/rules_status.h"
#include "game/magic.h"
#include "game/party.h"

namespace {

// Which candidates a driver weighs.
enum class Weigh : uint8_t { Spell, Technique, Both };

struct Magic {
    BtlAiPick pick;
    bool spell;  // a spell, else a technique
};

// The spell or technique that wins between the two found (at least one).
Magic ChooseMagic(int32_t c, const BtlAiPick& spell, const BtlAiPick& technique) {
    if (technique.Id < 0) return {spell, true};
    if (spell.Id < 0) return {technique, false};
    // An equal score goes to the spell only when it costs strictly less.
    const bool spellWins = spell.Score > technique.Score ||
                           (spell.Score == technique.Score && GetSpellMpCost(spell.Id) < GetTechSpCost(c, technique.Id));
    return spellWins ? Magic{spell, true} : Magic{technique, false};
}

// Decides, enters and plans the command of the member at `position`.
void CommandMember(int32_t position, int32_t slot, int32_t c, Weigh weigh, BtlAutoPlan& plan) {
    const BtlAiAttack attack = BtlAiBestAttack(position, plan);
    BtlAiPick none = BtlAiNoUse();
    none.Score = 0;
    const BtlAiPick spell = weigh != Weigh::Technique ? BtlAiBestSpell(position, plan) : none;
    const BtlAiPick technique = weigh != Weigh::Spell ? BtlAiBestTechnique(position, plan) : none;
    if (spell.Id < 0 && technique.Id < 0) {
        if (attack.Target < 0) {
            BtlCmdSetGuard(slot);
            return;
        }
        BtlCmdSet(slot, attack.Target);
        BtlAutoPlanAttack(plan, attack.Target, attack.Damage);
        return;
    }
    const Magic magic = ChooseMagic(c, spell, technique);
    // Equal values go to the attack.
    if (attack.Target >= 0 && magic.pick.Score <= attack.Damage) {
        BtlCmdSet(slot, attack.Target);
        BtlAutoPlanAttack(plan, attack.Target, attack.Damage);
        return;
    }
    if (magic.spell) {
        BtlCmdSetSpell(slot, magic.pick.Id, magic.pick.Target);
    } else {
        BtlCmdSetTechnique(slot, magic.pick.Id, magic.pick.Target);
    }
    BtlAutoPlanMagic(plan, magic.pick);
}

void Drive(Weigh weigh, bool healFirst) {
    BtlAutoPlan plan = BtlAutoPlanStart();
    for (int32_t p = 0; p < kBtlFormationPositions; ++p) {
        const int32_t slot = GetOrderSlot(p);
        if (!BtlMemberPresent(slot)) continue;
        const int32_t c = GetPartyMember(slot);
        if (!CharCanMove(c)) continue;
        // A member the healing rules command leaves the plan as it is.
        if (healFirst && BtlAiHealRules(p)) continue;
        CommandMember(p, slot, c, weigh, plan);
    }
}

// ---- Healing rules ------------------------------------------------------------------------------

constexpr int32_t kLowPercent = 50;
// The status character 3's own technique 4 gives.
constexpr int32_t kOwnWard = 13;
constexpr int32_t kFullPercent = 100;

// The party's HP as the rules read it.
struct PartyHp {
    int32_t percent[kBtlPartySlots];
    int32_t low;  // slots below kLowPercent
};
PartyHp ReadPartyHp() {
    PartyHp h{};
    for (int32_t k = 0; k < kBtlPartySlots; ++k) {
        h.percent[k] = BtlAiHpPercent(k);
        h.low += h.percent[k] < kLowPercent;
    }
    return h;
}

// The first slot below 100 %, replaced only by a strictly lower one; -1 none.
int32_t LowestSlot(const PartyHp& h) {
    int32_t best = -1;
    for (int32_t k = 0; k < kBtlPartySlots; ++k)
        if (h.percent[k] < kFullPercent && (best < 0 || h.percent[k] < h.percent[best])) best = k;
    return best;
}

// One step of a character's rule.
enum class When : uint8_t {
    StatusOff,   // party status `arg` of the member's slot has no rounds left
    OwnHpAtMost, // the member's own HP percentage is at most `arg`
    LowAtLeast,  // at least `arg` slots below 50 %
};
enum class On : uint8_t { Self, Party, Lowest };
struct HealStep {
    int32_t character;
    bool technique;  // else a spell
    int32_t id;
    On on;
    When when;
    int32_t arg;
    bool stop;  // the rule ends once this step has entered its command
};
// In order; a character's steps follow each other.
constexpr HealStep kHealSteps[] = {
    {0, true, 5, On::Self, When::OwnHpAtMost, 30, true},
    {0, true, 8, On::Self, When::StatusOff, BtlStatus::Evasion, false},
    {2, true, 6, On::Self, When::StatusOff, BtlStatus::Might, false},
    {3, true, 4, On::Self, When::StatusOff, kOwnWard, true},
    {3, false, 19, On::Party, When::LowAtLeast, 2, true},
    {3, false, 18, On::Lowest, When::LowAtLeast, 1, false},
    {4, true, 7, On::Self, When::StatusOff, BtlStatus::Fury, false},
    {5, true, 6, On::Party, When::StatusOff, BtlStatus::FireGuard, false},
    // A spell step replaces the technique of the first.
    {9, true, 2, On::Self, When::StatusOff, BtlStatus::Transcend, false},
    {9, false, 19, On::Party, When::LowAtLeast, 2, true},
    {9, false, 18, On::Lowest, When::LowAtLeast, 1, false},
};

bool Affordable(const HealStep& step) {
    const int32_t c = step.character;
    if (step.technique) return IsTechKnown(c, step.id) && GetTechSpCost(c, step.id) <= GetCharSp(c);
    return IsSpellKnown(c, step.id) && GetSpellMpCost(step.id) <= GetCharMp(c);
}

bool Applies(const HealStep& step, int32_t slot, const PartyHp& h) {
    switch (step.when) {
        case When::StatusOff: return !BtlPartyStatusRead(slot, step.arg).On;
        case When::OwnHpAtMost: return h.percent[slot] <= step.arg;
        case When::LowAtLeast: return h.low >= step.arg;
    }
    return false;
}

}  // namespace

void BtlAutoAttackOrSpell() { Drive(Weigh::Spell, false); }
void BtlAutoAttackOrTechnique() { Drive(Weigh::Technique, false); }
void BtlAutoAny() { Drive(Weigh::Both, false); }
void BtlAutoFull() { Drive(Weigh::Both, true); }

void BtlAutoPlanMagic(BtlAutoPlan& plan, const BtlAiPick& pick) {
    const int32_t t = pick.Target;
    if (t >= 0 && t < kBtlEnemySlots) {
        plan.Targeted[t] = 1;
        plan.HpLeft[t] -= pick.Score;
        return;
    }
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        if (plan.Targeted[e] == -1) continue;
        const bool back = e >= kBtlFrontRow;
        bool hit = false;
        switch (t) {
            case BTL_TARGET_ALL_ENEMIES: hit = true; break;
            case BTL_TARGET_FRONT_ROW: hit = !back; break;
            case BTL_TARGET_BACK_ROW: hit = back; break;
            case BTL_TARGET_COLUMN_0:
            case BTL_TARGET_COLUMN_0 + 1:
            case BTL_TARGET_COLUMN_0 + 2: hit = e % kBtlFrontRow == t - BTL_TARGET_COLUMN_0; break;
            // A back slot counts once the front one is down by this pass.
            case BTL_TARGET_SPECIAL: hit = !back || plan.HpLeft[e - kBtlFrontRow] < 1; break;
            default: break;
        }
        if (!hit) continue;
        // Slots the score did not count have no amount: they are only marked.
        plan.Targeted[e] = 1;
        plan.HpLeft[e] -= pick.Amounts[e];
    }
}

int32_t BtlAiHpPercent(int32_t slot) {
    if (!BtlMemberPresent(slot)) return kFullPercent;
    const int32_t c = GetPartyMember(slot);
    const int32_t max = GetCharMaxHp(c);
    // A maximum of 0 counts as whole rather than dividing by it.
    if (GetCharStatus(c, COND_KNOCKED_OUT) || max <= 0) return kFullPercent;
    return static_cast<int32_t>(static_cast<int64_t>(GetCharHp(c)) * kFullPercent / max);
}

int32_t BtlAiHealRules(int32_t position) {
    if (position < 0 || position >= kBtlFormationPositions) {
        BtlReportFault(BtlFault::BadArgument, "healing rules: formation position %d", position);
        return 0;
    }
    const int32_t slot = GetOrderSlot(position);
    if (!BtlMemberPresent(slot)) return 0;
    const int32_t c = GetPartyMember(slot);
    const PartyHp h = ReadPartyHp();
    int32_t entered = 0;
    for (const HealStep& step : kHealSteps) {
        if (step.character != c || !Affordable(step) || !Applies(step, slot, h)) continue;
        const int32_t target = step.on == On::Self ? slot : step.on == On::Party ? BTL_TARGET_ALL_PARTY : LowestSlot(h);
        if (step.technique) {
            BtlCmdSetTechnique(slot, step.id, target);
        } else {
            BtlCmdSetSpell(slot, step.id, target);
        }
        entered = 1;
        if (step.stop) break;
    }
    return entered;
}
