/*
 * Runs the camp main menu. OpenCampMenu builds the seven-row list with its lit row images, the
 * help bar, the money window, four member panels and the formation preview, each window with its
 * mark. CampMenuReadyStep waits for every window, then starts the sprites and the row hot spots
 * and sets DrawMode 2. CampMenuInput moves the row and returns the decided row's result, and
 * ChooseMember runs the member choice that some rows ask for. State is shared through
 * CampMenuBlock (SlotCursor, PrevMenuRow, ActingMember, DrawMode, HitPage, PanelIds) and
 * MenuImages. CloseCampMenu frees the windows once the list window has closed.
 */
#include "menu/camp_main.h"

#include "engine/anime.h"
#include "engine/big5.h"
#include "engine/hitregion.h"
#include "engine/number.h"
#include "engine/text.h"
#include "game/party.h"
#include "game/party_sprites.h"
#include "game/ui_parts.h"
#include "game/wave_overlay.h"
#include "game/window.h"
#include "menu/camp_skills.h"
#include "menu/menu_images.h"
#include "menu/menu_input.h"
#include "menu/menu_mark.h"
#include "menu/menu_numbers.h"
#include "menu/window_pictures.h"

namespace {

// The pointer is warped here when the menu is cancelled from the keyboard.
constexpr int32_t kScreenCentreX = 320, kScreenCentreY = 240;
constexpr int kListFont = 0, kHelpFont = 2;
constexpr int32_t kListTextSize = 20;

// The seven entries: the entry, its help line, and the result of deciding it
// (the member-choice rows ask for a member first).
struct MainRow {
    const char* entry;
    const char* help;
    int32_t result;
    const char* prompt;  // the member choice's prompt; null for a row without one
};
// On decide, CampMenuInput returns the row's result (2-8); 1 is reserved for cancel. A row with a
// prompt keeps the panels open for a member choice, and a row without one closes them.
constexpr MainRow kRows[kMainMenuRowCount] = {
    {"狀態", "觀看詳細狀態", 2, "請選擇要觀看詳細狀態的角色"},
    {"道具", "使用道具", 3, nullptr},
    {"咒術", "使用咒術", 4, "請選擇要使用咒術的角色"},
    {"特技", "使用特技", 5, "請選擇要使用特技的角色"},
    {"陣形", "變更陣形", 6, nullptr},
    {"元素", "變更元素", 7, "請選擇要變更元素的角色"},
    {"地圖", "觀看地圖（使用白地圖）", 8, nullptr},
};
// Row k's text is drawn at y 14 + 24k in the list window and at y 2 in its own 24-high lit image.
// Row k is also hot spot k + 1, so row 2's spot starts at y 75 + 48 = 123.
constexpr int32_t kRowTextX = 60, kRowTextY = 14, kHighlightTextY = 2;
// The rows' hot spots and wave highlight: (23, 75 + 24k), 146x24.
constexpr MenuBox kRowSpot = {23, 75, 146, kMenuRowHeight};
// The list is drawn in the dim style. The lit style goes only into the per-row images in
// MainMenuRows.
constexpr MenuTextStyle kListStyle = {kListTextSize, {16, 128, 0}, {16, 64, 0}, {1, 8, 0}};
constexpr MenuTextStyle kListLitStyle = {kListTextSize, {31, 255, 0}, {31, 128, 0}, {1, 8, 0}};
constexpr MenuRgb kNameColour = {31, 255, 0}, kNameGradient = {31, 128, 0}, kNameShadow = {1, 8, 0};
constexpr int kNameFont = 0;

// Marks of the windows: instance, position, set 82 sequence.
struct Mark {
    int32_t instance;
    MenuPoint at;
    int32_t sequence;
};
// Each window's mark plays its own sequence, 0-4 of the camp set. Each mark instance is stopped
// again when its window closes.
constexpr Mark kTitleMark = {MENU_INST_CAMP_TITLE, {16, 8}, 0};
constexpr Mark kListMark = {MENU_INST_MAIN_LIST_MARK, {96, 68}, 1};
constexpr Mark kHelpMark = {MENU_INST_HELP_MARK, {96, 412}, 2};
constexpr Mark kPreviewMark = {MENU_INST_FORMATION_MARK, {96, 268}, 3};
constexpr Mark kMoneyMark = {MENU_INST_MONEY_MARK, {576, 20}, 4};
constexpr int32_t kMoneyRight = 204, kMoneyTop = 14;

// Member panel content: pieces of "menumark.bmp" (source x, y, size, place).
struct Piece {
    int32_t sx, sy, w, h, dx, dy;
};
// These pieces are drawn with DrawMenuMark, so the sheet must be loaded first.
// ReopenCampMainPanels and ChooseMember wrap panel drawing in LoadMenuMark and FreeMenuMark.
constexpr Piece kNamePlatePieces[] = {
    {0, 16, 128, 16, 12, 18}, {128, 16, 56, 16, 148, 18}, {16, 0, 32, 16, 12, 14}, {0, 0, 16, 16, 148, 14}};
// The gauge line's pieces, placed from its left end.
constexpr Piece kGaugeLinePieces[] = {{48, 0, 48, 16, 0, 0}, {160, 0, 16, 16, 48, 0}, {240, 0, 16, 16, 64, 0}};
constexpr MenuPoint kPanelGaugeLine = {72, 88};
constexpr MenuPoint kPanelName = {52, 8}, kPanelLevel = {176, 12};
constexpr int32_t kLevelStyle = 0;
constexpr int32_t kMemberSequence = 1, kMemberChosenSequence = 9;
// The conditions that have a mark, in mark order.
constexpr int32_t kMarkedConditions[] = {COND_POISON, COND_SEVERE_POISON, COND_PARALYSIS, COND_BURN,
                                         COND_KNOCKED_OUT};
// Must equal the length of kMarkedConditions. Mark j shows condition j at 16j to the right of the
// first mark.
constexpr int kMarkCount = 5;
constexpr int32_t kMarkStep = 16;

// The formation preview: the pictures at (-64, -100) of the window picture,
// cut to (5, 5)-(155, 131); the marks by formation slot.
constexpr MenuPoint kPreviewPictureAt = {-64, -100};
constexpr MenuRect kPreviewClip = {5, 5, 155, 131};
constexpr int32_t kPreviewMarkSequence = 3;
struct PreviewCell {
    MenuPoint at;
    int32_t order;  // added to MenuPriority + 1
};
// Each cell's order is added to MenuPriority + 1. Cell 2 gets MenuPriority + 1 and cell 3 gets
// MenuPriority + 6.
constexpr PreviewCell kPreviewCells[kFormationCells] = {
    {{48, 356}, 4}, {{80, 340}, 2}, {{112, 324}, 0}, {{80, 372}, 5}, {{112, 356}, 3}, {{144, 340}, 1},
};

CampMenuBlock& B() { return *CampMenuMutable(); }
MenuImages& Images() { return *MenuImagesMutable(); }

// Reads the live party, while the panels and NextMemberSlot read the PanelIds taken when the menu
// opened.
bool Occupied(int32_t slot) { return GetPartyMember(slot) != kEmptyPartySlot; }

void StartMark(const Mark& m) {
    SPR_SetSpriteAnime(m.instance, m.at.x, m.at.y, MENU_SET_CAMP, m.sequence);
    AnimeSetPriority(m.instance, B().MenuPriority);
}

// A slot that is empty in PanelIds gets no window. When MenuWindowBuild returns null, the window
// is still opened, just without panel content.
void OpenMemberPanel(int32_t slot) {
    if (slot < 0 || slot >= kPartySlots || B().PanelIds[slot] == kEmptyPartySlot) return;
    const int window = CAMP_WIN_MEMBER_FIRST + slot;
    if (uint16_t* pic = MenuWindowBuild(window, kCampMemberWindows[slot])) DrawMemberPanel(pic, slot);
    MenuWindowOpen(window, kCampMemberWindows[slot]);
}

// The dim style is applied before the list is drawn and the lit style before the row images,
// because each FontDrawString draws with the style last applied to that font.
void OpenMainList() {
    MenuApplyTextStyle(kListFont, kListStyle);
    if (uint16_t* pic = MenuWindowBuild(CAMP_WIN_MAIN_LIST, kCampMainListWindow)) {
        for (int k = 0; k < kMainMenuRowCount; ++k)
            FontDrawString(pic, kRowTextX, kRowTextY + kMenuRowHeight * k, kCampMainListWindow.width,
                           kCampMainListWindow.height, kListFont, Big5(kRows[k].entry));
    }
    MenuWindowOpen(CAMP_WIN_MAIN_LIST, kCampMainListWindow);
    MenuApplyTextStyle(kListFont, kListLitStyle);
    for (int k = 0; k < kMainMenuRowCount; ++k) {
        MenuImage& row = Images().MainMenuRows[k];
        if (MenuImageAlloc(&row, kCampMainListWindow.width, kMenuRowHeight))
            FontDrawString(row.pixels, kRowTextX, kHighlightTextY, row.width, row.height, kListFont,
                           Big5(kRows[k].entry));
    }
    StartMark(kListMark);
}

constexpr int32_t kHelpLineY[2] = {1, 21};

// The help image is cleared first so a shorter line leaves nothing of the last one. Nothing is
// drawn while HelpText is unallocated, that is, before OpenHelpBar or after FreeHelpBar.
void DrawHelp(const char* text, const MenuTextStyle& style, const char* second = nullptr) {
    ClearHelpText();
    MenuImage& help = Images().HelpText;
    if (!help.pixels) return;
    MenuApplyTextStyle(kHelpFont, style);
    FontDrawString(help.pixels, 0, kHelpLineY[0], help.width, help.height, kHelpFont, Big5(text));
    if (second) FontDrawString(help.pixels, 0, kHelpLineY[1], help.width, help.height, kHelpFont, Big5(second));
}

// ---- The member choices ------------------------------------------------------------------

enum class Choice { Status, Caster, Element };

// Out-of-range slots, such as a cursor of -1, are ignored.
void SetMemberSequence(int32_t slot, int32_t sequence) {
    if (slot >= 0 && slot < kPartySlots) AnimeSetSeq(MenuMemberInstance(slot), sequence);
}

}  // namespace

