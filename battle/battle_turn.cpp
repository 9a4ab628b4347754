// The turn order, the escape roll and the end-of-input requests.
#include "battle/battle_turn.h"

#include <cstdint>

#include "battle/battle_diag.h"
#include "battle/battle_record.h"
#include "battle/rules/monster_table.h"
#include "engine/platform/platform.h"
#include "engine/random.h"
#include "game/party.h"

namespace {

constexpr int32_t kFrozenStatus = 8;  // doubles a member's speed
constexpr int32_t kSpeedUpStatus = 2;
constexpr int32_t kSpeedDownStatus = 5;
constexpr int32_t kFocusStatus = 13;  // character 3's priority
// Percent of speed by status level 0-3. For example, level 2 of speed-up gives 175%, and level 1
// of speed-down gives 60%.
constexpr int32_t kSpeedUp[4] = {125, 150, 175, 200};
constexpr int32_t kSpeedDown[4] = {75, 60, 60, 50};
constexpr int32_t kFrozenRate = 200;
constexpr int32_t kBackRowBehindBattler = 20;  // % lost behind a present front battler
constexpr int32_t kBackRowBehindEmpty = 10;    // % lost behind an empty place
constexpr int32_t kSpreadPercent = 10;
constexpr int32_t kGuardSpeed = 10000;
constexpr int32_t kSwordPriority = 9999;  // character 2, techniques 7 and 8
constexpr int32_t kFocusPriority = 9998;  // character 3 under status 13
constexpr int32_t kSwordCharacter = 2, kFocusCharacter = 3;
constexpr int32_t kSwordTechniques[2] = {7, 8};
constexpr int32_t kRemoved = -1;
constexpr int32_t kBattlers = kBtlTurnBattlers;
static_assert(kBattlers == kBtlPartySlots + kBtlEnemySlots);
constexpr int32_t kEscapeBase = 50;
constexpr int32_t kEscapeCertain = 100;

// Seeds GameRand from the tick count at the start of each roll, so two rolls within the same tick
// draw the same numbers.
void Reseed() { GameSrand(PlatGetTicks()); }

bool StatusOn(const BtlStatusEntry* s) { return s && s->RoundsLeft != 0; }

// Widened to 64 bits before multiplying, then truncated: Scale(97, 125) = 12125 / 100 = 121.
int32_t Scale(int32_t speed, int32_t percent) { return static_cast<int32_t>(static_cast<int64_t>(speed) * percent / 100); }

// Statuses 2 and 5 by their level; a level outside 0-3 changes nothing.
int32_t SpeedStatuses(int32_t speed, const BtlStatusEntry* up, const BtlStatusEntry* down) {
    // Speed-up applies before speed-down, and each step truncates: 100 with up level 1 and down
    // level 0 gives 150, then 112.
    if (StatusOn(up) && up->StatusLevel >= 0 && up->StatusLevel <= 3) speed = Scale(speed, kSpeedUp[up->StatusLevel]);
    if (StatusOn(down) && down->StatusLevel >= 0 && down->StatusLevel <= 3)
        speed = Scale(speed, kSpeedDown[down->StatusLevel]);
    return speed;
}

int32_t MemberSpeed(int32_t slot) {
    int32_t speed = GetCharAgility(GetPartyMember(slot));
    // Status 8 doubles agility before the speed statuses apply: agility 40 under status 8 with
    // speed-up level 3 gives 80, then 160.
    if (StatusOn(BtlPartyStatus(slot, kFrozenStatus))) speed = Scale(speed, kFrozenRate);
    return SpeedStatuses(speed, BtlPartyStatus(slot, kSpeedUpStatus), BtlPartyStatus(slot, kSpeedDownStatus));
}

int32_t EnemySpeed(int32_t e, int32_t agility) {
    return SpeedStatuses(agility, BtlEnemyStatus(e, kSpeedUpStatus), BtlEnemyStatus(e, kSpeedDownStatus));
}

// speed - speed * p / 100.
int32_t Lose(int32_t speed, int32_t percent) { return speed - Scale(speed, percent); }

bool Dead(int32_t slot) { return GetCharStatus(GetPartyMember(slot), COND_KNOCKED_OUT) != 0; }

// The party's average speed over present members not knocked out (no back-row
// loss); 0 when there is none.
int32_t PartyAverage() {
    // A knocked-out member is left out of this average, but not out of the turn order.
    int64_t sum = 0;
    int32_t n = 0;
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlMemberPresent(p) || Dead(p)) continue;
        sum += MemberSpeed(p);
        ++n;
    }
    return n ? static_cast<int32_t>(sum / n) : 0;
}

