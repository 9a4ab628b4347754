/*
 * Loads enemy effect animations from the archive into their animation slots and keeps each enemy's
 * row of graphic bases, the only state here, which every load reads and moves. The emitters only
 * append load rows to an owner's list; party-slot forms build a sink at the cursor and hand off to
 * the sink overloads, so both paths write the same op. Frees clear every party and enemy slot but
 * leave the bases as they are.
 */
#include "battle/actions/effect_loads.h"

#include <cstdio>

#include "battle/actions/action_rows.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_diag.h"
#include "engine/debug.h"
#include "engine/msa.h"
#include "game/party_sprites.h"

namespace {

constexpr const char* kArchive = "grpdata.pac";

// The enemies' rows of graphic bases.
struct BtlEffectLoads {
    // Row e, entry n is where effect n's cells start; loading effect n sets entry n + 1.
    int32_t BtlEnemyEffectBaseTable[kBtlEnemySlots][kBtlEnemyEffectBases];
};
BtlEffectLoads g_loads{};

bool CheckLoad(int32_t e, int32_t n, const char* what) {
    // n stays below kBtlEffectAnimes, not kBtlEnemyEffectBases, because Load writes row[n + 1]: n
    // = 2 writes entry 3, the last.
    if (e >= 0 && e < kBtlEnemySlots && n >= 0 && n < kBtlEffectAnimes) return true;
    // A larger n would reach the next enemy's slots.
    BtlReportFault(BtlFault::BadArgument, "%s: enemy slot %d, effect animation %d", what, e, n);
    return false;
}

// Frees the slot (its instances go on with the cells they hold), loads the
// file there and moves the next base behind its cells.
void Load(int32_t e, int32_t n, const char* name) {
    const int32_t slot = BtlEnemyEffectMsa(e, n);
    // Mode 0 here, where the round-end free below uses mode 1.
    MsaFree(slot, 0);
    DebugPrint("PacLoad.... %s\n", name);
    int32_t* row = g_loads.BtlEnemyEffectBaseTable[e];
    // MsaLoad places the file's cells from row[n] and gives their count; for example, row[0] = 100
    // and a 20-cell file set row[1] to 120.
    const int cells = MsaLoad(kArchive, name, slot, row[n]);
    row[n + 1] = row[n] + cells;
}

// A one-row sink opened at *cursor, for the enemy and item forms that have no sink overload.
void Emit(BtlObjectRef owner, int32_t* cursor, int32_t op, BtlArgs args) {
    BtlRowSink::At(owner, cursor).Row(op, args);
}

}  // namespace

// ---- Emitters ------------------------------------------------------------------------------------

void BtlEmitLoadMagAnime(int32_t k, int32_t spell, int32_t variant, int32_t n, int32_t* cursor) {
    // The party form wraps the sink overload so both paths write op 193 alike.
    BtlEmitLoadMagAnime(BtlRowSink::At(BtlPartyObject(k), cursor), spell, variant, n);
}
void BtlEmitLoadEnemyMagAnime(int32_t e, int32_t spell, int32_t variant, int32_t n, int32_t* cursor) {
    Emit(BtlEnemyObject(e), cursor, 194, {spell, variant, n});
}
void BtlEmitLoadTecAnime(int32_t k, int32_t technique, int32_t variant, int32_t n, int32_t* cursor) {
    BtlEmitLoadTecAnime(BtlRowSink::At(BtlPartyObject(k), cursor), technique, variant, n);
}
void BtlEmitLoadEnemyTecAnime(int32_t e, int32_t number, int32_t n, int32_t* cursor) {
    Emit(BtlEnemyObject(e), cursor, 195, {number, n});
}
void BtlEmitLoadTecAnimeEx(int32_t k, int32_t technique, int32_t variant, int32_t n, int32_t* cursor,
                           int32_t character) {
    BtlEmitLoadTecAnimeEx(BtlRowSink::At(BtlPartyObject(k), cursor), technique, variant, n, character);
}
void BtlEmitLoadItemAnime(int32_t k, int32_t item, int32_t n, int32_t* cursor) {
    Emit(BtlPartyObject(k), cursor, 198, {item, n});
}

void BtlEmitLoadMagAnime(const BtlRowSink& sink, int32_t spell, int32_t variant, int32_t n) {
    sink.Row(193, {spell, variant, n});
}
void BtlEmitLoadTecAnime(const BtlRowSink& sink, int32_t technique, int32_t variant, int32_t n) {
    sink.Row(196, {technique, variant, n});
}
void BtlEmitLoadTecAnimeEx(const BtlRowSink& sink, int32_t technique, int32_t variant, int32_t n,
                           int32_t character) {
    sink.Row(197, {technique, variant, n, character});
}

// ---- Loads and frees -----------------------------------------------------------------------------

void BtlLoadEnemyMagAnime(int32_t spell, int32_t variant, int32_t e, int32_t n) {
    if (!CheckLoad(e, n, "enemy spell animation")) return;
    char name[32];
    // For example, spell 12 with variant 3 gives "mag0123.msa".
    std::snprintf(name, sizeof name, "mag%03d%01d.msa", spell, variant);
    Load(e, n, name);
}

void BtlLoadEnemyTecAnime(int32_t number, int32_t e, int32_t n) {
    if (!CheckLoad(e, n, "enemy action animation")) return;
    char name[32];
    // For example, number 42 gives "tec00042.msa".
    std::snprintf(name, sizeof name, "tec%05d.msa", number);
    Load(e, n, name);
}

void BtlFreeEnemyEffectAnime(int32_t e, int32_t n) {
    if (!CheckLoad(e, n, "enemy effect animation free")) return;
    MsaFree(BtlEnemyEffectMsa(e, n), 1);
}

// Enemy slots go through the checked free; the base table is not reset here.
void BtlFreeEffectAnimes() {
    for (int32_t k = 0; k < kBtlPartySlots; ++k)
        for (int32_t n = 0; n < kBtlEffectAnimes; ++n) FreeEffectMsa(k, n);
    for (int32_t e = 0; e < kBtlEnemySlots; ++e)
        for (int32_t n = 0; n < kBtlEffectAnimes; ++n) BtlFreeEnemyEffectAnime(e, n);
}

// ---- Bases ---------------------------------------------------------------------------------------

int32_t BtlEnemyEffectBaseAt(int32_t e, int32_t n) {
    // n may be 0-3 here, one more than a load accepts.
    if (e < 0 || e >= kBtlEnemySlots || n < 0 || n >= kBtlEnemyEffectBases) return 0;
    return g_loads.BtlEnemyEffectBaseTable[e][n];
}

void BtlSetEnemyEffectBase(int32_t e, int32_t base) {
    if (e < 0 || e >= kBtlEnemySlots) return;
    // All four entries start at base, so an effect loaded before any other places its cells there.
    for (int32_t& b : g_loads.BtlEnemyEffectBaseTable[e]) b = base;
}
