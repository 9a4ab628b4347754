/*
 * Builds the spell and technique lists for three uses: the camp's use list, the battle list and
 * the status view. KindInfo gathers what differs between spells and techniques as function
 * pointers and strings, and Look gives the window, captions, buffer width and scroll view for each
 * use. DrawList works out the character, draws the caption cells, judges every candidate id, fills
 * SkillMenuList and draws the rows or a message into ListBuffer, then points scroll panel 0 at it.
 * The Open, Redraw and Reopen wrappers load the status pictures around this work and build or open
 * the windows.
 */
#include "menu/skill_lists.h"

#include "battle/battle.h"
#include "engine/big5.h"
#include "engine/text.h"
#include "field/field.h"
#include "field/map.h"
#include "game/magic.h"
#include "game/party.h"
#include "game/scroll_panel.h"
#include "game/window.h"
#include "menu/camp_main.h"
#include "menu/menu_images.h"
#include "menu/menu_mark.h"
#include "menu/skill_rows.h"
#include "menu/status_screen.h"
#include "menu/window_pictures.h"

namespace {

enum class Kind : uint8_t { Spell, Technique };
// Which list: what it offers, how it enables and draws its rows.
enum class Use : uint8_t { Camp, Battle, View };

using RowDrawer = void (*)(int32_t, int32_t, uint16_t*, int32_t, int32_t, int32_t, int32_t);

// What differs between spells and techniques.
struct KindInfo {
    // How many ids DrawList scans, starting from 0.
    int32_t candidates;
    int32_t nameCaptionX, costCaptionX;  // menumark.bmp row 32
    int32_t (*known)(int c, int id);
    int32_t (*cost)(int c, int id);
    int32_t (*gauge)(int c);  // what pays: MP or SP
    int32_t (*outside)(int32_t c, int32_t id);
    int32_t (*inDungeon)(int32_t c, int32_t id);
    int32_t (*inBattle)(int32_t c, int32_t id);
    RowDrawer campRow, campRowDim, battleRow, battleRowDim;
    // The battle lists ignore this and always load the magic parts.
    void (*loadParts)();  // the camp lists' and the views' loader
    const char* paralysed;
    const char* knockedOut;
    const char* noneUsable;
    const char* noneLearned;
};

// These adapters fit the spell queries to KindInfo's signatures; they ignore the character.
int32_t SpellCost(int, int s) { return GetSpellMpCost(s); }
int32_t SpellOutside(int32_t, int32_t s) { return SpellUsableOutside(s); }
int32_t SpellInDungeon(int32_t, int32_t s) { return SpellUsableInDungeon(s); }
int32_t SpellInBattle(int32_t, int32_t s) { return SpellUsableInBattle(s); }

// Positional initialiser: the values must follow the member order of KindInfo.
constexpr KindInfo kSpells = {kCharSpellCount, 0,  144, IsSpellKnown, SpellCost, GetCharMp, SpellOutside, SpellInDungeon,
                              SpellInBattle,   DrawSpellRow, DrawSpellRowDim, DrawBattleSpellRow, DrawBattleSpellRowDim,
                              LoadMagicParts,  "現為麻痺狀態，無法使用咒術", "現為氣絕狀態，無法使用咒術",
                              "沒有能使用的咒術", "沒有習得的咒術"};
constexpr KindInfo kTechniques = {kCharTechCount, 48, 96, IsTechKnown, GetTechSpCost, GetCharSp, TechUsableOutside,
                                  TechUsableInDungeon, TechUsableInBattle, DrawTechniqueRow, DrawTechniqueRowDim,
                                  DrawBattleTechniqueRow, DrawBattleTechniqueRowDim, LoadTechniqueParts,
                                  "現為麻痺狀態，無法使用特技", "現為氣絕狀態，無法使用特技", "沒有能使用的特技",
                                  "沒有習得的特技"};

const KindInfo& Info(Kind k) { return k == Kind::Spell ? kSpells : kTechniques; }

// Where a list lies and what it draws on.
struct Look {
    int window;
    const MenuBox* box;
    MenuBackground background;
    MenuPoint nameCaption, levelCaption, costCaption;
    int32_t bufferWidth;
    MenuBox view;  // the scroll view
};
// Each caption is a 48x16 cell taken at y 32 of menumark.bmp; its x is the level's fixed 192 or
// the kind's own column.
constexpr int32_t kLevelCaptionX = 192, kCaptionRowY = 32, kCaptionW = 48, kCaptionH = 16;
constexpr int32_t kBufferHeight = 1080, kTechniqueViewHeight = 264;
// For each look, the buffer width equals the scroll view's width, so each row fills the view
// across.
constexpr Look kCampLook = {CAMP_WIN_SUB_A, &kSkillUseListWindow, MenuBackground::Backdrop,
                            {24, 10}, {120, 10}, {360, 10}, 400, {192, 226, 400, 144}};
constexpr Look kBattleLook = {CAMP_WIN_SUB_A, &kBattleSkillListWindow, MenuBackground::Battle,
                              {24, 10}, {144, 10}, {236, 10}, 276, {312, 138, 276, 240}};
constexpr Look kViewLook = {STATUS_WIN_MAIN, &kSkillViewWindow, MenuBackground::Backdrop,
                            {24, 18}, {120, 18}, {360, 18}, 400, {192, 114, 400, 264}};

const Look& LookOf(Use use) { return use == Use::Camp ? kCampLook : use == Use::Battle ? kBattleLook : kViewLook; }

// A message in place of the rows.
constexpr MenuPoint kMessageAt = {16, 6};
constexpr int kMessageFont = 2;
// The panel: eased, 6 pixels a step, fading sixteenths, the bar shown.
constexpr int kPanelEased = 1, kPanelStep = 6, kPanelFade = 2;

// Whether an entry is listed and, if so, whether it can be chosen now.
struct Judged {
    bool listed, enabled;
};

// An unknown id is never listed. The view lists every known id, and the battle list needs inBattle
// plus, for a technique, not blocked and not barred for this slot. Whether the entry can be paid
// for comes from cost ≤ gauge: a cost of 5 with exactly 5 MP counts as paid.
Judged Judge(Kind kind, Use use, int32_t slot, int32_t c, int32_t id) {
    const KindInfo& k = Info(kind);
    if (!k.known(c, id)) return {false, false};
    const bool paid = k.cost(c, id) <= k.gauge(c);
    switch (use) {
        case Use::View: return {true, false};
        case Use::Battle: {
            if (!k.inBattle(c, id)) return {false, false};
            bool enabled = paid;
            if (kind == Kind::Technique) enabled = enabled && !TechBlocked(c, id) && BtlTechniqueBarred(slot, c, id) == 0;
            return {true, enabled};
        }
        case Use::Camp: break;
    }
    // For example, a spell usable only outside, opened in a dungeon with enough MP, is listed but
    // disabled.
    const SkillCampUse u = SkillCampUsable(k.outside(c, id) != 0, k.inDungeon(c, id) != 0, FieldIsDungeon() != 0, paid);
    return {u.listed, u.enabled};
}

// The message a list shows in place of its rows, or null.
const char* MessageOf(Kind kind, Use use, int32_t c, int32_t count) {
    const KindInfo& k = Info(kind);
    // Only the camp list checks conditions, and paralysis is checked before knock-out, so a member
    // with both gets the paralysed message.
    if (use == Use::Camp) {
        if (GetCharStatus(c, COND_PARALYSIS)) return k.paralysed;
        if (GetCharStatus(c, COND_KNOCKED_OUT)) return k.knockedOut;
    }
    if (count > 0) return nullptr;
    // An empty view says nothing has been learned, while an empty camp or battle list says nothing
    // is usable.
    return use == Use::View ? k.noneLearned : k.noneUsable;
}

// Builds SkillMenuList and draws the list's window picture and ListBuffer,
// then sets up the panel over it.
void DrawList(Kind kind, Use use, int32_t slot) {
    const KindInfo& k = Info(kind);
    const Look& look = LookOf(use);
    // Battle takes the party member in the slot, and camp and view take PanelIds; a slot out of
    // range gives kEmptyPartySlot.
    const int32_t c = use == Use::Battle ? GetPartyMember(slot)
                      : slot >= 0 && slot < kPartySlots ? CampMenuGet()->PanelIds[slot]
                                                        : kEmptyPartySlot;
    MenuImage* pic = MenuWindowImage(look.window);
    if (pic && pic->pixels) {
        MenuReframeImage(pic, *look.box, look.background);
        const MenuPoint* at[3] = {&look.nameCaption, &look.levelCaption, &look.costCaption};
        const int32_t sx[3] = {k.nameCaptionX, kLevelCaptionX, k.costCaptionX};
        for (int i = 0; i < 3; ++i)
            DrawMenuMark(sx[i], kCaptionRowY, kCaptionW, kCaptionH, pic->pixels, pic->width, pic->height, at[i]->x,
                         at[i]->y);
    }

    MenuList& list = MenuImagesMutable()->SkillMenuList;
    int32_t count = 0;
    // The scan stops early once kMenuListCapacity rows are listed.
    for (int32_t id = 0; id < k.candidates && count < kMenuListCapacity; ++id) {
        const Judged j = Judge(kind, use, slot, c, id);
        if (!j.listed) continue;
        list.ids[count] = id;
        // The view leaves enabled untouched, since every one of its rows is drawn in full.
        if (use != Use::View) list.enabled[count] = j.enabled ? 1 : 0;
        ++count;
    }
    MenuImage& buffer = MenuImagesMutable()->ListBuffer;
    const int32_t height = use == Use::View && kind == Kind::Technique ? kTechniqueViewHeight : kBufferHeight;
    MenuImageAlloc(&buffer, look.bufferWidth, height);
    // Runs after judging, so on these maps the escape spell stays listed but is dimmed.
    if (use == Use::Camp && kind == Kind::Spell && CampEscapeBarredHere())
        for (int i = 0; i < count; ++i)
            if (list.ids[i] == kEscapeSpell) list.enabled[i] = 0;

    (use == Use::Battle ? LoadMagicParts : k.loadParts)();
    // When a message is shown, one row height is kept so the panel still has the message line to
    // display.
    int32_t content = kMenuRowHeight;
    if (const char* message = MessageOf(kind, use, c, count)) {
        // With count set to 0, the list offers no selectable rows under the message.
        count = 0;
        MenuApplyTextStyle(kMessageFont, ListTextStyle);
        FontDrawString(buffer.pixels, kMessageAt.x, kMessageAt.y, buffer.width, buffer.height, kMessageFont,
                       Big5(message));
    } else {
        content = kMenuRowHeight * count;
        for (int i = 0; i < count; ++i) {
            const bool full = use == Use::View || list.enabled[i] != 0;
            const RowDrawer draw = use == Use::Battle ? (full ? k.battleRow : k.battleRowDim)
                                                      : (full ? k.campRow : k.campRowDim);
            draw(c, list.ids[i], buffer.pixels, 0, kMenuRowHeight * i, buffer.width, content);
        }
    }
    list.count = count;
    // Whichever loader ran above, the parts are released before the panel is set up.
    FreeMagicParts();
    ScrollPanelSetup(0, buffer.pixels, look.view.x, look.view.y, look.view.width, look.view.height, buffer.width,
                     content, kMenuRowHeight, kPanelEased, kPanelStep, kPanelFade, buffer.pixels, 1);
}

// Windows 8 (the list) and 9 (behind the member arrows), built and opened.
void OpenCampWindows(Kind kind, int32_t slot) {
    // The window is built before DrawList so that there is a picture to reframe and caption.
    MenuWindowBuild(CAMP_WIN_SUB_A, kSkillUseListWindow);
    DrawList(kind, Use::Camp, slot);
    MenuWindowOpen(CAMP_WIN_SUB_A, kSkillUseListWindow);
    MenuWindowBuild(CAMP_WIN_SUB_B, kSkillUseArrowWindow);
    DrawUseListSmallWindow();
    MenuWindowOpen(CAMP_WIN_SUB_B, kSkillUseArrowWindow);
}

void OpenCampList(Kind kind, int32_t slot) {
    LoadStatusPictures();
    OpenCampWindows(kind, slot);
    FreeStatusPictures();
}

void RedrawCampList(Kind kind, int32_t slot) {
    // The list window is cleared so the redraw starts from a blank picture.
    WinFill(CAMP_WIN_SUB_A, 0);
    LoadStatusPictures();
    DrawList(kind, Use::Camp, slot);
    FreeStatusPictures();
}

// Also rebuilds and reopens the first member window with the slot's conditions before the list
// windows.
void ReopenCampList(Kind kind, int32_t slot) {
    LoadStatusPictures();
    // The caster panel: blank (0) for an empty slot.
    MenuImageAlloc(MenuWindowImage(CAMP_WIN_MEMBER_FIRST), kCampMemberWindows[0].width, kCampMemberWindows[0].height);
    DrawMemberConditions(slot);
    MenuWindowOpen(CAMP_WIN_MEMBER_FIRST, kCampMemberWindows[0]);
    OpenCampWindows(kind, slot);
    FreeStatusPictures();
}

void OpenBattleList(Kind kind, int32_t slot) {
    LoadStatusPictures();
    OpenBattleDescriptionWindow();
    MenuWindowBuild(CAMP_WIN_SUB_A, kBattleSkillListWindow, MenuBackground::Battle);
    DrawList(kind, Use::Battle, slot);
    MenuWindowOpen(CAMP_WIN_SUB_A, kBattleSkillListWindow);
    FreeStatusPictures();
}

void OpenView(Kind kind, int32_t slot) {
    LoadStatusPictures();
    MenuImageAlloc(MenuWindowImage(STATUS_WIN_MAIN), kSkillViewWindow.width, kSkillViewWindow.height);
    DrawList(kind, Use::View, slot);
    MenuWindowOpen(STATUS_WIN_MAIN, kSkillViewWindow);
    FreeStatusPictures();
}

void RedrawView(Kind kind, int32_t slot) {
    // Both the list and the name bar are cleared, since both are redrawn for the new slot.
    WinFill(STATUS_WIN_MAIN, 0);
    WinFill(STATUS_WIN_NAME_BAR, 0);
    LoadStatusPictures();
    DrawList(kind, Use::View, slot);
    DrawNameLevelBar(slot);
    FreeStatusPictures();
}

}  // namespace

