// The spark, spawn, impact, amount, condition, status, marker and reward
// opcodes 117-170: where an action's outcome lands. Amounts come as
// arguments, put there by the list's builder (or copied by an impact builder
// from the amounts an amount command left). Each opcode goes on with its next
// command in the same frame.
//
// Pop-ups: form 0 a four-digit number, any other form a marker followed by
// the number, at the target's animation instance, in digit set a2. The
// number shown is a1 as the opcode runs, after any store-back.
#include <cstdint>

#include "battle/actions/battle_actions.h"
#include "battle/battle_builders.h"
#include "battle/battle_flow.h"
#include "battle/battle_op_args.h"
#include "battle/battle_opcodes.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "battle/rules/rules_status.h"
#include "battle/command_writer.h"
#include "battle/effects/item_effects.h"
#include "battle/effects/spell_effects.h"
#include "battle/effects/technique_effects.h"
#include "game/party.h"
#include "game/party_sprites.h"

namespace {

// Marker kinds for the builder table's Marker: 134 and 135 use the defeat kind, 136-138 the gone
// kind, and 139 the vanish kind.
constexpr int32_t kMarkerDefeat = 4;
constexpr int32_t kMarkerGone = 7;
constexpr int32_t kMarkerVanish = 8;
// Colour sets for the reward pop-ups: 169 shows experience in kExpColours and 170 shows money in
// kMoneyColours.
constexpr int32_t kExpColours = 1;
constexpr int32_t kMoneyColours = 0;
// Opcode 153 clears exactly these conditions. Opcodes 157 and 158 show or hide a mark only for a
// condition below this bound.
constexpr int32_t kMarkedConditions = 10;  // conditions 0-9 have a mark

// The sequence argument of the spawn commands is a 16-bit field.
int32_t Low16(int32_t v) { return v & 0xFFFF; }

// The first entry of the running object's target list. Opcodes 117, 118, 133, 134, 136, 137, 140,
// 165 and 166 take their target from here rather than from an argument.
int32_t T0(const BtlRunContext& c) { return c.rec->ScriptVars[BtlVar::TargetList]; }

// True when the member in this party slot has the knocked-out condition. Statuses also calls it
// for opcode 161 with a1 as the slot.
bool KnockedOut(int32_t slot) { return GetCharStatus(GetPartyMember(slot), COND_KNOCKED_OUT) != 0; }

// Both outputs are set to 0 before the lookup, so callers can pass x and y uninitialised.
void PartyPos(int32_t slot, int32_t* x, int32_t* y) {
    *x = *y = 0;
    BtlPartyInstancePos(slot, x, y);
}
void EnemyPos(int32_t e, int32_t* x, int32_t* y) {
    *x = *y = 0;
    BtlEnemyInstancePos(e, x, y);
}

// The number pop-up (a1 in digit set a2, form a3) at a position.
void PopUp(const BtlRunContext& c, int32_t x, int32_t y) {
    const BtlBuilders& b = BtlBuilderTable();
    // Only form 0 gives the four-digit number. Any other a3, negative included, gives the marker
    // form.
    if (c.Arg(3) == 0) {
        b.DamageNumber4(x, y, c.Arg(1), c.Arg(2));
    } else {
        b.MarkerNumber(x, y, c.Arg(1), c.Arg(2));
    }
}

// ---- Sparks, spawns, impacts ---------------------------------------------------------------

BtlFlow Spark(BtlRunContext& c) {
    // The spark kind defaults to a1. Opcodes 119 and 120 use a1 as the slot, so their kind moves
    // to a2; opcode 121 uses a1 and a2 as the position, so its kind moves to a3.
    int32_t x = 0, y = 0, kind = c.Arg(1);
    switch (c.cmd->Opcode) {
        case 117:
            // A target that fails the slot check spawns no spark, but the list still moves on to
            // its next command.
            if (!BtlOpEnemySlot(c, T0(c))) return BtlNext(c);
            EnemyPos(T0(c), &x, &y);
            break;
        case 118:
            if (!BtlOpPartySlot(c, T0(c))) return BtlNext(c);
            PartyPos(T0(c), &x, &y);
            break;
        case 119:
            if (!BtlOpEnemySlot(c, c.Arg(1))) return BtlNext(c);
            EnemyPos(c.Arg(1), &x, &y);
            kind = c.Arg(2);
            break;
        case 120:
            if (!BtlOpPartySlot(c, c.Arg(1))) return BtlNext(c);
            PartyPos(c.Arg(1), &x, &y);
            kind = c.Arg(2);
            break;
        default:  // 121
            x = c.Arg(1);
            y = c.Arg(2);
            kind = c.Arg(3);
            break;
    }
    BtlBuilderTable().HitSpark(x, y, kind);
    return BtlNext(c);
}

BtlFlow Spawn(BtlRunContext& c) {
    const int32_t i = c.index;
    switch (c.cmd->Opcode) {
        case 122:
            // The sequence is masked to its low 16 bits, so an a5 of 0x12345 spawns sequence
            // 0x2345.
            BtlSpawnSpriteAt(c.Arg(1), c.Arg(2), c.Arg(3), c.Arg(4), Low16(c.Arg(5)), c.Arg(6), c.Arg(7), c.Arg(8));
            break;
        case 123:
            BtlSpawnSpriteAtBattler(i, c.Arg(1), c.Arg(2), c.Arg(3), c.Arg(4), Low16(c.Arg(5)), c.Arg(6), c.Arg(7),
                                    c.Arg(8));
            break;
        case 125:
            BtlSpawnSpriteAtEffect(i, c.Arg(1), c.Arg(2), c.Arg(3), c.Arg(4), Low16(c.Arg(5)), c.Arg(6), c.Arg(7),
                                   c.Arg(8));
            break;
        case 126:
            BtlSpawnSpriteAfterEffect(i, c.Arg(1), c.Arg(2), c.Arg(3), c.Arg(4), Low16(c.Arg(5)), c.Arg(6),
                                      c.Arg(7), c.Arg(8));
            break;
        // The impact builders receive the running object's index with a1 and a2 (and a3 for 129).
        // They copy the amounts an amount command left into the list.
        case 128: BtlSpellImpact(i, c.Arg(1), c.Arg(2)); break;
        case 129: BtlEnemySpellImpact(i, c.Arg(1), c.Arg(2), c.Arg(3)); break;
        case 130: BtlTecImpact(i, c.Arg(1), c.Arg(2)); break;
        case 131: BtlEnemySkillImpact(i, c.Arg(1), c.Arg(2)); break;
        case 132: BtlItemImpact(i, c.Arg(1), c.Arg(2)); break;
        // The dispatcher sends only 122-132 here, so the default handles exactly 124 and 127.
        default:  // 124, 127
            BtlGenericEffect(i, c.Arg(1), c.Arg(2), c.Arg(3), c.Arg(4), c.Arg(5), c.Arg(6), c.Arg(7), c.Arg(8));
            break;
    }
    return BtlNext(c);
}

// ---- Amounts ---------------------------------------------------------------------------------

// An enemy gauge lowered by n, not below 0.
void Lower(int32_t* gauge, int32_t n) {
    // Example: a gauge of 30 lowered by 50 gives -20, which is stored as 0.
    const int32_t v = BtlSatAdd(*gauge, BtlSatNeg(n));
    *gauge = v < 0 ? 0 : v;
}

// 133, 141-143: a pop-up at the enemy and one of its gauges lowered.
BtlFlow EnemyLoss(BtlRunContext& c) {
    const int32_t op = c.cmd->Opcode;
    // Opcode 133 takes the enemy from the target list; opcodes 141-143 take it from a4.
    const int32_t e = op == 133 ? T0(c) : c.Arg(4);
    if (!BtlOpEnemySlot(c, e)) return BtlNext(c);
    BtlEnemySlot& s = *BtlEnemy(e);
    int32_t x, y;
    EnemyPos(e, &x, &y);
    // The pop-up shows a1 before the gauge is lowered. Opcode 142 lowers MP, 143 lowers
    // SkillsLeft, and 133 and 141 lower HP.
    PopUp(c, x, y);
    Lower(op == 142 ? &s.Mp : op == 143 ? &s.SkillsLeft : &s.Hp, c.Arg(1));
    return BtlNext(c);
}

// 134-139: a marker and the target's HP gone.
BtlFlow Defeat(BtlRunContext& c) {
    struct Row {
        int32_t op;
        bool party, fromT0;
        int32_t marker;
    };
    static constexpr Row kRows[] = {
        {134, false, true, kMarkerDefeat}, {135, false, false, kMarkerDefeat}, {136, false, true, kMarkerGone},
        {137, true, true, kMarkerGone},    {138, false, false, kMarkerGone},   {139, false, false, kMarkerVanish},
    };
    // Every opcode the dispatcher routes here (134-139) has a row in kRows, so r is found before
    // it is read.
    const Row* r = nullptr;
    for (const Row& row : kRows) {
        if (row.op == c.cmd->Opcode) r = &row;
    }
    const int32_t slot = r->fromT0 ? T0(c) : c.Arg(1);
    if (r->party ? !BtlOpPartySlot(c, slot) : !BtlOpEnemySlot(c, slot)) return BtlNext(c);
    int32_t x, y;
    if (r->party) {
        PartyPos(slot, &x, &y);
    } else {
        EnemyPos(slot, &x, &y);
    }
    BtlBuilderTable().Marker(x, y, r->marker);
    if (r->party) {
        const int32_t member = GetPartyMember(slot);
        // A member's HP reaches 0 by adding the negative of its current HP. An enemy's HP is
        // written as 0 directly.
        AddCharHp(member, BtlSatNeg(GetCharHp(member)));
    } else {
        BtlEnemy(slot)->Hp = 0;
    }
    return BtlNext(c);
}

// 140, 144-146: a pop-up at the member and its HP or MP lowered.
BtlFlow MemberLoss(BtlRunContext& c) {
    const int32_t op = c.cmd->Opcode;
    // Opcode 140 takes the member from the target list; opcodes 144-146 take it from a4. Opcode
    // 146 lowers MP; 140, 144 and 145 lower HP.
    const int32_t slot = op == 140 ? T0(c) : c.Arg(4);
    if (!BtlOpPartySlot(c, slot)) return BtlNext(c);
    int32_t x, y;
    PartyPos(slot, &x, &y);
    PopUp(c, x, y);
    const int32_t member = GetPartyMember(slot);
    if (op == 146) {
        AddCharMp(member, BtlSatNeg(c.Arg(1)));
    } else {
        AddCharHp(member, BtlSatNeg(c.Arg(1)));
    }
    return BtlNext(c);
}

// a1 of the running command becomes 0, so a later pass over it shows 0 too.
void ZeroAmount(BtlRunContext& c) { BtlSetRowArg(BtlBattleObject(c.object), c.rec->ScriptPc, 1, 0); }

// 147, 149, 151, 152: a member's gauge raised; 152 revives.
BtlFlow MemberGain(BtlRunContext& c) {
    const int32_t op = c.cmd->Opcode;
    const int32_t slot = c.Arg(4);
    if (!BtlOpPartySlot(c, slot)) return BtlNext(c);
    const int32_t member = GetPartyMember(slot);
    // Opcode 152 revives a knocked-out member. On a member who is standing, its amount is zeroed
    // instead. Opcodes 147, 149 and 151 zero the amount for a knocked-out member.
    if (op == 152) {
        if (KnockedOut(slot)) {
            ClearCharStatus(member, COND_KNOCKED_OUT);
        } else {
            ZeroAmount(c);
        }
    } else if (KnockedOut(slot)) {
        ZeroAmount(c);
    }
    int32_t x, y;
    PartyPos(slot, &x, &y);
    PopUp(c, x, y);
    // a1 is read after the store-back, so when ZeroAmount ran, both the pop-up and the gain use 0.
    const int32_t n = c.Arg(1);
    // Opcode 149 raises MP, 151 raises SP, and 147 and 152 raise HP.
    if (op == 149) {
        AddCharMp(member, n);
    } else if (op == 151) {
        AddCharSp(member, n);
    } else {
        AddCharHp(member, n);
    }
    return BtlNext(c);
}

// 148, 150: an enemy's HP or MP raised, with no upper bound here (the amount
// commands cap healing before it gets here).
BtlFlow EnemyGain(BtlRunContext& c) {
    const int32_t e = c.Arg(4);
    if (!BtlOpEnemySlot(c, e)) return BtlNext(c);
    BtlEnemySlot& s = *BtlEnemy(e);
    // An enemy at HP 0 gets its amount zeroed, so healing shows 0 and does not raise a defeated
    // enemy.
    if (s.Hp == 0) ZeroAmount(c);
    int32_t x, y;
    EnemyPos(e, &x, &y);
    PopUp(c, x, y);
    // Opcode 150 raises MP; opcode 148 raises HP.
    int32_t& gauge = c.cmd->Opcode == 150 ? s.Mp : s.Hp;
    gauge = BtlSatAdd(gauge, c.Arg(1));
    return BtlNext(c);
}

// ---- Conditions and statuses ------------------------------------------------------------------

BtlFlow Conditions(BtlRunContext& c) {
    const int32_t op = c.cmd->Opcode;
    switch (op) {
        case 153:
            // Conditions 0-9 are cleared only on a member who is not knocked out. The knocked-out
            // condition is left as it is.
            if (BtlOpPartySlot(c, c.Arg(1)) && !KnockedOut(c.Arg(1))) {
                for (int32_t k = 0; k < kMarkedConditions; ++k) ClearCharStatus(GetPartyMember(c.Arg(1)), k);
            }
            break;
        case 154:
        case 155:
            // Opcodes 154 and 155 act on the running object's own member, with a1 as the
            // condition.
            if (BtlOpPartySlot(c, c.index) && BtlOpCondition(c, c.Arg(1))) {
                const int32_t member = GetPartyMember(c.index);
                if (op == 154) {
                    SetCharStatus(member, c.Arg(1));
                } else {
                    ClearCharStatus(member, c.Arg(1));
                }
            }
            break;
        case 156:
            if (BtlOpEnemySlot(c, c.Arg(1)) && BtlOpCondition(c, c.Arg(2))) BtlSetEnemyCondition(c.Arg(1), c.Arg(2));
            break;
        case 157:
            if (BtlOpPartySlot(c, c.Arg(1)) && BtlOpCondition(c, c.Arg(2))) {
                SetCharStatus(GetPartyMember(c.Arg(1)), c.Arg(2));
                // Setting a condition on a member shows its mark only for conditions 0-9.
                if (c.Arg(2) < kMarkedConditions) ShowConditionMark(c.Arg(1), c.Arg(2));
            }
            break;
        case 158:
            if (BtlOpEnemySlot(c, c.Arg(1)) && BtlOpCondition(c, c.Arg(2))) {
                // The enemy's condition entry is cleared directly, and the mark is hidden only for
                // conditions 0-9.
                BtlEnemy(c.Arg(1))->Conditions[c.Arg(2)] = 0;
                if (c.Arg(2) < kMarkedConditions) HideEnemyConditionMark(c.Arg(1), c.Arg(2));
            }
            break;
        case 159:
            if (BtlOpPartySlot(c, c.Arg(1)) && BtlOpCondition(c, c.Arg(2)))
                ClearCharStatus(GetPartyMember(c.Arg(1)), c.Arg(2));
            break;
        default:  // 160
            if (BtlOpPartySlot(c, c.index)) BtlClearStatuses(c.index);
            break;
    }
    return BtlNext(c);
}

BtlFlow Statuses(BtlRunContext& c) {
    const int32_t op = c.cmd->Opcode;
    // Opcodes 161 and 162 address party slots; 163 and 164 address enemy slots. In each case a1 is
    // the slot and a2 the status.
    const bool party = op == 161 || op == 162;
    if (party ? !BtlOpPartySlot(c, c.Arg(1)) : !BtlOpEnemySlot(c, c.Arg(1))) return BtlNext(c);
    if (!BtlOpStatus(c, c.Arg(2))) return BtlNext(c);
    BtlStatusEntry& s = *(party ? BtlPartyStatus(c.Arg(1), c.Arg(2)) : BtlEnemyStatus(c.Arg(1), c.Arg(2)));
    // Opcodes 162 and 164 end a status by zeroing its rounds and keep its level. Opcode 163 always
    // sets level a3 and rounds a4. Because op == 163 is tested first, KnockedOut is reached only
    // for 161.
    if (op == 162 || op == 164) {
        s.RoundsLeft = 0;
    } else if (op == 163 || c.Arg(2) == BtlStatus::Protected || !KnockedOut(c.Arg(1))) {
        // Status 18 is set even on a knocked-out member.
        s.StatusLevel = c.Arg(3);
        s.RoundsLeft = c.Arg(4);
    }
    return BtlNext(c);
}

// ---- Markers and rewards -----------------------------------------------------------------------

BtlFlow Markers(BtlRunContext& c) {
    const int32_t op = c.cmd->Opcode;
    const bool party = op == 166 || op == 168;
    const bool fromT0 = op == 165 || op == 166;
    // Opcodes 165 and 166 take the target from the list and the marker from a1. Opcodes 167 and
    // 168 take the slot from a1 and the marker from a2. Opcodes 166 and 168 address the party.
    const int32_t slot = fromT0 ? T0(c) : c.Arg(1);
    if (party ? !BtlOpPartySlot(c, slot) : !BtlOpEnemySlot(c, slot)) return BtlNext(c);
    int32_t x, y;
    if (party) {
        PartyPos(slot, &x, &y);
    } else {
        EnemyPos(slot, &x, &y);
    }
    BtlBuilderTable().Marker(x, y, fromT0 ? c.Arg(1) : c.Arg(2));
    return BtlNext(c);
}

// 169, 170: the running enemy's experience / money shown and paid on every
// run; 170 then rolls its drop.
BtlFlow Reward(BtlRunContext& c) {
    if (!BtlOpEnemySlot(c, c.index)) return BtlNext(c);
    const BtlEnemySlot& s = *BtlEnemy(c.index);
    // The battle's shared result record, where experience and money accumulate across every enemy
    // that runs these commands.
    BtlResultRecord& result = BtlGlobals().Result;
    int32_t x, y;
    EnemyPos(c.index, &x, &y);
    if (c.cmd->Opcode == 169) {
        // The reward pop-up uses DamageNumber5 with the enemy's own Exp, not a list argument.
        BtlBuilderTable().DamageNumber5(x, y, s.Exp, kExpColours);
        result.Experience = BtlSatAdd(result.Experience, s.Exp);
    } else {
        BtlBuilderTable().DamageNumber5(x, y, s.Money, kMoneyColours);
        result.Money = BtlSatAdd(result.Money, s.Money);
        // Opcode 170 rolls the drop after the money is paid, and does so each time it runs.
        BtlRollDrop(c.index);
    }
    return BtlNext(c);
}

}  // namespace

BtlFlow BtlOpSpawnsAndAmounts(BtlRunContext& c) {
    const int32_t op = c.cmd->Opcode;
    // The tests rely on their order, and each one narrows the range left by the earlier tests. For
    // example, 147 fails every earlier test, then matches op <= 152 and goes to MemberGain. Any
    // opcode above 168 reaches Reward.
    if (op <= 121) return Spark(c);
    if (op <= 132) return Spawn(c);
    if (op == 133 || (op >= 141 && op <= 143)) return EnemyLoss(c);
    if (op <= 139) return Defeat(c);
    if (op == 140 || (op >= 144 && op <= 146)) return MemberLoss(c);
    if (op == 148 || op == 150) return EnemyGain(c);
    if (op <= 152) return MemberGain(c);
    if (op <= 160) return Conditions(c);
    if (op <= 164) return Statuses(c);
    if (op <= 168) return Markers(c);
    return Reward(c);
}
