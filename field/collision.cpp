#include "field/collision.h"

#include "field/map.h"
#include "field/player.h"
#include "field/units.h"
#include "game/party.h"

namespace {

// The leader's test box and the steps of a sub-step.
constexpr int32_t kLeaderBox = 32;
constexpr int32_t kFullStep = 8;
// How far the side scans look for a gap in the wall, in cells.
constexpr int kSlideScanCells = 6;

// Cells are indexed with floor division so that a negative pixel lies
// outside the map (blocked) instead of folding into column or row 0.
int32_t FloorDiv(int32_t a, int32_t b) {
    int32_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

int32_t FloorMod(int32_t a, int32_t b) { return a - FloorDiv(a, b) * b; }

bool MapLoaded() {
    return MapCollisionLayer() != nullptr && MapGetWidth() > 0 && MapGetHeight() > 0;
}

bool CellInside(int32_t cx, int32_t cy) {
    return MapLoaded() && cx >= 0 && cy >= 0 && cx < MapGetWidth() && cy < MapGetHeight();
}

// 1 when any collision cell of the inclusive cell rectangle has the bit.
bool CellsBlock(int32_t cx0, int32_t cy0, int32_t cx1, int32_t cy1, uint8_t bit) {
    for (int32_t cy = cy0; cy <= cy1; ++cy)
        for (int32_t cx = cx0; cx <= cx1; ++cx)
            if (MapCollisionAt(cx, cy) & bit) return true;
    return false;
}

int32_t LeaderHit(int32_t x, int32_t y, int32_t z) { return MapHitTest(x, y, z, kLeaderBox, kLeaderBox); }

// The wall corrections: shorten a component so that the leader's box stops
// at the boundary of the blocked cell row or column.
int32_t CorrectNorth(int32_t y, int32_t dy) { return dy - FloorMod(y + dy - 16, 16) + 16; }
int32_t CorrectSouth(int32_t y, int32_t dy) { return dy - FloorMod(y + dy + 16, 16) - 1; }
int32_t CorrectWest(int32_t x, int32_t dx) { return dx - FloorMod(x + dx - 16, 16) + 16; }
int32_t CorrectEast(int32_t x, int32_t dx) { return dx - FloorMod(x + dx + 16, 16) - 1; }

// How many cells the wall ahead runs along one side before a gap: for
// k = 1..6 the side cell (along + k*step) blocked ends the scan at 6; the cell
// ahead of it blocked counts k and goes on; a free cell ahead (a gap) stops
// at k - 1.
template <typename SideTest, typename AheadTest>
int32_t WallRun(SideTest side, AheadTest ahead) {
    for (int k = 1; k <= kSlideScanCells; ++k) {
        if (side(k)) return kSlideScanCells;
        if (!ahead(k)) return k - 1;
    }
    return kSlideScanCells;
}

// Along a north or south wall: west when the west run is shorter, east when
// the east one is; both blocked six deep: -1; a tie goes by the position in
// the cell.
int32_t SlideSideNS(int32_t x, int32_t y, int32_t z, int32_t w, int32_t h, int32_t aheadY) {
    auto hit = [&](int32_t px, int32_t py) { return MapHitTest(px, py, z, w, h) != 0; };
    int32_t left = WallRun([&](int k) { return hit(x - 16 * k, y); }, [&](int k) { return hit(x - 16 * k, aheadY); });
    int32_t right = WallRun([&](int k) { return hit(x + 16 * k, y); }, [&](int k) { return hit(x + 16 * k, aheadY); });
    if (left < right) return DIR_WEST;
    if (right < left) return DIR_EAST;
    if (left == kSlideScanCells) return -1;
    return FloorMod(x, 16) <= 8 ? DIR_WEST : DIR_EAST;
}

int32_t SlideSideWE(int32_t x, int32_t y, int32_t z, int32_t w, int32_t h, int32_t aheadX) {
    auto hit = [&](int32_t px, int32_t py) { return MapHitTest(px, py, z, w, h) != 0; };
    int32_t up = WallRun([&](int k) { return hit(x, y - 16 * k); }, [&](int k) { return hit(aheadX, y - 16 * k); });
    int32_t down = WallRun([&](int k) { return hit(x, y + 16 * k); }, [&](int k) { return hit(aheadX, y + 16 * k); });
    if (up < down) return DIR_NORTH;
    if (down < up) return DIR_SOUTH;
    if (up == kSlideScanCells) return -1;
    return FloorMod(y, 16) > 8 ? DIR_SOUTH : DIR_NORTH;
}

// The straight directions of MapWalkSlide.
int32_t SlideStraight(int32_t direction, int32_t x, int32_t y, int32_t z, int32_t* dx, int32_t* dy,
                      int32_t* bumped) {
    const bool vertical = direction == DIR_NORTH || direction == DIR_SOUTH;
    int32_t r = vertical ? LeaderHit(x, y + *dy, z) : LeaderHit(x + *dx, y, z);
    if (r == 0) return direction;

    int32_t side = -1;
    switch (direction) {
        case DIR_NORTH:
            *dy = CorrectNorth(y, *dy);
            if (r != 2) side = MapSlideSideN(x, y + *dy, z, kLeaderBox, kLeaderBox);
            break;
        case DIR_SOUTH:
            *dy = CorrectSouth(y, *dy);
            if (r != 2) side = MapSlideSideS(x, y + *dy, z, kLeaderBox, kLeaderBox);
            break;
        case DIR_WEST:
            *dx = CorrectWest(x, *dx);
            if (r != 2) side = MapSlideSideW(x + *dx, y, z, kLeaderBox, kLeaderBox);
            break;
        default:  // east
            *dx = CorrectEast(x, *dx);
            if (r != 2) side = MapSlideSideE(x + *dx, y, z, kLeaderBox, kLeaderBox);
            break;
    }
    if (r == 2) {
        *bumped = 1;
        return direction;
    }
    if (side < 0) return direction;
    if (vertical)
        *dx = side == DIR_WEST ? -kFullStep : kFullStep;
    else
        *dy = side == DIR_NORTH ? -kFullStep : kFullStep;
    return side;
}

// The diagonal directions: horizontal part first, then vertical, then both.
int32_t SlideDiagonal(int32_t direction, int32_t x, int32_t y, int32_t z, int32_t* dx, int32_t* dy,
                      int32_t* bumped) {
    const bool west = direction == DIR_SOUTH_WEST || direction == DIR_NORTH_WEST;
    const bool north = direction == DIR_NORTH_WEST || direction == DIR_NORTH_EAST;
    const int32_t hDir = west ? DIR_WEST : DIR_EAST;
    const int32_t vDir = north ? DIR_NORTH : DIR_SOUTH;
    auto correctH = [&](int32_t d) { return west ? CorrectWest(x, d) : CorrectEast(x, d); };
    auto correctV = [&](int32_t d) { return north ? CorrectNorth(y, d) : CorrectSouth(y, d); };
    int32_t current = direction;

    int32_t r1 = LeaderHit(x + *dx, y, z);
    if (r1 != 0) {
        *dx = correctH(*dx);
        current = vDir;
        if (r1 == 2) {
            *bumped = 1;
            return current;
        }
        *dy = north ? -kFullStep : kFullStep;
    }

    int32_t r2 = LeaderHit(x, y + *dy, z);
    if (r2 != 0) {
        *dy = correctV(*dy);
        if (r2 == 2) {
            *bumped = 1;
            return current;
        }
        if (r1 == 0) {
            // Outside corner: the horizontal way is open, walk it in full.
            *dx = west ? -kFullStep : kFullStep;
            current = hDir;
            int32_t r3 = LeaderHit(x + *dx, y, z);
            if (r3 != 0) {
                *dx = correctH(*dx);
                current = direction;
                if (r3 == 2) *bumped = 1;
            }
        }
    }
    if (r1 != 0 || r2 != 0) return current;

    int32_t r4 = LeaderHit(x + *dx, y + *dy, z);
    if (r4 != 0) {
        *dx = correctH(*dx);
        *dy = correctV(*dy);
        if (r4 == 2) *bumped = 1;
    }
    return direction;
}

void SetAttrBit(int32_t* attr, int32_t bit, bool on) {
    if (on)
        *attr |= bit;
    else
        *attr &= ~bit;
}

bool GoingSouth(int32_t d) { return d == DIR_SOUTH || d == DIR_SOUTH_WEST || d == DIR_SOUTH_EAST; }
bool GoingNorth(int32_t d) { return d == DIR_NORTH_WEST || d == DIR_NORTH || d == DIR_NORTH_EAST; }
bool GoingEast(int32_t d) { return d == DIR_NORTH_EAST || d == DIR_EAST || d == DIR_SOUTH_EAST; }
bool GoingWest(int32_t d) { return d == DIR_SOUTH_WEST || d == DIR_WEST || d == DIR_NORTH_WEST; }

// One slope flag's change of elevation. `forward` is the direction group that
// climbs the table's "south / east" column, `backward` the other.
struct SlopeRule {
    uint16_t flag;
    bool northSouth;  // r from y and the south / north groups; else x and east / west
    int32_t sign;     // +1 when the slope rises with the axis (south, east), -1 against it
};

int32_t SlopeDelta(const SlopeRule& rule, int32_t direction, uint16_t newEvent, uint16_t oldEvent, int32_t r,
                   int32_t d) {
    const bool onNew = (newEvent & rule.flag) != 0;
    const bool onOld = (oldEvent & rule.flag) != 0;
    const bool forward = rule.northSouth ? GoingSouth(direction) : GoingEast(direction);
    const bool backward = rule.northSouth ? GoingNorth(direction) : GoingWest(direction);
    const int32_t s = rule.sign;
    if (onNew && onOld) return s * d;
    if (onNew) {
        // Entering: the part of the step spent on the slope.
        if (forward) return s * r;
        if (backward) return s * (r - 16);
        return 0;
    }
    if (onOld) {
        // Leaving: the whole step less the part spent beyond the slope.
        if (forward) return s * (d - r);
        if (backward) return s * (d - r + 16);
        return 0;
    }
    return 0;
}

}  // namespace

uint8_t MapBandBit(int32_t z) {
    if (z < 128) return 1;
    if (z < 256) return 2;
    if (z < 384) return 4;
    if (z < 512) return 8;
    return 16;
}

uint8_t MapCollisionAt(int32_t cx, int32_t cy) {
    if (!CellInside(cx, cy)) return kCollisionBlockAll;
    return MapCollisionLayer()[static_cast<size_t>(cy) * MapGetWidth() + cx];
}

void MapSetCollisionCell(int32_t cx, int32_t cy, uint8_t value) {
    if (!CellInside(cx, cy)) return;
    MapCollisionLayer()[static_cast<size_t>(cy) * MapGetWidth() + cx] = value;
}

uint16_t MapEventCellAt(int32_t cx, int32_t cy) {
    if (!CellInside(cx, cy) || MapEventLayer() == nullptr) return 0;
    return MapEventLayer()[static_cast<size_t>(cy) * MapGetWidth() + cx];
}

int32_t MapNpcBoxHit(int s, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (s < 0 || s >= kNpcSlotCount || !NpcSlotIsActive(s)) return 0;
    const int u = NpcSlotGetUnit(s);
    const int32_t ux = UnitGetCellX(u), uy = UnitGetCellY(u);
    const int32_t c = UnitGetHalfW(u) / 4 + w / 32;
    const int32_t d = UnitGetHalfH(u) / 4 + h / 32;
    const int32_t bx = x / 16, by = y / 16;
    return (bx < ux / 2 + c && by < uy / 2 + d && bx >= ux / 2 - c && by >= uy / 2 - d) ? 1 : 0;
}

int32_t MapHitTest(int32_t x, int32_t y, int32_t z, int32_t w, int32_t h) {
    const uint8_t bit = MapBandBit(z);
    if (CellsBlock(FloorDiv(x - w / 2, 16), FloorDiv(y - h / 2, 16), FloorDiv(x + w / 2, 16),
                   FloorDiv(y + h / 2, 16), bit))
        return 1;
    for (int s = 0; s < kNpcSlotCount; ++s)
        if (MapNpcBoxHit(s, x, y, w, h)) return 2;
    return 0;
}

int32_t MapSlideSideN(int32_t x, int32_t y, int32_t z, int32_t w, int32_t h) {
    return SlideSideNS(x, y, z, w, h, y - 16);
}
int32_t MapSlideSideS(int32_t x, int32_t y, int32_t z, int32_t w, int32_t h) {
    return SlideSideNS(x, y, z, w, h, y + 16);
}
int32_t MapSlideSideW(int32_t x, int32_t y, int32_t z, int32_t w, int32_t h) {
    return SlideSideWE(x, y, z, w, h, x - 16);
}
int32_t MapSlideSideE(int32_t x, int32_t y, int32_t z, int32_t w, int32_t h) {
    return SlideSideWE(x, y, z, w, h, x + 16);
}

int32_t MapWalkSlide(int32_t direction, int32_t* dx, int32_t* dy, int32_t* bumped) {
    if (direction == -1) return -1;
    if (direction < 1 || direction > 7) direction = DIR_SOUTH;
    const int32_t x = GetPartyMemberX(0), y = GetPartyMemberY(0), z = GetPartyMemberZ(0);
    switch (direction) {
        case DIR_SOUTH_WEST:
        case DIR_NORTH_WEST:
        case DIR_NORTH_EAST:
        case DIR_SOUTH_EAST:
            return SlideDiagonal(direction, x, y, z, dx, dy, bumped);
        default:
            return SlideStraight(direction, x, y, z, dx, dy, bumped);
    }
}

int32_t MapPartyOverlap(int n, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (n < 0 || n >= kPartySlotCount || GetPartyMember(n) == kEmptyPartySlot) return 0;
    const int32_t cx = GetPartyMemberX(n) / 16, cy = GetPartyMemberY(n) / 16;
    const int32_t bx = x / 2, by = y / 2;
    return (bx < cx + w / 4 + 1 && by < cy + h / 4 + 1 && bx >= cx - w / 4 - 1 && by >= cy - h / 4 - 1) ? 1 : 0;
}

namespace {

// Whether a step at (x, y) with half sizes w, h meets the unit of an active
// NPC slot (a unit number out of range stands at cell 0 with no body).
bool SlotOverlaps(const NpcSlotRecord& slot, const UnitRecord* units, int32_t x, int32_t y, int32_t w, int32_t h) {
    static const UnitRecord kNone{};
    const UnitRecord& u = slot.unit >= 0 && slot.unit < kUnitCount ? units[slot.unit] : kNone;
    const int32_t ux = u.cellX, uy = u.cellY;
    const int32_t c = u.halfW / 4 + w / 4;
    const int32_t d = u.halfH / 4 + h / 4;
    const int32_t bx = x / 2, by = y / 2;
    return bx < ux / 2 + c && by < uy / 2 + d && bx >= ux / 2 - c && by >= uy / 2 - d;
}

}  // namespace

int32_t MapUnitOverlap(int s, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (s < 0 || s >= kNpcSlotCount || !NpcSlotIsActive(s)) return 0;
    return SlotOverlaps(*NpcSlotGet(s), UnitGet(0), x, y, w, h) ? 1 : 0;
}

int32_t MapUnitBlockTest(int unit, int32_t direction, int32_t x, int32_t y, int32_t w, int32_t h, int32_t z) {
    if (direction < 0) return direction;
    DirStep(direction, &x, &y, 1);  // one 8-pixel unit; diagonals move both axes

    const int32_t cx0 = FloorDiv(x - w / 2, 2), cy0 = FloorDiv(y - h / 2, 2);
    if (CellsBlock(cx0, cy0, cx0 + w / 2, cy0 + h / 2, MapBandBit(z))) return -1;

    if (unit > 7)
        for (int n = 0; n < kPartySlotCount; ++n)
            if (MapPartyOverlap(n, x, y, w, h)) return -2;
    // The slots and units are read in place: this runs for every step of every NPC.
    const NpcSlotRecord* slots = NpcSlotGet(0);
    const UnitRecord* units = UnitGet(0);
    for (int s = 0; s < kNpcSlotCount; ++s) {
        const NpcSlotRecord& slot = slots[s];
        if (slot.unit != unit && slot.active && SlotOverlaps(slot, units, x, y, w, h)) return -2;
    }
    return direction;
}

void MapSetBlockRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t value) {
    if (!MapLoaded()) return;
    // Clip to the map before the loop: a touch zone may reach past an edge.
    int32_t cx0 = FloorDiv(x0, 2), cy0 = FloorDiv(y0, 2);
    int32_t cx1 = FloorDiv(x1, 2), cy1 = FloorDiv(y1, 2);
    if (cx0 < 0) cx0 = 0;
    if (cy0 < 0) cy0 = 0;
    if (cx1 > MapGetWidth() - 1) cx1 = MapGetWidth() - 1;
    if (cy1 > MapGetHeight() - 1) cy1 = MapGetHeight() - 1;
    for (int32_t cy = cy0; cy <= cy1; ++cy)
        for (int32_t cx = cx0; cx <= cx1; ++cx) MapSetCollisionCell(cx, cy, static_cast<uint8_t>(value));
}

