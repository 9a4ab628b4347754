// The party's casting scripts of the attack spells 0-17, row by row against
// the lists of their four shapes and four short forms, over a table of
// cases: every spell in both forms with 0, 1 or 3 targets, the levels of
// spells 10 and 11, the columns of spell 17 with 0, 1 or 2 members in them;
// then the worked examples (hand and origin offsets, voice, variants, the
// column's casting point, the flash colour in both pixel layouts).
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/battle_strings.h"
#include "battle/effects/spell_effects.h"
#include "battle/effects/spells/attack_casting.h"
#include "battle/effects/spells/spell_fixture.h"
#include "battle/effects/spells/spell_scripts.h"

namespace {

using spellfix::Row;
using spellfix::Rows;
using spellfix::SpellTest;

constexpr int32_t kCaster = 1;  // party slot 1, character 3, at formation position 1
constexpr int32_t kCharacter = 3;
constexpr BtlPoint kSprite{400, 300};  // where its sprite stands while the script is built
constexpr BtlPoint kHand{11, -65};     // character 3's hand
constexpr int32_t kOx = -32, kOy = -16, kOz = 16;
constexpr int32_t kMsa = 9;            // 6 * 1 + 3
constexpr int32_t kStart = 10;
constexpr int32_t kFx = 65536;

enum class Shape { One, Row, Summon, Column };

// One spell as the casting lists give it. Loads: file, the variant by level
// 0-3.
struct Load {
    int32_t file;
    std::array<int32_t, 4> variant;
};
struct Spell {
    int32_t id;
    Shape shape;
    std::vector<Load> loads;
    std::array<int32_t, 3> flash;
    int32_t tint;
    const char* sound;  // the cast sprite's (one enemy)
    int32_t wait;       // after the cast sprite
    int32_t dy, n, q;   // the summoning circle
    bool ui;            // op 241 rows
    int32_t fixedRows;  // rows without the per-target ones
};

constexpr std::array<int32_t, 4> V0{0, 0, 0, 0}, V1{1, 1, 1, 1};
const std::array<int32_t, 3> kFire{24, 108, 12}, kIce{12, 96, 24}, kWind{12, 192, 18}, kThunder{18, 192, 12},
    kLight{24, 192, 24}, kDark{12, 0, 12}, kVoid{16, 128, 16};

const Spell kSpells[] = {
    {0, Shape::One, {{1, V0}}, kFire, 0, "WAV\\023.wav", 0, 0, 0, 0, false, 17},
    {1, Shape::Row, {{2, V0}}, kFire, 0, nullptr, 0, 0, 0, 0, false, 15},
    {2, Shape::Summon, {{3, V0}, {2, V0}, {3, V1}}, kFire, 0, nullptr, 0, 64, 0, 0, false, 25},
    {3, Shape::One, {{4, V0}}, kIce, 1, "WAV\\110.wav", 0, 0, 0, 0, false, 17},
    {4, Shape::Row, {{5, V0}}, kIce, 1, nullptr, 0, 0, 0, 0, false, 15},
    {5, Shape::Summon, {{6, V0}, {5, V0}}, kIce, 1, nullptr, 0, 0, 0, 0, true, 26},
    {6, Shape::One, {{7, V0}}, kWind, 2, "WAV\\115.wav", 0, 0, 0, 0, false, 17},
    {7, Shape::Row, {{8, V0}}, kWind, 2, nullptr, 0, 0, 0, 0, false, 15},
    {8, Shape::Summon, {{9, V0}, {8, V0}, {7, V0}}, kWind, 2, nullptr, 0, 0, 0, 0, true, 27},
    {9, Shape::One, {{13, V0}}, kThunder, 3, "WAV\\119.wav", 0, 0, 0, 0, false, 17},
    {10, Shape::Row, {{14, {0, 1, 2, 2}}}, kThunder, 3, nullptr, 0, 0, 0, 0, false, 15},
    {11, Shape::Summon, {{15, V0}, {14, {0, 0, 1, 2}}}, kThunder, 3, nullptr, 0, 0, 0, 0, true, 26},
    {12, Shape::One, {{113, V0}}, kLight, 4, "WAV\\018.wav", 8, 0, 0, 0, false, 18},
    {13, Shape::Summon, {{16, V0}, {16, V1}}, kLight, 4, nullptr, 0, 0, 0, 2, true, 26},
    {14, Shape::One, {{115, V0}}, kDark, 5, "WAV\\501.wav", 12, 0, 0, 0, false, 18},
    {15, Shape::Summon, {{116, V0}, {116, V1}}, kDark, 5, nullptr, 0, 0, 1, 0, true, 26},
    {16, Shape::One, {{17, V0}}, kVoid, 6, nullptr, 0, 0, 0, 0, false, 16},
    {17, Shape::Column, {{18, V0}}, kVoid, 6, nullptr, 0, 0, 0, 0, false, 27},
};

// The flash colour by the packing rule, in the layout in force.
int32_t Colour(const std::array<int32_t, 3>& k) {
    const bool is565 = GetPixelFormat().greenMax == 63;
    return is565 ? (k[0] << 11) | ((k[1] >> 2) << 5) | k[2] : (k[0] << 10) | ((k[1] >> 3) << 5) | k[2];
}

Row Flash(int32_t emitter, BtlPoint at, const Spell& s) {
    return {222, {emitter, at.X, at.Y, 600, 0, Colour(s.flash), 0}};
}
Row Voice(int32_t spell) {
    static std::string name;
    char buf[32];
    std::snprintf(buf, sizeof buf, "WAV\\j%02d_%02d.wav", kCharacter, spell + 1);
    name = buf;
    return {172, {kCaster + 3, 0, 0, 0, 0, 0, 0}, name.c_str()};
}
Rows Loads(const Spell& s, int32_t level) {
    Rows out;
    for (size_t n = 0; n < s.loads.size(); ++n)
        out.push_back({193, {s.loads[n].file, s.loads[n].variant[static_cast<size_t>(level)], static_cast<int32_t>(n)}});
    return out;
}
Rows Entries(int32_t listSize) {
    Rows out;
    for (int32_t i = 0; i < listSize; ++i) out.push_back({68, {i}});
    return out;
}
const Row kCastingSound{171, {0, 0, 0, 0, 0, 0, 0}, "WAV\\104.wav"};
const Rows kEnd{{18, {0}}, {9}, {15}};

// The full form's rows from the casting lists.
Rows Full(const Spell& s, int32_t code, int32_t listSize, int32_t level, const Rows& columnReleases,
          BtlPoint stand) {
    const int32_t t = code, k = s.tint;
    const BtlPoint hand{kSprite.X + kHand.X, kSprite.Y + kHand.Y};
    Rows r = Loads(s, level);
    switch (s.shape) {
        case Shape::One:
            r = r + Rows{Flash(kCaster, hand, s), {223, {k, 1}}, kCastingSound, {18, {11}}, {3, {40}},
                         Voice(s.id), {200, {s.id, t}}, {18, {12}}};
            if (s.sound)
                r.push_back({122, {(kSprite.X + kOx) * kFx, (kSprite.Y + kOy) * kFx, kOz * kFx, kMsa, 0, 1, 0},
                             s.sound});
            if (s.wait) r.push_back({3, {s.wait}});
            return r + Rows{{128, {s.id, t}}, {36}, {65}, {223, {k, -1}}} + kEnd;
        case Shape::Row:
            return r + Rows{Flash(kCaster, hand, s), {223, {k, 1}}, kCastingSound, {18, {11}}, {3, {40}},
                            Voice(s.id), {211, {s.id, t}}, {18, {13}}, {128, {s.id, t}}, {36}} +
                   Entries(listSize) + Rows{{223, {k, -1}}} + kEnd;
        case Shape::Summon:
            r = r + Rows{Flash(kCaster, hand, s),
                         {223, {k, 1}},
                         {173, {0, 0, 0, 0, 0, 0, 0}, "WAV\\105.wav"},
                         {175, {1}},
                         {18, {11}},
                         {122, {hand.X * kFx, (kSprite.Y + s.dy) * kFx, -kHand.Y * kFx, kMsa + s.n, s.q, 3, 60}},
                         {3, {5}},
                         Flash(10, hand, s),
                         {3, {40}},
                         {177},
                         {181},
                         kCastingSound,
                         {213, {s.id}},
                         Voice(s.id),
                         {18, {13}},
                         {3, {15}}};
            if (s.ui) r.push_back({241, {0}});
            r = r + Rows{{128, {s.id, t}}, {36}} + Entries(listSize);
            if (s.ui) r.push_back({241, {1}});
            return r + Rows{{223, {k, -1}}} + kEnd;
        case Shape::Column: {
            const int32_t col = code - 10;
            const BtlPoint front = BtlPositionTable.Party[col];
            const BtlPoint d0{front.X - 40, front.Y - 20};
            return r + Rows{{18, {1}}} + battlefix::MoveRows(38, 47, stand, d0, 6) +
                   Rows{Flash(kCaster, {d0.X + kHand.X, d0.Y + kHand.Y}, s), {223, {6, 1}}, kCastingSound,
                        {18, {11}}, {3, {40}}, Voice(s.id), {212, {s.id, t}}, {18, {12}}, {128, {s.id, t}}, {36}} +
                   Entries(listSize) + columnReleases + Rows{{223, {8, -1}}, {18, {3}}} +
                   battlefix::MoveRows(38, 47, d0, stand, 6) + kEnd;
        }
    }
    return r;
}

// The short form's rows.
Rows Short(const Spell& s, int32_t code, int32_t listSize, const Rows& columnReleases) {
    const int32_t t = code;
    switch (s.shape) {
        case Shape::One: return Rows{{200, {s.id, t}}, {128, {s.id, t}}, {2}, {36}, {65}} + kEnd;
        case Shape::Row: return Rows{{211, {s.id, t}}, {128, {s.id, t}}, {2}, {36}} + Entries(listSize) + kEnd;
        case Shape::Summon: return Rows{{213, {s.id}}, {128, {s.id, t}}, {2}, {36}} + Entries(listSize) + kEnd;
        case Shape::Column:
            return Rows{{212, {s.id, t}}, {128, {s.id, t}}, {2}, {36}} + Entries(listSize) + columnReleases + kEnd;
    }
    return {};
}

class AttackCastingTest : public SpellTest {
protected:
    // Builds the script with the dispatcher at kStart into a cleared buffer
    // and checks the rows and that the cursor ends on the op 15.
    testing::AssertionResult Builds(int32_t spell, int32_t code, const Rows& expected) {
        return CastingBuilds(kCaster, kStart, spell, code, expected);
    }
};

TEST_F(AttackCastingTest, EveryFormOfTheAttackSpellsRowByRow) {
    PlaceSprite(kCaster, kSprite);
    const std::array<int32_t, 3> lists[3] = {{-1, -1, -1}, {2, -1, -1}, {0, 1, 2}};
    for (const Spell& s : kSpells) {
        if (s.shape == Shape::Column) continue;
        for (int32_t full : {1, 0}) {
            for (int32_t size : {0, 1, 3}) {
                const bool levels = s.id == 10 || s.id == 11;
                for (int32_t level = 0; level < (levels ? 4 : 1); ++level) {
                    SCOPED_TRACE(testing::Message() << "spell " << s.id << (full ? " full" : " short") << ", "
                                                    << size << " targets, level " << level);
                    Form(full);
                    const std::array<int32_t, 3>& l = lists[size == 0 ? 0 : size == 1 ? 1 : 2];
                    List(BtlPartyObject(kCaster), {l[0], l[1], l[2]});
                    SetSpellLevel(kCharacter, s.id, level);
                    const int32_t code = s.shape == Shape::One ? 2 : s.shape == Shape::Row ? 7 : 6;
                    const Rows want = full ? Full(s, code, size, level, {}, {}) : Short(s, code, size, {});
                    const int32_t perTarget = s.shape == Shape::One ? 0 : size;
                    EXPECT_EQ(static_cast<int32_t>(want.size()), (full ? s.fixedRows : 7 + (s.shape == Shape::One)) +
                                                                      perTarget);
                    EXPECT_TRUE(Builds(s.id, code, want));
                }
            }
        }
    }
}

// Spell 17 on each column with none, one or both of the column's formation
// positions taken: an op 67 per member, front first; the caster walks from
// its own standing spot.
TEST_F(AttackCastingTest, TheColumnSpellOnEachColumnWithItsMembers) {
    const Spell& s = kSpells[17];
    for (int32_t col = 0; col < 3; ++col) {
        for (int32_t members = 0; members <= 2; ++members) {
            for (int32_t full : {1, 0}) {
                SCOPED_TRACE(testing::Message() << "column " << col << ", " << members << " members"
                                                << (full ? " full" : " short"));
                // The caster stands outside the column; slot 0 at its front, slot 2 behind.
                const int32_t casterAt = (col + 1) % 3;
                SetPartyAt({members >= 1 ? 0 : -1, kCharacter, members >= 2 ? 2 : -1, -1},
                           {col, casterAt, col + 3, -1});
                Form(full);
                List(BtlPartyObject(kCaster), {col, col + 3});
                Rows releases;
                if (members >= 1) releases.push_back({67, {0}});
                if (members >= 2) releases.push_back({67, {2}});
                const BtlPoint stand = BtlPositionTable.Party[casterAt];
                const Rows want = full ? Full(s, 10 + col, 2, 0, releases, stand) : Short(s, 10 + col, 2, releases);
                EXPECT_EQ(static_cast<int32_t>(want.size()), (full ? 27 : 7) + 2 + members);
                EXPECT_TRUE(Builds(17, 10 + col, want));
            }
        }
    }
}

TEST_F(AttackCastingTest, ThePartsExamples) {
    // Character 3 in slot 1 casting 0: the flash at its sprite + (11, -65),
    // the voice "WAV\j03_01.wav" on channel 4, the cast sprite at + (-32, -16), z 16.
    PlaceSprite(kCaster, {300, 200});
    Form(1);
    List(BtlPartyObject(kCaster), {2});
    int32_t cursor = kStart;
    BtlSpellAction(kCaster, 0, 2, &cursor);
    EXPECT_EQ(cursor, 26);  // built at 10 with 17 rows: on its op 15
    const BtlCommandBuffer& b = Buffer(BtlPartyObject(kCaster));
    EXPECT_EQ(b.Row(11).Opcode, 222);
    EXPECT_EQ(b.Row(11).Args[1], 311);
    EXPECT_EQ(b.Row(11).Args[2], 135);
    EXPECT_EQ(b.Row(16).Opcode, 172);
    EXPECT_EQ(b.Row(16).Args[0], 4);
    EXPECT_STREQ(BtlStringText(b.Row(16).Args[7]), "WAV\\j03_01.wav");
    EXPECT_EQ(b.Row(19).Opcode, 122);
    EXPECT_EQ(b.Row(19).Args[0], 268 * kFx);
    EXPECT_EQ(b.Row(19).Args[1], 184 * kFx);
    EXPECT_EQ(b.Row(19).Args[2], 16 * kFx);

    // Spell 10 loads variants 0, 1, 2, 2 of file 14; spell 11's second load 0, 0, 1, 2.
    const int32_t v10[4] = {0, 1, 2, 2}, v11[4] = {0, 0, 1, 2};
    for (int32_t level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        SetSpellLevel(kCharacter, 10, level);
        SetSpellLevel(kCharacter, 11, level);
        cursor = 0;
        BtlSpellAction(kCaster, 10, 7, &cursor);
        EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(kCaster), 0, {{193, {14, v10[level], 0}}}));
        cursor = 0;
        BtlSpellAction(kCaster, 11, 6, &cursor);
        EXPECT_TRUE(battlefix::RowsAre(BtlPartyObject(kCaster), 1, {{193, {14, v11[level], 1}}}));
    }

    // Spell 17 on column 0 casts at (336, 344).
    cursor = 0;
    BtlSpellAction(kCaster, 17, 10, &cursor);
    EXPECT_EQ(b.Row(6).Opcode, 47);
    EXPECT_EQ(b.Row(6).Args[0], 336 * kFx);
    EXPECT_EQ(b.Row(6).Args[1], 344 * kFx);

    // Spell 2's circle is 64 px lower than spell 5's, and only spell 5 hides the windows.
    auto circleY = [&](int32_t spell, bool* hides) {
        int32_t c = 0;
        BtlSpellAction(kCaster, spell, 6, &c);
        int32_t y = 0;
        *hides = false;
        for (int32_t r = 0; r < c; ++r) {
            if (b.Row(r).Opcode == 122) y = b.Row(r).Args[1];
            if (b.Row(r).Opcode == 241) *hides = true;
        }
        return y;
    };
    bool hides2 = true, hides5 = false;
    EXPECT_EQ(circleY(2, &hides2) - circleY(5, &hides5), 64 * kFx);
    EXPECT_FALSE(hides2);
    EXPECT_TRUE(hides5);
}

