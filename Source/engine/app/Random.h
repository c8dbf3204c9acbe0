// The game's one random generator, with the C run-time contract the game's rules were tuned
// for: results 0 to 32767, one seeding at start. glibc's rand() reaches 2^31-1, which would
// break every "GameRand() / 32767" chance, so all randomness goes through here.
#pragma once

#include <cstdint>

constexpr int GAME_RAND_MAX = 32767;

// Seeds the generator; the program calls it once at start with the time, tests with their own seed.
void GameSrand(uint32_t seed);

// Next value, 0 to GAME_RAND_MAX inclusive.
int GameRand();
