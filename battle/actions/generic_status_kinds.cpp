// Generic effect kinds 35-53 and 65: the per-target halves of the spells,
// techniques and items that put a condition or a battle status on one
// battler, the glows of lasting statuses (the barrier auras 42, 43, 46 and
// the fading copies 38, 65 that a status's aura spawns every frame), the
// pieces of the joint techniques (44, 45), the revival (47), the paralysing
// item (48) and the scatter shot (49). Each decides its outcome while it
// builds (the roll, the immunity, the amounts) and its list shows and
// applies it; a selector kind writes the same decided rows into both forms.
//
// Opcodes of the rows besides those of the other generic kinds: 24 own
// sequence once; 43 at a battler's point; 58 brightness triple onto the
// sprite; 98 enemy hurt reaction; 106 stance tail of a knocked-out member;
// 135 marker 4 and HP 0; 149/151/152 MP, SP, revival with a number; 153 cure
// conditions 0-9; 156/157 condition on an enemy / a member; 161-164 set and
// end party / enemy status entries; 167/168 marker over an enemy / a member;
// 222 ray burst; 244 jump; 247 follow an animation instance.
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <span>

#include "battle/actions/generic_kinds.h"
#include "battle/actions/battle_actions.h"
#include "battle/battle_diag.h"
#include "battle/battle_op_args.h"
#include "battle/battle_record.h"
#include "battle/rules/monster_table.h"
#include "engine/anime.h"
#include "engine/pixel_format.h"
#include "game/party.h"

int32_t BtlScatterTargets[kBtlScatterFrames];
int32_t BtlCarryFrames;

void BtlGenericProgramValuesReset() {
    std::fill(std::begin(BtlScatterTargets), std::end(BtlScatterTargets), -1);
    BtlCarryFrames = 0;
}

// ---- Tables ----------------------------------------------------------------------------------------

const BtlSpellMark BtlSpellMarkTable[kBtlMarkSpells] = {
    {5, -1, -1}, {6, -1, -1}, {3, -1, -1}, {4, -1, -1},                 // 31-34: a condition
    {-1, 0, 3}, {-1, 1, 4}, {-1, 2, 5}, {-1, 3, 0}, {-1, 4, 1}, {-1, 5, 2},  // 35-40: a status and its opposite
};
const int32_t BtlPartyConditionChance[4] = {75, 90, 90, 100};
const int32_t BtlEnemyConditionChance[4] = {50, 60, 60, 70};

namespace {

constexpr int32_t kRounds[4] = {4, 6, 8, 10};

// Eight triples falling from the base colour in equal eighths.
template <size_t N>
constexpr std::array<std::array<BtlRgb, kBtlPulseSteps>, N> Fades(const BtlRgb (&base)[N]) {
    std::array<std::array<BtlRgb, kBtlPulseSteps>, N> t{};
    for (size_t type = 0; type < N; ++type)
        for (int k = 0; k < kBtlPulseSteps; ++k) {
            auto f = [&](uint8_t c) { return static_cast<uint8_t>(c * (kBtlPulseSteps - k) / kBtlPulseSteps); };
            t[type][k] = {f(base[type].R), f(base[type].G), f(base[type].B)};
        }
    return t;
}

constexpr BtlRgb kPulseBase[kBtlPulseTypes] = {
    {0, 128, 0},   {128, 0, 0},   {128, 128, 0}, {128, 64, 0}, {128, 128, 64}, {128, 0, 0},
    {128, 64, 0},  {128, 128, 0}, {64, 128, 0},  {0, 128, 0},  {0, 128, 64},   {0, 128, 128},
    {0, 64, 128},  {0, 0, 128},   {64, 0, 128},  {128, 0, 128}, {128, 0, 64},
};
constexpr BtlRgb kEnemyPulseBase[kBtlEnemyPulseTypes] = {{128, 0, 0}, {0, 128, 0}, {128, 64, 0}};

}  // namespace

const std::array<std::array<BtlRgb, kBtlPulseSteps>, kBtlPulseTypes> BtlPulseColourTable = Fades(kPulseBase);
const std::array<std::array<BtlRgb, kBtlPulseSteps>, kBtlEnemyPulseTypes> BtlEnemyPulseColourTable =
    Fades(kEnemyPulseBase);

int32_t BtlStatusRounds(int32_t level) { return level >= 0 && level <= 3 ? kRounds[level] : kRounds[0]; }

const BtlSpellMark* BtlSpellMarks(int32_t spell) {
    return spell >= kBtlFirstMarkSpell && spell < kBtlFirstMarkSpell + kBtlMarkSpells
               ? &BtlSpellMarkTable[spell - kBtlFirstMarkSpell]
               : nullptr;
}

