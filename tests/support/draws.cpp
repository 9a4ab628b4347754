/*
 * Finds generator seeds by replaying the single global generator. Gives reseeds and tests each
 * roll in order. FindSeed tries up to 2^24 consecutive seeds and then restores the saved state, so
 * a failed search leaves the generator untouched. SeedForRolls applies the found seed to the
 * generator, and ClockForRolls applies it to the headless clock. PeekDraws and DrawsBetween also
 * save and restore the state.
 */
#include "support/draws.h"

#include <gtest/gtest.h>

#include <span>

#include "engine/platform/platform.h"

namespace {

constexpr uint32_t kSeedSearch = 1u << 24;
constexpr int kReplayLimit = 100000;

// Stops at the first roll that misses, so the rolls' order matters.
bool Gives(uint32_t seed, std::span<const DrawRoll> rolls) {
    GameSrand(seed);
    for (const DrawRoll& r : rolls)
        if (GameRand() % r.range != r.value) return false;
    return true;
}

// The first seed from `from` that gives the rolls; the generator's state is put back.
uint32_t FindSeed(std::span<const DrawRoll> rolls, uint32_t from, bool* found) {
    const uint32_t saved = GameRandState();
    *found = false;
    uint32_t seed = from;
    // For example, from 1 tries seeds 1 to 16777216.
    for (uint32_t n = 0; n < kSeedSearch; ++n, ++seed) {
        if (Gives(seed, rolls)) {
            *found = true;
            break;
        }
    }
    GameSrand(saved);
    if (!*found) ADD_FAILURE() << "no seed from " << from << " gives the wanted rolls";
    // On failure the value returned is from + 2^24; callers apply it only when found is set.
    return seed;
}

}  // namespace

std::vector<int> PeekDraws(int n) {
    const uint32_t saved = GameRandState();
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(GameRand());
    GameSrand(saved);
    return out;
}

uint32_t SeedForRolls(std::initializer_list<DrawRoll> rolls, uint32_t from) {
    return SeedForRolls(std::span<const DrawRoll>(rolls.begin(), rolls.size()), from);
}

uint32_t SeedForRolls(std::span<const DrawRoll> rolls, uint32_t from) {
    // With no rolls, nothing is searched or reseeded.
    if (rolls.empty()) return GameRandState();
    bool found = false;
    const uint32_t seed = FindSeed(rolls, from, &found);
    if (found) GameSrand(seed);
    return seed;
}

uint32_t ClockForRolls(std::initializer_list<DrawRoll> rolls, uint32_t from) {
    bool found = false;
    const uint32_t ms = FindSeed(std::span<const DrawRoll>(rolls.begin(), rolls.size()), from, &found);
    // The seed doubles as a millisecond time, because the rule reseeds from the ticks.
    if (found) PlatHeadless::SetTime(ms);
    return ms;
}

int DrawsBetween(uint32_t before, uint32_t after) {
    const uint32_t saved = GameRandState();
    GameSrand(before);
    int n = 0;
    while (GameRandState() != after && n <= kReplayLimit) {
        GameRand();
        ++n;
    }
    GameSrand(saved);
    // If before equals after, the result is 0.
    return n > kReplayLimit ? -1 : n;
}

void QueueDraws(std::span<const int> values) {
    EXPECT_EQ(GameRandQueue(values.data(), static_cast<int>(values.size())), 1)
        << values.size() << " draws do not fit the queue (" << kGameRandQueueCapacity << ")";
}

void QueueDraws(std::initializer_list<int> values) { QueueDraws(std::span<const int>(values.begin(), values.size())); }

void ExpectQueueUsed() {
    EXPECT_EQ(GameRandQueued(), 0) << "queued draws left undrawn";
    // Clears any leftover queue so that it cannot feed later draws.
    GameRandQueue(nullptr, 0);
}
