// The round-end condition ticks (battle/rules/rules_ticks.h).
#include "battle/rules/rules_ticks.h"

#include <span>

#include "battle/actions/action_rows.h"
#include "battle/battle_diag.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "battle/battle_strings.h"
#include "battle/rules/monster_table.h"
#include "battle/rules/rules_status.h"
#include "data/monster_sprite_offsets.h"
#include "engine/pixel_format.h"
#include "engine/random.h"
#include "game/party.h"
#include "game/party_sprites.h"

namespace {

// One step of a tick, in the order the steps come: a damaging condition
// (Range > 0) draws rand() % Range + Base and shows it in digit set Style
// with its sound; a recovery (Odds > 0) ends the condition when a draw % Odds
// is 0.
struct TickStep {
    int32_t Condition;
    int32_t Range, Base, Style;
    const char* Sound;
    int32_t Odds;
};
constexpr TickStep Damage(int32_t condition, int32_t range, int32_t base, int32_t style, const char* sound) {
    return {condition, range, base, style, sound, 0};
}
constexpr TickStep Recovery(int32_t condition, int32_t odds) { return {condition, 0, 0, 0, nullptr, odds}; }
constexpr TickStep kSteps[] = {
    Damage(COND_POISON, 3, 3, 13, "WAV\\507.wav"),
    Damage(COND_SEVERE_POISON, 11, 20, 13, "WAV\\507.wav"),
    Recovery(COND_PARALYSIS, 10),
    Recovery(COND_SLEEP, 20),
    Recovery(COND_CONFUSION, 20),
    Recovery(COND_SPELLS_SEALED, 10),
    Recovery(COND_TECHS_SEALED, 10),
    Damage(COND_BURN, 6, 15, 14, "WAV\\108.wav"),
    Damage(COND_FROZEN, 6, 5, 15, "WAV\\110.wav"),
};

// The final forms' regeneration by n, the occupied enemy slots (1-6): Base
// + r1 + the sum of (r - Offset) / Divisor over the further Terms - 1
// draws, every r a fresh rand() % 21.
struct Regeneration {
    int32_t Base, Terms, Offset, Divisor;
};
constexpr Regeneration kRegeneration[kBtlEnemySlots] = {
    {450, 5, 0, 1}, {240, 4, 10, 2}, {156, 3, 10, 3}, {115, 2, 10, 4}, {90, 1, 0, 1}, {90, 1, 0, 1},
};
constexpr int32_t kRegenerationRange = 21;
constexpr int32_t kRegenerating = 120;          // the monster that heals 190-210
constexpr int32_t kRegeneratingBase = 190;
constexpr int32_t kDefencePerPart = 100;        // defence + 100 x (5 - n)
constexpr int32_t kDefenceParts = 5;
constexpr int32_t kHurtHold = 6;
constexpr int32_t kBurstPower = 600;
constexpr int32_t kBurstGrey = 192;             // light grey, per channel of 255
constexpr int32_t kBurstEmitterBase = 4;        // emitter 4 + e

enum : int32_t { kAmount, kStyle, kSlot, kSound, kEmitter, kX, kY, kColour };

constexpr BtlRowTemplate kMemberDamage[] = {
    BtlRow(144, BtlParam(kAmount), BtlParam(kStyle), 0, BtlParam(kSlot)),
    BtlRow(171, 0).WithA8(BtlParam(kSound)),
};
constexpr BtlRowTemplate kEnemyDamage[] = {
    BtlRow(141, BtlParam(kAmount), BtlParam(kStyle), 0, BtlParam(kSlot)),
    BtlRow(171, 0).WithA8(BtlParam(kSound)),
};
constexpr BtlRowTemplate kMemberBetween[] = {BtlRow(104, BtlParam(kSlot), kHurtHold), BtlRow(3, 8)};
constexpr BtlRowTemplate kEnemyBetween[] = {BtlRow(100, BtlParam(kSlot), kHurtHold), BtlRow(3, 8)};
constexpr BtlRowTemplate kMemberHurt[] = {BtlRow(102, BtlParam(kSlot))};
constexpr BtlRowTemplate kEnemyHurt[] = {BtlRow(99, BtlParam(kSlot))};
constexpr BtlRowTemplate kAfterDamage[] = {BtlRow(3, 8)};
constexpr BtlRowTemplate kBurst[] = {
    BtlRow(171, 0).WithA8(BtlText("WAV\\105.wav")),
    BtlRow(222, BtlParam(kEmitter), BtlParam(kX), BtlParam(kY), kBurstPower, 0, BtlParam(kColour), 0),
};
constexpr BtlRowTemplate kAfterBursts[] = {BtlRow(3, 40)};
constexpr BtlRowTemplate kHeal[] = {
    BtlRow(148, BtlParam(kAmount), 8, 0, BtlParam(kSlot)),
    BtlRow(171, 0).WithA8(BtlText("WAV\\123.wav")),
};
constexpr BtlRowTemplate kEnd[] = {BtlRow(15)};

// The battler a tick is for: its side's rows and its conditions.
struct Side {
    std::span<const BtlRowTemplate> DamageRows, Between, Hurt;
    bool (*Has)(int32_t slot, int32_t condition);
    void (*Recover)(int32_t slot, int32_t condition);
};
const Side kMemberSide = {
    kMemberDamage, kMemberBetween, kMemberHurt,
    [](int32_t k, int32_t c) { return GetCharStatus(GetPartyMember(k), c) != 0; },
    [](int32_t k, int32_t c) { ClearCharStatus(GetPartyMember(k), c); },
};
const Side kEnemySide = {
    kEnemyDamage, kEnemyBetween, kEnemyHurt,
    [](int32_t e, int32_t c) { return BtlEnemy(e)->Conditions[c] != 0; },
    [](int32_t e, int32_t c) {
        BtlEnemy(e)->Conditions[c] = 0;
        HideEnemyConditionMark(e, c);
    },
};

// A tick's list: the rows of a taken one-shot object from row 0, or nothing
// when none was free.
class TickList {
public:
    TickList() : effect_(BtlEffectSlotFree()), on_(BtlTakeOneShot(effect_, "condition tick")) {}
    void Rows(std::span<const BtlRowTemplate> rows, const BtlRowParams& p = {}) {
        if (on_) BtlRowSink::At(BtlEffectObject(effect_), &row_).Rows(rows, p);
    }

private:
    int32_t effect_;
    bool on_;
    int32_t row_ = 0;
};

// The damage and recovery steps; true when a damage row was written.
bool Conditions(TickList& list, const Side& side, int32_t slot) {
    bool damaged = false;
    for (const TickStep& s : kSteps) {
        if (!side.Has(slot, s.Condition)) continue;
        if (s.Odds > 0) {
            if (GameRand() % s.Odds == 0) side.Recover(slot, s.Condition);
            continue;
        }
        BtlRowParams p;
        p.Value[kAmount] = GameRand() % s.Range + s.Base;
        p.Value[kStyle] = s.Style;
        p.Value[kSlot] = slot;
        p.Value[kSound] = BtlStringIndex(s.Sound);
        if (damaged) list.Rows(side.Between, p);
        list.Rows(side.DamageRows, p);
        damaged = true;
    }
    if (damaged) {
        BtlRowParams p;
        p.Value[kSlot] = slot;
        list.Rows(side.Hurt, p);
    }
    return damaged;
}

// A heal of `amount`, at most what enemy e lacks of its full HP.
void Heal(TickList& list, int32_t e, int32_t amount) {
    const BtlEnemySlot& s = *BtlEnemy(e);
    const int64_t lack = static_cast<int64_t>(s.MaxHp) - s.Hp;
    BtlRowParams p;
    p.Value[kAmount] = static_cast<int32_t>(lack < amount ? (lack > 0 ? lack : 0) : amount);
    p.Value[kSlot] = e;
    list.Rows(kHeal, p);
}

// The light-ray bursts of the parts defeated this round, at e's casting point.
void Bursts(TickList& list, int32_t e, int32_t monster) {
    int32_t defeats = BtlGlobals().DefeatedThisRound;
    // A round removes at most every enemy once.
    if (defeats > kBtlEnemySlots) defeats = kBtlEnemySlots;
    if (defeats <= 0) return;
    const BtlPoint at = BtlEnemyStand(e);
    const BtlMonsterSpriteRow& offsets = BtlMonsterSprite(monster);
    BtlRowParams p;
    p.Value[kEmitter] = kBurstEmitterBase + e;
    p.Value[kX] = at.X + offsets.CastX;
    p.Value[kY] = at.Y + offsets.CastY;
    p.Value[kColour] = MakeColor16(kBurstGrey, kBurstGrey, kBurstGrey);
    for (int32_t i = 0; i < defeats; ++i) list.Rows(kBurst, p);
    list.Rows(kAfterBursts);
}

int32_t OccupiedSlots() {
    int32_t n = 0;
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) n += BtlEnemyPresent(e);
    return n;
}

