// The party's records: roster, character records, item stock with the
// formation, special stock; getters, clamped adders, conditions, acting tests
// and the roster changes of the scripts.
#include "game/party.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "battle/battle.h"
#include "data/party_tables.h"
#include "engine/anime.h"
#include "engine/bytes.h"
#include "engine/debug.h"

namespace {

// The module record. Records 13-26 of the original layout are never used, so
// only the 13 character ids have one.
struct PartyRecord {
    int32_t PartyRoster[kPartySlotCount][kPartySlotValueCount];
    CharacterRecord records[kCharacterCount];
    int32_t ItemStock[kItemStockSize];
    int32_t SpecialStock[kStockItemCount];
};

PartyRecord Party;

constexpr int kFormationBase = 61;  // FormationSlots inside ItemStock

// Animation numbering of the party sprites: party slot n plays instance n
// from MSA slot n*6, and the mark of condition k over slot n is instance
// 1232 + 12*n + k.
constexpr int kMemberMsaStride = 6;
constexpr int kConditionMarkInstanceBase = 1232;
constexpr int kConditionMarkStride = 12;

bool ValidChar(int c) { return c >= 0 && c < kCharacterCount; }
bool ValidSlot(int n) { return n >= 0 && n < kPartySlotCount; }
bool ValidItem(int i) { return i >= 0 && i < kStockItemCount; }
bool ValidCondition(int k) { return k >= 0 && k < kConditionCount; }

CharacterRecord* Rec(int c) { return ValidChar(c) ? &Party.records[c] : nullptr; }

int32_t Clamp(int64_t v, int64_t lo, int64_t hi) {
    if (v < lo) return static_cast<int32_t>(lo);
    // Both bounds arrive as 64-bit values, so the casts back to int32_t are exact only when lo and
    // hi themselves fit in int32_t, as every caller's bounds do.
    if (v > hi) return static_cast<int32_t>(hi);
    return static_cast<int32_t>(v);
}

// Adds d to *value, clamps into lo..hi and returns the change made. The sum
// is taken in 64 bits so that a huge d from a script cannot overflow, and so
// is the change, which saturates for a value that lay far outside lo..hi.
int32_t ClampedAdd(int32_t* value, int32_t d, int32_t lo, int32_t hi) {
    // Example: value 90, d = 50, range 0..100: the sum 140 is clamped to 100 and the call returns
    // 10, the change actually made, not the 50 asked for.
    int32_t old = *value;
    *value = Clamp(static_cast<int64_t>(old) + d, lo, hi);
    // A value that already lay above hi is pulled down even when d is 0: hp 120 with maxHp 100 and
    // d = 0 becomes 100 and returns -20.
    return Clamp(static_cast<int64_t>(*value) - old, INT32_MIN, INT32_MAX);
}

// Formation position p lives at ItemStock[61 + p] and holds a party slot number, or -1 when empty;
// the reference lets callers assign through it.
int32_t& Formation(int p) { return Party.ItemStock[kFormationBase + p]; }

bool SlotOccupied(int n) {
    // Only an id inside 0..kCharacterCount-1 counts as occupied; any other value reads as an empty
    // slot.
    int32_t id = Party.PartyRoster[n][PARTY_CHAR_ID];
    return ValidChar(id);
}

// Lock of the battle on the party slot of c.
bool Locked(int c) { return BtlGetCommandLock(GetPartySlot(c)) != 0; }

bool HasAny(const CharacterRecord* r, std::initializer_list<int> conditions) {
    for (int k : conditions)
        if (r->condition[k] != 0) return true;
    return false;
}

// Values are stored as little-endian 32-bit words; the cast to uint32_t keeps negative values bit
// for bit.
void PutU32(uint8_t* p, int32_t v) { WriteLe32(p, static_cast<uint32_t>(v)); }

int32_t GetU32(const uint8_t* p) { return static_cast<int32_t>(ReadLe32(p)); }

} // namespace

// ---- Getters -------------------------------------------------------------------

#define PARTY_GETTER(name, field) \
    int32_t name(int c) { return ValidChar(c) ? Party.records[c].field : 0; }

