// The arena's card of the specials of types 1-20 ("arena_final.txt"; its
// checks are the suite ArenaFinal): the last boss's parts (monsters 121-125),
// whose behaviour patterns choose by how many parts stand. Its scripted
// battle is 58 (59-65 serve the cards of card_final_parts.h).
#pragma once

namespace SampleArena {

// Characters 8 (formation position 1, key '2') and 9 (key '3'), both of
// level 30, the sturdiest the sample has (160 and 240 HP). The parts'
// specials reach every member, guarding or not, near 50 HP each: two parts
// overcome the party in its third round. A bout against the parts cannot be
// left (a scripted battle bars escaping and character 8's technique 85) nor
// won by these characters (each part has 3600-6000 HP and heals every
// round), so the card is one bout, its last.
constexpr Bout kFinalBouts[] = {{58, {8, 9, 28, 28}}};
constexpr Effect kFinalEffects[] = {
    // Parts 122 and 123; two standing: each round types 7 and 11.
    {"guard: part 122, special 7 (two parts)", kKey2, Menu::Guard, 0, 0, 0, 220, Outcome::PartyHp, false, 300, {3, 7}},
    {"guard: part 123, special 11 (two parts)", kKey2, Menu::Guard, 0, 0, 0, 220, Outcome::PartyHp, false, 300, {3, 11}},
};

}  // namespace SampleArena
