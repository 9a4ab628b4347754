// The camp main menu: the list of seven entries (window 0) with its help bar
// (window 2), the party's money (window 1), the four member panels (windows
// 3-6) and the formation preview (window 7), and the choice of a member for
// the status, spell, technique and element screens.
//
// Hot spots: the list rows are ids 1-7 on page HitPage, the member panels ids
// 1-4 on page HitPage + 1. A key move puts the pointer on the middle of the
// new row's right edge, or on the bottom-left corner of the new panel.
#pragma once

#include <cstdint>

#include "menu/menu_block.h"
#include "menu/menu_input.h"

// Main-menu rows (SlotCursor).
enum : int32_t {
    CAMP_ROW_STATUS = 0,
    CAMP_ROW_ITEMS = 1,
    CAMP_ROW_SPELLS = 2,
    CAMP_ROW_TECHNIQUES = 3,
    CAMP_ROW_FORMATION = 4,
    CAMP_ROW_ELEMENTS = 5,
    CAMP_ROW_MAPS = 6,
};

// Builds and opens every window of the menu and starts its marks: SlotCursor
// 0, PrevMenuRow -1, DrawMode 4, PanelIds from the party.
void OpenCampMenu();
// The parts of the opening that the ways back from a sub-screen call again:
// the money window with its mark, one member panel (nothing for an empty
// party slot), the formation preview with its mark.
void OpenMoneyWindow();
// The help bar (window 2 with its mark 1402 at (96, 412)) and its 592x40
// help text, also the shops'; freed (window 2 cleared, both pictures).
void OpenHelpBar();
void FreeHelpBar();
void OpenMemberPanel1();
void OpenMemberPanel2();
void OpenMemberPanel3();
void OpenMemberPanel4();
void OpenFormationPreview();
// PanelIds = the party's character ids (28 for an empty slot).
void TakePartyPanelIds();
// The money window and the four member panels, with PanelIds taken from the
// party (the opening, and the ways back from the sub-screens).
void ReopenCampMainPanels();

// The summary of the character PanelIds[slot] in a 216x112 panel picture:
// name plate, name, level and the gauge labels (the gauges are drawn over it
// by the window composition). Needs the menu marks loaded.
void DrawMemberPanel(uint16_t* picture, int32_t slot);
// Its pieces, also the status screen's: the name plate with the name and
// the level of the character (plates from (12, 14), name at (52, 8), level at
// (176, 12)), and the three pieces of the gauge line from (x, y).
void DrawMemberNamePlate(uint16_t* picture, int32_t bw, int32_t bh, int32_t character);
void DrawMemberGaugeLine(uint16_t* picture, int32_t bw, int32_t bh, int32_t x, int32_t y);
// The caster panel: window 3's picture cleared and drawn for the member of
// the party slot (nothing more for an empty slot), and condition marks 1437 +
// j at (256 + 16j, 152) for those the member has (the others stopped).
void DrawMemberConditions(int32_t slot);

// Where a member's sprite and condition marks stand on its panel.
constexpr MenuPoint kSpriteOnPanel = {36, 96}, kMarksOnPanel = {72, 88};

// Member sprites and condition marks. The sprite of party slot s is instance
// 1436 + 16s (its field sprite set 6s, sequence 1), the marks 1437 + 16s + j
// for the conditions 0, 1, 2, 7 and 12 (j = 0-4) at (x + 16j, y); both drawn
// at MenuPriority + 1. Nothing for an empty slot.
void StartMemberSprite(int32_t slot, int32_t x, int32_t y);
// The marks of the character from instance `first` on: each one stopped, then
// started when the character has its condition.
void ShowMemberConditionMarks(int32_t first, int32_t character, int32_t x, int32_t y);
// Sprite and marks of every occupied slot on the panels at `panels`.
void StartPanelSprites(const MenuBox (&panels)[kPartySlots], bool marks);
// Hot spots 1-4 over the panels of the occupied slots on page HitPage + 1,
// which is selected.
void SetPanelHotSpots(const MenuBox (&panels)[kPartySlots]);

// One frame of a cursor over the 2 x 2 grid of party slots (0 top left, 1
// top right, 2 bottom left, 3 bottom right): a cursor key moves it only onto
// an occupied slot and then puts the pointer on the bottom-left corner of
// that slot's hot spot (id slot + 1); without a key, the hot spot under the
// pointer sets it. Returns the new cursor.
int32_t MoveMemberCursor(const MenuKeys& keys, int32_t cursor);

// The formation marks 1410 + r of the preview, one per party slot r standing
// in the formation (set 156 + r, sequence 3) / stopped.
void PlaceFormationMarks();
void RemoveFormationMarks();

// The help text: cleared (0), then a line in the help colours or a prompt in
// the prompt colours at (0, 1).
void ClearHelpText();
void DrawHelpLine(const char* text);
void DrawHelpPrompt(const char* text);
// An entry's two description lines, at (0, 1) and (0, 21) in the help line
// colours.
void DrawHelpLines(const char* first, const char* second);

// The next party slot from `from` in the direction `step` (1 or -1, wrapping
// from 3 to 0 and back) whose PanelIds entry is a member; `from` itself when
// there is none.
int32_t NextMemberSlot(int32_t from, int32_t step);

// The member arrows of the screens that show one member at a time (the
// status screen, the spell and technique lists): hot spots 1 (previous,
// instance 1414) and 2 (next, 1415), pointed-at sequences 2 and 3.
enum : int32_t { MEMBER_ARROW_PREV = 1, MEMBER_ARROW_NEXT = 2 };
// A or D went down in this frame: the previous or next arrow's hot spot, and
// a list cursor further down put on the first row with the pointer on the
// first row's hot spot `firstRowSpot`; -1 when neither key went down.
int32_t MemberArrowKey(const MenuKeys& keys, int32_t firstRowSpot);
// An arrow under the cursor: shown pointed at, PrevListRow -1; when decided
// the help text is cleared and ActingMember steps to the next member that
// way (with the move sound). True when ActingMember changed.
bool MemberArrowStep(int32_t spot, bool decided);

// Stops the sixteen instances of party slot n (1436 + 16n ..) and starts
// closing window 3 + n.
void ClosePanel(int32_t n);
// Stop the money, help-bar or preview mark and start closing window 1, 2 or 7.
void CloseMoneyWindow();
void CloseHelpBar();
void CloseFormationPreview();
// The main menu's parts that stay open beside a list (the title and list
// marks, the list, the help bar and the preview), closing when an escape
// spell or item leaves the menu.
void CloseMainMenuParts();
// Frees the main list's pictures (window 0 and the highlighted rows), the
// help bar's and the help text, the preview's.
void FreeCampMainList();

// The steps of the camp main menu and its member choices (camp menu steps
// 8-12, 17, 24, 44 and 64): 0 while running; the inputs 1 back, 2 and above
// a choice; the others 1 when done.
int32_t CampMenuReadyStep();
int32_t CampMenuInput();  // 1 close, 2 status, 3 items, 4 spells, 5 techniques, 6 formation, 7 elements, 8 maps
int32_t CloseCampMenu();
int32_t ChooseStatusMember();   // 1 cancel, 2 chosen (ActingMember)
int32_t StatusMemberReadyStep();
int32_t ChooseCasterMember();   // 1 cancel, 2 chosen
int32_t ChooseElementMember();  // 1 cancel, 2 chosen
