#include "field/npc_motion.h"

#include <cstring>

#include "field/map.h"
#include "field/units.h"

namespace {

struct NpcMoveTableRecord {
    NpcMoveRecord records[kUnitCount];
};

NpcMoveTableRecord gMoves = {};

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

// Placeholder: the per-frame programs (wander, walk, slide, route, jump, turn,
// fade) are not written yet; until they are, a program never advances and an
// out-of-range mode is only reset.
void NpcMotion(int u, int32_t busy) {
    (void)busy;
    NpcMoveRecord* r = Rec(u);
    if (r == nullptr || !UnitIsActive(u)) return;
    if (r->mode <= 0 || r->mode > kNpcMoveFade) r->mode = kNpcMoveNone;
}

const NpcMoveRecord* NpcMoveGet(int u) { return Rec(u); }

void NpcMotionStateReset() { gMoves = NpcMoveTableRecord{}; }
