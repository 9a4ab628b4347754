/*
 * Keeps the table of animation instances, and the calls that start, stop, move, restyle, copy and
 * query them; the interpreter steps them through the accessors defined here. Each record in
 * g_sprAnime sits beside a bitmap of used-and-visible instances and a per-instance wait record.
 * Every write of used or visible must be followed by AnimeSyncLive, so that AnimeNextLive, which
 * the update walks, stays in step. Starting and changing sequence or slot go through Restart,
 * which zeroes the counter, index, loop depth and wait record together.
 */
#include "engine/anime.h"

#include <cstring>

#include "engine/anime_internal.h"
#include "engine/debug.h"
#include "engine/display.h"
#include "engine/graphic.h"
#include "engine/msa.h"

namespace {

// The "SprAnime" table.
struct SprAnimeTable {
    AnimeInstance inst[kAnimeInstanceCount];
    // Bit i: instance i is used and visible, the ones an update steps. Kept
    // beside the table so that a frame's update reads 320 bytes instead of
    // every instance's record (each a cache line or two, gone by the next
    // frame); every write of used or visible goes through AnimeSyncLive.
    uint64_t live[kAnimeInstanceCount / 64];
    // The wait record of each one-shot or held play (AnimeWaitRecord),
    // beside the records for the same reason.
    uint16_t wait[kAnimeInstanceCount];
};
// One bit per instance in 64-bit words: a count that is not a multiple of 64 would leave the last
// instances without a bit.
static_assert(kAnimeInstanceCount % 64 == 0);

// The single zero-initialised table; AnimeReset replaces it wholesale and AnimeInitTable clears
// only used, live and wait.
SprAnimeTable g_sprAnime{};

// The record of a used instance, or null (out of range or free).
AnimeInstance* Used(int inst) {
    AnimeInstance* a = AnimeMutable(inst);
    return a && a->used ? a : nullptr;
}

// Clamps a damaged count, for example from copied state, to 0..16 so that stopping never deletes
// another instance's sprites: 20 gives 16 and -3 gives 0.
int SpritesInUse(const AnimeInstance& a) {
    if (a.spritesInUse < 0) return 0;
    return a.spritesInUse > kAnimeSpritesPerInstance ? kAnimeSpritesPerInstance : a.spritesInUse;
}

// The wait slot comes from the record's position in the table, so a must be one of
// g_sprAnime.inst. Flags, including the finished bit, are left for the caller to handle.
void Restart(AnimeInstance& a) {
    a.counter = 0;
    a.index = 0;
    a.loopDepth = 0;
    g_sprAnime.wait[&a - g_sprAnime.inst] = 0;
}

void Start(int inst, int x, int y, int z, bool withZ, int msa, int seq) {
    AnimeInstance* a = AnimeMutable(inst);
    if (!a) return;
    if (MsaGetSeqCount(msa) == 0) DebugMessage(MainWindow, "アニメーションデータがロードされていません。(id%d)", inst);
    if (!a->used) {
        a->drawMode = 0;
        a->r = a->g = a->b = kBrightNeutral;
        a->priority = kBrightNeutral;
        std::memset(a->levels, kBrightNeutral, sizeof a->levels);
        // Without a z argument a fresh instance starts at height 0.
        a->z = static_cast<int16_t>(withZ ? z : 0);
    } else {
        // A second start keeps the look (draw mode, brightness, priority, levels)
        // and, without a z argument, the height.
        if (withZ)
            DebugMessage(MainWindow, "アニメーションスプライトの二重定義です。(SPR_SetSpriteAnime2:%d)", inst);
        else
            DebugMessage(MainWindow, "アニメーションスプライトの二重定義です。(SPR_SetSpriteAnime:%d)", inst);
        if (withZ) a->z = static_cast<int16_t>(z);
    }
    a->used = 1;
    a->flags = ANIME_END_LOOP;
    a->visible = 1;
    // Must come after both used and visible are written, since the live bit is their conjunction.
    AnimeSyncLive(inst);
    a->x = static_cast<int16_t>(x);
    a->y = static_cast<int16_t>(y);
    a->msa = static_cast<int16_t>(msa);
    a->seq = static_cast<int16_t>(seq);
    Restart(*a);
    // The first update removes all 16 owned sprites before it registers any.
    a->spritesInUse = kAnimeSpritesPerInstance;
}

// Values are truncated to a byte: 300 stores 44. traceName only labels the trace line for a free
// instance.
void SetBright(int inst, int r, int g, int b, const char* traceName) {
    AnimeInstance* a = AnimeMutable(inst);
    if (!a) return;
    if (!a->used) {
        DebugPrint("スプライトアニメーションが未定義です。(%s:%d)\n", traceName, inst);
        return;
    }
    a->r = static_cast<uint8_t>(r);
    a->g = static_cast<uint8_t>(g);
    a->b = static_cast<uint8_t>(b);
}

// The command at the instance's index, or null.
const MsaCommand* CurrentCommand(const AnimeInstance& a) { return MsaGetCommand(a.msa, a.seq, a.index); }

// Priority, levels, scale and the loopStart and loopCount arrays are not copied. The target gets
// the source's loop depth over its own loop stack, which the interpreter answers with a stack
// error and moves on.
void Copy(int dst, int src, bool look) {
    AnimeInstance* d = AnimeMutable(dst);
    const AnimeInstance* s = AnimeMutable(src);
    if (!d || !s || d == s) return;
    if (!s->used) {
        // The target's sprites stay registered; the caller removes them.
        d->used = 0;
        AnimeSyncLive(dst);
        return;
    }
    d->visible = s->visible;
    d->x = s->x;
    d->y = s->y;
    d->z = s->z;
    d->msa = s->msa;
    d->seq = s->seq;
    d->counter = s->counter;
    d->index = s->index;
    d->loopDepth = s->loopDepth;
    d->spritesInUse = s->spritesInUse;
    // The target continues the source's wait count and at-end mark instead of starting a fresh
    // wait.
    g_sprAnime.wait[dst] = g_sprAnime.wait[src];
    if (look) {
        d->drawMode = s->drawMode;
        d->r = s->r;
        d->g = s->g;
        d->b = s->b;
    } else {
        d->flags = s->flags;
    }
    d->used = 1;
    AnimeSyncLive(dst);
}

}  // namespace

