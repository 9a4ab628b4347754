// The action amount, jump and cover-dash opcodes 200-221, 244-246 and 248.
//
// An amount command asks the rules for an action's amounts when its list
// reaches the moment of casting and leaves them in the running object's
// amounts (ScriptVars 7-12), where the impact builder behind it reads them;
// the rules pay the cost as they compute (with preview on they do not apply
// healing). Single-target forms write index 7. List forms read the target
// list up to its first -1 (at most four or six entries), set the indices they
// cover (7-10 or 7-12) to 0 and write the amount of the target in slot t at
// 7 + t, not at its list position.
#include <cstdint>

#include "battle/actions/battle_actions.h"
#include "battle/battle_op_args.h"
#include "battle/battle_opcodes.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "battle/rules/rules_amounts.h"
#include "battle/rules/rules_damage.h"
#include "battle/rules/rules_element.h"
#include "data/spell_table.h"
#include "game/magic.h"
#include "game/party.h"

namespace {

constexpr int32_t kPreview = 1;
constexpr int kFour = 4, kSix = 6;
constexpr int32_t kCoverCharacter = 2;

struct List {
    TargetList slots;  // ended by -1, for the rules
    int count;
};

int32_t& Amount(BtlRunContext& c, int32_t n) { return c.rec->ScriptVars[BtlVar::Amounts + n]; }

// The running object's target list up to its first -1, at most `max`
// entries; the amounts 7 .. 7 + max - 1 set to 0.
List ReadList(BtlRunContext& c, int max) {
    List l{};
    for (int32_t& s : l.slots) s = kUseListEnd;
    while (l.count < max) {
        const int32_t t = c.rec->ScriptVars[BtlVar::TargetList + l.count];
        if (t == -1) break;
        l.slots[l.count++] = t;
    }
    for (int n = 0; n < max; ++n) Amount(c, n) = 0;
    return l;
}

List One(int32_t slot) {
    List l{};
    for (int32_t& s : l.slots) s = kUseListEnd;
    l.slots[0] = slot;
    l.count = 1;
    return l;
}

// The HP a member would really gain from `amount`: added, read back, taken away.
int32_t RealGain(int32_t slot, int32_t amount) {
    const int32_t member = GetPartyMember(slot);
    const int32_t gain = AddCharHp(member, amount);
    AddCharHp(member, BtlSatNeg(gain));
    return gain;
}

// ---- Party actors --------------------------------------------------------------------------------

enum class Rate { None, Element, Level };  // the spell's scaling per target

// 200, 209-215: a member's spell. `healing` targets are party slots and get
// their real gain; `charge` applies and then ends the charge status.
void Spell(BtlRunContext& c, const List& l, bool healing, Rate rate, bool charge) {
    const int32_t slot = c.index, member = GetPartyMember(slot), spell = c.Arg(1);
    UseResultList amounts{};
    UseSpell(member, spell, l.slots, amounts, kPreview);
    const bool single = c.cmd->Opcode == 200 || c.cmd->Opcode == 209 || c.cmd->Opcode == 210;
    for (int i = 0; i < l.count; ++i) {
        const int32_t t = l.slots[i];
        if (healing ? !BtlOpPartySlot(c, t) : !BtlOpEnemySlot(c, t)) continue;
        int32_t& v = Amount(c, single ? 0 : t);
        v = amounts[i];
        if (rate == Rate::Element) BtlSpellElementRate(member, spell, t, &v);
        if (rate == Rate::Level) BtlSpellLevelRate(member, spell, &v);
        if (charge) BtlApplyCharge(slot, &v);
        // The charge ends after the loop; the real gain does not depend on it.
        if (healing) v = RealGain(t, v);
    }
    if (charge) BtlEndCharge(slot);
}

void Technique(BtlRunContext& c, const List& l, bool single) {
    const int32_t member = GetPartyMember(c.index), technique = c.Arg(1);
    UseResultList amounts{};
    UseTechnique(member, technique, l.slots, amounts, kPreview);
    for (int i = 0; i < l.count; ++i) {
        const int32_t t = l.slots[i];
        if (single) {
            // Some techniques aim at a target code (9-12), not an enemy slot:
            // their amount is left unscaled.
            Amount(c, 0) = amounts[0];
            if (t >= 0 && t < kBtlEnemySlots) BtlTechElementRate(member, technique, t, &Amount(c, 0));
            continue;
        }
        if (!BtlOpEnemySlot(c, t)) continue;
        Amount(c, t) = amounts[i];
        BtlTechElementRate(member, technique, t, &Amount(c, t));
    }
}

void Item(BtlRunContext& c, const List& l, int32_t lastSlot, bool single) {
    UseResultList amounts{};
    UseItem(c.Arg(1), l.slots, amounts, kPreview);
    for (int i = 0; i < l.count; ++i) {
        const int32_t t = l.slots[i];
        if (single) {
            Amount(c, 0) = amounts[0];
            continue;
        }
        if (!BtlOpInRange(c, t, 0, lastSlot, "target slot")) continue;
        Amount(c, t) = amounts[i];
    }
}

void PartyAmounts(BtlRunContext& c) {
    if (!BtlOpPartySlot(c, c.index)) return;
    const int32_t op = c.cmd->Opcode;
    switch (op) {
        case 200:
            if (BtlOpEnemySlot(c, c.Arg(2))) Spell(c, One(c.Arg(2)), false, Rate::Element, true);
            break;
        case 209:
        case 210:
            if (BtlOpPartySlot(c, c.Arg(2)))
                Spell(c, One(c.Arg(2)), true, op == 209 ? Rate::Level : Rate::None, op == 209);
            break;
        case 211:
        case 212:
        case 213: Spell(c, ReadList(c, kSix), false, Rate::Element, true); break;
        case 214:
        case 215: Spell(c, ReadList(c, kFour), true, op == 214 ? Rate::Level : Rate::None, op == 214); break;
        case 216: Technique(c, One(c.Arg(2)), true); break;
        case 217: Technique(c, ReadList(c, kSix), false); break;
        case 218:
            // One member, or one enemy (the items used on an enemy slot
            // 0-5): the item is taken either way.
            if (BtlOpInRange(c, c.Arg(2), 0, kBtlEnemySlots - 1, "target slot"))
                Item(c, One(c.Arg(2)), kBtlPartySlots - 1, true);
            break;
        case 219: Item(c, ReadList(c, kFour), kBtlPartySlots - 1, false); break;
        case 220: Item(c, ReadList(c, kSix), kBtlEnemySlots - 1, false); break;
        default: {  // 221: the item rule's first three amounts of one member
            if (!BtlOpPartySlot(c, c.Arg(2))) break;
            UseResultList amounts{};
            UseItem(c.Arg(1), One(c.Arg(2)).slots, amounts, kPreview);
            for (int n = 0; n < 3; ++n) Amount(c, n) = amounts[n];
            break;
        }
    }
}

// ---- Enemy actors ----------------------------------------------------------------------------------

// 201-205: a monster's spell. On members (201, 202, 205): the element rate,
// and a single amount of 0 becomes 1. Healing enemies (203, 204): the
// caster's element level, at least 1, then no more than the HP the enemy
// lacks (never below 0).
void EnemySpell(BtlRunContext& c, const List& l, bool single, bool healing) {
    const int32_t e = c.index, spell = c.Arg(1);
    int32_t amounts[kUseListSize] = {};
    BtlEnemySpellAmounts(e, spell, l.slots, amounts, kPreview);
    for (int i = 0; i < l.count; ++i) {
        const int32_t t = l.slots[i];
        if (healing ? !BtlOpEnemySlot(c, t) : !BtlOpPartySlot(c, t)) continue;
        int32_t& v = Amount(c, single ? 0 : t);
        v = amounts[i];
        if (!healing) {
            BtlEnemySpellElementRate(e, spell, t, &v);
            if (single && v == 0) v = 1;
            continue;
        }
        BtlElementGuardRate(e, spell, &v);
        if (v == 0) v = 1;
        const BtlEnemySlot& s = *BtlEnemy(t);
        int32_t lack = BtlSatAdd(s.MaxHp, BtlSatNeg(s.Hp));
        if (lack < 0) lack = 0;
        if (v > lack) v = lack;
    }
}

// 206, 207: a special with element a2 on members.
void EnemySkill(BtlRunContext& c, const List& l, int32_t barrier) {
    const int32_t e = c.index;
    int32_t amounts[kUseListSize] = {};
    BtlEnemyActionAmounts(e, c.Arg(1), l.slots, amounts, kPreview);
    for (int i = 0; i < l.count; ++i) {
        const int32_t t = l.slots[i];
        if (!BtlOpPartySlot(c, t)) continue;
        Amount(c, t) = amounts[i];
        BtlEnemyElementRateEx(e, c.Arg(2), t, &Amount(c, t), barrier);
    }
}

void EnemyAmounts(BtlRunContext& c) {
    if (!BtlOpEnemySlot(c, c.index)) return;
    switch (c.cmd->Opcode) {
        case 201: EnemySpell(c, One(c.Arg(2)), true, false); break;
        case 202: EnemySpell(c, ReadList(c, kSix), false, false); break;
        case 203: EnemySpell(c, One(c.Arg(2)), true, true); break;
        case 204: EnemySpell(c, ReadList(c, kSix), false, true); break;
        case 205: EnemySpell(c, ReadList(c, kFour), false, false); break;
        case 206: EnemySkill(c, ReadList(c, kFour), 0); break;
        case 207: EnemySkill(c, ReadList(c, kFour), 1); break;
        default: {  // 208: a2 is both the target and the element
            int32_t amounts[kUseListSize] = {};
            BtlEnemyActionAmounts(c.index, c.Arg(1), One(c.Arg(2)).slots, amounts, kPreview);
            Amount(c, 0) = amounts[0];
            // The builders write "no element" (7), which is no party slot
            // either: the amount stays as the rule gave it. Any other value
            // goes through the rate, which reports what it cannot use.
            if (c.Arg(2) != kElementNone) BtlEnemyElementRateEx(c.index, c.Arg(2), c.Arg(2), &Amount(c, 0), 0);
            break;
        }
    }
}

// ---- Jumps and the cover dash --------------------------------------------------------------------

BtlFlow Jump(BtlRunContext& c) {
    bool jump = false;
    switch (c.cmd->Opcode) {
        case 244:
            c.rec->ScriptPc = BtlWrapAdd(c.rec->ScriptPc, c.Arg(1));
            return BtlFlow::Continue;
        case 245: jump = BtlOpEnemySlot(c, c.Arg(1)) && BtlEnemy(c.Arg(1))->Hp == 0; break;
        default: jump = BtlOpPartySlot(c, c.Arg(1)) && GetCharHp(GetPartyMember(c.Arg(1))) == 0; break;  // 246
    }
    if (!jump) return BtlNext(c);
    c.rec->ScriptPc = BtlWrapAdd(c.rec->ScriptPc, c.Arg(2));
    return BtlFlow::Continue;
}

// 248: moves on, then hands the list on to character 2's cover dash when
// character 2 lies beside the member it covers, free of marks.
BtlFlow CoverDash(BtlRunContext& c) {
    const BtlFlow flow = BtlNext(c);
    if (!IsInParty(kCoverCharacter)) return flow;
    const int32_t slot2 = GetPartySlot(kCoverCharacter);
    const BtlBattlerRecord& b = *BtlPartyBattler(slot2);
    if (GetCharHp(kCoverCharacter) == 0 && b.ScriptVars[BtlVar::EngagedBy] == -1 &&
        b.ScriptVars[BtlVar::CoverTarget] != -1)
        BtlCoverDashInterp(c.index, c.rec->ScriptPc, slot2, b.ScriptPc - 1);
    return flow;
}

}  // namespace

BtlFlow BtlOpActionAmounts(BtlRunContext& c) {
    const int32_t op = c.cmd->Opcode;
    if (op >= 244 && op <= 246) return Jump(c);
    if (op == 248) return CoverDash(c);
    if (op >= 201 && op <= 208) {
        EnemyAmounts(c);
    } else {
        PartyAmounts(c);
    }
    return BtlNext(c);
}