// Each getter returns 0 for a character id outside 0..kCharacterCount-1, so 0 cannot tell an empty
// value from an invalid id.
PARTY_GETTER(GetCharLevel, level)
PARTY_GETTER(GetCharHp, hp)
PARTY_GETTER(GetCharMaxHp, maxHp)
PARTY_GETTER(GetCharMp, mp)
PARTY_GETTER(GetCharMaxMp, maxMp)
PARTY_GETTER(GetCharSp, sp)
PARTY_GETTER(GetCharMaxSp, maxSp)
PARTY_GETTER(GetCharHpShown, hpShown)
PARTY_GETTER(GetCharMpShown, mpShown)
PARTY_GETTER(GetCharSpShown, spShown)
PARTY_GETTER(GetElementPoints, elementPoints)
PARTY_GETTER(GetWeaponLevel, weaponLevel)
PARTY_GETTER(GetArmourLevel, armourLevel)
PARTY_GETTER(GetCharExp, exp)
PARTY_GETTER(GetCharStrength, strength)
PARTY_GETTER(GetCharAgility, agility)
PARTY_GETTER(GetCharToughness, toughness)
PARTY_GETTER(GetCharSkill, skill)
#undef PARTY_GETTER

int32_t GetCharStatus(int c, int k) {
    // Conditions are flags, kept 0 or 1 by SetCharStatus and ClearCharStatus.
    return ValidChar(c) && ValidCondition(k) ? Party.records[c].condition[k] : 0;
}

int32_t GetElementLevel(int c, int e) {
    return ValidChar(c) && e >= 0 && e < kCharElementCount ? Party.records[c].elementLevel[e] : 0;
}

int32_t IsSpellKnown(int c, int s) {
    return ValidChar(c) && s >= 0 && s < kCharSpellCount ? Party.records[c].spellKnown[s] : 0;
}

int32_t GetCharSpellLevel(int c, int s) {
    return ValidChar(c) && s >= 0 && s < kCharSpellCount ? Party.records[c].spellValue[s] : 0;
}

int32_t IsTechKnown(int c, int t) {
    return ValidChar(c) && t >= 0 && t < kCharTechCount ? Party.records[c].techKnown[t] : 0;
}

int32_t GetCharTechLevel(int c, int t) {
    return ValidChar(c) && t >= 0 && t < kCharTechCount ? Party.records[c].techValue[t] : 0;
}

int32_t GetCharRecordValue(int c, int v) {
    if (!ValidChar(c) || v < 0 || v >= kCharacterRecordSize) return 0;
    // The record is read as kCharacterRecordSize consecutive int32_t values and v indexes that
    // sequence; memcpy reads it without aliasing the struct through a pointer of another type.
    int32_t values[kCharacterRecordSize];
    std::memcpy(values, &Party.records[c], sizeof values);
    return values[v];
}

// An out-of-range slot gives 0, which is also a valid character id.
int32_t GetPartyMember(int n) { return ValidSlot(n) ? Party.PartyRoster[n][PARTY_CHAR_ID] : 0; }
int32_t GetPartyMemberX(int n) { return GetPartyRosterValue(n, PARTY_X); }
int32_t GetPartyMemberY(int n) { return GetPartyRosterValue(n, PARTY_Y); }
int32_t GetPartyMemberZ(int n) { return GetPartyRosterValue(n, PARTY_Z); }

int32_t GetPartyRosterValue(int n, int v) {
    return ValidSlot(n) && v >= 0 && v < kPartySlotValueCount ? Party.PartyRoster[n][v] : 0;
}

// ItemStock[0] holds the money, so item i is stored one place up, at i + 1.
int32_t GetItemCount(int i) { return ValidItem(i) ? Party.ItemStock[i + 1] : 0; }
int32_t GetMoney() { return Party.ItemStock[0]; }
// A position outside 0..kFormationCount-1 gives 0, the same as a position holding party slot 0.
int32_t GetOrderSlot(int p) { return p >= 0 && p < kFormationCount ? Formation(p) : 0; }
int32_t GetSpecialStock(int i) { return ValidItem(i) ? Party.SpecialStock[i] : 0; }

// ---- Setters -------------------------------------------------------------------

#define PARTY_SETTER(name, field) \
    void name(int c, int32_t v) {  \
        if (ValidChar(c)) Party.records[c].field = v; \
    }

// The setters store the value as given, with no clamping; only the character id is checked.
PARTY_SETTER(SetCharLevel, level)
PARTY_SETTER(SetCharExp, exp)
PARTY_SETTER(SetCharHpShown, hpShown)
PARTY_SETTER(SetCharMpShown, mpShown)
PARTY_SETTER(SetCharSpShown, spShown)
PARTY_SETTER(SetWeaponLevel, weaponLevel)
PARTY_SETTER(SetArmourLevel, armourLevel)
#undef PARTY_SETTER

