// The party's sprite animations, silhouette copies and condition marks.
#include "game/party_sprites.h"

#include <cstdio>

#include "engine/anime.h"
#include "engine/debug.h"
#include "engine/msa.h"
#include "game/party.h"

namespace {

// Each silhouette entry has two values. shown is the flag that the Show and Create functions store
// and that the Sync functions test. id is set only when the entry is created and is then read only
// by the getters at the end of the file.
struct SilhouetteEntry {
    int16_t shown;
    int16_t id;  // member entries: character id; extra entries: source number k
};

// The module record.
struct PartySpriteRecord {
    // Next free graphic index of slot n after its field file [0], its battle
    // and technique files [1] and its effect files 0-2 [2]-[4].
    int32_t MemberNextGraphic[kPartySlotCount][kMemberNextGraphicCount];
    // Indexed by silhouette number n, and its copy is animation instance kMemberSilhouetteInstance
    // + n. Only entries below kPartySlotCount follow a party slot's instance n.
    SilhouetteEntry MemberSilhouetteTable[kMemberSilhouetteCount];
    // Entry k's copy, kExtraSilhouetteInstance + k, follows source instance kExtraSourceInstance +
    // k.
    SilhouetteEntry ExtraSilhouetteTable[kExtraSilhouetteCount];
};

// The single module record, zeroed again only by PartySpritesReset.
PartySpriteRecord PartySprites;

bool ValidSlot(int n) { return n >= 0 && n < kPartySlotCount; }
bool ValidEffect(int k) { return k >= 0 && k < kMemberEffectCount; }
bool ValidMark(int m) { return m >= 0 && m < kConditionMarkCount; }
bool ValidExtra(int k) { return k >= 0 && k < kExtraSilhouetteCount; }

// A slot counts as occupied only when its character id lies in 0-12, so the empty-slot id 28 is
// treated like a slot out of range.
bool Occupied(int n) {
    if (!ValidSlot(n)) return false;
    const int32_t c = GetPartyMember(n);
    return c >= 0 && c < kCharacterCount;
}

// Each party slot owns kPartyMsaStride consecutive MSA slots: the field file at +0, battle at +1,
// technique at +2 and effect k at +3+k. For example, slot 1 effect 2 is kPartyMsaStride + 5.
int FieldMsa(int n) { return n * kPartyMsaStride; }
int BattleMsa(int n) { return n * kPartyMsaStride + 1; }
int TechMsa(int n) { return n * kPartyMsaStride + 2; }
int EffectMsa(int n, int k) { return n * kPartyMsaStride + 3 + k; }

// Marks form one block per slot, kMarkInstanceStride long, with mark m at offset m. For example,
// slot 2 mark 3 is kConditionMarkInstance + 2*kMarkInstanceStride + 3.
int MarkInstance(int n, int m) { return kConditionMarkInstance + kMarkInstanceStride * n + m; }
int EnemyMarkInstance(int e, int m) { return kEnemyConditionMarkInstance + kMarkInstanceStride * e + m; }

// Every load of an animation file is announced on the debug trace first.
int Load(const char* entry, int slot, int base) {
    DebugPrint("PacLoad.... %s\n", entry);
    return MsaLoad(kPartySpriteArchive, entry, slot, base);
}

// Effect file k of slot n, named by the caller.
int LoadEffect(const char* entry, int n, int k) {
    // Effects are chained: effect k starts at next[k+1] and writes where effect k+1 starts. Effect
    // 0 therefore begins where the battle and technique files ended. Reloading an earlier effect
    // moves the start only for effects loaded after it. Returns the cell count of the load.
    if (!ValidSlot(n) || !ValidEffect(k)) return 0;
    MsaFree(EffectMsa(n, k), 0);  // an effect still playing keeps its instance
    int32_t* next = PartySprites.MemberNextGraphic[n];
    const int cells = Load(entry, EffectMsa(n, k), next[k + 1]);
    next[k + 2] = next[k + 1] + cells;
    return cells;
}

// Restarts the copy from scratch: it is stopped, its sprite animation is reset, and it takes the
// source's state. It is then drawn in the silhouette mode at sprite level 0 and priority 0.
void StartSilhouette(int copy, int source) {
    AnimeStop(copy);
    SPR_SetSpriteAnime2(copy, 0, 0, 0, 0, 0);
    AnimeCopy(copy, source);
    AnimeSetDrawMode(copy, kSilhouetteDrawMode);
    AnimeSetSpriteLevel(copy, 0);
    AnimeSetPriority(copy, 0);
}

// Gives the copy the source's frame; z < 0 takes the source's own z.
void SyncCopy(int copy, int source, bool shown, int z) {
    // The copy always takes the source's sequence. A hidden copy is parked at kSilhouetteHiddenPos
    // with z 0 instead of being stopped.
    int32_t x = 0, y = 0, sz = 0, seq = 0;
    AnimeGetPosZSeq(source, &x, &y, &sz, &seq);
    AnimeCopy(copy, source);
    if (shown)
        AnimeSetPosZSeq(copy, x, y, z < 0 ? sz : z, seq);
    else
        AnimeSetPosZSeq(copy, kSilhouetteHiddenPos, kSilhouetteHiddenPos, 0, seq);
}

// Copies follow the member's own instance n. In battle z is 0; on the field it is the roster's
// PARTY_Z of the slot. Entries from kPartySlotCount on are never synced here.
void SyncMembers(bool battle) {
    for (int n = 0; n < kPartySlotCount; ++n) {
        if (!Occupied(n)) continue;
        const bool shown = PartySprites.MemberSilhouetteTable[n].shown != 0;
        SyncCopy(kMemberSilhouetteInstance + n, n, shown, battle ? 0 : GetPartyMemberZ(n));
    }
}

// Only extras flagged shown are synced. On the field, z -1 keeps each source's own height.
void SyncExtras(bool battle) {
    for (int k = 0; k < kExtraSilhouetteCount; ++k) {
        if (!PartySprites.ExtraSilhouetteTable[k].shown) continue;
        SyncCopy(kExtraSilhouetteInstance + k, kExtraSourceInstance + k, true, battle ? 0 : -1);
    }
}

// The table row supplies the MSA file (an offset from kConditionMarkMsaBase) and the sequence. The
// mark starts at kConditionMarkStartPos until PlaceStatusIcons moves it.
void StartMark(int inst, int m) {
    const ConditionMarkEntry& mark = ConditionMarkTable[m];
    SPR_SetSpriteAnime(inst, kConditionMarkStartPos, kConditionMarkStartPos, kConditionMarkMsaBase + mark.file,
                       mark.sequence);
}

}  // namespace

