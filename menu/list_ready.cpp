#include "menu/list_ready.h"

#include "engine/anime.h"
#include "field/automap.h"
#include "game/party.h"
#include "game/party_sprites.h"
#include "game/window.h"
#include "menu/camp_main.h"
#include "menu/menu_images.h"
#include "menu/menu_input.h"

namespace {

// Which list's rows the hot spots stand for.
enum class ListOf : uint8_t { Skills, Items };

// Where the rows' hot spots lie: ids first.., one per visible row.
struct Rows {
    int32_t firstId, count;
    MenuBox first;  // the first row's rectangle; each next one 24 lower
};

struct ListReady {
    bool from2;      // waits for windows 2-15 (the battle's lists) instead of all
    ListOf list;
    Rows rows;
    bool arrows;     // the member arrows of the camp skill lists
    int32_t drawMode;
};

constexpr ListReady kCampSkills = {false, ListOf::Skills, {6, 6, {192, 226, 400, kMenuRowHeight}}, true, 8};
constexpr ListReady kCampItems = {false, ListOf::Items, {1, 12, {192, 88, 256, kMenuRowHeight}}, false, 30};
constexpr ListReady kCampMaps = {false, ListOf::Items, {1, 12, {192, 88, 352, kMenuRowHeight}}, false, 30};
constexpr ListReady kBattleSkills = {true, ListOf::Skills, {6, 10, {312, 138, 276, kMenuRowHeight}}, false, 2};
constexpr ListReady kBattleItems = {true, ListOf::Items, {6, 10, {312, 128, 276, kMenuRowHeight}}, false, 12};

// The member arrows: instance, place, set 84 sequence; hot spots 1 and 2.
struct Arrow {
    int32_t instance;
    MenuPoint at;
    int32_t sequence;
    MenuBox spot;
};
constexpr Arrow kArrows[2] = {
    {MENU_INST_PREV_ARROW, {336, 44}, 0, {334, 42, 28, 24}},
    {MENU_INST_NEXT_ARROW, {364, 44}, 1, {362, 42, 28, 24}},
};
// The caster panel's sprite and marks when the list comes back.
constexpr MenuPoint kCasterSprite = {220, 160}, kCasterMarks = {256, 152};

bool WindowsOpen(const ListReady& r) { return (r.from2 ? WinAllOpenFrom2() : WinAllOpen()) != 0; }

// Page HitPage + 1 cleared, the arrows' and the rows' hot spots defined,
// the page selected.
void DefineHotSpots(const ListReady& r) {
    const int32_t page = CampMenuGet()->HitPage + 1;
    MenuHotSpotsClear(page);
    if (r.arrows) {
        for (int i = 0; i < 2; ++i)
            MenuHotSpotDefine(page, i + 1, kArrows[i].spot.x, kArrows[i].spot.y, kArrows[i].spot.width,
                              kArrows[i].spot.height);
    }
    const MenuImages& m = *MenuImagesGet();
    const int32_t count = r.list == ListOf::Skills ? m.SkillMenuList.count : m.MenuItemList.count;
    if (count > 0) {
        for (int i = 0; i < r.rows.count; ++i)
            MenuHotSpotDefine(page, r.rows.firstId + i, r.rows.first.x, r.rows.first.y + kMenuRowHeight * i,
                              r.rows.first.width, r.rows.first.height);
    }
    MenuHotSpotsSelect(page);
}

int32_t Ready(const ListReady& r) {
    if (!WindowsOpen(r)) return 0;
    CampMenuBlock& b = *CampMenuMutable();
    if (r.arrows) PlaceSkillListArrows();
    DefineHotSpots(r);
    b.PrevListRow = -1;
    b.ListRow = 0;
    b.DrawMode = r.drawMode;
    return 1;
}

}  // namespace

int32_t SkillListReadyStep() { return Ready(kCampSkills); }
void SkillListHotSpots() { DefineHotSpots(kCampSkills); }

void PlaceSkillListArrows() {
    for (const Arrow& a : kArrows) {
        SPR_SetSpriteAnime(a.instance, a.at.x, a.at.y, MENU_SET_BUTTONS, a.sequence);
        AnimeSetPriority(a.instance, CampMenuGet()->MenuPriority + 1);
    }
}

int32_t SkillListReshowStep() {
    if (!WinAllOpen()) return 0;
    const CampMenuBlock& b = *CampMenuGet();
    const int32_t acting = b.ActingMember;
    if (acting >= 0 && acting < kPartySlots) {
        const int inst = MenuMemberInstance(0);
        SPR_SetSpriteAnime(inst, kCasterSprite.x, kCasterSprite.y, kPartyMsaStride * acting, 1);
        AnimeSetPriority(inst, b.MenuPriority + 1);
        ShowMemberConditionMarks(MenuConditionInstance(0, 0), b.PanelIds[acting], kCasterMarks.x, kCasterMarks.y);
    }
    ClearHelpText();
    return Ready(kCampSkills);
}

int32_t ItemListReadyStep() { return Ready(kCampItems); }
int32_t MapListReadyStep() { return Ready(kCampMaps); }

int32_t MapViewReadyStep() {
    if (!WinAllOpen()) return 0;
    AutoMapColorsInit();
    CampMenuMutable()->DrawMode = 29;
    return 1;
}

int32_t BattleSkillListReadyStep() { return Ready(kBattleSkills); }
int32_t BattleItemListReadyStep() { return Ready(kBattleItems); }
