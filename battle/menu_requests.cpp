// The formation change as the menus see it: the request the battle's
// formation screen hands over (BtlSetFormationChange, with the turn order),
// read back from the battle globals.
#include "battle/battle.h"
#include "battle/battle_record.h"

int32_t BtlGetFormationRequest(int32_t* newPositions) {
    const BtlBattleGlobals& g = BtlGlobals();
    if (newPositions)
        for (int s = 0; s < kBtlPartySlots; ++s) newPositions[s] = g.NewPositions[s];
    return g.FormationRequest;
}
