// A plain IEL1 decoder that goes one byte at a time through a ring the
// caller owns: the unpacker as it first stood, kept as the yardstick that
// PacExpandIel1 (engine/archive.h) is checked and timed against. The caller
// sets the ring up as the engine does: all zero at program start, carried
// from one unpacking to the next.
#pragma once

#include <cstdint>

// Unpacks one stream the way PacExpandIel1 does (the same output, the same
// ring contents afterwards, the same count of bytes written), over ring
// (kPacRingSize bytes). Returns 1.
int LzssReferenceExpand(uint8_t* ring, uint8_t* out, uint32_t outSize, const uint8_t* stream, uint32_t streamLength,
                        uint32_t* produced = nullptr);
