// The arena's cards of the last boss's parts one bout each ("arena_final_121.txt"
// ... "arena_final_125.txt", "arena_final_pair.txt", "arena_final_pair2.txt"; suites
// ArenaFinal121 ... ArenaFinalPair2), their gates in the east column. A bout against the parts can
// be neither won nor left (see card_final.h), so each card is one bout:
// a part standing alone uses its strongest special (121: 4, 122: 8, 123: 12,
// 124: 16, 125: 20); parts 121 and 125 together use 3 and 19, parts 123
// and 124 11 and (after 124 has raised the parts' defence in the first
// round) 15. Characters 8 and 9 guard. Scripted battles 59-65.
#pragma once

namespace SampleArena {

constexpr Effect FinalGuard(const char* name, int type) {
    return {name, kKey2, Menu::Guard, 0, 0, 0, 100, Outcome::PartyHp, false, 300, {3, type}};
}

constexpr Bout kFinal121Bouts[] = {{59, {8, 9, 28, 28}}};
constexpr Effect kFinal121Effects[] = {FinalGuard("guard: part 121 alone, special 4", 4)};
constexpr Bout kFinal122Bouts[] = {{60, {8, 9, 28, 28}}};
constexpr Effect kFinal122Effects[] = {FinalGuard("guard: part 122 alone, special 8", 8)};
constexpr Bout kFinal123Bouts[] = {{61, {8, 9, 28, 28}}};
constexpr Effect kFinal123Effects[] = {FinalGuard("guard: part 123 alone, special 12", 12)};
constexpr Bout kFinal124Bouts[] = {{62, {8, 9, 28, 28}}};
constexpr Effect kFinal124Effects[] = {FinalGuard("guard: part 124 alone, special 16", 16)};
constexpr Bout kFinal125Bouts[] = {{63, {8, 9, 28, 28}}};
constexpr Effect kFinal125Effects[] = {FinalGuard("guard: part 125 alone, special 20", 20)};
constexpr Bout kFinalPairBouts[] = {{64, {8, 9, 28, 28}}};
constexpr Effect kFinalPairEffects[] = {
    FinalGuard("guard: parts 121 and 125, special 3 (part 121)", 3),
    FinalGuard("guard: parts 121 and 125, special 19 (part 125)", 19),
};
constexpr Bout kFinalPair2Bouts[] = {{65, {8, 9, 28, 28}}};
constexpr Effect kFinalPair2Effects[] = {
    FinalGuard("guard: parts 123 and 124, special 11 (part 123)", 11),
    FinalGuard("guard: parts 123 and 124, special 15 (part 124)", 15),
};

}  // namespace SampleArena
