// CampMenuBlock: the one record of every modal screen (ring menu, camp menu
// and its screens, inns, shops, treasure, prompts, the slot list, the
// settings screen, the battle command menu and the battle result window),
// with the fixed places those screens share: the camp menu's window slots,
// the animation instances and the sprite-animation sets of the menus.
//
// Every field is a signed 32-bit value and the order is part of the contract
// between the screens; several fields serve two screens (see the comments).
// A graphics loader sets every field to 0 (CampMenuClear), so a flow never
// survives a reload.
#pragma once

#include <cstdint>

constexpr int kRingIconCount = 5;
constexpr int kPartySlots = 4;
constexpr int kSaveSlotCount = 10;
constexpr int kFormationCells = 6;
constexpr int kTargetFlagCount = 8;
constexpr int kTargetListLength = 7;
constexpr int kSettingsOptionCount = 6;

struct MenuPoint {
    int32_t x, y;
};
struct MenuRect {
    int32_t left, top, right, bottom;
};
struct MenuBox {
    int32_t x, y, width, height;
};

struct CampMenuBlock {
    int32_t PatternBase;       // first free graphic cell after the menu's sprite sets
    int32_t DrawMode;          // window-composition mode 0-30 (menu/menu_compose.h)
    MenuRect ClampRect;        // the ring, its caption and pop-ups at the pointer stay inside
    MenuPoint BarCentre;       // centre of the ring after clamping
    MenuPoint IconPos[kRingIconCount];  // top-left corner of each 32x32 ring icon
    int32_t SubStep;           // 0-2: frame of a three-frame ring or backdrop animation
    int32_t MenuPriority;      // drawing-order base of the menu's sprites (128 field/title, 131 world map/battle)
    int32_t HitPage;           // hot-spot page; +1 panels, rows and grids; +2 quantity windows
    int32_t MenuContext;       // RING_MENU_* (battle: 1 marks a scripted battle)
    int32_t HoverIcon;         // ring icon id under the pointer, -1 none
    int32_t PrevHoverIcon;     // HoverIcon of the previous frame
    int32_t IconIds[kRingIconCount];  // icon id at each ring position
    int32_t FlowStep;          // step of the running flow
    MenuPoint PopupPos;        // a pop-up opened at the pointer
    int32_t MenuChoice;        // pop-up row or settings cell, -1 none
    int32_t SlotCursor;        // slot-list row 0-9 (-1 none); also the camp main-menu row 0-6
    int32_t PrevMenuRow;       // main-menu row whose help line was drawn last; -1 forces a redraw
    int32_t PanelIds[kPartySlots];  // character in party slots 0-3 (28 = empty)
    int32_t ActingMember;      // party slot of the member chosen in the camp menu
    int32_t StatusView;        // 0 status, 1 learned spells, 2 learned techniques
    int32_t PrevListRow;       // list row whose description was drawn last, -1 none
    int32_t ListRow;           // selected row of the whole list, -1 for an empty list
    int32_t ChosenId;          // spell 0-43, technique index 0-9 or item 0-59
    int32_t MenuTarget;        // party slot, or slot x 2 + part for weapon and armour items
    int32_t MenuTargetKind;    // target kind of the chosen entry (49: at once, the party leaves)
    int32_t TargetFlags[kTargetFlagCount];
    int32_t TargetList[kTargetListLength];
    int32_t EffectAmounts[kTargetListLength];
    int32_t EffectStep, EffectCount, EffectWait;
    int32_t FormPickCursor, FormPlaceCursor;
    int32_t HighlightOnTop;    // 1: the highlight outlines are drawn after the sprites
    int32_t BattleActor;       // battle: formation position while choosing, then the party slot
    int32_t BattleTargetCursor;  // battle: target cursor, then the decided target code
    int32_t LoadMode;          // slot list: 0 save, 1 load
    int32_t SaveKind, SaveId;  // location kind and number written into a save's header
    int32_t SlotFaces[kSaveSlotCount][kPartySlots];
    int32_t FormationBackup[kFormationCells];
    int32_t ConfirmedFormation[kFormationCells];
    MenuBox ResultWindowRect;
    int32_t YesNoAnswer;       // 0 yes, 1 no or cancelled
    int32_t InnPrice;
    int32_t Quantity;
    int32_t QuantityButton;
    int32_t SettingsBackup[kSettingsOptionCount];  // SEVol, MusicSw, TalkSw, MesWait, MapMove, AnmSkip
    int32_t BattleRingKind;
    int32_t ItemCloseWait;
    int32_t SettingsRow;
};
static_assert(sizeof(CampMenuBlock) == 148 * sizeof(int32_t), "CampMenuBlock is 148 signed 32-bit fields");

// Where a menu runs (MenuContext; the ring menu's opener takes it).
enum : int32_t {
    RING_MENU_WORLD_MAP = 0,
    RING_MENU_FIELD = 1,
    RING_MENU_TITLE = 2,
};

