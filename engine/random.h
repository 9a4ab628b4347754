// The project's one random generator. Every roll of the game draws from it,
// so a test or a replay that seeds it sees the same sequence every time.
#pragma once

#include <cstdint>

// Seeds the generator.
void GameSrand(uint32_t seed);
// Next number, 0-32767: state = state * 214013 + 2531011, result (state >> 16) & 0x7FFF.
int GameRand();
// The current state, for tests that must check what a step drew.
uint32_t GameRandState();

// The draw queue, a seam for tests whose cases need more chosen draws than a
// seed gives: while it holds values, GameRand returns them in order (each
// taken modulo 32768) and leaves the generator's state alone. At most
// kGameRandQueueCapacity values; more are refused (returns 0). Queuing
// replaces what was left; an empty call clears it.
constexpr int kGameRandQueueCapacity = 256;
int GameRandQueue(const int* values, int count);
// The queued values not drawn yet.
int GameRandQueued();
