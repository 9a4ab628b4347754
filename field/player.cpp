#include "field/player.h"

#include <initializer_list>

#include "engine/hitregion.h"
#include "engine/input.h"
#include "field/collision.h"
#include "field/map.h"
#include "field/map_draw.h"
#include "field/script.h"
#include "field/talk.h"
#include "game/party.h"
#include "game/party_sprites.h"

namespace {

// FollowerSpacing starts at 4 with the program.
PlayerState StartState() {
    PlayerState s{};
    for (int32_t& v : s.spacing) v = kFollowerSpacingStart;
    return s;
}

PlayerState gPlayer = StartState();

constexpr int kLeader = 0;

// The step vector table: one sub-step in pixels per direction.
constexpr int32_t kStepX[8] = {0, -6, -8, -6, 0, 6, 8, 6};
constexpr int32_t kStepY[8] = {8, 6, 0, -6, -8, -6, 0, 6};
// One unit along each direction's axes (DirStep).
constexpr int32_t kUnitX[8] = {0, -1, -1, -1, 0, 1, 1, 1};
constexpr int32_t kUnitY[8] = {1, 1, 0, -1, -1, -1, 0, 1};

// The camera that centres the leader: how far the party may be from the
// view's left and top edges.
constexpr int32_t kCentreX = 316;
constexpr int32_t kCentreY = 272;

// How far off the map the exit walk goes before it is done.
constexpr int32_t kExitOffWest = -640;
constexpr int32_t kExitOffNorth = -624;
constexpr int32_t kExitOffEast = 1280;   // beyond the largest camera x
constexpr int32_t kExitOffSouth = 1152;  // beyond the largest camera y
constexpr int32_t kExitTurnY = 768;      // pattern 5 goes north-west from here down
constexpr int32_t kExitTurnX = 6400;     // pattern 6 goes south-east from here east

// The cell tests use the map's 16-pixel cells; the chests keep 8-pixel units.
constexpr int32_t kCell = 16;

bool Occupied(int n) { return GetPartyMember(n) != kEmptyPartySlot; }

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

bool Held(int key) { return KeyHold(key) != 0; }
bool Pad(int digit) { return Held(KEY_PAD1 + digit - 1); }

// The keypad's direction, or -1. The first rule that matches wins, so 2
// with 8 walks south and 4 with 6 walks west; keypad 5 and the arrow keys
// never walk.
int32_t KeypadDirection() {
    if (Pad(1)) return DIR_SOUTH_WEST;
    if (Pad(2)) return Pad(4) ? DIR_SOUTH_WEST : Pad(6) ? DIR_SOUTH_EAST : DIR_SOUTH;
    if (Pad(3)) return DIR_SOUTH_EAST;
    if (Pad(4)) return Pad(8) ? DIR_NORTH_WEST : DIR_WEST;
    if (Pad(6)) return Pad(8) ? DIR_NORTH_EAST : DIR_EAST;
    if (Pad(7)) return DIR_NORTH_WEST;
    if (Pad(8)) return DIR_NORTH;
    if (Pad(9)) return DIR_NORTH_EAST;
    return -1;
}

void FollowCamera() {
    const int32_t x = GetPartyMemberX(kLeader), y = GetPartyMemberY(kLeader), z = GetPartyMemberZ(kLeader);
    const int32_t tx = Clamp(x - kCentreX, 0, MapGetMaxX());
    const int32_t ty = Clamp(y - z - kCentreY, 0, MapGetMaxY());
    MapScrollBy(tx - MapGetCamX(), ty - MapGetCamY());
}

bool InRange(int32_t v, int32_t lo, int32_t hi) { return lo <= v && v <= hi; }

bool MouseButtonUsed() {
    for (int n : {MOUSE_LEFT_HELD, MOUSE_RIGHT_HELD, MOUSE_LEFT_CLICKED, MOUSE_RIGHT_CLICKED, MOUSE_LEFT_RELEASED,
                  MOUSE_RIGHT_RELEASED})
        if (GetMouseButton(n)) return true;
    return false;
}

// Notes whether the pointer (moved, or a button used) or a keypad direction
// came last. The first frame only learns where the pointer is: a pointer that
// never moved says nothing about the player. A keypad direction held in the
// same frame as pointer activity counts as the later one (it is what walks).
void NoteInputSource(bool keypadDirection) {
    int16_t x = 0, y = 0;
    GetMousePos(&x, &y);
    const bool moved = gPlayer.pointerSeen && (x != gPlayer.pointerX || y != gPlayer.pointerY);
    gPlayer.pointerX = x;
    gPlayer.pointerY = y;
    gPlayer.pointerSeen = 1;
    if (keypadDirection)
        gPlayer.pointerLatest = 0;
    else if (moved || MouseButtonUsed())
        gPlayer.pointerLatest = 1;
}

}  // namespace

