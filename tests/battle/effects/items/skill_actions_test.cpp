// The enemies' skill lists: every type 0-34 in both forms against lists
// typed from the skill tables, with the lengths each kind of list has; the
// burst colours in both pixel layouts; the cases that tell the types and
// codes apart; types outside 0-34.
#include "battle/effects/items/skill_fixture.h"

namespace {

using battlefix::MoveRows;
using battlefix::Row;
using battlefix::Rows;
using skillfix::kE;
using skillfix::kFx;
using skillfix::kSprite;
using skillfix::Releases;
using skillfix::SkillTest;
using skillfix::Snd;

// Each is a base plus seven times the enemy slot kE, so all three follow the slot under test; kOwn
// and kThird lead the args of ops 26, 27 and 31, and kEffect is the fifth arg of op 122.
constexpr int32_t kOwn = 24 + 7 * kE, kThird = 26 + 7 * kE, kEffect = 28 + 7 * kE;

// Burst colours by (r, g, b) in RGB565 and RGB555.
struct Colour {
    int32_t R, G, B;
    int32_t Rgb565, Rgb555;
};
// Lookup is by exact (r, g, b) triple, so each colour that GroupOf or the type 0 list asks for
// must appear here once.
constexpr Colour kColours[] = {
    {0, 0, 0, 0, 0},
    {12, 0, 12, 0x600C, 0x300C},
    {24, 108, 12, 0xC36C, 0x61AC},
    {12, 96, 24, 0x6318, 0x3198},
    {12, 192, 18, 0x6612, 0x3312},
    {18, 192, 12, 0x960C, 0x4B0C},
};
// Any layout other than 565 takes the RGB555 value; an unknown triple adds a non-fatal failure and
// returns -1, so the expected row also mismatches.
int32_t Packed(int32_t r, int32_t g, int32_t b, int layout) {
    for (const Colour& c : kColours)
        if (c.R == r && c.G == g && c.B == b) return layout == 565 ? c.Rgb565 : c.Rgb555;
    ADD_FAILURE() << "no colour " << r << ", " << g << ", " << b;
    return -1;
}

// Five fixed rows, n releases and the closing {12}, {15}, so 7 + n rows; with n 3 that is 10, as
// Length counts for every short grouped list.
Rows ShortGroup(int32_t type, int32_t element, int32_t code, int n) {
    return Rows{{207, {type, element}}, {131, {type, code}}, {2}, {2}, {36}} + Releases(n) + Rows{{12}, {15}};
}

// One band of types: the loads that open its full list, the op 19 args before (p1) and after (p0)
// the burst, the op 223 tint set to 1 and back to -1, the burst colour, and the element given to
// op 207.
struct Group {
    int32_t first;
    Rows loads;
    int32_t p1, p0, tint;
    int32_t r, g, b;
    int32_t element;
};
// Bands by upper bound: up to 4, 5-8 (no loads), 9-12, 13-16, and otherwise 17 up; the last band
// indexes kDigits with type - 17, so only types 17-20 may reach it.
Group GroupOf(int32_t type) {
    if (type <= 4) return {1, {{194, {1, 0, 0}}, {194, {2, 0, 1}}}, 1, 0, 0, 24, 108, 12, 0};
    if (type <= 8) return {5, {}, 13, 12, 25, 12, 0, 12, 5};
    if (type <= 12) return {9, {{194, {4, 0, 0}}, {194, {5, 0, 1}}}, 4, 3, 1, 12, 96, 24, 1};
    if (type <= 16) return {13, {{194, {8, 0, 0}}}, 10, 9, 2, 12, 192, 18, 2};
    // The digits of the second and third loads: type 17 (s 0) gives {14, 1, 1} and {14, 0, 2};
    // type 20 (s 3) gives {14, 2, 1} and {14, 1, 2}.
    static const int32_t kDigits[4][2] = {{1, 0}, {2, 0}, {2, 0}, {2, 1}};
    const int32_t s = type - 17;
    return {17, {{194, {13, 0, 0}}, {194, {14, kDigits[s][0], 1}}, {194, {14, kDigits[s][1], 2}}}, 7, 6, 3,
            18, 192, 12, 3};
}

// The list a type writes in the fixture: enemy slot 1 at its sprite, target
// code `code`, n entries.
Rows Expected(int32_t type, bool full, int32_t code, int n, int layout) {
    const BtlPoint cast = skillfix::CastingPoint();
    // Type 21 has fixed lengths, 6 rows short and 10 full, with no releases.
    if (type == 21) {
        if (!full) return {{208, {21, 7}}, Snd("WAV\\139.wav"), {163, {kE, 27, 0, 999}}, {2}, {12}, {15}};
        return {{208, {21, 7}}, Snd("WAV\\028.wav"), {31, {kThird, 7}},   {3, {51}}, Snd("WAV\\139.wav"),
                {34},           {163, {kE, 27, 0, 999}}, {26, {kOwn, skillfix::kStand}}, {12}, {15}};
    }
    // Types 28 and 29 differ only in op 195's first arg and the type they pass; op 122 places its
    // object one pixel below the sprite, in 16.16.
    if (type == 28 || type == 29) {
        if (!full) return {{208, {type, 7}}, Snd("WAV\\105.wav"), {131, {type, code}}, {3, {2}}, {12}, {15}};
        return {{195, {type == 28 ? 290 : 390, 0}},
                {208, {type, 7}},
                {122, {kSprite.X * kFx, (kSprite.Y + 1) * kFx, kFx, kEffect, 0, 1, 0, 0}},
                {3, {10}},
                Snd("WAV\\105.wav"),
                {3, {24}},
                {131, {type, code}},
                {12},
                {15}};
    }
    // The nested choice reads in order: type 0 and 5-8 give 5; then 1-4 and 30-34 give 0; then
    // 9-12 and 23 give 1; 13-16 give 2; the rest, 17-20 here, give 3.
    const int32_t element = type == 0 || (type >= 5 && type <= 8) ? 5
                            : type <= 4 || type >= 30              ? 0
                            : type <= 12 || type == 23             ? 1
                            : type <= 16                           ? 2
                                                                   : 3;
    // Every type that reaches here, 30-34 included, has the same short form, whatever its code.
    if (!full) return ShortGroup(type, element, code, n);
    if (type == 0)
        return Rows{{22, {2}},
                    Snd("WAV\\kake_65.wav"),
                    {222, {kE + 4, kSprite.X + 38, kSprite.Y - 40, 600, 0, Packed(12, 0, 12, layout), 0}},
                    Snd("WAV\\501.wav"),
                    {223, {25, 1}},
                    {3, {14}},
                    {207, {0, 5}},
                    {131, {0, code}},
                    {36}} +
               Releases(n) + Rows{{223, {25, -1}}, {19, {0}}, {12}, {15}};
    // Types 1-20: the band's loads, eleven rows, n releases and four closing rows, so 15 + loads +
    // n.
    if (type <= 20) {
        const Group g = GroupOf(type);
        // Packed once so both op 222 rows carry the same colour value.
        const int32_t k = Packed(g.r, g.g, g.b, layout);
        return g.loads +
               Rows{{19, {g.p1}},
                    {222, {kE + 4, cast.X, cast.Y, 600, 0, k, 0}},
                    {223, {g.tint, 1}},
                    Snd("WAV\\104.wav"),
                    Snd("WAV\\071.wav"),
                    {3, {5}},
                    {222, {10, cast.X, cast.Y, 600, 0, k, 0}},
                    {3, {25}},
                    {207, {type, g.element}},
                    {131, {type, code}},
                    {36}} +
               Releases(n) + Rows{{223, {g.tint, -1}}, {19, {g.p0}}, {12}, {15}};
    }
    if (type == 23)
        return Rows{{195, {6390, 0}}, {207, {23, 1}},   Snd("WAV\\028.wav"),
                    {31, {kThird, 15}}, {3, {12}},      Snd("WAV\\110.wav"),
                    {223, {1, 1}},     {34},            {26, {kOwn, skillfix::kStand}},
                    {131, {23, code}}, {36}} +
               Releases(n) + Rows{{223, {1, -1}}, {12}, {15}};
    // 30-34 on a column code 10-12.
    const int32_t b = code - 10;
    // b is the column: code 12 gives 2, and the strike spot is enemy slot 2's stand plus (40, 20).
    const BtlPoint home = BtlEnemyStand(kE), q = BtlEnemyStand(b), spot{q.X + 40, q.Y + 20};
    // Type 30 and the others each add three strike rows; types 31-34 split kStrike into a file
    // offset added to kOwn (kStrike / 256) and an index (kStrike % 256).
    Rows strike = type == 30 ? Rows{Snd("WAV\\121.wav"), {31, {kThird, 15}}, {3, {5}}}
                             : Rows{{27, {kOwn + skillfix::kStrike / 256, skillfix::kStrike % 256, 2}},
                                    Snd("WAV\\kake_58.wav"),
                                    {3, {3}}};
    // With five rows per MoveRows, the list is 23 + n rows: 194, 207 and 19 at rows 0-2, the
    // approach at 3-7, the strike at 8-10, the sound at 11 and op 131 at 12.
    return Rows{{194, {1, 0, 0}}, {207, {type, 0}}, {19, {skillfix::kAdvance}}} + MoveRows(40, 49, home, spot, 12) +
           strike + Rows{Snd("WAV\\108.wav"), {131, {type, b}}, {36}} + Releases(n) +
           Rows{{26, {kOwn, skillfix::kReturn}}} + MoveRows(40, 49, spot, home, 12) +
           Rows{{19, {skillfix::kStand}}, {12}, {15}};
}

// The length of a type's list as the tables count it, n list entries.
int Length(int32_t type, bool full, int n) {
    // Each count here must equal the size of Expected's list, which the main test checks.
    if (type == 21) return full ? 10 : 6;
    if (type == 28 || type == 29) return full ? 9 : 6;
    if (!full) return 7 + n;
    if (type == 0) return 13 + n;
    if (type <= 20) return 15 + static_cast<int>(GroupOf(type).loads.size()) + n;
    if (type == 23) return 14 + n;
    return 23 + n;
}

// The enemy's pass rows with the list {0, 2, 3}: no result row; they leave
// the cursor past their op 15.
Rows PassRows() {
    // Three op 78 rows for the list's entries, op 71, a {74, p}, {72} pair for each of positions
    // 0-3, and the end: 14 rows in all.
    Rows r = {{78, {0}}, {78, {1}}, {78, {2}}, {71}};
    for (int32_t p = 0; p < 4; ++p) r = r + Rows{{74, {p}}, {72}};
    return r + Rows{{12}, {15}};
}

// Row `row` of the list of `type` at `code`, written from row 0.
BtlCommand Written(int32_t type, int32_t code, int32_t row) {
    // Clearing first keeps an earlier list's rows out of the one read back.
    BtlClearBuffer(BtlEnemyObject(kE));
    int32_t cursor = 0;
    BtlEnemySkillAction(kE, type, code, &cursor, 0);
    return BtlObjectBuffer(BtlEnemyObject(kE).Object)->Row(row);
}

TEST_F(SkillTest, EveryTypeWritesItsListInBothFormsAndLayouts) {
    for (int layout : {565, 555}) {
        for (int32_t anmSkip : {0, 1}) {
            for (int32_t type = 0; type < kBtlEnemySkillTypes; ++type) {
                SCOPED_TRACE(testing::Message() << "type " << type << " AnmSkip " << anmSkip << " RGB" << layout);
                Form(anmSkip, layout);
                // Types 22 and 24-27 are the strikes; every other type gets a code its list
                // accepts: 15 for 21, 28 and 29, column 11 (b 1) for 30-34, and 6 for the rest.
                const bool strike = type == 22 || (type >= 24 && type <= 27);
                const int32_t code = type == 21 || type == 28 || type == 29 ? 15 : type >= 30 ? 11 : 6;
                if (strike) {
                    // Code 6 names neither a member nor a column: the strikes pass.
                    EXPECT_TRUE(Acts(type, code, PassRows(), 5, 1));
                    continue;
                }
                const Rows rows = Expected(type, anmSkip != 0, code, 3, layout);
                // Comparing with Length catches an expected list that was mistyped by a row.
                EXPECT_EQ(static_cast<int>(rows.size()), Length(type, anmSkip != 0, 3));
                EXPECT_TRUE(Acts(type, code, rows));
            }
        }
    }
}

TEST_F(SkillTest, TypesOutsideTheTableWriteThePassRowsWithoutAResult) {
    for (int32_t type : {35, -1, 1000}) {
        SCOPED_TRACE(type);
        // Negative and far-out types take the same path as the first type past the table.
        EXPECT_TRUE(Acts(type, 6, PassRows(), 5, 1));
    }
}

TEST_F(SkillTest, ShortTypeFiveOnFourMembers) {
    Form(0);
    List({0, 1, 2, 3});
    // Four listed members give four releases, {78, 0} to {78, 3}, between op 36 and the end.
    EXPECT_TRUE(Acts(5, 6,
                     {{207, {5, 5}}, {131, {5, 6}}, {2}, {2}, {36}, {78, {0}}, {78, {1}}, {78, {2}}, {78, {3}}, {12},
                      {15}}));
}

// The impact still starts and is waited for; no release follows.
TEST_F(SkillTest, AListStartingWithNoMemberReleasesNothing) {
    List({-1, 2});
    for (int32_t anmSkip : {0, 1}) {
        Form(anmSkip);
        // n 0 is passed because releases stop at the first -1, though slot 2 follows it.
        EXPECT_TRUE(Acts(5, 6, Expected(5, anmSkip != 0, 6, 0, 565)));
    }
}

TEST_F(SkillTest, TheConfusionStrengthsDifferInTheirSecondAndThirdLoads) {
    EXPECT_TRUE(Acts(17, 6, Expected(17, true, 6, 3, 565)));
    const Rows a = Expected(17, true, 6, 3, 565), b = Expected(20, true, 6, 3, 565);
    // Index 0 is the shared {13, 0, 0} load, so rows 1 and 2 are the loads built from kDigits.
    EXPECT_EQ(a[1].args, (std::vector<int32_t>{14, 1, 1}));
    EXPECT_EQ(a[2].args, (std::vector<int32_t>{14, 0, 2}));
    EXPECT_EQ(b[1].args, (std::vector<int32_t>{14, 2, 1}));
    EXPECT_EQ(b[2].args, (std::vector<int32_t>{14, 1, 2}));
    EXPECT_TRUE(Acts(20, 6, b));
}

TEST_F(SkillTest, TheReadyingPoseBelongsToTheMonster) {
    const struct {
        int32_t monster, seq;
    } kCases[] = {{38, 31}, {18, 23}, {48, 23}, {skillfix::kMonster, 7}, {0, 7}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.monster);
        SetEnemies({skillfix::kMonster, c.monster});
        // Row 2 of the full type 21 list is its op 31.
        const BtlCommand row = Written(21, 15, 2);
        EXPECT_EQ(row.Opcode, 31);
        EXPECT_EQ(row.Args[0], kThird);
        EXPECT_EQ(row.Args[1], c.seq);
    }
}