namespace {

using Rows = std::span<const BtlRowTemplate>;

constexpr BtlRowTemplate kWaitEnd[] = {BtlRow(35), BtlRow(15)};
constexpr BtlRowTemplate kStopEnd[] = {BtlRow(64), BtlRow(15)};
constexpr BtlRowTemplate kEnd[] = {BtlRow(15)};
constexpr BtlRowTemplate kStrikeSound[] = {BtlSoundRow("WAV\\072-b.wav")};
constexpr BtlRowTemplate kBlessSound[] = {BtlSoundRow("WAV\\123.wav")};
constexpr BtlRowTemplate kWeakenSound[] = {BtlSoundRow("WAV\\065.wav")};
// Up and to the left, 16 frames.
constexpr BtlRowTemplate kFlyOff[] = {
    BtlRow(4, 16), BtlRow(41, BtlFixed(-32), BtlFixed(-16)), BtlRow(46, BtlFixed(16)), BtlRow(2), BtlRow(5),
};

constexpr int32_t kMarkerFailed = 3, kMarkerImmune = 5;
constexpr int32_t kSpellFlight = 32;
constexpr int32_t kCopyMode = 2048;  // the fading copies' draw mode

// The caster's sprite-animation slots: a member's technique / effect files,
// an enemy's effect file.
int32_t MemberAuraMsa(int32_t slot) { return BtlPartyTechniqueMsa(slot); }
int32_t MemberFxMsa(int32_t slot) { return BtlPartyEffectMsa(slot, 0); }
int32_t EnemyFxMsa(int32_t e) { return BtlEnemyEffectMsa(e, 0); }

bool KnockedOut(int32_t slot) { return GetCharStatus(GetPartyMember(slot), COND_KNOCKED_OUT) != 0; }
int32_t MonsterColumn(int32_t e, int32_t column) { return BtlMonsterValue(BtlEnemy(e)->MonsterId, column); }

BtlPoint3 Ground(BtlPoint p, int32_t dy, int32_t z) { return {p.X, p.Y + dy, z}; }

// ×n { op 41 step; [op 46 step]; op 2 } from `from` to `to`, then placed on
// `to`: op 50 on the ground, op 51 with the height.
void Glide(const BtlRowSink& list, BtlPoint3 from, BtlPoint3 to, int32_t n, bool height) {
    list.Row(4, {n});
    list.Row(41, {BtlGenericStep(BtlGenericDiff(to.X, from.X), n), BtlGenericStep(BtlGenericDiff(to.Y, from.Y), n)});
    if (height) list.Row(46, {BtlGenericStep(BtlGenericDiff(to.Z, from.Z), n)});
    list.Row(2);
    list.Row(5);
    if (height) {
        list.Row(51, {BtlFixed(to.X), BtlFixed(to.Y), BtlFixed(to.Z)});
    } else {
        list.Row(50, {BtlFixed(to.X), BtlFixed(to.Y)});
    }
}

// The spell's row when it names what the kind puts on (a condition or a
// status); else null with a diagnostic.
const BtlSpellMark* SpellFor(int32_t kind, int32_t spell, bool condition) {
    const BtlSpellMark* m = BtlSpellMarks(spell);
    if (m && (condition ? m->Condition : m->Set) >= 0) return m;
    BtlReportFault(BtlFault::BadArgument, "generic effect of kind %d: spell %d, none spawned", kind, spell);
    return nullptr;
}

// The caster's level of the spell: a member's stored spell value / 10000, an
// enemy's level of its action.
int32_t MemberSpellLevel(int32_t kind, int32_t slot, int32_t spell) {
    return BtlGenericLevel(kind, GetCharSpellLevel(GetPartyMember(slot), spell) / 10000);
}
int32_t EnemySpellLevel(int32_t kind, int32_t e) {
    return BtlGenericLevel(kind, BtlObjectRecord(BtlEnemyObject(e).Object)->SpellLevel);
}

}  // namespace

// ---- Condition spells (kinds 35, 51) -------------------------------------------------------------

