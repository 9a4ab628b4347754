/*
 * Runs the ready, per-frame input, open and close steps of the status screen's three views for the
 * party slot in ActingMember. Ready steps wait until every window is open, then start the member
 * arrow and tab sprites, define the hot spots and set DrawMode. StatusScreenInput reads the keys
 * and resolves a hot spot from the pointer, the member arrow keys, Left and Right, or the list
 * cursor. It then either redraws the shown view in place or returns a code that sends the caller
 * to an open step or closes the screen. The open steps wait for window 6 to finish closing before
 * freeing what the previous view used and opening the next.
 */
#include "menu/status_steps.h"

#include <initializer_list>

#include "engine/anime.h"
#include "game/party.h"
#include "game/scroll_panel.h"
#include "game/wave_overlay.h"
#include "game/window.h"
#include "menu/camp_main.h"
#include "menu/list_cursor.h"
#include "menu/menu_images.h"
#include "menu/skill_lists.h"
#include "menu/skill_rows.h"
#include "menu/status_screen.h"
#include "menu/window_pictures.h"

namespace {

// StatusView values; View() maps any other stored value to the status view.
enum : int32_t { VIEW_STATUS = 0, VIEW_SPELLS = 1, VIEW_TECHNIQUES = 2, VIEW_COUNT = 3 };
// Tab t is hot spot 3 + t, following the two member arrows.
constexpr int32_t kFirstTabSpot = 3;
// Eleven visible rows starting at hot spot 6.
constexpr MenuListRows kRows = {11, 6};
constexpr MenuBox kFirstRow = {192, 114, 400, kMenuRowHeight};
// The two member arrows, then the three tabs; they are defined as spots 1 to 5 in this order.
constexpr MenuBox kSpots[5] = {
    {390, 42, 28, 24}, {418, 42, 28, 24}, {458, 46, 52, 20}, {510, 46, 52, 20}, {562, 46, 52, 20}};

// Sprites of set 84 at MenuPriority + 1: the member arrows (at rest 0 and 1,
// pointed at 2 and 3) and the tabs.
struct Sprite {
    int32_t instance;
    MenuPoint at;
};
constexpr Sprite kArrows[2] = {{MENU_INST_PREV_ARROW, {392, 44}}, {MENU_INST_NEXT_ARROW, {420, 44}}};
constexpr int32_t kArrowRest[2] = {0, 1};
constexpr Sprite kTabs[VIEW_COUNT] = {
    {MENU_INST_STATUS_TAB, {460, 48}}, {MENU_INST_STATUS_TAB + 1, {512, 48}}, {MENU_INST_STATUS_TAB + 2, {564, 48}}};
// Tab sequences by view: at rest (the current view's tab lit) and pointed at.
constexpr int32_t kTabRest[VIEW_COUNT][VIEW_COUNT] = {{13, 11, 12}, {10, 14, 12}, {10, 11, 15}};
// Rows are the current view, columns the tab; e.g. in the spell view (row 1) the pointed status
// tab plays 4 and the spell tab 8.
constexpr int32_t kTabPointed[VIEW_COUNT][VIEW_COUNT] = {{7, 5, 6}, {4, 8, 6}, {4, 5, 9}};
// The shown member's condition marks in the status view.
constexpr MenuPoint kMarksAt = {400, 232};
// Every instance of the shown member, stopped when the member changes or the status view is left.
constexpr int32_t kFirstInstance = MENU_INST_MEMBER, kLastInstance = MENU_INST_MEMBER + kMenuInstancesPerMember - 1;
constexpr int kCaptionCount = 3, kTabCount = 3;

CampMenuBlock& B() { return *CampMenuMutable(); }

int32_t View() {
    const int32_t v = B().StatusView;
    return v >= 0 && v < VIEW_COUNT ? v : VIEW_STATUS;
}
bool ListView(int32_t view) { return view != VIEW_STATUS; }
// Its count and ids supply the rows of both list views.
const MenuList& List() { return MenuImagesGet()->SkillMenuList; }

// A slot outside the party yields kEmptyPartySlot, as in the status screen's own lookup.
int32_t Character() {
    const int32_t s = B().ActingMember;
    return s >= 0 && s < kPartySlots ? B().PanelIds[s] : kEmptyPartySlot;
}

void StartSprite(const Sprite& s, int32_t sequence) {
    SPR_SetSpriteAnime(s.instance, s.at.x, s.at.y, MENU_SET_BUTTONS, sequence);
    // One above the menu priority the captions use, so arrows and tabs draw over them.
    AnimeSetPriority(s.instance, B().MenuPriority + 1);
}

void PlaceConditionMarks() { ShowMemberConditionMarks(MenuConditionInstance(0, 0), Character(), kMarksAt.x, kMarksAt.y); }

void StopInstances(int32_t first, int32_t last) {
    // Inclusive of last.
    for (int32_t i = first; i <= last; ++i) AnimeStop(i);
}

// Page HitPage + 1: the arrows and tabs, and the rows of a list view that
// has rows; selected.
void DefineHotSpots(bool rows) {
    const int32_t page = B().HitPage + 1;
    MenuHotSpotsClear(page);
    for (int i = 0; i < 5; ++i) MenuHotSpotDefine(page, i + 1, kSpots[i].x, kSpots[i].y, kSpots[i].width, kSpots[i].height);
    // Row spots are defined only when the list has entries, and then all eleven are defined
    // whatever the count.
    if (rows && List().count > 0) {
        for (int i = 0; i < kRows.visible; ++i)
            MenuHotSpotDefine(page, kRows.firstSpot + i, kFirstRow.x, kFirstRow.y + kMenuRowHeight * i, kFirstRow.width,
                              kFirstRow.height);
    }
    MenuHotSpotsSelect(page);
}

int32_t Ready(bool sprites, bool marks, bool rows, int32_t drawMode) {
    // Returns 0 each frame until every window is open, so the caller repeats the step.
    if (!WinAllOpen()) return 0;
    CampMenuBlock& b = B();
    if (marks) PlaceConditionMarks();
    if (sprites) {
        for (int i = 0; i < 2; ++i) StartSprite(kArrows[i], kArrowRest[i]);
        for (int t = 0; t < kTabCount; ++t) StartSprite(kTabs[t], kTabRest[View()][t]);
    }
    DefineHotSpots(rows);
    // PrevListRow -1 makes the first row the pointer reaches show its description.
    b.PrevListRow = -1;
    b.ListRow = 0;
    b.DrawMode = drawMode;
    return 1;
}

void Describe(int32_t view, int32_t id) {
    // Spell descriptions need only the id; technique descriptions also need the shown character.
    if (view == VIEW_SPELLS)
        DrawHelpLines(GetSpellDesc1(id), GetSpellDesc2(id));
    else
        DrawHelpLines(GetTechniqueDesc1(Character(), id), GetTechniqueDesc2(Character(), id));
}

// The windows of the view drawn again in place for the member now shown.
void RedrawInPlace(int32_t view) {
    CampMenuBlock& b = B();
    ClearHelpText();
    if (view == VIEW_STATUS) {
        // The member's instances are stopped before the redraw, and the condition marks are placed
        // again afterwards.
        StopInstances(kFirstInstance, kLastInstance);
        RedrawStatusScreen(b.ActingMember);
        PlaceConditionMarks();
        return;
    }
    (view == VIEW_SPELLS ? RedrawSpellView : RedrawTechniqueView)(b.ActingMember);
    // Rows are defined again because the new member's list can be empty or not.
    DefineHotSpots(true);
}

// What the open steps of the learned-skill views free first: the status
// view's windows 3-6 and its gauge layer.
void FreeStatusView() {
    // Windows 3 to 6, in table order; the list views replace all four.
    for (int w = STATUS_WIN_WEAPON; w <= STATUS_WIN_MAIN; ++w) MenuWindowFree(w);
    MenuLayerFree(&MenuImagesMutable()->ElementGaugeLayer);
}

}  // namespace

