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
