// The party's state: the four party slots (PartyRoster), one CharacterRecord
// per character, the money, item counts and battle formation (ItemStock with
// FormationSlots inside it) and the special-shop stock (SpecialStock), with
// the flat accessors every other module uses, plus the level, experience,
// new-game and test-party rules that fill them.
//
// Ids reach these functions from scripts and save files, so every function
// checks them: a getter returns 0 for an id, slot, position or item out of
// range, a setter or adder does nothing (and an adder returns 0).
#pragma once

#include <cstddef>
#include <cstdint>

// ---- Capacities and numbering ---------------------------------------------

constexpr int kPartySlotCount = 4;        // party slots 0-3
constexpr int kPartySlotValueCount = 8;   // values of one PartyRoster slot
constexpr int kCharacterCount = 13;       // character ids 0-12
constexpr int kSavedCharacterCount = 12;  // records written to the save file
constexpr int kEmptyPartySlot = 28;       // character id of an empty slot
constexpr int kConditionCount = 13;       // CharCondition 0-12
constexpr int kMarkedConditionCount = 10; // conditions 0-9 have a mark
constexpr int kCharElementCount = 6;          // element levels 0-5
constexpr int kCharSpellCount = 44;           // spells 0-43
constexpr int kCharTechCount = 10;        // techniques 0-9 of one character
constexpr int kStockItemCount = 60;            // items 0-59
constexpr int kFormationCount = 6;        // formation positions 0-5
constexpr int kItemStockSize = 67;        // money, 60 counts, 6 formation slots
constexpr int kCharacterRecordSize = 147; // signed 32-bit values of a record

// Caps of the clamped values.
constexpr int32_t kStatCap = 999;            // maxima and the four stats
constexpr int32_t kElementPointsCap = 120;
constexpr int32_t kMoneyCap = 99999999;
constexpr int32_t kExpCap = 99999999;
constexpr int32_t kMaxLevel = 99;
constexpr int32_t kMaxEquipLevel = 6;        // weapon and armour level 0-6
constexpr int32_t kElementLevelCap = 20;     // each element level 0-20
constexpr int32_t kItemCountCap = 999;       // the callers keep item counts in 0-999
constexpr int32_t kSpellValueMax = 39999;    // SpellValue: level 4, proficiency 99
// The magic balls: items 21-28, whose count holds the stored spell + 1, or
// 45 for an empty ball.
constexpr int kFirstMagicBall = 21;
constexpr int kLastMagicBall = 28;
constexpr int32_t kEmptyBallValue = 45;
// Bounds of what the save image may hold where the rules set none: a
// special-stock quantity, and positions (16 times the largest map either
// way), so that later arithmetic stays far from overflow.
constexpr int32_t kSpecialStockCap = 99999999;
constexpr int32_t kPartyPositionLimit = 1 << 20;

// CharCondition numbers.
enum CharCondition : int {
    COND_POISON = 0,
    COND_SEVERE_POISON = 1,
    COND_PARALYSIS = 2,
    COND_SLEEP = 3,
    COND_CONFUSION = 4,
    COND_SPELLS_SEALED = 5,
    COND_TECHS_SEALED = 6,
    COND_BURN = 7,
    COND_FROZEN = 8,
    COND_CURSE = 9,
    COND_KNOCKED_OUT = 12,
};

// PartyRoster value numbers of one slot.
enum PartySlotValue : int {
    PARTY_CHAR_ID = 0,   // character id 0-12, 28 = empty
    PARTY_X = 1,         // map pixels
    PARTY_Y = 2,
    PARTY_Z = 3,         // height above the ground in pixels
    PARTY_FACING = 4,    // 0-7
    PARTY_MOTION = 5,    // 0 standing, 1 walking, 2 running
    PARTY_ATTR = 6,      // unit attribute bits
    PARTY_CELL_EVENT = 7 // event value of the cell stood on before the last sub-step
};

