// The choice of a target on the battle screen and the entry of a command:
// the target modes of the lists' entries by target kind, the targets a mode
// settles without asking, the chooser family (one enemy, an enemy row, an
// enemy column, one member, another member), finishing an entry, and the
// small pieces every input of the menu shares (the grid cursor over the
// battle positions, the pointer warps, the lighting of the battlers).
#include <initializer_list>

#include "battle/battle.h"
#include "battle/battle_record.h"
#include "battle/command_menu.h"
#include "engine/anime.h"
#include "engine/hitregion.h"
#include "engine/input.h"
#include "game/party.h"
#include "game/window.h"
#include "menu/menu.h"

namespace {

constexpr int32_t kLit = 128, kDimmed = 64;
constexpr int32_t kPointerRise = 32;
constexpr int kColumns = 3;  // a row of the grid
constexpr int32_t kNoList = -1;  // the attack's chooser

// Logical keys of the shortcuts: F1-F4 the party slots, then the main
// keyboard's 1, 2, 3, Q, W, E.
constexpr int kKeyF1 = 12, kKeyDigit1 = 17;
// Hot spots of the battle-position page.
constexpr int32_t kFirstPositionSpot = 1, kFirstEnemySpot = 7;

// ---- Target modes by target kind --------------------------------------------------------------

constexpr int kLevels = 4;
// The mode of each list (spells, techniques, items) at levels 1-4.
struct ListModes {
    int8_t byList[3][kLevels];
};
constexpr ListModes Same(int8_t spell, int8_t technique, int8_t item) {
    return {{{spell, spell, spell, spell}, {technique, technique, technique, technique}, {item, item, item, item}}};
}
constexpr ListModes All(int8_t mode) { return Same(mode, mode, mode); }
// Spells and techniques change with the level (levels 1-2, then 3-4); items one mode.
constexpr ListModes ByLevel(int8_t low, int8_t high, int8_t item) {
    return {{{low, low, high, high}, {low, low, high, high}, {item, item, item, item}}};
}
// Techniques by level 1, 2 (the technique has no higher level; a higher
// one keeps the level-2 mode); spells and items one mode.
constexpr ListModes TechniqueLevels(int8_t other, int8_t level1, int8_t level2) {
    return {{{other, other, other, other}, {level1, level2, level2, level2}, {other, other, other, other}}};
}

struct KindModes {
    int32_t first, last;  // target kinds
    ListModes modes;
};
//                                      first last  modes
constexpr KindModes kKindModes[] = {
    {1, 1, All(BTL_MODE_ONE_MEMBER)},
    {3, 4, All(BTL_MODE_ALL_PARTY)},
    {5, 14, All(BTL_MODE_ONE_MEMBER)},
    {15, 15, Same(BTL_MODE_ONE_ENEMY, BTL_MODE_ONE_ENEMY, BTL_MODE_ONE_MEMBER)},
    {16, 16, All(BTL_MODE_ALL_PARTY)},
    {17, 17, Same(BTL_MODE_ONE_ENEMY, BTL_MODE_ONE_ENEMY, BTL_MODE_ONE_MEMBER)},
    {18, 18, All(BTL_MODE_ALL_PARTY)},
    {19, 19, Same(BTL_MODE_ONE_ENEMY, BTL_MODE_ONE_ENEMY, BTL_MODE_ONE_MEMBER)},
    {20, 20, All(BTL_MODE_ONE_MEMBER)},
    {32, 32, All(BTL_MODE_SELF)},
    {36, 36, All(BTL_MODE_ALL_ENEMIES)},
    {37, 37, All(BTL_MODE_ENEMY_ROW)},
    {38, 38, All(BTL_MODE_ENEMY_COLUMN)},
    {39, 40, ByLevel(BTL_MODE_ENEMY_ROW, BTL_MODE_ALL_ENEMIES, BTL_MODE_ONE_ENEMY)},
    {41, 41, Same(BTL_MODE_ONE_ENEMY, BTL_MODE_SPECIAL, BTL_MODE_ONE_ENEMY)},
    {42, 42, ByLevel(BTL_MODE_ONE_MEMBER, BTL_MODE_ALL_PARTY, BTL_MODE_ONE_ENEMY)},
    {43, 43, TechniqueLevels(BTL_MODE_ONE_ENEMY, BTL_MODE_SELF, BTL_MODE_ALL_PARTY)},
    {44, 44, TechniqueLevels(BTL_MODE_ONE_ENEMY, BTL_MODE_ONE_MEMBER, BTL_MODE_ALL_PARTY)},
    {45, 45, All(BTL_MODE_ALL_PARTY)},
    {46, 46, Same(BTL_MODE_ONE_ENEMY, BTL_MODE_OTHER_MEMBER, BTL_MODE_ONE_ENEMY)},
    {47, 48, Same(BTL_MODE_ONE_ENEMY, BTL_MODE_ALL_PARTY, BTL_MODE_ONE_ENEMY)},
};
// Every other kind aims at one enemy.
constexpr int32_t kDefaultMode = BTL_MODE_ONE_ENEMY;

// ---- Targets settled without asking ----------------------------------------------------------

enum class Settle : uint8_t {
    Never,
    Always,        // the fixed code
    SingleEnemy,   // the one occupied enemy slot
    SingleRow,     // the one occupied row
    SingleMember,  // the one occupied party slot
    SingleColumn,  // the one occupied column
    Actor,         // the acting member itself
};
struct ModeSettle {
    int32_t mode;
    Settle settle;
    int32_t code;  // for Always
};
constexpr ModeSettle kSettles[] = {
    {BTL_MODE_ONE_ENEMY, Settle::SingleEnemy, 0},
    {BTL_MODE_ALL_ENEMIES, Settle::Always, BTL_TARGET_ALL_ENEMIES},
    {BTL_MODE_ENEMY_ROW, Settle::SingleRow, 0},
    {BTL_MODE_ONE_MEMBER, Settle::SingleMember, 0},
    {BTL_MODE_ALL_PARTY, Settle::Always, BTL_TARGET_ALL_PARTY},
    {BTL_MODE_ENEMY_COLUMN, Settle::SingleColumn, 0},
    {BTL_MODE_SELF, Settle::Actor, 0},
    // Another member is always asked for, even when no other member exists:
    // then nothing is entered and only going back is possible.
    {BTL_MODE_OTHER_MEMBER, Settle::Never, 0},
    {BTL_MODE_SPECIAL, Settle::Always, BTL_TARGET_SPECIAL},
};

// ---- The choosers --------------------------------------------------------------------------

enum class Chooser : uint8_t { Attack, Enemy, Row, Column, Member, OtherMember };

CampMenuBlock& B() { return *CampMenuMutable(); }

bool ValidCell(int32_t c) { return c >= 0 && c < kBtlFormationPositions; }

bool Triggered(std::initializer_list<int> keys) {
    for (int k : keys)
        if (KeyTrigger(k)) return true;
    return false;
}

void LightEnemies(int32_t level) {
    for (int32_t e = 0; e < kBtlEnemySlots; ++e)
        if (BtlEnemyPresent(e)) SPR_SetSpriteAnimeBright(kBtlEnemyInstanceBase + e, level);
}

// The acting member lit, the other present members dimmed.
void LightActorOnly(int32_t actor) {
    for (int32_t p = 0; p < kBtlPartySlots; ++p)
        if (BtlMemberPresent(p)) SPR_SetSpriteAnimeBright(kBtlPartyInstanceBase + p, p == actor ? kLit : kDimmed);
}

void EnterCommand(int32_t list, int32_t target) {
    const CampMenuBlock& b = B();
    switch (list) {
        case BTL_LIST_SPELLS: BtlCmdSetSpell(b.BattleActor, b.ChosenId, target); break;
        case BTL_LIST_TECHNIQUES: BtlCmdSetTechnique(b.BattleActor, b.ChosenId, target); break;
        case BTL_LIST_ITEMS: BtlCmdSetItem(b.BattleActor, b.ChosenId, target); break;
        default: BtlCmdSet(b.BattleActor, target); break;
    }
}

void ReopenList(int32_t list) {
    const int32_t actor = B().BattleActor;
    switch (list) {
        case BTL_LIST_SPELLS: OpenBattleSpellList(actor); break;
        case BTL_LIST_TECHNIQUES: OpenBattleTechniqueList(actor); break;
        default: OpenBattleItemList(actor); break;
    }
}

// Going back: to the member ring (the attack) or to the list.
void GoBack(Chooser chooser, int32_t list) {
    CampMenuBlock& b = B();
    const bool enemies = chooser <= Chooser::Column;
    if (enemies) LightEnemies(kDimmed);
    else LightActorOnly(b.BattleActor);
    CursorHideAll();
    BtlMenuHighlightMember(0, b.BattleActor);
    if (chooser == Chooser::Attack) {
        LayoutBattleMemberRing(BtlGetSlotOfMember(b.BattleActor));
        MenuHotSpotsSelect(b.HitPage);
        b.DrawMode = 0;
    } else {
        ReopenList(list);
        b.DrawMode = 1;
    }
    if (BtlAllCommandsGiven()) ShowBattleReadyButton();
}

// An enemy chooser over an occupied slot s: the target it would enter, and
// its highlights.
int32_t PointEnemy(Chooser chooser, int32_t s) {
    const int32_t column = s % kColumns;
    switch (chooser) {
        case Chooser::Row: {
            const int32_t first = s < kBtlFrontRow ? 0 : kBtlFrontRow;
            for (int32_t i = first; i < first + kBtlFrontRow; ++i)
                if (BtlEnemyPresent(i)) BtlMenuHighlightEnemy(i, i);
            return s < kBtlFrontRow ? BTL_TARGET_FRONT_ROW : BTL_TARGET_BACK_ROW;
        }
        case Chooser::Column:
            if (BtlEnemyPresent(column)) BtlMenuHighlightEnemy(0, column);
            if (BtlEnemyPresent(column + kBtlFrontRow)) BtlMenuHighlightEnemy(1, column + kBtlFrontRow);
            return BTL_TARGET_COLUMN_0 + column;
        default:
            BtlMenuHighlightEnemy(0, s);
            return s;
    }
}

int32_t ChooseTarget(Chooser chooser, int32_t list) {
    CampMenuBlock& b = B();
    const MenuKeys keys = MenuReadKeys();
    bool decided = keys.decide;
    CursorHideAll();
    const int32_t previous = b.BattleTargetCursor;
    const bool enemies = chooser <= Chooser::Column;
    int32_t c = ValidCell(b.BattleTargetCursor) ? b.BattleTargetCursor : 0;
    if (BtlMenuGridMove(&c, enemies)) {
        b.BattleTargetCursor = c;
        if (enemies) BtlMenuPointAtEnemy(c);
        else BtlMenuPointAtPosition(c);
    }
    const int32_t h = BtlMenuShortcutSpot(keys.hotSpot, enemies, &decided);
    int32_t result = 0, target = -1;
    if (enemies && h >= kFirstEnemySpot && h < kFirstEnemySpot + kBtlEnemySlots) {
        const int32_t s = h - kFirstEnemySpot;
        b.BattleTargetCursor = s;
        if (BtlEnemyPresent(s)) {
            target = PointEnemy(chooser, s);
            // A row or column becomes its code only on the deciding frame, so
            // that frame moves the cursor (and plays the move sound) too.
            if (decided) {
                b.BattleTargetCursor = target;
                result = 2;
            }
            if (b.BattleTargetCursor != previous) MenuSoundMove();
        }
    } else if (!enemies && h >= kFirstPositionSpot && h < kFirstPositionSpot + kBtlFormationPositions) {
        b.BattleTargetCursor = h - kFirstPositionSpot;
        const int32_t m = GetOrderSlot(b.BattleTargetCursor);
        // Members are not tested further: a knocked-out member may be chosen.
        if (BtlMemberPresent(m) && !(chooser == Chooser::OtherMember && m == b.BattleActor)) {
            target = m;
            if (decided) result = 2;
            if (b.BattleTargetCursor != previous) MenuSoundMove();
            BtlMenuHighlightMember(0, m);
        }
    }
    if (result == 0 && keys.cancel) {
        MenuSoundCancel();
        GoBack(chooser, list);
        return 1;
    }
    if (result != 2) return 0;
    b.BattleTargetCursor = target;
    MenuSoundDecide();
    EnterCommand(list, target);
    BattleFinishEntry();
    return 2;
}

}  // namespace

