// The impacts of characters 8, 9 and 11, built when their actor scripts'
// op 130 plays:
//   82 "氣旋斬": a vacuum blade flies over the enemies and flashes; every
//     listed enemy takes the amount the actor's op 217 left for it (no HP
//     test: each gets its pop-up and reaction);
//   83 "猛毒之刀": a knife thrown at one enemy; a rolled strike deals damage
//     and may put severe poison on it;
//   84 "紛亂之霧": a mist; each listed member gets the evasion buff of status
//     entry 24 (generic kind 46);
//   91 "Ｃ•幟紅狂焰劍": sword light holds every listed enemy 52 frames, then
//     each takes (a draw modulo 40) + 350, doubled under status entry 8; the
//     full impact lowers the tint request 9 its actor raised;
//   92 "御子之力": a glow cures the member's conditions 0-9 and gives it
//     status entry 8 for the rest of the battle, shown by a rainbow stream of
//     afterimages in an aura object;
//   111 "超特大飛彈": a missile falls on one enemy and defeats it outright
//     unless its monster is immune.
// Selectors BtlTecImpact_NN: the full builder while AnmSkip is nonzero, else
// the short one; arguments (member slot, technique index, target code).
#pragma once

#include <cstdint>

#include "battle/effects/techniques/technique_dispatch.h"

void BtlTecImpactFull_82(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_82(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_83(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_83(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_84(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_84(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_91(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_91(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_92(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_92(int32_t r, int32_t index, int32_t code);
void BtlTecImpactFull_111(int32_t r, int32_t index, int32_t code);
void BtlTecImpactShort_111(int32_t r, int32_t index, int32_t code);

inline constexpr BtlTecImpactPair BtlTecImpact_82{BtlTecImpactFull_82, BtlTecImpactShort_82};
inline constexpr BtlTecImpactPair BtlTecImpact_83{BtlTecImpactFull_83, BtlTecImpactShort_83};
inline constexpr BtlTecImpactPair BtlTecImpact_84{BtlTecImpactFull_84, BtlTecImpactShort_84};
inline constexpr BtlTecImpactPair BtlTecImpact_91{BtlTecImpactFull_91, BtlTecImpactShort_91};
inline constexpr BtlTecImpactPair BtlTecImpact_92{BtlTecImpactFull_92, BtlTecImpactShort_92};
inline constexpr BtlTecImpactPair BtlTecImpact_111{BtlTecImpactFull_111, BtlTecImpactShort_111};