uint16_t MapEventAt(int32_t x, int32_t y, int32_t columns, int32_t rows) {
    const int32_t cx0 = FloorDiv(x, 16), cy0 = FloorDiv(y, 16);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) {
            const uint16_t v = MapEventCellAt(cx0 + c, cy0 + r);
            if (v != 0) return v;
        }
    return 0;
}

void MapUnitEventStore(int32_t subStep) {
    SetPartyRosterValue(0, PARTY_CELL_EVENT, MapEventAt(GetPartyMemberX(0), GetPartyMemberY(0), 1, 1));
    if (subStep == 0) {
        int32_t attr = GetPartyRosterValue(0, PARTY_ATTR);
        SetAttrBit(&attr, 0x02, (attr & 0x01) != 0);
        attr &= ~0x01;
        SetPartyRosterValue(0, PARTY_ATTR, attr);
    }
}

void MapUnitEventCheck(int32_t /*direction*/, int32_t subStep, int32_t /*dx*/, int32_t /*dy*/) {
    MapUnitEventStore(subStep);
}

void MapRampStep(int32_t direction, uint16_t newEvent, uint16_t oldEvent) {
    if (GetCurrentMapId() != 0) return;
    const bool down = direction == DIR_SOUTH || direction == DIR_SOUTH_WEST || direction == DIR_WEST ||
                      direction == DIR_SOUTH_EAST;
    // The ramps of map 0 join two terraces: the upper part of the map climbs
    // from 64 to 128, the lower from 0 to 64.
    const bool upper = GetPartyMemberY(0) <= 1760;
    const int32_t low = upper ? 64 : 0, high = upper ? 128 : 64;
    int32_t z = GetPartyMemberZ(0);
    if (newEvent & MAP_EVENT_RAMP) {
        static constexpr int8_t kRampDelta[8] = {-8, -10, -4, 3, 8, 10, 4, -3};
        if (direction < 0 || direction > 7) return;
        z += kRampDelta[direction];
        if (down && z < low) z = low;
        if (!down && z > high) z = high;
    } else if (oldEvent & MAP_EVENT_RAMP) {
        z = down ? low : high;
    } else {
        return;
    }
    SetPartyRosterValue(0, PARTY_Z, z);
}