// The only range check for most entry points; every other accessor goes through it.
AnimeInstance* AnimeMutable(int inst) {
    if (inst < 0 || inst >= kAnimeInstanceCount) return nullptr;
    return &g_sprAnime.inst[inst];
}

const AnimeInstance* AnimeGetInstance(int inst) { return AnimeMutable(inst); }

// Example: instance 130 is bit 2 of word 2. The bit is set only while both used and visible are
// nonzero.
void AnimeSyncLive(int inst) {
    const AnimeInstance* a = AnimeMutable(inst);
    if (!a) return;
    const uint64_t bit = uint64_t{1} << (inst % 64);
    uint64_t& word = g_sprAnime.live[inst / 64];
    word = a->used && a->visible ? word | bit : word & ~bit;
}

// No range check, unlike AnimeMutable; indexing outside 0..2559 is outside the array.
uint16_t& AnimeWaitRecord(int inst) { return g_sprAnime.wait[inst]; }

// Scans word by word and returns the lowest set bit at or after from. A from past the table skips
// the loop and returns kAnimeInstanceCount.
int AnimeNextLive(int from) {
    if (from < 0) from = 0;
    for (int w = from / 64; w < kAnimeInstanceCount / 64; ++w) {
        uint64_t bits = g_sprAnime.live[w];
        // Clears the bits below from in its own word: from 70 is word 1 with bits 0..5 masked.
        // from % 64 stays within 0..63, so the shift is defined.
        if (w == from / 64) bits &= ~uint64_t{0} << (from % 64);
        if (bits) return w * 64 + __builtin_ctzll(bits);
    }
    return kAnimeInstanceCount;
}

void AnimeReset() { g_sprAnime = SprAnimeTable{}; }

void SPR_SetSpriteAnime(int inst, int x, int y, int msa, int seq) { Start(inst, x, y, 0, false, msa, seq); }

void SPR_SetSpriteAnime2(int inst, int x, int y, int z, int msa, int seq) { Start(inst, x, y, z, true, msa, seq); }

// Clears used before removing sprites, so the live bit drops even though visible stays as it was.
// Only the count the last show registered is deleted.
void AnimeStop(int inst) {
    AnimeInstance* a = Used(inst);
    if (!a) return;
    a->used = 0;
    AnimeSyncLive(inst);
    const int n = SpritesInUse(*a);
    for (int k = 0; k < n; ++k) DeleteSprite(inst * kAnimeSpritesPerInstance + k);
}

void AnimeStopAll() {
    for (int i = 0; i < kAnimeInstanceCount; ++i) AnimeStop(i);
}

void AnimeStopMsa(int msa) {
    for (int i = 0; i < kAnimeInstanceCount; ++i)
        if (g_sprAnime.inst[i].used && g_sprAnime.inst[i].msa == msa) AnimeStop(i);
}