// ---- Shared pieces -------------------------------------------------------------------------------

bool BtlMenuGridMove(int32_t* cell, bool enemies) {
    int32_t c = ValidCell(*cell) ? *cell : 0;
    const bool up = Triggered({KEY_PAD1 + 7, KEY_PAD1 + 6, KEY_UP});
    const bool down = Triggered({KEY_PAD1 + 1, KEY_PAD1 + 2, KEY_DOWN_ARROW});
    // The enemies' back row is drawn above their front row, the party's below.
    const bool back = enemies ? up : down, front = enemies ? down : up;
    if (Triggered({KEY_PAD1 + 5, KEY_PAD1 + 8, KEY_RIGHT})) {
        if (c % kColumns != kColumns - 1) ++c;
    } else if (Triggered({KEY_PAD1 + 3, KEY_PAD1, KEY_LEFT})) {
        if (c % kColumns != 0) --c;
    } else if (back) {
        if (c < kColumns) c += kColumns;
    } else if (front) {
        if (c >= kColumns) c -= kColumns;
    } else {
        return false;
    }
    *cell = c;
    return true;
}

int32_t BtlMenuShortcutSpot(int32_t spot, bool enemies, bool* decided) {
    for (int k = 0; k < kBtlFormationPositions; ++k) {
        if (!KeyTrigger(kKeyDigit1 + k)) continue;
        // 1, 2, 3 are the back row of the enemies (drawn above), Q, W, E the front.
        spot = enemies ? kFirstEnemySpot + (k < kColumns ? k + kColumns : k - kColumns) : kFirstPositionSpot + k;
        *decided = true;
    }
    if (enemies) return spot;
    // F1-F4 name party slots: a slot that stands nowhere answers position 0.
    for (int32_t slot = 0; slot < kBtlPartySlots; ++slot) {
        if (!KeyTrigger(kKeyF1 + slot)) continue;
        spot = FindOrderSlot(slot) + kFirstPositionSpot;
        *decided = true;
    }
    return spot;
}

