// The figures the arena's item card needs beyond the rest of the set
// (tools/mksample/arena/card_items.h): the poison rat (monster 25) of its
// second bout, in grpdata.pac.
#include "tools/mksample/sample.h"

std::vector<PacWriterEntry> SampleArenaItemEntries() {
    std::vector<PacWriterEntry> out;
    SampleCreature(out, 25, 120, 168, 72, false);  // monster 25, the poison rat
    return out;
}