// Leaves every other field as it was; the next Start re-initialises the look, because used reads
// 0.
void AnimeInitTable() {
    for (AnimeInstance& a : g_sprAnime.inst) a.used = 0;
    for (uint64_t& word : g_sprAnime.live) word = 0;
    for (uint16_t& wait : g_sprAnime.wait) wait = 0;
}

void AnimeSetPos(int inst, int x, int y) {
    if (AnimeInstance* a = Used(inst)) {
        a->x = static_cast<int16_t>(x);
        a->y = static_cast<int16_t>(y);
    }
}

void AnimeSetZ(int inst, int z) {
    if (AnimeInstance* a = Used(inst)) a->z = static_cast<int16_t>(z);
}

void AnimeSetPosZ(int inst, int x, int y, int z) {
    AnimeSetPos(inst, x, y);
    AnimeSetZ(inst, z);
}

// The early return for the same sequence also keeps the finished flag and the position in the
// sequence.
void AnimeSetSeq(int inst, int seq) {
    AnimeInstance* a = Used(inst);
    if (!a || a->seq == seq) return;
    a->seq = static_cast<int16_t>(seq);
    Restart(*a);
    a->flags &= ~ANIME_FINISHED;
}

void AnimeSetPosSeq(int inst, int x, int y, int seq) {
    AnimeSetPos(inst, x, y);
    AnimeSetSeq(inst, seq);
}

void AnimeSetPosZSeq(int inst, int x, int y, int z, int seq) {
    AnimeSetPosZ(inst, x, y, z);
    AnimeSetSeq(inst, seq);
}

// Always restarts, even for the sequence already playing; the finished bit survives only if the
// caller's flags include it.
void AnimeSetSeqFlags(int inst, int seq, int flags) {
    AnimeInstance* a = Used(inst);
    if (!a) return;
    a->seq = static_cast<int16_t>(seq);
    a->flags = static_cast<int16_t>(flags);
    Restart(*a);
}

// Unlike AnimeSetSeq, the finished flag is left set; the next step clears it before testing again.
void AnimeSetMsa(int inst, int msa) {
    AnimeInstance* a = Used(inst);
    if (!a || a->msa == msa) return;
    a->msa = static_cast<int16_t>(msa);
    Restart(*a);
}

void AnimeGetPos(int inst, int32_t* x, int32_t* y) { AnimeGetPosZSeq(inst, x, y, nullptr, nullptr); }

void AnimeGetPosZ(int inst, int32_t* x, int32_t* y, int32_t* z) { AnimeGetPosZSeq(inst, x, y, z, nullptr); }

void AnimeGetPosSeq(int inst, int32_t* x, int32_t* y, int32_t* seq) { AnimeGetPosZSeq(inst, x, y, nullptr, seq); }

void AnimeGetPosZSeq(int inst, int32_t* x, int32_t* y, int32_t* z, int32_t* seq) {
    const AnimeInstance* a = Used(inst);
    if (!a) return;
    if (x) *x = a->x;
    if (y) *y = a->y;
    if (z) *z = a->z;
    if (seq) *seq = a->seq;
}

// Unlike the position getters, a free instance writes -1 instead of leaving the output unchanged.
int AnimeGetSeq(int inst, int32_t* seq) {
    const AnimeInstance* a = AnimeMutable(inst);
    if (!a) return 0;
    const int value = a->used ? a->seq : -1;
    if (seq) *seq = value;
    return value;
}

void AnimeSetFlags(int inst, int flags) {
    AnimeInstance* a = Used(inst);
    if (!a) return;
    // A play turned into a one-shot or held one (or back) counts its wait from here.
    if ((a->flags ^ flags) & ANIME_END_MASK) g_sprAnime.wait[inst] = 0;
    a->flags = static_cast<int16_t>(flags);
}

int AnimeGetFlags(int inst, int32_t* flags) {
    const AnimeInstance* a = Used(inst);
    if (!a) return 0;
    if (flags) *flags = a->flags;
    return a->flags;
}

void AnimePause(int inst) {
    if (AnimeInstance* a = Used(inst)) a->flags |= ANIME_PAUSED;
}

void AnimeResume(int inst) {
    if (AnimeInstance* a = Used(inst)) a->flags &= ~ANIME_PAUSED;
}

void AnimePauseAll() {
    for (int i = 0; i < kAnimeInstanceCount; ++i) AnimePause(i);
}

void AnimeResumeAll() {
    for (int i = 0; i < kAnimeInstanceCount; ++i) AnimeResume(i);
}

void AnimeSetFast(int inst, int on) {
    AnimeInstance* a = Used(inst);
    if (!a) return;
    if (on)
        a->flags |= ANIME_FAST;
    else
        a->flags &= ~ANIME_FAST;
}

