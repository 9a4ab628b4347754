// The battle record, its resets and the small queries of the menus.
#include "battle/battle_record.h"

#include <cstring>
#include <initializer_list>

#include "battle/battle.h"
#include "battle/battle_diag.h"
#include "battle/command_writer.h"
#include "battle/rules/monster_table.h"
#include "engine/hitregion.h"
#include "game/party.h"

namespace {

// The single battle record, in static storage and so zero at program start. Every accessor below
// returns a reference or pointer into it, so writes through any of them are seen by all battle
// modules.
BtlBattleRecord g_battle;

// BtlResetGlobals puts the camera back here at every battle start.
constexpr int32_t kCameraNeutralX = -320;
constexpr int32_t kCameraNeutralY = -240;

// The standing positions' hot spots: 64 x 72 from (x - 32, y - 64).
constexpr int16_t kSpotWidth = 64, kSpotHeight = 72, kSpotLeft = 32, kSpotUp = 64;
// Hit-region ids: the six party formation positions take 1-6 and the six enemy slots take 7-12.
constexpr int kSpotPartyFirst = 1, kSpotEnemyFirst = 7;

// Characters whose conditions bar techniques.
constexpr int kCharChargeUser = 1, kCharGuardian = 2, kCharPairA = 6, kCharPairB = 7, kCharEventBarred = 8;

// Copies one monster row into the slot. Each current stat (AttackNow and the others) starts equal
// to its base value. Conditions are not touched here; BtlResetEnemySlots clears them before it
// calls this.
void FillFromMonster(BtlEnemySlot& s) {
    const int32_t m = s.MonsterId;
    auto col = [m](int32_t c) { return BtlMonsterValue(m, c); };
    s.MaxHp = col(BtlMon::MaxHp);
    s.Hp = s.MaxHp;
    // The gauge starts at 1 rather than at Hp, so the enemy gauge climbs up toward Hp on its own.
    s.ShownHp = 1;
    s.Mp = s.MaxMp = col(BtlMon::MaxMp);
    s.SkillsLeft = s.SkillsMax = col(BtlMon::SkillUses);
    s.Attack = s.AttackNow = col(BtlMon::Attack);
    s.Defence = s.DefenceNow = col(BtlMon::Defence);
    s.Agility = s.AgilityNow = col(BtlMon::Agility);
    s.Hit = s.HitNow = col(BtlMon::Hit);
    s.Exp = col(BtlMon::Exp);
    s.Money = col(BtlMon::Money);
    s.AiPattern = col(BtlMon::AiPattern);
    for (int k = 0; k < kBtlElementCount; ++k) s.Elements[k] = col(BtlMon::Elements + k);
    for (int k = 0; k < 4; ++k) s.Drops[k] = col(BtlMon::Drops + k);
}

// The one slot of 0..count-1 that is present, -1 for none or several.
int32_t OnlyOne(int32_t count, bool (*present)(int32_t)) {
    // Example: with slots 0 and 2 present, found is 0, then slot 2 returns -1. With only slot 3
    // present it returns 3. With no slot present it returns -1.
    int32_t found = -1;
    for (int32_t i = 0; i < count; ++i) {
        if (!present(i)) continue;
        if (found != -1) return -1;
        found = i;
    }
    return found;
}

// The range is inclusive at both ends, and each present slot adds 1 through the bool.
int CountEnemies(int first, int last) {
    int n = 0;
    for (int e = first; e <= last; ++e) n += BtlEnemyPresent(e);
    return n;
}

}  // namespace

BtlBattleRecord& BtlRecord() { return g_battle; }
BtlBattleGlobals& BtlGlobals() { return g_battle.Globals; }

BtlBattlerRecord* BtlObjectRecord(int32_t object) {
    return object >= 0 && object < kBtlBattleObjects ? &g_battle.BattleObjects[object] : nullptr;
}

const BtlCommandBuffer* BtlObjectBuffer(int32_t object) {
    return object >= 0 && object < kBtlBattleObjects ? &g_battle.CommandBuffers[object] : nullptr;
}

BtlEnemySlot* BtlEnemy(int32_t slot) {
    return slot >= 0 && slot < kBtlEnemySlots ? &g_battle.EnemySlots[slot] : nullptr;
}

// Any number may be passed: an out-of-range slot reads as empty instead of indexing past the
// array.
bool BtlEnemyPresent(int32_t slot) { return slot >= 0 && slot < kBtlEnemySlots && g_battle.EnemySlots[slot].MonsterId != -1; }

