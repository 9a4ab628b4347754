// Effect-animation loads: the sprite animations of spell, technique and item
// effects are loaded by the actor's own list when it gets there (a load row
// that an emitter appends, performed by the interpreter) into the actor's
// three effect animation slots, and all of them are freed when the round is
// over. Loading into a slot frees it first, so a slot holds the last file
// loaded into it.
//
// Graphic bases: each enemy slot has a row of bases, one per effect
// animation n 0-2 and one past the last. Entry 0 is the cell after the
// enemy's own animation files (set by the battle set-up's graphics loader);
// loading effect n places its cells from entry n and sets entry n + 1 behind
// them, so effect n + 1 follows effect n. The party's rows belong to the
// party's loaders (game/party_sprites.h).
//
// BtlLoadEnemyMagAnime, BtlLoadEnemyTecAnime and BtlFreeEffectAnimes are
// declared in battle/actions/battle_actions.h.
#pragma once

#include <cstdint>

constexpr int32_t kBtlEffectAnimes = 3;                       // n 0-2 per owner
constexpr int32_t kBtlEnemyEffectBases = kBtlEffectAnimes + 1;  // and one past the last

// ---- Emitters ------------------------------------------------------------------------------------

// Each appends one load row at *cursor of the owner's list (party slot k or
// enemy slot e); the numbers go into the row as they are given.
void BtlEmitLoadMagAnime(int32_t k, int32_t spell, int32_t variant, int32_t n, int32_t* cursor);       // op 193
void BtlEmitLoadEnemyMagAnime(int32_t e, int32_t spell, int32_t variant, int32_t n, int32_t* cursor);  // op 194
void BtlEmitLoadTecAnime(int32_t k, int32_t technique, int32_t variant, int32_t n, int32_t* cursor);   // op 196
void BtlEmitLoadEnemyTecAnime(int32_t e, int32_t number, int32_t n, int32_t* cursor);                  // op 195
// The technique's file named after character `character` (op 197).
void BtlEmitLoadTecAnimeEx(int32_t k, int32_t technique, int32_t variant, int32_t n, int32_t* cursor,
                           int32_t character);
void BtlEmitLoadItemAnime(int32_t k, int32_t item, int32_t n, int32_t* cursor);  // op 198
// The same load rows into a sink (a script collected whole before it is
// placed, battle/effects/effect_rows.h).
class BtlRowSink;
void BtlEmitLoadMagAnime(const BtlRowSink& sink, int32_t spell, int32_t variant, int32_t n);        // op 193
void BtlEmitLoadTecAnime(const BtlRowSink& sink, int32_t technique, int32_t variant, int32_t n);    // op 196
void BtlEmitLoadTecAnimeEx(const BtlRowSink& sink, int32_t technique, int32_t variant, int32_t n,
                           int32_t character);                                                     // op 197

// ---- Enemy effect animations ------------------------------------------------------------------------

// Frees enemy slot e's effect animation n (slot 28 + 7e + n), stopping the
// animation instances that play it. e outside 0-5 or n outside 0-2: nothing
// (diagnostic).
void BtlFreeEnemyEffectAnime(int32_t e, int32_t n);

// BtlEnemyEffectBaseTable: entry n (0-3) of enemy slot e's row; 0 out of range.
int32_t BtlEnemyEffectBaseAt(int32_t e, int32_t n);
// Entry 0 of the row, where the enemy's effect animations begin; the others
// follow it until loads move them. Nothing for e outside 0-5.
void BtlSetEnemyEffectBase(int32_t e, int32_t base);
