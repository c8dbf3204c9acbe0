/*
 * Checks the game's random numbers: their range and spread, that a seed repeats its sequence, and
 * the known first values for seed 1. The generator's state is global, so each test seeds it first.
 */
#include "engine/app/Random.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Random, StaysWithinFifteenBitsAndCoversTheRange)
{
    GameSrand(12345);
    int lowest = GAME_RAND_MAX, highest = 0;
    std::vector<int> buckets(8, 0);
    for (int i = 0; i < 200000; ++i)
    {
        int v = GameRand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, GAME_RAND_MAX);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        // Splits the range into eight equal parts; the largest value still lands in bucket 7.
        buckets[v * 8 / (GAME_RAND_MAX + 1)]++;
    }
    EXPECT_LT(lowest, 16);
    EXPECT_GT(highest, GAME_RAND_MAX - 16);
    // 25000 are expected in each bucket. The seed is fixed, so the counts are the same on each
    // run.
    for (int count : buckets)
        EXPECT_NEAR(count, 200000 / 8, 1500);
}

TEST(Random, SeedingRepeatsTheSequence)
{
    GameSrand(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(GameRand());
    GameSrand(8);
    int other = GameRand();
    GameSrand(7);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(GameRand(), first[i]) << "at " << i;
    EXPECT_NE(other, first[0]);
}

TEST(Random, MatchesTheClassicRunTimeSequenceForSeedOne)
{
    // The well-known first outputs of the run-time generator seeded with 1.
    GameSrand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int e : expected)
        EXPECT_EQ(GameRand(), e);
}