// Only the first entry starts the arrows and tabs; after a list view they are still running, since
// switching views does not stop them.
int32_t StatusScreenReadyStep() { return Ready(true, true, false, 5); }
int32_t StatusViewReadyStep() { return Ready(false, true, false, 5); }
int32_t SpellViewReadyStep() { return Ready(false, false, true, 6); }
int32_t TechniqueViewReadyStep() { return Ready(false, false, true, 6); }

int32_t StatusScreenInput() {
    CampMenuBlock& b = B();
    const int32_t view = View();
    const bool listView = ListView(view);
    const int32_t count = List().count;
    // An empty list has no current row.
    if (listView && count <= 0) b.ListRow = -1;
    ClearMenuHighlightFlag();
    const MenuKeys keys = MenuReadKeys();

    // The status view shows no list: its panel neither moves nor is dragged.
    const bool still = !listView || MenuListStill();
    int32_t h = keys.hotSpot;
    bool decided = false, jumped = false;
    if (still) {
        // A member arrow key becomes that arrow's spot as if it were clicked.
        const int32_t arrow = MemberArrowKey(keys, kRows.firstSpot);
        if (arrow != -1) {
            h = arrow;
            decided = jumped = true;
        } else if (keys.leftPressed || keys.rightPressed) {
            // Wraps around: Left from the status view (0) gives (0 + 2) % 3 = 2, the techniques
            // view.
            const int32_t to = (view + (keys.rightPressed ? 1 : VIEW_COUNT - 1)) % VIEW_COUNT;
            h = kFirstTabSpot + to;
            decided = jumped = true;
            // Moving to a list view warps the pointer to the first row.
            if (ListView(to)) MenuWarpTo(kRows.firstSpot, MenuWarp::Right);
        } else if (keys.clicked) {
            decided = true;
        }
    }
    MenuListFrame f{h, still, false};
    // In a list view the cursor may move the row and replace the hot spot.
    if (listView) f = MenuListCursor(keys, h, jumped, !decided, count, kRows);
    h = f.hotSpot;

    // Every frame resets all sprites to their rest sequences; only the tab under the pointer is
    // changed below.
    for (int i = 0; i < 2; ++i) AnimeSetSeq(kArrows[i].instance, kArrowRest[i]);
    for (int t = 0; t < kTabCount; ++t) AnimeSetSeq(kTabs[t].instance, kTabRest[view][t]);

    int32_t result = 0;
    bool redraw = false;
    // Off every spot, PrevListRow -1 lets re-entering the same row describe it again.
    if (h == -1) {
        b.PrevListRow = -1;
    } else if (h == MEMBER_ARROW_PREV || h == MEMBER_ARROW_NEXT) {
        redraw = MemberArrowStep(h, decided);
    } else if (h >= kFirstTabSpot && h < kFirstTabSpot + kTabCount) {
        const int32_t to = h - kFirstTabSpot;
        b.PrevListRow = -1;
        AnimeSetSeq(kTabs[to].instance, kTabPointed[view][to]);
        // Deciding the current view's tab only highlights it.
        if (decided && to != view) {
            ClearHelpText();
            MenuSoundDecide();
            // From a list view, only window 6 closes; result 2 leads to CampOpenStatusViewStep.
            if (to == VIEW_STATUS) {
                WinClose(STATUS_WIN_MAIN);
                ScrollPanelOff(0);
                MenuImageFree(&MenuImagesMutable()->ListBuffer);
                b.ListRow = -1;
                result = 2;
            } else if (view == VIEW_STATUS) {
                for (int w = STATUS_WIN_WEAPON; w <= STATUS_WIN_MAIN; ++w) WinClose(w);
                StopInstances(MENU_INST_STATUS_CAPTION, MENU_INST_STATUS_CAPTION + kCaptionCount - 1);
                StopInstances(kFirstInstance, kLastInstance);
                b.DrawMode = 4;
                b.ListRow = 0;
                result = to == VIEW_SPELLS ? 3 : 4;
            } else {
                redraw = true;
            }
            // Set before the redraw below, which reads the new view through View().
            b.StatusView = to;
        }
    } else if (listView && h >= kRows.firstSpot && h < kRows.firstSpot + kRows.visible && f.still) {
        // Rows show their description; they are never decided here.
        if (f.onRow && b.ListRow != b.PrevListRow) {
            Describe(view, List().ids[b.ListRow]);
            MenuSoundMove();
        }
        b.PrevListRow = b.ListRow;
    }
    if (redraw) RedrawInPlace(View());
    // Cancel is taken only on a frame that neither switched view nor redrew.
    if (result == 0 && !redraw && keys.cancel) {
        MenuSoundCancel();
        result = 1;
        CloseStatusScreen();
        b.DrawMode = 4;
    }
    if (result != 0) ClearHelpText();
    return result;
}

