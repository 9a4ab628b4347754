// Effect objects: the slot finders, the sound objects, the aura release and
// the round resets of the battlers and effect objects.
#include "battle/battle_diag.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "battle/command_writer.h"
#include "engine/anime.h"
#include "engine/sound.h"

namespace {

// Effect slots 0 to kLastOneShot hold one-shot objects such as sounds. Slots kBtlOneShotEffects to
// kLastEffect are searched by the aura finders.
constexpr int32_t kLastOneShot = kBtlOneShotEffects - 1;
constexpr int32_t kLastEffect = kBtlEffectObjects - 1;

// The sound object's list.
constexpr int32_t kOpPlayChannel = 174;
// These row opcodes are written as play, wait, free and end, so the channel is freed only after
// its wait row.
constexpr int32_t kOpWaitChannel = 178;
constexpr int32_t kOpFreeChannel = 180;
constexpr int32_t kOpListEnd = 15;

// Returns the lowest slot in first..last, inclusive, whose buffer is free, else -1. A negative
// first is raised to 0, and a first past last gives -1 without any lookup. Slot k is object
// kBtlEffectObjectBase + k.
int32_t FirstFree(int32_t first, int32_t last) {
    for (int32_t k = first < 0 ? 0 : first; k <= last; ++k) {
        if (BtlObjectBuffer(kBtlEffectObjectBase + k)->Free()) return k;
    }
    return -1;
}

// row starts at 0 and BtlAppendRow advances it, so the list is written from the start of the
// slot's buffer.
void WriteSoundObject(int32_t slot, int32_t channel, int32_t loop) {
    const BtlObjectRef obj = BtlEffectObject(slot);
    int32_t row = 0;
    BtlAppendRow(obj, &row, kOpPlayChannel, {channel, loop});
    BtlAppendRow(obj, &row, kOpWaitChannel, {channel});
    BtlAppendRow(obj, &row, kOpFreeChannel, {channel});
    BtlAppendRow(obj, &row, kOpListEnd);
}

// The fields every reset object gets; the battlers' own fields come first.
void ResetScriptState(int32_t object) {
    // Battlers and effect objects share this reset. It leaves CoverTarget alone; each caller sets
    // that itself afterwards.
    BtlBattlerRecord& b = *BtlObjectRecord(object);
    b.ScriptPc = 0;
    b.ScriptVars[BtlVar::EngagedBy] = -1;
    b.ScriptVars[BtlVar::Busy] = 0;
    b.ScriptVars[BtlVar::StandPartner] = -1;
    b.ScriptVars[BtlVar::ReactPos] = -1;
    b.ScriptVars[BtlVar::WaitCount] = 0;
    b.Brightness = kBtlNeutral;
    b.Loop1Count = 0;
    b.Loop2Count = 0;
    b.LinkObj = -1;
    b.SoundCh = -1;
    BtlClearOpcodes(BtlBattleObject(object));
}

void ResetBattler(int32_t object, int32_t instance, bool keepCover) {
    BtlBattlerRecord& b = *BtlObjectRecord(object);
    // The cover target is saved before the reset and written back afterwards. keepCover therefore
    // keeps the value the battler had on entry; otherwise it becomes -1.
    const int32_t cover = b.ScriptVars[BtlVar::CoverTarget];
    b.ActKind = BtlAct::None;
    b.Guarding = 0;
    ResetScriptState(object);
    b.ScriptVars[BtlVar::CoverTarget] = keepCover ? cover : -1;
    int32_t x = 0, y = 0;
    AnimeGetPos(instance, &x, &y);
    // Positions become 16.16 fixed point: x 5 is stored as 5 << 16 = 327680. The shift runs on
    // uint32_t so a negative x does not shift a signed value; -1 is stored as -65536.
    b.PosX = static_cast<int32_t>(static_cast<uint32_t>(x) << 16);
    b.PosY = static_cast<int32_t>(static_cast<uint32_t>(y) << 16);
}

// The range is inclusive. Every object in it also loses its cover target.
void ResetEffects(int32_t first, int32_t last) {
    for (int32_t k = first; k <= last; ++k) {
        const int32_t object = kBtlEffectObjectBase + k;
        ResetScriptState(object);
        BtlObjectRecord(object)->ScriptVars[BtlVar::CoverTarget] = -1;
    }
}

// Enemies always lose their cover. Only the one-shot effect slots are reset; aura slots stay as
// they are until BtlResetAuraObjects. Every queued actor becomes -1, and position and wait return
// to 0.
void ResetRound(bool keepPartyCover) {
    for (int32_t p = 0; p < kBtlPartySlots; ++p)
        ResetBattler(kBtlPartyObjectBase + p, kBtlPartyInstanceBase + p, keepPartyCover);
    for (int32_t e = 0; e < kBtlEnemySlots; ++e)
        ResetBattler(kBtlEnemyObjectBase + e, kBtlEnemyInstanceBase + e, false);
    ResetEffects(0, kLastOneShot);
    BtlTurnQueue& q = BtlRecord().TurnQueue;
    for (int32_t& a : q.Actors) a = -1;
    q.QueuePos = 0;
    q.QueueWait = 0;
}

}  // namespace