// The panels form a 2x2 grid, with slots 0 and 1 above 2 and 3. An arrow key moves only to an
// occupied slot and warps the pointer to its hot spot; otherwise the cursor stays. From cursor 1,
// down goes to 3, or stays at 1 when slot 3 is empty. Without a key, a panel hot spot under the
// pointer picks slot hotSpot - 1.
int32_t MoveMemberCursor(const MenuKeys& keys, int32_t cursor) {
    int32_t to = -1;
    bool key = true;
    if (keys.down && (cursor == 0 || cursor == 1)) {
        to = cursor + 2;
    } else if (keys.up && (cursor == 2 || cursor == 3)) {
        to = cursor - 2;
    } else if (keys.right && cursor >= 0 && cursor % 2 == 0) {
        to = cursor + 1;
    } else if (keys.left && cursor >= 0 && cursor % 2 == 1) {
        to = cursor - 1;
    } else {
        key = false;
    }
    if (key) {
        if (Occupied(to)) {
            MenuWarpTo(to + 1, MenuWarp::Bottom);
            return to;
        }
        return cursor;
    }
    if (keys.hotSpot >= 1 && keys.hotSpot <= kPartySlots) return keys.hotSpot - 1;
    return cursor;
}

namespace {

// Returns 0 while choosing, 1 on cancel and 2 on a decide over a panel. The chosen member's sprite
// plays sequence 9 and the member left behind goes back to sequence 1.
int32_t ChooseMember(Choice choice) {
    CampMenuBlock& b = B();
    MenuHighlightsOff();
    // Set for the choice and cleared again once it ends with any result.
    b.HighlightOnTop = 1;
    const int32_t old = b.ActingMember;
    const MenuKeys keys = MenuReadKeys();
    const int32_t cursor = MoveMemberCursor(keys, old);
    b.ActingMember = cursor;
    int32_t result = 0;
    if (cursor < 0 || cursor >= kPartySlots) {
        SetMemberSequence(old, kMemberSequence);
    } else {
        if (old != cursor) SetMemberSequence(old, kMemberSequence);
        SetMemberSequence(cursor, kMemberChosenSequence);
        if (keys.decide) result = 2;
        if (old != cursor) MenuSoundMove();
        MenuHighlight(0, MenuMemberInstance(cursor), kPartyMsaStride * cursor);
    }
    if (MenuCancelCounts(keys, result != 0)) {
        MenuSoundCancel();
        result = 1;
    }
    if (result == 1) {
        // The cursor may be -1 here; SetMemberSequence ignores it. The cancel goes back to the
        // list: PrevMenuRow -1 makes the row's help draw again, and the list hot spots are
        // reselected.
        SetMemberSequence(cursor, kMemberSequence);
        b.PrevMenuRow = -1;
        b.DrawMode = 2;
        MenuHotSpotsSelect(b.HitPage);
        ClearHelpText();
    } else if (result == 2) {
        MenuSoundDecide();
        ClearHelpText();
        CloseMoneyWindow();
        // For the caster, panels 1-3 close and panel 0's window is redrawn for the chosen slot.
        // Member instance 0 moves onto that window with the chosen member's animation set, and
        // DrawMode becomes 7. Any other choice closes all four panels and sets DrawMode 4.
        if (choice == Choice::Caster) {
            // The caster's panel stays beside the list, drawn for the chosen
            // member in the first panel's place.
            for (int n = 1; n < kPartySlots; ++n) ClosePanel(n);
            LoadMenuMark();
            DrawMemberConditions(cursor);
            FreeMenuMark();
            SPR_SetSpriteAnime(MenuMemberInstance(0), kCampMemberWindows[0].x + kSpriteOnPanel.x,
                               kCampMemberWindows[0].y + kSpriteOnPanel.y, kPartyMsaStride * cursor, kMemberSequence);
            AnimeSetPriority(MenuMemberInstance(0), b.MenuPriority + 1);
            b.DrawMode = 7;
        } else {
            for (int n = 0; n < kPartySlots; ++n) ClosePanel(n);
            b.DrawMode = 4;
        }
    }
    if (result != 0) {
        MenuHighlightsOff();
        b.HighlightOnTop = 0;
    }
    return result;
}

// The member choice shown again over the reopened panels.
int32_t MemberChoiceReady(const char* prompt) {
    // Waits for every window, then restarts the sprites and marks, the prompt and the panel hot
    // spots, and resets StatusView.
    if (!WinAllOpen()) return 0;
    CampMenuBlock& b = B();
    StartPanelSprites(kCampMemberWindows, true);
    DrawHelpPrompt(prompt);
    SetPanelHotSpots(kCampMemberWindows);
    b.DrawMode = 3;
    b.StatusView = 0;
    return 1;
}

}  // namespace

