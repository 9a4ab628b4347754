#include <gtest/gtest.h>

#include "engine/random.h"

TEST(GameRand, FollowsTheLinearCongruentialSequence) {
    GameSrand(1);
    // The first draws of the classic generator seeded with 1.
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int e : expected) EXPECT_EQ(GameRand(), e);
}

TEST(GameRand, ReseedingRepeatsTheSequence) {
    GameSrand(777);
    int a = GameRand(), b = GameRand();
    GameSrand(777);
    EXPECT_EQ(GameRand(), a);
    EXPECT_EQ(GameRand(), b);
}