bool BtlMemberPresent(int32_t slot) {
    return slot >= 0 && slot < kBtlPartySlots && GetPartyMember(slot) != kEmptyPartySlot;
}

// Returns null when either the slot or the status number is out of range, so callers test the
// pointer before use.
BtlStatusEntry* BtlPartyStatus(int32_t slot, int32_t status) {
    if (slot < 0 || slot >= kBtlPartySlots || status < 0 || status >= kBtlStatusCount) return nullptr;
    return &g_battle.Globals.PartyStatus[slot][status];
}

BtlStatusEntry* BtlEnemyStatus(int32_t slot, int32_t status) {
    if (slot < 0 || slot >= kBtlEnemySlots || status < 0 || status >= kBtlStatusCount) return nullptr;
    return &g_battle.Globals.EnemyStatus[slot][status];
}

// ---- Resets ----------------------------------------------------------------------------------

void BtlResetTint() {
    BtlBattleGlobals& g = g_battle.Globals;
    for (uint8_t& t : g.Tint) t = kBtlNeutral;
    for (int32_t& r : g.TintRequests) r = 0;
}

void BtlResetGlobals() {
    BtlBattleGlobals& g = g_battle.Globals;
    g.EscapeKind = 0;
    g.UiShown = 1;
    g.CameraX = kCameraNeutralX;
    g.CameraY = kCameraNeutralY;
    BtlResetTint();
    g.EventRequest = 0;
    g.EventState = 0;
    g.EventFocusCount = 0;
    for (int32_t& f : g.EventFocus) f = -1;
    g.TintPulse = 0;
    g.ForcedEnd = 0;
    g.EventEffectFrame = 0;
    for (int32_t& a : g.AfterImageOn) a = 0;
    g.AutoOn = 0;
    g.AutoAvailable = 0;
    g.DefeatedThisRound = 0;
    g.FormationIndex = 0;
    g.AiBattle = 0;
    // Only party slots are covered here; enemy status rounds are cleared in BtlResetEnemySlots.
    for (int p = 0; p < kBtlPartySlots; ++p) {
        g_battle.CommittedCommands.Slots[p].Kind = 0;
        for (BtlStatusEntry& s : g.PartyStatus[p]) {
            s.RoundsLeft = 0;
            s.AuraObject1 = -1;
            s.AuraObject2 = -1;
        }
    }
}

void BtlResetEnemySlots() {
    BtlBattleGlobals& g = g_battle.Globals;
    for (BtlEnemySlot& s : g_battle.EnemySlots) {
        // This first pass checks every id before the table is read. A bad id is reported and
        // emptied, so FillFromMonster never sees it. FormationIndex is only ever raised to 1 here,
        // never lowered.
        if (s.MonsterId != -1 && !BtlMonsterValid(s.MonsterId)) {
            BtlReportFault(BtlFault::BadMonster, "enemy slot: monster %d is not in the table", s.MonsterId);
            s.MonsterId = -1;
        }
        if (s.MonsterId >= kBtlFinalFormFirst && s.MonsterId <= kBtlFinalFormLast) g.FormationIndex = 1;
    }
    // All slots are zeroed, empty ones too, so no Hp from an earlier battle survives in them.
    for (BtlEnemySlot& s : g_battle.EnemySlots) {
        s.Hp = s.ShownHp = s.MaxHp = 0;
        for (int32_t& c : s.Conditions) c = 0;
    }
    for (BtlEnemySlot& s : g_battle.EnemySlots) {
        if (s.MonsterId != -1) FillFromMonster(s);
    }
    for (auto& set : g.EnemyStatus)
        for (BtlStatusEntry& s : set) s.RoundsLeft = 0;
}

// The order matters. BtlResetGlobals sets FormationIndex to 0 and BtlResetEnemySlots may then
// raise it to 1. Run the other way round, layout 1 would be lost.
void BtlResetState() {
    BtlResetGlobals();
    BtlResetEnemySlots();
}

