// The rewards of a victory and the battle result record: its clearing, the
// drop roll of each defeated enemy, and the reward step that pays the
// experience, money and dropped items and fills the record the result window
// reads.
#include "battle/actions/action_rows.h"
#include "battle/battle_builders.h"
#include "battle/battle_diag.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "engine/random.h"
#include "game/party.h"

namespace {

constexpr int32_t kNoItem = -1;
constexpr int32_t kDropPairs = 2;
constexpr int32_t kLevelUpMarker = 0;
constexpr const char* kLevelUpSound = "WAV\\132.wav";

// The distinct items of a victory with their counts, in the order found.
struct Found {
    int32_t id[kBtlResultItems];
    int32_t count[kBtlResultItems];
    int n = 0;

    void Add(int32_t item) {
        for (int i = 0; i < n; ++i) {
            if (id[i] != item) continue;
            ++count[i];
            return;
        }
        if (n == kBtlResultItems) return;  // six slots drop at most six kinds
        id[n] = item;
        count[n++] = 1;
    }
};

// Every member still standing gains the whole experience; each result and
// what it taught go into the record.
bool PayExperience(BtlResultRecord& r, BtlResultWords& w) {
    bool levelled = false;
    for (int32_t k = 0; k < kBtlPartySlots; ++k) {
        const int32_t c = GetPartyMember(k);
        w.MemberLearned[k] = 0;
        w.MemberResult[k] = BtlMemberPresent(k) && !GetCharStatus(c, COND_KNOCKED_OUT)
                                ? AddExperience(c, r.Experience, &w.MemberLearned[k])
                                : LEVELUP_NONE;
    }
    for (int32_t k = 0; k < kBtlPartySlots; ++k) {
        if (w.MemberResult[k] == LEVELUP_NONE) continue;
        const BtlPoint at = BtlMemberStand(k);
        BtlBuilderTable().Marker(at.X, at.Y, kLevelUpMarker);
        levelled = true;
    }
    return levelled;
}

// The dropped items into the stock, one each, but none past a stock of 999;
// then the record's list holds the distinct items in ascending order with
// their counts.
void PayItems(BtlResultRecord& r) {
    Found found;
    for (int32_t j = 0; j < kBtlEnemySlots; ++j) {
        const int32_t id = r.Items[j];
        if (id == kNoItem) continue;
        if (id < 0 || id >= kStockItemCount) {
            BtlReportFault(BtlFault::BadArgument, "rewards: enemy slot %d dropped item %d, which does not exist", j, id);
            continue;
        }
        if (GetItemCount(id) >= kItemCountCap) continue;
        AddItemCount(id, 1);
        found.Add(id);
    }
    bool taken[kBtlResultItems] = {};
    for (int i = 0; i < kBtlResultItems; ++i) {
        int best = -1;
        for (int k = 0; k < found.n; ++k) {
            if (!taken[k] && (best == -1 || found.id[k] < found.id[best])) best = k;
        }
        r.Items[i] = best == -1 ? kNoItem : found.id[best];
        r.Counts[i] = best == -1 ? 0 : found.count[best];
        if (best != -1) taken[best] = true;
    }
}

}  // namespace

void BtlClearResult() {
    BtlResultRecord& r = BtlGlobals().Result;
    r.Money = 0;
    r.Experience = 0;
    for (int32_t& i : r.Items) i = kNoItem;
}

void BtlRollDrop(int32_t e) {
    const BtlEnemySlot* s = BtlEnemy(e);
    if (!s) {
        BtlReportFault(BtlFault::BadArgument, "drop roll: enemy slot %d does not exist", e);
        return;
    }
    for (int32_t pair = 0; pair < kDropPairs; ++pair) {
        const int32_t chance = s->Drops[2 * pair];
        if (chance == 0) continue;
        if (GameRand() % 100 < chance) {
            BtlGlobals().Result.Items[e] = s->Drops[2 * pair + 1];
            return;
        }
    }
}

void BtlGiveRewards() {
    BtlBattleGlobals& g = BtlGlobals();
    if (PayExperience(g.Result, g.ResultWords)) BtlPlaySoundObject(kLevelUpSound, 0);
    AddMoney(g.Result.Money);
    PayItems(g.Result);
}
