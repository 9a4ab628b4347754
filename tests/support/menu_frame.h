// One frame of a menu's driver as the game's callers run it, for the tests
// that drive menus with a scripted pointer and keys.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input.h"
#include "engine/platform/platform.h"

// The pointer stays where a warp left it, with the buttons pressed in this
// frame; the virtual keys are pressed; the keys are polled; the driver runs
// once and `draw` draws the windows (which animate only when drawn); then
// 34 virtual ms pass and the keys and buttons are released (the pointer
// staying where the driver left it). The driver's result.
inline int32_t PlayMenuFrame(const std::function<int32_t()>& driver, const std::vector<int>& vks, int left, int right,
                             const std::function<void()>& draw) {
    PlatMouse m{};
    PlatGetMouse(&m);
    PlatHeadless::SetMouse(m.x, m.y, left, right);
    for (int vk : vks) PlatHeadless::SetKey(vk, 1);
    KeyPoll();
    const int32_t r = driver();
    draw();
    for (int vk : vks) PlatHeadless::SetKey(vk, 0);
    PlatHeadless::AdvanceTime(34);  // one frame of the caller
    PlatGetMouse(&m);
    PlatHeadless::SetMouse(m.x, m.y, 0, 0);
    return r;
}