// ---- Opening -------------------------------------------------------------------------------

void OpenCampMenu() {
    CampMenuBlock& b = B();
    OpenMainList();
    OpenHelpBar();
    ReopenCampMainPanels();
    OpenFormationPreview();
    b.SlotCursor = 0;
    // PrevMenuRow -1 makes the first input draw row 0's help. DrawMode 4 lasts until
    // CampMenuReadyStep sets 2 once the windows are open.
    b.PrevMenuRow = -1;
    b.DrawMode = 4;
    StartMark(kTitleMark);
}

void OpenHelpBar() {
    MenuWindowBuild(CAMP_WIN_HELP, kCampHelpWindow);
    // The help text image is separate from the window picture; FreeHelpBar frees both.
    MenuImageAlloc(&Images().HelpText, kHelpTextWidth, kHelpTextHeight);
    MenuWindowOpen(CAMP_WIN_HELP, kCampHelpWindow);
    StartMark(kHelpMark);
}

void FreeHelpBar() {
    MenuWindowFree(CAMP_WIN_HELP);
    MenuImageFree(&Images().HelpText);
}

void OpenMoneyWindow() {
    // The money is drawn only when the window opens.
    if (uint16_t* pic = MenuWindowBuild(CAMP_WIN_MONEY, kCampMoneyWindow))
        DrawPartyMoney(pic, kMoneyRight, kMoneyTop, kCampMoneyWindow.width, kCampMoneyWindow.height);
    MenuWindowOpen(CAMP_WIN_MONEY, kCampMoneyWindow);
    StartMark(kMoneyMark);
}