namespace {

enum class Outcome { Taken, Failed, Immune };

void ConditionOnEnemy(bool full, int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5,
                      int32_t a6) {
    const BtlSpellMark* m = SpellFor(35, a5, true);
    if (!m || !BtlGenericPartyArg(35, a4, "caster's party slot") || !BtlGenericEnemyArg(35, a6, "enemy slot")) return;
    BtlGenericSpawn s(35);
    if (!s.Take(BtlSlotRule::After, o)) return;
    const int32_t chance = BtlPartyConditionChance[MemberSpellLevel(35, a4, a5)];
    // The roll is drawn whatever the immunity says.
    const bool roll = BtlGenericDraw(100) < chance;
    const Outcome out = MonsterColumn(a6, BtlMon::ConditionImmunity + m->Condition) != 0 ? Outcome::Immune
                        : roll                                                          ? Outcome::Taken
                                                                                        : Outcome::Failed;
    const BtlRowSink& list = s.List();
    const int32_t marker = out == Outcome::Immune ? kMarkerImmune : kMarkerFailed;
    if (!full) {
        if (out == Outcome::Taken) {
            list.Rows(kStrikeSound);
            list.Row(156, {a6, m->Condition});
        } else {
            list.Row(167, {a6, marker});
        }
        list.Rows(kEnd);
        return;
    }
    s.Start({a1, a2, a3}, MemberFxMsa(a4), 1, ANIME_END_LOOP);
    const BtlPoint e = BtlEnemyStand(a6);
    Glide(list, {a1, a2, a3}, {e.X, e.Y, 0}, kSpellFlight, false);
    if (out == Outcome::Taken) {
        list.Row(156, {a6, m->Condition});
        list.Row(24, {2});
        list.Rows(kStrikeSound);
        list.Rows(kWaitEnd);
    } else {
        list.Row(64);
        list.Row(167, {a6, marker});
        list.Rows(kEnd);
    }
}

void ConditionOnMember(bool full, int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5,
                       int32_t a6) {
    const BtlSpellMark* m = SpellFor(51, a5, true);
    if (!m || !BtlGenericEnemyArg(51, a4, "caster's enemy slot") || !BtlGenericPartyArg(51, a6, "party slot")) return;
    BtlGenericSpawn s(51);
    if (!s.Take(BtlSlotRule::After, o)) return;
    const bool taken = BtlGenericDraw(100) < BtlEnemyConditionChance[EnemySpellLevel(51, a4)];
    const BtlRowSink& list = s.List();
    if (!full) {
        if (taken) {
            list.Rows(kStrikeSound);
            list.Row(157, {a6, m->Condition});
        } else {
            list.Row(168, {a6, kMarkerFailed});
        }
        list.Rows(kEnd);
        return;
    }
    s.Start({a1, a2, a3}, EnemyFxMsa(a4), 1, ANIME_END_LOOP);
    Glide(list, {a1, a2, a3}, Ground(BtlMemberStand(a6), 0, 16), kSpellFlight, true);
    if (taken) {
        list.Row(157, {a6, m->Condition});
        list.Row(24, {2});
        list.Rows(kStrikeSound);
        list.Rows(kWaitEnd);
    } else {
        list.Row(64);
        list.Row(168, {a6, kMarkerFailed});
        list.Rows(kEnd);
    }
}

}  // namespace

void BtlGenericKind35Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                          int32_t) {
    ConditionOnEnemy(true, o, a1, a2, a3, a4, a5, a6);
}
void BtlGenericKind35Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                           int32_t) {
    ConditionOnEnemy(false, o, a1, a2, a3, a4, a5, a6);
}
void BtlGenericKind51Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                          int32_t) {
    ConditionOnMember(true, o, a1, a2, a3, a4, a5, a6);
}
void BtlGenericKind51Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                           int32_t) {
    ConditionOnMember(false, o, a1, a2, a3, a4, a5, a6);
}

// ---- Status spells (kinds 36, 37, 52, 53) ----------------------------------------------------------

namespace {

// Who casts on whom, and how the impact reaches the target.
struct StatusSpell {
    int32_t Kind;
    bool EnemyCaster;
    bool EnemyTarget;
    bool Flies;  // from (a1, a2, a3) to the target; else a picture at its place
};
constexpr StatusSpell kStatus36{36, false, false, false};
constexpr StatusSpell kStatus37{37, false, true, true};
constexpr StatusSpell kStatus52{52, true, false, true};
constexpr StatusSpell kStatus53{53, true, true, false};

void StatusOn(const StatusSpell& k, bool full, int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4,
              int32_t a5, int32_t a6) {
    const BtlSpellMark* m = SpellFor(k.Kind, a5, false);
    if (!m) return;
    if (k.EnemyCaster ? !BtlGenericEnemyArg(k.Kind, a4, "caster's enemy slot")
                      : !BtlGenericPartyArg(k.Kind, a4, "caster's party slot"))
        return;
    if (k.EnemyTarget ? !BtlGenericEnemyArg(k.Kind, a6, "enemy slot") : !BtlGenericPartyArg(k.Kind, a6, "party slot"))
        return;
    BtlGenericSpawn s(k.Kind);
    if (!s.Take(BtlSlotRule::After, o)) return;
    const int32_t level = k.EnemyCaster ? EnemySpellLevel(k.Kind, a4) : MemberSpellLevel(k.Kind, a4, a5);
    const int32_t msa = k.EnemyCaster ? EnemyFxMsa(a4) : MemberFxMsa(a4);
    const int32_t setOp = k.EnemyTarget ? 163 : 161;
    const BtlPoint at = k.EnemyTarget ? BtlEnemyStand(a6) : BtlMemberStand(a6);
    const BtlRowSink& list = s.List();
    if (full && k.Flies) {
        s.Start({a1, a2, a3}, msa, 1, ANIME_END_LOOP);
        Glide(list, {a1, a2, a3}, Ground(at, 0, k.EnemyTarget ? 0 : 16), kSpellFlight, !k.EnemyTarget);
        list.Row(24, {2});
    } else if (full) {
        s.StartSprite(Ground(at, 1, 1), msa, 1, ANIME_END_FREE);
        s.Point({a1, a2, a3});
    }
    list.Rows(k.Flies ? Rows(kStrikeSound) : Rows(kBlessSound));
    list.Row(setOp, {a6, m->Set, level, BtlStatusRounds(level)});
    list.Row(setOp + 1, {a6, m->Cleared});
    list.Rows(full ? Rows(kWaitEnd) : Rows(kEnd));
}

}  // namespace