void BtlMenuPointAtPosition(int32_t position) {
    if (!ValidCell(position)) return;
    int32_t x = 0, y = 0;
    BtlGetFormationPos(position, &x, &y);
    WarpCursor(x, y - kPointerRise);
}

void BtlMenuPointAtEnemy(int32_t slot) {
    if (!ValidCell(slot)) return;
    int32_t x = 0, y = 0;
    BtlGetEnemySlotPos(slot, &x, &y);
    WarpCursor(x, y - kPointerRise);
}

void BtlMenuLightCommandable() {
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlMemberPresent(p)) continue;
        SPR_SetSpriteAnimeBright(kBtlPartyInstanceBase + p, CharCanCommand(GetPartyMember(p)) ? kLit : kDimmed);
    }
}

void BtlMenuLightMembers(int32_t level) {
    for (int32_t p = 0; p < kBtlPartySlots; ++p)
        if (BtlMemberPresent(p)) SPR_SetSpriteAnimeBright(kBtlPartyInstanceBase + p, level);
}

void BtlMenuHighlightMember(int32_t n, int32_t m) {
    if (m >= 0 && m < kBtlPartySlots) CursorSet(n, kBtlPartyInstanceBase + m, BtlPartyBattleMsa(m));
}

void BtlMenuHighlightEnemy(int32_t n, int32_t e) {
    if (e >= 0 && e < kBtlEnemySlots)
        CursorSetEx(n, kBtlEnemyInstanceBase + e, BtlEnemyOwnMsa(e, 0), BtlFinalBossForm(e));
}