void SetElementLevel(int c, int e, int32_t v) {
    if (ValidChar(c) && e >= 0 && e < kCharElementCount) Party.records[c].elementLevel[e] = v;
}

void SetSpellKnown(int c, int s, int32_t known) {
    if (ValidChar(c) && s >= 0 && s < kCharSpellCount) Party.records[c].spellKnown[s] = known;
}

void SetCharSpellLevel(int c, int s, int32_t spellValue) {
    if (ValidChar(c) && s >= 0 && s < kCharSpellCount) Party.records[c].spellValue[s] = spellValue;
}

void SetTechKnown(int c, int t, int32_t known) {
    if (ValidChar(c) && t >= 0 && t < kCharTechCount) Party.records[c].techKnown[t] = known;
}

void SetCharTechLevel(int c, int t, int32_t spellValue) {
    if (ValidChar(c) && t >= 0 && t < kCharTechCount) Party.records[c].techValue[t] = spellValue;
}

void SetCharRecordValue(int c, int v, int32_t value) {
    if (!ValidChar(c) || v < 0 || v >= kCharacterRecordSize) return;
    // A read-modify-write through the same int32_t view that GetCharRecordValue uses, so index v
    // names the same field in both.
    int32_t values[kCharacterRecordSize];
    std::memcpy(values, &Party.records[c], sizeof values);
    values[v] = value;
    std::memcpy(&Party.records[c], values, sizeof values);
}

void SetPartyRosterValue(int n, int v, int32_t value) {
    if (ValidSlot(n) && v >= 0 && v < kPartySlotValueCount) Party.PartyRoster[n][v] = value;
}

void SetItemCount(int i, int32_t count) {
    if (ValidItem(i)) Party.ItemStock[i + 1] = count;
}

void SetSpecialStock(int i, int32_t count) {
    if (ValidItem(i)) Party.SpecialStock[i] = count;
}

// ---- Adders ---------------------------------------------------------------------

int32_t AddCharHp(int c, int32_t d) {
    CharacterRecord* r = Rec(c);
    // The upper bound is the current maxHp, read at the time of the call.
    return r ? ClampedAdd(&r->hp, d, 0, r->maxHp) : 0;
}

int32_t AddCharMp(int c, int32_t d) {
    CharacterRecord* r = Rec(c);
    return r ? ClampedAdd(&r->mp, d, 0, r->maxMp) : 0;
}

int32_t AddCharSp(int c, int32_t d) {
    CharacterRecord* r = Rec(c);
    return r ? ClampedAdd(&r->sp, d, 0, r->maxSp) : 0;
}

// These adders cap at fixed constants; lowering maxHp, maxMp or maxSp does not lower the current
// hp, mp or sp until the next AddCharHp, AddCharMp or AddCharSp clamps it.
#define PARTY_ADDER(name, field, cap) \
    int32_t name(int c, int32_t d) {   \
        CharacterRecord* r = Rec(c);   \
        return r ? ClampedAdd(&r->field, d, 0, cap) : 0; \
    }

PARTY_ADDER(AddCharMaxHp, maxHp, kStatCap)
PARTY_ADDER(AddCharMaxMp, maxMp, kStatCap)
PARTY_ADDER(AddCharMaxSp, maxSp, kStatCap)
PARTY_ADDER(AddCharStrength, strength, kStatCap)
PARTY_ADDER(AddCharAgility, agility, kStatCap)
PARTY_ADDER(AddCharToughness, toughness, kStatCap)
PARTY_ADDER(AddCharSkill, skill, kStatCap)
PARTY_ADDER(AddElementPoints, elementPoints, kElementPointsCap)
#undef PARTY_ADDER

void AddItemCount(int i, int32_t d) {
    // No clamp: the callers keep counts within 0..999. The sum wraps rather
    // than overflowing the signed type.
    if (ValidItem(i))
        Party.ItemStock[i + 1] =
            static_cast<int32_t>(static_cast<uint32_t>(Party.ItemStock[i + 1]) + static_cast<uint32_t>(d));
}

void AddMoney(int32_t d) {
    // Only an upper cap: callers never take more than the party has.
    int64_t sum = static_cast<int64_t>(Party.ItemStock[0]) + d;
    if (sum > kMoneyCap) sum = kMoneyCap;
    // This lower bound only keeps the cast below in range; a negative balance is stored as it is.
    if (sum < INT32_MIN) sum = INT32_MIN;
    Party.ItemStock[0] = static_cast<int32_t>(sum);
}

