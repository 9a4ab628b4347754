// The arena's cards of the last boss's parts one bout each ("arena_final_121.txt"
// ... "arena_final_125.txt", "arena_final_pair.txt", "arena_final_pair2.txt"; suites
// ArenaFinal121 ... ArenaFinalPair2), their gates by the second path. A bout against the parts can
// be neither won nor left (see card_final.h), so each card is one bout:
// a part standing alone uses its strongest special (121: 4, 122: 8, 123: 12,
// 124: 16, 125: 20); parts 121 and 125 together use 3 and 19, parts 123
// and 124 11 and (after 124 has raised the parts' defence in the first
// round) 15. Characters 8 and 9 guard. Scripted battles 59-65.
//
// Three parts standing draw among three choices, four among four: their
// rounds (and the echoes' of the bosses 120, 100 and 101) end cards whose
// other bouts are won, each round's keys waiting the frames (Effect::wait)
// whose draws give the specials named. Scripted battles 66-70.
#pragma once

namespace SampleArena {

constexpr Effect FinalGuard(const char* name, int type) {
    return {name, kKey2, Menu::Guard, 0, 0, 0, 100, Outcome::PartyHp, false, 300, {3, type}};
}

// A round of the parts (or the bosses' echoes) while characters 8 and 9
// guard: the specials named (kind 3, up to four), the keys waiting `wait`
// frames (the round whose draws give them), over `slots` slots; its frame in
// the middle kShotAfterKeys after its keys began.
constexpr int kShotAfterKeys = 160;
template <size_t N>
constexpr Effect GuardRound(const char* name, const int (&types)[N], int wait, int slots = 1) {
    static_assert(N <= 4, "four enemies' choices at most");
    Effect e = GuardedRound(name, wait, slots, kShotAfterKeys);
    for (size_t k = 0; k < N; ++k) e.acts[k] = {3, types[k]};
    return e;
}
// The last bouts of cards whose other bouts are won (card_spells.h,
// card_items.h, card_techniques.h): three and four parts standing,
// whose draws (1 in 3, 1 in 4) give their weaker specials. Scripted battles
// 67-70, each part in its slot of battle 15.
constexpr Bout kPartsOf4Bout = {67, {8, 9, 28, 28}};  // 121, 122, 123, 125
constexpr Bout kPartsOf3Bout = {69, {8, 9, 28, 28}};  // 121, 122, 123
constexpr Bout kPartsOf3With124Bout = {70, {8, 9, 28, 28}, 1};  // 123, 124, 125; the animations on again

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

// The card of the four parts ("arena_final_parts4.txt"; suite
// ArenaFinalParts4): parts 121-124 (scripted battle 68); part 124 raises the
// parts' defence first, then draws among its four.
constexpr Bout kFinalParts4Bouts[] = {{68, {8, 9, 28, 28}}};
constexpr Effect kFinalParts4Effects[] = {
    {"parts 121-124: part 124 raises the parts' defence", kKey2, Menu::Guard, 0, 0, 0, 100, Outcome::PartyHp, false,
     300, {2, 36}, 0, 2},
    GuardRound("parts 121-124: specials 1, 5, 9 and 13, every part its weakest", {1, 5, 9, 13}, 156, 2),
};

}  // namespace SampleArena
