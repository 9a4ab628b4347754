// Script commands of the unit registry: NPC entry and names, placing,
// turning, animating, colouring and removing units (70-79, 85-90, 98-101,
// 167-170), their movement programs and wait (91-97), the balloons over units
// (105, 106) and the unit reset (182). Each is a thin wrapper over the unit
// operation of field/units.h; the operations test the ids themselves.
#include <cstdint>

#include "field/script_commands.h"
#include "field/units.h"

namespace {

// Cells to pixels. Operands are any 32-bit value, so the product wraps
// instead of overflowing.
int32_t CellsToPixels(int32_t cells) { return static_cast<int32_t>(static_cast<uint32_t>(cells) * 8u); }

}  // namespace

int ScriptCmdNpcEntry(const ScriptArgs& a) {
    NpcEntry(a.v[0], a.v[1], a.v[2], a.text, a.v[4]);
    return 0;
}

int ScriptCmdNpcEntryB(const ScriptArgs& a) {
    NpcEntryB(a.v[0], a.v[1], a.v[2], a.text, a.v[4]);
    return 0;
}

int ScriptCmdUnitSetName(const ScriptArgs& a) {
    UnitSetName(a.v[0], a.text);
    return 0;
}

// Cell operands: the unit stands exactly on the cell (sub-cell offsets 0).
int ScriptCmdSetUnitPos(const ScriptArgs& a) {
    SetUnitPos(a.v[0], CellsToPixels(a.v[1]), CellsToPixels(a.v[2]), a.v[3], a.v[4]);
    return 0;
}

int ScriptCmdSetAnimeNo(const ScriptArgs& a) {
    SetAnimeNo(a.v[0], a.v[1]);
    return 0;
}

int ScriptCmdSetUnitAnimeFlags(const ScriptArgs& a) {
    SetUnitAnimeFlags(a.v[0], a.v[1]);
    return 0;
}

int ScriptCmdSetUnitAnimeFast(const ScriptArgs& a) {
    SetUnitAnimeFast(a.v[0], a.v[1]);
    return 0;
}

int ScriptCmdSetAnimePri(const ScriptArgs& a) {
    SetAnimePri(a.v[0], a.v[1]);
    return 0;
}

int ScriptCmdWaitAnime(const ScriptArgs& a) { return WaitAnime(a.v[0]); }

int ScriptCmdSetAnimeShadow(const ScriptArgs& a) {
    SetAnimeShadow(a.v[0], a.v[1]);
    return 0;
}

int ScriptCmdSetTalkKeepFacing(const ScriptArgs& a) {
    SetTalkKeepFacing(a.v[0], a.v[1]);
    return 0;
}

int ScriptCmdSetUnitAction(const ScriptArgs& a) {
    SetUnitAction(a.v[0], a.v[1]);
    return 0;
}

int ScriptCmdSetUnitFacing(const ScriptArgs& a) {
    SetUnitFacing(a.v[0], a.v[1]);
    return 0;
}

int ScriptCmdSetUnitDir(const ScriptArgs& a) {
    SetUnitDir(a.v[0], a.v[1]);
    return 0;
}

// The unit vanishes after the frames.
int ScriptCmdSetUnitDelHide(const ScriptArgs& a) {
    SetUnitDel(a.v[0], a.v[1], 0);
    return 0;
}

// The unit shows up after the frames.
int ScriptCmdSetUnitDelShow(const ScriptArgs& a) {
    SetUnitDel(a.v[0], a.v[1], 1);
    return 0;
}

int ScriptCmdSetUnitCell(const ScriptArgs& a) {
    SetUnitCell(a.v[0], a.v[1], a.v[2], a.v[3]);
    return 0;
}

int ScriptCmdMoveUnitBy(const ScriptArgs& a) {
    MoveUnitBy(a.v[0], a.v[1], a.v[2], a.v[3]);
    return 0;
}

int ScriptCmdUnitRelease(const ScriptArgs& a) {
    UnitRelease(a.v[0]);
    return 0;
}

int ScriptCmdSetUnitGraphicVariant(const ScriptArgs& a) {
    SetUnitGraphicVariant(a.v[0], a.v[1]);
    return 0;
}

int ScriptCmdSetUnitColor(const ScriptArgs& a) {
    SetUnitColor(a.v[0], a.v[1], a.v[2], a.v[3]);
    return 0;
}

int ScriptCmdAddUnitColor(const ScriptArgs& a) {
    AddUnitColor(a.v[0], a.v[1], a.v[2], a.v[3]);
    return 0;
}

int ScriptCmdSetUnitFlags(const ScriptArgs& a) {
    SetUnitFlags(a.v[0], static_cast<uint32_t>(a.v[1]));
    return 0;
}

int ScriptCmdClearUnitFlags(const ScriptArgs& a) {
    ClearUnitFlags(a.v[0], static_cast<uint32_t>(a.v[1]));
    return 0;
}

// --- movement programs -----------------------------------------------------------

// Target in 8-pixel cells.
int ScriptCmdSetUnitMoveCell(const ScriptArgs& a) {
    SetUnitMove(a.v[0], CellsToPixels(a.v[1]), CellsToPixels(a.v[2]), a.v[3], a.v[4], a.v[5], nullptr);
    return 0;
}

// Target in pixels.
int ScriptCmdSetUnitMovePixel(const ScriptArgs& a) {
    SetUnitMove(a.v[0], a.v[1], a.v[2], a.v[3], a.v[4], a.v[5], nullptr);
    return 0;
}

int ScriptCmdSetUnitMoveRoute(const ScriptArgs& a) {
    SetUnitMove(a.v[0], 0, 0, 0, a.v[1], a.v[2], a.text);
    return 0;
}

int ScriptCmdSetUnitJumpCell(const ScriptArgs& a) {
    SetUnitJump(a.v[0], CellsToPixels(a.v[1]), CellsToPixels(a.v[2]), a.v[3], a.v[4], a.v[5]);
    return 0;
}

int ScriptCmdSetUnitJumpPixel(const ScriptArgs& a) {
    SetUnitJump(a.v[0], a.v[1], a.v[2], a.v[3], a.v[4], a.v[5]);
    return 0;
}

int ScriptCmdSetUnitRandom(const ScriptArgs& a) {
    SetUnitRandom(a.v[0], a.v[1], a.v[2], a.v[3], a.v[4], a.v[5], a.v[6], a.v[7]);
    return 0;
}

int ScriptCmdWaitUnitMove(const ScriptArgs& a) { return WaitUnitMove(a.v[0]); }

// --- balloons over units, reset ------------------------------------------------------

// The balloon sits 8 pixels higher than the operand says.
int ScriptCmdSetFeel(const ScriptArgs& a) {
    SetFeel(a.v[0], a.v[1], a.v[2], int32_t(uint32_t(a.v[3]) + 8u), a.v[4], a.v[5]);
    return 0;
}

int ScriptCmdSetFeelB(const ScriptArgs& a) {
    SetFeelB(a.v[0], a.v[1], a.v[2], int32_t(uint32_t(a.v[3]) + 8u), a.v[4], a.v[5]);
    return 0;
}

int ScriptCmdUnitsReset(const ScriptArgs&) {
    UnitsReset();
    return 0;
}
