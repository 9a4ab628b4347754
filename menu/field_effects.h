// The field effects of spells, techniques and items used from the camp menu
// (camp menu steps 36, 56, 96 and 99). The use rule has already changed the
// party when an effect starts; what plays is a short animation over the
// target members' sprites on the target screen with its sound, after which
// the panels are refreshed and the player chooses again or the screen
// closes.
//
// Each player runs the effect form its entry's table names, one step a
// call (EffectStep, EffectCount, EffectWait, cleared by the compute step
// before the first call). Animations load into sprite-animation slot 87
// (cells from 9983) and play on instance 1451 + 16p over the member sprite
// 1436 + 16p, at MenuPriority + 2; sounds use channels 7-10. A form loads
// its animation and sounds on its first call and frees them (the slot
// without stopping instances) on its last; an instance not in use counts
// as finished and a channel without a sound as silent, so every form ends
// whatever failed to load.
#pragma once

#include <cstdint>

// 0 while the effect plays; 1 the spell can be cast again (flags, panel
// brightness, condition marks, the caster's spell row and the prompt
// refreshed); 2 the caster's MP no longer covers it (the target screen
// closing, DrawMode 4).
int32_t PlaySpellEffect();
// 0 while playing; 1 when done (the target screen closing, DrawMode 4).
int32_t PlayTechniqueEffect();
// 0 while playing; 1 some of the item is left (flags, panels and prompt
// refreshed); 2 the item is used up (ItemCloseWait 30 after a redraw of the
// stat, element or grade panels, 10 for any other item).
int32_t PlayItemEffect();

// The effect forms: one step a call, nonzero on the call that ends them.
// One burst over the target MenuTarget (sound "WAV\123.wav" on channel 7).
int32_t FxBurstOne(const char* file, int32_t sequence);
// Bursts over every target of TargetList, 16 frames apart, each with its own
// channel (7, 8, ...).
int32_t FxBurstAll(const char* file, int32_t sequence);
// One burst over MenuTarget with "WAV\065b.wav" on channel 9 at once and
// "WAV\123.wav" on channel 7 at the 24th call while the burst still plays.
int32_t FxBurstTwoSounds(const char* file, int32_t sequence);
// The brightness of the target's sprite (for items 37-39 the chosen weapon
// or armour icon) from 128 to 192 and back by 2 a call, each channel v or
// 256 - v, with "WAV\064.wav".
struct FxTint {
    bool red, green, blue;  // the channel follows v (else 256 - v)
};
int32_t FxTintPulse(FxTint tint);
// "WAV\waza_59.wav" alone.
int32_t FxTechniqueSound();

// Sprite-animation slot and first graphic cell of the effects.
constexpr int32_t kFieldEffectMsaSlot = 87, kFieldEffectCellBase = 9983;
// The effect animation over party slot p.
constexpr int32_t FieldEffectInstance(int32_t p) { return 1451 + 16 * p; }
