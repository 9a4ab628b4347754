// The enemies' skill lists (BtlEnemySkillAction) and their dispatch table.
#include "battle/actions/battle_actions.h"
#include "battle/battle_diag.h"
#include "battle/effects/item_effects.h"
#include "battle/effects/items/skill_dispatch.h"
#include "battle/effects/spells/impact_pieces.h"
#include "battle/effects/spells/spell_scripts.h"
#include "battle/rules/monster_table.h"
#include "battle/rules/rules_status.h"
#include "data/monster_sprite_offsets.h"

namespace {

// Builds the row list an enemy runs when it uses a skill. BtlEnemySkillAction checks the skill
// type against kBtlEnemySkillTypes, finds the case whose inclusive First..Last range holds it, and
// calls that case's flagged, own or paired builder. Builders write through EnemyList into the
// enemy's list at `cursor`. Most lists play poses and effects, then write a result row (207), an
// impact row (131), a wait for the impact (36), the releases and the end. The casting groups,
// confusion digits and ready sequences defined here are read by these builders.
constexpr int32_t kOpYield = 2, kOpWait = 3, kOpSound = 171, kOpImpact = 131, kOpWaitImpact = 36;
constexpr int32_t kOpResult = 207, kOpUse = 208, kOpRelease = 78, kOpLoad = 194, kOpTecLoad = 195;
constexpr int32_t kOpStart = 26, kOpStartFlags = 27, kOpStartHeld = 31, kOpSpawn = 122, kOpEnemyStatus = 163;
// kNoElement goes with op 208 in the type 21 and 28 lists.
constexpr int32_t kNoElement = 7;
constexpr int32_t kFlashEmitterBase = 4, kSecondEmitter = 10;
constexpr int32_t kShoutPose = 2, kStance = 0, kShoutTint = 25;
constexpr int32_t kHeldOnce = 2;
// Type 21 sets status 27 on the enemy for 999 rounds.
constexpr int32_t kReadyStatus = 27, kLongRounds = 999;
constexpr int32_t kThirdFile = 2, kStrikeSeq = 15;
constexpr int32_t kAuraAnimeA = 290, kAuraAnimeB = 390;  // the animations of types 28 and 29
constexpr int32_t kStepFrames = 12;
constexpr BtlPoint kStepBeyond{40, 20};
// A strike animation value holds its file above 256 and its sequence below; only files 0 to 3
// belong to the enemy.
constexpr int32_t kPoseFileDivisor = 256, kOwnFiles = 4;
// 65536 (1 << 16) is passed as the spawn's third word, next to the BtlFixed coordinates.
constexpr int32_t kFixedOne = 65536;

constexpr BtlSkillColour kBlackToPurple{12, 0, 12};

BtlSpellCaster Caster(int32_t e) { return BtlEnemyCaster(e); }

void Sound(const BtlRowSink& sink, const char* file) { BtlImpactSoundRow(sink, kOpSound, file); }

// Passes the colour's components to BtlSpellFlash and returns its result.
int BurstRow(const BtlRowSink& sink, int32_t emitter, BtlPoint at, BtlSkillColour k) {
    return BtlSpellFlash(sink, emitter, at, {k.R, k.G, k.B});
}

void Releases(const BtlRowSink& sink, int32_t e) { BtlEnemySkillReleases(sink, e); }
void End(const BtlRowSink& sink) { BtlEnemySkillEnd(sink); }

// The result, the impact and its wait, the releases.
void Outcome(const BtlRowSink& sink, int32_t e, int32_t type, int32_t element, int32_t impactCode) {
    // The impact is waited for before the releases, so released members act only after it has
    // landed.
    sink.Row(kOpResult, {type, element});
    sink.Row(kOpImpact, {type, impactCode});
    sink.Row(kOpWaitImpact);
    Releases(sink, e);
}

int32_t MonsterOf(int32_t e) { return BtlEnemy(e)->MonsterId; }
int32_t Column(int32_t e, int32_t column) { return BtlMonsterValue(MonsterOf(e), column); }

template <class Write>
void EnemyList(int32_t e, int32_t* cursor, Write&& write) {
    BtlEnemySkillList(e, cursor, write);
}

// The short list has no poses: two yields stand in for the animation. The element comes from the
// caller: 5 for types 0 and 5 to 8, 0 for 1 to 4 and 30 to 34, 1 for 9 to 12 and 23, 2 for 13 to
// 16 and 3 for 17 to 20.
void ShortGroup(int32_t e, int32_t type, int32_t code, int32_t* cursor, int32_t element) {
    EnemyList(e, cursor, [&](const BtlRowSink& sink) {
        sink.Row(kOpResult, {type, element});
        sink.Row(kOpImpact, {type, code});
        sink.Row(kOpYield);
        sink.Row(kOpYield);
        sink.Row(kOpWaitImpact);
        Releases(sink, e);
        End(sink);
    });
}

// Each group covers four types from First. Since the groups start at 1, 5, 9, 13 and 17, they
// cover types 1 to 20; type 11, for example, falls in group 9.
const BtlSkillCastingGroup* CastingGroupOf(int32_t type) {
    for (const BtlSkillCastingGroup& g : BtlSkillCastingGroups)
        if (type >= g.First && type < g.First + 4) return &g;
    return nullptr;
}

// The casting point: the sprite's position plus words 2 and 3 of the
// monster's offsets row, less its height, less (24, 12).
BtlPoint CastingPoint(int32_t e) {
    const BtlPoint at = BtlCasterSpritePos(Caster(e));
    const BtlMonsterSpriteRow& o = BtlMonsterSprite(MonsterOf(e));
    // For example, sprite (200, 100) with OriginX 10, OriginY 30 and OriginZ 40 gives (186, 78).
    return {at.X + o.OriginX - 24, at.Y + o.OriginY - o.OriginZ - 12};
}

// The column of types 30-34: codes 10-12 name column 0-2, codes 0-5 an enemy
// slot; -1 for any other.
int32_t StepColumn(int32_t code) {
    // For example, code 11 gives column 1, code 3 gives 3, and code 8 gives -1. The result goes to
    // BtlEnemyStand whether it came from a column or a slot.
    if (code >= 10 && code <= 12) return code - 10;
    if (code >= 0 && code < kBtlEnemySlots) return code;
    return -1;
}

// The strike of types 31-34: op 27 (24 + 7e + F19 / 256, F19 % 256, 2). A
// file index outside 0-3 would name another enemy's slots: file 0 is used.
void StrikeRow(const BtlRowSink& sink, int32_t e) {
    const int32_t anime = Column(e, BtlMon::AttackAnime);
    // For example, anime 530 gives file 2 and sequence 18; anime 1300 gives file 5, which is read
    // as file 0, and sequence 20.
    int32_t file = anime / kPoseFileDivisor;
    if (file < 0 || file >= kOwnFiles) {
        BtlReportFault(BtlFault::BadArgument, "monster %d: strike 0x%x names file %d, read as file 0", MonsterOf(e),
                       static_cast<unsigned>(anime), file);
        file = 0;
    }
    sink.Row(kOpStartFlags, {BtlEnemyOwnMsa(e, file), anime % kPoseFileDivisor, kHeldOnce});
}

}  // namespace

