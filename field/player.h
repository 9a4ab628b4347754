// Player control in the field: one walking frame of the party leader (party
// slot 0) from the keypad or the mouse pointer, with wall sliding, map edges
// and exit rectangles, the camera following, the touch zones and treasure
// chests, and the talk check; the party trail the other members follow; the
// party's placement at map entry; the leader's walk off the map while an exit
// fades out.
//
// Party members store map pixels (x, y), the elevation z in pixels, a facing
// 0-7 (south, south-west, west, north-west, north, north-east, east,
// south-east), a motion state (0 standing, 1 walking, 2 running) and attribute
// bits in their PartyRoster slot (game/party.h).
#pragma once

#include <cstdint>

#include "data/map_table.h"

struct ScriptContext;

constexpr int kPartyTrailLength = 256;
constexpr int kFollowerCount = 3;            // party slots 1-3
constexpr int32_t kFollowerSpacingStart = 4;  // trail entries between members at start
constexpr int32_t kRunDistSq = 14400;        // pointer squared distance from (320, 272) that runs
constexpr int kWalkSubSteps = 1;
constexpr int kRunSubSteps = 3;
constexpr int kExitWalkSubSteps = 4;

// Motion states of a party member.
enum : int32_t {
    PARTY_STANDING = 0,
    PARTY_WALKING = 1,
    PARTY_RUNNING = 2,
};

// Pointer shapes the field defines: 0-7 walking arrows, 8-15 running arrows.
constexpr int kCursorRunShapeBase = 8;

// One trail entry (entry 0 the newest).
struct PartyTrailEntry {
    int32_t x, y, z;
    int16_t facing, attr, motion;
};

// The module's state: the trail, the followers' spacing and last positions,
// and the block the previous touch check found.
struct PlayerState {
    PartyTrailEntry trail[kPartyTrailLength];  // PartyTrail
    int32_t spacing[kFollowerCount];           // FollowerSpacing s1, s2, s3
    int32_t lastX[kFollowerCount], lastY[kFollowerCount];  // FollowerLast of slots 1-3
    int32_t touchBlockLast;                    // TouchBlockLast
    // Which of keypad and pointer the player used last, for the direction a
    // standing leader's touch and talk checks look in: the pointer's position
    // at the last walking frame (pointerSeen once there is one) and whether
    // it moved or a mouse button was used after the last keypad direction.
    int32_t pointerX, pointerY;
    int32_t pointerSeen;
    int32_t pointerLatest;
};

// One sub-step of direction d (0-7) in pixels: (0, 8), (-6, 6), (-8, 0) ...
// A direction outside 0-7 gives 0.
int32_t StepVectorX(int32_t direction);
int32_t StepVectorY(int32_t direction);
// Writes both columns of the step vector table (outputs may be null).
void StepVector(int32_t direction, int32_t* dx, int32_t* dy);
// Moves (x, y) by `distance` along the direction's axes (diagonals move both
// by distance); a direction outside 0-7 moves nothing.
void DirStep(int32_t direction, int32_t* x, int32_t* y, int32_t distance);

// One walking frame of the leader; the exit crossed (kind 1 when nothing).
MapExit PlayerStep(ScriptContext* context);

// The touch check at the leader's pixel position: starts a newly entered
// zone's block, opens the first untouched chest hit. 1 when a zone was hit.
int32_t FieldTouchCheck(int32_t direction, int32_t x, int32_t y, int32_t z, ScriptContext* context);
// One zone test with the leader's cell (cx, cy) in 16-pixel cells and pixel
// elevation z against a box in 16-pixel cells and an elevation range in
// 8-pixel units; 0 or 1.
int32_t TouchZoneHit(int32_t direction, int32_t cx, int32_t cy, int32_t z, int32_t kind, int32_t x0, int32_t y0,
                     int32_t z0, int32_t x1, int32_t y1, int32_t z1);
// The decide key pressed this frame, or a left click on the screen inside
// (sx + left .. sx + right, sy + top .. sy + bottom), where (sx, sy) is the
// screen point of map point (px, py) as the view shows it less 4 in x.
int32_t PointerOrDecideAt(int32_t px, int32_t py, int32_t left, int32_t right, int32_t top, int32_t bottom);

// The party trail and the followers.
void TrailPush();
void TrailFill();
void FollowersUpdate();
// The leader stands this frame and the followers close up (fade-in).
void LeaderStand();
// Walks the leader off the map by the exit's leave pattern (1-7) with no
// collision test; 1 when it is far enough out.
int32_t ExitAutoWalk(int32_t pattern);
// Party animations and the leader's placement at map entry.
void PartyFieldSprites();

// PartyRoster values 4 (facing), 5 (motion state) and 6 (attribute bits) of a
// party slot, and moves of its position.
int32_t UnitDirOf(int n);
int32_t UnitMotionOf(int n);
int32_t UnitAttrOf(int n);
void UnitDirSet(int n, int32_t value);
void UnitMotionSet(int n, int32_t value);
void UnitAttrSet(int n, int32_t value);
void UnitAddX(int n, int32_t delta);
void UnitAddY(int n, int32_t delta);

// Read-only view.
const PlayerState* PlayerStateGet();
// Back to the program's start (trail zero, spacings 4, no touch block). The
// game never calls it: FollowerSpacing, FollowerLast and TouchBlockLast
// outlive maps; map entry only refills the trail.
void PlayerStateReset();
