// The battle test kit: the fixture every battle test derives from, on the
// real engine modules and the headless back end (GameTest). It opens a
// display and the sound channels, puts the test party in party slots 0 and 2
// (characters 0 and 2) and monster 0 in enemy slots 0 and 1; tests then set
// the party, characters, conditions, statuses, formation positions and enemy
// slots filled from fixture monster rows through the helpers below, inspect
// instances, channels and sprite slots directly, and build files with the
// tools' writers. Draws: support/draws.h; command lists: support/battle_rows.h.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "app/winmain.h"
#include "battle/actions/action_rows.h"
#include "battle/battle.h"
#include "battle/battle_diag.h"
#include "battle/battle_record.h"
#include "battle/battle_strings.h"
#include "battle/command_writer.h"
#include "battle/rules/monster_table.h"
#include "engine/anime.h"
#include "engine/bitmap.h"
#include "engine/display.h"
#include "engine/input.h"
#include "engine/msa.h"
#include "engine/settings.h"
#include "engine/sound.h"
#include "game/party.h"
#include "game/party_sprites.h"
#include "support/battle_rows.h"
#include "support/draws.h"
#include "support/reset.h"
#include "support/ramp_palette.h"
#include "tools/bmp_writer.h"
#include "tools/msa_writer.h"
#include "tools/pac_writer.h"
#include "tools/wave_writer.h"

namespace battlefix {

// Sprite-animation slot of the fixture file "anim.msa": sequence 0 shows an
// 8x8 cell of colour index kSpriteIndex (hot spot 0, 0) for kSeq0Frames
// frames, sequence 1 for one frame.
constexpr int kAnimSlot = 80;
constexpr int kAnimBase = 9000;
constexpr uint8_t kSpriteIndex = 9;
constexpr int kSeq0Frames = 6;

// The battle step that plays a round (the turn executor and every list).
constexpr int32_t kRoundStep = 2;
// The battle step in which the command ring opens: the battle waits for the
// round's commands.
constexpr int32_t kCommandOpenStep = 12;

inline std::vector<BmpRgb> Palette() { return RampPalette(); }

// A picture whose pixel (x, y) has index (x + 3y) % 200 + 20 (never 0).
inline BmpPicture Pattern(int w, int h) {
    BmpPicture pic = BmpMakePicture(w, h, Palette());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pic.pixels[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>((x + 3 * y) % 200 + 20);
    return pic;
}

inline BmpPicture Solid(int w, int h, uint8_t index) {
    BmpPicture pic = BmpMakePicture(w, h, Palette());
    for (auto& p : pic.pixels) p = index;
    return pic;
}

// Loads a picture into an image record as the loaders would.
inline void LoadPicture(const BmpPicture& pic, ImageRecord* image) {
    const std::vector<uint8_t> bytes = BmpBuild(pic);
    FreeImage(image);
    ASSERT_EQ(LoadBmpFromMemory(bytes.data(), bytes.size(), image), 1);
}

// A fixture monster row with only the columns the battle reads set. Starts
// neutral: every element value 10, no attack element (6), no ailment (13).
struct MonsterRow {
    int32_t v[kBtlMonsterColumns] = {};
    MonsterRow() {
        for (int el = 0; el < kBtlElementCount; ++el) v[BtlMon::Elements + el] = 10;
        v[BtlMon::AttackElement] = 6;
        v[BtlMon::AilmentKind] = 13;
    }
    MonsterRow& Col(int32_t column, int32_t value) {
        if (column >= 0 && column < kBtlMonsterColumns) v[column] = value;
        return *this;
    }
    MonsterRow& Stats(int32_t attack, int32_t defence, int32_t hit) {
        return Col(BtlMon::Attack, attack).Col(BtlMon::Defence, defence).Col(BtlMon::Hit, hit);
    }
    MonsterRow& Element(int32_t element, int32_t value) { return Col(BtlMon::Elements + element, value); }
    MonsterRow& Immune(int32_t condition) { return Col(BtlMon::ConditionImmunity + condition, 1); }
    MonsterRow& Ailment(int32_t chance, int32_t kind) {
        return Col(BtlMon::AilmentChance, chance).Col(BtlMon::AilmentKind, kind);
    }
    MonsterRow& AttackElement(int32_t element) { return Col(BtlMon::AttackElement, element); }
};

class BattleTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Prepare();
    }
    // A table test starts each case afresh: every module reset, then Prepare.
    void Restart() {
        ResetAllModules();
        Prepare();
    }
    // Everything after the module reset.
    void Prepare() {
        MainWindow = PlatCreateMainWindow(kMainWindowClass, kMainWindowClass, MainWndProc);
        ASSERT_NE(MainWindow, 0u);
        ASSERT_EQ(InitDisplay(MainWindow), 1);
        ASSERT_EQ(SndInit(MainWindow), 1);
        InputMode = INPUT_MODE_POINTER;
        KeyClear();
        InitTestParty();
        SetPartyRoster(0, kEmptyPartySlot, 2, kEmptyPartySlot);
        BtlRecord().EnemySlots[0].MonsterId = 0;
        BtlRecord().EnemySlots[1].MonsterId = 0;
        for (int e = 2; e < kBtlEnemySlots; ++e) BtlRecord().EnemySlots[e].MonsterId = -1;
    }