// The enemies' average of Agility (the turn order) or AgilityNow (the escape
// roll); 0 when no slot is occupied.
int32_t EnemyAverage(bool now) {
    int64_t sum = 0;
    int32_t n = 0;
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        if (!BtlEnemyPresent(e)) continue;
        const BtlEnemySlot& s = *BtlEnemy(e);
        sum += EnemySpeed(e, now ? s.AgilityNow : s.Agility);
        ++n;
    }
    return n ? static_cast<int32_t>(sum / n) : 0;
}

BtlTurnQueue& Queue() { return BtlRecord().TurnQueue; }

void Append(int32_t* count, int32_t actor) {
    // A negative or full count drops the actor with a fault, and the count does not move.
    if (*count < 0 || *count >= kBtlQueueLength) {
        BtlReportFault(BtlFault::BadArgument, "turn queue full: actor %d left out", actor);
        return;
    }
    Queue().Actors[(*count)++] = actor;
}

// ---- The turn order ----------------------------------------------------------------------------

// Battler b of the selection: party slots 0-3, then enemy slots 0-5, the
// numbering of their battle objects.
int32_t ActorOf(int32_t b) { return b < kBtlPartySlots ? b : kBtlActorEnemyBase + b - kBtlPartySlots; }
// A member at any position outside 0 to kBtlFrontRow - 1, including -1, counts as back row. An
// enemy is judged by its slot number alone.
bool FrontRow(int32_t b) {
    if (b < kBtlPartySlots) {
        const int32_t pos = BtlRecord().MemberPosition[b];
        return pos >= 0 && pos < kBtlFrontRow;
    }
    return b - kBtlPartySlots < kBtlFrontRow;
}
bool Guards(int32_t b) { return BtlRecord().BattleObjects[b].ActKind == BtlAct::Guard; }

}  // namespace

// Present members and occupied enemy slots get their status-adjusted speed; every other battler
// gets kRemoved. A back-row battler loses 20% when the place in front holds someone, else 10%, so
// 90 becomes 72 or 81. For a member, the place in front is order slot pos - kBtlFrontRow; for
// enemy slot e, it is slot e - kBtlFrontRow.
void BtlTurnSpeeds(int32_t speed[kBtlTurnBattlers]) {
    const BtlBattleRecord& r = BtlRecord();
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        speed[p] = kRemoved;
        if (!BtlMemberPresent(p)) continue;
        int32_t s = MemberSpeed(p);
        const int32_t pos = r.MemberPosition[p];
        if (pos >= kBtlFrontRow && pos < kBtlFormationPositions)
            s = Lose(s, GetOrderSlot(pos - kBtlFrontRow) != -1 ? kBackRowBehindBattler : kBackRowBehindEmpty);
        speed[p] = s;
    }
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        int32_t& s = speed[kBtlPartySlots + e];
        s = kRemoved;
        if (!BtlEnemyPresent(e)) continue;
        s = EnemySpeed(e, r.EnemySlots[e].Agility);
        if (e >= kBtlFrontRow)
            s = Lose(s, BtlEnemyPresent(e - kBtlFrontRow) ? kBackRowBehindBattler : kBackRowBehindEmpty);
    }
}

namespace {

void Spread(int32_t speed[kBattlers]) {
    for (int32_t b = 0; b < kBattlers; ++b) {
        if (speed[b] == kRemoved) continue;
        const int32_t r = Scale(speed[b], kSpreadPercent);
        // Speeds under 20 give r <= 1 and stay exact.
        if (r <= 1) continue;
        // Speed 80 gives r = 8 and becomes 80 + GameRand() % 8 - 4. The floor at 0 keeps it from
        // ever turning into kRemoved.
        speed[b] = speed[b] + GameRand() % r - r / 2;
        if (speed[b] < 0) speed[b] = 0;
    }
}

void Priorities(int32_t speed[kBattlers]) {
    const BtlBattleRecord& r = BtlRecord();
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlMemberPresent(p)) continue;
        const int32_t member = GetPartyMember(p);
        const BtlBattlerRecord& b = r.BattleObjects[kBtlPartyObjectBase + p];
        if (member == kSwordCharacter && b.ActKind == BtlAct::Technique &&
            (b.TechId == kSwordTechniques[0] || b.TechId == kSwordTechniques[1]))
            speed[p] = kSwordPriority;
        if (member == kFocusCharacter && StatusOn(BtlPartyStatus(p, kFocusStatus))) speed[p] = kFocusPriority;
    }
}

