// Non-player character motion: the movement record of every unit
// (NpcMoveTable, indexed like the unit records) and the movement programs the
// script commands give them: wander, walk or slide to a target, follow a
// route text, jump, turn, fade in or out.
//
// Unit indexes outside 0-71 are ignored (getters 0, setters nothing).
#pragma once

#include <cstdint>

constexpr int kNpcRouteSize = 256;  // route text bytes with the terminator

// Movement modes.
enum : int16_t {
    kNpcMoveNone = 0,
    kNpcMoveWander = 1,
    kNpcMoveWalkTo = 2,
    kNpcMoveSlideTo = 3,
    kNpcMoveRouteOnce = 4,    // with collision tests; on busy frames as a scripted route
    kNpcMoveRouteRepeat = 5,  // paused while the script is busy
    kNpcMoveRouteOnceB = 6,
    kNpcMoveRouteRepeatB = 7,
    kNpcMoveJump = 8,
    kNpcMoveTurn = 9,
    kNpcMoveFade = 10,
};

// One movement record, fields in their documented order.
struct NpcMoveRecord {
    int32_t targetX, targetY;  // pixels (modes 2, 3, 8)
    int32_t targetZ;           // elevation (modes 2, 3, 8)
    int16_t mode;
    int16_t extra;             // jump height value (mode 8)
    int16_t speed;             // pixels a frame (modes 1-7); frames (modes 8, 10)
    int16_t targetFacing;      // mode 9
    char route[kNpcRouteSize]; // upper-case route text, zero-terminated
    int16_t position;          // route read position; frame counter of modes 8, 9, 10
    int16_t stepCount;         // completed steps of the current route command
    int16_t remainder;         // pixels into the current 8-pixel step; jump velocity; appear flag (mode 10)
    int16_t wanderDir;         // 0 pausing, 1 north, 2 south, 3 west, 4 east; jump base z
    int16_t wanderCounter;     // frames in the current walk or pause; previous base z
    int16_t further;           // cleared by the setters
    int16_t savedFacing, savedMode, savedSpeed;  // a talk's pause; the mode kept by a mode-4 start
    int16_t wanderLength;      // cells to walk before changing direction (mode 1)
    int16_t wanderPause;       // frames to pause between walks, 0 none (mode 1)
    int32_t rectX0, rectY0, rectX1, rectY1;  // wander area in 8-pixel cells
};

// Stores a movement program: target, mode, extra; speed 0, 1, 2, 4 and the
// multiples of 8 kept, any other 8 except in mode 8 (jump), which keeps any
// value; the route (null: none) copied upper case; position, step count,
// remainder and the wander values cleared. Storing mode 4 over mode 0 or 1
// first saves the current mode and speed.
void NpcMoveSet(int u, int32_t x, int32_t y, int32_t z, int32_t mode, int32_t extra, int32_t speed,
                const char* route);
// Mode 1 inside (x0, y0)-(x1, y1) in 8-pixel cells; an edge of -1 is the map's
// edge. Wander length a, pause b; speed 1, 2, 4 or 16 kept, any other 8.
void NpcMoveSetRandom(int u, int32_t a, int32_t b, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                      int32_t speed);
// Mode 9 to the facing, counter 0.
void NpcMoveSetTurn(int u, int32_t facing);
// Mode 10 for `frames` frames, then the unit's active flag = appear.
void NpcMoveSetFade(int u, int32_t frames, int32_t appear);
// The whole record zeroed (release of a unit).
void NpcMoveClear(int u);
// Only the mode (creation of a unit sets 0).
void NpcMoveSetMode(int u, int32_t mode);
int32_t NpcMoveGetMode(int u);
// 1 while the mode is not 0, 1 or 5 (what WaitUnitMove waits for).
int32_t NpcMoveRunning(int u);

// One frame of unit u's program. busy 0 (a frame with an idle field script):
// every program runs. busy 1 (the script runs or waits): the programs a
// script can wait for (WaitUnitMove) run, without the collision test of
// their steps, so a scripted move finishes while the script waits; wandering
// (mode 1) and the repeated route of mode 5 pause.
void NpcMotion(int u, int32_t busy);
// NpcMotion(unit, busy) for each of the 64 NPC slots whose active flag is
// set, in slot order. The walking step calls it with 0 on idle frames, and
// with 1 on busy frames and in the event-scene step.
void NpcMotionAll(int32_t busy);

// A talk starts: unit action 0; the facing, mode and speed saved; mode 0.
void NpcMovePause(int u);
// The talk has ended: facing, speed and mode back from the saved values.
void NpcMoveResume(int u);

// Pixel position of unit u: cell * 8 + sub-cell offset, the elevation and
// the facing (outputs may be null; all 0 out of range).
void UnitGetPixelPos(int u, int32_t* x, int32_t* y, int32_t* z, int32_t* facing);
// Stores cell = pixels / 8 and sub-cell = pixels & 7, the elevation and the
// facing. Positions are not negative: a negative one is clamped to 0.
void UnitSetPixelPos(int u, int32_t x, int32_t y, int32_t z, int32_t facing);

// Read-only view (null out of range).
const NpcMoveRecord* NpcMoveGet(int u);

// Every record zeroed.
void NpcMotionStateReset();