void BtlGenericKind36Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                          int32_t) {
    StatusOn(kStatus36, true, o, a1, a2, a3, a4, a5, a6);
}
void BtlGenericKind36Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                           int32_t) {
    StatusOn(kStatus36, false, o, a1, a2, a3, a4, a5, a6);
}
void BtlGenericKind37Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                          int32_t) {
    StatusOn(kStatus37, true, o, a1, a2, a3, a4, a5, a6);
}
void BtlGenericKind37Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                           int32_t) {
    StatusOn(kStatus37, false, o, a1, a2, a3, a4, a5, a6);
}
void BtlGenericKind52Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                          int32_t) {
    StatusOn(kStatus52, true, o, a1, a2, a3, a4, a5, a6);
}
void BtlGenericKind52Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                           int32_t) {
    StatusOn(kStatus52, false, o, a1, a2, a3, a4, a5, a6);
}
void BtlGenericKind53Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                          int32_t) {
    StatusOn(kStatus53, true, o, a1, a2, a3, a4, a5, a6);
}
void BtlGenericKind53Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                           int32_t) {
    StatusOn(kStatus53, false, o, a1, a2, a3, a4, a5, a6);
}

// ---- Status pulses (kinds 38, 65) ----------------------------------------------------------------

namespace {

template <size_t N>
void Pulse(int32_t kind, int32_t o, int32_t type, int32_t src,
           const std::array<std::array<BtlRgb, kBtlPulseSteps>, N>& table) {
    if (!BtlGenericEffectArg(kind, o, "running aura object")) return;
    if (type < 0 || type >= static_cast<int32_t>(N)) {
        BtlReportFault(BtlFault::BadArgument, "generic effect of kind %d: colour type %d counts as 0", kind, type);
        type = 0;
    }
    BtlGenericSpawn s(kind);
    if (!s.Take(BtlSlotRule::AuraAfter, o)) return;
    const auto& fade = table[static_cast<size_t>(type)];
    // The copy shows what the battler shows now, one pixel behind it; a
    // battler whose sprite is not running leaves the copy free (unseen).
    const int32_t inst = kBtlEffectInstanceBase + s.Slot();
    SPR_SetSpriteAnime2(inst, 0, 0, 0, 0, 0);
    AnimeCopy(inst, src);
    AnimeSetDrawMode(inst, kCopyMode);
    int32_t x = 0, y = 0, z = 0, seq = 0;
    AnimeGetPosZSeq(src, &x, &y, &z, &seq);
    AnimeCopy(inst, src);
    AnimeSetPosZSeq(inst, x, y - 1, z, seq);
    AnimeSetFlags(inst, kBtlEndNone);
    SPR_SetSpriteAnimeBright2(inst, fade[0].R, fade[0].G, fade[0].B);
    const BtlRowSink& list = s.List();
    for (int k = 1; k < kBtlPulseSteps; ++k) {
        list.Row(3, {1});
        list.Row(58, {fade[k].R, fade[k].G, fade[k].B});
    }
    list.Row(3, {1});
    list.Row(3, {1});
    list.Rows(kStopEnd);
}

}  // namespace

void BtlGenericKind38(int32_t o, int32_t, int32_t, int32_t, int32_t, int32_t a5, int32_t a6, int32_t, int32_t) {
    if (!BtlGenericPartyArg(38, a6, "party slot")) return;
    Pulse(38, o, a5, kBtlPartyInstanceBase + a6, BtlPulseColourTable);
}

void BtlGenericKind65(int32_t o, int32_t, int32_t, int32_t, int32_t, int32_t a5, int32_t a6, int32_t, int32_t) {
    if (!BtlGenericEnemyArg(65, a6, "enemy slot")) return;
    Pulse(65, o, a5, kBtlEnemyInstanceBase + a6, BtlEnemyPulseColourTable);
}