// ---- step vectors -------------------------------------------------------------------

int32_t StepVectorX(int32_t direction) { return (direction >= 0 && direction < 8) ? kStepX[direction] : 0; }
int32_t StepVectorY(int32_t direction) { return (direction >= 0 && direction < 8) ? kStepY[direction] : 0; }

void StepVector(int32_t direction, int32_t* dx, int32_t* dy) {
    if (dx) *dx = StepVectorX(direction);
    if (dy) *dy = StepVectorY(direction);
}

void DirStep(int32_t direction, int32_t* x, int32_t* y, int32_t distance) {
    if (direction < 0 || direction > 7) return;
    if (x) *x += kUnitX[direction] * distance;
    if (y) *y += kUnitY[direction] * distance;
}

// ---- party slot values ----------------------------------------------------------------

int32_t UnitDirOf(int n) { return GetPartyRosterValue(n, PARTY_FACING); }
int32_t UnitMotionOf(int n) { return GetPartyRosterValue(n, PARTY_MOTION); }
int32_t UnitAttrOf(int n) { return GetPartyRosterValue(n, PARTY_ATTR); }
void UnitDirSet(int n, int32_t value) { SetPartyRosterValue(n, PARTY_FACING, value); }
void UnitMotionSet(int n, int32_t value) { SetPartyRosterValue(n, PARTY_MOTION, value); }
void UnitAttrSet(int n, int32_t value) { SetPartyRosterValue(n, PARTY_ATTR, value); }
void UnitAddX(int n, int32_t delta) { SetPartyRosterValue(n, PARTY_X, GetPartyRosterValue(n, PARTY_X) + delta); }
void UnitAddY(int n, int32_t delta) { SetPartyRosterValue(n, PARTY_Y, GetPartyRosterValue(n, PARTY_Y) + delta); }

// ---- the leader's walking frame ---------------------------------------------------------