void BtlRecordReset() {
    BtlBattleRecord& r = g_battle;
    for (ImageRecord* img : {&r.Background, &r.BannerImage, &r.GaugeImage, &r.EventEffectImage, &r.AutoCaptionImage,
                             &r.Globals.GameOverImage})
        FreeImage(img);
    // Everything but the command buffers, which their writer empties as far
    // as they were written.
    auto* const start = reinterpret_cast<unsigned char*>(&r);
    // The record is zeroed in two byte ranges around the CommandBuffers array: from the record
    // start up to it, and from its end to the record end. This relies on the buffers being one
    // contiguous member. The pictures are freed before the memset, which clears their image
    // records.
    auto* const buffers = reinterpret_cast<unsigned char*>(r.CommandBuffers);
    auto* const after = buffers + sizeof r.CommandBuffers;
    std::memset(start, 0, static_cast<size_t>(buffers - start));
    std::memset(after, 0, static_cast<size_t>(start + sizeof r - after));
    BtlEmptyAllBuffers();
}

// ---- Queries and requests --------------------------------------------------------------------

void BtlScreenPositions(int group) {
    // Every position and slot gets a region whether it is occupied or not. Example: party position
    // 0 at (376, 364) gives region 1 at (344, 300), 64 by 72.
    for (int p = 0; p < kBtlFormationPositions; ++p) {
        const BtlPoint at = BtlPositionTable.Party[p];
        SetHitRegion(group, kSpotPartyFirst + p, static_cast<int16_t>(at.X - kSpotLeft),
                     static_cast<int16_t>(at.Y - kSpotUp), kSpotWidth, kSpotHeight, 1);
    }
    for (int e = 0; e < kBtlEnemySlots; ++e) {
        int32_t x = 0, y = 0;
        BtlGetEnemySlotPos(e, &x, &y);
        // Enemy spots follow the current layout, so FormationIndex must already be set when this
        // runs.
        SetHitRegion(group, kSpotEnemyFirst + e, static_cast<int16_t>(x - kSpotLeft), static_cast<int16_t>(y - kSpotUp),
                     kSpotWidth, kSpotHeight, 1);
    }
}

void BtlGetFormationPos(int position, int32_t* x, int32_t* y) {
    // An out-of-range position leaves *x and *y unchanged, so callers keep whatever values they
    // held before.
    if (position < 0 || position >= kBtlFormationPositions) return;
    if (x) *x = BtlPositionTable.Party[position].X;
    if (y) *y = BtlPositionTable.Party[position].Y;
}

void BtlGetEnemySlotPos(int slot, int32_t* x, int32_t* y) {
    if (slot < 0 || slot >= kBtlEnemySlots) return;
    // The layout is a stored number: anything but 1 reads layout 0.
    const int layout = g_battle.Globals.FormationIndex == 1 ? 1 : 0;
    if (x) *x = BtlPositionTable.Enemy[layout][slot].X;
    if (y) *y = BtlPositionTable.Enemy[layout][slot].Y;
}

// An absent slot reads as id -1 and Hp 0.
int32_t BtlGetEnemyId(int slot) { return BtlEnemyPresent(slot) ? g_battle.EnemySlots[slot].MonsterId : -1; }
int32_t BtlGetEnemyHp(int slot) { return BtlEnemyPresent(slot) ? g_battle.EnemySlots[slot].Hp : 0; }

int32_t BtlGetEnemyMp(int slot) { return BtlEnemyPresent(slot) ? g_battle.EnemySlots[slot].Mp : 0; }

int32_t BtlGetEnemyConditions(int slot) {
    if (!BtlEnemyPresent(slot)) return 0;
    // Bit k is set when condition k is nonzero, and 13 conditions fit in bits 0-12. Example:
    // conditions 0 and 3 set give 9.
    int32_t bits = 0;
    for (int k = 0; k < kBtlConditionCount; ++k)
        if (g_battle.EnemySlots[slot].Conditions[k]) bits |= 1 << k;
    return bits;
}

uint32_t BtlGetStatusBits(bool enemy, int slot) {
    if (enemy ? !BtlEnemyPresent(slot) : !BtlMemberPresent(slot)) return 0;
    uint32_t bits = 0;
    // A status counts as active while RoundsLeft is positive. The i < 32 test keeps the shift
    // inside the uint32_t. Example: statuses 1 and 4 running give 18.
    for (int i = 0; i < kBtlStatusCount && i < 32; ++i) {
        const BtlStatusEntry& s = enemy ? g_battle.Globals.EnemyStatus[slot][i] : g_battle.Globals.PartyStatus[slot][i];
        if (s.RoundsLeft > 0) bits |= 1u << i;
    }
    return bits;
}

int32_t BtlGetSlotOfMember(int slot) {
    // Returns formation position 0-5, -1 for an empty slot, and also -1 for a slot number out of
    // range.
    return slot >= 0 && slot < kBtlPartySlots ? g_battle.MemberPosition[slot] : -1;
}

