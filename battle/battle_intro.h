// The set pieces at the start and end of a battle: the random battle's
// opening (party slide-in, enemies fading in and flashing, the name window,
// the banner) and its scripted variant, and the defeat with the game-over
// picture. The step functions are in battle/battle_flow.h.
#pragma once

#include <cstdint>

// The banner's frames: 4 sliding, 8 standing, 8 fading.
constexpr int32_t kBtlBannerFrames = 20;

// BannerFrame 0, FadeLevel 128, the two copies of the banner outside the
// screen at its left and right, both at its height's centre.
void BtlResetBanner();
// BannerFadeColors: every colour of BannerImage less d = BannerFrame x 4 - 48
// in each 5-bit channel (2d in a 6-bit green), never below 0.
void BtlMakeBannerFadeColors();
// 1 once the banner has played its 20 frames.
int32_t BtlBannerDone();
