// What every spell script has in common: the caster (a party member or an
// enemy) and the values its builders read while they build (the sprite's
// position, the hand offset, the spell level, the flash colour packed from
// the live pixel format), the rows they share (effect-animation loads, the
// casting flash, the incantation voice, the releases and endings), how a
// casting script is collected and placed, and the start and end of an
// impact script in a new effect object linked with its caster.
//
// Conventions:
// - Rows are written in the order they run, through a BtlRowSink
//   (battle/effects/effect_rows.h); arguments a row does not list are 0.
// - A casting script is collected whole and placed at the caster's cursor
//   (from row 0 when it would pass row 255); its closing op 15 is parked, so
//   the cursor ends on that row. An impact script is written from row 0 of
//   its effect object and ends the same way.
// - Motion is the standard move (BtlStandardMove, battle/actions/action_rows.h):
//   op 4 n, the truncated step, op 2, op 5, then the exact place.
#pragma once

#include <cstdint>
#include <span>

#include "battle/actions/action_rows.h"
#include "battle/battle_command.h"
#include "battle/battle_record.h"
#include "battle/effects/effect_rows.h"

// ---- Casters -------------------------------------------------------------------------------------

enum class BtlCasterSide { Party, Enemy };
struct BtlSpellCaster {
    BtlCasterSide Side;
    int32_t Slot;  // party slot 0-3, or enemy slot 0-5
};
constexpr BtlSpellCaster BtlPartyCaster(int32_t row) { return {BtlCasterSide::Party, row}; }
constexpr BtlSpellCaster BtlEnemyCaster(int32_t enemy) { return {BtlCasterSide::Enemy, enemy}; }
// The caster's battle object (the refused reference for a slot outside its
// kind), its own animation instance (p, or 12 + e) and its battle object
// number (p, or 4 + e; -1 outside its kind).
BtlObjectRef BtlCasterObject(BtlSpellCaster caster);
int32_t BtlCasterInstance(BtlSpellCaster caster);
int32_t BtlCasterObjectNumber(BtlSpellCaster caster);
// True when the slot is within its kind; else false with a diagnostic.
bool BtlCheckCaster(BtlSpellCaster caster, const char* what);

// Where the caster's sprite stands now (AnimeGetPos of its instance), in
// pixels. The answer starts as the caster's standing spot, which a sprite
// that is not running leaves in place.
BtlPoint BtlCasterSpritePos(BtlSpellCaster caster);

// ---- Per-character tables -----------------------------------------------------------------------

// BtlCasterHandOffsets: by character id 0-11, the offset of the caster's
// hand from its sprite position, where the casting flash starts.
constexpr int kBtlCasterCharacters = 12;
extern const BtlPoint BtlCasterHandOffsets[kBtlCasterCharacters];
// The character's row; zeros for a character outside 0-11.
BtlPoint BtlCasterHand(int32_t character);

// The spell level of a party caster: GetCharSpellLevel(character, spell)
// / 10000, 0-3.
int32_t BtlSpellLevel(int32_t character, int32_t spell);

// ---- Flash colours ------------------------------------------------------------------------------

// A flash colour as a spell gives it: r and b 5-bit values, g an 8-bit value.
struct BtlFlashTriple {
    int32_t R, G, B;
};
// The 16-bit pixel of the live pixel format (GetPixelFormat), read at the
// call: (r << red position) | ((g >> green loss) << green position) | b.
// (24, 108, 12) is 0xC36C in RGB565 and 0x61AC in RGB555.
uint16_t BtlFlashColour(BtlFlashTriple k);

// ---- Rows ---------------------------------------------------------------------------------------

constexpr int32_t kBtlFlashPower = 600;
// The casting flash: op 222 emitter, x, y, 600, 0, the packed colour, 0 (a
// ray burst of type 0 whose colour runs from 0 to the flash colour).
int BtlSpellFlash(const BtlRowSink& sink, int32_t emitter, BtlPoint at, BtlFlashTriple k);
// Tint request `request` raised (+1) or lowered (-1): op 223.
int BtlSpellTint(const BtlRowSink& sink, int32_t request, int32_t step);
// The casting sound: op 171 0 "WAV\104.wav" (any free channel).
int BtlSpellCastingSound(const BtlRowSink& sink);
// The incantation voice of character `character` in party slot `row` casting
// `spell`: "WAV\j%02d_%02d.wav" (IncantationVoiceName) into the character's
// first voice-name buffer, op 172 on the member's channel row + 3. Nothing
// for a character outside 0-11. Returns 1 when a row was written.
int BtlSpellVoice(const BtlRowSink& sink, int32_t row, int32_t character, int32_t spell);

// The target list of the caster's record: entries 0-5 up to the first -1 or
// the first entry outside `kind` slots (6 enemies, 4 party slots), which ends
// it too. Returns the number of entries.
int32_t BtlSpellListLength(BtlSpellCaster caster, int32_t kind);
// One release row per entry of that list: op `op` with the entry's position
// (op 68 i for a member's enemy targets).
void BtlSpellReleaseList(const BtlRowSink& sink, BtlSpellCaster caster, int32_t op, int32_t kind);
// The end of a casting script: a member's op 18 0 (stance) and op 9, an
// enemy's op 12; then op 15 parked under the cursor.
void BtlSpellCastingEnd(const BtlRowSink& sink, BtlCasterSide side);

