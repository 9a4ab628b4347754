// The state dump: a small text record of where the game stands (mode, map,
// leader, party, money, items, story variables, chests, talk window and
// message text, world map, battle), for whoever checks a replayed road from outside
// the program. The game binary writes one next to every shot of a replay
// ("state_NNNNNN.txt" beside "frame_NNNNNN.png"); nothing in the game reads
// it back.
//
// Format (version 1): the first line is "sq2-state 1", then one
// "<key> <values...>" line per item, values separated by single blanks:
//   frame <n>                 frames presented (the shot's number)
//   mode <game mode>          0 init, 1 title, 2 world map, 3 field, 4 battle, 5 exit
//   field_step <step>         the field's step (0-47)
//   map <id>                  the current field map
//   leader <x> <y> <z> <dir>  party slot 0 in map pixels
//   roster <c0> <c1> <c2> <c3>
//   money <n>
//   items <i>:<count> ...     every item with a count above 0
//   vars <i>:<value> ...      every story variable that is not 0
//   chests <flag> ...         every treasure flag that is set
//   unit <id> <x8> <y8> <active>  every registered NPC: cell (8-pixel units)
//   talk_window <0|1>         UI window 0 (the talk window) is open
//   message <hex>             the message buffer's Big5 bytes in hex ("-" when empty)
//   yesno <answer>            the last yes/no answer (0 yes, 1 no)
//   world <state> <row>       the world map's state and location row
//   place_open <n>            how many world-map places are open
//   bgm <n>                   the music playing (-1 none)
//   saved <kind> <number>     location of the save last written or loaded
//                             (0 world map, 1 inn, 2 save prompt; 0 0 before any)
//   play_time <ms>            the play clock as last brought up to date
//   battle_step <step>        the battle's step (0-37; what the last battle left outside one)
//   enemies <m0> ... <m5>     the monster of each enemy slot (-1 empty)
//   enemy_hp <h0> ... <h5>    the HP of each enemy slot (0 when empty)
//   title <state> <row>       the title's state (62-185) and its menu row (0-3)
//   battle_menu <state>       the command menu's state (its FlowStep; 0 the main ring)
//   commands <k>:<t> x 4      the command entered for each party slot: kind
//                             (0 none, 1 attack, 2 spell, 3 technique, 4 item,
//                             5 guard) and target (-1 without one)
//   menu <step> <draw mode> <member> <view> <row>
//                             the camp menu's FlowStep, DrawMode, ActingMember,
//                             StatusView and ListRow
//   skills <count> <id>:<enabled> ...
//                             the spell or technique list last built
//   formation <slot> x 6      the party slot at formation positions 0-5 (-1 none)
//   item_list <count> <id>:<enabled> ...
//                             the item list last built (camp or battle)
//   chosen <id> <target>      the camp menu's ChosenId and MenuTarget
//   elements <l0>,...,<l5>/<points> x 4
//                             each party slot's six element levels and its
//                             element points ("-" for an empty slot)
//   stats <str>,<agi>,<tou>,<skl> x 4
//                             each party slot's four stats ("-" when empty)
//   marks <seq> x 4           the command mark over each party slot: its
//                             sequence (the command kind - 1; -1 none shown)
//   outlines <instance> ...   the animation instances the selection outlines
//   auto <available> <on>     the automatic battle's two flags (1 while
//                             自動 plays its rounds; a key clears them)
//   battle_result <exp> <money>  the experience and money the last victory
//                             paid, as its result window shows them
//   battlers <x>:<y>:<seq> x 10
//                             the battle sprites of party slots 0-3, then of
//                             enemy slots 0-5: position and sequence (-1:-1:-1
//                             when the sprite is not shown)
//   gauges <hp>,<mp>,<sp>,<conditions> x 4
//                             each party slot's HP, MP and SP and its
//                             conditions, bit k set for condition k ("-"
//                             for an empty slot)
//   enemy_mp <m0> ... <m5>    the MP of each enemy slot (0 when empty)
//   enemy_conditions <bits> x 6, enemy_statuses <bits> x 6, statuses <bits> x 4
//                             each enemy slot's conditions and battle
//                             statuses, each party slot's battle statuses
//                             with rounds left, bit k for condition or
//                             status k, in hexadecimal (0 for an empty slot)
//   enemy_acts <kind>:<id>:<level> x 6
//                             what the enemy AI last chose for each enemy
//                             slot: 1 attack, 2 spell (id, level), 3 special
//                             (id the type); 0:0:0 none
// Lines may be added at the end of later versions; readers skip keys they
// do not know.
#pragma once

#include <cstddef>

// Writes the dump text into out (NUL-terminated, cut to size). Returns the
// length it needed (as snprintf does).
size_t GameStateDumpText(int frame, char* out, size_t size);
// Writes "<folder>/state_NNNNNN.txt" for the frame. Returns 1, or 0 when the
// file cannot be written (a diagnostic goes to standard error).
int GameStateDumpWrite(int frame, const char* folder);