// ---- Derived values --------------------------------------------------------------

int32_t GetWeaponPower(int c) {
    // The level comes through the getter, which gives 0 for an invalid id; the id is checked again
    // because the table is indexed by it. Levels outside 0..kMaxEquipLevel give power 0.
    int32_t level = GetWeaponLevel(c);
    if (!ValidChar(c) || level < 0 || level > kMaxEquipLevel) return 0;
    return WeaponPowerTable[c][level];
}

int32_t GetArmourPower(int c) {
    int32_t level = GetArmourLevel(c);
    if (!ValidChar(c) || level < 0 || level > kMaxEquipLevel) return 0;
    return ArmourPowerTable[c][level];
}

// Attack is the weapon table power plus strength, and defence the armour table power plus
// toughness; neither sum is clamped.
int32_t GetCharAttack(int c) { return GetWeaponPower(c) + GetCharStrength(c); }
int32_t GetCharDefence(int c) { return GetArmourPower(c) + GetCharToughness(c); }

// The card's change mark: these four values never show a change.
static int32_t CardValue(int32_t value, int32_t* out) {
    // out may be null when the caller wants only the value.
    if (out) *out = 0;
    return value;
}

// The first parameter is not used by these four card values.
int32_t StatCardAttack(int, int c, int32_t* out) { return CardValue(GetCharAttack(c), out); }
int32_t StatCardDefence(int, int c, int32_t* out) { return CardValue(GetCharDefence(c), out); }
int32_t StatCardAgility(int, int c, int32_t* out) { return CardValue(GetCharAgility(c), out); }
int32_t StatCardSkill(int, int c, int32_t* out) { return CardValue(GetCharSkill(c), out); }

// ---- Conditions ----------------------------------------------------------------------

void SetCharStatus(int c, int k) {
    CharacterRecord* r = Rec(c);
    if (!r || !ValidCondition(k)) return;
    // Knocking out first clears every condition numbered below COND_KNOCKED_OUT; conditions
    // numbered above it keep their flags.
    if (k == COND_KNOCKED_OUT)
        for (int j = 0; j < COND_KNOCKED_OUT; ++j) r->condition[j] = 0;
    r->condition[k] = 1;
}

void ClearCharStatus(int c, int k) {
    CharacterRecord* r = Rec(c);
    if (!r || !ValidCondition(k)) return;
    r->condition[k] = 0;
    // Only the first kMarkedConditionCount conditions have a mark animation; clearing a higher one
    // changes the flag alone.
    if (k < kMarkedConditionCount && IsInParty(c)) {
        // Only a member has a mark running over its slot; for anyone else
        // GetPartySlot's 0 would name the mark of slot 0's member. This is the
        // party sprites' HideConditionMark, done here on the instance itself.
        AnimeStop(kConditionMarkInstanceBase + kConditionMarkStride * GetPartySlot(c) + k);
    }
}

int32_t HasAnyCondition(int c) {
    const CharacterRecord* r = Rec(c);
    if (!r) return 0;
    // Only the marked conditions count here, the same range whose marks ClearCharStatus stops.
    for (int k = 0; k < kMarkedConditionCount; ++k)
        if (r->condition[k] != 0) return 1;
    return 0;
}

// ---- Acting tests ----------------------------------------------------------------------

int32_t CharCanFight(int c) {
    const CharacterRecord* r = Rec(c);
    // Fighting is blocked only by freezing and knock-out; the battle's command lock is not
    // consulted, unlike CharCanStand.
    return r && !HasAny(r, {COND_FROZEN, COND_KNOCKED_OUT}) ? 1 : 0;
}

int32_t CharCanStand(int c) { return CharCanFight(c) && !Locked(c) ? 1 : 0; }

int32_t CharCanMove(int c) {
    const CharacterRecord* r = Rec(c);
    // Moving adds paralysis and sleep to the blocking conditions, and the command lock also blocks
    // it.
    if (!r || HasAny(r, {COND_PARALYSIS, COND_SLEEP, COND_FROZEN, COND_KNOCKED_OUT})) return 0;
    return Locked(c) ? 0 : 1;
}

int32_t CanAct(int c) {
    const CharacterRecord* r = Rec(c);
    // CanAct is CharCanMove plus confusion as a blocking condition.
    if (!r || HasAny(r, {COND_PARALYSIS, COND_SLEEP, COND_CONFUSION, COND_FROZEN, COND_KNOCKED_OUT}))
        return 0;
    return Locked(c) ? 0 : 1;
}