// ---- Technique impacts (kinds 39, 40, 41) ----------------------------------------------------------

namespace {

void Weaken(bool full, int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6) {
    constexpr int32_t kElementsWeak = 6;
    if (!BtlGenericEnemyArg(39, a6, "enemy slot")) return;
    BtlGenericSpawn s(39);
    if (!s.Take(BtlSlotRule::After, o)) return;
    const int32_t level = BtlGenericLevel(39, a5);
    if (full) {
        s.StartSprite(Ground(BtlEnemyStand(a6), 1, 1), a4, 1, ANIME_END_FREE);
        s.Point({a1, a2, a3});
    }
    const BtlRowSink& list = s.List();
    list.Rows(kWeakenSound);
    if (full) list.Row(35);
    list.Row(163, {a6, kElementsWeak, level, BtlStatusRounds(level)});
    list.Rows(kEnd);
}

void Cure(bool full, int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a6) {
    if (!BtlGenericPartyArg(40, a6, "party slot")) return;
    BtlGenericSpawn s(40);
    if (!s.Take(BtlSlotRule::After, o)) return;
    if (full) {
        s.StartSprite(Ground(BtlMemberStand(a6), 1, 1), a4, 1, ANIME_END_FREE);
        s.Point({a1, a2, a3});
        s.List().Row(35);
    }
    s.List().Row(153, {a6});
    s.List().Rows(kEnd);
}

void Unweaken(bool full, int32_t o, int32_t a6) {
    constexpr int32_t kBurstType = 6, kBurstPower = 96, kBurstLift = 32;
    constexpr int32_t kEnded[] = {3, 4, 5};  // the weakening statuses
    if (!BtlGenericPartyArg(41, a6, "party slot")) return;
    BtlGenericSpawn s(41);
    if (!s.Take(BtlSlotRule::After, o)) return;
    const BtlRowSink& list = s.List();
    if (full) {
        const BtlPoint at = BtlMemberStand(a6);
        list.Row(222, {a6, at.X, at.Y - kBurstLift, kBurstPower, MakeColor16(0, 192, 128), 0, kBurstType});
    }
    for (int32_t status : kEnded) list.Row(162, {a6, status});
    list.Rows(kEnd);
}

}  // namespace

void BtlGenericKind39Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                          int32_t) {
    Weaken(true, o, a1, a2, a3, a4, a5, a6);
}
void BtlGenericKind39Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t,
                           int32_t) {
    Weaken(false, o, a1, a2, a3, a4, a5, a6);
}
void BtlGenericKind40Full(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t, int32_t a6, int32_t,
                          int32_t) {
    Cure(true, o, a1, a2, a3, a4, a6);
}
void BtlGenericKind40Short(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t, int32_t a6, int32_t,
                           int32_t) {
    Cure(false, o, a1, a2, a3, a4, a6);
}
void BtlGenericKind41Full(int32_t o, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t a6, int32_t, int32_t) {
    Unweaken(true, o, a6);
}
void BtlGenericKind41Short(int32_t o, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t a6, int32_t, int32_t) {
    Unweaken(false, o, a6);
}

// ---- Barrier auras (kinds 42, 43, 46) ---------------------------------------------------------------

namespace {

// One aura object: its sprite's offset from the member's and sequence, and
// the offset at which it follows the member every frame.
struct AuraPiece {
    int32_t Dy, Dz, Seq;
    int32_t FollowDy, FollowDz;
};
struct Barrier {
    int32_t Kind;
    int32_t Status;  // party status entry
    int Pieces;
    AuraPiece Piece[2];
};
// One half a pixel behind the member in the draw order, one in front.
constexpr Barrier kBarrier42{42, 11, 2, {{-1, 478, 2, -1, -2}, {1, 482, 3, 1, 2}}};
constexpr Barrier kBarrier43{43, 16, 2, {{-1, -2, 2, -1, -2}, {1, 2, 3, 1, 2}}};
constexpr Barrier kBarrier46{46, 24, 1, {{1, 0, 0, 1, 0}, {}}};

// `settle`: the aura waits 8 frames before it follows (kind 42's full form);
// `flash`: kind 42's full form starts with a flash over the member.
void RaiseBarrier(const Barrier& b, bool settle, bool flash, int32_t a4, int32_t a5, int32_t a6) {
    if (!BtlGenericPartyArg(b.Kind, a4, "caster's party slot") || !BtlGenericPartyArg(b.Kind, a6, "party slot")) return;
    const int32_t level = BtlGenericLevel(b.Kind, a5);
    const int32_t member = kBtlPartyInstanceBase + a6;
    if (flash) {
        BtlGenericSpawn s(b.Kind);
        if (s.Take(BtlSlotRule::Any, 0)) {
            const BtlPoint3 p = BtlGenericSpritePoint(member);
            s.StartSprite({p.X, p.Y + 1, p.Z + 1}, MemberFxMsa(a4), 1, ANIME_END_FREE);
            s.List().Rows(kWaitEnd);
        }
    }
    if (KnockedOut(a6)) return;
    BtlStatusEntry& entry = *BtlPartyStatus(a6, b.Status);
    // A status already on is only extended.
    if (entry.RoundsLeft != 0) {
        entry.RoundsLeft = BtlStatusRounds(level);
        return;
    }
    entry.RoundsLeft = BtlStatusRounds(level);
    entry.StatusLevel = level;
    const BtlPoint3 p = BtlGenericSpritePoint(member);
    // An id the entry does not use is -1, so that the status's end frees no
    // other object.
    int32_t* ids[2] = {&entry.AuraObject1, &entry.AuraObject2};
    for (int32_t* id : ids) *id = -1;
    for (int n = 0; n < b.Pieces; ++n) {
        const AuraPiece& piece = b.Piece[n];
        // Each id is stored before the next object is sought.
        BtlGenericSpawn s(b.Kind);
        if (!s.Take(BtlSlotRule::Aura, 0)) continue;
        s.StartSprite({p.X, p.Y + piece.Dy, p.Z + piece.Dz}, MemberAuraMsa(a4), piece.Seq, ANIME_END_LOOP);
        if (settle) s.List().Row(3, {8});
        s.List().Row(247, {member, 0, piece.FollowDy, piece.FollowDz});
        s.List().Row(2);
        s.List().Row(244, {-2});
        *ids[n] = s.Slot();
    }
}

}  // namespace

