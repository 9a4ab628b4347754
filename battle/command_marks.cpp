// What the command input shows of the entered commands: a mark above each
// member with a command (one icon per kind, "btlmark.msa"), and outlines on
// the targets of the member under the cursor.
#include "battle/battle.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "battle/command_menu.h"
#include "battle/rules/party_commands.h"
#include "battle/rules/rules_status.h"
#include "engine/anime.h"
#include "game/magic.h"
#include "game/party.h"

namespace {

// The mark's place from the member's standing point.
constexpr int32_t kMarkLeft = 32, kMarkUp = 48;
// A monster that is never outlined, alone or in a group.
constexpr int32_t kUnmarkedMonster = 120;
// Technique target kinds of the party: all but character 2, and nobody.
constexpr int32_t kAllButGuardian = 47, kNobody = 48;
constexpr int32_t kGuardian = 2;

// Outline n on enemy slot e, unless it holds the monster never outlined.
// `group`: an empty slot is skipped too (a single target is outlined
// without that test).
void OutlineEnemy(int32_t n, int32_t e, bool group) {
    if (e < 0 || e >= kBtlEnemySlots) return;
    if (group && !BtlEnemyPresent(e)) return;
    if (BtlGetEnemyId(e) == kUnmarkedMonster) return;
    BtlMenuHighlightEnemy(n, e);
}

void OutlineEnemies(int32_t first, int32_t last) {
    for (int32_t e = first; e <= last; ++e) OutlineEnemy(e + 1, e, true);
}

// Every member (but character `except`) as its slot + 1.
void OutlineParty(int32_t except) {
    for (int32_t j = 0; j < kBtlPartySlots; ++j)
        if (BtlMemberPresent(j) && GetPartyMember(j) != except) BtlMenuHighlightMember(j + 1, j);
}

// Targets 0-9 and the columns, as every kind with a target reads them;
// `kind` is the action's target kind.
void OutlineTarget(int32_t list, int32_t kind, int32_t t) {
    if (t >= 0 && t < kBtlPartySlots && BtlOwnSideKind(list, kind)) {
        BtlMenuHighlightMember(1, t);
        return;
    }
    if (t >= 0 && t < kBtlEnemySlots) {
        OutlineEnemy(1, t, false);
        return;
    }
    switch (t) {
        case BTL_TARGET_ALL_ENEMIES: OutlineEnemies(0, kBtlEnemySlots - 1); break;
        case BTL_TARGET_FRONT_ROW:
            if (list != BTL_LIST_ITEMS) OutlineEnemies(0, kBtlFrontRow - 1);
            break;
        case BTL_TARGET_BACK_ROW:
            if (list != BTL_LIST_ITEMS) OutlineEnemies(kBtlFrontRow, kBtlEnemySlots - 1);
            break;
        case BTL_TARGET_ALL_PARTY:
            if (list == BTL_LIST_TECHNIQUES && kind == kNobody) break;
            OutlineParty(list == BTL_LIST_TECHNIQUES && kind == kAllButGuardian ? kGuardian : -1);
            break;
        case BTL_TARGET_COLUMN_0:
        case BTL_TARGET_COLUMN_0 + 1:
        case BTL_TARGET_COLUMN_0 + 2: {
            if (list == BTL_LIST_ITEMS) break;
            const int32_t column = t - BTL_TARGET_COLUMN_0;
            OutlineEnemy(1, column, true);
            OutlineEnemy(2, column + kBtlFrontRow, true);
            break;
        }
        case BTL_TARGET_SPECIAL:
            if (list != BTL_LIST_TECHNIQUES) break;
            // The front enemy of each column, else the one behind it; a
            // column fronted by the unmarked monster shows nothing.
            for (int32_t c = 0; c < kBtlFrontRow; ++c) {
                if (BtlGetEnemyId(c) == kUnmarkedMonster) continue;
                OutlineEnemy(c + 1, BtlEnemyPresent(c) ? c : c + kBtlFrontRow, true);
            }
            break;
        default: break;
    }
}

}  // namespace

void BtlShowCommandMarks() {
    const BtlBattleRecord& r = BtlRecord();
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        const int32_t instance = kBtlCommandMarkInstanceBase + p;
        const int32_t kind = r.BattleObjects[kBtlPartyObjectBase + p].ActKind;
        const int32_t position = BtlGetSlotOfMember(p);
        if (!BtlMemberPresent(p) || kind < BtlAct::Attack || kind > BtlAct::Guard || position < 0) {
            AnimeStop(instance);
            continue;
        }
        int32_t x = 0, y = 0;
        BtlGetFormationPos(position, &x, &y);
        SPR_SetSpriteAnime(instance, x - kMarkLeft, y - kMarkUp, kBtlCommandMarkMsa, kind - 1);
    }
}

void BtlHideCommandMarks() {
    for (int32_t p = 0; p < kBtlPartySlots; ++p) AnimeStop(kBtlCommandMarkInstanceBase + p);
}

int32_t BtlFinalBossForm(int32_t e) {
    // The last of the final boss's monsters is its core; the others its parts.
    const int32_t m = BtlGetEnemyId(e);
    if (m == kBtlFinalFormLast) return 2;
    return m >= kBtlFinalFormFirst && m < kBtlFinalFormLast ? 1 : 0;
}

void BtlShowTargetPointers(int32_t k) {
    if (!BtlCheckPartySlot(k, "target pointers")) return;
    const BtlBattlerRecord& b = BtlRecord().BattleObjects[kBtlPartyObjectBase + k];
    const int32_t c = GetPartyMember(k);
    switch (b.ActKind) {
        case BtlAct::Attack: OutlineEnemy(1, b.ActTarget, false); break;
        case BtlAct::Spell: OutlineTarget(BTL_LIST_SPELLS, GetSpellTargetKind(c, b.SpellId), b.SpellTarget); break;
        case BtlAct::Technique:
            OutlineTarget(BTL_LIST_TECHNIQUES, GetTechTargetKind(c, b.TechId), b.TechTarget);
            break;
        case BtlAct::Item: OutlineTarget(BTL_LIST_ITEMS, GetItemTargetKind(b.ItemId), b.ItemTarget); break;
        default: break;
    }
}