int32_t CharCanCommand(int c) {
    if (!CanAct(c)) return 0;
    // CharCanCommand further requires the battle's second command lock on the character's slot to
    // be clear.
    return BtlGetCommandLock2(GetPartySlot(c)) != 0 ? 0 : 1;
}

int32_t CountActiveMembers() {
    int32_t count = 0;
    // Empty slots are skipped before CanAct, which would otherwise get an invalid id and return 0
    // anyway.
    for (int n = 0; n < kPartySlotCount; ++n)
        if (SlotOccupied(n) && CanAct(Party.PartyRoster[n][PARTY_CHAR_ID])) ++count;
    return count;
}

// ---- Party slots ----------------------------------------------------------------------------

int32_t GetPartySlot(int c) {
    // The loop does not stop at a match, so with duplicate ids the last matching slot wins; a
    // character not in the party gives 0, the same as slot 0, so callers test IsInParty first
    // where that matters.
    int32_t slot = 0;
    for (int n = 0; n < kPartySlotCount; ++n)
        if (Party.PartyRoster[n][PARTY_CHAR_ID] == c) slot = n;
    return slot;
}

int32_t IsInParty(int c) {
    if (!ValidChar(c)) return 0;
    for (int n = 0; n < kPartySlotCount; ++n)
        if (Party.PartyRoster[n][PARTY_CHAR_ID] == c) return 1;
    return 0;
}

void SetPartyMemberPos(int n, int32_t x, int32_t y, int32_t z, int32_t facing) {
    // Positions are written only for occupied slots, so an empty slot keeps its last position.
    if (!ValidSlot(n) || !SlotOccupied(n)) return;
    Party.PartyRoster[n][PARTY_X] = x;
    Party.PartyRoster[n][PARTY_Y] = y;
    Party.PartyRoster[n][PARTY_Z] = z;
    Party.PartyRoster[n][PARTY_FACING] = facing;
}

void StartMemberAnime(int n, int32_t x, int32_t y) {
    if (!ValidSlot(n) || !SlotOccupied(n)) return;
    // Instance n plays the member's field file (MSA slot n*6); the leader's
    // sprites sort above the followers'.
    SPR_SetSpriteAnime(n, x, y, n * kMemberMsaStride, 0);
    // Slot 0 gets sprite level 128 and slot 3 gets 125.
    AnimeSetSpriteLevel(n, 128 - n);
}

void SetPartyRoster(int32_t a, int32_t b, int32_t c, int32_t d) {
    // No checks: the ids are stored as given, and the formation is not updated to match.
    const int32_t ids[kPartySlotCount] = {a, b, c, d};
    for (int n = 0; n < kPartySlotCount; ++n) Party.PartyRoster[n][PARTY_CHAR_ID] = ids[n];
}

// Each value is stored as given; SetOrderSlot is the call that keeps a party slot at one position
// only.
void SetFormation(int32_t p0, int32_t p1, int32_t p2, int32_t p3, int32_t p4, int32_t p5) {
    const int32_t slots[kFormationCount] = {p0, p1, p2, p3, p4, p5};
    for (int p = 0; p < kFormationCount; ++p) Formation(p) = slots[p];
}

// The first formation position holding -1 receives party slot n (none when
// all six are taken).
static void FormationFillFirstFree(int32_t n) {
    // Positions are tried in order 0 to 5, so a new member always takes the lowest free position.
    for (int p = 0; p < kFormationCount; ++p)
        if (Formation(p) == -1) {
            Formation(p) = n;
            return;
        }
}