MapExit PlayerStep(ScriptContext* context) {
    int32_t motion = PARTY_STANDING;
    int32_t subSteps = kWalkSubSteps;
    int32_t bumped = 0;
    UnitMotionSet(kLeader, motion);

    int32_t direction = KeypadDirection();
    NoteInputSource(direction >= 0);
    if (direction >= 0) {
        if (Held(KEY_CTRL)) {
            motion = PARTY_RUNNING;
            subSteps = kRunSubSteps;
            SelectCursorShape(direction + kCursorRunShapeBase);
        } else {
            motion = PARTY_WALKING;
            SelectCursorShape(direction);
        }
    }

    int32_t cursorDirection = -1;
    const bool pointer = InputMode == INPUT_MODE_POINTER && direction < 0;
    if (pointer) {
        const bool far = GetCursorDistSq() >= kRunDistSq;
        // A click on a hot-spot region belongs to the region, not to walking.
        if (GetClickedRegion(MOUSE_LEFT_CLICKED) == -1) {
            const int32_t d = GetClickedDirection(MOUSE_LEFT_HELD);
            if (d >= 0) {
                direction = d;
                if (far) {
                    motion = PARTY_RUNNING;
                    subSteps = kRunSubSteps;
                } else {
                    motion = PARTY_WALKING;
                }
            }
        }
        cursorDirection = GetClickedDirection(-1);
        SelectCursorShape(cursorDirection + (far ? kCursorRunShapeBase : 0));
    }
    UnitMotionSet(kLeader, motion);

    MapExit exit{};
    exit.kind = MAP_EXIT_NONE;
    int32_t taken = -1;
    int32_t dx = 0, dy = 0;
    const bool moved = motion != PARTY_STANDING;
    if (moved) {
        for (int i = 0; i < subSteps; ++i) {
            // Every sub-step starts again from the chosen direction: a slide
            // along a wall never carries into the next one.
            StepVector(direction, &dx, &dy);
            taken = MapWalkSlide(direction, &dx, &dy, &bumped);
            MapUnitEventCheck(taken, i, dx, dy);
            exit = PlayerExitCheck(kLeader, dx, dy, 0, taken);
            MapUnitFloorCheck(taken, i, dx, dy);
            if (exit.kind >= MAP_EXIT_WORLD) break;
        }
        FollowCamera();
    }
    if (exit.kind == MAP_EXIT_NOTHING) exit.kind = MAP_EXIT_NONE;

    TrailPush();

    // A standing leader looks where the pointer points only when the pointer
    // was used after the last keypad direction; a keyboard player who walked
    // up to a character and stopped looks the way the leader faces.
    const int32_t d = moved ? taken : (pointer && gPlayer.pointerLatest) ? cursorDirection : UnitDirOf(kLeader);
    const int32_t x = GetPartyMemberX(kLeader), y = GetPartyMemberY(kLeader), z = GetPartyMemberZ(kLeader);
    if (FieldTouchCheck(d, x, y, z, context) == 1) UnitMotionSet(kLeader, PARTY_STANDING);
    if (NpcTalkCheck(d, x, y, z, context) != 0) UnitMotionSet(kLeader, PARTY_STANDING);
    if (moved && ((dx == 0 && dy == 0) || bumped)) UnitMotionSet(kLeader, PARTY_STANDING);

    FollowersUpdate();
    return exit;
}

// ---- touch zones and chests ----------------------------------------------------------------

int32_t PointerOrDecideAt(int32_t px, int32_t py, int32_t left, int32_t right, int32_t top, int32_t bottom) {
    // The point is measured 4 pixels left of where the view shows it; the
    // boxes were laid out against this.
    const int32_t sx = px - MapGetCamX() - 4;
    const int32_t sy = py - MapGetCamY();
    int32_t result = 0;
    if (IsMouseEventOnScreen(MOUSE_LEFT_CLICKED)) {
        int16_t cx = 0, cy = 0;
        GetCursorPosition(&cx, &cy);
        result = (InRange(cx, sx + left, sx + right) && InRange(cy, sy + top, sy + bottom)) ? 1 : 0;
    }
    if (KeyTrigger(KEY_DECIDE)) result = 1;
    return result;
}

int32_t TouchZoneHit(int32_t direction, int32_t cx, int32_t cy, int32_t z, int32_t kind, int32_t x0, int32_t y0,
                     int32_t z0, int32_t x1, int32_t y1, int32_t z1) {
    const int32_t e = z / 8;
    int32_t ax = cx, ay = cy;
    DirStep(direction, &ax, &ay, 1);
    const int32_t mx = (x0 + x1) / 2 * kCell, my = (y0 + y1) / 2 * kCell;
    // The bounds are the ones the maps were built against: the cell ahead may
    // lie up to three cells before the low edges, never beyond the high ones.
    auto walkAgainst = [&]() {
        return InRange(ax, x0 - 3, x1) && InRange(ay, y0 - 3, y1) && InRange(e, z0, z1);
    };
    switch (kind) {
    case 1: return (InRange(cx, x0, x1) && InRange(cy, y0, y1)) ? 1 : 0;
    case 2:
    case 4: return walkAgainst() ? 1 : 0;
    case 3: return (PointerOrDecideAt(mx, my, -32, 128, -128, 16) && walkAgainst()) ? 1 : 0;
    case 5:
        return (PointerOrDecideAt(mx, my, -64, 64, -64, 64) && InRange(cx, x0 - 3, x1 + 2) && InRange(cy, y0 - 3, y1 + 2))
                   ? 1
                   : 0;
    default: return 0;
    }
}