// Only the camp spell list consults this, to dim kEscapeSpell.
bool CampEscapeBarredHere() {
    const int32_t map = GetCurrentMapId();
    return map == 73 || map == 85 || (map >= 130 && map <= 137);
}

void OpenBattleDescriptionWindow() {
    MenuWindowBuild(CAMP_WIN_HELP, kBattleDescriptionWindow, MenuBackground::Battle);
    MenuImageAlloc(&MenuImagesMutable()->HelpText, kHelpTextWidth, kHelpTextHeight);
    MenuWindowOpen(CAMP_WIN_HELP, kBattleDescriptionWindow);
}

// An entry usable both outside and in dungeons depends only on payment. For example, outside-only
// with inDungeon true gives listed and not enabled, and neither flag gives not listed.
SkillCampUse SkillCampUsable(bool outside, bool inside, bool inDungeon, bool paid) {
    if (outside && inside) return {true, paid};
    if (outside) return {true, !inDungeon && paid};
    if (inside) return {true, inDungeon && paid};
    return {false, false};
}

void OpenSpellUseList(int32_t slot) { OpenCampList(Kind::Spell, slot); }
void OpenTechniqueUseList(int32_t slot) { OpenCampList(Kind::Technique, slot); }
void DrawSpellUseList(int32_t slot) { DrawList(Kind::Spell, Use::Camp, slot); }
void DrawTechniqueUseList(int32_t slot) { DrawList(Kind::Technique, Use::Camp, slot); }
void RedrawSpellUseList(int32_t slot) { RedrawCampList(Kind::Spell, slot); }
void RedrawTechniqueUseList(int32_t slot) { RedrawCampList(Kind::Technique, slot); }
void ReopenSpellUseList(int32_t slot) { ReopenCampList(Kind::Spell, slot); }
void ReopenTechniqueUseList(int32_t slot) { ReopenCampList(Kind::Technique, slot); }

// Only reframes window 9's picture and draws nothing else on it.
void DrawUseListSmallWindow() {
    MenuReframeImage(MenuWindowImage(CAMP_WIN_SUB_B), kSkillUseArrowWindow, MenuBackground::Backdrop);
}

void OpenBattleSpellList(int32_t slot) { OpenBattleList(Kind::Spell, slot); }
void OpenBattleTechniqueList(int32_t slot) { OpenBattleList(Kind::Technique, slot); }
void DrawBattleSpellList(int32_t slot) { DrawList(Kind::Spell, Use::Battle, slot); }
void DrawBattleTechniqueList(int32_t slot) { DrawList(Kind::Technique, Use::Battle, slot); }

void OpenSpellView(int32_t slot) { OpenView(Kind::Spell, slot); }
void OpenTechniqueView(int32_t slot) { OpenView(Kind::Technique, slot); }
void RedrawSpellView(int32_t slot) { RedrawView(Kind::Spell, slot); }
void RedrawTechniqueView(int32_t slot) { RedrawView(Kind::Technique, slot); }
void DrawSpellBook(int32_t slot) { DrawList(Kind::Spell, Use::View, slot); }
void DrawTechniqueBook(int32_t slot) { DrawList(Kind::Technique, Use::View, slot); }
