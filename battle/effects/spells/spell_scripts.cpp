/*
 * Supplies the pieces shared by the spell scripts. It resolves a caster (a party or enemy slot) to
 * its object, instance, record and sprite position, and gives per-character hand offsets and
 * levels. It also writes the rows common to scripts: flash, tint, casting sound, voice, list
 * releases and endings. Casting scripts get their sink from BtlCastingRowsAt, which restarts a
 * script that would not fit. Each impact begin funnels into Take, which claims and links a
 * one-shot effect object before any sprite is shown; BtlSpellImpactEnd closes the script.
 */
#include "battle/effects/spells/spell_scripts.h"

#include "battle/battle_diag.h"
#include "battle/battle_strings.h"
#include "battle/effects/spells/incantation_voice.h"
#include "battle/rules/battle_rules.h"
#include "battle/rules/rules_status.h"
#include "data/monster_sprite_offsets.h"
#include "engine/anime.h"
#include "engine/pixel_format.h"
#include "game/party.h"

namespace {

constexpr int32_t kOpStance = 18;
constexpr int32_t kOpMemberDone = 9;
constexpr int32_t kOpEnemyDone = 12;
constexpr int32_t kOpListEnd = 15;
constexpr int32_t kOpUnlink = 17;
constexpr int32_t kOpWaitEffectSprite = 35;
constexpr int32_t kOpFlash = 222;
constexpr int32_t kOpTint = 223;
constexpr int32_t kStance = 0;
constexpr int32_t kFlashType = 0;
constexpr int32_t kLevelDivisor = 10000;
constexpr int32_t kListEntries = 6;
constexpr int32_t kOpSound = 171;
constexpr int32_t kOnce = 0;
constexpr const char* kCastingSound = "WAV\\104.wav";

// The caster's record, or null outside its kind.
BtlBattlerRecord* CasterRecord(BtlSpellCaster caster) { return BtlObjectRecord(BtlCasterObject(caster).Object); }

// Each step is added to its tint counter at once rather than through a row. A request outside the
// table is reported and skipped, while the remaining steps still apply.
void ApplyTint(std::span<const BtlTintStep> steps) {
    for (const BtlTintStep& t : steps) {
        if (t.Request < 0 || t.Request >= kBtlTintRequests) {
            BtlReportFault(BtlFault::BadArgument, "tint request %d", t.Request);
            continue;
        }
        BtlGlobals().TintRequests[t.Request] += t.Step;
    }
}

// Steps 1 and 2 of the prologue: the effect object and the link.
BtlSpellImpactStart Take(BtlSpellCaster caster, int32_t spell, std::span<const BtlTintStep> lostTint) {
    // A default start counts as not taken; every early return hands it back unchanged.
    BtlSpellImpactStart start;
    if (!BtlCheckCaster(caster, "spell impact")) return start;
    BtlBattlerRecord& own = *CasterRecord(caster);
    // A negative slot means every effect object is in use.
    const int32_t s = BtlEffectSlotFree();
    if (s < 0) {
        BtlReportFault(BtlFault::NoFreeObject, "spell %d: no free effect object, its impact is lost", spell);
        // Clearing the link keeps the caster from waiting on an impact that will never exist, and
        // the lost-tint steps are applied directly.
        own.LinkObj = -1;
        ApplyTint(lostTint);
        return start;
    }
    // The object is claimed before the link, and the link then writes both records.
    BtlTakeOneShot(s, "spell impact");
    BtlSpellImpactLink(caster, s);
    start.Effect = s;
    return start;
}

}  // namespace

// ---- Casters -------------------------------------------------------------------------------------

BtlObjectRef BtlCasterObject(BtlSpellCaster caster) {
    return caster.Side == BtlCasterSide::Party ? BtlPartyObject(caster.Slot) : BtlEnemyObject(caster.Slot);
}

// For example, party slot 2 gives kBtlPartyInstanceBase + 2, and enemy slot 2 gives
// kBtlEnemyInstanceBase + 2.
int32_t BtlCasterInstance(BtlSpellCaster caster) {
    return caster.Side == BtlCasterSide::Party ? kBtlPartyInstanceBase + caster.Slot
                                               : kBtlEnemyInstanceBase + caster.Slot;
}