void OpenMemberPanel1() { OpenMemberPanel(0); }
void OpenMemberPanel2() { OpenMemberPanel(1); }
void OpenMemberPanel3() { OpenMemberPanel(2); }
void OpenMemberPanel4() { OpenMemberPanel(3); }

void OpenFormationPreview() {
    const MenuBox& box = kCampFormationWindow;
    if (uint16_t* pic = MenuWindowBuild(CAMP_WIN_FORMATION, box)) {
        // The background is added and the base is then drawn transparent over it. Both are shifted
        // by (-64, -100) and cut to the preview clip.
        MenuDrawArchivePicture("formback.bmp", pic, box.width, box.height, kPreviewPictureAt.x, kPreviewPictureAt.y,
                               kPreviewClip, MenuBlend::Add);
        MenuDrawArchivePicture("formbase.bmp", pic, box.width, box.height, kPreviewPictureAt.x, kPreviewPictureAt.y,
                               kPreviewClip, MenuBlend::Transparent);
    }
    MenuWindowOpen(CAMP_WIN_FORMATION, box);
    StartMark(kPreviewMark);
}

// Takes a snapshot of the party. Panels, NextMemberSlot and DrawMemberConditions read this
// snapshot, not the live party.
void TakePartyPanelIds() {
    for (int s = 0; s < kPartySlots; ++s) B().PanelIds[s] = GetPartyMember(s);
}