// Out of range gives 0 but a free instance gives 1, so a wait on a stopped instance ends.
int AnimeIsFinished(int inst) {
    const AnimeInstance* a = AnimeMutable(inst);
    if (!a) return 0;
    if (!a->used) return 1;
    return (a->flags & ANIME_FINISHED) ? 1 : 0;
}

void AnimeSetPriority(int inst, int value) {
    if (AnimeInstance* a = Used(inst)) a->priority = static_cast<uint8_t>(value);
}

void AnimeSetSpriteLevel(int inst, int value) {
    // The value is truncated to one byte and written to all 16 levels.
    if (AnimeInstance* a = Used(inst)) std::memset(a->levels, static_cast<uint8_t>(value), sizeof a->levels);
}

void SPR_SetSpriteAnimeBright(int inst, int value) {
    SetBright(inst, value, value, value, "SPR_SetSpriteAnimeBright");
}

void SPR_SetSpriteAnimeBright2(int inst, int r, int g, int b) { SetBright(inst, r, g, b, "SPR_SetSpriteAnimeBright2"); }

// Goes through the traced setter, so each free instance adds a line to the debug trace.
void AnimeSetBrightAll(int value) {
    for (int i = 0; i < kAnimeInstanceCount; ++i) SPR_SetSpriteAnimeBright(i, value);
}

void AnimeSetDrawMode(int inst, int mode) {
    if (AnimeInstance* a = Used(inst)) a->drawMode = static_cast<int16_t>(mode);
}

int AnimeGetDrawMode(int inst) {
    const AnimeInstance* a = Used(inst);
    return a ? a->drawMode : 0;
}

void AnimeSetScale(int inst, int scaleX, int scaleY) {
    if (AnimeInstance* a = Used(inst)) {
        a->scaleX = scaleX;
        a->scaleY = scaleY;
    }
}

// Touches all 16 owned sprites, not just the ones in use, so sprites registered later inherit
// nothing from this call.
void AnimeShow(int inst, int visible) {
    AnimeInstance* a = Used(inst);
    if (!a) return;
    a->visible = static_cast<int16_t>(visible);
    AnimeSyncLive(inst);
    for (int k = 0; k < kAnimeSpritesPerInstance; ++k) SetSpriteVisible(inst * kAnimeSpritesPerInstance + k, visible);
}

void AnimeShowAll(int visible) {
    for (int i = 0; i < kAnimeInstanceCount; ++i) AnimeShow(i, visible);
}

void AnimeCopy(int dst, int src) { Copy(dst, src, false); }

void AnimeCopyLook(int dst, int src) { Copy(dst, src, true); }

// k is not range-checked; a k outside 0..15 names another instance's sprite.
int AnimeSpriteIndex(int inst, int k) {
    const AnimeInstance* a = AnimeMutable(inst);
    if (!a) return 0;
    return a->used ? inst * kAnimeSpritesPerInstance + k : -1;
}

int AnimeGetCellCount(int inst) {
    const AnimeInstance* a = Used(inst);
    return a ? MsaGetGroupCellCount(a->msa, a->seq, a->index) : 0;
}

// Takes the first cell whose graphic is missing or has none of the three blend flags. With cells
// flagged Add then none, it returns the second. An empty group leaves 0, and when every cell is
// flagged it returns the last one tried.
int AnimeGetDrawnCell(int inst, int32_t* cell) {
    const AnimeInstance* a = AnimeMutable(inst);
    if (!a) return 0;
    int value = -1;
    if (a->used) {
        const int n = MsaGetGroupCellCount(a->msa, a->seq, a->index);
        value = 0;
        for (int j = 0; j < n; ++j) {
            value = MsaGetGroupCellGraphic(a->msa, a->seq, a->index, j);
            const GraphicEntry* e = GrpGraphic(value);
            if (!e || !(e->flags & (kCellFlagHalf | kCellFlagAdd | kCellFlagSubtract))) break;
        }
    }
    if (cell) *cell = value;
    return value;
}

// A free instance writes 0, 0 rather than leaving the outputs, unlike the position getters; out of
// range writes nothing.
void AnimeGetCmdOffset(int inst, int32_t* x, int32_t* y) {
    const AnimeInstance* a = AnimeMutable(inst);
    if (!a) return;
    int32_t ox = 0, oy = 0;
    if (a->used) {
        if (const MsaCommand* c = CurrentCommand(*a)) {
            ox = c->offsetX;
            oy = c->offsetY;
        }
    }
    if (x) *x = ox;
    if (y) *y = oy;
}