// One selection: the guard or the fastest, ties broken toward the front row
// at random. -1 when nobody is left.
int32_t Select(const int32_t speed[kBattlers]) {
    // Battlers equal to the best so far collect in tied, and also in tiedFront when they are front
    // row. A new best clears both lists.
    int32_t best = -1, bestSpeed = -1;
    int32_t tied[kBattlers], tiedFront[kBattlers];
    int32_t nTied = 0, nFront = 0;
    for (int32_t b = 0; b < kBattlers; ++b) {
        if (speed[b] == kRemoved) continue;
        // A guard takes speed 10000 without any comparison, so it outranks the priorities 9999 and
        // 9998.
        if (Guards(b)) {
            // A guard replaces the best without a tie: the last guard wins.
            best = b;
            bestSpeed = kGuardSpeed;
            nTied = nFront = 0;
        } else if (speed[b] > bestSpeed) {
            best = b;
            bestSpeed = speed[b];
            nTied = nFront = 0;
        } else if (speed[b] == bestSpeed) {
            tied[nTied++] = b;
            if (FrontRow(b)) tiedFront[nFront++] = b;
        }
    }
    // A front-row tie wins outright. For example, with a back-row enemy best at 50 and a front-row
    // member tied at 50, the member is returned. The best joins the draw only when it is front row
    // too.
    if (nFront > 0) {
        if (FrontRow(best)) tiedFront[nFront++] = best;
        return tiedFront[GameRand() % nFront];
    }
    // With only back-row ties, the best joins the draw when it is back row; a front-row best with
    // only back-row ties wins alone.
    if (nTied > 0 && !FrontRow(best)) {
        tied[nTied++] = best;
        return tied[GameRand() % nTied];
    }
    return best;
}

void ClearQueue() {
    for (int32_t& a : Queue().Actors) a = -1;
}

// ---- Side order -----------------------------------------------------------------------------------

// avg += rand() % span - span / 2, not below 0.
int32_t SpreadAverage(int32_t avg, int32_t span) {
    const int32_t v = avg + GameRand() % span - span / 2;
    return v < 0 ? 0 : v;
}

}  // namespace

// n counts the battlers that have a speed before Spread and Priorities run; neither adds or
// removes kRemoved, so the loop makes one selection per battler. Each chosen battler is set to
// kRemoved before the next Select. The round-end marker closes the queue unless the queue is full.
void BtlMakeTurnOrder() {
    Reseed();
    int32_t speed[kBattlers];
    BtlTurnSpeeds(speed);
    int32_t n = 0;
    for (int32_t b = 0; b < kBattlers; ++b) {
        if (speed[b] != kRemoved) ++n;
    }
    Spread(speed);
    Priorities(speed);
    ClearQueue();
    int32_t count = 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t best = Select(speed);
        if (best < 0) break;
        Append(&count, ActorOf(best));
        speed[best] = kRemoved;
    }
    Append(&count, kBtlActorRoundEnd);
}

void BtlMakeSideOrder() {
    Reseed();
    int32_t party = PartyAverage(), enemies = EnemyAverage(false);
    const int32_t lo = party < enemies ? party : enemies;
    // The span is the gap between the two averages, or 2 when they are equal, so GameRand() % span
    // never divides by 0. Party 60 against 40: each average moves by GameRand() % 20 - 10. At 50
    // against 50: each moves by GameRand() % 2 - 1.
    const int32_t hi = party == enemies ? lo + 2 : (party > enemies ? party : enemies);
    const int32_t span = hi - lo;
    party = SpreadAverage(party, span);
    enemies = SpreadAverage(enemies, span);
    ClearQueue();
    int32_t count = 0;
    // The party goes first on a tie.
    if (party >= enemies) {
        BtlQueuePartyInOrder(&count);
        BtlQueueEnemies(&count);
    } else {
        BtlQueueEnemies(&count);
        BtlQueuePartyInOrder(&count);
    }
    BtlGuardsFirst(count);
    Append(&count, kBtlActorRoundEnd);
}