int32_t FieldTouchCheck(int32_t direction, int32_t x, int32_t y, int32_t z, ScriptContext* context) {
    const int32_t cx = x / kCell, cy = y / kCell;
    int32_t block = 0;
    int32_t result = 0;
    for (int i = 0; i < kTouchZoneCount; ++i) {
        const TouchZoneRecord* t = TouchZoneGet(i);
        if (t == nullptr || t->kind == 0) continue;
        if (TouchZoneHit(direction, cx, cy, z, t->kind, t->x0, t->y0, t->z0, t->x1, t->y1, t->z1)) {
            block = t->block;
            result = 1;
            break;
        }
    }
    // Chests: boxes in 8-pixel units, halved into cells for the kind-5 test.
    for (int i = 0; i < kTreasureChestCount; ++i) {
        const TreasureChestRecord* c = TreasureChestGet(i);
        if (c == nullptr || !c->active || TreasureFlagGet(c->flag) == 1) continue;
        if (TouchZoneHit(direction, cx, cy, z, 5, c->x0 / 2, c->y0 / 2, c->z0, c->x1 / 2, c->y1 / 2, c->z1)) {
            TreasureOpen(i);
            break;
        }
    }
    // A zone starts its block when the leader enters it, and again only after
    // a frame outside it (or in another zone).
    if (block != 0 && block != gPlayer.touchBlockLast && context != nullptr) ScriptStartBlock(context, block);
    gPlayer.touchBlockLast = block;
    return result;
}

// ---- trail and followers --------------------------------------------------------------------

namespace {

PartyTrailEntry LeaderEntry() {
    PartyTrailEntry e{};
    e.x = GetPartyMemberX(kLeader);
    e.y = GetPartyMemberY(kLeader);
    e.z = GetPartyMemberZ(kLeader);
    e.facing = static_cast<int16_t>(UnitDirOf(kLeader));
    e.attr = static_cast<int16_t>(UnitAttrOf(kLeader));
    e.motion = static_cast<int16_t>(UnitMotionOf(kLeader));
    return e;
}

}  // namespace

void TrailPush() {
    const PartyTrailEntry e = LeaderEntry();
    const PartyTrailEntry& head = gPlayer.trail[0];
    if (e.x == head.x && e.y == head.y && e.z == head.z) return;
    for (int i = kPartyTrailLength - 1; i > 0; --i) gPlayer.trail[i] = gPlayer.trail[i - 1];
    gPlayer.trail[0] = e;
}

void TrailFill() {
    const PartyTrailEntry e = LeaderEntry();
    for (PartyTrailEntry& t : gPlayer.trail) t = e;
}

void FollowersUpdate() {
    const int32_t motion = UnitMotionOf(kLeader);
    const int32_t target = motion == PARTY_RUNNING ? 6 : motion == PARTY_WALKING ? 5 : 4;
    // One gap a frame moves one entry toward the target.
    for (int32_t& s : gPlayer.spacing) {
        if (s != target) {
            s += s < target ? 1 : -1;
            break;
        }
    }
    const int32_t s1 = gPlayer.spacing[0], s2 = gPlayer.spacing[1], s3 = gPlayer.spacing[2];
    const int32_t entries[kFollowerCount] = {s1, s1 + s2 + 1, s1 + s2 + s3 + 2};
    for (int k = 0; k < kFollowerCount; ++k) {
        const int n = k + 1;
        if (!Occupied(n)) continue;
        const int32_t index = Clamp(entries[k], 0, kPartyTrailLength - 1);
        const PartyTrailEntry& e = gPlayer.trail[index];
        const bool still = gPlayer.lastX[k] == e.x && gPlayer.lastY[k] == e.y;
        UnitMotionSet(n, still ? int32_t{PARTY_STANDING} : int32_t{e.motion});
        gPlayer.lastX[k] = e.x;
        gPlayer.lastY[k] = e.y;
        SetPartyMemberPos(n, e.x, e.y, e.z, e.facing);
        UnitAttrSet(n, e.attr);
    }
}