int32_t BtlCasterObjectNumber(BtlSpellCaster caster) { return BtlCasterObject(caster).Object; }

bool BtlCheckCaster(BtlSpellCaster caster, const char* what) {
    return caster.Side == BtlCasterSide::Party ? BtlCheckPartySlot(caster.Slot, what)
                                               : BtlCheckEnemySlot(caster.Slot, what);
}

BtlPoint BtlCasterSpritePos(BtlSpellCaster caster) {
    // An invalid caster yields the point (0, 0).
    if (!BtlCheckCaster(caster, "caster's sprite")) return {0, 0};
    // The stand point fills the fields first, and then AnimeGetPos is handed those same fields to
    // write the instance's position.
    BtlPoint p = caster.Side == BtlCasterSide::Party ? BtlMemberStand(caster.Slot) : BtlEnemyStand(caster.Slot);
    AnimeGetPos(BtlCasterInstance(caster), &p.X, &p.Y);
    return p;
}

// ---- Per-character tables -----------------------------------------------------------------------

const BtlPoint BtlCasterHandOffsets[kBtlCasterCharacters] = {
    {-15, -33}, {-21, -50}, {-15, -50}, {11, -65}, {3, -61},  {-10, -65},
    {-16, -54}, {-16, -54}, {-14, -41}, {-15, -34}, {0, 0},   {-17, -34},
};

BtlPoint BtlCasterHand(int32_t character) {
    // A character outside the table gets a zero offset.
    if (character < 0 || character >= kBtlCasterCharacters) return {0, 0};
    return BtlCasterHandOffsets[character];
}

// The stored level is scaled by 10000 and integer division truncates it: 35000 gives 3, and 9999
// gives 0.
int32_t BtlSpellLevel(int32_t character, int32_t spell) { return GetCharSpellLevel(character, spell) / kLevelDivisor; }

// ---- Flash colours ------------------------------------------------------------------------------

uint16_t BtlFlashColour(BtlFlashTriple k) {
    const PixelFormat16& f = GetPixelFormat();
    // Blue is never shifted; the masks keep a stray value out of the other channels.
    const uint32_t r = static_cast<uint32_t>(k.R) & 0x1F, g = static_cast<uint32_t>(k.G) & 0xFF,
                   b = static_cast<uint32_t>(k.B) & 0x1F;
    // Red keeps 5 bits and moves by redShift. Green keeps 8 bits, drops greenReduce bits and moves
    // by greenShift. Blue stays in the low 5 bits. With redShift 11, R=31 and G=B=0, the result is
    // 0xF800.
    return static_cast<uint16_t>(((r << f.redShift) | ((g >> f.greenReduce) << f.greenShift) | b) & 0xFFFF);
}

// ---- Rows ---------------------------------------------------------------------------------------

int BtlSpellFlash(const BtlRowSink& sink, int32_t emitter, BtlPoint at, BtlFlashTriple k) {
    // Row layout: emitter, position, flash power, a zero, the packed colour and the flash type.
    return sink.Row(kOpFlash, {emitter, at.X, at.Y, kBtlFlashPower, 0, BtlFlashColour(k), kFlashType});
}

int BtlSpellTint(const BtlRowSink& sink, int32_t request, int32_t step) { return sink.Row(kOpTint, {request, step}); }

int BtlSpellCastingSound(const BtlRowSink& sink) {
    // The file name is passed as a string-table index; kOnce plays it a single time.
    return sink.Row(kOpSound, {kOnce, 0, 0, 0, 0, 0, 0, BtlStringIndex(kCastingSound)});
}

int BtlSpellVoice(const BtlRowSink& sink, int32_t row, int32_t character, int32_t spell) {
    char name[kBtlVoiceNameSize];
    // The name is built in a fixed buffer of kBtlVoiceNameSize, whose size is passed to the
    // builder.
    IncantationVoiceName(name, sizeof name, character, spell);
    return BtlQueueVoiceFile(sink, row, character, name, BtlVoiceBuffer::First, BtlVoiceRoute::Own);
}

