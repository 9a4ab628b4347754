// The battle's sine and cosine tables: 256 signed 32-bit entries each, in
// 16.16 fixed point. An angle is a byte, 256 steps to the turn, 0 pointing
// right (+x) and 64 down (+y). Entry k = 65536 x sin(2 pi k / 256) (resp.
// cos), truncated toward zero: BtlSinTable[16] = 25079, [64] = 65536,
// [192] = -65536. The circling commands, the generic effects and the ray
// bursts read them.
#pragma once

#include <cstdint>

constexpr int kBtlTrigSteps = 256;

extern const int32_t BtlSinTable[kBtlTrigSteps];
extern const int32_t BtlCosTable[kBtlTrigSteps];