void MapSlopeStep(int32_t direction, int32_t dx, int32_t dy) {
    const int32_t x = GetPartyMemberX(0), y = GetPartyMemberY(0);
    const uint16_t newEvent = MapEventAt(x, y, 1, 1);
    const uint16_t oldEvent = static_cast<uint16_t>(GetPartyRosterValue(0, PARTY_CELL_EVENT));

    int32_t attr = GetPartyRosterValue(0, PARTY_ATTR);
    SetAttrBit(&attr, 0x04, (newEvent & MAP_EVENT_ATTR04) != 0);
    SetAttrBit(&attr, 0x08, (newEvent & MAP_EVENT_ATTR08) != 0);
    SetPartyRosterValue(0, PARTY_ATTR, attr);

    MapRampStep(direction, newEvent, oldEvent);

    // Order kept: north, south, west, east.
    static constexpr SlopeRule kSlopes[4] = {
        {MAP_EVENT_SLOPE_N, true, -1},
        {MAP_EVENT_SLOPE_S, true, 1},
        {MAP_EVENT_SLOPE_W, false, -1},
        {MAP_EVENT_SLOPE_E, false, 1},
    };
    int32_t z = GetPartyMemberZ(0);
    for (const SlopeRule& rule : kSlopes) {
        const int32_t r = rule.northSouth ? FloorMod(y, 16) : FloorMod(x, 16);
        const int32_t d = rule.northSouth ? dy : dx;
        z += SlopeDelta(rule, direction, newEvent, oldEvent, r, d);
    }
    SetPartyRosterValue(0, PARTY_Z, z);
}

void MapUnitFloorCheck(int32_t direction, int32_t /*subStep*/, int32_t dx, int32_t dy) {
    MapSlopeStep(direction, dx, dy);
}

void MapUnitCellFlags(int unit, int32_t /*direction*/, int32_t /*subStep*/) {
    if (unit < 0 || unit >= kUnitCount) return;
    const uint16_t v = MapEventAt(UnitGetCellX(unit) * 8, UnitGetCellY(unit) * 8, 1, 1);
    int32_t attr = UnitGetAttr(unit);
    SetAttrBit(&attr, 0x04, (v & MAP_EVENT_ATTR04) != 0);
    SetAttrBit(&attr, 0x08, (v & MAP_EVENT_ATTR08) != 0);
    UnitSetAttr(unit, attr);
}