void BtlGenericKind42Full(int32_t, int32_t, int32_t, int32_t, int32_t a4, int32_t a5, int32_t a6, int32_t, int32_t) {
    RaiseBarrier(kBarrier42, true, true, a4, a5, a6);
}
void BtlGenericKind42Short(int32_t, int32_t, int32_t, int32_t, int32_t a4, int32_t a5, int32_t a6, int32_t, int32_t) {
    RaiseBarrier(kBarrier42, false, false, a4, a5, a6);
}
void BtlGenericKind43(int32_t, int32_t, int32_t, int32_t, int32_t a4, int32_t a5, int32_t a6, int32_t, int32_t) {
    RaiseBarrier(kBarrier43, false, false, a4, a5, a6);
}
void BtlGenericKind46(int32_t, int32_t, int32_t, int32_t, int32_t a4, int32_t a5, int32_t a6, int32_t, int32_t) {
    RaiseBarrier(kBarrier46, false, false, a4, a5, a6);
}

// ---- Pieces of the joint techniques (kinds 44, 45) ---------------------------------------------------

void BtlGenericKind44(int32_t o, int32_t a1, int32_t a2, int32_t, int32_t a4, int32_t a5, int32_t, int32_t,
                      int32_t) {
    if (!BtlGenericPartyArg(44, o, "carrying party slot")) return;
    BtlGenericSpawn s(44);
    if (!s.Take(BtlSlotRule::Any, o)) return;
    const BtlPoint* pp = BtlPositionTable.Party;
    const BtlPoint3 t{pp[2].X + a1, pp[2].Y - 40 + a2, 0};
    // Thrown in from beyond the party's back row.
    const BtlPoint3 from{t.X + (pp[4].X + 160) - (pp[1].X - 40), t.Y + (pp[4].Y + 80) - (pp[1].Y - 20), 0};
    s.StartSprite(from, a4, a5, ANIME_END_LOOP);
    const int32_t dx = BtlGenericStep(t.X - from.X, 16), dy = BtlGenericStep(t.Y - from.Y, 16);
    const BtlRowSink& list = s.List();
    list.Row(51, {BtlFixed(from.X), BtlFixed(from.Y), 0});
    list.Row(232, {0, 0, BtlFixed(16)});
    // A hop: the height speed falls by 2 px a frame, before the move in the
    // rise and after it in the fall, so it lands on the ground.
    list.Row(4, {8});
    list.Row(41, {dx, dy});
    list.Row(233, {0, 0, BtlFixed(-2)});
    list.Row(235);
    list.Row(2);
    list.Row(5);
    list.Row(4, {8});
    list.Row(41, {dx, dy});
    list.Row(235);
    list.Row(2);
    list.Row(233, {0, 0, BtlFixed(-2)});
    list.Row(5);
    list.Row(51, {BtlFixed(t.X), BtlFixed(t.Y), 0});
    list.Row(3, {8});
    // Carried: placed at the member's point each frame. No frames, no ride.
    const int32_t carry = BtlCarryFrames;
    if (carry > 0) {
        list.Row(4, {carry});
        list.Row(43, {BtlPartyObject(o).Object, BtlFixed(a1), BtlFixed(a2)});
        list.Row(2);
        list.Row(5);
    }
    list.Rows(kFlyOff);
    list.Rows(kStopEnd);
}