    // ---- Command lists -----------------------------------------------------------------------

    // Writes the rows into the object's buffer from `start` (through the writer).
    static void Write(BtlObjectRef obj, std::initializer_list<Row> rows, int start = 0) { WriteRows(obj, rows, start); }
    static BtlBattlerRecord& Rec(BtlObjectRef obj) { return *BtlObjectRecord(obj.Object); }
    static const BtlCommandBuffer& Buffer(BtlObjectRef obj) { return *BtlObjectBuffer(obj.Object); }
    static bool Free(BtlObjectRef obj) { return Buffer(obj).Free(); }
    // Effect objects `busy` hold a list (a yield); every other one is free.
    static void BusyEffects(std::initializer_list<int32_t> busy) {
        for (int32_t s = 0; s < kBtlEffectObjects; ++s) BtlClearBuffer(BtlEffectObject(s));
        for (int32_t s : busy) Write(BtlEffectObject(s), {{2}});
    }

    // The turn queue's actors up to its first -1.
    static std::vector<int32_t> Queue() {
        std::vector<int32_t> q;
        for (int32_t a : BtlRecord().TurnQueue.Actors) {
            if (a == -1) break;
            q.push_back(a);
        }
        return q;
    }

    // ---- Party and characters ----------------------------------------------------------------

    // Character ids of party slots 0-3 (kEmptyPartySlot for none).
    static void SetParty(int32_t c0, int32_t c1, int32_t c2, int32_t c3) { SetPartyRoster(c0, c1, c2, c3); }
    // Party slot `slot` stands at formation position 0-5.
    static void SetPosition(int32_t slot, int32_t position) {
        BtlRecord().MemberPosition[slot] = position;
        SetOrderSlot(position, slot);
    }
    // Characters of party slots 0-3 (-1 empty) at their formation positions;
    // every other position empty.
    static void SetPartyAt(const std::vector<int32_t>& characters, const std::vector<int32_t>& positions) {
        for (int p = 0; p < kFormationCount; ++p) SetOrderSlot(p, -1);
        int32_t c[4];
        for (int s = 0; s < 4; ++s) c[s] = characters[s] < 0 ? kEmptyPartySlot : characters[s];
        SetParty(c[0], c[1], c[2], c[3]);
        for (int s = 0; s < 4; ++s) {
            BtlRecord().MemberPosition[s] = -1;
            if (characters[s] >= 0) SetPosition(s, positions[s]);
        }
    }
    // The values the rules read: attack (weapon power + strength), defence
    // (armour power + toughness), skill, element values.
    static void SetAttack(int32_t c, int32_t v) { SetCharRecordValue(c, kStrength, v - GetWeaponPower(c)); }
    static void SetDefence(int32_t c, int32_t v) { SetCharRecordValue(c, kToughness, v - GetArmourPower(c)); }
    static void SetSkill(int32_t c, int32_t v) { SetCharRecordValue(c, kSkill, v); }
    // A character's HP, MP and SP and their maxima.
    static void SetGauges(int32_t c, int32_t hp, int32_t maxHp, int32_t mp, int32_t maxMp, int32_t sp, int32_t maxSp) {
        // Values 3, 1 (max HP, HP), 6, 4 (MP), 9, 7 (SP) of the record.
        const int32_t values[][2] = {{3, maxHp}, {1, hp}, {6, maxMp}, {4, mp}, {9, maxSp}, {7, sp}};
        for (const auto& v : values) SetCharRecordValue(c, v[0], v[1]);
    }
    static void SetElement(int32_t c, int32_t element, int32_t v) { SetElementLevel(c, element, v); }
    // Conditions: SetCharStatus / ClearCharStatus.