// The mark sheet is loaded around the four panel openings because DrawMemberPanel draws pieces of
// it.
void ReopenCampMainPanels() {
    OpenMoneyWindow();
    TakePartyPanelIds();
    LoadMenuMark();
    OpenMemberPanel1();
    OpenMemberPanel2();
    OpenMemberPanel3();
    OpenMemberPanel4();
    FreeMenuMark();
}

void DrawMemberPanel(uint16_t* picture, int32_t slot) {
    if (!picture || slot < 0 || slot >= kPartySlots) return;
    // Every slot's panel is drawn with the first panel's box size.
    const MenuBox& box = kCampMemberWindows[0];
    DrawMemberNamePlate(picture, box.width, box.height, B().PanelIds[slot]);
    DrawMemberGaugeLine(picture, box.width, box.height, kPanelGaugeLine.x, kPanelGaugeLine.y);
}

void DrawMemberNamePlate(uint16_t* picture, int32_t bw, int32_t bh, int32_t character) {
    if (!picture) return;
    for (const Piece& p : kNamePlatePieces) DrawMenuMark(p.sx, p.sy, p.w, p.h, picture, bw, bh, p.dx, p.dy);
    DrawNameLabel(character, picture, kPanelName.x, kPanelName.y, bw, bh, MenuColour(kNameColour),
                  MenuColour(kNameGradient), MenuColour(kNameShadow), kNameFont);
    DrawNumber2(GetCharLevel(character), picture, kPanelLevel.x, kPanelLevel.y, bw, bh, kLevelStyle);
}

void DrawMemberGaugeLine(uint16_t* picture, int32_t bw, int32_t bh, int32_t x, int32_t y) {
    if (!picture) return;
    for (const Piece& p : kGaugeLinePieces) DrawMenuMark(p.sx, p.sy, p.w, p.h, picture, bw, bh, x + p.dx, y + p.dy);
}