int32_t CampOpenStatusViewStep() {
    // Waits while window 6 is still closing; 3 to 5 were already freed when the list view opened,
    // so only 6 is freed here.
    if (WinIsActive(STATUS_WIN_MAIN)) return 0;
    MenuWindowFree(STATUS_WIN_MAIN);
    OpenStatusView(B().ActingMember);
    return 1;
}

int32_t CampOpenSpellViewStep() {
    if (WinIsActive(STATUS_WIN_MAIN)) return 0;
    // Frees windows 3 to 6 and the gauge layer of the status view before the list view opens.
    FreeStatusView();
    OpenSpellView(B().ActingMember);
    return 1;
}

int32_t CampOpenTechniqueViewStep() {
    if (WinIsActive(STATUS_WIN_MAIN)) return 0;
    FreeStatusView();
    OpenTechniqueView(B().ActingMember);
    return 1;
}

void CloseStatusScreen() {
    for (int w : {STATUS_WIN_WEAPON, STATUS_WIN_ARMOUR, STATUS_WIN_ELEMENTS, STATUS_WIN_MAIN, STATUS_WIN_BUTTONS,
                  STATUS_WIN_NAME_BAR})
        WinClose(w);
    StopInstances(MENU_INST_STATUS_CAPTION, MENU_INST_STATUS_CAPTION + kCaptionCount - 1);
    StopInstances(kFirstInstance, kLastInstance);
    // Stops every instance from the previous-member arrow through the last tab.
    StopInstances(MENU_INST_PREV_ARROW, MENU_INST_STATUS_TAB + kTabCount - 1);
    ScrollPanelOff(0);
    MenuImageFree(&MenuImagesMutable()->ListBuffer);
}