    // ---- Statuses ----------------------------------------------------------------------------

    static void SetStatus(int32_t slot, int32_t status, int32_t level, int32_t rounds = 1) {
        *BtlPartyStatus(slot, status) = BtlStatusEntry{level, rounds, -1, -1};
    }
    static void SetEnemyStatus(int32_t slot, int32_t status, int32_t level, int32_t rounds = 1) {
        *BtlEnemyStatus(slot, status) = BtlStatusEntry{level, rounds, -1, -1};
    }

    // ---- Enemies -----------------------------------------------------------------------------

    static void SetMonster(int32_t monster, const MonsterRow& row) { BtlMonsterStandInSetRow(monster, row.v); }
    // Enemy slots 0-5 hold these monsters (-1 empty, the rest empty) and are
    // filled from their rows as a battle start fills them (conditions clear).
    // Each monster whose files the sample holds, loaded alone into enemy slot
    // 1 in turn, and `fn(m)` called for it (with the monster in the trace);
    // returns how many there were.
    template <class Fn>
    static int ForEachSampleMonster(Fn fn) {
        int sampled = 0;
        for (int32_t m = 0; m < kBtlMonsterCount; ++m) {
            SetEnemies({-1, m});
            BtlLoadEnemyGraphics();
            if (MsaGetSlot(BtlEnemyOwnMsa(1, 0))->seqCount == 0) continue;  // not in the sample
            SCOPED_TRACE(testing::Message() << "monster " << m);
            ++sampled;
            fn(m);
        }
        return sampled;
    }
    static void SetEnemies(std::initializer_list<int32_t> monsters) {
        SetEnemies(std::span<const int32_t>(monsters.begin(), monsters.size()));
    }
    static void SetEnemies(std::span<const int32_t> monsters) {
        int e = 0;
        for (int32_t m : monsters) BtlRecord().EnemySlots[e++].MonsterId = m;
        for (; e < kBtlEnemySlots; ++e) BtlRecord().EnemySlots[e].MonsterId = -1;
        BtlResetEnemySlots();
    }
    static BtlEnemySlot& Enemy(int32_t e) { return *BtlEnemy(e); }

    // "grpdata.pac" with "anim.bmp" and "anim.msa", loaded into kAnimSlot.
    static void LoadAnim() {
        MsaWriterFile f;
        f.images = {"anim.bmp"};
        f.groups = {{MsaCell(0, 0, 8, 8, 0, 0)}};
        f.sequences = {{MsaShow(0, kSeq0Frames)}, {MsaShow(0, 1)}};
        ASSERT_TRUE(PacWriteFile("grpdata.pac", {{"anim.bmp", BmpBuild(Solid(8, 8, kSpriteIndex)), false},
                                                 {"anim.msa", MsaBuild(f), false}}));
        ASSERT_GT(MsaLoad("grpdata.pac", "anim.msa", kAnimSlot, kAnimBase), 0);
    }

    // A battle on the sample data set (written beforehand) as the cave starts
    // it: the members' battle files with their sprites where the field left
    // them, the battle pictures, the set-up, the enemies' files; from step 0.
    static void StartSampleBattle() {
        for (int32_t slot = 0; slot < kBtlPartySlots; ++slot) {
            if (GetPartyMember(slot) == kEmptyPartySlot) continue;
            LoadMemberBattleMsa(GetPartyMember(slot), slot);
            SPR_SetSpriteAnime(kBtlPartyInstanceBase + slot, 320, 240, BtlPartyBattleMsa(slot), 0);
        }
        BtlLoadUiGraphics();
        EXPECT_EQ(BtlReset(), 0);
        BtlLoadEnemyGraphics();
        BtlRecord().BattleStep = 0;
    }
    // The sample's cave battle from the clock and seed given, with the cave's
    // battle background (as the field hands the battle its map's), played
    // until it asks for its first commands. False when it does not.
    static bool StartSampleBattleAtCommands(uint32_t clock, uint32_t seed) {
        PlatHeadless::SetTime(clock);
        GameSrand(seed);
        StartSampleBattle();
        EXPECT_EQ(PacLoadBmp("mapdata.pac", "sbtl01.bmp", &BtlRecord().Background), 1);
        return PlayToCommands();
    }
    // A started battle played until it asks for its first commands (step
    // kCommandOpenStep), 600 frames at most. False when it does not.
    static bool PlayToCommands() {
        for (int f = 0; f < 600 && BtlRecord().BattleStep != kCommandOpenStep; ++f) BtlMain();
        return BtlRecord().BattleStep == kCommandOpenStep;
    }