int32_t BtlSpellListLength(BtlSpellCaster caster, int32_t kind) {
    const BtlBattlerRecord* r = CasterRecord(caster);
    if (!r) return 0;
    int32_t n = 0;
    // Counting stops at a -1 entry, after six entries, or at a slot outside 0..kind-1. With kind
    // 5, entries 2, 0, -1 give 2, and entries 2, 7 give 1 plus a fault.
    while (n < kListEntries) {
        const int32_t entry = r->ScriptVars[BtlVar::TargetList + n];
        if (entry == -1) break;
        if (entry < 0 || entry >= kind) {
            BtlReportFault(BtlFault::BadArgument, "target list entry %d names slot %d: the list ends there", n, entry);
            break;
        }
        ++n;
    }
    return n;
}

void BtlSpellReleaseList(const BtlRowSink& sink, BtlSpellCaster caster, int32_t op, int32_t kind) {
    const int32_t n = BtlSpellListLength(caster, kind);
    // One release row is written per counted entry, and each row carries the entry's index, not
    // its slot.
    for (int32_t i = 0; i < n; ++i) sink.Row(op, {i});
}

void BtlSpellCastingEnd(const BtlRowSink& sink, BtlCasterSide side) {
    // A party caster returns to stance 0 and then writes op 9, while a monster writes op 12. Both
    // then park on op 15, leaving the cursor on it.
    if (side == BtlCasterSide::Party) {
        sink.Row(kOpStance, {kStance});
        sink.Row(kOpMemberDone);
    } else {
        sink.Row(kOpEnemyDone);
    }
    sink.Park(kOpListEnd);
}

BtlRowSink BtlCastingRowsAt(BtlSpellCaster caster, int32_t* cursor, int32_t rows) {
    const BtlObjectRef obj = BtlCasterObject(caster);
    BtlBattlerRecord* r = BtlObjectRecord(obj.Object);
    // A script of `rows` rows fits only if the cursor lies in 0..kBtlCommandRows-rows. With 64
    // command rows, a 20-row script at cursor 50 is moved to 0. Without a record, the cursor is
    // left unchecked.
    if (r && (*cursor < 0 || *cursor > kBtlCommandRows - rows)) {
        // The rows before the cursor have played: the script starts over at row 0.
        BtlReportFault(BtlFault::ListMoved, "battle object %d: script of %d rows placed from row 0, not %d",
                       obj.Object, rows, *cursor);
        *cursor = 0;
        // ScriptPc is reset together with the cursor, so the object plays the new rows from their
        // first row.
        r->ScriptPc = 0;
    }
    return BtlRowSink::At(obj, cursor);
}

// ---- Impact scripts ----------------------------------------------------------------------------

BtlOrigin BtlSpellOriginOffset(BtlSpellCaster caster, BtlSpellOrigin origin) {
    if (caster.Side == BtlCasterSide::Party) {
        // A party caster's origin comes from its character's attack or recovery origin, chosen by
        // `origin`. An enemy's origin comes from its monster sprite row.
        const int32_t c = GetPartyMember(caster.Slot);
        return origin == BtlSpellOrigin::Attack ? BtlAttackOrigin(c) : BtlRecoveryOrigin(c);
    }
    const BtlEnemySlot* e = BtlEnemy(caster.Slot);
    // An empty enemy slot gives a zero origin.
    if (!e) return {0, 0, 0};
    const BtlMonsterSpriteRow& row = BtlMonsterSprite(e->MonsterId);
    return {row.OriginX, row.OriginY, row.OriginZ};
}

