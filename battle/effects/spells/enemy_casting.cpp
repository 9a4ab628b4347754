/*
 * Builds the casting lists of monster spells. Each supported spell has one row in kSpells: its
 * effect file, flash colours, tint, result opcode, optional cast sprite with sound and wait, and
 * the kind of release rows. Full works out the whole row count first, including the rows the
 * cast-style writers and the load add through the same cursor. It then writes load, pose, flash,
 * tint, casting sound, voice, sprite, result, impact, end pose, impact wait, releases, tint off
 * and the casting end. Short writes only the result, impact, wait and releases. kCasting maps
 * spell ids to their full and short builders.
 */
#include "battle/effects/spells/enemy_casting.h"

#include "battle/actions/effect_loads.h"
#include "battle/battle_diag.h"
#include "battle/battle_strings.h"
#include "battle/effects/spells/casting_steps.h"
#include "battle/effects/spells/enemy_cast_styles.h"
#include "battle/rules/rules_status.h"
#include "data/monster_sprite_offsets.h"

namespace {

// Opcodes of the rows written here; the result and release opcodes are listed below.
constexpr int32_t kOpSpawnSprite = 122;  // a one-shot sprite in a new effect object
constexpr int32_t kOpWait = 3;
constexpr int32_t kOpYield = 2;
// The impact command carries the spell, the target code and the level, in that order.
constexpr int32_t kOpImpact = 129;  // spell, target, level
constexpr int32_t kOpWaitImpact = 36;
constexpr int32_t kPlayOnce = 1;
// The highest level that has its own effect-file variant; lower out-of-range levels go to 0.
constexpr int32_t kTopLevel = 3;
constexpr int32_t kEmitterBase = 4;  // enemy e flashes from emitter 4 + e
// The model's rows besides the style rows, the cast sprite, its wait and the
// releases: load, flash, tint, sound, result, op 129, op 36, tint off, op 12, op 15.
constexpr int32_t kModelRows = 10;

// Result ops.
constexpr int32_t kOneMember = 201, kMemberList = 202, kOneAlly = 203, kAllies = 204, kFirstFour = 205;

// Where the cast sprite shows, if at all.
enum class Sprite { None, BeforeResult, AfterResult };
// The release rows.
enum class Release {
    Member,   // op 72: the member of entry 0
    Entries,  // op 78 k per list entry
    Ally,     // op 73: the ally of entry 0
    Allies,   // op 71: every ally of the list
};
// Member maps to 72, Ally to 73, and anything else to 71; WriteRelease never asks for the Entries
// kind.
constexpr int32_t ReleaseOp(Release r) { return r == Release::Member ? 72 : r == Release::Ally ? 73 : 71; }
constexpr int32_t kOpReleaseEntry = 78;

// One casting model per monster spell; Spell is the key that Find looks up.
struct EnemySpell {
    int32_t Spell;
    BtlCastingLoad Load;
    BtlFlashTriple Flash;
    int32_t Tint;
    int32_t Result;
    Sprite Place;
    const char* Sound;  // the cast sprite's
    int32_t Wait;       // frames after the cast sprite, 0 none
    Release Free;
};

// Flash triples handed unchanged to BtlSpellFlash; several spells share one triple.
constexpr BtlFlashTriple kFire{24, 108, 12}, kIce{12, 96, 24}, kWind{12, 192, 18}, kThunder{18, 192, 12},
    kLight{24, 192, 24}, kDark{12, 0, 12}, kGreen{0, 192, 0}, kAilment{16, 0, 24}, kAttack{24, 0, 0},
    kAgility{0, 0, 24};
constexpr Sprite kNone = Sprite::None, kBefore = Sprite::BeforeResult, kAfter = Sprite::AfterResult;
constexpr Release kMember = Release::Member, kEntries = Release::Entries, kAlly = Release::Ally,
                  kAll = Release::Allies;
// The cast-sprite sound of the seal and ailment spells and of spell 41.
constexpr const char* kSeal = "WAV\\041.wav";

// Rows whose Place is None carry a null sound and a wait of 0; CastSprite is never called for
// them, so the null sound is never read.
constexpr EnemySpell kSpells[] = {
    {0, {1}, kFire, 0, kOneMember, kAfter, "WAV\\023.wav", 0, kMember},
    {1, {2}, kFire, 0, kMemberList, kNone, nullptr, 0, kEntries},
    {3, {4}, kIce, 1, kOneMember, kAfter, "WAV\\110.wav", 0, kMember},
    {4, {5}, kIce, 1, kMemberList, kNone, nullptr, 0, kEntries},
    {6, {7}, kWind, 2, kOneMember, kAfter, "WAV\\115.wav", 0, kMember},
    {7, {8}, kWind, 2, kMemberList, kNone, nullptr, 0, kEntries},
    {9, {13}, kThunder, 3, kOneMember, kAfter, "WAV\\119.wav", 0, kMember},
    {10, {14, 0, BtlVariantRule::LevelUpTo2}, kThunder, 3, kMemberList, kNone, nullptr, 0, kEntries},
    {12, {113}, kLight, 4, kOneMember, kAfter, "WAV\\018.wav", 8, kMember},
    {14, {115}, kDark, 5, kOneMember, kAfter, "WAV\\501.wav", 12, kMember},
    {18, {19}, kGreen, 7, kOneAlly, kNone, nullptr, 0, kAlly},
    {19, {20}, kGreen, 7, kAllies, kNone, nullptr, 0, kAll},
    {20, {20, 1}, kGreen, 7, kOneAlly, kNone, nullptr, 0, kAlly},
    {31, {28}, kAilment, 17, kFirstFour, kBefore, kSeal, 0, kEntries},
    {32, {29}, kAilment, 17, kFirstFour, kBefore, kSeal, 0, kEntries},
    {33, {31}, kAilment, 17, kFirstFour, kBefore, kSeal, 0, kEntries},
    {34, {30}, kAilment, 17, kFirstFour, kBefore, kSeal, 0, kEntries},
    {35, {33}, kAttack, 18, kAllies, kNone, nullptr, 0, kAll},
    {36, {35}, kGreen, 19, kAllies, kNone, nullptr, 0, kAll},
    {37, {138}, kAgility, 20, kAllies, kNone, nullptr, 0, kAll},
    {38, {34}, kAttack, 18, kFirstFour, kBefore, kSeal, 0, kEntries},
    {39, {36}, kGreen, 19, kFirstFour, kBefore, kSeal, 0, kEntries},
    {40, {141}, kAgility, 20, kFirstFour, kBefore, kSeal, 0, kEntries},
    {41, {32}, {24, 0, 24}, 21, kOneMember, kAfter, kSeal, 0, kMember},
};

// Linear search by spell id; an id that is not in the table quietly gets spell 0's model.
const EnemySpell& Find(int32_t s) {
    for (const EnemySpell& p : kSpells)
        if (p.Spell == s) return p;
    return kSpells[0];  // every builder names a spell of the table
}

// The number of release rows: one, or one per entry of the caster's list of
// party slots.
int32_t ReleaseRows(int32_t e, Release r) {
    // For Entries this is the length of the caster's list of party slots, for example 3 for three
    // targets; every other kind gives 1.
    return r == Release::Entries ? BtlSpellListLength(BtlEnemyCaster(e), kBtlPartySlots) : 1;
}
// `rows` must be the count ReleaseRows gave, so that the rows written match the number reserved. A
// list of 3 writes op 78 with 0, 1 and 2.
void WriteRelease(const BtlRowSink& sink, Release r, int32_t rows) {
    if (r != Release::Entries) {
        sink.Row(ReleaseOp(r));
        return;
    }
    for (int32_t k = 0; k < rows; ++k) sink.Row(kOpReleaseEntry, {k});
}

// The cast sprite at the monster's effect origin (words 2-4) and the spell's wait.
void CastSprite(const BtlRowSink& sink, int32_t e, const EnemySpell& p, BtlPoint at, const BtlMonsterSpriteRow& w) {
    // The sprite spawns at the caster's sprite spot plus the monster's origin offset; its height
    // is the origin Z alone. It uses effect slot 0, plays once and carries the sound's string
    // index.
    sink.Row(kOpSpawnSprite, {BtlFixed(at.X + w.OriginX), BtlFixed(at.Y + w.OriginY), BtlFixed(w.OriginZ),
                              BtlEnemyEffectMsa(e, 0), 0, kPlayOnce, 0, BtlStringIndex(p.Sound)});
    // Only spells with a wait add this row: 8 frames for spell 12, 12 for spell 14.
    if (p.Wait > 0) sink.Row(kOpWait, {p.Wait});
}

// The variant of the spell's effect file at `level`; for a variant by
// level, a level outside 0-3 takes the nearest level's (diagnostic), never
// a digit with a sign or two digits.
int32_t Variant(const EnemySpell& p, int32_t level) {
    // A fixed-variant file ignores the level, so only level-based rules are clamped: level 5
    // becomes 3 and level -1 becomes 0, each with a diagnostic.
    if (p.Load.Rule != BtlVariantRule::Fixed && (level < 0 || level > kTopLevel)) {
        BtlReportFault(BtlFault::BadArgument, "monster spell %d at level %d: its effect file of level %d", p.Spell,
                       level, level < 0 ? 0 : kTopLevel);
        level = level < 0 ? 0 : kTopLevel;
    }
    return BtlLoadVariant(p.Load, level);
}

// `s` picks the table model, while `spell` is the id written into the result and impact rows.
void Full(int32_t s, int32_t e, int32_t spell, int32_t level, int32_t target, int32_t* cursor) {
    if (!BtlCheckEnemySlot(e, "monster spell casting")) return;
    const EnemySpell& p = Find(s);
    const BtlSpellCaster caster = BtlEnemyCaster(e);
    // The release count is needed before the sink opens, because it is part of the reserved total.
    const int32_t releases = ReleaseRows(e, p.Free);
    // Worked total: spell 0 reserves 10 + 1 sprite + 0 wait + 1 release + the style rows; spell 1
    // with four list entries reserves 10 + 4 + the style rows.
    const int32_t rows = kModelRows + (p.Place != Sprite::None ? 1 : 0) + (p.Wait > 0 ? 1 : 0) + releases +
                         BtlEnemyCastRowCount(e);
    const BtlPoint at = BtlCasterSpritePos(caster);
    const BtlMonsterSpriteRow& w = BtlMonsterSprite(BtlEnemy(e)->MonsterId);

    // The sink is opened on the same cursor the load and style writers advance, so all of them
    // must stay inside `rows`.
    const BtlRowSink sink = BtlCastingRowsAt(caster, cursor, rows);
    // The effect file is loaded before the pose, which the style notes require to come after the
    // load.
    BtlEmitLoadEnemyMagAnime(e, p.Load.File, Variant(p, level), 0, cursor);
    BtlEnemyCastPose(e, cursor);
    // The flash comes from emitter 4 + e, at the caster's sprite spot plus the monster's cast
    // offset.
    BtlSpellFlash(sink, kEmitterBase + e, {at.X + w.CastX, at.Y + w.CastY}, p.Flash);
    // Tint on with +1 here, off with -1 after the releases.
    BtlSpellTint(sink, p.Tint, 1);
    BtlSpellCastingSound(sink);
    // The voice and casting wait follow the casting sound, as the style order requires.
    BtlEnemyCastVoice(e, cursor);
    // Sprite placement is a table choice: the seal spells show it before the result row, and the
    // single-target attacks show it after.
    if (p.Place == Sprite::BeforeResult) CastSprite(sink, e, p, at, w);
    sink.Row(p.Result, {spell, target});
    if (p.Place == Sprite::AfterResult) CastSprite(sink, e, p, at, w);
    sink.Row(kOpImpact, {spell, target, level});
    // The enemy is sent back to its stand before the impact wait, so its pose changes while the
    // impact plays.
    BtlEnemyCastEnd(e, cursor);
    sink.Row(kOpWaitImpact);
    WriteRelease(sink, p.Free, releases);
    BtlSpellTint(sink, p.Tint, -1);
    // Closes the list for the enemy side; the model count reserves op 12 and op 15 for it.
    BtlSpellCastingEnd(sink, BtlCasterSide::Enemy);
}

// The result opcode and release kind come from the caller; no load, flash, tint, sprite or style
// rows are written.
void Short(int32_t result, Release r, int32_t e, int32_t spell, int32_t level, int32_t target, int32_t* cursor) {
    if (!BtlCheckEnemySlot(e, "monster spell casting")) return;
    const int32_t releases = ReleaseRows(e, r);
    // The lambda captures by reference, so `releases` and the arguments must still be live when
    // BtlWriteCastingScript runs it.
    BtlWriteCastingScript(BtlEnemyCaster(e), cursor, [&](const BtlRowSink& sink) {
        sink.Row(result, {spell, target});
        sink.Row(kOpImpact, {spell, target, level});
        sink.Row(kOpYield);
        sink.Row(kOpYield);
        sink.Row(kOpWaitImpact);
        WriteRelease(sink, r, releases);
        BtlSpellCastingEnd(sink, BtlCasterSide::Enemy);
    });
}

// Same spell ids as kSpells, each paired with its selector.
constexpr BtlSpellCase<BtlEnemySpellCastingTriple> kCasting[] = {
    {0, BtlEnemySpellActionSelector0},   {1, BtlEnemySpellActionSelector1},   {3, BtlEnemySpellActionSelector3},
    {4, BtlEnemySpellActionSelector4},   {6, BtlEnemySpellActionSelector6},   {7, BtlEnemySpellActionSelector7},
    {9, BtlEnemySpellActionSelector9},   {10, BtlEnemySpellActionSelector10}, {12, BtlEnemySpellActionSelector12},
    {14, BtlEnemySpellActionSelector14}, {18, BtlEnemySpellActionSelector18}, {19, BtlEnemySpellActionSelector19},
    {20, BtlEnemySpellActionSelector20}, {31, BtlEnemySpellActionSelector31}, {32, BtlEnemySpellActionSelector32},
    {33, BtlEnemySpellActionSelector33}, {34, BtlEnemySpellActionSelector34}, {35, BtlEnemySpellActionSelector35},
    {36, BtlEnemySpellActionSelector36}, {37, BtlEnemySpellActionSelector37}, {38, BtlEnemySpellActionSelector38},
    {39, BtlEnemySpellActionSelector39}, {40, BtlEnemySpellActionSelector40}, {41, BtlEnemySpellActionSelector41},
};

}  // namespace