// ---- Tables ----------------------------------------------------------------------------------------

const BtlSkillCastingGroup BtlSkillCastingGroups[kBtlSkillCastingGroups] = {
    {1, {{1, 0, 0}, {2, 0, 1}}, 2, 1, 0, 0, {24, 108, 12}, 0},
    {5, {}, 0, 13, 12, 25, {12, 0, 12}, 5},
    {9, {{4, 0, 0}, {5, 0, 1}}, 2, 4, 3, 1, {12, 96, 24}, 1},
    {13, {{8, 0, 0}}, 1, 10, 9, 2, {12, 192, 18}, 2},
    {17, {{13, 0, 0}, {14, 0, 1}, {14, 0, 2}}, 3, 7, 6, 3, {18, 192, 12}, 3},
};
// Rows are indexed by strength 0 to 3; the two columns replace the digits of group 17's second and
// third loads. Type 20, for example, uses digits 2 and 1.
const int32_t BtlSkillConfusionDigits[4][2] = {{1, 0}, {2, 0}, {2, 0}, {2, 1}};

namespace {
// Each row pairs a monster with its ready sequence; any other monster gets the default 7.
constexpr BtlMonsterSeqRow kReadySeqRows[] = {{18, 23}, {48, 23}, {38, 31}};
}  // namespace
const BtlMonsterSeqTable BtlEnemySkillReadySeqs{kReadySeqRows, 7};

