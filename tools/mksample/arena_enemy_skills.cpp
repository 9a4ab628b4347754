// The sample arena's card of the monsters' specials (tools/mksample/arena/
// card_enemy_skills.h): the figures of its monsters that the rest of the set
// lacks (grpdata.pac).
#include "tools/mksample/sample.h"

std::vector<PacWriterEntry> SampleArenaEnemySkillEntries() {
    std::vector<PacWriterEntry> out;
    SampleCreature(out, 14, 232, 96, 160, false);   // monster 15, the bomb
    SampleCreature(out, 20, 120, 200, 248, true);   // monster 21, the frost fiend
    SampleCreature(out, 28, 144, 144, 160, false);  // monster 28, the gatekeeper
    SampleCreature(out, 34, 120, 88, 56, false);    // monster 34, the rat king
    SampleCreature(out, 105, 136, 128, 112, true);  // the stone guard
    SampleCreature(out, 97, 72, 40, 96, false);     // monster 100, the dark dragon
    SampleBattleFigure(out, 17, 0.55);              // monsters 101, 104, 105, 107, figures of graphics kind 5
    return out;
}