// The flash colour is packed when the script is built, from the layout in force.
TEST_F(AttackCastingTest, TheFlashColourFollowsThePixelLayoutAtBuildTime) {
    EXPECT_EQ(BtlFlashColour({24, 108, 12}), 0xC36C);
    Form(1, 555);
    EXPECT_EQ(BtlFlashColour({24, 108, 12}), 0x61AC);
    List(BtlPartyObject(kCaster), {2});
    int32_t cursor = 0;
    BtlSpellAction(kCaster, 0, 2, &cursor);
    EXPECT_EQ(Buffer(BtlPartyObject(kCaster)).Row(1).Args[5], 0x61AC);
    Form(1, 565);
    cursor = 0;
    BtlSpellAction(kCaster, 0, 2, &cursor);
    EXPECT_EQ(Buffer(BtlPartyObject(kCaster)).Row(1).Args[5], 0xC36C);
}

// A character outside 0-11 reads origin row 0, a hand of zeros and queues
// no voice: its script is one row shorter. A caster slot outside 0-3 writes
// nothing.
TEST_F(AttackCastingTest, AStrangeCasterWritesNoVoiceAndAStrayOneNothing) {
    Form(1);
    SetParty(0, 12, 2, kEmptyPartySlot);
    PlaceSprite(kCaster, kSprite);
    List(BtlPartyObject(kCaster), {2});
    int32_t cursor = 0;
    BtlSpellAction(kCaster, 0, 2, &cursor);
    EXPECT_EQ(cursor, 15);
    const BtlCommandBuffer& b = Buffer(BtlPartyObject(kCaster));
    EXPECT_EQ(b.Row(1).Args[1], kSprite.X);
    EXPECT_EQ(b.Row(1).Args[2], kSprite.Y);
    for (int32_t r = 0; r <= cursor; ++r) EXPECT_NE(b.Row(r).Opcode, 172) << r;
    EXPECT_EQ(b.Row(cursor).Opcode, 15);

    cursor = 5;
    BtlSpellAction(4, 0, 2, &cursor);
    BtlSpellAction(-1, 0, 2, &cursor);
    EXPECT_EQ(cursor, 5);
    EXPECT_EQ(BtlLastFault(), BtlFault::BadArgument);
}

// A script that would pass row 255 from the cursor starts over at row 0 and
// keeps its op 15.
TEST_F(AttackCastingTest, AScriptThatWouldPassTheEndStartsAtRowZero) {
    Form(1);
    List(BtlPartyObject(kCaster), {2});
    int32_t cursor = 240;
    BtlSpellAction(kCaster, 0, 2, &cursor);
    EXPECT_EQ(cursor, 16);
    EXPECT_EQ(Buffer(BtlPartyObject(kCaster)).Row(16).Opcode, 15);
    EXPECT_EQ(Rec(BtlPartyObject(kCaster)).ScriptPc, 0);
}

// A list entry outside the enemy slots ends the list like -1.
TEST_F(AttackCastingTest, AStrayListEntryEndsTheList) {
    Form(0);
    List(BtlPartyObject(kCaster), {3, 9, 4});
    EXPECT_TRUE(Builds(1, 7, Short(kSpells[1], 7, 1, {})));
}

}  // namespace
