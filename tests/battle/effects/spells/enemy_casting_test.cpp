// The monsters' casting scripts: every one of the 24 spells in both forms by
// a style-0 and a style-2 monster over lists of 0, 1 and 3 entries, row by
// row from a table of the spells' values; the worked example; the variants
// of spell 10; the release rows by list position; the short forms without
// any style row; the longest script; a script near the buffer's end; and
// rounds played to their end by both monsters in both forms.
#include <array>
#include <initializer_list>
#include <vector>

#include "battle/battle_interp.h"
#include "battle/battle_strings.h"
#include "battle/effects/spell_effects.h"
#include "battle/effects/spells/enemy_casting.h"
#include "battle/effects/spells/spell_fixture.h"

namespace {

using battlefix::MonsterRow;
using spellfix::FlashColour;
using spellfix::Row;
using spellfix::Rows;
using spellfix::SpellTest;

// Scripts in most tests are written from this row, so a builder that wrongly starts at row 0 shows
// up as a mismatch.
constexpr int32_t kStart = 10;
// Fixed-point scale for positions in sprite rows: with monster 0, the sprite row's x is (300 + 16)
// * 65536.
constexpr int32_t kFx = 65536;
// Every caster's sprite instance is placed here, so the flash and sprite rows can be predicted
// from these two numbers and the monster's offsets.
constexpr BtlPoint kSprite{300, 150};
// Monster-table columns the cast styles read: standing sequence, attack pose, its length.
constexpr int32_t kColStand = 14, kColPose = 19, kColPoseFrames = 20;
constexpr int32_t kStyle2Monster = 17;  // BtlMonsterSpriteOffsets (-28, -38, 24, 12, 8), style 2
// Style columns for monster 17. StyleOf splits the pose 0x107 into file 0x107 / 256 = 1 and
// sequence 0x107 % 256 = 7.
constexpr int32_t kStand = 5, kPose = 0x107, kPoseFrames = 6;

// Where the sprite row (op 122) goes relative to the result row: nowhere, just before it, or just
// after it.
enum class Place { None, Before, After };
// Which release rows follow op 36: one fixed row for Member, Ally and Allies, or one row per list
// entry for Entries.
enum class Free { Member, Entries, Ally, Allies };

// One row of the spell table. Full and Short rebuild each spell's expected script from these
// values.
struct EnemySpell {
    int32_t spell, file;
    std::array<int32_t, 4> variant;  // by level 0-3
    // Passed to FlashColour for the flash row (op 222).
    std::array<int32_t, 3> flash;
    // tint is raised by {223, {tint, 1}} and lowered by {223, {tint, -1}}; result is the opcode of
    // the row that carries {spell, code}.
    int32_t tint, result;
    Place place;
    // Text of the sprite row. It is null exactly where place is None, since no sprite row is
    // written then.
    const char* sound;
    // Nonzero adds a {3, {wait}} row after the result and sprite rows; only spells 12 and 14 have
    // one.
    int32_t wait;
    Free free;
    int32_t code;  // the target code the behaviour chooses
    int32_t rows;  // rows without the style rows and the per-entry releases
};

// The same file variant at every level; only spells 10 and 20 differ.
constexpr std::array<int32_t, 4> V0{0, 0, 0, 0};
constexpr std::array<int32_t, 3> kFire{24, 108, 12}, kIce{12, 96, 24}, kWind{12, 192, 18}, kThunder{18, 192, 12},
    kGreen{0, 192, 0}, kAilment{16, 0, 24};
constexpr const char* k041 = "WAV\\041.wav";
constexpr Place kNo = Place::None, kBefore = Place::Before, kAfter = Place::After;

// The 24 spells that the last test finds in the casting table. For spell 0 the rows column counts
// 194, 222, 223, casting sound, 201, 122, 129, 36, 72, 223, 12 and 15, which makes 12.
const EnemySpell kSpells[] = {
    {0, 1, V0, kFire, 0, 201, kAfter, "WAV\\023.wav", 0, Free::Member, 2, 12},
    {1, 2, V0, kFire, 0, 202, kNo, nullptr, 0, Free::Entries, 7, 10},
    {3, 4, V0, kIce, 1, 201, kAfter, "WAV\\110.wav", 0, Free::Member, 2, 12},
    {4, 5, V0, kIce, 1, 202, kNo, nullptr, 0, Free::Entries, 8, 10},
    {6, 7, V0, kWind, 2, 201, kAfter, "WAV\\115.wav", 0, Free::Member, 2, 12},
    {7, 8, V0, kWind, 2, 202, kNo, nullptr, 0, Free::Entries, 7, 10},
    {9, 13, V0, kThunder, 3, 201, kAfter, "WAV\\119.wav", 0, Free::Member, 2, 12},
    {10, 14, {0, 1, 2, 2}, kThunder, 3, 202, kNo, nullptr, 0, Free::Entries, 8, 10},
    {12, 113, V0, {24, 192, 24}, 4, 201, kAfter, "WAV\\018.wav", 8, Free::Member, 2, 13},
    {14, 115, V0, {12, 0, 12}, 5, 201, kAfter, "WAV\\501.wav", 12, Free::Member, 2, 13},
    {18, 19, V0, kGreen, 7, 203, kNo, nullptr, 0, Free::Ally, 4, 11},
    {19, 20, V0, kGreen, 7, 204, kNo, nullptr, 0, Free::Allies, 9, 11},
    {20, 20, {1, 1, 1, 1}, kGreen, 7, 203, kNo, nullptr, 0, Free::Ally, 4, 11},
    {31, 28, V0, kAilment, 17, 205, kBefore, k041, 0, Free::Entries, 6, 11},
    {32, 29, V0, kAilment, 17, 205, kBefore, k041, 0, Free::Entries, 7, 11},
    {33, 31, V0, kAilment, 17, 205, kBefore, k041, 0, Free::Entries, 8, 11},
    {34, 30, V0, kAilment, 17, 205, kBefore, k041, 0, Free::Entries, 6, 11},
    {35, 33, V0, {24, 0, 0}, 18, 204, kNo, nullptr, 0, Free::Allies, 9, 11},
    {36, 35, V0, {0, 192, 0}, 19, 204, kNo, nullptr, 0, Free::Allies, 9, 11},
    {37, 138, V0, {0, 0, 24}, 20, 204, kNo, nullptr, 0, Free::Allies, 9, 11},
    {38, 34, V0, {24, 0, 0}, 18, 205, kBefore, k041, 0, Free::Entries, 6, 11},
    {39, 36, V0, {0, 192, 0}, 19, 205, kBefore, k041, 0, Free::Entries, 6, 11},
    {40, 141, V0, {0, 0, 24}, 20, 205, kBefore, k041, 0, Free::Entries, 6, 11},
    {41, 32, V0, {24, 0, 24}, 21, 201, kAfter, k041, 0, Free::Member, 2, 12},
};

// The style rows at the three places for enemy slot e.
struct Style {
    // pose follows the file load (op 194), voice follows the casting sound, and end sits between
    // op 129 and op 36.
    Rows pose, voice, end;
};
// Any monster but 17 gets only the 40-frame wait. For 17 in slot e = 2: own = 38, pose file 39,
// sequence 7, giving {27, {39, 7, 0}} at the pose and {26, {38, 5}} at the end. That is six rows
// against one.
Style StyleOf(int32_t monster, int32_t e) {
    if (monster != kStyle2Monster) return {{}, {{3, {40}}}, {}};
    const int32_t own = 24 + 7 * e, pose = own + kPose / 256, seq = kPose % 256;
    return {{{27, {pose, seq, 0}}}, {{3, {40}}, {27, {pose, seq, 2}}, {3, {kPoseFrames}}}, {{34}, {26, {own, kStand}}}};
}
// w0 and w1 shift the flash row's point; w2, w3 and w4 give the sprite row's x, y and z offsets.
struct Offsets {
    int32_t w0, w1, w2, w3, w4;
};
// Monster 0's offsets give the worked example's y - 12 on the flash row and (x + 16, y + 8, 8) on
// the sprite row.
Offsets OffsetsOf(int32_t monster) {
    return monster == kStyle2Monster ? Offsets{-28, -38, 24, 12, 8} : Offsets{0, -12, 16, 8, 8};
}

// Entries releases count list positions, not party slots: the list {0, 2} gives {78, {0}} and {78,
// {1}}. An empty list gives no release row.
Rows Release(Free f, int32_t entries) {
    switch (f) {
        case Free::Member: return {{72}};
        case Free::Ally: return {{73}};
        case Free::Allies: return {{71}};
        case Free::Entries: break;
    }
    Rows out;
    for (int32_t k = 0; k < entries; ++k) out.push_back({78, {k}});
    return out;
}

// The full form in order: file load, pose, flash, tint up, casting sound, voice, sprite and
// result, optional wait, impact (129), end style, 36, releases, tint down, 12, 15. The sprite
// row's 28 + 7e is 35 for slot 1.
Rows Full(const EnemySpell& s, int32_t monster, int32_t e, int32_t level, int32_t entries) {
    const Style st = StyleOf(monster, e);
    const Offsets w = OffsetsOf(monster);
    const Row sprite{122,
                     {(kSprite.X + w.w2) * kFx, (kSprite.Y + w.w3) * kFx, w.w4 * kFx, 28 + 7 * e, 0, 1, 0},
                     s.sound};
    // Indexes variant directly, so callers pass only levels 0-3; the out-of-range test checks row
    // 0 on its own.
    Rows r = Rows{{194, {s.file, s.variant[static_cast<size_t>(level)], 0}}} + st.pose +
             Rows{{222, {4 + e, kSprite.X + w.w0, kSprite.Y + w.w1, 600, 0, FlashColour(s.flash), 0}},
                  {223, {s.tint, 1}},
                  spellfix::CastingSoundRow()} +
             st.voice;
    if (s.place == Place::Before) r.push_back(sprite);
    r.push_back({s.result, {s.spell, s.code}});
    if (s.place == Place::After) r.push_back(sprite);
    if (s.wait) r.push_back({3, {s.wait}});
    r.push_back({129, {s.spell, s.code, level}});
    // Rows has an operator+ that concatenates, so the parts appear in exactly this order.
    return r + st.end + Rows{{36}} + Release(s.free, entries) + Rows{{223, {s.tint, -1}}, {12}, {15}};
}
// The short form has no style, flash, tint, sound or sprite rows, only two yields. That makes 7
// rows plus the releases, or 8 for a single fixed release.
Rows Short(const EnemySpell& s, int32_t level, int32_t entries) {
    return Rows{{s.result, {s.spell, s.code}}, {129, {s.spell, s.code, level}}, {2}, {2}, {36}} +
           Release(s.free, entries) + Rows{{12}, {15}};
}

class EnemyCastingTest : public SpellTest {
protected:
    // Monster 17's style columns, needed by StyleOf's six rows. The round test sets them again
    // after its Restage.
    void SetUp() override {
        SpellTest::SetUp();
        SetMonster(kStyle2Monster,
                   MonsterRow().Col(kColStand, kStand).Col(kColPose, kPose).Col(kColPoseFrames, kPoseFrames));
    }
    // Enemy slot e holds `monster` (the others monster 0), its sprite at kSprite.
    static void Caster(int32_t e, int32_t monster, int32_t spell) {
        std::vector<int32_t> m(kBtlEnemySlots, 0);
        m[static_cast<size_t>(e)] = monster;
        SetEnemies({m[0], m[1], m[2], m[3], m[4], m[5]});
        ShowSprites();
        // The sprite's position is set after ShowSprites, so the builder reads kSprite from the
        // instance.
        AnimeSetPos(kBtlEnemyInstanceBase + e, kSprite.X, kSprite.Y);
        Rec(BtlEnemyObject(e)).SpellId = spell;
    }
    // The builder leaves the cursor on its last row (op 15), so the expected rows end at cursor +
    // 1.
    static testing::AssertionResult Builds(int32_t e, int32_t spell, int32_t level, int32_t code, int32_t start,
                                           const Rows& expected) {
        const BtlObjectRef obj = BtlEnemyObject(e);
        BtlClearBuffer(obj);
        int32_t cursor = start;
        BtlEnemySpellAction(e, spell, level, code, &cursor);
        return battlefix::RowsEndAt(obj, start, cursor + 1, expected);
    }
};

TEST_F(EnemyCastingTest, EverySpellByBothStylesInBothFormsOverItsLists) {
    // Lists of 0, 1 and 3 entries, so the Entries releases vary from none to three.
    const std::initializer_list<int32_t> lists[] = {{}, {2}, {0, 1, 2}};
    constexpr int32_t e = 2;
    for (const EnemySpell& s : kSpells) {
        for (int32_t monster : {0, kStyle2Monster}) {
            for (int32_t n = 0; n < 3; ++n) {
                // Only spell 10's variant depends on the level, so it alone is built at all four
                // levels; the others use level 2.
                for (int32_t level : s.spell == 10 ? std::vector<int32_t>{0, 1, 2, 3} : std::vector<int32_t>{2}) {
                    for (int32_t full : {1, 0}) {
                        SCOPED_TRACE(testing::Message() << "spell " << s.spell << ", monster " << monster << ", list "
                                                        << n << ", level " << level << (full ? " full" : " short"));
                        Form(full);
                        Caster(e, monster, s.spell);
                        List(BtlEnemyObject(e), lists[n]);
                        // Entries spells release per list entry, while the other kinds write their
                        // single row whatever the list.
                        const int32_t entries = s.free == Free::Entries ? static_cast<int32_t>(lists[n].size()) : 0;
                        const Rows want = full ? Full(s, monster, e, level, entries) : Short(s, level, entries);
                        const int32_t styleRows = monster == 0 ? 1 : 6;
                        const int32_t releases = s.free == Free::Entries ? entries : 0;
                        // Cross-checks the table's rows column. For example, spell 33 by monster
                        // 17 over three entries is 11 + 3 + 6 = 20 rows.
                        EXPECT_EQ(static_cast<int32_t>(want.size()),
                                  full ? s.rows + releases + styleRows
                                       : 7 + (s.free == Free::Entries ? releases : 1));
                        EXPECT_TRUE(Builds(e, s.spell, level, s.code, kStart, want));
                    }
                }
            }
        }
    }
}

// Monster 0 in slot 1 casting 0 at level 2 on party slot 3 from row 0.
TEST_F(EnemyCastingTest, TheWorkedExample) {
    // Full form and a style-0 caster: twelve rows of spell 0 plus the single wait row give 13.
    Form(1);
    Caster(1, 0, 0);
    List(BtlEnemyObject(1), {3});
    const int32_t x = kSprite.X, y = kSprite.Y;
    // 5 is 4 + slot 1; the 35 in the sprite row is 28 + 7 * 1.
    const Rows want = {{194, {1, 0, 0}},
                       {222, {5, x, y - 12, 600, 0, FlashColour({24, 108, 12}), 0}},
                       {223, {0, 1}},
                       {171, {0}, "WAV\\104.wav"},
                       {3, {40}},
                       {201, {0, 3}},
                       {122, {(x + 16) * kFx, (y + 8) * kFx, 8 * kFx, 35, 0, 1, 0}, "WAV\\023.wav"},
                       {129, {0, 3, 2}},
                       {36},
                       {72},
                       {223, {0, -1}},
                       {12},
                       {15}};
    // Starts at row 0, unlike the table test's kStart.
    EXPECT_TRUE(Builds(1, 0, 2, 3, 0, want));
    EXPECT_EQ(want.size(), 13u);
}

// A row spell on party slots 0 and 2 releases by list position; none on an
// empty list. The short heal of the ally in slot 4.
TEST_F(EnemyCastingTest, ReleasesByListPositionAndTheShortHeal) {
    Form(1);
    Caster(0, 0, 1);
    List(BtlEnemyObject(0), {0, 2});
    int32_t cursor = 0;
    // Full spell 1 over two entries. The last row is op 15 at the cursor, so the two releases
    // begin four rows earlier, before 223 and 12.
    BtlEnemySpellAction(0, 1, 0, 7, &cursor);
    EXPECT_TRUE(battlefix::RowsAre(BtlEnemyObject(0), cursor - 4, {{78, {0}}, {78, {1}}, {223, {0, -1}}, {12}}));

    // Short form of spell 18: its one Ally release {73} comes whatever the list, and level 1
    // reaches op 129 unchanged.
    Form(0);
    Caster(0, 0, 18);
    List(BtlEnemyObject(0), {4});
    EXPECT_TRUE(Builds(0, 18, 1, 4, kStart,
                       {{203, {18, 4}}, {129, {18, 4, 1}}, {2}, {2}, {36}, {73}, {12}, {15}}));
}

// A level outside 0-3 loads the nearest level's variant of spell 10's file
// (and is passed on to the impact as it is).
TEST_F(EnemyCastingTest, ALevelOutsideItsRangeLoadsTheNearestVariant) {
    Form(1);
    Caster(0, 0, 10);
    List(BtlEnemyObject(0), {0});
    // Level -1 is read as level 0 (variant 0) and level 9 as level 3 (variant 2). Both raise
    // BadArgument.
    for (auto [level, variant] : {std::pair{-1, 0}, std::pair{9, 2}}) {
        SCOPED_TRACE(level);
        int32_t cursor = 0;
        BtlEnemySpellAction(0, 10, level, 7, &cursor);
        EXPECT_TRUE(battlefix::RowsAre(BtlEnemyObject(0), 0, {{194, {14, variant, 0}}}));
        EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
        // Row 6 is op 129 in monster 0's full form: 194, 222, 223, sound, wait, 202, then 129 with
        // the raw level.
        EXPECT_TRUE(battlefix::RowsAre(BtlEnemyObject(0), 6, {{129, {10, 7, level}}}));
    }
}

// A style-12 monster (100) poses and plays "WAV\121.wav" only in the full form.
TEST_F(EnemyCastingTest, TheShortFormsWriteNoStyleRows) {
    for (int32_t full : {1, 0}) {
        SCOPED_TRACE(full);
        Form(full);
        Caster(3, 100, 0);
        List(BtlEnemyObject(3), {1});
        BtlClearBuffer(BtlEnemyObject(3));
        int32_t cursor = 0;
        BtlEnemySpellAction(3, 0, 0, 1, &cursor);
        bool sound = false, pose = false;
        // The cursor is the last written row, so the scan includes it. Args[7] holds the row's
        // string handle and is zero when there is none.
        for (int32_t r = 0; r <= cursor; ++r) {
            const BtlCommand& c = Buffer(BtlEnemyObject(3)).Row(r);
            if (c.Opcode == 171 && c.Args[7] && std::string(BtlStringText(c.Args[7])) == "WAV\\121.wav") sound = true;
            if (c.Opcode == 27) pose = true;
        }
        EXPECT_EQ(sound, full == 1);
        EXPECT_EQ(pose, full == 1);
        // Full: 17 rows (indices 0-16); short: 8 rows (0-7).
        EXPECT_EQ(cursor, full ? 16 : 7);  // 12 rows and 5 style rows
    }
}

// The longest: an ailment on four members by a six-row style, 21 rows; from
// row 240 it would pass row 255 and starts at row 0.
TEST_F(EnemyCastingTest, TheLongestScriptAndOneNearTheEnd) {
    Form(1);
    Caster(5, kStyle2Monster, 33);
    List(BtlEnemyObject(5), {0, 1, 2, 3});
    int32_t cursor = 0;
    // Spell 33 by monster 17 over four entries: 11 + 4 + 6 = 21 rows, so starting at 0 it ends on
    // row 20.
    BtlEnemySpellAction(5, 33, 1, 6, &cursor);
    EXPECT_EQ(cursor, 20);
    EXPECT_EQ(Buffer(BtlEnemyObject(5)).Row(20).Opcode, 15);

    // 240 + 20 = 260 passes row 255, so the builder restarts at row 0 and sets ScriptPc to 0.
    cursor = 240;
    BtlEnemySpellAction(5, 33, 1, 6, &cursor);
    EXPECT_EQ(cursor, 20);
    EXPECT_EQ(Rec(BtlEnemyObject(5)).ScriptPc, 0);
    EXPECT_EQ(Buffer(BtlEnemyObject(5)).Row(0).Opcode, 194);
    // 235 + 20 = 255, the last row, so the script stays where it was asked to go.
    cursor = 235;  // 21 rows still fit
    BtlEnemySpellAction(5, 33, 1, 6, &cursor);
    EXPECT_EQ(cursor, 255);
    EXPECT_EQ(Buffer(BtlEnemyObject(5)).Row(255).Opcode, 15);
}

// A style-0 and a style-2 monster cast the fire ball on a member, and play
// the round to its end in both forms: the action finished, the mark
// released, the tint request lowered.
TEST_F(EnemyCastingTest, BothMonstersCastTheFireBallThroughARound) {
    for (int32_t monster : {0, kStyle2Monster}) {
        for (int32_t full : {1, 0}) {
            SCOPED_TRACE(testing::Message() << "monster " << monster << (full ? " full" : " short"));
            Restage();
            SetMonster(kStyle2Monster,
                       MonsterRow().Col(kColStand, kStand).Col(kColPose, kPose).Col(kColPoseFrames, kPoseFrames));
            Form(full);
            Caster(2, monster, 0);
            bool engaged = false;
            BtlBattlerRecord& caster = Rec(BtlEnemyObject(2));
            caster.ActKind = BtlAct::Spell;
            caster.SpellId = 0;
            caster.SpellLevel = 1;
            caster.SpellTarget = 1;
            Enemy(2).Mp = 999;
            BtlTurnQueue& q = BtlRecord().TurnQueue;
            // Only the caster and then the round's end are queued; the other places stay -1.
            for (int32_t& a : q.Actors) a = -1;
            q.Actors[0] = kBtlActorEnemyBase + 2;
            q.Actors[1] = kBtlActorRoundEnd;
            q.QueuePos = 0;
            int f = 1;
            // Frame-by-frame play with a limit. If the round never finishes, f ends at 2001 and
            // the EXPECT_LE check fails.
            for (; f <= 2000 && !BtlRoundFinished(); ++f) {
                Frame();
                // EngagedBy must read 2, the caster's slot, on at least one frame and be back at
                // -1 at the end.
                engaged = engaged || Rec(BtlPartyObject(1)).ScriptVars[BtlVar::EngagedBy] == 2;
            }
            EXPECT_LE(f, 2000);
            EXPECT_TRUE(engaged);
            EXPECT_EQ(caster.ActKind, BtlAct::Finished);
            EXPECT_EQ(Rec(BtlPartyObject(1)).ScriptVars[BtlVar::EngagedBy], -1);
            EXPECT_EQ(BtlGlobals().TintRequests[0], 0);
        }
    }
}

// The game's monster casting table holds the 24 selectors.
TEST_F(EnemyCastingTest, TheCastingTableHoldsTheSelectors) {
    const struct {
        int32_t spell;
        const BtlEnemySpellCastingTriple* triple;
    } want[] = {
        {0, &BtlEnemySpellActionSelector0},   {1, &BtlEnemySpellActionSelector1},
        {3, &BtlEnemySpellActionSelector3},   {4, &BtlEnemySpellActionSelector4},
        {6, &BtlEnemySpellActionSelector6},   {7, &BtlEnemySpellActionSelector7},
        {9, &BtlEnemySpellActionSelector9},   {10, &BtlEnemySpellActionSelector10},
        {12, &BtlEnemySpellActionSelector12}, {14, &BtlEnemySpellActionSelector14},
        {18, &BtlEnemySpellActionSelector18}, {19, &BtlEnemySpellActionSelector19},
        {20, &BtlEnemySpellActionSelector20}, {31, &BtlEnemySpellActionSelector31},
        {32, &BtlEnemySpellActionSelector32}, {33, &BtlEnemySpellActionSelector33},
        {34, &BtlEnemySpellActionSelector34}, {35, &BtlEnemySpellActionSelector35},
        {36, &BtlEnemySpellActionSelector36}, {37, &BtlEnemySpellActionSelector37},
        {38, &BtlEnemySpellActionSelector38}, {39, &BtlEnemySpellActionSelector39},
        {40, &BtlEnemySpellActionSelector40}, {41, &BtlEnemySpellActionSelector41},
    };
    for (const auto& w : want) {
        SCOPED_TRACE(w.spell);
        // Looks up the pair of builders by spell id and compares the full and short function
        // pointers with the named selector's.
        const BtlEnemySpellCastingTriple* t = BtlFindEnemySpellCasting(w.spell);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Full, w.triple->Full);
        EXPECT_EQ(t->Short, w.triple->Short);
    }
    // Some spells share another spell's short builder: 41 the general one, 10 spell 1's, 20 spell
    // 18's, 37 spell 19's, and 40 spell 31's.
    EXPECT_EQ(BtlEnemySpellActionSelector41.Short, BtlEnemySpellActionShort);
    EXPECT_EQ(BtlEnemySpellActionSelector10.Short, BtlEnemySpellActionShort1);
    EXPECT_EQ(BtlEnemySpellActionSelector20.Short, BtlEnemySpellActionShort18);
    EXPECT_EQ(BtlEnemySpellActionSelector37.Short, BtlEnemySpellActionShort19);
    EXPECT_EQ(BtlEnemySpellActionSelector40.Short, BtlEnemySpellActionShort31);
}

}  // namespace
