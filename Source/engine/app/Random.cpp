#include "engine/app/Random.h"

namespace
{
// The classic linear congruential step with the top 15 bits returned; an unseeded
// generator behaves as if seeded with 1, as the C library's does.
uint32_t g_randState = 1;
} // namespace

void GameSrand(uint32_t seed)
{
    g_randState = seed;
}

int GameRand()
{
    g_randState = g_randState * 214013u + 2531011u;
    return static_cast<int>((g_randState >> 16) & 0x7FFFu);
}