int32_t BtlEnemySkillReadySeq(int32_t monster) { return BtlMonsterSeq(BtlEnemySkillReadySeqs, monster); }

// Returns the first row matching the monster, or the table's default.
int32_t BtlMonsterSeq(const BtlMonsterSeqTable& table, int32_t monster) {
    for (const BtlMonsterSeqRow& r : table.Rows)
        if (r.Monster == monster) return r.Seq;
    return table.Default;
}

void BtlEnemySkillReleases(const BtlRowSink& sink, int32_t e) {
    // Writes op 78 releases for the enemy's caster across all party slots.
    BtlSpellReleaseList(sink, BtlEnemyCaster(e), kOpRelease, kBtlPartySlots);
}
void BtlEnemySkillEnd(const BtlRowSink& sink) { BtlSpellCastingEnd(sink, BtlCasterSide::Enemy); }

namespace {

constexpr BtlEnemySkillActionPair Pair(void (*full)(int32_t, int32_t, int32_t, int32_t*),
                                       void (*shortForm)(int32_t, int32_t, int32_t, int32_t*)) {
    return {full, shortForm};
}

}  // namespace

// Ranges are inclusive and are searched in order. Types 22 and 24 to 27 have no builder pair and
// use a builder of their own. Types 1 to 20 share BtlEnemySkillActCasting, which picks its group
// by type, and 30 to 34 share the step-in builder.
const BtlEnemySkillActionCase BtlEnemySkillActionCases[kBtlEnemySkillActionCases] = {
    {0, 0, Pair(BtlEnemySkillAct0Full, BtlEnemySkillAct0Short)},
    {1, 4, Pair(BtlEnemySkillActCasting, BtlEnemySkillActionShort)},
    {5, 8, Pair(BtlEnemySkillActCasting, BtlEnemySkillAct0Short)},
    {9, 12, Pair(BtlEnemySkillActCasting, BtlEnemySkillAct9to12Short)},
    {13, 16, Pair(BtlEnemySkillActCasting, BtlEnemySkillAct13to16Short)},
    {17, 20, Pair(BtlEnemySkillActCasting, BtlEnemySkillAct17to20Short)},
    {21, 21, Pair(BtlEnemySkillAct21Full, BtlEnemySkillAct21Short)},
    {22, 22, {}, nullptr, BtlEnemySkillActSel22},
    {23, 23, Pair(BtlEnemySkillAct23Full, BtlEnemySkillAct9to12Short)},
    {24, 24, {}, BtlEnemySkillActSel24},
    {25, 25, {}, BtlEnemySkillActSel25},
    {26, 26, {}, nullptr, BtlEnemySkillActSel26},
    {27, 27, {}, nullptr, BtlEnemySkillActSel27},
    {28, 29, Pair(BtlEnemySkillAct28Full, BtlEnemySkillAct28Short)},
    {30, 30, Pair(BtlEnemySkillAct30Full, BtlEnemySkillActionShort)},
    {31, 34, Pair(BtlEnemySkillAct30Full, BtlEnemySkillActionShort)},
};

const BtlEnemySkillActionCase* BtlFindEnemySkillActionCase(int32_t type) {
    for (const BtlEnemySkillActionCase& c : BtlEnemySkillActionCases)
        if (type >= c.First && type <= c.Last) return &c;
    return nullptr;
}

