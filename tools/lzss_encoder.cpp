#include "tools/lzss_encoder.h"

#include <algorithm>
#include <cstring>

#include "engine/archive.h"

namespace {

// The data is encoded as if it followed kPacRingStart spaces: position p of
// that combined buffer lies at ring position p & 4095 (data byte 0 at 4078),
// so the spaces the unpacker puts at ring 0-4077 are ordinary earlier bytes.
constexpr int kPrefix = kPacRingStart;
// A source more than 4095 bytes back has been overwritten by the time the
// copy reads it.
constexpr int kMaxDistance = kPacRingSize - 1;
constexpr int kHashBits = 15;

struct Match {
    int length = 0;
    int source = 0;  // position in the combined buffer
};

class LzssMatcher {
public:
    LzssMatcher(const std::vector<uint8_t>& buf, const LzssOptions& options)
        : buf_(buf), total_(int(buf.size())), options_(options), head_(size_t(1) << kHashBits, -1),
          prev_(kPacRingSize, -1) {}

    // Makes position p a candidate source for later positions.
    void Insert(int p) {
        if (p + kPacMinMatch > total_) return;
        const uint32_t h = Hash(p);
        prev_[size_t(p) & (kPacRingSize - 1)] = head_[h];
        head_[h] = p;
    }

    // The longest match for position p among the inserted positions within
    // reach (the earliest found wins among equals).
    Match Find(int p) const {
        Match best;
        const int limit = std::min(kPacMaxMatch, total_ - p);
        if (limit < kPacMinMatch) return best;
        int chain = options_.maxChain;
        for (int c = head_[Hash(p)]; c >= 0 && chain > 0; --chain) {
            if (p - c > kMaxDistance) break;
            int n = 0;
            // Bytes past p are compared too: the unpacker copies byte by byte,
            // so a source overlapping the output repeats it.
            while (n < limit && buf_[size_t(c + n)] == buf_[size_t(p + n)]) ++n;
            if (n > best.length) {
                best.length = n;
                best.source = c;
                if (n == limit) break;
            }
            c = prev_[size_t(c) & (kPacRingSize - 1)];
        }
        if (best.length < kPacMinMatch) best.length = 0;
        return best;
    }

private:
    uint32_t Hash(int p) const {
        const uint32_t v = uint32_t(buf_[size_t(p)]) | (uint32_t(buf_[size_t(p) + 1]) << 8) |
                           (uint32_t(buf_[size_t(p) + 2]) << 16);
        return (v * 2654435761u) >> (32 - kHashBits);
    }

    const std::vector<uint8_t>& buf_;
    int total_;
    LzssOptions options_;
    std::vector<int> head_;
    std::vector<int> prev_;  // indexed by position mod 4096
};

// Appends items behind a flag byte per eight items; flag bit 1 = literal.
class LzssWriter {
public:
    explicit LzssWriter(std::vector<uint8_t>& out) : out_(out) {}
    void Literal(uint8_t c) {
        Flag(true);
        out_.push_back(c);
    }
    void Copy(int ringPosition, int length) {
        Flag(false);
        out_.push_back(uint8_t(ringPosition & 0xFF));
        out_.push_back(uint8_t(((ringPosition >> 4) & 0xF0) | (length - kPacMinMatch)));
    }

private:
    void Flag(bool literal) {
        if (bit_ == 8) {
            flagAt_ = out_.size();
            out_.push_back(0);
            bit_ = 0;
        }
        if (literal) out_[flagAt_] |= uint8_t(1u << bit_);
        ++bit_;
    }
    std::vector<uint8_t>& out_;
    size_t flagAt_ = 0;
    int bit_ = 8;
};

}  // namespace

std::vector<uint8_t> LzssEncode(const uint8_t* data, size_t size, const LzssOptions& options) {
    std::vector<uint8_t> out;
    if (!data || size == 0) return out;
    out.reserve(size + size / 8 + 16);

    std::vector<uint8_t> buf(kPrefix + size, ' ');
    std::memcpy(buf.data() + kPrefix, data, size);
    const int total = int(buf.size());

    LzssMatcher matcher(buf, options);
    LzssWriter writer(out);
    for (int p = 0; p < kPrefix; ++p) matcher.Insert(p);

    int pos = kPrefix;
    Match cur = matcher.Find(pos);
    while (pos < total) {
        if (cur.length == 0) {
            writer.Literal(buf[size_t(pos)]);
            matcher.Insert(pos);
            ++pos;
            cur = matcher.Find(pos);
            continue;
        }
        if (options.lazy && cur.length < kPacMaxMatch) {
            // One byte later may start a longer match; then this byte goes
            // out as a literal.
            matcher.Insert(pos);
            const Match next = matcher.Find(pos + 1);
            if (next.length > cur.length) {
                writer.Literal(buf[size_t(pos)]);
                ++pos;
                cur = next;
                continue;
            }
        } else {
            matcher.Insert(pos);
        }
        writer.Copy(cur.source & (kPacRingSize - 1), cur.length);
        for (int k = 1; k < cur.length; ++k) matcher.Insert(pos + k);
        pos += cur.length;
        cur = matcher.Find(pos);
    }
    return out;
}

std::vector<uint8_t> LzssPackIel1(const std::vector<uint8_t>& data, const LzssOptions& options) {
    std::vector<uint8_t> packed = {'I', 'E', 'L', '1'};
    const uint32_t size = uint32_t(data.size());
    for (int i = 0; i < 4; ++i) packed.push_back(uint8_t(size >> (8 * i)));
    const std::vector<uint8_t> stream = LzssEncode(data, options);
    packed.insert(packed.end(), stream.begin(), stream.end());
    return packed;
}
