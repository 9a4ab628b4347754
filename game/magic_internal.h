// Helpers shared by the files of the magic module (game/magic.cpp and
// game/use_effects.cpp); not for other modules.
#pragma once

#include <cstdint>

#include "data/item_table.h"
#include "data/spell_table.h"
#include "data/technique_table.h"

namespace magic {

// Table rows, or null for an id out of range.
const SpellRow* Spell(int s);
const TechniqueRow* Technique(int c, int t);
const ItemRow* Item(int i);

// Level 1-4 of a SpellValue. A save file can hold anything, so the level is
// clamped to the rows the amount tables have.
int32_t Level(int32_t spellValue);
// Proficiency 0-99 of a SpellValue, clamped likewise.
int32_t Proficiency(int32_t spellValue);

}  // namespace magic
