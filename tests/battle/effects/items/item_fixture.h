// The fixture of the item tests: four members on the stage, the expected
// rows of the item lists' pieces, and the technique fixture's checks of a
// whole list (its rows, the cursor left on its op 15).
#pragma once

#include <initializer_list>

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

}  // namespace itemfix