void BtlGenericKind45(int32_t o, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t, int32_t,
                      int32_t) {
    if (!BtlGenericPartyArg(45, o, "throwing party slot")) return;
    BtlGenericSpawn s(45);
    if (!s.Take(BtlSlotRule::Any, o)) return;
    const BtlPoint3 m = BtlGenericSpritePoint(kBtlPartyInstanceBase + o);
    const BtlPoint3 p{BtlWrapAdd(m.X, a1), BtlWrapAdd(m.Y, a2), BtlWrapAdd(m.Z, a3)};
    s.StartSprite(p, a4, a5, ANIME_END_LOOP);
    s.List().Row(51, {BtlFixed(p.X), BtlFixed(p.Y), BtlFixed(p.Z)});
    s.List().Rows(kFlyOff);
    s.List().Rows(kStopEnd);
}

// ---- Items (kinds 47, 48, 49) ------------------------------------------------------------------------

namespace {

void Revive(bool full, int32_t o, int32_t a4, int32_t a5, int32_t a6) {
    constexpr int32_t kMost = 100;
    if (!BtlGenericPartyArg(47, a6, "party slot")) return;
    BtlGenericSpawn s(47);
    if (!s.Take(BtlSlotRule::After, o)) return;
    const int32_t c = GetPartyMember(a6);
    // Taken now: the list shows and applies them when it plays.
    const int32_t hp = std::min(GetCharMaxHp(c), kMost);
    const int32_t mp = std::min(BtlGenericDiff(GetCharMaxMp(c), GetCharMp(c)), kMost);
    const int32_t sp = std::min(BtlGenericDiff(GetCharMaxSp(c), GetCharSp(c)), kMost);
    const int32_t wait = full ? 16 : 1;
    const BtlRowSink& list = s.List();
    if (full) {
        s.Start(Ground(BtlMemberStand(a6), 1, 1), a4, a5, ANIME_END_FREE);
        list.Row(35);
    }
    list.Row(106, {a6});
    list.Row(152, {hp, 8, 0, a6});
    list.Row(3, {wait});
    list.Row(149, {mp, 9, 0, a6});
    list.Row(3, {wait});
    list.Row(151, {sp, 10, 0, a6});
    list.Rows(kEnd);
}

void Paralyse(bool full, int32_t o, int32_t a4, int32_t a5, int32_t a6) {
    if (!BtlGenericEnemyArg(48, a6, "enemy slot")) return;
    BtlGenericSpawn s(48);
    if (!s.Take(BtlSlotRule::After, o)) return;
    const bool unaffected = MonsterColumn(a6, BtlMon::EffectImmunity) != 0;
    if (full) s.Start(Ground(BtlEnemyStand(a6), 0, 16), a4, a5, ANIME_END_FREE);
    const BtlRowSink& list = s.List();
    list.Row(unaffected ? 167 : 98, unaffected ? BtlArgs{a6, kMarkerImmune} : BtlArgs{a6});
    if (full) list.Row(35);
    if (!unaffected) list.Row(156, {a6, COND_PARALYSIS});
    list.Rows(kEnd);
}

}  // namespace

void BtlGenericKind47Full(int32_t o, int32_t, int32_t, int32_t, int32_t a4, int32_t a5, int32_t a6, int32_t,
                          int32_t) {
    Revive(true, o, a4, a5, a6);
}
void BtlGenericKind47Short(int32_t o, int32_t, int32_t, int32_t, int32_t a4, int32_t a5, int32_t a6, int32_t,
                           int32_t) {
    Revive(false, o, a4, a5, a6);
}
void BtlGenericKind48Full(int32_t o, int32_t, int32_t, int32_t, int32_t a4, int32_t a5, int32_t a6, int32_t,
                          int32_t) {
    Paralyse(true, o, a4, a5, a6);
}
void BtlGenericKind48Short(int32_t o, int32_t, int32_t, int32_t, int32_t a4, int32_t a5, int32_t a6, int32_t,
                           int32_t) {
    Paralyse(false, o, a4, a5, a6);
}