// ---- Target modes ------------------------------------------------------------------------------

int32_t BtlTargetModeOf(int32_t list, int32_t kind, int32_t level) {
    if (list < BTL_LIST_SPELLS || list > BTL_LIST_ITEMS) return kDefaultMode;
    const int l = level < 1 ? 0 : level > kLevels ? kLevels - 1 : level - 1;
    for (const KindModes& row : kKindModes)
        if (kind >= row.first && kind <= row.last) return row.modes.byList[list][l];
    return kDefaultMode;
}

int32_t BtlEntryLevel(int32_t list, int32_t character, int32_t id) {
    constexpr int32_t kPerLevel = 10000;
    switch (list) {
        case BTL_LIST_SPELLS: return GetCharSpellLevel(character, id) / kPerLevel + 1;
        case BTL_LIST_TECHNIQUES: return GetCharTechLevel(character, id) / kPerLevel + 1;
        default: return 1;
    }
}

int32_t BtlSettledTarget(int32_t mode, int32_t actor) {
    for (const ModeSettle& s : kSettles) {
        if (s.mode != mode) continue;
        switch (s.settle) {
            case Settle::Always: return s.code;
            case Settle::SingleEnemy: return BtlSingleEnemy();
            case Settle::SingleRow: return BtlEmptyRowArea();
            case Settle::SingleMember: return BtlSinglePartyMember();
            case Settle::SingleColumn: return BtlColumnArea();
            case Settle::Actor: return actor;
            case Settle::Never: return -1;
        }
    }
    return -1;
}

