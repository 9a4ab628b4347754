// A 64-bit FNV-1a hash for comparing frames and buffers in tests without
// keeping them whole. 16-bit pixels go in low byte first.
#pragma once

#include <cstddef>
#include <cstdint>

struct Fnv {
    uint64_t h = 0xcbf29ce484222325ull;
    void Add(const uint8_t* p, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    }
    void Add16(const uint16_t* p, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const uint8_t two[2] = {static_cast<uint8_t>(p[i]), static_cast<uint8_t>(p[i] >> 8)};
            Add(two, 2);
        }
    }
};