    // ---- Settings and layouts per case ------------------------------------------------------

    // Full forms (nonzero) or short ones (0) of the battle's lists.
    static void SetAnmSkip(int32_t v) { AnmSkip = v; }
    // The enemy layout 0 or 1 (BtlPositionTable's enemy half).
    static void SetFormationIndex(int32_t layout) { BtlGlobals().FormationIndex = layout; }
    // Animation instance `instance` shown (kAnimSlot, sequence 0; LoadAnim
    // first) at (x, y, z) whole pixels.
    static void PlaceSprite(int instance, int32_t x, int32_t y, int32_t z = 0) {
        SPR_SetSpriteAnime2(instance, x, y, z, kAnimSlot, 0);
    }
    // Every present member's and enemy's sprite on its standing point.
    static void PlaceBattlersAtStands() {
        for (int32_t k = 0; k < kBtlPartySlots; ++k) {
            const int32_t p = BtlRecord().MemberPosition[k];
            if (BtlMemberPresent(k) && p >= 0 && p < kBtlFormationPositions)
                PlaceSprite(kBtlPartyInstanceBase + k, BtlPositionTable.Party[p].X, BtlPositionTable.Party[p].Y);
        }
        const int32_t layout = BtlGlobals().FormationIndex == 1 ? 1 : 0;
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
            const BtlPoint at = BtlPositionTable.Enemy[layout][e];
            if (BtlEnemyPresent(e)) PlaceSprite(kBtlEnemyInstanceBase + e, at.X, at.Y);
        }
    }

    // ---- Voices and sounds -------------------------------------------------------------------

    // The string-table entry of a character's voice buffer: a voice row names
    // it in argument 8 (compare the entry to tell the buffers apart; the
    // text a buffer holds now is BtlVoiceName).
    static int32_t VoiceEntry(int32_t character, BtlVoiceBuffer buffer = BtlVoiceBuffer::First) {
        return BtlStringBufferIndex(BtlVoiceName(character, buffer), kBtlVoiceNameSize);
    }
    // "WAV/<name>.wav": a short tone that SndLoadWave accepts as "WAV\<name>.wav".
    // A name never written fails to load.
    static void WriteWave(const char* name) {
        const PlatWaveFormat f = WavePcmFormat(1, 22050, 8);
        ASSERT_TRUE(WaveWriteFile(std::string("WAV/") + name + ".wav", WaveBuild(f, WaveTone(f, 440, 50))));
    }
    // Channels 7-15 all hold a sound (SndFindFreeChannel answers -1) / are
    // freed again.
    static void TakeFreeChannels() {
        WriteWave("taken");
        for (int ch = kSndFirstFreeSearch; ch < kSndChannelCount; ++ch) ASSERT_EQ(SndLoadWave(ch, "WAV\\taken.wav"), 1);
    }
    static void FreeChannels() {
        for (int ch = kSndFirstFreeSearch; ch < kSndChannelCount; ++ch) SndFreeWave(ch);
    }

private:
    // Values of the character record, by number.
    static constexpr int kStrength = 33, kToughness = 35, kSkill = 36;
};

// Whether sequence `seq` of slot `msa`, played once and held on instance
// `inst`, reports its end (a list waiting for the sprite goes on) within
// `frames` frames. The instance is stopped afterwards.
inline bool SequenceEndsWithin(int inst, int32_t msa, int32_t seq, int frames) {
    SPR_SetSpriteAnime(inst, 320, 240, msa, seq);
    AnimeSetFlags(inst, ANIME_END_HOLD);
    bool ended = false;
    for (int f = 0; f < frames && !ended; ++f) {
        AnimeUpdateOne(inst);
        ended = AnimeIsFinished(inst) != 0;
    }
    AnimeStop(inst);
    return ended;
}

}  // namespace battlefix