// ---- Loading and freeing ---------------------------------------------------

int LoadPartySprites(int c, int n) {
    // The field file goes in at MemberFieldGraphicBase[n], and its end is kept in next[0] for
    // LoadMemberBattleMsa. The return value is the cell count of the mark file, not the field
    // file. For example, c 3 loads "C_N030.msa" and "C_M030.msa".
    if (!ValidSlot(n)) return 0;
    MsaFree(FieldMsa(n), 1);
    MsaFree(kMemberMarkMsaBase + n, 1);
    char name[32];
    std::snprintf(name, sizeof name, "C_N%02d%01d.msa", c, 0);
    const int cells = Load(name, FieldMsa(n), MemberFieldGraphicBase[n]);
    PartySprites.MemberNextGraphic[n][0] = MemberFieldGraphicBase[n] + cells;
    std::snprintf(name, sizeof name, "C_M%02d%01d.msa", c, 0);
    return Load(name, kMemberMarkMsaBase + n, MemberMarkGraphicBase[n]);
}

// The three files are packed back to back: each starts at the graphic index where the previous one
// ended.
void LoadConditionMarkMsa() {
    FreeConditionMarkMsa();
    static const char* const kFiles[kConditionMarkFileCount] = {"bs.msa", "bs2.msa", "bs3.msa"};
    int base = kConditionMarkGraphicBase;
    for (int f = 0; f < kConditionMarkFileCount; ++f) base += Load(kFiles[f], kConditionMarkMsaBase + f, base);
}

void LoadPartyMsa() {
    for (int n = 0; n < kPartySlotCount; ++n)
        if (Occupied(n)) LoadPartySprites(GetPartyMember(n), n);
    LoadConditionMarkMsa();
}

// Must follow LoadPartySprites, because the battle file starts at next[0]. For example, with
// next[0] 100, a 20-cell battle file and a 15-cell technique file, next[1] becomes 135, where
// effect 0 will start.
void LoadMemberBattleMsa(int c, int n) {
    if (!ValidSlot(n)) return;
    MsaFree(BattleMsa(n), 1);
    int32_t* next = PartySprites.MemberNextGraphic[n];
    char name[32];
    std::snprintf(name, sizeof name, "C_B%02d%01d.msa", c, 0);
    int cells = Load(name, BattleMsa(n), next[0]);
    // The flag is looked up for the character standing in the slot, not for c.
    const int32_t member = GetPartyMember(n);
    if (member >= 0 && member < kCharacterCount && CtAnimeFlags[member] == 1) {
        std::snprintf(name, sizeof name, "C_T%02d00j.msa", c);
        cells += Load(name, TechMsa(n), next[0] + cells);
    }
    next[1] = next[0] + cells;
}

