/*
 * Builds the two read-only tables declared in data/encounter_table.h. Each of the 74 Source
 * entries names one shared Placements set and the monster ids its letters stand for. Expand, a
 * constexpr function, turns every placement letter into that table's monster id, or -1, to give
 * the 74 x 16 x 6 BtlEncounterTable. BtlEncounterRules then maps a chapter, a step range and a map
 * to a table index: Rule takes a per-chapter map list, and AnyMap covers a stretch where every map
 * shares one table.
 */
#include "data/encounter_table.h"

namespace {

// Placements: one string per formation, slots 0-5 left to right; '.' empty,
// 'a'-'e' the table's monsters.
struct Placements {
    // Sixteen pointers to string literals, one per formation; Expand reads at most six characters
    // of each and treats a shorter string as empty slots past its end.
    const char* Formation[kEncounterFormations];
};

// One kind, from one to six of it.
constexpr Placements kOne = {{".a....", "a.a...", ".a..a.", "aa....", "aaa...", "a.a.a.", ".a.a.a", "aa.aa.",
                              "a.aa.a", ".aaaa.", "aaa.a.", "aaaa.a", "aa.aaa", "aaaaa.", ".aaaaa", "aaaaaa"}};
// Two kinds, from one 'b' to a rank of each.
constexpr Placements kTwo = {{".b....", "a.a...", ".a.b..", "ab....", "aa....", "b.b...", "a.b.a.", ".a.bb.",
                              "aba...", "bab...", "aa.b.b", "a.ab.b", "aaab..", "bbbaa.", ".aabbb", "aaabbb"}};
// Three kinds.
constexpr Placements kThree = {{".a....", ".b....", ".c....", "a.b...", "b.c...", "ab....", "a.a.c.", ".b.c.a",
                                "abc...", "cab...", "aa.cc.", "b.bc.c", "abca..", "aabbc.", ".abcab", "aabbcc"}};
// The rats and the fluff ball: 'a' alone four times, 'c' alone three times,
// 'b' alone once, between small groups.
constexpr Placements kRatsAndFluff = {{"a.a...", ".a....", "a.c...", ".c....", ".a.c..", ".a....", "b.b...", ".c....",
                                       "ab....", ".b....", "aca...", ".c....", "a.b.c.", ".a....", "aa.cc.", ".a...."}};
// Full ranks of four kinds; the last formation the black slime 'e' alone in slot 4.
constexpr Placements kFourRanks = {{"dddddd", "aaaccc", "aaaaaa", "bbbbbb", "cccccc", "aaabbb", "bbbddd", "cccddd",
                                    "dddaaa", "bbbccc", "aaaddd", "cccaaa", "dddbbb", "bbbaaa", "dddccc", "....e."}};
// Full ranks of three kinds; the last formation three black slimes 'e' in slots 0, 2 and 4.
constexpr Placements kThreeRanks = {{"cccccc", "aaaaaa", "bbbbbb", "aaabbb", "aaaccc", "bbbaaa", "bbbccc", "cccaaa",
                                     "cccbbb", "aaaaaa", "cccccc", "bbbbbb", "aaabbb", "cccbbb", "bbbccc", "e.e.e."}};

// One table's make-up before expansion: which placement strings it uses and what each letter
// means.
struct Source {
    // Several tables point at the same Placements; for example tables 1-3 all use kTwo and differ
    // only in their monster ids.
    const Placements* placements;
    // Index k is the id for letter 'a'+k. Ids not written in an initializer are 0 by aggregate
    // initialization, so in table 0 letters 'b'-'e' would read as id 0; table 73 writes -1 for 'd'
    // explicitly.
    int32_t monster[kEncounterKinds];  // 'a'-'e'
};

// Tables 0-73 by the stories' stages: the slimes and rats of the first
// chapters, then monsters of rising level chapter by chapter, each table
// with the monsters of one stretch of maps.
constexpr Source kSources[kEncounterTableCount] = {
    {&kOne, {0}},                                  // 0: the green slime alone
    {&kTwo, {0, 1}},                               // 1
    {&kTwo, {0, 2}},                               // 2
    {&kTwo, {1, 2}},                               // 3: yellow and orange slimes
    {&kRatsAndFluff, {5, 6, 7}},                   // 4: mountain rat, sewer rat, white fluff ball
    {&kThree, {8, 9, 10}},                         // 5
    {&kThree, {10, 11, 14}},                       // 6
    {&kThree, {13, 15, 16}},                       // 7
    {&kTwo, {13, 18}},                             // 8
    {&kThree, {15, 16, 18}},                       // 9
    {&kThree, {18, 19, 20}},                       // 10
    {&kThree, {20, 22, 25}},                       // 11
    {&kThree, {19, 22, 25}},                       // 12
    {&kTwo, {21, 23}},                             // 13
    {&kTwo, {24, 26}},                             // 14
    {&kTwo, {27, 28}},                             // 15
    {&kTwo, {29, 23}},                             // 16
    {&kThree, {21, 26, 27}},                       // 17
    {&kTwo, {28, 29}},                             // 18
    {&kTwo, {30, 31}},                             // 19
    {&kTwo, {32, 30}},                             // 20
    {&kThree, {31, 32, 12}},                       // 21
    {&kTwo, {33, 34}},                             // 22
    {&kTwo, {35, 36}},                             // 23
    {&kTwo, {37, 38}},                             // 24
    {&kTwo, {39, 40}},                             // 25
    {&kTwo, {99, 103}},                            // 26: the soldiers and the magic troopers
    {&kTwo, {41, 42}},                             // 27
    {&kTwo, {43, 86}},                             // 28
    {&kTwo, {44, 45}},                             // 29
    {&kTwo, {46, 47}},                             // 30
    {&kTwo, {48, 49}},                             // 31
    {&kThree, {50, 44, 45}},                       // 32
    {&kTwo, {52, 54}},                             // 33
    {&kTwo, {53, 56}},                             // 34
    {&kTwo, {58, 59}},                             // 35
    {&kTwo, {51, 52}},                             // 36
    {&kTwo, {53, 54}},                             // 37
    {&kTwo, {55, 56}},                             // 38
    {&kTwo, {57, 58}},                             // 39
    {&kTwo, {87, 55}},                             // 40
    {&kTwo, {59, 60}},                             // 41
    {&kTwo, {61, 62}},                             // 42
    {&kTwo, {51, 57}},                             // 43
    {&kTwo, {52, 58}},                             // 44
    {&kTwo, {53, 60}},                             // 45
    {&kTwo, {54, 61}},                             // 46
    {&kTwo, {56, 62}},                             // 47
    {&kTwo, {59, 87}},                             // 48
    {&kTwo, {60, 55}},                             // 49
    {&kTwo, {61, 57}},                             // 50
    {&kTwo, {63, 64}},                             // 51
    {&kTwo, {65, 66}},                             // 52
    {&kTwo, {67, 68}},                             // 53
    {&kThree, {69, 88, 70}},                       // 54
    {&kTwo, {70, 71}},                             // 55
    {&kTwo, {72, 63}},                             // 56
    {&kTwo, {73, 74}},                             // 57
    {&kTwo, {76, 77}},                             // 58
    {&kTwo, {78, 79}},                             // 59
    {&kTwo, {80, 81}},                             // 60
    {&kTwo, {82, 83}},                             // 61
    {&kTwo, {84, 85}},                             // 62
    {&kTwo, {70, 76}},                             // 63
    {&kTwo, {71, 77}},                             // 64
    {&kTwo, {72, 79}},                             // 65
    {&kFourRanks, {73, 74, 79, 80, 75}},           // 66: mist, curse spirit, ghost and green crystal
    {&kTwo, {89, 90}},                             // 67
    {&kTwo, {91, 92}},                             // 68
    {&kTwo, {93, 94}},                             // 69
    {&kTwo, {117, 118}},                           // 70
    {&kTwo, {89, 93}},                             // 71
    {&kThree, {90, 91, 94}},                       // 72
    {&kThreeRanks, {33, 78, 85, -1, 75}},          // 73: dark weapon, hell flame, black crystal
};

// A letter outside 'a'-'e', or one whose monster the table leaves out, reads
// as an empty slot (the data test checks that none does).
constexpr int32_t SlotId(const Source& s, char c) {
    // '.' (below 'a') and any letter from 'f' on give -1, the empty-slot id of the header.
    if (c < 'a' || c >= 'a' + kEncounterKinds) return -1;
    // For example table 4 ({5, 6, 7}) reads 'c' as index 2, the id 7.
    return s.monster[c - 'a'];
}

// Visits every table, formation and slot once, so each of the 74 * 16 * 6 ids is written exactly
// once.
constexpr BtlEncounterTables Expand() {
    // The braces zero-fill the result first, which a constexpr function needs before the loops
    // assign every element.
    BtlEncounterTables t{};
    for (int n = 0; n < kEncounterTableCount; ++n) {
        const Source& s = kSources[n];
        for (int f = 0; f < kEncounterFormations; ++f) {
            // The string for formation f, shared with every other table built on the same
            // Placements.
            const char* p = s.placements->Formation[f];
            bool ended = false;
            for (int e = 0; e < kEncounterSlots; ++e) {
                // Latches on the first terminator so nothing past the end of a shorter string is
                // read; every later slot of that formation becomes -1.
                ended = ended || p[e] == '\0';
                // Trace: table 5 (kThree, {8, 9, 10}), formation 8 "abc..." gives 8, 9, 10, -1,
                // -1, -1.
                t.Id[n][f][e] = ended ? -1 : SlotId(s, p[e]);
            }
        }
    }
    // Returned by value and copied into BtlEncounterTable.
    return t;
}

// ---- The index rules, in the order the chapters come ------------------------------------------

constexpr BtlEncounterMap kCh2[] = {{68, 0}, {69, 1}, {70, 2}};
// The three maps of chapter 2 again, plus map 71 with table 3.
constexpr BtlEncounterMap kCh5[] = {{68, 0}, {69, 1}, {70, 2}, {71, 3}};
// Maps 2 and 4 share table 7 here.
constexpr BtlEncounterMap kCh6[] = {{2, 7}, {4, 7}, {21, 8}};
// Repeats chapter 5's list and adds maps 21, 23-24 and 48-49; maps sharing a table, such as 23 and
// 24, are listed once each.
constexpr BtlEncounterMap kCh7Step1[] = {{68, 0}, {69, 1}, {70, 2}, {71, 3}, {21, 8},
                                         {23, 9}, {24, 9}, {48, 10}, {49, 10}};
// Step 1's list plus map 111 with table 11.
constexpr BtlEncounterMap kCh7Step2[] = {{68, 0}, {69, 1}, {70, 2}, {71, 3},  {21, 8},
                                         {23, 9}, {24, 9}, {48, 10}, {49, 10}, {111, 11}};
// Maps 48, 49 and 50 all take table 17.
constexpr BtlEncounterMap kCh8Step1[] = {{68, 13}, {69, 14}, {70, 15}, {71, 16}, {48, 17}, {49, 17}, {50, 17}, {34, 18}};
// Step 1's list plus maps 36 and 57.
constexpr BtlEncounterMap kCh8Step2[] = {{68, 13}, {69, 14}, {70, 15}, {71, 16}, {48, 17},
                                         {49, 17}, {50, 17}, {34, 18}, {36, 19}, {57, 20}};
// Maps 21, 23 and 24 keep the tables chapters 6-7 gave them (8 and 9).
constexpr BtlEncounterMap kCh10[] = {{2, 22}, {4, 23}, {15, 24}, {17, 25}, {21, 8}, {23, 9}, {24, 9}};
// Chapter 10's first four maps with new tables for 2 and 4, and maps 18, 20 and 54 added.
constexpr BtlEncounterMap kCh13[] = {{2, 29}, {4, 30},  {15, 24}, {17, 25}, {21, 8},
                                     {23, 9}, {24, 9}, {18, 27}, {20, 28}, {54, 31}};
// Nineteen maps; the three maps 123-125 come first with tables 33-35.
constexpr BtlEncounterMap kCh14[] = {{123, 33}, {125, 34}, {124, 35}, {68, 37}, {69, 38}, {70, 39}, {71, 40},
                                     {21, 41},  {23, 42},  {24, 42},  {111, 43}, {120, 44}, {48, 45}, {49, 46},
                                     {50, 46},  {34, 47},  {36, 48},  {57, 49},  {59, 50}};
// The same maps as chapter 14; only maps 123-125, 57 and 59 get other tables (51-53, 55, 56).
constexpr BtlEncounterMap kCh17[] = {{123, 51}, {125, 52}, {124, 53}, {68, 37}, {69, 38}, {70, 39}, {71, 40},
                                     {21, 41},  {23, 42},  {24, 42},  {111, 43}, {120, 44}, {48, 45}, {49, 46},
                                     {50, 46},  {34, 47},  {36, 48},  {57, 55},  {59, 56}};
// Drops maps 68-71 and 111/120, and brings back the chapter-13 maps 2-20 and 54 with map 56 added.
constexpr BtlEncounterMap kCh19[] = {{123, 51}, {125, 52}, {124, 53}, {21, 41}, {23, 42}, {24, 42}, {48, 45},
                                     {49, 46},  {50, 46},  {34, 47},  {36, 48}, {57, 55}, {59, 56}, {2, 29},
                                     {4, 30},   {15, 24},  {17, 25},  {18, 27}, {20, 28}, {54, 31}, {56, 32}};
// Maps 48-59 move to tables 60-65, and maps 32, 30 and 33 are added with tables 57-59.
constexpr BtlEncounterMap kCh20Step3[] = {{123, 51}, {125, 52}, {124, 53}, {68, 37}, {69, 38}, {70, 39},
                                          {71, 40},  {48, 60},  {49, 61},  {50, 61}, {34, 62}, {36, 63},
                                          {57, 64},  {59, 65},  {32, 57},  {30, 58}, {33, 59}};
// Step 3's seventeen entries plus maps 21, 23, 24, 111 and 120 with their chapter-14 tables.
constexpr BtlEncounterMap kCh20Step7[] = {{123, 51}, {125, 52}, {124, 53}, {68, 37}, {69, 38}, {70, 39}, {71, 40},
                                          {48, 60},  {49, 61},  {50, 61},  {34, 62}, {36, 63}, {57, 64}, {59, 65},
                                          {32, 57},  {30, 58},  {33, 59},  {21, 41}, {23, 42}, {24, 42}, {111, 43},
                                          {120, 44}};
// Maps 130-136 take tables 66-72 in order, one table each.
constexpr BtlEncounterMap kCh21[] = {{130, 66}, {131, 67}, {132, 68}, {133, 69}, {134, 70}, {135, 71}, {136, 72}};

// N is deduced from the array reference, so MapCount always equals the list's length; a plain
// pointer would not match this template.
template <int N>
constexpr BtlEncounterRule Rule(int32_t chapter, int32_t first, int32_t last, const BtlEncounterMap (&maps)[N],
                                int32_t other) {
    // Brace order follows the struct: Chapter, FirstStep, LastStep, Maps, MapCount, Other.
    return {chapter, first, last, maps, N, other};
}
// No map list and a count of 0, so every map in the step range falls through to the one table
// given as Other.
constexpr BtlEncounterRule AnyMap(int32_t chapter, int32_t first, int32_t last, int32_t table) {
    return {chapter, first, last, nullptr, 0, table};
}

}  // namespace