void BtlQueueEnemiesOnly() {
    ClearQueue();
    int32_t count = 0;
    BtlQueueEnemies(&count);
    Append(&count, kBtlActorRoundEnd);
}

// Members are taken in formation position order, with the actor number equal to the party slot.
// Slots that are out of range or absent, or whose member cannot stand, are skipped; a null count
// does nothing.
void BtlQueuePartyInOrder(int32_t* count) {
    if (!count) return;
    for (int32_t pos = 0; pos < kBtlFormationPositions; ++pos) {
        const int32_t slot = GetOrderSlot(pos);
        if (slot < 0 || slot >= kBtlPartySlots || !BtlMemberPresent(slot)) continue;
        if (CharCanStand(GetPartyMember(slot))) Append(count, slot);
    }
}

void BtlQueueEnemies(int32_t* count) {
    if (!count) return;
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        if (BtlEnemyPresent(e)) Append(count, kBtlActorEnemyBase + e);
    }
}

// A stable partition of the first count actors: guarding party actors come first and the rest
// after, each group keeping its order. Only party actors 0-3 can count as guards, and actors past
// count are left as they are.
void BtlGuardsFirst(int32_t count) {
    BtlTurnQueue& q = Queue();
    if (count > kBtlQueueLength) count = kBtlQueueLength;
    int32_t guards[kBtlQueueLength], rest[kBtlQueueLength];
    int32_t ng = 0, nr = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t a = q.Actors[i];
        const bool guard = a >= 0 && a < kBtlPartySlots && BtlRecord().BattleObjects[a].ActKind == BtlAct::Guard;
        (guard ? guards[ng++] : rest[nr++]) = a;
    }
    for (int32_t i = 0; i < ng; ++i) q.Actors[i] = guards[i];
    for (int32_t i = 0; i < nr; ++i) q.Actors[ng + i] = rest[i];
}

void BtlSetEscapeKind1() { BtlGlobals().EscapeKind = 1; }
void BtlSetEscapeKind2() { BtlGlobals().EscapeKind = 2; }

int32_t BtlTryEscape() {
    Reseed();
    // The party average (knocked-out members excluded) minus the enemies' AgilityNow average, plus
    // 50.
    int32_t chance = PartyAverage() - EnemyAverage(true) + kEscapeBase;
    // EscapeKind 1 reads the walk column; any other value reads the run column.
    const int32_t column = BtlGlobals().EscapeKind == 1 ? kBtlEscapeWalkColumn : kBtlEscapeRunColumn;
    int64_t sum = 0;
    int32_t n = 0;
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        if (!BtlEnemyPresent(e)) continue;
        sum += BtlMonsterValue(BtlEnemy(e)->MonsterId, column);
        ++n;
    }
    // Command input opens only while an enemy stands; without one the
    // modifier is 0.
    const int32_t modifier = n ? static_cast<int32_t>(sum / n) : 0;
    // A mean modifier of 100 or more, or of -100 or less, decides the roll before speed is
    // considered.
    if (modifier >= kEscapeCertain) return 1;
    if (modifier <= -kEscapeCertain) return 0;
    chance += modifier;
    if (chance <= 0) return 0;
    if (chance >= kEscapeCertain) return 1;
    // Example: party 70, enemies 50, modifier -10 give chance 60, and the party escapes when
    // GameRand() % 100 is below 60.
    return GameRand() % 100 < chance ? 1 : 0;
}

// positions is indexed by formation position and holds party slots; it is inverted into
// NewPositions, indexed by slot. The request is raised even for a null array, which leaves every
// slot at -1. Entries of -1 are skipped, as are out-of-range slots (with a fault). A slot listed
// twice keeps the later position.
void BtlSetFormationChange(const int32_t positions[6]) {
    BtlBattleGlobals& g = BtlGlobals();
    g.FormationRequest = 1;
    for (int32_t& p : g.NewPositions) p = -1;
    if (!positions) return;
    for (int32_t p = 0; p < kBtlFormationPositions; ++p) {
        const int32_t s = positions[p];
        if (s == -1) continue;
        if (s < 0 || s >= kBtlPartySlots) {
            BtlReportFault(BtlFault::BadArgument, "formation change: party slot %d at position %d", s, p);
            continue;
        }
        g.NewPositions[s] = p;
    }
}
