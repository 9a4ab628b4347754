// Rounds played to their end on the battle test kit: one frame of the round
// step (the turn executor, every list, the tint, the sprites) on the
// headless clock, a round of queued actors played under a frame cap, and the
// checks every played round must pass once it is over (no mark left, no
// battler busy, every one-shot effect object free, every tint request off,
// every gauge within 0 and its maximum). The party's holdings (money and
// item stock) are taken and compared for the tests that count what a round
// spends or a victory pays.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>

#include "game/party.h"
#include "support/battle_kit.h"

namespace battlefix {

constexpr uint32_t kFrameMs = 34;

// One frame of the battle's round step without its step changes; the
// headless clock moves on by a frame's time, so that the sounds the lists
// play come to their end.
void RoundFrame();

// Called before each frame of a round (nothing when empty).
using FrameHook = std::function<void()>;
// The turn queue holds `actors` (party slots, 256 + enemy slot, the
// round-end marker 512) from its first entry; the round is played until it is
// over, or the battle is to end at once (ForcedEnd: the party led out), or
// `cap` frames have passed. Returns the frames it took, -1 when it did not
// end (a hang).
int PlayQueuedRound(std::span<const int32_t> actors, int cap, const FrameHook& hook = {});
inline int PlayQueuedRound(std::initializer_list<int32_t> actors, int cap, const FrameHook& hook = {}) {
    return PlayQueuedRound(std::span<const int32_t>(actors.begin(), actors.size()), cap, hook);
}

// Once a round is over: no present member or enemy carries a mark
// (EngagedBy -1) or is busy without a list running (a struck battler may
// still play its reaction, which frees it), every one-shot effect object
// (0-511) is free and every tint request is 0. The failure names each one
// left.
testing::AssertionResult RoundSettled();
// Every present member's HP, MP and SP and every present enemy's HP and MP
// lie within 0 and their maximum.
testing::AssertionResult GaugesInRange();

// The party's money and item stock.
struct Holdings {
    int32_t money = 0;
    std::array<int32_t, kStockItemCount> items{};
    bool operator==(const Holdings&) const = default;
};
Holdings TakeHoldings();
// "money 120 -> 80, item 3: 2 -> 1": what changed from a to b.
std::string HoldingsChange(const Holdings& a, const Holdings& b);

}  // namespace battlefix