void BattleEnterListCommand(int32_t list, int32_t target) {
    if (list >= BTL_LIST_SPELLS && list <= BTL_LIST_ITEMS) EnterCommand(list, target);
}

void BattleLightTargets(int32_t mode) {
    switch (mode) {
        case BTL_MODE_ONE_ENEMY:
        case BTL_MODE_ENEMY_ROW:
        case BTL_MODE_ENEMY_COLUMN: LightEnemies(kLit); break;
        case BTL_MODE_ONE_MEMBER:
        case BTL_MODE_OTHER_MEMBER: BtlMenuLightMembers(kLit); break;
        default: break;
    }
}

void BattleFinishEntry() {
    BtlMenuLightCommandable();
    LightEnemies(kDimmed);
    BtlShowCommandMarks();
    SetBattlePositionHitPage();
    BtlMenuPointAtPosition(BtlGetSlotOfMember(B().BattleActor));
    if (BtlAllCommandsGiven()) ShowBattleReadyButton();
}

// ---- The choosers ----------------------------------------------------------------------------------

int32_t BattleAttackTargetInput() { return ChooseTarget(Chooser::Attack, kNoList); }
int32_t BattleEnemyTargetInput(int32_t list) { return ChooseTarget(Chooser::Enemy, list); }
int32_t BattleRowTargetInput(int32_t list) { return ChooseTarget(Chooser::Row, list); }
int32_t BattleColumnTargetInput(int32_t list) { return ChooseTarget(Chooser::Column, list); }
int32_t BattleMemberTargetInput(int32_t list) { return ChooseTarget(Chooser::Member, list); }
int32_t BattleOtherMemberTargetInput() { return ChooseTarget(Chooser::OtherMember, BTL_LIST_TECHNIQUES); }