// For example, s 7 and v 1 name "mag0071.msa".
int LoadSpellMsa(int s, int v, int n, int k) {
    char name[32];
    std::snprintf(name, sizeof name, "mag%03d%01d.msa", s, v);
    return LoadEffect(name, n, k);
}

// For example, c 2, t 5 and v 0 name "c_t02050.msa".
int LoadTechMsa(int c, int t, int v, int n, int k) {
    char name[32];
    std::snprintf(name, sizeof name, "c_t%02d%02d%01d.msa", c, t, v);
    return LoadEffect(name, n, k);
}

// Same as LoadTechMsa, with the character passed last and the first argument ignored.
int LoadTechMsaOf(int /*ignored*/, int t, int v, int n, int k, int c) { return LoadTechMsa(c, t, v, n, k); }

int LoadItemMsa(int i, int n, int k) {
    char name[32];
    std::snprintf(name, sizeof name, "itm%03d.msa", i);
    return LoadEffect(name, n, k);
}

// Unlike LoadEffect's free, this one passes 1.
void FreeEffectMsa(int n, int k) {
    if (ValidSlot(n) && ValidEffect(k)) MsaFree(EffectMsa(n, k), 1);
}

void FreeConditionMarkMsa() {
    for (int f = 0; f < kConditionMarkFileCount; ++f) MsaFree(kConditionMarkMsaBase + f, 1);
}

// Effect files are not freed here. Each occupied slot's silhouette is turned off before its own
// animation is stopped, and then every copy is stopped and every flag cleared.
void FreePartyGraphics() {
    for (int n = 0; n < kPartySlotCount; ++n) {
        if (!Occupied(n)) continue;
        ShowMemberSilhouette(n, 0);
        AnimeStop(n);
        MsaFree(FieldMsa(n), 1);
        MsaFree(BattleMsa(n), 1);
        MsaFree(TechMsa(n), 1);
    }
    HideAllSilhouettes();
    FreeConditionMarkMsa();
}

// Field files and condition marks stay loaded, so field play can resume without reloading them.
void FreePartyBattleGraphics() {
    for (int n = 0; n < kPartySlotCount; ++n) {
        if (!Occupied(n)) continue;
        MsaFree(BattleMsa(n), 1);
        MsaFree(TechMsa(n), 1);
    }
    HideAllSilhouettes();
}

// ---- Silhouettes -------------------------------------------------------------

void ClearSilhouetteFlags() {
    for (SilhouetteEntry& e : PartySprites.MemberSilhouetteTable) e.shown = 0;
    for (SilhouetteEntry& e : PartySprites.ExtraSilhouetteTable) e.shown = 0;
}

void HideAllSilhouettes() {
    for (int n = 0; n < kMemberSilhouetteCount; ++n) AnimeStop(kMemberSilhouetteInstance + n);
    for (int k = 0; k < kExtraSilhouetteCount; ++k) AnimeStop(kExtraSilhouetteInstance + k);
    ClearSilhouetteFlags();
}

// The entry is flagged shown even for an empty slot. The copy is started only when a member stands
// there.
void CreateMemberSilhouette(int n) {
    if (n < 0 || n >= kMemberSilhouetteCount) return;
    // Entries 4-7 have no party slot behind them: they record an empty one.
    const int32_t id = ValidSlot(n) ? GetPartyMember(n) : kEmptyPartySlot;
    PartySprites.MemberSilhouetteTable[n] = {1, static_cast<int16_t>(id)};
    if (Occupied(n)) StartSilhouette(kMemberSilhouetteInstance + n, n);
}

void CreateExtraSilhouette(int k) {
    if (!ValidExtra(k)) return;
    PartySprites.ExtraSilhouetteTable[k] = {1, static_cast<int16_t>(k)};
    StartSilhouette(kExtraSilhouetteInstance + k, kExtraSourceInstance + k);
}

// The flag is stored as passed, so any nonzero on counts as shown for the Sync functions.
void ShowMemberSilhouette(int n, int on) {
    if (n < 0 || n >= kMemberSilhouetteCount) return;
    PartySprites.MemberSilhouetteTable[n].shown = static_cast<int16_t>(on);
    if (!on) AnimeStop(kMemberSilhouetteInstance + n);
    AnimeShow(kMemberSilhouetteInstance + n, on);
}