namespace {

BtlPoint Mid(int32_t a, int32_t b) {
    const BtlPoint p = BtlEnemyStand(a), q = BtlEnemyStand(b);
    return {(p.X + q.X) / 2, (p.Y + q.Y) / 2};
}
BtlPoint Beside(int32_t e, int32_t dx, int32_t dy) {
    const BtlPoint p = BtlEnemyStand(e);
    return {p.X + dx, p.Y + dy};
}

// The thirteen points a piece that strikes nobody flies at: between the
// enemy places and beside the outer ones.
BtlPoint DecoyPoint(int32_t d) {
    switch (d) {
        case 0: return Mid(0, 1);
        case 1: return Mid(1, 2);
        case 2: return Mid(3, 4);
        case 3: return Mid(4, 5);
        case 4: return Mid(0, 3);
        case 5: return Mid(1, 4);
        case 6: return Mid(2, 5);
        case 7: return Mid(0, 4);
        case 8: return Mid(2, 4);
        case 9: return Beside(0, -40, 20);
        case 10: return Beside(3, -40, 20);
        case 11: return Beside(2, 40, -20);
        default: return Beside(5, 40, -20);
    }
}

// The frames a piece keeping its step takes from D to the left or top edge,
// whichever comes first; 0 when it never reaches either (a zero step never
// ends the flight on its axis).
int32_t FramesToEdge(BtlPoint3 from, BtlPoint d, int32_t span) {
    auto frames = [&](int32_t start, int32_t at) -> int64_t {
        const int64_t step = (static_cast<int64_t>(start - at) << 16) / span;
        return step != 0 ? (static_cast<int64_t>(at) << 16) / step : 0;
    };
    const int64_t fx = frames(from.X, d.X), fy = frames(from.Y, d.Y);
    int64_t n = 0;
    for (int64_t f : {fx, fy})
        if (f > 0 && (n == 0 || f < n)) n = f;
    return static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX - 1));
}

}  // namespace

void BtlGenericKind49(int32_t o, int32_t, int32_t, int32_t, int32_t a4, int32_t, int32_t, int32_t, int32_t) {
    constexpr int32_t kApproach = 12, kStrikeHeight = 24;
    enum class Fate { Unaffected, Struck, FliesOn };
    if (!BtlGenericEffectArg(49, o, "emitting effect object")) return;
    BtlGenericSpawn s(49);
    if (!s.Take(BtlSlotRule::After, o)) return;
    // The emitter's 64-pass loop counts down: frame 0 on its first pass. A
    // frame outside the loop strikes nobody.
    const int32_t i = kBtlScatterFrames - BtlGenericLoopCount(o);
    int32_t t = -1;
    if (i >= 0 && i < kBtlScatterFrames) {
        t = BtlScatterTargets[i];
    } else {
        BtlReportFault(BtlFault::BadArgument, "generic effect of kind 49: frame %d strikes nobody", i);
    }
    if (t < -1 || t >= kBtlEnemySlots) {
        BtlReportFault(BtlFault::BadArgument, "generic effect of kind 49: scatter target %d strikes nobody", t);
        t = -1;
    }
    const BtlPoint3 from = BtlGenericSpritePoint(kBtlEffectInstanceBase + o);
    s.Start(from, a4, 1, ANIME_END_LOOP);
    BtlPoint d{};
    int32_t h = kStrikeHeight;
    Fate fate = Fate::FliesOn;
    if (t < 0) {
        d = DecoyPoint(BtlGenericDraw(13));
        h = BtlGenericDraw(32) + 24;
    } else {
        d = BtlEnemyStand(t);
        const BtlEnemySlot& e = *BtlEnemy(t);
        if (e.MonsterId != -1 && MonsterColumn(t, BtlMon::EffectImmunity) != 0) {
            fate = Fate::Unaffected;
        } else if (e.MonsterId != -1 && e.Hp != 0) {
            fate = Fate::Struck;
        }
    }
    const int32_t dx = BtlGenericStep(d.X - from.X, kApproach), dy = BtlGenericStep(d.Y - from.Y, kApproach);
    const int32_t dz = BtlGenericStep(BtlGenericDiff(h, from.Z), kApproach);
    const BtlRowSink& list = s.List();
    list.Row(4, {kApproach});
    list.Row(41, {dx, dy});
    list.Row(46, {dz});
    list.Row(2);
    list.Row(5);
    if (fate == Fate::Struck) {
        list.Row(64);
        list.Row(135, {t});
        list.Row(98, {t});
        list.Row(119, {t, 3});
        list.Rows(kEnd);
        return;
    }
    if (fate == Fate::Unaffected) {
        list.Row(64);
        list.Row(167, {t, kMarkerImmune});
        list.Rows(kEnd);
        return;
    }
    // On past the point, keeping its step, until it leaves the screen.
    const int32_t n = FramesToEdge(from, d, kApproach);
    if (n > 0) {
        const int32_t sink = static_cast<int32_t>(
            (static_cast<int64_t>(BtlGenericStep(BtlGenericDiff(from.Z, h), kApproach)) * 2) / n);
        list.Row(232, {0, 0, dz});
        list.Row(4, {n + 1});
        list.Row(41, {dx, dy});
        list.Row(233, {0, 0, sink});
        list.Row(235);
        list.Row(2);
        list.Row(5);
    }
    list.Rows(kStopEnd);
}
