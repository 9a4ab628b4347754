/*
 * Draws the spell and technique rows of the menus from one shared picture, "magparts.bmp", and
 * answers the text and usability lookups on the spell and technique tables. SpellEntry and
 * TechniqueEntry gather what a row shows. DrawSkillRow picks a Layout by form and a brightness by
 * the dim flag, then draws the icon, the name, the level track (camp rows only), the level with
 * its max mark or percentage, and the cost. A row may only be drawn while g_parts is loaded,
 * between LoadMagicParts or LoadTechniqueParts and FreeMagicParts or SkillRowsReset. Out-of-range
 * lookups return "" or 0 and never index the tables.
 */
#include "menu/skill_rows.h"

#include <algorithm>

#include "battle/battle.h"
#include "data/spell_table.h"
#include "data/technique_table.h"
#include "engine/big5.h"
#include "engine/text.h"
#include "game/magic.h"
#include "game/party.h"
#include "menu/menu_images.h"
#include "menu/menu_numbers.h"

namespace {

// The one picture record shared by both loaders and every row function. It holds the loaded pixels
// until it is freed.
MenuLoadedPicture g_parts{"magparts.bmp", {}};

constexpr int kSpellFont = 2, kTechniqueFont = 1;
constexpr int32_t kSpellTextSize = 16, kTechniqueTextSize = 12;
constexpr MenuRgb kPlainColour = {31, 255, 31}, kPlainGradient = {24, 192, 24}, kShadow = {2, 16, 2};
constexpr MenuRgb kDimColour = {16, 128, 16}, kDimGradient = {12, 96, 12};

// The cells of "magparts.bmp".
constexpr int32_t kIconSize = 16, kIconCount = 9;
constexpr int32_t kBarX = 8, kBarBlockY = 21, kBarBlockRows = 3, kBarRowY = 24, kBarSingleRows = 4;
constexpr int32_t kTrackY = 32, kTrackWidth = 240, kTrackCount = 10, kHighestTrackedLevel = 5;
constexpr int32_t kTrackX = 112, kBarStep = 8, kBarBaseY = 15;

using Kind = SkillRowKind;
using Form = SkillRowForm;

// The value is the character's stored level value for spell s, which SkillShowLevel later splits
// into a level and a percentage; the rest comes from the spell alone.
SkillRowEntry SpellEntry(int32_t c, int32_t s) {
    return {GetCharSpellLevel(c, s), GetSpellMaxLevel(s), BtlElementOfSpell(s), GetSpellMpCost(s), GetSpellName(s)};
}

// Unlike spells, a technique's maximum level, element, cost and name all depend on the character c
// as well as on t.
SkillRowEntry TechniqueEntry(int32_t c, int32_t t) {
    return {GetCharTechLevel(c, t), GetTechMaxLevel(c, t), BtlElementOfTech(c, t), GetTechSpCost(c, t),
            GetTechniqueName(c, t)};
}

// Where a form puts the pieces, relative to the row's origin.
struct Layout {
    int32_t iconY;
    // Indexed 0 for spell names and 1 for technique names. The battle form sets the technique name
    // one pixel lower than the spell name.
    int32_t nameY[2];  // spells, techniques
    int32_t levelX, levelY;
    // Right edges: the max mark, the percentage and the cost are drawn from these x values.
    int32_t markRight, markY;  // the maximum mark or the percentage ends here
    int32_t costRight, costY;
    bool track;
};
constexpr int32_t kNameX = 16;
// Camp rows put the icon and name at y + 6, the level at (144, 0), end the mark at x 304 and the
// cost at x 392, and draw the track.
constexpr Layout kCampLayout = {6, {6, 6}, 144, 0, 304, 0, 392, 4, true};
// Battle rows are narrower (mark ends at 220, cost at 272) and have no track.
constexpr Layout kBattleLayout = {4, {4, 5}, 136, 4, 220, 4, 272, 4, false};

struct Target {
    uint16_t* buf;
    int32_t bw, bh;
    // Passed to every picture cell, so a dimmed row darkens its icon, track and bar as well as its
    // name.
    int32_t level;  // brightness of the picture cells
};

void Cell(const Target& t, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx, int32_t dy) {
    MenuPictureCell(g_parts, sx, sy, w, h, t.buf, t.bw, t.bh, dx, dy, t.level);
}

int FontOf(Kind k) { return k == Kind::Spell ? kSpellFont : kTechniqueFont; }
int32_t TextSizeOf(Kind k) { return k == Kind::Spell ? kSpellTextSize : kTechniqueTextSize; }

void SetNameColours(Kind k, const MenuRgb& colour, const MenuRgb& gradient) {
    MenuApplyTextStyle(FontOf(k), MenuTextStyle{TextSizeOf(k), colour, gradient, kShadow});
}

// The level track j with the progress bar of level k (1 .. m - 1) and
// percentage p: the bar climbs 8 pixels right and 2 up per level, and its
// right end slants back 2 pixels a row over its lower four rows.
void Track(const Target& t, int32_t x, int32_t y, const SkillShownLevel& shown, int32_t m) {
    // Only entries with a highest level of 2 to 5 have a track; their tracks fill cells 0-9 in
    // groups of 1, 2, 3 and 4.
    if (m < 2 || m > kHighestTrackedLevel) return;
    const int32_t k = std::min(shown.level, m - 1);
    // Each highest level m starts at (m - 2)(m - 1) / 2. For example, m = 4 starts at 3, so level
    // 2 uses track j = 4 at picture y 32 + 96 = 128.
    const int32_t j = (m - 2) * (m - 1) / 2 + k - 1;
    if (k < 1 || j < 0 || j >= kTrackCount) return;
    Cell(t, 0, kTrackY + kSkillRowHeight * j, kTrackWidth, kSkillRowHeight, x + kTrackX, y);
    // For m = 4, level 2 and 50%, the bar starts 112 + 16 = 128 right of the row and 15 - 4 = 11
    // down, and it is 100 pixels wide. A full level is 200 pixels.
    const int32_t x0 = x + kTrackX + kBarStep * k, y0 = y + kBarBaseY - 2 * k, w = 2 * shown.percent;
    // At 0% the track is drawn without any bar.
    if (shown.percent < 1) return;
    Cell(t, kBarX, kBarBlockY, w, kBarBlockRows, x0, y0);
    // Row r is drawn only from r + 1 percent upward, so its width w - 2r is never below 2. At 1%
    // only the 3-row block appears.
    for (int32_t r = 1; r <= kBarSingleRows && shown.percent >= r + 1; ++r)
        Cell(t, kBarX, kBarRowY + r - 1, w - 2 * r, 1, x0, y0 + kBarBlockRows - 1 + r);
}

}  // namespace