void JoinParty(int c) {
    if (!ValidChar(c)) {
        DebugMessage(0, "JoinParty: character %d out of range", c);
        return;
    }
    if (IsInParty(c)) {
        DebugMessage(0, "JoinParty: character %d is already in the party", c);
        return;
    }
    // Only slot 3 is tested for fullness, since members are kept packed towards slot 0 by
    // LeaveParty's shift.
    if (Party.PartyRoster[3][PARTY_CHAR_ID] != kEmptyPartySlot) {
        DebugMessage(0, "JoinParty: party full, character %d not added", c);
        return;
    }
    auto id = [](int n) -> int32_t& { return Party.PartyRoster[n][PARTY_CHAR_ID]; };
    // c is inserted before the first of slots 0-2 whose id is greater than c, the slots behind it
    // shift one place back, and slot 3's empty marker is overwritten; the formation entries are
    // then renumbered so that each still follows its character.
    if (id(0) > c) {
        id(3) = id(2);
        id(2) = id(1);
        id(1) = id(0);
        id(0) = c;
        // Every entry goes up by one, e.g. {0, 1, -1, ...} becomes {1, 2, -1, ...}, and then
        // FormationFillFirstFree puts the new slot 0 into position 2.
        for (int p = 0; p < kFormationCount; ++p)
            if (Formation(p) != -1) ++Formation(p);
        FormationFillFirstFree(0);
    } else if (id(1) > c) {
        id(3) = id(2);
        id(2) = id(1);
        id(1) = c;
        for (int p = 0; p < kFormationCount; ++p)
            if (Formation(p) != -1 && Formation(p) != 0) ++Formation(p);
        FormationFillFirstFree(1);
    } else if (id(2) > c) {
        id(3) = id(2);
        id(2) = c;
        for (int p = 0; p < kFormationCount; ++p)
            if (Formation(p) == 2) Formation(p) = 3;
        FormationFillFirstFree(2);
    } else {
        // Slot 3 was checked empty above, so this overwrites only the empty marker; no entry needs
        // renumbering.
        id(3) = c;
        FormationFillFirstFree(3);
    }
}

void LeaveParty(int c) {
    if (!IsInParty(c)) return;
    int b = GetPartySlot(c);
    auto id = [](int n) -> int32_t& { return Party.PartyRoster[n][PARTY_CHAR_ID]; };
    // The members behind slot b move up one place and slot 3 is emptied.
    for (int n = b; n < kPartySlotCount - 1; ++n) id(n) = id(n + 1);
    id(3) = kEmptyPartySlot;
    // The formation entry for slot b becomes -1 and the entries for higher slots go down one. The
    // freed position is left as -1, not closed up: e.g. {0, 2, 1, -1, ...} after slot 0 leaves
    // becomes {-1, 1, 0, -1, ...}.
    switch (b) {
    case 0:
        // The entry holding slot 0 leaves; every other one moves up a slot.
        for (int p = 0; p < kFormationCount; ++p)
            if (Formation(p) == 0) Formation(p) = -1;
        for (int p = 0; p < kFormationCount; ++p)
            if (Formation(p) != -1) --Formation(p);
        break;
    case 1:
        for (int p = 0; p < kFormationCount; ++p) {
            if (Formation(p) == 1)
                Formation(p) = -1;
            else if (Formation(p) != -1 && Formation(p) != 0)
                --Formation(p);
        }
        break;
    case 2:
        for (int p = 0; p < kFormationCount; ++p) {
            if (Formation(p) == 2)
                Formation(p) = -1;
            else if (Formation(p) == 3)
                Formation(p) = 2;
        }
        break;
    default:
        for (int p = 0; p < kFormationCount; ++p)
            if (Formation(p) == 3) Formation(p) = -1;
        break;
    }
}

// One gauge of RestoreParty: mode 1 refills and leaves the shown value
// behind (the panel counts up), mode 2 moves the shown value along at once.
static void RestoreGauge(int c, int mode, int32_t (*adder)(int, int32_t), int32_t* shown) {
    // Any other mode leaves that gauge and its shown value untouched.
    if (mode != 1 && mode != 2) return;
    // The gain is 10000 clamped at the gauge's maximum, so a gauge more than 10000 below its
    // maximum is not filled completely; gain is the change actually made.
    int32_t gain = adder(c, 10000);
    if (mode == 2) *shown += gain;
}

void RestoreParty(int hpMode, int mpMode, int spMode) {
    for (int n = 0; n < kPartySlotCount; ++n) {
        if (!SlotOccupied(n)) continue;
        int c = Party.PartyRoster[n][PARTY_CHAR_ID];
        CharacterRecord* r = &Party.records[c];
        RestoreGauge(c, hpMode, AddCharHp, &r->hpShown);
        RestoreGauge(c, mpMode, AddCharMp, &r->mpShown);
        RestoreGauge(c, spMode, AddCharSp, &r->spShown);
        // Conditions are cleared for every member whatever the three modes are, and
        // ClearCharStatus also stops their marks.
        for (int k = 0; k < kConditionCount; ++k) ClearCharStatus(c, k);
    }
}

// ---- Formation ---------------------------------------------------------------------------