// Code 12: enemy slot 2's position + (40, 20); the steps truncate toward
// zero; op 131 is given the column.
TEST_F(SkillTest, TheStepToColumnTwo) {
    SetFormationIndex(0);
    ASSERT_EQ(BtlEnemyStand(kE).X, 288);
    EXPECT_TRUE(Acts(30, 12, Expected(30, true, 12, 3, 565)));
    const BtlCommandBuffer& buf = Buffer(Enemy());
    // The list sits from row 5; the step is (408 - 288) * kFx / 12, and the Y step is (220 - 240)
    // * kFx / 12 = -109226.67, cut to -109226.
    EXPECT_EQ(buf.Row(5 + 4).Args[0], 120 * kFx / 12);
    EXPECT_EQ(buf.Row(5 + 4).Args[1], -109226);
    EXPECT_EQ(buf.Row(5 + 7).Args[0], 408 * kFx);
    EXPECT_EQ(buf.Row(5 + 7).Args[1], 220 * kFx);
    EXPECT_EQ(buf.Row(5 + 12).Opcode, 131);
    EXPECT_EQ(buf.Row(5 + 12).Args[1], 2);
}

// Codes 0-5 take that enemy slot's position; any other code names none and
// the short list is written instead.
TEST_F(SkillTest, TheStepCodesOutsideTheColumns) {
    // Written reads from row 0, so row 7 is the last approach row and row 12 is op 131.
    const BtlPoint q = BtlEnemyStand(4);
    EXPECT_EQ(Written(31, 4, 7).Args[0], (q.X + 40) * kFx);
    EXPECT_EQ(Written(31, 4, 7).Args[1], (q.Y + 20) * kFx);
    EXPECT_EQ(Written(31, 4, 12).Args[1], 4);
    // Code 6 names no enemy slot, so the short list is written, with element 0 as types 30-34
    // have.
    EXPECT_TRUE(Acts(31, 6, ShortGroup(31, 0, 6, 3)));
}

