// The battle's spell, technique and item lists: the one list input with ten
// rows on hot spots 6-15, A and D, the description drawn again when the
// pointer comes back to a row, a decide that derives the target mode from
// the entry's target kind and either enters the command at once or lights
// the targets to choose from, and the steps that close the lists.
#include "battle/battle.h"
#include "battle/rules/battle_rules.h"
#include "engine/anime.h"
#include "game/magic.h"
#include "game/party.h"
#include "game/party_sprites.h"
#include "game/scroll_panel.h"
#include "game/window.h"
#include "menu/camp_main.h"
#include "menu/item_lists.h"
#include "menu/list_input.h"
#include "menu/list_input_frame.h"
#include "menu/menu_images.h"
#include "menu/menu_input.h"
#include "menu/skill_rows.h"
#include "menu/window_pictures.h"

namespace {

constexpr MenuListRows kBattleRows = {10, 6, false};

CampMenuBlock& B() { return *CampMenuMutable(); }

int32_t Actor() { return GetPartyMember(B().BattleActor); }

void SpellHelp(int32_t id) { DrawHelpLines(GetSpellDesc1(id), GetSpellDesc2(id)); }
void TechniqueHelp(int32_t id) { DrawHelpLines(GetTechniqueDesc1(Actor(), id), GetTechniqueDesc2(Actor(), id)); }
void ItemHelp(int32_t id) { DrawItemHelp(id, true); }

// The entry's target test fills TargetFlags (not read in battle); its kind
// and the member's level of the entry give the target mode.
template <int32_t List>
int32_t Decide(int32_t id) {
    CampMenuBlock& b = B();
    const int32_t c = Actor();
    b.ChosenId = id;
    switch (List) {
        case BTL_LIST_SPELLS: b.MenuTargetKind = CanCastOn(c, id, b.TargetFlags); break;
        case BTL_LIST_TECHNIQUES: b.MenuTargetKind = CanUseTechOn(c, id, b.TargetFlags); break;
        default: b.MenuTargetKind = CanUseItemOn(id, b.TargetFlags); break;
    }
    return BtlTargetModeOf(List, b.MenuTargetKind, BtlEntryLevel(List, c, id));
}

template <int32_t List>
int32_t Finish(int32_t result) {
    CampMenuBlock& b = B();
    CloseBattleListWindows();
    ClearHelpText();
    b.DrawMode = 1;
    if (result == 1) {
        MenuHotSpotsSelect(b.HitPage);
        return 1;
    }
    SetBattlePositionHitPage();
    const int32_t code = BtlSettledTarget(result, b.BattleActor);
    if (code == -1) {
        BattleLightTargets(result);
        return result;
    }
    b.BattleTargetCursor = code;
    BattleEnterListCommand(List, code);
    BattleFinishEntry();
    return 3;
}

template <int32_t List, void (*Describe)(int32_t)>
constexpr MenuListInput kList = {kBattleRows, List != BTL_LIST_ITEMS, true, false, Describe, Decide<List>,
                                 Finish<List>};

// Waits until the list is gone and frees its windows (and the item list's
// "magparts.bmp"); false while window 8 still closes.
bool Gone(bool items) {
    if (WinIsActive(CAMP_WIN_SUB_A)) return false;
    FreeBattleListWindows();
    if (items) FreeItemPartsImage();
    B().DrawMode = 0;
    return true;
}

// Back to the member ring: laid out again around the member, outlined.
int32_t BackToRing(bool items) {
    if (!Gone(items)) return 0;
    const int32_t actor = B().BattleActor;
    CursorSet(0, actor, kPartyMsaStride * actor + 1);
    LayoutBattleMemberRing(BtlGetSlotOfMember(actor));
    if (BtlAllCommandsGiven()) ShowBattleReadyButton();
    return 1;
}

}  // namespace

int32_t BattleSpellListInput() { return MenuListInputFrame(kList<BTL_LIST_SPELLS, SpellHelp>); }
int32_t BattleTechniqueListInput() { return MenuListInputFrame(kList<BTL_LIST_TECHNIQUES, TechniqueHelp>); }
int32_t BattleItemListInput() { return MenuListInputFrame(kList<BTL_LIST_ITEMS, ItemHelp>); }

int32_t BattleSkillListCloseStep() { return BackToRing(false); }
int32_t BattleItemListCloseStep() { return BackToRing(true); }
int32_t BattleListGoneStep() { return Gone(false) ? 1 : 0; }
int32_t BattleItemListGoneStep() { return Gone(true) ? 1 : 0; }

void CloseBattleListWindows() {
    CloseHelpBar();
    WinClose(CAMP_WIN_SUB_A);
    ScrollPanelOff(0);
    MenuImageFree(&MenuImagesMutable()->ListBuffer);
}

void FreeBattleListWindows() {
    FreeHelpBar();
    MenuWindowFree(CAMP_WIN_SUB_A);
}