// Always redraws the first panel's window, whatever the slot. The window is filled with 0 and
// stays blank when the slot's PanelIds entry is empty. Otherwise it is framed over the backdrop
// again and drawn for the slot, and the conditions are shown on slot 0's mark instances.
void DrawMemberConditions(int32_t slot) {
    if (slot < 0 || slot >= kPartySlots) return;
    const int window = CAMP_WIN_MEMBER_FIRST;
    const MenuBox& box = kCampMemberWindows[0];
    WinFill(window, 0);
    const int32_t c = B().PanelIds[slot];
    if (c == kEmptyPartySlot) return;
    MenuReframeImage(MenuWindowImage(window), box, MenuBackground::Backdrop);
    DrawMemberPanel(MenuWindowImage(window)->pixels, slot);
    ShowMemberConditionMarks(MenuConditionInstance(0, 0), c, box.x + kMarksOnPanel.x, box.y + kMarksOnPanel.y);
}

// ---- Sprites, hot spots and the help text ---------------------------------------------------

void StartMemberSprite(int32_t slot, int32_t x, int32_t y) {
    if (slot < 0 || slot >= kPartySlots || !Occupied(slot)) return;
    const int inst = MenuMemberInstance(slot);
    SPR_SetSpriteAnime(inst, x, y, kPartyMsaStride * slot, kMemberSequence);
    AnimeSetPriority(inst, B().MenuPriority + 1);
}

void ShowMemberConditionMarks(int32_t first, int32_t character, int32_t x, int32_t y) {
    for (int j = 0; j < kMarkCount; ++j) {
        const int inst = first + j;
        // Every mark is stopped first so a condition that has ended loses its mark. Mark j sits at
        // x + 16j and plays the condition's id as its sequence.
        AnimeStop(inst);
        if (!GetCharStatus(character, kMarkedConditions[j])) continue;
        SPR_SetSpriteAnime(inst, x + kMarkStep * j, y, MENU_SET_CONDITIONS, kMarkedConditions[j]);
        AnimeSetPriority(inst, B().MenuPriority + 1);
    }
}

void StartPanelSprites(const MenuBox (&panels)[kPartySlots], bool marks) {
    for (int s = 0; s < kPartySlots; ++s) {
        if (!Occupied(s)) continue;
        StartMemberSprite(s, panels[s].x + kSpriteOnPanel.x, panels[s].y + kSpriteOnPanel.y);
        if (marks)
            ShowMemberConditionMarks(MenuConditionInstance(s, 0), GetPartyMember(s), panels[s].x + kMarksOnPanel.x,
                                     panels[s].y + kMarksOnPanel.y);
    }
}

void SetPanelHotSpots(const MenuBox (&panels)[kPartySlots]) {
    // Panel hot spots go on the page after the list's page, so the list's spots are kept; panel s
    // is spot s + 1.
    const int32_t page = B().HitPage + 1;
    MenuHotSpotsClear(page);
    for (int s = 0; s < kPartySlots; ++s)
        if (Occupied(s)) MenuHotSpotDefine(page, s + 1, panels[s].x, panels[s].y, panels[s].width, panels[s].height);
    MenuHotSpotsSelect(page);
}

void PlaceFormationMarks() {
    // Old marks are cleared first so that only the current formation shows. The instance is chosen
    // by party slot, and the place and priority by cell.
    RemoveFormationMarks();
    for (int p = 0; p < kFormationCells; ++p) {
        const int32_t r = GetOrderSlot(p);
        if (r < 0 || r >= kPartySlots) continue;
        const int inst = MENU_INST_PREVIEW_MARK + r;
        SPR_SetSpriteAnime(inst, kPreviewCells[p].at.x, kPreviewCells[p].at.y, kMemberMarkMsaBase + r,
                           kPreviewMarkSequence);
        AnimeSetPriority(inst, B().MenuPriority + kPreviewCells[p].order + 1);
    }
}

void RemoveFormationMarks() {
    for (int r = 0; r < kPartySlots; ++r) AnimeStop(MENU_INST_PREVIEW_MARK + r);
}

