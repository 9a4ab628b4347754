// The battle effects library: the command lists of spells, techniques, items
// and enemy skills, as the battle flow reaches them.
//
//   battle/effects/spell_effects.h      casting lists and the impacts of ops 128, 129
//   battle/effects/technique_effects.h  technique lists, the pre-attack shout, the
//                                       impacts of op 130, cover dashes, aura ends
//   battle/effects/item_effects.h       item and enemy-skill lists, the impacts of
//                                       ops 131 and 132
//   battle/effects/effect_rows.h        row templates every family writes with
//
// Each family keeps its builders in a folder of its own: spells/, techniques/,
// items/ (items and enemy skills). They write through the checked command
// writer (battle/command_writer.h) on the conventions of the actions library
// (battle/actions/action_rows.h).
#pragma once

#include "battle/effects/item_effects.h"
#include "battle/effects/spell_effects.h"
#include "battle/effects/technique_effects.h"