void SetOrderSlot(int p, int32_t n) {
    if (p < 0 || p >= kFormationCount) return;
    // Any other position already holding n is emptied first, so n ends at position p only; n = -1
    // simply empties p.
    for (int q = 0; q < kFormationCount; ++q)
        if (Formation(q) == n) Formation(q) = -1;
    Formation(p) = n;
}

int32_t FindOrderSlot(int32_t n) {
    for (int p = 0; p < kFormationCount; ++p)
        if (Formation(p) == n) return p;
    // Not found also gives 0, the same as position 0.
    return 0;
}

// ---- Module record -----------------------------------------------------------------------

void PartyReset() { std::memset(&Party, 0, sizeof Party); }

namespace {

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

bool AllInRange(const int32_t* v, int n, int32_t lo, int32_t hi) {
    for (int i = 0; i < n; ++i)
        if (!InRange(v[i], lo, hi)) return false;
    return true;
}

// The ranges the rules keep every value in. The shown gauge values, the
// new-game copies, unit attributes and cell events have none and are taken
// as they are; positions only far from overflow.
bool RecordInRange(const CharacterRecord& r) {
    // Each character-record field must lie in its range, with condition and known flags limited to
    // 0 or 1.
    return InRange(r.level, 0, kMaxLevel) && InRange(r.hp, 0, kStatCap) && InRange(r.maxHp, 0, kStatCap) &&
           InRange(r.mp, 0, kStatCap) && InRange(r.maxMp, 0, kStatCap) && InRange(r.sp, 0, kStatCap) &&
           InRange(r.maxSp, 0, kStatCap) && AllInRange(r.condition, kConditionCount, 0, 1) &&
           AllInRange(r.elementLevel, kCharElementCount, 0, kElementLevelCap) &&
           InRange(r.elementPoints, 0, kElementPointsCap) && InRange(r.weaponLevel, 0, kMaxEquipLevel) &&
           InRange(r.armourLevel, 0, kMaxEquipLevel) && InRange(r.exp, 0, kExpCap) &&
           InRange(r.strength, 0, kStatCap) && InRange(r.agility, 0, kStatCap) && InRange(r.toughness, 0, kStatCap) &&
           InRange(r.skill, 0, kStatCap) && AllInRange(r.spellKnown, kCharSpellCount, 0, 1) &&
           AllInRange(r.spellValue, kCharSpellCount, 0, kSpellValueMax) &&
           AllInRange(r.techKnown, kCharTechCount, 0, 1) && AllInRange(r.techValue, kCharTechCount, 0, kSpellValueMax);
}

// The roster and the formation as the party rules keep them: a character in
// one slot at most, and every formation position empty (-1) or holding an
// occupied party slot that no other position holds.
bool RosterAndFormationConsistent(const PartyRecord& image) {
    for (int n = 0; n < kPartySlotCount; ++n)
        for (int m = n + 1; m < kPartySlotCount; ++m) {
            // Two slots may both be empty; only a real id found twice fails the check.
            const int32_t id = image.PartyRoster[n][PARTY_CHAR_ID];
            if (id != kEmptyPartySlot && id == image.PartyRoster[m][PARTY_CHAR_ID]) return false;
        }
    const int32_t* formation = image.ItemStock + kFormationBase;
    for (int p = 0; p < kFormationCount; ++p) {
        const int32_t n = formation[p];
        if (n == -1) continue;
        // Every slot id was already checked to be a valid character or the empty marker, so
        // comparing with the marker is enough to require an occupied slot.
        if (!InRange(n, 0, kPartySlotCount - 1) || image.PartyRoster[n][PARTY_CHAR_ID] == kEmptyPartySlot) return false;
        for (int q = p + 1; q < kFormationCount; ++q)
            if (formation[q] == n) return false;
    }
    return true;
}

bool ImageInRange(const PartyRecord& image) {
    for (const auto& slot : image.PartyRoster) {
        const int32_t id = slot[PARTY_CHAR_ID];
        // PARTY_X, PARTY_Y and PARTY_Z are read as three consecutive values starting at PARTY_X;
        // facing must be 0-7 and motion 0-2.
        if (!(InRange(id, 0, kCharacterCount - 1) || id == kEmptyPartySlot) ||
            !AllInRange(&slot[PARTY_X], 3, -kPartyPositionLimit, kPartyPositionLimit) ||
            !InRange(slot[PARTY_FACING], 0, 7) || !InRange(slot[PARTY_MOTION], 0, 2))
            return false;
    }
    // Only the saved records are decoded, so only they are checked.
    for (int c = 0; c < kSavedCharacterCount; ++c)
        if (!RecordInRange(image.records[c])) return false;
    // The magic balls are items kFirstMagicBall..kLastMagicBall, stored one place up like every
    // item, and are held to kEmptyBallValue in addition to the general item count cap.
    const int32_t* balls = image.ItemStock + 1 + kFirstMagicBall;
    return InRange(image.ItemStock[0], 0, kMoneyCap) && AllInRange(image.ItemStock + 1, kStockItemCount, 0, kItemCountCap) &&
           AllInRange(balls, kLastMagicBall - kFirstMagicBall + 1, 0, kEmptyBallValue) &&
           RosterAndFormationConsistent(image) && AllInRange(image.SpecialStock, kStockItemCount, 0, kSpecialStockCap);
}

// Decodes an image into *image; false (with the reason on the diagnostic
// sink) when its size is wrong or a value lies outside its range.
bool DecodeImage(const uint8_t* buf, size_t size, PartyRecord* image) {
    // The size must match exactly; a longer buffer is refused as well as a shorter one.
    if (buf == nullptr || size != kPartySaveSize) {
        DebugMessage(0, "PartyLoad: image of %zu bytes, %zu expected", size, kPartySaveSize);
        return false;
    }
    const uint8_t* p = buf;
    // Reads consecutive little-endian words and advances p, in the same order that PartySave
    // writes them: roster, saved records, item stock (money and formation included), special
    // stock.
    auto get = [&p](int32_t* values, size_t count) {
        for (size_t i = 0; i < count; ++i, p += 4) values[i] = GetU32(p);
    };
    get(&image->PartyRoster[0][0], kPartySlotCount * kPartySlotValueCount);
    for (int c = 0; c < kSavedCharacterCount; ++c) {
        int32_t values[kCharacterRecordSize];
        get(values, kCharacterRecordSize);
        std::memcpy(&image->records[c], values, sizeof values);
    }
    get(image->ItemStock, kItemStockSize);
    get(image->SpecialStock, kStockItemCount);
    // Validation runs only after the whole image is decoded, since the roster and formation checks
    // need both parts.
    if (!ImageInRange(*image)) {
        DebugMessage(0, "PartyLoad: a value out of range");
        return false;
    }
    return true;
}

} // namespace

