// The rows of spells and techniques in the menus, and their texts.
//
// A row shows the entry's element icon, its name, its level with the
// proficiency reached in that level (or the maximum mark) and its cost. The
// camp rows (24 high, 400 wide) also carry a level track: a picture of the
// entry's levels with a progress bar that climbs one step per level. Every
// row has a dimmed twin for entries that cannot be used now. The row
// pictures come from "magparts.bmp":
//   element icon e       (16e, 0)       16x16, e 0-8
//   bar block            (8, 21)        W x 3
//   bar rows 1-4         (8, 24 + r)    W - 2, W - 4, W - 6, W - 8 x 1
//   level track j        (0, 32 + 24j)  240x24, j 0-9
// A cell that the picture does not hold draws nothing.
//
// A row is drawn between LoadMagicParts (or LoadTechniqueParts) and
// FreeMagicParts, with the money digits of the menu graphics loaded. Spell
// names use font slot 2, technique names font slot 1, as the caller left
// them; a dimmed row sets its slot to the dim colours for its name and gives
// it the plain colours back.
#pragma once

#include <cstdint>

#include "engine/bitmap.h"

constexpr int32_t kSkillRowHeight = 24;

// Loads "magparts.bmp"; font slot 2 at size 16 in the plain colours.
void LoadMagicParts();
// Loads "magparts.bmp"; font slot 1 at size 12 in the plain colours.
void LoadTechniqueParts();
void FreeMagicParts();
// The picture (never null; empty when not loaded).
const ImageRecord* MagicPartsPicture();

// The shown level and percentage of an entry's value v (10000 per level
// above the first, 100 per percent) with highest level m: m and 100 when v
// is (m - 1) x 10000, else v / 10000 + 1 and (v mod 10000) / 100.
struct SkillShownLevel {
    int32_t level, percent;
};
SkillShownLevel SkillShowLevel(int32_t value, int32_t maxLevel);

// What a row shows of one entry: its value (as above), highest level m,
// element (the icon, 0-8), cost and name (UTF-8).
struct SkillRowEntry {
    int32_t value, maxLevel, element, cost;
    const char* name;
};
enum class SkillRowKind : uint8_t { Spell, Technique };
enum class SkillRowForm : uint8_t { Camp, Battle };
// The row of an entry at (x, y) of a bw x bh buffer. A highest level outside
// 1-5 or a level below 1 draws no track, an element outside 0-8 no icon.
void DrawSkillRow(const SkillRowEntry& e, SkillRowKind kind, SkillRowForm form, bool dim, uint16_t* buf, int32_t x,
                  int32_t y, int32_t bw, int32_t bh);

// Camp rows of character c's spell s / technique t at (x, y) of a bw x bh
// buffer, full and dimmed.
void DrawSpellRow(int32_t c, int32_t s, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);
void DrawSpellRowDim(int32_t c, int32_t s, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);
void DrawTechniqueRow(int32_t c, int32_t t, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);
void DrawTechniqueRowDim(int32_t c, int32_t t, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);
// Battle rows: no level track, 276 wide.
void DrawBattleSpellRow(int32_t c, int32_t s, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);
void DrawBattleSpellRowDim(int32_t c, int32_t s, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);
void DrawBattleTechniqueRow(int32_t c, int32_t t, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);
void DrawBattleTechniqueRowDim(int32_t c, int32_t t, uint16_t* buf, int32_t x, int32_t y, int32_t bw, int32_t bh);

// The texts of spell s (0-43) and of technique t (0-9) of character c, UTF-8
// (drawn through Big5); "" out of range.
const char* GetSpellName(int32_t s);
const char* GetTechniqueName(int32_t c, int32_t t);
const char* GetSpellDesc1(int32_t s);
const char* GetSpellDesc2(int32_t s);
const char* GetTechniqueDesc1(int32_t c, int32_t t);
const char* GetTechniqueDesc2(int32_t c, int32_t t);

// Where an entry may be used: from the menu outside dungeons, inside them,
// in battle (the table's flags; 0 out of range).
int32_t SpellUsableOutside(int32_t s);
int32_t SpellUsableInDungeon(int32_t s);
int32_t SpellUsableInBattle(int32_t s);
int32_t TechUsableOutside(int32_t c, int32_t t);
int32_t TechUsableInDungeon(int32_t c, int32_t t);
int32_t TechUsableInBattle(int32_t c, int32_t t);

// Frees the picture (module reset).
void SkillRowsReset();
