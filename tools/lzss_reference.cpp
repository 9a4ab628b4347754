/*
 * Decodes an IEL1 stream one byte at a time through the caller's ring. The head of the ring is
 * reset to spaces, and each flag byte steers the next eight items. Literals and copies both feed
 * the ring, and the ring keeps advancing after out is full.
 */
#include "tools/lzss_reference.h"

#include <cstring>

#include "engine/archive.h"

int LzssReferenceExpand(uint8_t* ring, uint8_t* out, uint32_t outSize, const uint8_t* stream, uint32_t streamLength,
                        uint32_t* produced) {
    // Only the head is reset; the rest of the ring keeps what an earlier call left there.
    std::memset(ring, ' ', kPacRingStart);
    uint32_t r = kPacRingStart;
    uint32_t in = 0;
    uint32_t written = 0;
    const uint32_t mask = kPacRingSize - 1;

    if (!stream) streamLength = 0;
    if (!out) outSize = 0;
    while (in < streamLength) {
        const uint32_t flags = stream[in++];
        for (int bit = 0; bit < 8; ++bit) {
            if (flags & (1u << bit)) {
                // An item cut short by the end of the stream ends decoding without error.
                if (in >= streamLength) goto done;
                const uint8_t c = stream[in++];
                if (written < outSize) out[written++] = c;
                ring[r] = c;
                r = (r + 1) & mask;
            } else {
                if (in + 1 >= streamLength) goto done;
                const uint32_t b0 = stream[in];
                const uint32_t b1 = stream[in + 1];
                in += 2;
                // Twelve-bit ring position: b0 0x34 with b1 0xA5 reads from 0xA34 for 5 +
                // kPacMinMatch bytes; the masking wraps only for a power-of-two ring.
                uint32_t src = b0 | ((b1 & 0xF0) << 4);
                const uint32_t length = (b1 & 0x0F) + kPacMinMatch;
                for (uint32_t k = 0; k < length; ++k) {
                    const uint8_t c = ring[src];
                    ring[r] = c;
                    if (written < outSize) out[written++] = c;
                    src = (src + 1) & mask;
                    r = (r + 1) & mask;
                }
            }
        }
    }
done:
    if (produced) *produced = written;
    return 1;
}