size_t PartySave(uint8_t* buf, size_t cap) {
    // Writes nothing and returns 0 when the buffer is null or too small; otherwise it writes
    // exactly kPartySaveSize bytes.
    if (buf == nullptr || cap < kPartySaveSize) return 0;
    uint8_t* p = buf;
    auto put = [&p](const int32_t* values, size_t count) {
        for (size_t i = 0; i < count; ++i, p += 4) PutU32(p, values[i]);
    };
    put(&Party.PartyRoster[0][0], kPartySlotCount * kPartySlotValueCount);
    // Only the first kSavedCharacterCount records are written; the rest are not part of the image.
    for (int c = 0; c < kSavedCharacterCount; ++c) {
        int32_t values[kCharacterRecordSize];
        std::memcpy(values, &Party.records[c], sizeof values);
        put(values, kCharacterRecordSize);
    }
    put(Party.ItemStock, kItemStockSize);
    put(Party.SpecialStock, kStockItemCount);
    return kPartySaveSize;
}

bool PartyImageValid(const uint8_t* buf, size_t size) {
    // The image is decoded into a throwaway record, so checking a buffer never changes the party.
    PartyRecord image{};
    return DecodeImage(buf, size, &image);
}

bool PartyLoad(const uint8_t* buf, size_t size) {
    // Into a copy first: a refused image leaves the party as it was.
    PartyRecord image{};
    if (!DecodeImage(buf, size, &image)) return false;
    std::memcpy(Party.PartyRoster, image.PartyRoster, sizeof Party.PartyRoster);
    // Records from kSavedCharacterCount on are not in the image and keep their current values.
    std::memcpy(Party.records, image.records, sizeof(CharacterRecord) * kSavedCharacterCount);
    // The formation travels inside ItemStock, so it is restored together with the money and the
    // item counts.
    std::memcpy(Party.ItemStock, image.ItemStock, sizeof Party.ItemStock);
    std::memcpy(Party.SpecialStock, image.SpecialStock, sizeof Party.SpecialStock);
    return true;
}