void DrawSkillRow(const SkillRowEntry& e, SkillRowKind kind, SkillRowForm form, bool dim, uint16_t* buf, int32_t x,
                  int32_t y, int32_t bw, int32_t bh) {
    // A null buffer draws nothing and leaves the font colours untouched.
    if (!buf) return;
    const Layout& l = form == Form::Camp ? kCampLayout : kBattleLayout;
    const Target t{buf, bw, bh, dim ? kDimLevel : kMenuNeutralLevel};
    const SkillShownLevel shown = SkillShowLevel(e.value, e.maxLevel);
    // Icons sit side by side, 16 pixels apart, in the picture's top strip; an element outside 0-8
    // gets no icon.
    if (e.element >= 0 && e.element < kIconCount) Cell(t, kIconSize * e.element, 0, kIconSize, kIconSize, x, y + l.iconY);
    if (dim) SetNameColours(kind, kDimColour, kDimGradient);
    const int font = FontOf(kind);
    // A null name draws as an empty string; every name goes through Big5 before drawing.
    FontDrawString(buf, x + kNameX, y + l.nameY[kind == Kind::Spell ? 0 : 1], bw, bh, font, Big5(e.name ? e.name : ""));
    if (dim) SetNameColours(kind, kPlainColour, kPlainGradient);
    if (l.track) Track(t, x, y, shown, e.maxLevel);
    // An entry with a single level shows no level, mark or percentage, only its cost.
    if (e.maxLevel != 1) {
        (dim ? DrawLevelNumDim : DrawLevelNum)(shown.level, buf, x + l.levelX, y + l.levelY, bw, bh);
        // A maximum-level entry gets the max mark in place of its percentage.
        if (shown.level == e.maxLevel) {
            (dim ? DrawMaxMarkDim : DrawMaxMark)(0, buf, x + l.markRight, y + l.markY, bw, bh);
        } else {
            (dim ? DrawPercentNumDim : DrawPercentNum)(shown.percent, buf, x + l.markRight, y + l.markY, bw, bh);
        }
    }
    (dim ? DrawPlainNum3Dim : DrawPlainNum3)(e.cost, buf, x + l.costRight, y + l.costY, bw, bh);
}

namespace {

// A null return means out of range; every lookup below tests it before reading.
const SpellRow* Spell(int32_t s) { return s >= 0 && s < kSpellCount ? &SpellTable[s] : nullptr; }
const TechniqueRow* Technique(int32_t c, int32_t t) {
    // The technique table is flat: character c's kTechPerChar entries start at c * kTechPerChar.
    return c >= 0 && c < kTechCharCount && t >= 0 && t < kTechPerChar ? &TechniqueTable[c * kTechPerChar + t]
                                                                       : nullptr;
}

}  // namespace

