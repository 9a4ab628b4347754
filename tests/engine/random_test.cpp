/*
 * Checks the game's random source: GameSrand fixes the sequence GameRand returns, and values given
 * to GameRandQueue come out first, masked to 15 bits, without advancing that sequence.
 */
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

TEST(GameRand, QueuedDrawsComeFirstAndLeaveTheSequenceAlone) {
    GameSrand(1);
    const int queued[] = {5, 40000, 0};
    ASSERT_EQ(GameRandQueue(queued, 3), 1);
    EXPECT_EQ(GameRandQueued(), 3);
    EXPECT_EQ(GameRand(), 5);
    // 40000 & 0x7FFF is 7232, so queued values are cut to the generator's 15-bit range.
    EXPECT_EQ(GameRand(), 40000 & 0x7FFF);
    EXPECT_EQ(GameRand(), 0);
    EXPECT_EQ(GameRandQueued(), 0);
    EXPECT_EQ(GameRand(), 41) << "the generator goes on where it stood";

    int tooMany[kGameRandQueueCapacity + 1] = {};
    // One value over capacity refuses the whole batch and queues nothing.
    EXPECT_EQ(GameRandQueue(tooMany, kGameRandQueueCapacity + 1), 0);
    EXPECT_EQ(GameRandQueued(), 0);
    ASSERT_EQ(GameRandQueue(queued, 2), 1);
    GameRandQueue(nullptr, 0);
    EXPECT_EQ(GameRandQueued(), 0) << "an empty call clears the queue";
    // 18467 follows the earlier 41, so the refused, queued and cleared batches never advanced the
    // generator.
    EXPECT_EQ(GameRand(), 18467);
}