// One character's record: 147 signed 32-bit values in this order (the save
// file holds them as they are).
struct CharacterRecord {
    int32_t level;                          // 0  1-99; 0 = never set up
    int32_t hp, hpShown, maxHp;             // 1-3
    int32_t mp, mpShown, maxMp;             // 4-6
    int32_t sp, spShown, maxSp;             // 7-9
    int32_t condition[kConditionCount];     // 10-22 flags 0/1
    int32_t elementLevel[kCharElementCount];    // 23-28 0-20 each
    int32_t elementPoints;                  // 29 0-120
    int32_t weaponLevel, armourLevel;       // 30, 31 0-6
    int32_t exp;                            // 32 0-99999999
    int32_t strength, agility, toughness, skill; // 33-36 0-999
    int32_t newGameAgility, newGameSkill;   // 37, 38 copies; nothing reads them
    int32_t spellKnown[kCharSpellCount];        // 39-82
    int32_t spellValue[kCharSpellCount];        // 83-126 SpellValue
    int32_t techKnown[kCharTechCount];      // 127-136
    int32_t techValue[kCharTechCount];      // 137-146 SpellValue
};
static_assert(sizeof(CharacterRecord) == kCharacterRecordSize * 4);

// SpellValue: level = value / 10000 + 1 (1-4), proficiency = (value % 10000) / 100.
constexpr int32_t SpellValueLevel(int32_t value) { return value / 10000 + 1; }
constexpr int32_t SpellValueProficiency(int32_t value) { return (value % 10000) / 100; }

// ---- Getters (c character 0-12, n party slot 0-3, i item 0-59) ---------------

int32_t GetCharLevel(int c);
int32_t GetCharHp(int c);
int32_t GetCharMaxHp(int c);
int32_t GetCharMp(int c);
int32_t GetCharMaxMp(int c);
int32_t GetCharSp(int c);
int32_t GetCharMaxSp(int c);
int32_t GetCharHpShown(int c);
int32_t GetCharMpShown(int c);
int32_t GetCharSpShown(int c);
// Flag of condition k (0-12).
int32_t GetCharStatus(int c, int k);
// Element level of element e (0-5).
int32_t GetElementLevel(int c, int e);
int32_t GetElementPoints(int c);
int32_t GetWeaponLevel(int c);
int32_t GetArmourLevel(int c);
int32_t GetCharExp(int c);
int32_t GetCharStrength(int c);
int32_t GetCharAgility(int c);
int32_t GetCharToughness(int c);
int32_t GetCharSkill(int c);
// Known flag of spell s (0-43) and its whole SpellValue (not the level).
int32_t IsSpellKnown(int c, int s);
int32_t GetCharSpellLevel(int c, int s);
// Known flag of technique t (0-9) of c and its whole SpellValue.
int32_t IsTechKnown(int c, int t);
int32_t GetCharTechLevel(int c, int t);
// Value v (0-146) of the record of c, by its number in the record.
int32_t GetCharRecordValue(int c, int v);

// Character id of slot n (28 = empty; 0 for n out of range).
int32_t GetPartyMember(int n);
int32_t GetPartyMemberX(int n);
int32_t GetPartyMemberY(int n);
int32_t GetPartyMemberZ(int n);
// Any PartyRoster value (PartySlotValue) of slot n.
int32_t GetPartyRosterValue(int n, int v);
// Count of item i.
int32_t GetItemCount(int i);
int32_t GetMoney();
// Party slot held by formation position p (0-5), or -1.
int32_t GetOrderSlot(int p);
// SpecialStock quantity of item i.
int32_t GetSpecialStock(int i);

// ---- Setters (plain stores, for the rules, the gauge panel and the save) ----

