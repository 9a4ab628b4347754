// Draws of the game's random generator (GameRand) for tests of the rules:
// peek at the next draws without taking them, find a seed (or a clock time,
// for rules that reseed from the millisecond clock) whose next draws give
// wanted rolls, and count the draws a call took. All of it works on the one
// generator itself: there is no second generator and no fake. Where a case
// needs more chosen draws than a seed search finds, QueueDraws hands the
// generator the raw values its next draws return (engine/random.h).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/random.h"

// One wanted draw: GameRand() % range == value.
struct DrawRoll {
    int range;
    int value;
};

// The next n draws; the generator's state is put back afterwards.
std::vector<int> PeekDraws(int n);
// Seeds the generator with the first seed from `from` whose next draws give
// the rolls in order, and returns it; a test failure when none is found.
uint32_t SeedForRolls(std::initializer_list<DrawRoll> rolls, uint32_t from = 1);
// The same for rolls a table of cases holds (none: the generator as it is).
uint32_t SeedForRolls(std::span<const DrawRoll> rolls, uint32_t from = 1);
// The same for a rule that reseeds with GameSrand(PlatGetTicks()): sets the
// headless clock to such a time (from `from` ms on) and returns it.
uint32_t ClockForRolls(std::initializer_list<DrawRoll> rolls, uint32_t from = 1000);
// The draws taken between two generator states (replayed from `before`); -1
// when `after` is not reached within 100000 draws. The state is put back.
int DrawsBetween(uint32_t before, uint32_t after);
// The draws `call` took.
template <class Call>
int CountDraws(Call&& call) {
    const uint32_t before = GameRandState();
    call();
    return DrawsBetween(before, GameRandState());
}

// Queues raw draws (GameRandQueue): the next GameRand calls return these
// values in order; a test failure when they do not fit the queue. Draws
// served from the queue leave the generator's state alone, so CountDraws does
// not count them: ExpectQueueUsed checks that every queued value was drawn
// (and clears the queue).
void QueueDraws(std::initializer_list<int> values);
void QueueDraws(std::span<const int> values);
void ExpectQueueUsed();