// The record (never null). Only the menu's screens and the battle command
// menu write it; everyone else reads it through CampMenuGet.
CampMenuBlock* CampMenuMutable();
const CampMenuBlock* CampMenuGet();
// Every field 0 (what the graphics loaders do).
void CampMenuClear();
// What every opener does first: stores the drawing order, the hot-spot page
// and the clamp rectangle, and sets SubStep and FlowStep to 0.
void CampMenuOpenFrame(int32_t priority, int32_t page, int32_t left, int32_t top, int32_t right, int32_t bottom);

// ---- Window slots of the camp menu (the toolkit's 16 slots) ----------------

enum : int32_t {
    CAMP_WIN_MAIN_LIST = 0,
    CAMP_WIN_MONEY = 1,
    CAMP_WIN_HELP = 2,
    CAMP_WIN_MEMBER_FIRST = 3,  // 3-6: member panels (and target panels) of party slots 0-3
    CAMP_WIN_FORMATION = 7,
    CAMP_WIN_SUB_A = 8,         // 8, 9: the sub-screens' windows
    CAMP_WIN_SUB_B = 9,
};
constexpr MenuBox kCampMainListWindow = {16, 64, 160, 192};
constexpr MenuBox kCampMoneyWindow = {408, 16, 216, 40};
constexpr MenuBox kCampHelpWindow = {16, 408, 608, 64};
constexpr MenuBox kCampMemberWindows[kPartySlots] = {
    {184, 64, 216, 112}, {408, 64, 216, 112}, {184, 184, 216, 112}, {408, 184, 216, 112}};
constexpr MenuBox kCampTargetWindows[kPartySlots] = {
    {184, 168, 216, 112}, {408, 168, 216, 112}, {184, 288, 216, 112}, {408, 288, 216, 112}};
constexpr MenuBox kCampFormationWindow = {16, 264, 160, 136};

// ---- Animation instances of the menus ----------------------------------------

enum : int32_t {
    MENU_INST_RING_ICON = 1392,       // 1392-1396: one per ring position
    MENU_INST_RING_CAPTION = 1397,
    MENU_INST_READY_BUTTON = 1398,    // the battle command menu's ready button
    MENU_INST_CAMP_TITLE = 1400,      // set 82 sequence 0 at (16, 8)
    MENU_INST_MAIN_LIST_MARK = 1401,  // set 82 sequence 1 at (96, 68)
    MENU_INST_HELP_MARK = 1402,       // set 82 sequence 2 at (96, 412)
    MENU_INST_FORMATION_MARK = 1403,  // set 82 sequence 3 at (96, 268)
    MENU_INST_MONEY_MARK = 1404,      // set 82 sequence 4 at (576, 20)
    MENU_INST_STATUS_CAPTION = 1405,  // 1405-1407
    MENU_INST_PREVIEW_MARK = 1410,    // 1410-1413: one per party slot
    MENU_INST_PREV_ARROW = 1414,      // set 84 sequence 0 (2 while pointed at)
    MENU_INST_NEXT_ARROW = 1415,      // set 84 sequence 1 (3 while pointed at)
    MENU_INST_STATUS_TAB = 1416,      // 1416-1418
    MENU_INST_ELEMENT_BUTTON = 1424,  // 1424 + 2e minus, 1425 + 2e plus
    MENU_INST_MEMBER = 1436,          // + 16 s: member sprite of party slot s
    MENU_INST_CONDITION = 1437,       // + 16 s + j: condition mark j (0-4) of party slot s
};
constexpr int kMenuInstancesPerMember = 16;
constexpr int MenuMemberInstance(int slot) { return MENU_INST_MEMBER + kMenuInstancesPerMember * slot; }
constexpr int MenuConditionInstance(int slot, int j) {
    return MENU_INST_CONDITION + kMenuInstancesPerMember * slot + j;
}

// ---- Sprite-animation sets (slots) of the menus ------------------------------

enum : int32_t {
    MENU_SET_RING = 81,        // "mainmenu.msa": icons 0-9, captions 10-14 (in battle "fightmnu.msa")
    MENU_SET_CAMP = 82,        // "camp.msa": the camp menu's marks
    MENU_SET_CONDITIONS = 83,  // "ist.msa": sequence = condition number
    MENU_SET_BUTTONS = 84,     // "button0.msa": member arrows 0-3, status tabs 4-15
    MENU_SET_ELEMENTS = 85,    // "element2.msa": minus and plus buttons
    MENU_SET_WEAPONS = 86,     // "buki00.msa": weapon 2c, armour 2c + 1 (camp form only)
    MENU_SET_FACES = 293,      // 293 + character id, 293-304
};
constexpr int kMenuFaceSetCount = 12;