void LeaderStand() {
    UnitMotionSet(kLeader, PARTY_STANDING);
    TrailPush();
    FollowersUpdate();
}

// ---- leaving through an exit -------------------------------------------------------------------

int32_t ExitAutoWalk(int32_t pattern) {
    const int32_t maxX = MapGetMaxX(), maxY = MapGetMaxY();
    const int32_t x0 = GetPartyMemberX(kLeader), y0 = GetPartyMemberY(kLeader);
    int32_t direction = -1;
    switch (pattern) {
    case 1: direction = DIR_WEST; break;
    case 2: direction = DIR_EAST; break;
    case 3: direction = DIR_NORTH; break;
    case 4: direction = DIR_SOUTH; break;
    case 5: direction = y0 >= kExitTurnY ? DIR_NORTH_WEST : DIR_WEST; break;
    case 6: direction = x0 >= kExitTurnX ? DIR_SOUTH_EAST : DIR_SOUTH; break;
    case 7: direction = DIR_SOUTH_WEST; break;
    default: break;
    }
    bool moved = false;
    if (direction >= 0) {
        UnitMotionSet(kLeader, PARTY_RUNNING);
        // No collision and no exit test: the party walks out of the view.
        const int32_t dx = StepVectorX(direction), dy = StepVectorY(direction);
        for (int i = 0; i < kExitWalkSubSteps; ++i) {
            MapUnitEventCheck(direction, i, dx, dy);
            UnitAddX(kLeader, dx);
            UnitAddY(kLeader, dy);
            UnitDirSet(kLeader, direction);
            MapUnitFloorCheck(direction, i, dx, dy);
        }
        moved = true;
    }
    TrailPush();
    if (!moved) UnitMotionSet(kLeader, PARTY_STANDING);
    FollowersUpdate();

    const int32_t x = GetPartyMemberX(kLeader), y = GetPartyMemberY(kLeader);
    const bool offWest = x < kExitOffWest, offNorth = y < kExitOffNorth;
    const bool offEast = x > maxX + kExitOffEast, offSouth = y > maxY + kExitOffSouth;
    switch (pattern) {
    case 1: return offWest;
    case 2: return offEast;
    case 3: return offNorth;
    case 4: return offSouth;
    case 5: return direction == DIR_NORTH_WEST ? (offWest || offNorth) : offWest;
    case 6: return offSouth;
    case 7: return offWest || offSouth;
    default: return 1;
    }
}

// ---- map entry ---------------------------------------------------------------------------------

void PartyFieldSprites() {
    LoadPartyMsa();
    ShowPartyConditionMarks();
    for (int n = 0; n < kPartySlotCount; ++n) StartMemberAnime(n, 320, 256);
    int32_t x = 0, y = 0, z = 0, facing = 0;
    GetMapStartPos(&x, &y, &z, &facing);
    SetPartyMemberPos(kLeader, x, y, z, facing);
    TrailFill();
    for (int n = 0; n < kPartySlotCount; ++n) {
        if (Occupied(n)) CreateMemberSilhouette(n);
    }
}

// ---- state ---------------------------------------------------------------------------------------

const PlayerState* PlayerStateGet() { return &gPlayer; }

void PlayerStateReset() { gPlayer = StartState(); }
