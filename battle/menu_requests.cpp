// The battle services the menus call: the background behind their windows,
// the formation change the battle's confirmation hands over, and the element
// of a spell or technique for the result window's icons.
#include "battle/battle.h"
#include "data/spell_table.h"
#include "data/technique_table.h"

namespace {

constexpr int kPartySlots = 4;

struct BtlMenuRequests {
    ImageRecord background;  // not loaded by the battle yet: empty
    int32_t formationRequest;
    int32_t newPositions[kPartySlots];
};

BtlMenuRequests g_requests{};

}  // namespace

const ImageRecord* BtlGetBackground() { return &g_requests.background; }

void BtlSetFormationChange(const int32_t positions[kBtlFormationPositions]) {
    g_requests.formationRequest = 1;
    for (int32_t& p : g_requests.newPositions) p = -1;
    if (!positions) return;
    for (int p = 0; p < kBtlFormationPositions; ++p) {
        const int32_t s = positions[p];
        // A slot number outside the party indexes nothing.
        if (s >= 0 && s < kPartySlots) g_requests.newPositions[s] = p;
    }
}

int32_t BtlGetFormationRequest(int32_t* newPositions) {
    if (newPositions)
        for (int s = 0; s < kPartySlots; ++s) newPositions[s] = g_requests.newPositions[s];
    return g_requests.formationRequest;
}

int32_t BtlElementOfSpell(int32_t spell) {
    return spell >= 0 && spell < kSpellCount ? SpellTable[spell].element : kElementNone;
}

int32_t BtlElementOfTech(int32_t character, int32_t technique) {
    if (character < 0 || character >= kTechCharCount || technique < 0 || technique >= kTechPerChar)
        return kElementNone;
    return TechniqueTable[character * kTechPerChar + technique].element;
}

void BtlMenuRequestsReset() { g_requests = BtlMenuRequests{}; }
