/*
 * By default each frame-check failure becomes a failure of the running test. While a
 * FrameCheckCaught lives, failures go into g_caught instead, cleared at its start, and its
 * destructor restores the default.
 */
#include "support/frame_check.h"

#include <gtest/gtest.h>

#include "app/game_mode.h"
#include "engine/frame_record.h"

namespace {

std::vector<std::string> g_caught;

}  // namespace

void TestFrameCheckDefault() {
    SetFrameCheck(1, [](const char* message) { ADD_FAILURE() << message; }, GameModeLabel);
}

FrameCheckCaught::FrameCheckCaught(bool on) {
    g_caught.clear();
    SetFrameCheck(on ? 1 : 0, [](const char* message) { g_caught.emplace_back(message); }, GameModeLabel);
}

FrameCheckCaught::~FrameCheckCaught() { TestFrameCheckDefault(); }

const std::vector<std::string>& FrameCheckCaught::Messages() const { return g_caught; }