void ClearHelpText() { MenuImageClear(&Images().HelpText); }
void DrawHelpLine(const char* text) { DrawHelp(text, kHelpLineStyle); }
void DrawHelpPrompt(const char* text) { DrawHelp(text, kHelpPromptStyle); }
void DrawHelpLines(const char* first, const char* second) { DrawHelp(first, kHelpLineStyle, second); }

int32_t NextMemberSlot(int32_t from, int32_t step) {
    for (int i = 1; i < kPartySlots; ++i) {
        // The double modulo keeps negative steps in range: from 0 with step -1, the first try is
        // slot 3. If none of the other three slots holds a member, from itself is returned.
        const int32_t s = ((from + step * i) % kPartySlots + kPartySlots) % kPartySlots;
        if (B().PanelIds[s] != kEmptyPartySlot) return s;
    }
    return from;
}

int32_t MemberArrowKey(const MenuKeys& keys, int32_t firstRowSpot) {
    if (!keys.nextMember && !keys.prevMember) return -1;
    // A member change puts the list back on its first row and warps the pointer there.
    if (B().ListRow > 0) {
        B().ListRow = 0;
        MenuWarpTo(firstRowSpot, MenuWarp::Right);
    }
    return keys.nextMember ? MEMBER_ARROW_NEXT : MEMBER_ARROW_PREV;
}

bool MemberArrowStep(int32_t spot, bool decided) {
    CampMenuBlock& b = B();
    const bool next = spot == MEMBER_ARROW_NEXT;
    b.PrevListRow = -1;
    // Next plays arrow sequence 3 and previous plays 2, with or without a decide.
    AnimeSetSeq(next ? MENU_INST_NEXT_ARROW : MENU_INST_PREV_ARROW, next ? 3 : 2);
    if (!decided) return false;
    ClearHelpText();
    const int32_t to = NextMemberSlot(b.ActingMember, next ? 1 : -1);
    // Returns false when no other panel holds a member, so no sound plays and the member stays.
    if (to == b.ActingMember) return false;
    MenuSoundMove();
    b.ActingMember = to;
    return true;
}

// ---- Closing -------------------------------------------------------------------------------

void ClosePanel(int32_t n) {
    if (n < 0 || n >= kPartySlots) return;
    // Stops all kMenuInstancesPerMember instances, counting from the member's first one.
    for (int k = 0; k < kMenuInstancesPerMember; ++k) AnimeStop(MenuMemberInstance(n) + k);
    WinClose(CAMP_WIN_MEMBER_FIRST + n);
}

void CloseMoneyWindow() {
    AnimeStop(kMoneyMark.instance);
    WinClose(CAMP_WIN_MONEY);
}

void CloseHelpBar() {
    AnimeStop(kHelpMark.instance);
    WinClose(CAMP_WIN_HELP);
}

void CloseFormationPreview() {
    AnimeStop(kPreviewMark.instance);
    WinClose(CAMP_WIN_FORMATION);
}

void CloseMainMenuParts() {
    AnimeStop(kTitleMark.instance);
    RemoveFormationMarks();
    AnimeStop(kListMark.instance);
    WinClose(CAMP_WIN_MAIN_LIST);
    CloseHelpBar();
    CloseFormationPreview();
    ClearMenuHighlightFlag();
}

void FreeCampMainList() {
    MenuWindowFree(CAMP_WIN_MAIN_LIST);
    for (MenuImage& row : Images().MainMenuRows) MenuImageFree(&row);
    FreeHelpBar();
    MenuWindowFree(CAMP_WIN_FORMATION);
}

// ---- Steps ---------------------------------------------------------------------------------

int32_t CampMenuReadyStep() {
    if (!WinAllOpen()) return 0;
    CampMenuBlock& b = B();
    StartPanelSprites(kCampMemberWindows, true);
    PlaceFormationMarks();
    // The row hot spots are rebuilt on HitPage and selected, replacing any panel page left
    // selected.
    MenuHotSpotsClear(b.HitPage);
    for (int k = 0; k < kMainMenuRowCount; ++k)
        MenuHotSpotDefine(b.HitPage, k + 1, kRowSpot.x, kRowSpot.y + kMenuRowHeight * k, kRowSpot.width,
                          kRowSpot.height);
    MenuHotSpotsSelect(b.HitPage);
    b.PrevMenuRow = -1;
    b.DrawMode = 2;
    return 1;
}