// clang-format off
void BtlEnemySpellActionFull0(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(0, e, s, l, t, c); }
// Each wrapper fixes the table key; the caller's spell id still goes into the rows.
void BtlEnemySpellActionFull1(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(1, e, s, l, t, c); }
void BtlEnemySpellActionFull3(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(3, e, s, l, t, c); }
void BtlEnemySpellActionFull4(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(4, e, s, l, t, c); }
void BtlEnemySpellActionFull6(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(6, e, s, l, t, c); }
void BtlEnemySpellActionFull7(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(7, e, s, l, t, c); }
void BtlEnemySpellActionFull9(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(9, e, s, l, t, c); }
void BtlEnemySpellActionFull10(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(10, e, s, l, t, c); }
void BtlEnemySpellActionFull12(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(12, e, s, l, t, c); }
void BtlEnemySpellActionFull14(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(14, e, s, l, t, c); }
void BtlEnemySpellActionFull18(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(18, e, s, l, t, c); }
void BtlEnemySpellActionFull19(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(19, e, s, l, t, c); }
void BtlEnemySpellActionFull20(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(20, e, s, l, t, c); }
void BtlEnemySpellActionFull31(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(31, e, s, l, t, c); }
void BtlEnemySpellActionFull32(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(32, e, s, l, t, c); }
void BtlEnemySpellActionFull33(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(33, e, s, l, t, c); }
void BtlEnemySpellActionFull34(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(34, e, s, l, t, c); }
void BtlEnemySpellActionFull35(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(35, e, s, l, t, c); }
void BtlEnemySpellActionFull36(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(36, e, s, l, t, c); }
void BtlEnemySpellActionFull37(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(37, e, s, l, t, c); }
void BtlEnemySpellActionFull38(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(38, e, s, l, t, c); }
void BtlEnemySpellActionFull39(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(39, e, s, l, t, c); }
void BtlEnemySpellActionFull40(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(40, e, s, l, t, c); }
void BtlEnemySpellActionFull41(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) { Full(41, e, s, l, t, c); }

// Short form for spells that hit one party member and release that member.
void BtlEnemySpellActionShort(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) {
    Short(kOneMember, kMember, e, s, l, t, c);
}
// Short form for list spells: one release row per entry of the caster's list.
void BtlEnemySpellActionShort1(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) {
    Short(kMemberList, kEntries, e, s, l, t, c);
}
// Short form for a spell on one ally, released through op 73.
void BtlEnemySpellActionShort18(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) {
    Short(kOneAlly, kAlly, e, s, l, t, c);
}
// Short form for a spell on every ally, released through op 71.
void BtlEnemySpellActionShort19(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) {
    Short(kAllies, kAll, e, s, l, t, c);
}
// Short form for the spells whose result op is 205, with one release row per list entry.
void BtlEnemySpellActionShort31(int32_t e, int32_t s, int32_t l, int32_t t, int32_t* c) {
    Short(kFirstFour, kEntries, e, s, l, t, c);
}
// clang-format on

BtlSpellFamily BtlEnemyCastingFamily() { return BtlSpellFamily{.EnemyCasting = kCasting}; }
