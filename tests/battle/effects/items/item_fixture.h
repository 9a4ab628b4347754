// The fixture of the item tests: four members on the stage, the expected
// rows of the item lists' pieces, and the technique fixture's checks of a
// whole list (its rows, the cursor left on its op 15).
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "battle/battle_interp.h"
#include "battle/effects/item_effects.h"

#include "battle/actions/cover_dash.h"
#include "battle/effects/items/item_dispatch.h"
#include "battle/effects/techniques/technique_fixture.h"

namespace itemfix {

using battlefix::Row;
using battlefix::Rows;

constexpr int32_t kFx = 65536;
// Party slots 0-3 hold characters 0-3 at formation positions 0, 1, 3, 4.
constexpr int32_t kPositions[4] = {0, 1, 3, 4};

inline Rows End() { return {{18, {0}}, {9}, {15}}; }
// Rows 2-10 of the model list with its result and releases.
inline Rows ModelTail(int32_t result, int32_t item, int32_t code, const Rows& releases) {
    return Rows{{18, {16}}, {3, {10}}, {result, {item, code}}, {132, {item, code}}, {36}} + releases + End();
}
// A short list: result, impact, yield, wait, releases, end.
inline Rows ShortList(int32_t result, int32_t item, int32_t code, const Rows& releases) {
    return Rows{{result, {item, code}}, {132, {item, code}}, {2}, {36}} + releases + End();
}
inline Rows EntryReleases(int n) {
    Rows r;
    for (int i = 0; i < n; ++i) r.push_back({68, {i}});
    return r;
}

class ItemTest : public techfix::TechniqueTest {
protected:
    void SetUp() override {
        TechniqueTest::SetUp();
        StageParty();
    }
    // Characters 0-3 in party slots 0-3, each at 50 of 200 HP, on its own
    // slot (CoverTarget -1), unmarked; the full forms.
    static void StageParty() {
        SetPartyAt({0, 1, 2, 3}, {kPositions[0], kPositions[1], kPositions[2], kPositions[3]});
        for (int32_t s = 0; s < kBtlPartySlots; ++s) {
            Gauges(s, 50, 200);
            BtlBattlerRecord& r = Rec(BtlPartyObject(s));
            r.ScriptVars[BtlVar::CoverTarget] = -1;
            r.ScriptVars[BtlVar::EngagedBy] = -1;
            r.LinkObj = -1;
            List(s, {});
        }
        SetAnmSkip(1);
    }
    // Character c's HP of max HP, MP of max MP, SP of max SP (record values
    // 1-9).
    static void Gauges(int32_t c, int32_t hp, int32_t maxHp, int32_t mp = 10, int32_t maxMp = 100, int32_t sp = 10,
                       int32_t maxSp = 100) {
        const int32_t v[][2] = {{3, maxHp}, {1, hp}, {6, maxMp}, {4, mp}, {9, maxSp}, {7, sp}};
        for (const auto& kv : v) SetCharRecordValue(c, kv[0], kv[1]);
    }
    // "grpdata.pac" with the animations the full item lists load under
    // their names (`names`): the fixture's picture, sequence 0 for
    // kSeq0Frames frames, sequences 1-4 for three.
    static void WriteItemAnimes(std::initializer_list<const char*> names) {
        MsaWriterFile f;
        f.images = {"anim.bmp"};
        f.groups = {{MsaCell(0, 0, 8, 8, 0, 0)}};
        f.sequences = {{MsaShow(0, battlefix::kSeq0Frames)}};
        for (int q = 1; q < 5; ++q) f.sequences.push_back({MsaShow(0, 3)});
        std::vector<PacWriterEntry> entries = {{"anim.bmp", BmpBuild(battlefix::Solid(8, 8, 9)), false}};
        for (const char* name : names) entries.push_back({name, MsaBuild(f), false});
        ASSERT_TRUE(PacWriteFile("grpdata.pac", entries));
    }
    // Party slot `user` uses `item` on `code`: its target list `listed`
    // (enemy slots when `enemies`, else members), each marked by the user
    // as the turn executor marks them, its list written at row 0; then every
    // battler and effect object runs until the user's list and every effect
    // object have ended. Returns the frames run (at most `most`); *waited
    // tells whether the user stood on its op 36 while its impact was linked.
    static int Play(int32_t user, int32_t item, int32_t code, const std::vector<int32_t>& listed, bool enemies,
                    bool* waited = nullptr, int most = 600) {
        int32_t* v = Rec(BtlPartyObject(user)).ScriptVars;
        for (int i = 0; i <= BtlVar::TargetListEnd; ++i) v[BtlVar::TargetList + i] = -1;
        for (int32_t e = 0; e < kBtlEnemySlots; ++e) Rec(BtlEnemyObject(e)).ScriptVars[BtlVar::EngagedBy] = -1;
        for (size_t i = 0; i < listed.size(); ++i) {
            const int32_t t = listed[i];
            v[BtlVar::TargetList + static_cast<int>(i)] = t;
            if (enemies) {
                Rec(BtlEnemyObject(t)).ScriptVars[BtlVar::EngagedBy] = user;
            } else if (t != user) {
                Rec(BtlPartyObject(t)).ScriptVars[BtlVar::EngagedBy] = kBtlSameSideMark + user;
            }
        }
        v[BtlVar::Busy] = 1;
        BusyEffects({});
        BtlClearBuffer(BtlPartyObject(user));
        Rec(BtlPartyObject(user)).ScriptPc = 0;
        int32_t cursor = 0;
        BtlItemAction(user, item, code, &cursor);
        int frames = 0;
        if (waited) *waited = false;
        while (frames < most && (!Free(BtlPartyObject(user)) || !BtlEffectsIdle())) {
            const BtlBattlerRecord& u = Rec(BtlPartyObject(user));
            const bool linked = u.LinkObj >= 0 && Rec(BtlEffectObject(u.LinkObj)).LinkObj == user;
            if (waited && linked && Buffer(BtlPartyObject(user)).Row(u.ScriptPc).Opcode == 36) *waited = true;
            BtlRunScripts();
            AnimeUpdate();
            PlatHeadless::AdvanceTime(34);
            ++frames;
        }
        return frames;
    }
    // After a play: the user is done and unlinked, no mark is left on a
    // member or an enemy.
    static void ExpectItemEnded(int32_t user, int frames, int most = 600) {
        EXPECT_LT(frames, most) << "the lists end";
        EXPECT_TRUE(Free(BtlPartyObject(user)));
        EXPECT_EQ(Rec(BtlEffectObject(0)).LinkObj, -1) << "the impact let its user go on";
        const BtlBattlerRecord& u = Rec(BtlPartyObject(user));
        EXPECT_EQ(u.ScriptVars[BtlVar::Busy], 0);
        EXPECT_EQ(u.ActKind, BtlAct::Finished);
        for (int32_t s = 0; s < kBtlPartySlots; ++s)
            EXPECT_EQ(Rec(BtlPartyObject(s)).ScriptVars[BtlVar::EngagedBy], -1) << "slot " << s;
        for (int32_t e = 0; e < kBtlEnemySlots; ++e)
            EXPECT_EQ(Rec(BtlEnemyObject(e)).ScriptVars[BtlVar::EngagedBy], -1) << "enemy " << e;
    }
    // Member `slot` lies beside enemy e (its CoverTarget).
    static void Away(int32_t slot, int32_t e) {
        Rec(BtlPartyObject(slot)).ScriptVars[BtlVar::CoverTarget] = e;
    }
    // The rescuer's rows of a cover dash (n 0) or a revive dash, collected
    // whole (the fetched member's list is written too).
    static Rows DashRows(int32_t rescuer, int32_t member, int32_t n) {
        BtlScript s;
        BtlScriptBegin(&s);
        BtlReviveDash(BtlRowSink::Into(&s), rescuer, member, n);
        Rows r;
        for (int32_t i = 0; i < s.Count; ++i) {
            const BtlCommand& c = s.Rows[i];
            r.push_back({c.Opcode, std::vector<int32_t>(c.Args, c.Args + kBtlCommandArgs)});
        }
        return r;
    }
};

// The impact fixture: party slot 0 uses the items, its sprite at (300, 200)
// and its effect animation slot holding the fixture's file; every battler's
// sprite on its standing point; every effect object free.
constexpr int32_t kUser = 0;
constexpr BtlPoint kUserSprite{300, 200};
// The member the one-member items aim at: slot 2, on formation position 3.
constexpr int32_t kTarget = 2;
constexpr BtlPoint kTargetStand{440, 396};
inline const Row kRecovery = {171, {0}, "WAV\\123.wav"};
inline const Rows kUnlink = {{17}, {15}};

class ItemImpactTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        LoadAnim();
        ASSERT_GT(MsaLoad("grpdata.pac", "anim.msa", BtlPartyEffectMsa(kUser, 0), battlefix::kAnimBase + 100), 0);
        PlaceBattlersAtStands();
        PlaceSprite(kBtlPartyInstanceBase + kUser, kUserSprite.X, kUserSprite.Y);
        BusyEffects({});
    }
    // The impact of `item` on `code`; its list (effect object 0) against
    // `rows`, linked both ways.
    static testing::AssertionResult Impact(int32_t item, int32_t code, const Rows& rows) {
        BusyEffects({});
        Rec(BtlPartyObject(kUser)).LinkObj = -1;
        BtlItemImpact(kUser, item, code);
        if (Rec(BtlPartyObject(kUser)).LinkObj != 0 || Rec(BtlEffectObject(0)).LinkObj != kUser)
            return testing::AssertionFailure() << "not linked both ways: user " << Rec(BtlPartyObject(kUser)).LinkObj;
        return battlefix::RowsAre(BtlEffectObject(0), 0, std::span<const Row>(rows));
    }
};

}  // namespace itemfix
