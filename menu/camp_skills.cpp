/*
 * Runs the spell and technique use lists frame by frame on the shared camp menu block.
 * CampSkillListInput reads the keys, moves the row cursor through MenuListCursor, switches the
 * acting member with the arrow hot spots, and on a decision records ChosenId and the target kind.
 * ListRow and PrevListRow carry the cursor between frames, so the help text and move sound fire
 * only on a row change. Every non-zero result closes the list through CloseSkillList and sets
 * DrawMode 4.
 */
#include "menu/camp_skills.h"

#include "engine/anime.h"
#include "game/magic.h"
#include "game/party.h"
#include "game/party_sprites.h"
#include "game/scroll_panel.h"
#include "game/wave_overlay.h"
#include "game/window.h"
#include "menu/camp_main.h"
#include "menu/list_cursor.h"
#include "menu/list_ready.h"
#include "menu/menu_images.h"
#include "menu/menu_mark.h"
#include "menu/skill_lists.h"
#include "menu/skill_rows.h"
#include "menu/target_choice.h"

namespace {

// The list's first hot spot and visible row count: the rows are hot spots 6 through 11.
constexpr MenuListRows kRows = {6, 6};
// The caster's sprite on the caster panel.
constexpr MenuPoint kCasterSprite = {220, 160};
constexpr int32_t kCasterSequence = 1;
// The target kind of an entry that acts at once (the escape spell).
constexpr int32_t kAtOnceKind = 49;

CampMenuBlock& B() { return *CampMenuMutable(); }

bool Techniques() { return B().SlotCursor == CAMP_ROW_TECHNIQUES; }

int32_t Character() {
    const int32_t s = B().ActingMember;
    // An acting member outside the party slots gives the empty-slot id instead of reading past
    // PanelIds.
    return s >= 0 && s < kPartySlots ? B().PanelIds[s] : kEmptyPartySlot;
}

void Describe(int32_t id) {
    const int32_t c = Character();
    if (Techniques())
        DrawHelpLines(GetTechniqueDesc1(c, id), GetTechniqueDesc2(c, id));
    else
        DrawHelpLines(GetSpellDesc1(id), GetSpellDesc2(id));
}

// The caster panel and the list shown again for the member now acting.
void ShowMember() {
    CampMenuBlock& b = B();
    ClearHelpText();
    LoadMenuMark();
    DrawMemberConditions(b.ActingMember);
    FreeMenuMark();
    const int inst = MenuMemberInstance(0);
    // Each member's frames start kPartyMsaStride apart, so slot 2 starts at twice the stride;
    // priority one above the menu keeps the sprite in front.
    SPR_SetSpriteAnime(inst, kCasterSprite.x, kCasterSprite.y, kPartyMsaStride * b.ActingMember, kCasterSequence);
    AnimeSetPriority(inst, b.MenuPriority + 1);
    (Techniques() ? RedrawTechniqueUseList : RedrawSpellUseList)(b.ActingMember);
    SkillListHotSpots();
}

// The main menu's parts that stayed open beside the list.
void CloseMainMenuParts() {
    AnimeStop(MENU_INST_CAMP_TITLE);
    RemoveFormationMarks();
    AnimeStop(MENU_INST_MAIN_LIST_MARK);
    WinClose(CAMP_WIN_MAIN_LIST);
    CloseHelpBar();
    CloseFormationPreview();
    ClearMenuHighlightFlag();
}

}  // namespace

int32_t CampSkillListInput() {
    CampMenuBlock& b = B();
    const MenuList& list = MenuImagesGet()->SkillMenuList;
    // With no entries, ListRow is set to -1 before the cursor runs.
    if (list.count <= 0) b.ListRow = -1;
    ClearMenuHighlightFlag();
    const MenuKeys keys = MenuReadKeys();

    int32_t h = keys.hotSpot;
    bool decided = false, jumped = false;
    // Member-arrow keys and clicks count as a decision only while the list is still; an arrow key
    // also jumps the cursor to that arrow.
    if (MenuListStill()) {
        const int32_t arrow = MemberArrowKey(keys, kRows.firstSpot);
        if (arrow != -1) {
            h = arrow;
            decided = jumped = true;
        } else if (keys.clicked) {
            decided = true;
        }
    }
    const MenuListFrame f = MenuListCursor(keys, h, jumped, !decided, list.count, kRows);
    h = f.hotSpot;

    PlaceSkillListArrows();
    int32_t result = 0;
    bool switched = false;
    if (h == -1) {
        // With no hot spot under the cursor, the reset makes a return to any row describe it
        // again.
        b.PrevListRow = -1;
    } else if (h == MEMBER_ARROW_PREV || h == MEMBER_ARROW_NEXT) {
        switched = MemberArrowStep(h, decided);
    } else if (h >= kRows.firstSpot && h < kRows.firstSpot + kRows.visible && f.still) {
        if (f.onRow) {
            const int32_t id = list.ids[b.ListRow];
            // The description and move sound come only when the row differs from last frame's.
            if (b.ListRow != b.PrevListRow) {
                Describe(id);
                MenuSoundMove();
            }
            // A decide on a disabled row is ignored.
            if (keys.decide && list.enabled[b.ListRow]) {
                MenuSoundDecide();
                b.ChosenId = id;
                const int32_t c = Character();
                b.MenuTargetKind = Techniques() ? CanUseTechOn(c, id, b.TargetFlags) : CanCastOn(c, id, b.TargetFlags);
                result = 2;
                // Only a spell acts at once (the technique steps have no way
                // out for it).
                if (b.MenuTargetKind == kAtOnceKind && !Techniques()) {
                    result = 3;
                    ComputeSpellEffect();
                }
            }
        }
        b.PrevListRow = b.ListRow;
    }
    if (switched) ShowMember();
    // Cancel counts only in a frame where nothing was chosen and no member was switched.
    if (result == 0 && !switched && keys.cancel) {
        MenuSoundCancel();
        result = 1;
    }
    // The escape spell leaves the camp menu, so the main-menu parts beside the list close as well.
    if (result == 3) CloseMainMenuParts();
    if (result != 0) {
        CloseSkillList();
        b.DrawMode = 4;
        ClearHelpText();
    }
    return result;
}

void CloseSkillList() {
    ClosePanel(0);
    WinClose(CAMP_WIN_SUB_A);
    WinClose(CAMP_WIN_SUB_B);
    ScrollPanelOff(0);
    // ListBuffer is freed here, so it must be rebuilt before the list is shown again.
    MenuImageFree(&MenuImagesMutable()->ListBuffer);
    AnimeStop(MENU_INST_PREV_ARROW);
    AnimeStop(MENU_INST_NEXT_ARROW);
}
