// The formation change the battle's formation screen hands over, kept as a
// request until the battle takes it.
#include "battle/battle.h"

namespace {

constexpr int kPartySlots = 4;

struct BtlMenuRequests {
    int32_t formationRequest;
    int32_t newPositions[kPartySlots];
};

BtlMenuRequests g_requests{};

}  // namespace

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

void BtlMenuRequestsReset() { g_requests = BtlMenuRequests{}; }