// Collects a caster's casting script whole: `write`(sink) appends its rows
// (and parks its op 15), then it is placed at *cursor of the caster's buffer,
// or from row 0 when it would pass row 255 from there. The cursor ends on
// the parked row.
template <class Write>
void BtlWriteCastingScript(BtlSpellCaster caster, int32_t* cursor, Write&& write) {
    BtlWriteScript(BtlCasterObject(caster), cursor, [&](const BtlRowSink& sink, BtlScript*) { write(sink); });
}

// A casting script that other writers add rows to at the caster's cursor
// (the enemy cast styles) is written straight into the buffer: `rows` is its whole length with its op 15. When it would pass row
// 255 from *cursor it starts at row 0 (ScriptPc 0), as a placed script does,
// with a diagnostic. Returns the sink at the cursor; a caster outside its
// kind gets the refused sink (diagnostic), which writes nothing.
BtlRowSink BtlCastingRowsAt(BtlSpellCaster caster, int32_t* cursor, int32_t rows);

// ---- Impact scripts ----------------------------------------------------------------------------

// Where a party caster's effect objects start: its character's row of the
// attack-spell origins (attack, ailment, lower and drain spells) or of the
// recovery origins (heal, revive, cure and raise spells). An enemy caster's
// start at words 2-4 of its monster's BtlMonsterSpriteOffsets row.
enum class BtlSpellOrigin { Attack, Recovery };
// The offset (pixels) from the caster's sprite.
BtlOrigin BtlSpellOriginOffset(BtlSpellCaster caster, BtlSpellOrigin origin);

// The sprite the full prologue starts on the effect object: the caster's
// effect animation `Load` (its slot 6p+3+n, or 28+7e+n), `Sequence`, `Flags`.
struct BtlImpactSprite {
    int32_t Load = 0;
    int32_t Sequence = 0;
    int32_t Flags = 3;
};

// A tint request the impact would have moved: applied at once when no
// effect object is free, so that the casting script's own raise and lower
// still even out.
struct BtlTintStep {
    int32_t Request, Step;
};

// An impact script being written: its effect object, the cursor into its
// buffer (row 0 on) and, after a full prologue, the origin in pixels.
struct BtlSpellImpactStart {
    int32_t Effect = -1;  // -1: none was free, nothing is written
    int32_t Cursor = 0;
    int32_t X = 0, Y = 0, Z = 0;
    bool Taken() const { return Effect >= 0; }
    BtlRowSink Rows() { return BtlRowSink::At(BtlEffectObject(Effect), &Cursor); }
};

// The prologue of a full impact form: the first free one-shot effect object,
// linked both ways with the caster (the caster's LinkObj its effect number,
// the effect object's LinkObj the caster's battle object number), its sprite
// 204 + s started at the caster's sprite plus the origin offset with the
// sprite's slot, sequence and flags, its record x, y, z the origin in 16.16,
// its script from row 0.
//
// When every one-shot object is taken, nothing is written: the caster's
// LinkObj becomes -1 (its op 36 goes on), `lostTint` is applied at once, a
// diagnostic names the spell, and the outcome is lost. Slot 0 is never taken
// over. A caster outside its kind takes nothing (diagnostic).
BtlSpellImpactStart BtlSpellImpactBegin(BtlSpellCaster caster, int32_t spell, BtlSpellOrigin origin,
                                        BtlImpactSprite sprite, std::span<const BtlTintStep> lostTint = {});
// The same prologue with the offset given (a summon's origin).
BtlSpellImpactStart BtlSpellImpactBeginWith(BtlSpellCaster caster, int32_t spell, BtlOrigin offset,
                                            BtlImpactSprite sprite, std::span<const BtlTintStep> lostTint = {});
// The same prologue at a fixed point of the field (a summon's placement).
BtlSpellImpactStart BtlSpellImpactBeginAt(BtlSpellCaster caster, int32_t spell, BtlOrigin at, BtlImpactSprite sprite,
                                          std::span<const BtlTintStep> lostTint = {});
// The prologue's sprite alone, on one-shot effect object s (already taken):
// sprite 204 + s started at `at` with the caster's effect animation, the
// record's x, y, z set to `at` in 16.16.
void BtlSpellImpactShow(BtlSpellCaster caster, int32_t s, BtlOrigin at, BtlImpactSprite sprite);
// The link alone, both ways: the caster's LinkObj = s, one-shot effect
// object s's LinkObj = the caster's battle object number. False (nothing
// linked, diagnostic) for a caster outside its kind or s outside 0-511.
bool BtlSpellImpactLink(BtlSpellCaster caster, int32_t s);
// The prologue of a short impact form: the effect object and the link only.
BtlSpellImpactStart BtlSpellImpactBeginShort(BtlSpellCaster caster, int32_t spell,
                                             std::span<const BtlTintStep> lostTint = {});
// The end of an impact script: op 17 (unlink: the caster goes on), op 35
// when `waitSprite` (the sprite finishes its sequence), op 15 parked.
void BtlSpellImpactEnd(const BtlRowSink& sink, bool waitSprite);