int32_t CampMenuInput() {
    CampMenuBlock& b = B();
    const MenuKeys keys = MenuReadKeys();
    int32_t row = b.SlotCursor;
    // Keys stop at both ends of the list: from row 6, down leaves the row at 6. A key move warps
    // the pointer to the new row's spot.
    if (keys.down && row != kMainMenuRowCount - 1) {
        ++row;
        MenuWarpTo(row + 1, MenuWarp::Right);
    } else if (keys.up && row != 0) {
        --row;
        MenuWarpTo(row + 1, MenuWarp::Right);
    } else if (keys.hotSpot >= 1 && keys.hotSpot <= kMainMenuRowCount) {
        row = keys.hotSpot - 1;
    }
    // A row outside the list (a damaged record) shows and decides nothing.
    const bool onRow = row >= 0 && row < kMainMenuRowCount;
    b.SlotCursor = row;
    if (onRow) {
        WaveSet(kRowSpot.x, kRowSpot.y + kMenuRowHeight * row, kRowSpot.width, kRowSpot.height);
        // The help line and the move sound come only when the row differs from last frame's;
        // PrevMenuRow is updated below.
        if (row != b.PrevMenuRow) {
            DrawHelpLine(kRows[row].help);
            MenuSoundMove();
        }
    }
    int32_t result = 0;
    if (keys.decide && onRow) {
        MenuSoundDecide();
        const MainRow& r = kRows[row];
        result = r.result;
        b.ActingMember = 0;
        b.StatusView = 0;
        ClearMenuHighlightFlag();
        // The panel hot spots are selected here, so the member choice starts on the next frame.
        if (r.prompt) {
            DrawHelpPrompt(r.prompt);
            SetPanelHotSpots(kCampMemberWindows);
            b.DrawMode = 3;
        } else {
            ClearHelpText();
            b.DrawMode = 4;
            CloseMoneyWindow();
            for (int n = 0; n < kPartySlots; ++n) ClosePanel(n);
            MenuHighlightsOff();
        }
    }
    b.PrevMenuRow = row;
    if (MenuCancelCounts(keys, result != 0)) {
        MenuSoundCancel();
        result = 1;
        // Closed from the keyboard, the ring comes back at the screen centre.
        if (keys.cancelKey) WarpCursor(kScreenCentreX, kScreenCentreY);
    }
    // On cancel every window starts closing; CloseCampMenu waits for the list window before
    // freeing anything.
    if (result == 1) {
        CloseMainMenuParts();
        CloseMoneyWindow();
        for (int n = 0; n < kPartySlots; ++n) ClosePanel(n);
    }
    return result;
}

int32_t CloseCampMenu() {
    // Nothing is freed until the main list window is no longer active.
    if (WinIsActive(CAMP_WIN_MAIN_LIST)) return 0;
    FreeCampMainList();
    MenuWindowFree(CAMP_WIN_MONEY);
    for (int s = 0; s < kPartySlots; ++s) MenuWindowFree(CAMP_WIN_MEMBER_FIRST + s);
    B().DrawMode = 0;
    return 1;
}

int32_t ChooseStatusMember() { return ChooseMember(Choice::Status); }
int32_t ChooseCasterMember() { return ChooseMember(Choice::Caster); }
int32_t ChooseElementMember() { return ChooseMember(Choice::Element); }

int32_t StatusMemberReadyStep() { return MemberChoiceReady(kRows[CAMP_ROW_STATUS].prompt); }

int32_t MemberRechoiceReadyStep() {
    // The techniques and elements rows use their own prompt. Any other row, the status row
    // included, gets the spells prompt.
    const int32_t row = B().SlotCursor;
    return MemberChoiceReady(kRows[row == CAMP_ROW_TECHNIQUES || row == CAMP_ROW_ELEMENTS ? row : CAMP_ROW_SPELLS]
                                 .prompt);
}