void ShowExtraSilhouette(int k, int on) {
    if (!ValidExtra(k)) return;
    PartySprites.ExtraSilhouetteTable[k].shown = static_cast<int16_t>(on);
    if (!on) AnimeStop(kExtraSilhouetteInstance + k);
    AnimeShow(kExtraSilhouetteInstance + k, on);
}

void SyncMemberSilhouettes() { SyncMembers(false); }
void SyncMemberSilhouettesBattle() { SyncMembers(true); }
void SyncExtraSilhouettes() { SyncExtras(false); }
void SyncExtraSilhouettesBattle() { SyncExtras(true); }

// ---- Condition marks -------------------------------------------------------

// Conditions 10-12 have no mark: 12 would also start the first instance of
// the next slot's (or enemy 0's) block, so all three are refused here.
void ShowConditionMark(int n, int m) {
    if (ValidSlot(n) && ValidMark(m)) StartMark(MarkInstance(n, m), m);
}

void HideConditionMark(int n, int m) {
    if (ValidSlot(n) && ValidMark(m)) AnimeStop(MarkInstance(n, m));
}

// Enemy marks use the same per-block layout from kEnemyConditionMarkInstance, with e below
// kConditionMarkEnemyCount.
void ShowEnemyConditionMark(int e, int m) {
    if (e >= 0 && e < kConditionMarkEnemyCount && ValidMark(m)) StartMark(EnemyMarkInstance(e, m), m);
}

void HideEnemyConditionMark(int e, int m) {
    if (e >= 0 && e < kConditionMarkEnemyCount && ValidMark(m)) AnimeStop(EnemyMarkInstance(e, m));
}

// Only starts marks for conditions that are set. Marks of conditions already cleared are not
// stopped here.
void ShowPartyConditionMarks() {
    for (int n = 0; n < kPartySlotCount; ++n) {
        if (!Occupied(n)) continue;
        const int32_t c = GetPartyMember(n);
        for (int m = 0; m < kConditionMarkCount; ++m)
            if (GetCharStatus(c, m)) ShowConditionMark(n, m);
    }
}

// Adds into lift, so the caller must zero it first. For example, when both confused and cursed,
// each poison mark rises by twice kConditionMarkRaise, curse by once, and confusion's own mark
// stays at 0.
void ConditionMarkLift(bool confused, bool cursed, int32_t (&lift)[kConditionMarkCount]) {
    // The confusion mark sits on its bearer; curse goes above it, and the two
    // poison marks above both.
    if (confused) {
        lift[COND_POISON] += kConditionMarkRaise;
        lift[COND_SEVERE_POISON] += kConditionMarkRaise;
        lift[COND_CURSE] += kConditionMarkRaise;
    }
    if (cursed) {
        lift[COND_POISON] += kConditionMarkRaise;
        lift[COND_SEVERE_POISON] += kConditionMarkRaise;
    }
}

// Every mark instance of an occupied slot is moved to the member's instance n, including marks not
// started. Each mark is raised by its lift.
void PlaceStatusIcons() {
    for (int n = 0; n < kPartySlotCount; ++n) {
        if (!Occupied(n)) continue;
        const int32_t c = GetPartyMember(n);
        int32_t raise[kConditionMarkCount] = {};
        ConditionMarkLift(GetCharStatus(c, COND_CONFUSION) != 0, GetCharStatus(c, COND_CURSE) != 0, raise);
        int32_t x = 0, y = 0, z = 0;
        AnimeGetPosZ(n, &x, &y, &z);
        for (int m = 0; m < kConditionMarkCount; ++m) AnimeSetPosZ(MarkInstance(n, m), x, y, z + raise[m]);
    }
}

// ---- Module record -----------------------------------------------------------

int32_t GetMemberNextGraphic(int n, int i) {
    if (!ValidSlot(n) || i < 0 || i >= kMemberNextGraphicCount) return 0;
    return PartySprites.MemberNextGraphic[n][i];
}

int32_t GetMemberSilhouetteShown(int n) {
    return n >= 0 && n < kMemberSilhouetteCount ? PartySprites.MemberSilhouetteTable[n].shown : 0;
}

int32_t GetMemberSilhouetteChar(int n) {
    return n >= 0 && n < kMemberSilhouetteCount ? PartySprites.MemberSilhouetteTable[n].id : 0;
}

int32_t GetExtraSilhouetteShown(int k) { return ValidExtra(k) ? PartySprites.ExtraSilhouetteTable[k].shown : 0; }

int32_t GetExtraSilhouetteSource(int k) { return ValidExtra(k) ? PartySprites.ExtraSilhouetteTable[k].id : 0; }

// Graphic indices, flags and ids all go back to zero.
void PartySpritesReset() { PartySprites = PartySpriteRecord{}; }