// ---- The dispatcher ------------------------------------------------------------------------------

void BtlEnemySkillAction(int32_t e, int32_t kind, int32_t target, int32_t* cursor, int32_t inFront) {
    // The unsigned cast rejects negative kinds and kinds of kBtlEnemySkillTypes or more in one
    // compare; -1, for example, becomes a huge value.
    const BtlEnemySkillActionCase* c =
        static_cast<uint32_t>(kind) < static_cast<uint32_t>(kBtlEnemySkillTypes) ? BtlFindEnemySkillActionCase(kind)
                                                                                 : nullptr;
    if (!c) {
        BtlReportFault(BtlFault::BadArgument, "enemy slot %d: skill type %d has no list, the action passes", e, kind);
        // The pass rows give the enemy a list to run in place of the skill.
        BtlWritePassRows(BtlEnemyObject(e), cursor);
        return;
    }
    // A flagged builder, which also receives inFront, is preferred over an own builder; the pair
    // is used only when neither is set.
    if (c->Flagged) {
        c->Flagged(e, kind, target, cursor, inFront);
    } else if (c->Own) {
        c->Own(e, kind, target, cursor);
    } else {
        c->Builders(e, kind, target, cursor);
    }
}

// ---- Builders ----------------------------------------------------------------------------------------

void BtlEnemySkillAct0Short(int32_t e, int32_t type, int32_t code, int32_t* cursor) {
    ShortGroup(e, type, code, cursor, 5);
}
void BtlEnemySkillActionShort(int32_t e, int32_t type, int32_t code, int32_t* cursor) {
    ShortGroup(e, type, code, cursor, 0);
}
void BtlEnemySkillAct9to12Short(int32_t e, int32_t type, int32_t code, int32_t* cursor) {
    ShortGroup(e, type, code, cursor, 1);
}
void BtlEnemySkillAct13to16Short(int32_t e, int32_t type, int32_t code, int32_t* cursor) {
    ShortGroup(e, type, code, cursor, 2);
}
void BtlEnemySkillAct17to20Short(int32_t e, int32_t type, int32_t code, int32_t* cursor) {
    ShortGroup(e, type, code, cursor, 3);
}

void BtlEnemySkillAct0Full(int32_t e, int32_t type, int32_t code, int32_t* cursor) {
    EnemyList(e, cursor, [&](const BtlRowSink& sink) {
        const BtlPoint at = BtlCasterSpritePos(Caster(e));
        // The shout flashes at the sprite offset by (38, -40) in colour (12, 0, 12). Tint 25 is
        // switched on with +1 and off with -1 around the outcome, and the stance loop ends the
        // list.
        sink.Row(BtlOps(BtlForm::Enemy).Hold, {kShoutPose});
        Sound(sink, "WAV\\kake_65.wav");
        BurstRow(sink, kFlashEmitterBase + e, {at.X + 38, at.Y - 40}, kBlackToPurple);
        Sound(sink, "WAV\\501.wav");
        BtlSpellTint(sink, kShoutTint, 1);
        sink.Row(kOpWait, {14});
        Outcome(sink, e, type, 5, code);
        BtlSpellTint(sink, kShoutTint, -1);
        sink.Row(BtlOps(BtlForm::Enemy).Loop, {kStance});
        End(sink);
    });
}

