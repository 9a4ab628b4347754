// The battle command interpreter: plays the command buffers of all battle
// objects, one slice per object per frame. An object runs its commands from
// its ScriptPc until a command yields; the next frame goes on from there.
//
// Safe forms: one object dispatches at most kBtlSliceDispatchCap commands in
// one frame (the slice then ends with a diagnostic, so a list that never
// yields cannot hold the game); an opcode outside 0-254 ends the slice with a
// diagnostic; a ScriptPc outside 0-255 ends the object as opcode 15 would.
#pragma once

#include <cstdint>

constexpr int kBtlSliceDispatchCap = 4096;

// Runs battle object `object` (0-1033) for one frame. The object's index
// within its kind (party slot, enemy slot, effect object) gives the three
// animation instances its commands drive: index (party variant), index + 12
// (enemy variant), index + 204 (effect variant).
void BtlRunScript(int32_t object);
// Once per frame: every party battler whose slot holds a member, every enemy
// battler whose slot holds a monster, then effect objects 0-511, free or not.
void BtlRunScripts();
// The same for the aura objects 512-1023.
void BtlRunAuraScripts();
// 1 when the round is over: the turn queue is exhausted, no party battler
// (nor its protector) and no enemy battler still acts, every one-shot effect
// object is free and the tint is neutral. Then every guarding member stops
// guarding and, unless knocked out, takes its stance again. Else 0.
int32_t BtlRoundFinished();
// 1 when the buffers of effect objects 0-511 are all free.
int32_t BtlEffectsIdle();
// 1 when the four party buffers are free.
int32_t BtlPartyScriptsIdle();
