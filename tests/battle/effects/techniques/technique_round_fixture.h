// Whole rounds of techniques on the battle test kit, played by the real turn
// executor and interpreter: the spell tests' stage (battlers at their spots,
// one frame of the round step) with the sprite files a battle shows. The
// members' battle sets stand in an endless loop as a battle's stances do
// (a wait on the stance never ends), every other sequence plays once in a
// few frames; the enemies' own files likewise with their standing sequence
// looping; the hit sparks and the technique files exist, so that no wait on
// an animation ends early for want of a file.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "battle/effects/spells/spell_fixture.h"
#include "battle/rules/monster_table.h"
#include "game/party.h"

namespace techround {

constexpr int kSequences = 32;  // every file has this many sequences
constexpr int kSparkFiles = 12;

class TechniqueRoundTest : public spellfix::SpellTest {
protected:
    // Sprite files for every present battler and the techniques
    // `techniques` (character, index) of the members; each member's sprite
    // on its stance, each enemy's on its standing sequence.
    static void LoadBattleFiles(std::initializer_list<std::pair<int32_t, int32_t>> techniques) {
        const std::vector<uint8_t> bmp = BmpBuild(battlefix::Solid(8, 8, battlefix::kSpriteIndex));
        std::vector<PacWriterEntry> entries = {{"set.bmp", bmp, false}};
        for (int32_t loop = -1; loop < kSequences; ++loop)
            entries.push_back({"set" + std::to_string(loop + 1) + ".msa", MsaBuild(File(loop)), false});
        for (auto [c, t] : techniques) {
            char name[32];
            std::snprintf(name, sizeof name, "c_t%02d%02d0.msa", c, t);
            entries.push_back({name, MsaBuild(File(-1)), false});
        }
        ASSERT_TRUE(PacWriteFile("grpdata.pac", entries));
        int base = 9200;
        const auto load = [&](int32_t slot, int32_t loop) {
            const std::string name = "set" + std::to_string(loop + 1) + ".msa";
            const int cells = MsaLoad("grpdata.pac", name.c_str(), slot, base);
            ASSERT_GT(cells, 0);
            base += cells;
        };
        for (int32_t p = 0; p < kBtlPartySlots; ++p) {
            if (!BtlMemberPresent(p)) continue;
            load(BtlPartyBattleMsa(p), 0);
            const BtlPoint at = BtlPositionTable.Party[BtlRecord().MemberPosition[p]];
            SPR_SetSpriteAnime(kBtlPartyInstanceBase + p, at.X, at.Y, BtlPartyBattleMsa(p), 0);
        }
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
            if (!BtlEnemyPresent(e)) continue;
            const int32_t stand = BtlMonsterValue(Enemy(e).MonsterId, BtlMon::StandSeq);
            for (int32_t n = 0; n < 4; ++n) load(BtlEnemyOwnMsa(e, n), n == 0 ? stand : -1);
            int32_t x = 0, y = 0;
            BtlGetEnemySlotPos(e, &x, &y);
            SPR_SetSpriteAnime(kBtlEnemyInstanceBase + e, x, y, BtlEnemyOwnMsa(e, 0), stand);
        }
        for (int k = 0; k < kSparkFiles; ++k) load(kBtlHitSparkMsaBase + k, -1);
    }

private:
    // kSequences sequences of two shows of 2 frames; sequence `loop` (none
    // for -1) repeats them without end.
    static MsaWriterFile File(int32_t loop) {
        MsaWriterFile f;
        f.images = {"set.bmp"};
        f.groups = {{MsaCell(0, 0, 8, 8, 4, 8)}};
        for (int q = 0; q < kSequences; ++q) {
            if (q == loop) {
                f.sequences.push_back({MsaLoopStart(0), MsaShow(0, 2), MsaShow(0, 2), MsaLoopEnd()});
            } else {
                f.sequences.push_back({MsaShow(0, 2), MsaShow(0, 2)});
            }
        }
        return f;
    }
};

}  // namespace techround