void BtlEnemySkillActCasting(int32_t e, int32_t type, int32_t code, int32_t* cursor) {
    // The dispatch table sends only types 1 to 20 here, and each of them lies inside a group.
    const BtlSkillCastingGroup* g = CastingGroupOf(type);
    if (!g) {
        BtlReportFault(BtlFault::BadArgument, "enemy skill type %d is no casting skill", type);
        return;
    }
    EnemyList(e, cursor, [&](const BtlRowSink& sink) {
        // Strength is the type's offset in its group, from 0 to 3.
        const int32_t strength = type - g->First;
        for (int32_t i = 0; i < g->LoadCount; ++i) {
            BtlSkillLoad l = g->Loads[i];
            // Only group 17 varies its load digits with strength; its first load keeps the table
            // digit.
            if (g->First == 17 && i > 0) l.Digit = BtlSkillConfusionDigits[strength][i - 1];
            sink.Row(kOpLoad, {l.Spell, l.Digit, l.Slot});
        }
        const BtlPoint at = CastingPoint(e);
        const BtlFormOps ops = BtlOps(BtlForm::Enemy);
        sink.Row(ops.Loop, {g->CastPose});
        // Two flashes of the group colour, from emitter 4 + e and then emitter 10, are 5 frames
        // apart; 25 more frames pass before the outcome.
        BurstRow(sink, kFlashEmitterBase + e, at, g->Colour);
        BtlSpellTint(sink, g->Tint, 1);
        Sound(sink, "WAV\\104.wav");
        Sound(sink, "WAV\\071.wav");
        sink.Row(kOpWait, {5});
        BurstRow(sink, kSecondEmitter, at, g->Colour);
        sink.Row(kOpWait, {25});
        Outcome(sink, e, type, g->Element, code);
        BtlSpellTint(sink, g->Tint, -1);
        sink.Row(ops.Loop, {g->AfterPose});
        End(sink);
    });
}

void BtlEnemySkillAct21Full(int32_t e, int32_t type, int32_t, int32_t* cursor) {
    EnemyList(e, cursor, [&](const BtlRowSink& sink) {
        // Type 21 writes op 208 with no element instead of a result and impact, so no target is
        // struck.
        sink.Row(kOpUse, {type, kNoElement});
        Sound(sink, "WAV\\028.wav");
        // The held ready sequence comes from the enemy's third file and is chosen per monster.
        sink.Row(kOpStartHeld, {BtlEnemyOwnMsa(e, kThirdFile), BtlEnemySkillReadySeq(MonsterOf(e))});
        sink.Row(kOpWait, {51});
        Sound(sink, "WAV\\139.wav");
        sink.Row(BtlOps(BtlForm::Enemy).WaitAnime);
        sink.Row(kOpEnemyStatus, {e, kReadyStatus, 0, kLongRounds});
        // After the status is set, the enemy returns to its stand sequence from file 0.
        sink.Row(kOpStart, {BtlEnemyOwnMsa(e, 0), Column(e, BtlMon::StandSeq)});
        End(sink);
    });
}

void BtlEnemySkillAct21Short(int32_t e, int32_t type, int32_t, int32_t* cursor) {
    EnemyList(e, cursor, [&](const BtlRowSink& sink) {
        sink.Row(kOpUse, {type, kNoElement});
        Sound(sink, "WAV\\139.wav");
        sink.Row(kOpEnemyStatus, {e, kReadyStatus, 0, kLongRounds});
        // The short form replaces the animation and its waits with one yield.
        sink.Row(kOpYield);
        End(sink);
    });
}

// The result comes first, before the pose.
void BtlEnemySkillAct23Full(int32_t e, int32_t type, int32_t code, int32_t* cursor) {
    EnemyList(e, cursor, [&](const BtlRowSink& sink) {
        sink.Row(kOpTecLoad, {6390, 0});
        sink.Row(kOpResult, {type, 1});
        Sound(sink, "WAV\\028.wav");
        sink.Row(kOpStartHeld, {BtlEnemyOwnMsa(e, kThirdFile), kStrikeSeq});
        sink.Row(kOpWait, {12});
        Sound(sink, "WAV\\110.wav");
        BtlSpellTint(sink, 1, 1);
        sink.Row(BtlOps(BtlForm::Enemy).WaitAnime);
        sink.Row(kOpStart, {BtlEnemyOwnMsa(e, 0), Column(e, BtlMon::StandSeq)});
        // The impact is written only after the enemy is back in its stand sequence, with the tint
        // still on until the releases are done.
        sink.Row(kOpImpact, {type, code});
        sink.Row(kOpWaitImpact);
        Releases(sink, e);
        BtlSpellTint(sink, 1, -1);
        End(sink);
    });
}

