#include "field/npc_motion.h"

#include <cstring>

#include "engine/debug.h"
#include "engine/random.h"
#include "field/collision.h"
#include "field/map.h"
#include "field/player.h"
#include "field/units.h"
#include "game/party_sprites.h"

namespace {

struct NpcMoveTableRecord {
    NpcMoveRecord records[kUnitCount];
};

NpcMoveTableRecord gMoves = {};

constexpr int32_t kStepPixels = 8;      // one step of a route or wander
constexpr int32_t kFastStepPixels = 16; // a step of a speed above 8
constexpr int32_t kTurnStandFrames = 16; // route command n = 0 lasts 16 / speed frames
constexpr int32_t kJumpVelocityScale = 50;

// Unit actions the motion sets.
enum : int32_t { kActionStand = 0, kActionWalk = 4, kActionRun = 5 };

// Wander directions (mode 1).
constexpr int16_t kWanderPause = 0, kWanderNorth = 1, kWanderSouth = 2, kWanderWest = 3, kWanderEast = 4;

NpcMoveRecord* Rec(int u) { return (u >= 0 && u < kUnitCount) ? &gMoves.records[u] : nullptr; }

// Clears the run state every setter starts from.
void ClearRunState(NpcMoveRecord& r) {
    r.position = 0;
    r.stepCount = 0;
    r.remainder = 0;
    r.wanderDir = 0;
    r.wanderCounter = 0;
    r.further = 0;
}

int32_t MoveAction(int32_t speed) { return speed < 9 ? kActionWalk : kActionRun; }

// ---- steps ----------------------------------------------------------------------

// Moves the unit's sub-cell offsets by d along the direction; each offset
// borrows from or carries into its cell once.
void NpcMoveBy(int u, int32_t direction, int32_t d) {
    UnitSetAction(u, MoveAction(d));
    UnitSetDir(u, direction);
    int32_t cx = UnitGetCellX(u), cy = UnitGetCellY(u);
    int32_t sx = UnitGetSubX(u), sy = UnitGetSubY(u);
    DirStep(direction, &sx, &sy, d);
    if (sx < 0) {
        --cx;
        sx += 8;
    } else if (sx > 7) {
        ++cx;
        sx -= 8;
    }
    if (sy < 0) {
        --cy;
        sy += 8;
    } else if (sy > 7) {
        ++cy;
        sy -= 8;
    }
    UnitSetCellPos(u, cx, cy, sx, sy, UnitGetZ(u));
}

// The block test of one 8-pixel step from the unit's place. The cell tested
// is the one the body's leading edge starts from: a unit between cells tests
// the next cell up on the sides it moves away from.
int32_t StepTest(int u, int32_t direction, int32_t busy) {
    if (busy) return direction;
    const int32_t x = UnitGetCellX(u), y = UnitGetCellY(u);
    const int32_t nx = x + (UnitGetSubX(u) != 0 ? 1 : 0);
    const int32_t ny = y + (UnitGetSubY(u) != 0 ? 1 : 0);
    int32_t cx = x, cy = y;
    switch (direction) {
    case DIR_SOUTH_WEST:
    case DIR_WEST: cx = nx; break;
    case DIR_NORTH_WEST: cx = nx; cy = ny; break;
    case DIR_NORTH:
    case DIR_NORTH_EAST: cy = ny; break;
    default: break;  // south, east, south-east: the unit's own cell
    }
    return MapUnitBlockTest(u, direction, cx, cy, UnitGetHalfW(u), UnitGetHalfH(u), UnitGetZ(u));
}

// One step of a route or wander; 1 when the step counts as done.
int32_t NpcStep(int u, int32_t direction, int32_t busy) {
    NpcMoveRecord& m = *Rec(u);
    if (direction == -1) return 1;
    const int32_t r = StepTest(u, direction, busy);
    if (r >= 0) {
        if (m.speed <= kStepPixels) {
            m.remainder = static_cast<int16_t>(m.remainder + m.speed);
            NpcMoveBy(u, direction, m.speed);
            if (m.remainder >= kStepPixels) {
                MapUnitCellFlags(u, direction, 0);
                m.remainder = static_cast<int16_t>(m.remainder - kStepPixels);
                return 1;
            }
            if (m.speed == 0) {
                m.remainder = 0;
                return 1;
            }
            return 0;
        }
        // A fast step covers 16 pixels in two 8-pixel moves with a second
        // block test between them; blocked there, the second half waits for
        // the next frame.
        if (m.remainder == 0) m.remainder = kFastStepPixels;
        NpcMoveBy(u, direction, kStepPixels);
        MapUnitCellFlags(u, direction, 0);
        m.remainder = static_cast<int16_t>(m.remainder - kStepPixels);
        if (StepTest(u, direction, busy) >= 0 && m.remainder != 0) {
            NpcMoveBy(u, direction, kStepPixels);
            MapUnitCellFlags(u, direction, 1);
            m.remainder = static_cast<int16_t>(m.remainder - kStepPixels);
        }
        return m.remainder == 0 ? 1 : 0;
    }
    if (r == -1) {  // a wall: the step counts, the unit stays
        m.remainder = 0;
        return 1;
    }
    // A body in the way: tried again next frame. The unit snaps back onto
    // its cell's corner, as it always has.
    m.remainder = 0;
    UnitSetCellPos(u, UnitGetCellX(u), UnitGetCellY(u), 0, 0, UnitGetZ(u));
    return 0;
}

// ---- route texts ------------------------------------------------------------------

// A byte of the route text; anything past the buffer reads as the terminator.
char RouteAt(const NpcMoveRecord& m, int32_t i) { return (i >= 0 && i < kNpcRouteSize) ? m.route[i] : 0; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void RouteEnd(int u, NpcMoveRecord& m) {
    m.position = 0;
    m.remainder = 0;
    if (m.mode == kNpcMoveRouteOnce || m.mode == kNpcMoveRouteOnceB) {
        m.mode = kNpcMoveNone;
        UnitSetAction(u, kActionStand);
    }
}

void NpcRoute(int u, int32_t busy) {
    NpcMoveRecord& m = *Rec(u);
    UnitSetAction(u, m.speed > kStepPixels ? kActionRun : kActionWalk);
    int32_t p = m.position;
    const char c = RouteAt(m, p);
    // The terminator ends the text wherever it is met (a trailing separator
    // brings the reader onto it).
    if (c == 0) {
        RouteEnd(u, m);
        return;
    }
    int32_t direction = -1;
    bool speedCommand = false;
    int32_t letters = 1;
    const char next = RouteAt(m, p + 1);
    switch (c) {
    case 'D':
        direction = next == 'L' ? DIR_SOUTH_WEST : next == 'R' ? DIR_SOUTH_EAST : DIR_SOUTH;
        letters = (next == 'L' || next == 'R') ? 2 : 1;
        break;
    case 'U':
        direction = next == 'L' ? DIR_NORTH_WEST : next == 'R' ? DIR_NORTH_EAST : DIR_NORTH;
        letters = (next == 'L' || next == 'R') ? 2 : 1;
        break;
    case 'L': direction = DIR_WEST; break;
    case 'R': direction = DIR_EAST; break;
    case 'S': speedCommand = true; break;
    default: UnitSetAction(u, kActionStand); break;
    }
    int32_t digits = 0, n = 0;
    while (IsDigit(RouteAt(m, p + letters + digits))) {
        if (digits < 3) n = n * 10 + (RouteAt(m, p + letters + digits) - '0');
        ++digits;
    }
    if (digits == 0 || digits > 3) {
        DebugMessage(0, "移動用簡易スクリプト文字列エラー");
        return;  // the program stays at this command
    }
    const int32_t past = p + letters + digits;
    if (speedCommand) {
        m.speed = static_cast<int16_t>(n);
    } else {
        bool done;
        if (n != 0) {
            m.stepCount = static_cast<int16_t>(m.stepCount + NpcStep(u, direction, busy));
            done = m.stepCount >= n;
        } else {
            // Turn and stand for 16 / speed frames.
            m.stepCount = static_cast<int16_t>(m.stepCount + 1);
            if (direction != -1) {
                UnitSetDir(u, direction);
                UnitSetAction(u, kActionStand);
            }
            const int32_t speed = m.speed == 0 ? 1 : m.speed;
            done = m.stepCount >= kTurnStandFrames / speed;
        }
        if (!done) return;
    }
    m.position = static_cast<int16_t>(past);
    m.stepCount = 0;
    if (RouteAt(m, past) == 0) {
        RouteEnd(u, m);
    } else {
        m.position = static_cast<int16_t>(past + 1);  // exactly one separator
    }
}

// ---- wander --------------------------------------------------------------------------

void NpcWander(int u) {
    NpcMoveRecord& m = *Rec(u);
    if (m.speed == 0) m.speed = 1;
    const int32_t x = UnitGetCellX(u), y = UnitGetCellY(u);
    const int32_t w = UnitGetHalfW(u), h = UnitGetHalfH(u), z = UnitGetZ(u);
    auto free = [&](int32_t dir) { return MapUnitBlockTest(u, dir, x, y, w, h, z) >= 0; };
    int16_t allowed[4];
    int count = 0;
    if (m.rectY0 < y && free(DIR_NORTH)) allowed[count++] = kWanderNorth;
    if (y <= m.rectY1 && free(DIR_SOUTH)) allowed[count++] = kWanderSouth;
    if (m.rectX0 < x && free(DIR_WEST)) allowed[count++] = kWanderWest;
    if (x <= m.rectX1 && free(DIR_EAST)) allowed[count++] = kWanderEast;
    if (count == 0) return;
    auto pick = [&]() { return allowed[GameRand() % count]; };

    if (m.wanderDir != kWanderPause) {
        if (m.wanderCounter >= (m.wanderLength * kStepPixels) / m.speed) {
            m.wanderDir = m.wanderPause != 0 ? kWanderPause : pick();
            m.wanderCounter = 0;
        }
        m.wanderCounter = static_cast<int16_t>(m.wanderCounter + 1);
        UnitSetAction(u, MoveAction(m.speed));
    } else {
        if (m.wanderCounter >= m.wanderPause) {
            m.wanderDir = pick();
            m.wanderCounter = 0;
        }
        m.wanderCounter = static_cast<int16_t>(m.wanderCounter + 1);
        UnitSetAction(u, kActionStand);
    }
    static constexpr int32_t kDirOf[5] = {-1, DIR_NORTH, DIR_SOUTH, DIR_WEST, DIR_EAST};
    const int32_t d = (m.wanderDir >= 0 && m.wanderDir <= 4) ? kDirOf[m.wanderDir] : -1;
    NpcStep(u, d, 0);
}

// ---- walk, slide, jump, turn, fade ------------------------------------------------------

// One coordinate toward its target by speed without passing it; the sign of
// the move (-1, 0, 1).
int32_t Approach(int32_t* v, int32_t target, int32_t speed) {
    if (*v < target) {
        *v = (*v + speed > target) ? target : *v + speed;
        return 1;
    }
    if (*v > target) {
        *v = (*v - speed < target) ? target : *v - speed;
        return -1;
    }
    return 0;
}

// The direction of a move by the signs of its axes; -1 for no move.
int32_t DirOfSigns(int32_t sx, int32_t sy) {
    static constexpr int32_t kDir[3][3] = {
        // sy = -1, 0, 1
        {DIR_NORTH_WEST, DIR_WEST, DIR_SOUTH_WEST},  // sx = -1
        {DIR_NORTH, -1, DIR_SOUTH},                  // sx = 0
        {DIR_NORTH_EAST, DIR_EAST, DIR_SOUTH_EAST},  // sx = 1
    };
    return kDir[sx + 1][sy + 1];
}

// Modes 2 and 3: x, then y, then z toward the target. Walking faces the way
// it moves and shows the walk; sliding changes neither.
void NpcMoveToward(int u, bool walk) {
    NpcMoveRecord& m = *Rec(u);
    if (m.speed == 0) m.speed = 1;
    int32_t x, y, z, facing;
    UnitGetPixelPos(u, &x, &y, &z, &facing);
    if (walk) UnitSetAction(u, MoveAction(m.speed));
    const int32_t sx = Approach(&x, m.targetX, m.speed);
    const int32_t sy = Approach(&y, m.targetY, m.speed);
    Approach(&z, m.targetZ, m.speed);
    if (walk) {
        const int32_t d = DirOfSigns(sx, sy);
        if (d >= 0) facing = d;
    }
    UnitSetPixelPos(u, x, y, z, facing);
    if (x == m.targetX && y == m.targetY && z == m.targetZ) {
        m.mode = kNpcMoveNone;
        if (walk) UnitSetAction(u, kActionStand);
    }
}

// Mode 8. The record's fields double as the jump's state: position is the
// frame counter, remainder the velocity, wanderDir the base elevation and
// wanderCounter the previous base. Every division truncates toward zero in
// the order written: the arc is what the scripts were timed against.
void NpcJump(int u) {
    NpcMoveRecord& m = *Rec(u);
    if (m.speed <= 0) m.speed = 1;  // a duration of 0 (or less) lands as 1
    const int32_t speed = m.speed;
    int32_t x, y, z, facing;
    UnitGetPixelPos(u, &x, &y, &z, &facing);
    if (m.position == 0) {
        m.remainder = static_cast<int16_t>(m.extra * kJumpVelocityScale / speed);
        m.wanderDir = static_cast<int16_t>(z);
    }
    if (m.position >= speed) {
        x = m.targetX;
        y = m.targetY;
        z = m.targetZ;
        m.mode = kNpcMoveNone;
        UnitSetAction(u, kActionStand);
    } else {
        const int32_t counter = m.position;
        const int32_t left = speed - counter;
        const int32_t velocity = m.remainder;
        int32_t base = m.wanderDir;
        const int32_t previous = base;
        base += (m.targetZ - base) / left;
        z += base - previous + velocity - (speed / 2 + velocity * counter * 2) / speed;
        x += (m.targetX - x) / left;
        y += (m.targetY - y) / left;
        m.wanderCounter = static_cast<int16_t>(previous);
        m.wanderDir = static_cast<int16_t>(base);
        m.position = static_cast<int16_t>(counter + 1);
    }
    UnitSetPixelPos(u, x, y, z, facing);
}

// Mode 9: one step a frame the shorter way round.
void NpcTurn(int u) {
    NpcMoveRecord& m = *Rec(u);
    int32_t f = UnitGetDir(u);
    const int32_t t = m.targetFacing;
    if (f != t) {
        if ((t >= f && t < f + 4) || t < f - 4) {
            f = f == 7 ? 0 : f + 1;
        } else {
            f = f == 0 ? 7 : f - 1;
        }
        UnitSetDir(u, f);
    }
    if (f == t) {
        m.mode = kNpcMoveNone;
        UnitSetAction(u, kActionStand);
    }
}

// Mode 10: counts the frames, then shows the silhouette again and sets the
// unit's active flag to the appear flag.
void NpcFade(int u) {
    NpcMoveRecord& m = *Rec(u);
    if (m.position < m.speed) {
        m.position = static_cast<int16_t>(m.position + 1);
        return;
    }
    for (int s = 0; s < kNpcSlotCount; ++s) {
        if (NpcSlotGetUnit(s) == u) {
            ShowExtraSilhouette(s, 1);
            break;
        }
    }
    m.mode = kNpcMoveNone;
    UnitSetActive(u, m.remainder);
}

}  // namespace

void NpcMoveSet(int u, int32_t x, int32_t y, int32_t z, int32_t mode, int32_t extra, int32_t speed,
                const char* route) {
    NpcMoveRecord* r = Rec(u);
    if (r == nullptr) return;
    // A one-shot route started over a wanderer or a standing unit keeps what
    // it was doing, so that the route can give it back afterwards.
    if (mode == kNpcMoveRouteOnce && (r->mode == kNpcMoveNone || r->mode == kNpcMoveWander)) {
        r->savedMode = r->mode;
        r->savedSpeed = r->speed;
    }
    r->targetX = x;
    r->targetY = y;
    r->targetZ = z;
    r->mode = static_cast<int16_t>(mode);
    r->extra = static_cast<int16_t>(extra);
    // Speeds that divide the 8-pixel step (and whole steps) are kept; a jump's
    // speed is its duration in frames, so any value is kept there.
    bool keep = mode == kNpcMoveJump || speed == 0 || speed == 1 || speed == 2 || speed == 4 || speed % 8 == 0;
    r->speed = static_cast<int16_t>(keep ? speed : 8);
    if (route != nullptr) {
        size_t i = 0;
        for (; i < kNpcRouteSize - 1 && route[i] != 0; ++i) {
            char c = route[i];
            r->route[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        }
        r->route[i] = 0;
    }
    ClearRunState(*r);
}

void NpcMoveSetRandom(int u, int32_t a, int32_t b, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                      int32_t speed) {
    NpcMoveRecord* r = Rec(u);
    if (r == nullptr) return;
    r->mode = kNpcMoveWander;
    r->wanderLength = static_cast<int16_t>(a);
    r->wanderPause = static_cast<int16_t>(b);
    // -1 stands for the map's edge; the rectangle is in 8-pixel cells, the
    // map size in 16-pixel cells.
    r->rectX0 = x0 == -1 ? 0 : x0;
    r->rectY0 = y0 == -1 ? 0 : y0;
    r->rectX1 = x1 == -1 ? MapGetWidth() * 2 : x1;
    r->rectY1 = y1 == -1 ? MapGetHeight() * 2 : y1;
    bool keep = speed == 1 || speed == 2 || speed == 4 || speed == 16;
    r->speed = static_cast<int16_t>(keep ? speed : 8);
    ClearRunState(*r);
}

void NpcMoveSetTurn(int u, int32_t facing) {
    NpcMoveRecord* r = Rec(u);
    if (r == nullptr) return;
    r->mode = kNpcMoveTurn;
    r->targetFacing = static_cast<int16_t>(facing);
    r->position = 0;
}

void NpcMoveSetFade(int u, int32_t frames, int32_t appear) {
    NpcMoveRecord* r = Rec(u);
    if (r == nullptr) return;
    r->mode = kNpcMoveFade;
    r->speed = static_cast<int16_t>(frames);
    r->remainder = static_cast<int16_t>(appear);
    r->position = 0;
}

void NpcMoveClear(int u) {
    if (NpcMoveRecord* r = Rec(u)) *r = NpcMoveRecord{};
}

void NpcMoveSetMode(int u, int32_t mode) {
    if (NpcMoveRecord* r = Rec(u)) r->mode = static_cast<int16_t>(mode);
}

int32_t NpcMoveGetMode(int u) {
    const NpcMoveRecord* r = Rec(u);
    return r ? r->mode : 0;
}

int32_t NpcMoveRunning(int u) {
    const NpcMoveRecord* r = Rec(u);
    if (r == nullptr) return 0;
    return (r->mode != kNpcMoveNone && r->mode != kNpcMoveWander && r->mode != kNpcMoveRouteRepeat) ? 1 : 0;
}

void NpcMotion(int u, int32_t busy) {
    NpcMoveRecord* r = Rec(u);
    if (r == nullptr || !UnitIsActive(u)) return;
    if (r->mode <= kNpcMoveNone || r->mode > kNpcMoveFade) {
        r->mode = kNpcMoveNone;
        return;
    }
    switch (r->mode) {
    case kNpcMoveWander:
        // Ambient wandering pauses while a script runs.
        if (!busy) NpcWander(u);
        break;
    case kNpcMoveWalkTo: NpcMoveToward(u, true); break;
    case kNpcMoveSlideTo: NpcMoveToward(u, false); break;
    case kNpcMoveRouteOnce:
        // A script may wait for this one (WaitUnitMove), so on busy frames it
        // runs too, as a scripted route without the collision test.
        NpcRoute(u, busy ? 1 : 0);
        break;
    case kNpcMoveRouteRepeat:
        if (!busy) NpcRoute(u, 0);
        break;
    case kNpcMoveRouteOnceB:
    case kNpcMoveRouteRepeatB: NpcRoute(u, busy); break;
    case kNpcMoveJump: NpcJump(u); break;
    case kNpcMoveTurn: NpcTurn(u); break;
    case kNpcMoveFade: NpcFade(u); break;
    default: break;
    }
}

void NpcMotionAll(int32_t busy) {
    for (int s = 0; s < kNpcSlotCount; ++s) {
        if (NpcSlotIsActive(s)) NpcMotion(NpcSlotGetUnit(s), busy);
    }
}

void NpcMovePause(int u) {
    NpcMoveRecord* r = Rec(u);
    if (r == nullptr) return;
    UnitSetAction(u, kActionStand);
    r->savedFacing = static_cast<int16_t>(UnitGetDir(u));
    r->savedMode = r->mode;
    r->savedSpeed = r->speed;
    r->mode = kNpcMoveNone;
}

void NpcMoveResume(int u) {
    NpcMoveRecord* r = Rec(u);
    if (r == nullptr) return;
    UnitSetDir(u, r->savedFacing);
    r->speed = r->savedSpeed;
    r->mode = r->savedMode;
}

void UnitGetPixelPos(int u, int32_t* x, int32_t* y, int32_t* z, int32_t* facing) {
    if (x) *x = UnitGetPixelX(u);
    if (y) *y = UnitGetPixelY(u);
    if (z) *z = UnitGetZ(u);
    if (facing) *facing = UnitGetDir(u);
}

void UnitSetPixelPos(int u, int32_t x, int32_t y, int32_t z, int32_t facing) {
    if (Rec(u) == nullptr) return;
    // Arithmetic shift: a pixel position west or north of the map still
    // reads back as the same pixel (cell * 8 + offset).
    UnitSetCellPos(u, x >> 3, y >> 3, x & 7, y & 7, z);
    UnitSetDir(u, facing);
}

const NpcMoveRecord* NpcMoveGet(int u) { return Rec(u); }

void NpcMotionStateReset() { gMoves = NpcMoveTableRecord{}; }
