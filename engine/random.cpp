/*
 * Holds the game's single generator state and a queue of chosen draws for tests; GameRand returns
 * queued values first, masked to 0-32767, and steps the state only once the queue is used up.
 */
#include "engine/random.h"

namespace {
uint32_t g_randState = 1;

struct DrawQueue {
    int values[kGameRandQueueCapacity];
    int next;
    int count;
};
DrawQueue g_queue = {};
}  // namespace

void GameSrand(uint32_t seed) { g_randState = seed; }

int GameRand() {
    if (g_queue.next < g_queue.count) return g_queue.values[g_queue.next++] & 0x7FFF;
    g_randState = g_randState * 214013u + 2531011u;
    return static_cast<int>((g_randState >> 16) & 0x7FFF);
}

uint32_t GameRandState() { return g_randState; }

int GameRandQueue(const int* values, int count) {
    // The queue is cleared before the count is checked, so a refused call also leaves it empty.
    g_queue.next = g_queue.count = 0;
    if (count < 0 || count > kGameRandQueueCapacity || (count > 0 && !values)) return 0;
    for (int i = 0; i < count; ++i) g_queue.values[i] = values[i];
    g_queue.count = count;
    return 1;
}

int GameRandQueued() { return g_queue.count - g_queue.next; }