// Both loaders load the same picture. They differ only in which font slot (2 for spells, 1 for
// techniques) gets the plain colours.
void LoadMagicParts() {
    MenuPictureLoad(&g_parts);
    SetNameColours(Kind::Spell, kPlainColour, kPlainGradient);
}

void LoadTechniqueParts() {
    MenuPictureLoad(&g_parts);
    SetNameColours(Kind::Technique, kPlainColour, kPlainGradient);
}

void FreeMagicParts() { MenuPictureFree(&g_parts); }
// The record's address is returned even when nothing is loaded.
const ImageRecord* MagicPartsPicture() { return &g_parts.image; }

SkillShownLevel SkillShowLevel(int32_t value, int32_t maxLevel) {
    // The highest level is stored as exactly (m - 1) x 10000 and is shown as level m at 100%; for
    // m = 3, a value of 20000 gives {3, 100}.
    if (value == (maxLevel - 1) * 10000) return {maxLevel, 100};
    return {SpellValueLevel(value), SpellValueProficiency(value)};
}

// The eight wrappers differ only in kind, form and dim; each builds its entry from the tables and
// calls DrawSkillRow.
void DrawSpellRow(int32_t c, int32_t s, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) {
    DrawSkillRow(SpellEntry(c, s), Kind::Spell, Form::Camp, false, b, x, y, w, h);
}
void DrawSpellRowDim(int32_t c, int32_t s, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) {
    DrawSkillRow(SpellEntry(c, s), Kind::Spell, Form::Camp, true, b, x, y, w, h);
}
void DrawTechniqueRow(int32_t c, int32_t t, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) {
    DrawSkillRow(TechniqueEntry(c, t), Kind::Technique, Form::Camp, false, b, x, y, w, h);
}
void DrawTechniqueRowDim(int32_t c, int32_t t, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) {
    DrawSkillRow(TechniqueEntry(c, t), Kind::Technique, Form::Camp, true, b, x, y, w, h);
}
void DrawBattleSpellRow(int32_t c, int32_t s, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) {
    DrawSkillRow(SpellEntry(c, s), Kind::Spell, Form::Battle, false, b, x, y, w, h);
}
void DrawBattleSpellRowDim(int32_t c, int32_t s, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) {
    DrawSkillRow(SpellEntry(c, s), Kind::Spell, Form::Battle, true, b, x, y, w, h);
}
void DrawBattleTechniqueRow(int32_t c, int32_t t, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) {
    DrawSkillRow(TechniqueEntry(c, t), Kind::Technique, Form::Battle, false, b, x, y, w, h);
}
void DrawBattleTechniqueRowDim(int32_t c, int32_t t, uint16_t* b, int32_t x, int32_t y, int32_t w, int32_t h) {
    DrawSkillRow(TechniqueEntry(c, t), Kind::Technique, Form::Battle, true, b, x, y, w, h);
}

// Out-of-range indices give "" without touching the tables.
const char* GetSpellName(int32_t s) { return Spell(s) ? Spell(s)->name : ""; }
const char* GetTechniqueName(int32_t c, int32_t t) { return Technique(c, t) ? Technique(c, t)->name : ""; }
const char* GetSpellDesc1(int32_t s) { return Spell(s) ? Spell(s)->desc1 : ""; }
const char* GetSpellDesc2(int32_t s) { return Spell(s) ? Spell(s)->desc2 : ""; }
const char* GetTechniqueDesc1(int32_t c, int32_t t) { return Technique(c, t) ? Technique(c, t)->desc1 : ""; }
const char* GetTechniqueDesc2(int32_t c, int32_t t) { return Technique(c, t) ? Technique(c, t)->desc2 : ""; }

// These return the table's flags as stored, or 0 when the index is out of range.
int32_t SpellUsableOutside(int32_t s) { return Spell(s) ? Spell(s)->usableField : 0; }
int32_t SpellUsableInDungeon(int32_t s) { return Spell(s) ? Spell(s)->usableDungeon : 0; }
int32_t SpellUsableInBattle(int32_t s) { return Spell(s) ? Spell(s)->usableBattle : 0; }
int32_t TechUsableOutside(int32_t c, int32_t t) { return Technique(c, t) ? Technique(c, t)->usableField : 0; }
int32_t TechUsableInDungeon(int32_t c, int32_t t) { return Technique(c, t) ? Technique(c, t)->usableDungeon : 0; }
int32_t TechUsableInBattle(int32_t c, int32_t t) { return Technique(c, t) ? Technique(c, t)->usableBattle : 0; }

// Same effect as FreeMagicParts.
void SkillRowsReset() { MenuPictureFree(&g_parts); }