int32_t BtlAllCommandsGiven() {
    // Members who are absent or cannot act are skipped. The result is 1 when every remaining
    // member has an entered act, and also 1 when nobody can act.
    for (int p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlMemberPresent(p) || !CanAct(GetPartyMember(p))) continue;
        if (g_battle.BattleObjects[p].ActKind == BtlAct::None) return 0;
    }
    return 1;
}

int32_t BtlGetEnteredCommand(int slot, int32_t* target) {
    if (slot < 0 || slot >= kBtlPartySlots) return 0;
    const BtlBattlerRecord& b = g_battle.BattleObjects[kBtlPartyObjectBase + slot];
    // The target is written only for attack, spell, technique and item; for any other kind it is
    // left unchanged. An out-of-range slot returns 0 without touching the target.
    if (target) {
        switch (b.ActKind) {
            case BtlAct::Attack: *target = b.ActTarget; break;
            case BtlAct::Spell: *target = b.SpellTarget; break;
            case BtlAct::Technique: *target = b.TechTarget; break;
            case BtlAct::Item: *target = b.ItemTarget; break;
            default: break;
        }
    }
    return b.ActKind;
}

int32_t BtlGetBattleStep() { return g_battle.BattleStep; }

void BtlSetScriptedBattle(int32_t n) { g_battle.Globals.ScriptedBattle = n; }
int32_t BtlGetScriptedBattle() { return g_battle.Globals.ScriptedBattle; }

const ImageRecord* BtlGetBackground() { return &g_battle.Background; }

// Returns the index of the lone enemy's slot, or -1.
int32_t BtlSingleEnemy() { return OnlyOne(kBtlEnemySlots, BtlEnemyPresent); }

int32_t BtlEmptyRowArea() {
    // The front row (slots 0-2) is tested first, so a field with no enemies at all returns 8. The
    // result is 7 when only the back row is empty, and -1 when both rows hold enemies.
    if (CountEnemies(0, kBtlFrontRow - 1) == 0) return 8;
    if (CountEnemies(kBtlFrontRow, kBtlEnemySlots - 1) == 0) return 7;
    return -1;
}

int32_t BtlColumnArea() {
    // A column counts when either slot c or slot c + 3 is occupied. Example: enemies in slots 1
    // and 4 give 11; enemies in slots 0 and 2 give -1.
    int found = -1;
    for (int c = 0; c < kBtlFrontRow; ++c) {
        if (!BtlEnemyPresent(c) && !BtlEnemyPresent(c + kBtlFrontRow)) continue;
        if (found != -1) return -1;
        found = c;
    }
    return found == -1 ? -1 : 10 + found;
}

int32_t BtlSinglePartyMember() { return OnlyOne(kBtlPartySlots, BtlMemberPresent); }

void BtlSetNoPreShout(int32_t v) { g_battle.Globals.NoPreShout = v; }

// Returns 1 when the character's technique is barred. Charge user: technique 7 while Charge runs
// at level 3. Guardian: 7 or 8 when only one member is present. Pair A: 0 or 1 while B cannot act.
// Pair B: 0 while A cannot act. Event-barred: 5 in a scripted battle. The slot is read only for
// the charge case.
int32_t BtlTechniqueBarred(int slot, int character, int technique) {
    switch (character) {
        case kCharChargeUser: {
            const BtlStatusEntry* charge = BtlPartyStatus(slot, BtlStatus::Charge);
            return technique == 7 && charge && charge->RoundsLeft != 0 && charge->StatusLevel == 3;
        }
        case kCharGuardian:
            return (technique == 7 || technique == 8) && BtlSinglePartyMember() != -1;
        case kCharPairA:
            return (technique == 0 || technique == 1) && !CanAct(kCharPairB);
        case kCharPairB:
            return technique == 0 && !CanAct(kCharPairA);
        case kCharEventBarred:
            return technique == 5 && g_battle.Globals.ScriptedBattle != 0;
        default:
            return 0;
    }
}

// Rounds left on the lock, or 0 when the slot is out of range or no lock is running.
int32_t BtlGetCommandLock(int slot) {
    const BtlStatusEntry* s = BtlPartyStatus(slot, BtlStatus::CommandLock);
    return s ? s->RoundsLeft : 0;
}

int32_t BtlGetCommandLock2(int slot) {
    const BtlStatusEntry* s = BtlPartyStatus(slot, BtlStatus::CommandLock2);
    return s ? s->RoundsLeft : 0;
}