// Filled from the constexpr Expand(), so the table holds its ids before any code that reads it
// runs.
const BtlEncounterTables BtlEncounterTable = Expand();

// Exactly kEncounterRuleCount entries; more would not compile. Trace: chapter 2 at step 4 on map
// 69 gives table 1, and on any unlisted map table 3. Chapter 3 at step 1 uses table 4 on every
// map. Chapters 17, 19 and 20 all fall back to table 54.
const BtlEncounterRule BtlEncounterRules[kEncounterRuleCount] = {
    Rule(2, 3, 5, kCh2, 3),
    AnyMap(3, 1, 1, 4),
    AnyMap(4, 2, 2, 5),
    Rule(5, 2, 5, kCh5, 6),
    Rule(6, 3, 3, kCh6, 9),
    Rule(7, 1, 1, kCh7Step1, 11),
    Rule(7, 2, 2, kCh7Step2, 12),
    Rule(8, 1, 1, kCh8Step1, 19),
    Rule(8, 2, 2, kCh8Step2, 21),
    Rule(10, 1, 2, kCh10, 26),
    Rule(13, 2, 2, kCh13, 32),
    Rule(14, 3, 5, kCh14, 36),
    Rule(17, 3, 3, kCh17, 54),
    Rule(19, 6, 6, kCh19, 54),
    Rule(20, 3, 3, kCh20Step3, 54),
    Rule(20, 7, 7, kCh20Step7, 54),
    Rule(21, 1, 1, kCh21, 73),
};
