// Effect objects: the four finders and their "none", the sound objects, and
// the round resets of battlers, one-shot objects and auras.
#include "battle/rules/battle_rules.h"
#include "battle/battle_fixture.h"
#include "tools/wave_writer.h"

namespace {

using battlefix::BattleTest;
using battlefix::Row;
using battlefix::RowsAre;

class SlotsTest : public BattleTest {
protected:
    // Take puts opcode 2 in row 0 of the effect object, which is enough for every finder below to
    // count that slot as taken. An ASSERT failure here returns only from this helper, not from the
    // test.
    static void Take(int32_t effect) { ASSERT_EQ(BtlWriteRow(BtlEffectObject(effect), 0, 2), 1); }
    // Both ends are inclusive, so TakeRange(0, 4) takes five slots.
    static void TakeRange(int32_t first, int32_t last) {
        for (int32_t k = first; k <= last; ++k) Take(k);
    }
    // "WAV/<name>.wav", a short tone.
    static void WriteWave(const char* name) {
        // The file is written as "WAV/<name>.wav", while the tests later load it through the path
        // "WAV\\<name>.wav".
        const PlatWaveFormat f = WavePcmFormat(1, 22050, 8);
        ASSERT_TRUE(WaveWriteFile(std::string("WAV/") + name + ".wav", WaveBuild(f, WaveTone(f, 440, 50))));
    }
    // This counts the free one-shot slots. A result equal to kBtlOneShotEffects shows that no
    // one-shot object is still held.
    static int32_t FreeEffects() {
        int32_t n = 0;
        for (int32_t k = 0; k < kBtlOneShotEffects; ++k) n += Free(BtlEffectObject(k));
        return n;
    }
};

// With 0-4 and 6 taken, slot 5 is the lowest free slot. The Next finders search only after their
// start index, and any negative start searches from 0.
TEST_F(SlotsTest, FindersAnswerTheLowestFreeSlotOrNone) {
    TakeRange(0, 4);
    Take(6);
    EXPECT_EQ(BtlEffectSlotFree(), 5);
    EXPECT_EQ(BtlNextEffectSlotFree(5), 7) << "skips 5 even though nothing was written there";
    EXPECT_EQ(BtlNextEffectSlotFree(-1), 5);
    EXPECT_EQ(BtlNextEffectSlotFree(-40), 5);
    // 511 is the last one-shot slot, so a start of 511 or more has nothing left to answer.
    EXPECT_EQ(BtlNextEffectSlotFree(510), 511);
    EXPECT_EQ(BtlNextEffectSlotFree(511), -1);
    EXPECT_EQ(BtlNextEffectSlotFree(2000), -1);
    // The aura finder starts at 512 even though one-shot slot 5 is still free.
    EXPECT_EQ(BtlEffectSlotFree2(), 512);
    EXPECT_EQ(BtlNextAuraSlotFree(100), 101) << "below 511 an aura search may answer a one-shot slot";
    EXPECT_EQ(BtlNextAuraSlotFree(600), 601);
    // No slot lies after 1023, so the search answers -1.
    EXPECT_EQ(BtlNextAuraSlotFree(1023), -1);
    // Full ranges.
    TakeRange(0, kBtlOneShotEffects - 1);
    EXPECT_EQ(BtlEffectSlotFree(), -1);
    EXPECT_EQ(BtlNextEffectSlotFree(3), -1);
    EXPECT_EQ(BtlEffectSlotFree2(), 512) << "the aura finder never answers a one-shot slot";
    // With every one-shot slot taken, a search from 3 runs on into the aura range and reaches 512.
    EXPECT_EQ(BtlNextAuraSlotFree(3), 512);
    TakeRange(kBtlOneShotEffects, kBtlEffectObjects - 1);
    EXPECT_EQ(BtlEffectSlotFree2(), -1);
    EXPECT_EQ(BtlNextAuraSlotFree(-1), -1);
    // A list's end frees its slot again.
    BtlFreeBuffer(BtlEffectObject(300));
    BtlFreeBuffer(BtlEffectObject(900));
    EXPECT_EQ(BtlEffectSlotFree(), 300);
    // From 300 the next free slot is 900, because every slot from 301 to 899 is still taken.
    EXPECT_EQ(BtlNextAuraSlotFree(300), 900);
    EXPECT_EQ(BtlEffectSlotFree2(), 900);
}

TEST_F(SlotsTest, TheRoundResets) {
    // Party battler 1 and enemy battler 3 with their sprites and a played round.
    SPR_SetSpriteAnime(kBtlPartyInstanceBase + 1, 40, -50, 999, 0);
    SPR_SetSpriteAnime(kBtlEnemyInstanceBase + 3, 300, 120, 999, 0);
    const BtlObjectRef member = BtlPartyObject(1), enemy = BtlEnemyObject(3);
    const BtlObjectRef effect = BtlEffectObject(17), aura = BtlEffectObject(600);
    for (BtlObjectRef o : {member, enemy, effect, aura}) {
        // Each object gets opcode 30 with arguments 5, 6, 7, then opcode 2, then opcode 15, so the
        // checks can tell zeroed opcodes apart from kept arguments.
        Write(o, {{30, {5, 6, 7}}, {2}, {15}});
        BtlBattlerRecord& r = Rec(o);
        r.ActKind = BtlAct::Attack;
        r.Guarding = 1;
        r.ScriptPc = 2;
        // Each variable holds 40 + its index. The expected 58 for CoverTarget and 57 for ReactBase
        // therefore show that those are indices 18 and 17, and that they survived.
        for (int v = 0; v < kBtlScriptVarCount; ++v) r.ScriptVars[v] = 40 + v;
        r.Brightness = 7;
        r.Loop1Count = r.Loop2Count = 3;
        // Positions are held shifted left by 16 bits, as the sprite comparisons below show. The
        // value 9 << 16 makes a restored position stand out.
        r.PosX = r.PosY = r.PosZ = 9 << 16;
        r.LinkObj = 4;
        r.SoundCh = 8;
    }
    BtlRecord().TurnQueue = BtlTurnQueue{{0, 256, 512}, 2, 5};
    // This variant clears CoverTarget only on the enemy. BtlResetRound then clears the party's as
    // well.
    BtlResetRoundKeepCover();
    EXPECT_EQ(Rec(member).ScriptVars[BtlVar::CoverTarget], 58) << "the party keeps its cover target";
    EXPECT_EQ(Rec(enemy).ScriptVars[BtlVar::CoverTarget], -1);
    BtlResetRound();
    EXPECT_EQ(Rec(member).ScriptVars[BtlVar::CoverTarget], -1);

    // The one-shot effect 17 is reset like the battlers, and the aura is checked on its own below.
    for (BtlObjectRef o : {member, enemy, effect}) {
        const BtlBattlerRecord& r = Rec(o);
        EXPECT_EQ(r.ScriptPc, 0);
        EXPECT_EQ(r.ScriptVars[BtlVar::EngagedBy], -1);
        EXPECT_EQ(r.ScriptVars[BtlVar::Busy], 0);
        EXPECT_EQ(r.ScriptVars[BtlVar::StandPartner], -1);
        EXPECT_EQ(r.ScriptVars[BtlVar::ReactPos], -1);
        EXPECT_EQ(r.ScriptVars[BtlVar::CoverTarget], -1);
        EXPECT_EQ(r.ScriptVars[BtlVar::WaitCount], 0);
        EXPECT_EQ(r.ScriptVars[0], 40) << "other variables stay";
        EXPECT_EQ(r.ScriptVars[BtlVar::ReactBase], 57);
        EXPECT_EQ(r.Brightness, kBtlNeutral);
        EXPECT_EQ(r.Loop1Count, 0);
        EXPECT_EQ(r.Loop2Count, 0);
        EXPECT_EQ(r.LinkObj, -1);
        EXPECT_EQ(r.SoundCh, -1);
        EXPECT_EQ(r.PosZ, 9 << 16);
        // Only the opcodes are zeroed; the arguments stay.
        EXPECT_TRUE(RowsAre(o, 0, {{0, {5, 6, 7}}, {0}, {0}}));
    }
    // Only the party battler loses its command and guard. Its X and Y come back from its sprite,
    // 40 and -50, each shifted by 16.
    EXPECT_EQ(Rec(member).ActKind, 0);
    EXPECT_EQ(Rec(member).Guarding, 0);
    EXPECT_EQ(Rec(member).PosX, 40 << 16);
    // The -50 is shifted through uint32_t, because shifting a negative int left is not defined in
    // C++ before C++20.
    EXPECT_EQ(Rec(member).PosY, static_cast<int32_t>(static_cast<uint32_t>(-50) << 16));
    EXPECT_EQ(Rec(enemy).PosX, 300 << 16);
    EXPECT_EQ(Rec(enemy).PosY, 120 << 16);
    // An effect keeps its command, guard and position.
    EXPECT_EQ(Rec(effect).ActKind, BtlAct::Attack);
    EXPECT_EQ(Rec(effect).Guarding, 1);
    EXPECT_EQ(Rec(effect).PosX, 9 << 16);
    // Effect 17 had its opcodes zeroed by the reset and now counts as free again.
    EXPECT_EQ(FreeEffects(), kBtlOneShotEffects);
    const BtlTurnQueue& q = BtlRecord().TurnQueue;
    for (int32_t a : q.Actors) EXPECT_EQ(a, -1);
    EXPECT_EQ(q.QueuePos, 0);
    EXPECT_EQ(q.QueueWait, 0);
    // Auras are not touched by the round resets, only by their own.
    EXPECT_TRUE(RowsAre(aura, 0, {{30, {5, 6, 7}}, {2}, {15}}));
    EXPECT_EQ(Rec(aura).ScriptPc, 2);
    // Aura objects have their own reset. It zeroes the opcodes, ScriptPc and CoverTarget, but
    // leaves Guarding at 1.
    BtlResetAuraObjects();
    EXPECT_TRUE(RowsAre(aura, 0, {{0, {5, 6, 7}}, {0}, {0}}));
    EXPECT_EQ(Rec(aura).ScriptPc, 0);
    EXPECT_EQ(Rec(aura).ScriptVars[BtlVar::CoverTarget], -1);
    EXPECT_EQ(Rec(aura).Guarding, 1);
}

TEST_F(SlotsTest, SoundObjects) {
    WriteWave("028");
    // With slot 0 taken, the first sound object lands in slot 1.
    Take(0);
    BtlPlaySoundObject("WAV\\028.wav", 1);
    // The second argument of BtlPlaySoundObject (here 1) appears as the second value of opcode
    // 174. Channel 7 is the channel the call picked here.
    EXPECT_TRUE(RowsAre(BtlEffectObject(1), 0, {{174, {7, 1}}, {178, {7}}, {180, {7}}, {15}}));
    EXPECT_NE(SndChannelBuffer(7), 0u);
    // The next one takes the next channel and slot; a file that fails to load
    // still gets its rows.
    BtlPlaySoundObject("WAV\\missing.wav", 0);
    EXPECT_TRUE(RowsAre(BtlEffectObject(2), 0, {{174, {8, 0}}, {178, {8}}, {180, {8}}, {15}}));
    EXPECT_EQ(SndChannelBuffer(8), 0u);
    // A null name also gets rows. It reuses channel 8, since the failed load left that channel
    // empty.
    BtlPlaySoundObject(nullptr, 0);
    EXPECT_TRUE(RowsAre(BtlEffectObject(3), 0, {{174, {8, 0}}, {178, {8}}, {180, {8}}, {15}}));

    // On a given channel: freed first, nothing more when the load fails.
    ASSERT_EQ(SndLoadWave(12, "WAV\\028.wav"), 1);
    BtlPlaySoundObjectOn(12, "WAV\\missing.wav", 0);
    EXPECT_EQ(SndChannelBuffer(12), 0u);
    EXPECT_TRUE(Free(BtlEffectObject(4)));
    BtlPlaySoundObjectOn(12, "WAV\\028.wav", 1);
    EXPECT_NE(SndChannelBuffer(12), 0u);
    EXPECT_TRUE(RowsAre(BtlEffectObject(4), 0, {{174, {12, 1}}, {178, {12}}, {180, {12}}, {15}}));
}

TEST_F(SlotsTest, SoundObjectsWithoutAChannelOrASlotDoNothing) {
    WriteWave("028");
    // Every searched channel holds a sound.
    for (int ch = kSndFirstFreeSearch; ch < kSndChannelCount; ++ch) ASSERT_EQ(SndLoadWave(ch, "WAV\\028.wav"), 1);
    BtlPlaySoundObject("WAV\\028.wav", 0);
    EXPECT_EQ(FreeEffects(), kBtlOneShotEffects);
    for (int ch = kSndFirstFreeSearch; ch < kSndChannelCount; ++ch) SndFreeWave(ch);
    // Every one-shot object taken: no row is written and no channel loaded.
    TakeRange(0, kBtlOneShotEffects - 1);
    // The faults are cleared so that BtlLastFault reports only the call that follows.
    BtlFaultsReset();
    BtlPlaySoundObject("WAV\\028.wav", 0);
    EXPECT_EQ(BtlLastFault(), BtlFault::NoFreeObject);
    // The call fails for lack of an object, and kSndFirstFreeSearch is still answered as free, so
    // no channel was claimed.
    EXPECT_EQ(SndFindFreeChannel(), kSndFirstFreeSearch);
    ASSERT_EQ(SndLoadWave(9, "WAV\\028.wav"), 1);
    BtlPlaySoundObjectOn(9, "WAV\\028.wav", 0);
    EXPECT_NE(SndChannelBuffer(9), 0u) << "the channel is left as it was";
    // Both ends of the one-shot range still hold only Take's opcode 2, followed by an opcode 0
    // row.
    EXPECT_TRUE(RowsAre(BtlEffectObject(0), 0, {{2}, {0}}));
    EXPECT_TRUE(RowsAre(BtlEffectObject(511), 0, {{2}, {0}}));
    // Sound objects never reach into the aura range.
    EXPECT_TRUE(Free(BtlEffectObject(512)));
}

}  // namespace
