// The files the arena's spell card needs beyond the rest of the set: the
// field and small figures of character 4, whom its bouts bring into the
// party, in the hue of its battle figure (grpdata.pac).
#include "tools/mksample/sample.h"

std::vector<PacWriterEntry> SampleArenaSpellEntries() {
    std::vector<PacWriterEntry> out;
    SampleFieldFigures(out, 4, 0.36);
    return out;
}