// A strike whose file index names another enemy's slots plays file 0.
TEST_F(SkillTest, AStrikeOutsideTheMonstersFilesPlaysItsFirstFile) {
    // The high part names file 4, the low part index 9; with file 4 outside this monster's files,
    // op 27 gets kOwn plus 0 and index 9.
    SetMonster(skillfix::kMonster, battlefix::MonsterRow().Col(BtlMon::AttackAnime, 4 * 256 + 9));
    const BtlCommand row = Written(32, 10, 8);
    EXPECT_EQ(row.Opcode, 27);
    EXPECT_EQ(row.Args[0], kOwn);
    EXPECT_EQ(row.Args[1], 9);
}

// A list that would pass row 255 is placed from row 0.
TEST_F(SkillTest, AListNearTheBufferEndStartsAtRowZero) {
    BtlClearBuffer(Enemy());
    int32_t cursor = 250;
    // The full type 0 list with three entries takes 16 rows, so from row 250 it would pass row
    // 255; placed from row 0, it leaves the cursor at 15, on its op 15.
    BtlEnemySkillAction(kE, 0, 6, &cursor, 0);
    EXPECT_EQ(cursor, 15);
    EXPECT_EQ(Buffer(Enemy()).Row(0).Opcode, 22);
}

}  // namespace
