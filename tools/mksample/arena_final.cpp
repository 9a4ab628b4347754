// The sample arena's card of the last boss's parts (tools/mksample/arena/
// card_final.h): the parts' battle figure (graphics file 25 of graphics kind
// 5, "c_b250.msa", in grpdata.pac), a figure in the parts' dark red.
#include "tools/mksample/sample.h"

std::vector<PacWriterEntry> SampleArenaFinalBattleEntries() {
    std::vector<PacWriterEntry> out;
    SampleBattleFigure(out, 25, 0.97);  // monsters 121-125
    return out;
}