// No op 36 and no release: the impact of these types starts the enemy's
// lasting aura and links nothing.
void BtlEnemySkillAct28Full(int32_t e, int32_t type, int32_t code, int32_t* cursor) {
    EnemyList(e, cursor, [&](const BtlRowSink& sink) {
        const BtlPoint at = BtlCasterSpritePos(Caster(e));
        sink.Row(kOpTecLoad, {type == 28 ? kAuraAnimeA : kAuraAnimeB, 0});
        sink.Row(kOpUse, {type, kNoElement});
        // The aura sprite spawns one pixel below the caster's sprite from the enemy's effect
        // animation.
        sink.Row(kOpSpawn, {BtlFixed(at.X), BtlFixed(at.Y + 1), kFixedOne, BtlEnemyEffectMsa(e, 0), 0, 1, 0, 0});
        sink.Row(kOpWait, {10});
        Sound(sink, "WAV\\105.wav");
        sink.Row(kOpWait, {24});
        // The impact is written with no wait after it, and the list ends straight away.
        sink.Row(kOpImpact, {type, code});
        End(sink);
    });
}

void BtlEnemySkillAct28Short(int32_t e, int32_t type, int32_t code, int32_t* cursor) {
    EnemyList(e, cursor, [&](const BtlRowSink& sink) {
        sink.Row(kOpUse, {type, kNoElement});
        Sound(sink, "WAV\\105.wav");
        sink.Row(kOpImpact, {type, code});
        // The short form waits 2 frames after its impact.
        sink.Row(kOpWait, {2});
        End(sink);
    });
}

void BtlEnemySkillAct30Full(int32_t e, int32_t type, int32_t code, int32_t* cursor) {
    const int32_t b = StepColumn(code);
    // A code that names no column falls back to the short list with element 0, so the action still
    // runs.
    if (b < 0) {
        BtlReportFault(BtlFault::BadArgument, "enemy skill %d: target code %d names no column, no step is taken",
                       type, code);
        BtlEnemySkillActionShort(e, type, code, cursor);
        return;
    }
    EnemyList(e, cursor, [&](const BtlRowSink& sink) {
        const BtlPoint home = BtlEnemyStand(e), q = BtlEnemyStand(b);
        // The enemy stops 40 right of and 20 below the target's stand point; a stand point of (60,
        // 90), for example, gives a stop at (100, 110).
        const BtlPoint spot{q.X + kStepBeyond.X, q.Y + kStepBeyond.Y};
        const BtlFormOps ops = BtlOps(BtlForm::Enemy);
        sink.Row(kOpLoad, {1, 0, 0});
        sink.Row(kOpResult, {type, 0});
        sink.Row(ops.Loop, {Column(e, BtlMon::AdvanceSeq)});
        BtlStandardMove(sink, BtlForm::Enemy, home, spot, kStepFrames);
        // Type 30 plays the strike sequence from the third file; types 31 to 34 use the monster's
        // own attack animation through StrikeRow.
        if (type == 30) {
            Sound(sink, "WAV\\121.wav");
            sink.Row(kOpStartHeld, {BtlEnemyOwnMsa(e, kThirdFile), kStrikeSeq});
            sink.Row(kOpWait, {5});
        } else {
            StrikeRow(sink, e);
            Sound(sink, "WAV\\kake_58.wav");
            sink.Row(kOpWait, {3});
        }
        Sound(sink, "WAV\\108.wav");
        // The impact receives the resolved column or slot `b`, not the raw code.
        sink.Row(kOpImpact, {type, b});
        sink.Row(kOpWaitImpact);
        Releases(sink, e);
        // After the releases, the enemy plays its return sequence, walks back over the same 12
        // frames and loops its stand sequence.
        sink.Row(kOpStart, {BtlEnemyOwnMsa(e, 0), Column(e, BtlMon::ReturnSeq)});
        BtlStandardMove(sink, BtlForm::Enemy, spot, home, kStepFrames);
        sink.Row(ops.Loop, {Column(e, BtlMon::StandSeq)});
        End(sink);
    });
}