// ---- Finders ----------------------------------------------------------------------------------

int32_t BtlEffectSlotFree() { return FirstFree(0, kLastOneShot); }
int32_t BtlEffectSlotFree2() { return FirstFree(kBtlOneShotEffects, kLastEffect); }

// n is the slot last found; a negative n searches from 0. At or past the last one-shot slot
// nothing follows, so the answer is -1.
int32_t BtlNextEffectSlotFree(int32_t n) {
    if (n >= kLastOneShot) return -1;
    return FirstFree(n + 1, kLastOneShot);
}

// The search runs from n + 1 to the last effect slot. An n below the aura block can therefore
// return a one-shot slot.
int32_t BtlNextAuraSlotFree(int32_t n) {
    if (n >= kLastEffect) return -1;
    return FirstFree(n + 1, kLastEffect);
}

// -1 marks an empty handle. The handle becomes -1 even when the lookup fails, so a repeated call
// does nothing.
void BtlReleaseAura(int32_t* id) {
    if (!id || *id == -1) return;
    const BtlObjectRef aura = BtlEffectObject(*id);
    if (aura.Object >= 0) {
        AnimeStop(kBtlEffectInstanceBase + *id);
        BtlFreeBuffer(aura);
        BtlObjectRecord(aura.Object)->ScriptPc = 0;
    } else {
        BtlReportFault(BtlFault::BadArgument, "aura object %d is no effect object", *id);
    }
    *id = -1;
}

// ---- Sound objects ------------------------------------------------------------------------------

void BtlPlaySoundObject(const char* file, int32_t loop) {
    // Nothing is written unless both a slot and a channel are found. Only a missing slot is
    // reported; a missing channel returns quietly.
    const int32_t slot = BtlEffectSlotFree();
    const int channel = SndFindFreeChannel();
    if (slot == -1 || channel == -1) {
        if (slot == -1) BtlReportFault(BtlFault::NoFreeObject, "sound object: no free effect object");
        return;
    }
    // A file that does not load still plays its (empty) channel and frees it.
    if (file) SndLoadWave(channel, file);
    WriteSoundObject(slot, channel, loop);
}

// Once a slot is found, the given channel is freed first. A null file or a failed load then leaves
// it freed, with no sound object written.
void BtlPlaySoundObjectOn(int32_t channel, const char* file, int32_t loop) {
    const int32_t slot = BtlEffectSlotFree();
    if (slot == -1) {
        BtlReportFault(BtlFault::NoFreeObject, "sound object: no free effect object");
        return;
    }
    SndFreeWave(channel);
    if (!file || SndLoadWave(channel, file) != 1) return;
    WriteSoundObject(slot, channel, loop);
}

// ---- Round resets -----------------------------------------------------------------------------

void BtlResetRound() { ResetRound(false); }
void BtlResetRoundKeepCover() { ResetRound(true); }
// Aura slots are reset on their own; the round resets never touch them.
void BtlResetAuraObjects() { ResetEffects(kBtlOneShotEffects, kLastEffect); }
