// Damage numbers and markers: floating pop-ups over battlers. Every glyph of
// a pop-up is a one-shot effect object of its own with one sprite of
// "damage.msa" (sprite-animation slot 78) and a short list that lets it rise,
// stay, fade and free its slot; the builders only create the glyphs and
// return. BtlDamageNumber4, BtlMarker, BtlMarkerNumber and BtlDamageNumber5
// are declared with the interpreter's other builders in
// battle/actions/battle_actions.h.
//
// Sequences of "damage.msa": 10v + d digit d of digit set v (0-15), 160 + d a
// money digit, 170 + d an experience digit, 180 the money label, 181 the
// experience label, 182 + t the marker of type t.
//
// Safe forms: an amount is shown clamped to 0-9999 (0-99999 for the five-digit
// number), a digit set outside 0-15 as set 0, a marker type outside 0-63 and
// a five-digit kind other than 0 and 1 not at all (diagnostics). A glyph
// finding no free effect object is dropped; a marker then plays no sound.
#pragma once

#include <cstdint>

// The heights a glyph rises in its first five frames, 16.16 (42 pixels in all).
constexpr int kBtlPopupRiseSteps = 5;
inline constexpr int32_t BtlPopupRiseTable[kBtlPopupRiseSteps] = {16 << 16, 12 << 16, 8 << 16, 4 << 16, 2 << 16};

constexpr int32_t kBtlPopupStay = 11;       // frames a glyph stays after rising
constexpr int32_t kBtlMarkerNumberWait = 8;  // frames before a marker's digits appear
constexpr int32_t kBtlMarkerTypes = 64;

// The sound of a marker type, or null for a silent one (types 2, 3, 5 and 7
// have one).
const char* BtlMarkerSound(int32_t type);
