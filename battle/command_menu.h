// The battle command menu: its graphics (loaded with the battle and freed
// with it), the four command rings of 32x32 icons that spring out sideways
// from a centre and collapse back into it, the ready button, the menu's
// flow that battle step 14 runs every frame (BattleMenuStep), and the
// choice of targets on the battle screen with the entry of each member's
// command.
//
// The menu keeps its state in the menus' record (CampMenuBlock: FlowStep,
// SubStep, HoverIcon, BattleActor, BattleTargetCursor, BattleRingKind...),
// draws nothing itself and shows its rings as animation instances 1392-1398
// of "fightmnu.msa" (sprite-animation slot 81). What the menus' lists call
// back is in battle/battle.h.
#pragma once

#include <cstdint>

// The pattern base the battle's set-up steps load the menu's graphics with.
constexpr int32_t kBtlMenuPatternBase = 9471;

// ---- Graphics --------------------------------------------------------------------------------

// Zeroes the menu record, loads the system sounds, "fightmnu.msa" into slot
// 81 from graphic cell `base` (PatternBase after its cells), renders the
// captions 0-9 into its first picture and 15-20 into its second, and loads
// the money digits. Returns the cells the file uses (0 when it is missing).
int32_t LoadBattleMenuGraphics(int32_t base);
// Frees the system sounds, the money digits and slot 81 (its instances
// stopped); harmless when nothing is loaded.
void FreeBattleMenuGraphics();

// ---- Rings -----------------------------------------------------------------------------------

// The rings and the sequences of "fightmnu.msa" by icon id: plain, pointed
// at (lit) and caption sequence = base + id. The ready button is 30 (31
// pointed at).
enum class BtlRing : uint8_t { Main, Member, Team, Escape };
struct BtlRingSequences {
    int32_t plain, lit, caption;
};
BtlRingSequences BtlRingSequencesOf(BtlRing ring);
constexpr int32_t kBtlReadySeq = 30, kBtlReadyLitSeq = 31;
// The ready button's hot spot on the member ring's and the battle-position pages.
constexpr int32_t kBtlReadySpot = 31;

// Icon ids. Main ring: 個別戰鬥, 團隊攻擊, 逃跑, 陣形, 自動 (a scripted battle's
// ring has no 逃跑); member ring: 攻擊, 咒術, 特技, 道具, 防禦; team ring:
// 純粹攻擊, 使用咒術, 使用特技, 咒術＆特技; escape ring: 悄悄溜走, 死命逃跑.
enum : int32_t { BTL_MAIN_MEMBERS = 0, BTL_MAIN_TEAM = 1, BTL_MAIN_ESCAPE = 2, BTL_MAIN_FORMATION = 3, BTL_MAIN_AUTO = 4 };
enum : int32_t {
    BTL_MEMBER_ATTACK = 0,
    BTL_MEMBER_SPELL = 1,
    BTL_MEMBER_TECHNIQUE = 2,
    BTL_MEMBER_ITEM = 3,
    BTL_MEMBER_GUARD = 4,
};

// Lays out the main ring around (x, y) with drawing-order base `priority`
// and hot-spot page `page`, pushed inside (left, top)-(right, bottom): five
// icons, or four (no 逃跑) when `four` is 1 (a scripted battle, MenuContext
// 1); HoverIcon 0 and the pointer on the first icon. Resets the menu's flow
// (FlowStep 0).
void OpenBattleCommandRing(int32_t x, int32_t y, int32_t priority, int32_t page, int32_t left, int32_t top,
                           int32_t right, int32_t bottom, int32_t four);
// The same layout, leaving FlowStep and MenuContext alone.
void ResetBattleCommandRing(int32_t x, int32_t y, int32_t priority, int32_t page, int32_t left, int32_t top,
                            int32_t right, int32_t bottom);
// The team-attack ring (four icons) / the escape ring (two) at the current
// centre; the pointer is not moved.
void LayoutBattleTeamRing();
void LayoutBattleEscapeRing();
// One frame of a ring's three-frame opening or closing; 1 on the third call.
// BattleRingCloseStep closes the main ring inside the menu (BattleRingKind
// 0) and, from battle step 15, whichever ring the menu ended on
// (BattleRingKind 1 the member ring, 2 the team ring with its own closing
// offsets, 3 the escape ring).
int32_t BattleRingOpenStep();
int32_t BattleRingCloseStep();
int32_t BattleMemberRingOpenStep();
int32_t BattleMemberRingCloseStep();
int32_t BattleTeamRingOpenStep();
int32_t BattleTeamRingCloseStep();
int32_t BattleEscapeRingOpenStep();
int32_t BattleEscapeRingCloseStep();

// ---- The menu's flow -------------------------------------------------------------------------

// One frame of the command menu (battle step 14, after the keys were
// polled): 0 while the player chooses, -1 when the round's commands are
// complete (the members' commands entered with the turn order built, a team
// rule's commands, an escape request or a formation change request).
int32_t BattleMenuStep();
// Waits until the formation screen's grid (window 3) is gone, then frees its
// windows and pictures, lays the main ring out again at (544, 192) and
// returns 1 (0 while waiting).
int32_t BattleFormationCloseStep();

// ---- Target choice ---------------------------------------------------------------------------

// The choosers: 0 while choosing, 1 back (the member ring for an attack,
// the list otherwise, reopened), 2 the command entered. The list ones take
// BTL_LIST_* for the list they came from and the setter they call.
int32_t BattleAttackTargetInput();
int32_t BattleEnemyTargetInput(int32_t list);
int32_t BattleRowTargetInput(int32_t list);
int32_t BattleColumnTargetInput(int32_t list);
int32_t BattleMemberTargetInput(int32_t list);
int32_t BattleOtherMemberTargetInput();

// ---- Pieces the menu's inputs share ------------------------------------------------------------

// One move of a cursor over the 3 x 2 grid of the formation positions
// (`enemies`: of the enemy slots) by the keys pressed in this frame: keypad
// 6, 9 or Right one to the right within the row, keypad 4, 1 or Left one to
// the left, and toward the other row keypad 2, 3 or Down (the party's back
// row, drawn below) or keypad 8, 7 or Up (the enemies' back row, drawn
// above); the row's edges hold. True when one of them was pressed, moved or
// not. A cell outside 0-5 starts from 0.
bool BtlMenuGridMove(int32_t* cell, bool enemies);
// The hot spot the shortcut keys pressed in this frame name on the
// battle-position page (*decided set when one was pressed), else `spot`:
// the main keyboard's 1, 2, 3, Q, W, E the positions 0-5 (spots 1-6), or for
// `enemies` the enemy slots 3-5 and 0-2 (spots 10-12 and 7-9); F1-F4 the
// position of party slots 0-3 (FindOrderSlot), not for enemies.
int32_t BtlMenuShortcutSpot(int32_t spot, bool enemies, bool* decided);
// The pointer 32 pixels above formation position / enemy slot 0-5 (nothing
// for another number).
void BtlMenuPointAtPosition(int32_t position);
void BtlMenuPointAtEnemy(int32_t slot);
// Every present member lit (128) when it may be commanded (CharCanCommand),
// else dimmed (64) / at one level.
void BtlMenuLightCommandable();
void BtlMenuLightMembers(int32_t level);
// Highlight n (0-7) around party slot m's battler / enemy slot e's, the
// latter following the cell at BtlFinalBossForm(e); nothing for a slot out
// of range.
void BtlMenuHighlightMember(int32_t n, int32_t m);
void BtlMenuHighlightEnemy(int32_t n, int32_t e);