bool BtlSpellImpactLink(BtlSpellCaster caster, int32_t s) {
    BtlBattlerRecord* own = BtlCheckCaster(caster, "spell impact link") ? CasterRecord(caster) : nullptr;
    BtlBattlerRecord* fx = BtlObjectRecord(BtlEffectObject(s).Object);
    // The effect must be a one-shot object with an index below kBtlOneShotEffects. The fault is
    // reported only when the caster's record exists.
    if (!own || !fx || s >= kBtlOneShotEffects) {
        if (own) BtlReportFault(BtlFault::BadArgument, "spell impact link: no one-shot effect object %d", s);
        return false;
    }
    // Each record names the other: the caster holds the effect index, and the effect holds the
    // caster's object number.
    own->LinkObj = s;
    fx->LinkObj = BtlCasterObjectNumber(caster);
    return true;
}

BtlSpellImpactStart BtlSpellImpactBegin(BtlSpellCaster caster, int32_t spell, BtlSpellOrigin origin,
                                        BtlImpactSprite sprite, std::span<const BtlTintStep> lostTint) {
    if (!BtlCheckCaster(caster, "spell impact")) return {};
    return BtlSpellImpactBeginWith(caster, spell, BtlSpellOriginOffset(caster, origin), sprite, lostTint);
}

BtlSpellImpactStart BtlSpellImpactBeginWith(BtlSpellCaster caster, int32_t spell, BtlOrigin o,
                                            BtlImpactSprite sprite, std::span<const BtlTintStep> lostTint) {
    if (!BtlCheckCaster(caster, "spell impact")) return {};
    const BtlPoint at = BtlCasterSpritePos(caster);
    // X and Y are offset from the caster's current sprite position, while Z is taken as given. A
    // sprite at (100, 200) with offset (-15, -33, 5) gives (85, 167, 5).
    return BtlSpellImpactBeginAt(caster, spell, {at.X + o.X, at.Y + o.Y, o.Z}, sprite, lostTint);
}

BtlSpellImpactStart BtlSpellImpactBeginAt(BtlSpellCaster caster, int32_t spell, BtlOrigin at, BtlImpactSprite sprite,
                                          std::span<const BtlTintStep> lostTint) {
    BtlSpellImpactStart start = Take(caster, spell, lostTint);
    // After a failed take no sprite is shown, and X, Y and Z keep their defaults.
    if (!start.Taken()) return start;
    BtlSpellImpactShow(caster, start.Effect, at, sprite);
    start.X = at.X;
    start.Y = at.Y;
    start.Z = at.Z;
    return start;
}

void BtlSpellImpactShow(BtlSpellCaster caster, int32_t s, BtlOrigin at, BtlImpactSprite sprite) {
    BtlBattlerRecord* r = BtlObjectRecord(BtlEffectObject(s).Object);
    if (!r || s >= kBtlOneShotEffects) {
        BtlReportFault(BtlFault::BadArgument, "spell impact sprite: no one-shot effect object %d", s);
        return;
    }
    // The load comes from the caster's own side: the party effect table for a member, the enemy
    // table for a monster.
    const int32_t msa = caster.Side == BtlCasterSide::Party ? BtlPartyEffectMsa(caster.Slot, sprite.Load)
                                                            : BtlEnemyEffectMsa(caster.Slot, sprite.Load);
    const int32_t inst = kBtlEffectInstanceBase + s;
    SPR_SetSpriteAnime2(inst, at.X, at.Y, at.Z, msa, sprite.Sequence);
    AnimeSetFlags(inst, sprite.Flags);
    // The record keeps the position in BtlFixed form, matching the sprite just placed.
    r->PosX = BtlFixed(at.X);
    r->PosY = BtlFixed(at.Y);
    r->PosZ = BtlFixed(at.Z);
}

BtlSpellImpactStart BtlSpellImpactBeginShort(BtlSpellCaster caster, int32_t spell,
                                             std::span<const BtlTintStep> lostTint) {
    // The short forms take and link the object but show no sprite.
    return Take(caster, spell, lostTint);
}

void BtlSpellImpactEnd(const BtlRowSink& sink, bool waitSprite) {
    // The unlink row comes first, so the optional sprite wait runs after the link is released.
    sink.Row(kOpUnlink);
    if (waitSprite) sink.Row(kOpWaitEffectSprite);
    sink.Park(kOpListEnd);
}