void SetCharLevel(int c, int32_t level);
void SetCharExp(int c, int32_t exp);
void SetCharHpShown(int c, int32_t v);
void SetCharMpShown(int c, int32_t v);
void SetCharSpShown(int c, int32_t v);
void SetElementLevel(int c, int e, int32_t v);
void SetWeaponLevel(int c, int32_t v);
void SetArmourLevel(int c, int32_t v);
void SetSpellKnown(int c, int s, int32_t known);
void SetCharSpellLevel(int c, int s, int32_t spellValue);
void SetTechKnown(int c, int t, int32_t known);
void SetCharTechLevel(int c, int t, int32_t spellValue);
void SetCharRecordValue(int c, int v, int32_t value);
void SetPartyRosterValue(int n, int v, int32_t value);
void SetItemCount(int i, int32_t count);
void SetSpecialStock(int i, int32_t count);

// ---- Clamped adders: add d, clamp, store, return new - old ---------------

int32_t AddCharHp(int c, int32_t d);        // 0..max HP
int32_t AddCharMp(int c, int32_t d);        // 0..max MP
int32_t AddCharSp(int c, int32_t d);        // 0..max SP
int32_t AddCharMaxHp(int c, int32_t d);     // 0..999, current HP unchanged
int32_t AddCharMaxMp(int c, int32_t d);
int32_t AddCharMaxSp(int c, int32_t d);
int32_t AddCharStrength(int c, int32_t d);  // 0..999
int32_t AddCharAgility(int c, int32_t d);
int32_t AddCharToughness(int c, int32_t d);
int32_t AddCharSkill(int c, int32_t d);
int32_t AddElementPoints(int c, int32_t d); // 0..120
// Adds d to the count of item i with no clamp (callers keep it in 0..999).
void AddItemCount(int i, int32_t d);
// Adds d to the money; a sum above 99999999 is stored as 99999999, no lower clamp.
void AddMoney(int32_t d);

// ---- Derived values ------------------------------------------------------

int32_t GetWeaponPower(int c);   // WeaponPowerTable[c][weapon level]
int32_t GetArmourPower(int c);   // ArmourPowerTable[c][armour level]
int32_t GetCharAttack(int c);    // weapon power + strength
int32_t GetCharDefence(int c);   // armour power + toughness
// The member card's value getters: the value of c, with 0 stored in *out
// (the card's change mark; out may be null).
int32_t StatCardAttack(int ignored, int c, int32_t* out);
int32_t StatCardDefence(int ignored, int c, int32_t* out);
int32_t StatCardAgility(int ignored, int c, int32_t* out);
int32_t StatCardSkill(int ignored, int c, int32_t* out);

// ---- Conditions ------------------------------------------------------------

// k 0-11 sets flag k; k 12 clears 0-11 and sets 12; other k nothing. No mark.
void SetCharStatus(int c, int k);
// k 0-9 clears the flag and, when c is in the party, stops its mark;
// k 10-12 clears the flag only; other k nothing.
void ClearCharStatus(int c, int k);
// 1 when any of conditions 0-9 is set (10-12 not looked at).
int32_t HasAnyCondition(int c);

// ---- Acting tests (1 yes, 0 no) -------------------------------------------
// A member is locked when BtlGetCommandLock of its party slot is nonzero.

int32_t CharCanFight(int c);   // not frozen, not knocked out
int32_t CharCanStand(int c);   // and not locked
int32_t CharCanMove(int c);    // and not paralysed or asleep
int32_t CanAct(int c);         // and not confused
int32_t CharCanCommand(int c); // and BtlGetCommandLock2 of its slot is 0
// Occupied party slots whose character passes CanAct.
int32_t CountActiveMembers();

// ---- Party slots -----------------------------------------------------------

