// The lists of a member's spells and techniques, built into SkillMenuList
// (ids in ascending order and, for the use lists, an enabled flag per row)
// and drawn as 24-pixel rows into ListBuffer, which scroll panel 0 shows:
//  - the camp use lists (window 8 at (184, 184), 440x216, six visible rows;
//    window 9 at (328, 32), 72x40, behind the member arrows): the entries
//    usable where the party is, dimmed when they cannot be paid for now or
//    not here; a paralysed or knocked-out member sees a message instead;
//  - the battle lists (window 8 at (304, 96), 320x304, ten rows, and window
//    2 at (16, 408) behind the description strip, both over the battle
//    background): the entries usable in battle;
//  - the status screen's views (window 6 at (184, 64), 440x336, eleven
//    rows): everything learned, at full brightness (the enabled flags are
//    left alone).
// ListBuffer is reallocated at every build: 400x1080 (camp lists, spell
// view), 400x264 (technique view) or 276x1080 (battle lists); the content is
// 24 a row, or 24 for a message, which sets the count to 0.
//
// The camp operations take the character from PanelIds, the battle ones
// from the party (GetPartyMember); both take a party slot 0-3.
#pragma once

#include <cstdint>

#include "menu/menu_block.h"

constexpr MenuBox kSkillUseListWindow = {184, 184, 440, 216};
constexpr MenuBox kSkillUseArrowWindow = {328, 32, 72, 40};
constexpr MenuBox kBattleSkillListWindow = {304, 96, 320, 304};
constexpr MenuBox kBattleDescriptionWindow = {16, 408, 608, 64};
constexpr MenuBox kSkillViewWindow = {184, 64, 440, 336};
// The escape spell, which the map rule dims on some maps.
constexpr int32_t kEscapeSpell = 42;

// ---- The camp use lists ----------------------------------------------------------

// The camp lists' rule for an entry usable from the menu outside dungeons
// and / or inside them (battle-only entries are not listed): listed, and
// enabled when its cost is covered and the party is where it may be used.
struct SkillCampUse {
    bool listed, enabled;
};
SkillCampUse SkillCampUsable(bool outside, bool inside, bool inDungeon, bool paid);

// Load status.bmp and menumark.bmp, build and open window 8 (the list) and
// window 9, free the pictures.
void OpenSpellUseList(int32_t slot);
void OpenTechniqueUseList(int32_t slot);
// Build the list, draw window 8's picture and ListBuffer, set up the panel.
void DrawSpellUseList(int32_t slot);
void DrawTechniqueUseList(int32_t slot);
// Another member in the open window 8.
void RedrawSpellUseList(int32_t slot);
void RedrawTechniqueUseList(int32_t slot);
// After a target choice: the caster panel (window 3, DrawMemberConditions),
// then windows 8 and 9 as the openers do; the list is built afresh.
void ReopenSpellUseList(int32_t slot);
void ReopenTechniqueUseList(int32_t slot);
// Window 9's frame.
void DrawUseListSmallWindow();

// ---- The battle lists ------------------------------------------------------------

// Window 2 with the 592x40 description picture (HelpText), window 8 with
// the list; both opened.
void OpenBattleSpellList(int32_t slot);
void OpenBattleTechniqueList(int32_t slot);
void DrawBattleSpellList(int32_t slot);
void DrawBattleTechniqueList(int32_t slot);

// ---- The status screen's views -----------------------------------------------------

// Load status.bmp and menumark.bmp, build window 6 afresh, open it, free the
// pictures.
void OpenSpellView(int32_t slot);
void OpenTechniqueView(int32_t slot);
// Another member: windows 6 and 9 (the name bar) drawn in place.
void RedrawSpellView(int32_t slot);
void RedrawTechniqueView(int32_t slot);
// Window 6's picture, ListBuffer and the panel.
void DrawSpellBook(int32_t slot);
void DrawTechniqueBook(int32_t slot);
