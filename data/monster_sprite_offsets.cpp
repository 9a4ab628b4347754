/*
 * Turns the grouped sprite-offset table into one row per monster id and answers lookups from it.
 * Expand walks each group's id list with ForEachId and copies the group's row into every named id
 * below kMonsterSpriteOffsetRows, at compile time, into kRows. BtlMonsterSprite reads kRows with a
 * bounds check, and BtlMonsterSpriteGroupHas parses a group's list again to test one id.
 */
#include "data/monster_sprite_offsets.h"

#include <array>
#include <cstdio>

// casting x, y; effect origin x, y, z; cast style; flag; mark height
constexpr BtlMonsterSpriteGroup BtlMonsterSpriteGroups[kMonsterSpriteGroupCount] = {
    {{0, -12, 16, 8, 8, 0, 0, 16}, "0-2, 12, 23, 24, 39, 75, 126"},
    {{0, 0, 0, 0, 0, 0, 0, 80}, "3, 4, 98, 102, 109, 110, 115, 116"},
    {{0, 0, 0, 0, 0, 0, 0, 16}, "5, 6, 15, 16, 25, 28-34, 42-44, 47, 58-62, 68-72, 86-97, 106, 111-114, 117, 118, 131"},
    {{0, -32, 16, 8, 32, 0, 0, 16}, "8, 11, 22, 49, 50, 73"},
    {{2, -20, 16, 8, 20, 0, 0, 16}, "10, 27, 37, 45, 46, 74, 135"},
    {{8, -12, 24, 12, 12, 0, 0, 16}, "57"},
    {{0, -32, 24, 12, 32, 0, 0, 16}, "80-85"},
    {{0, 0, 0, 0, 0, 0, 0, 64}, "99"},
    {{-2, -40, 24, 16, 8, 1, 0, 16}, "7, 13, 18, 38, 48"},
    {{-28, -38, 24, 12, 8, 2, 0, 16}, "17, 21, 40, 41, 78, 136"},
    {{46, -30, 48, 24, 8, 2, 0, 16}, "63-67, 76"},
    {{0, -32, 24, 12, 16, 3, 0, 16}, "9, 20, 26, 35, 77"},
    {{0, -48, 32, 0, 16, 4, 0, 16}, "14, 19, 36, 51-53, 127-130, 137"},
    {{8, -12, 24, 12, 12, 4, 0, 16}, "54-56, 79"},
    {{2, -74, 28, 0, 58, 5, 0, 64}, "103"},
    {{2, -74, 28, 0, 58, 5, 0, 16}, "119"},
    {{52, -150, 68, 8, 150, 6, 1, 176}, "120"},
    {{30, -28, 48, 24, 24, 7, 0, 16}, "121"},
    {{28, -30, 48, 24, 24, 8, 0, 16}, "122"},
    {{30, -28, 48, 24, 24, 9, 0, 16}, "123"},
    {{22, -28, 48, 24, 24, 10, 0, 16}, "124"},
    {{26, -30, 48, 24, 24, 11, 0, 16}, "125"},
    {{40, -64, 40, 0, 64, 12, 0, 96}, "100"},
    {{5, -36, 32, 16, 16, 13, 0, 16}, "101, 104, 105, 107, 132-134"},
    {{-18, -62, 40, 20, 20, 14, 0, 16}, "108"},
};

namespace {

// Any row no group names.
constexpr BtlMonsterSpriteRow kNoMonsterRow = {0, 0, 0, 0, 0, 0, 0, 16};
// Returned by reference for ids out of range, so it needs static storage.
constexpr BtlMonsterSpriteRow kZeroRow = {};

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Consumes digits and leaves p on the first non-digit, which lets the caller test for '-' next.
constexpr int32_t ReadNumber(const char*& p) {
    int32_t n = 0;
    for (; IsDigit(*p); ++p) n = n * 10 + (*p - '0');
    return n;
}

// Calls f(id) for every id of a list of ids and ranges, "0-2, 12, 23".
template <typename F>
constexpr void ForEachId(const char* ids, F f) {
    for (const char* p = ids; *p;) {
        // Commas and spaces separate ids and are skipped one character at a time.
        if (!IsDigit(*p)) {
            ++p;
            continue;
        }
        const int32_t first = ReadNumber(p);
        int32_t last = first;
        // A range such as "28-34" reads 28, steps past '-', reads 34, then calls f for 28 through
        // 34.
        if (*p == '-') last = ReadNumber(++p);
        for (int32_t id = first; id <= last; ++id) f(id);
    }
}

constexpr std::array<BtlMonsterSpriteRow, kMonsterSpriteOffsetRows> Expand() {
    std::array<BtlMonsterSpriteRow, kMonsterSpriteOffsetRows> rows{};
    // Ids no group names, such as 128 and 129, keep the default row; if two groups named one id,
    // the later group would win.
    for (BtlMonsterSpriteRow& r : rows) r = kNoMonsterRow;
    for (const BtlMonsterSpriteGroup& g : BtlMonsterSpriteGroups)
        ForEachId(g.Ids, [&rows, &g](int32_t id) {
            // Ids from 130 up, like 130-137 in the lists, are dropped here.
            if (id < kMonsterSpriteOffsetRows) rows[static_cast<size_t>(id)] = g.Row;
        });
    return rows;
}

constexpr std::array<BtlMonsterSpriteRow, kMonsterSpriteOffsetRows> kRows = Expand();

}  // namespace

const BtlMonsterSpriteRow& BtlMonsterSprite(int32_t monster) {
    if (monster >= 0 && monster < kMonsterSpriteOffsetRows) return kRows[static_cast<size_t>(monster)];
    std::fprintf(stderr, "monster sprite offsets: no row for monster %d\n", monster);
    return kZeroRow;
}

bool BtlMonsterSpriteGroupHas(const BtlMonsterSpriteGroup& group, int32_t monster) {
    bool found = false;
    // Scans the whole list and sets found for any match, including ids beyond the expanded rows.
    ForEachId(group.Ids, [&found, monster](int32_t id) { found = found || id == monster; });
    return found;
}