void FinalFormParts(TickList& list, int32_t e, int32_t monster) {
    Bursts(list, e, monster);
    const int32_t n = OccupiedSlots();  // 1-6: e itself is one of them
    const Regeneration& r = kRegeneration[n - 1];
    int32_t heal = r.Base + GameRand() % kRegenerationRange;
    for (int32_t t = 1; t < r.Terms; ++t) heal += (GameRand() % kRegenerationRange - r.Offset) / r.Divisor;
    Heal(list, e, heal);
    BtlEnemy(e)->Defence = BtlMonsterValue(monster, BtlMon::Defence) + kDefencePerPart * (kDefenceParts - n);
}

}  // namespace

void BtlTickPartyConditions(int32_t k) {
    if (!BtlCheckPartySlot(k, "condition tick")) return;
    TickList list;
    Conditions(list, kMemberSide, k);
    list.Rows(kEnd);
}

void BtlTickEnemyConditions(int32_t e) {
    if (!BtlCheckEnemySlot(e, "condition tick")) return;
    const int32_t monster = BtlEnemy(e)->MonsterId;
    TickList list;
    const bool damaged = Conditions(list, kEnemySide, e);
    const bool finalForm = monster == kRegenerating || (monster >= kBtlFinalFormFirst && monster <= kBtlFinalFormLast);
    if (finalForm && damaged) list.Rows(kAfterDamage);
    if (monster == kRegenerating) {
        Heal(list, e, GameRand() % kRegenerationRange + kRegeneratingBase);
    } else if (finalForm) {
        FinalFormParts(list, e, monster);
    }
    list.Rows(kEnd);
}

void BtlTickAllConditions() {
    for (int32_t k = 0; k < kBtlPartySlots; ++k)
        if (BtlMemberPresent(k)) BtlTickPartyConditions(k);
    for (int32_t e = 0; e < kBtlEnemySlots; ++e)
        if (BtlEnemyPresent(e)) BtlTickEnemyConditions(e);
    BtlGlobals().DefeatedThisRound = 0;
}