// Slot 0-3 holding c (the last when several do); 0 when none does.
int32_t GetPartySlot(int c);
// 1 when some slot holds c.
int32_t IsInParty(int c);
// Sets values 1-4 of slot n; nothing for an empty slot.
void SetPartyMemberPos(int n, int32_t x, int32_t y, int32_t z, int32_t facing);
// Starts animation instance n (MSA slot n*6, sequence 0) at (x, y) with
// sprite level 128 - n, for an occupied slot.
void StartMemberAnime(int n, int32_t x, int32_t y);
// Writes the character ids of slots 0-3 in the order passed.
void SetPartyRoster(int32_t a, int32_t b, int32_t c, int32_t d);
// Writes the six FormationSlots in the order passed.
void SetFormation(int32_t p0, int32_t p1, int32_t p2, int32_t p3, int32_t p4, int32_t p5);
// Inserts c keeping the ids ascending and renumbers the formation. Refused
// (nothing changes) when the party is full or already holds c.
void JoinParty(int c);
// Removes c and renumbers the formation; nothing when c is not in the party.
void LeaveParty(int c);
// Per gauge: 0 leave, 1 refill (shown value stays behind), 2 refill and add
// the gain to the shown value; then clears all 13 conditions.
void RestoreParty(int hpMode, int mpMode, int spMode);

// ---- Formation -------------------------------------------------------------

// Every position holding n becomes -1, then position p holds n.
void SetOrderSlot(int p, int32_t n);
// Formation position 0-5 holding party slot n; 0 when none does.
int32_t FindOrderSlot(int32_t n);

// ---- Stock queries for the shops ------------------------------------------

int32_t ItemSellable(int i);        // the ordinary shop buys item i
int32_t ItemSellableSpecial(int i); // the special shop buys item i
int32_t NoItemToSell();             // 1 when no sellable item is held
int32_t NoItemToSellSpecial();
int32_t SpecialStockEmpty();        // 1 when all 60 SpecialStock values add to 0
void ClearSpecialStock();
// Adds the special-stock stages up to n (1-4) not yet added (ScenarioVars[254]).
void RaiseSpecialStock(int n);

// ---- Levels, experience, new game and test party ----------------------------

// AddExperience results.
enum : int32_t {
    LEVELUP_NONE = 0,
    LEVELUP_PLAIN = 1,
    LEVELUP_SPELL = 2,     // *out = spell learned
    LEVELUP_TECHNIQUE = 3, // *out = technique 0-9 learned
};
// Adds n experience to c and performs at most one level-up (see above; out
// may be null).
int32_t AddExperience(int c, int32_t n, int32_t* out);
// Total experience of the next level of c (ExpTable[level]).
int32_t GetNextLevelExp(int c);
// One test-party level-up of party slot n; nothing for an empty slot.
void LevelUpOnce(int n);
// Fills roster, records, ItemStock and FormationSlots for a new game.
void NewGameParty();
// NewGameParty followed by the test party's changes.
void InitTestParty();

// ---- Module record ---------------------------------------------------------

// Roster, records, stock and special stock back to all zero.
void PartyReset();
// Save image of the party state: PartyRoster (4 x 8), the first 12
// CharacterRecords, ItemStock and SpecialStock as little-endian 32-bit values.
constexpr size_t kPartySaveSize =
    4u * (kPartySlotCount * kPartySlotValueCount + kSavedCharacterCount * kCharacterRecordSize +
          kItemStockSize + kStockItemCount);
// Writes the image; returns the bytes written, 0 when cap is too small.
size_t PartySave(uint8_t* buf, size_t cap);
// Reads an image written by PartySave; false (nothing changed) when size is
// not kPartySaveSize or a value lies outside its range: character ids 0-12 or
// 28, none but 28 in two slots, facing 0-7, motion 0-2, positions within
// kPartyPositionLimit; in each record level 0-99, HP, MP, SP, their maxima and
// the four stats 0-999, condition and known flags 0-1, element levels 0-20,
// element points 0-120, weapon and armour 0-6, experience 0-99999999,
// SpellValues 0-39999; money 0-99999999, item counts 0-999 (the magic balls
// 0-45), formation slots -1 or an occupied party slot, none in two positions,
// special stock 0-kSpecialStockCap. The shown gauge values are taken as they
// are.
bool PartyLoad(const uint8_t* buf, size_t size);
// The same checks without loading: true when PartyLoad would take the image.
bool PartyImageValid(const uint8_t* buf, size_t size);
