/*
 * Lays out a SaveWriterFile in a zero-filled buffer of the full save size, writing each section as
 * little-endian 32-bit values at the SaveLayout offsets, then packs automap marks at two bits per
 * cell.
 */
#include "tools/save_writer.h"

#include <algorithm>

#include "engine/bytes.h"
#include "tools/file_out.h"

using namespace SaveLayout;

namespace {

void Put(std::vector<uint8_t>& out, uint32_t at, int32_t v) { WriteLe32(&out[at], static_cast<uint32_t>(v)); }

template <size_t N>
void PutAll(std::vector<uint8_t>& out, uint32_t at, const std::array<int32_t, N>& values) {
    for (size_t i = 0; i < N; ++i) Put(out, at + 4u * static_cast<uint32_t>(i), values[i]);
}

}  // namespace

bool SaveMarkPlace(int area, int x, int y, uint32_t* offset, int* shift) {
    if (area < 0 || area >= kAreaCount || x < 0 || y < 0 || x >= kAreaSizes[area].width ||
        y >= kAreaSizes[area].height)
        return false;
    // Areas are stored back to back after kAutomapAt; each row takes width / 4 bytes, and each
    // byte holds four cells with the leftmost in the top bits, so x = 5 lands in byte 1 of its row
    // with shift 6 - 2 = 4.
    uint32_t at = kAutomapAt;
    for (int a = 0; a < area; ++a) at += PackedAreaBytes(a);
    *offset = at + static_cast<uint32_t>(y) * (kAreaSizes[area].width / 4) + static_cast<uint32_t>(x / 4);
    *shift = 6 - 2 * (x % 4);
    return true;
}

std::vector<uint8_t> SaveBuild(const SaveWriterFile& f) {
    std::vector<uint8_t> out(kFileSize, 0);
    out[kUsedAt] = f.used;
    Put(out, kPlayTimeAt, f.playTimeMs);
    Put(out, kKindAt, f.kind);
    Put(out, kNumberAt, f.number);
    for (size_t n = 0; n < f.roster.size(); ++n) PutAll(out, kRosterAt + 32u * static_cast<uint32_t>(n), f.roster[n]);
    PutAll(out, kVarsAt, f.vars);
    for (size_t c = 0; c < f.records.size(); ++c)
        PutAll(out, kRecordsAt + 4u * kSaveWriterRecordValues * static_cast<uint32_t>(c), f.records[c]);
    Put(out, kStockAt, f.money);
    PutAll(out, kStockAt + 4, f.items);
    PutAll(out, kStockAt + 4 + 4 * 60, f.formation);
    // A world map shorter than kWorldMapSize leaves the rest zero, and extra bytes are dropped.
    std::copy_n(f.worldMap.begin(), std::min<size_t>(f.worldMap.size(), kWorldMapSize), out.begin() + kWorldMapAt);
    std::copy(f.treasure.begin(), f.treasure.end(), out.begin() + kTreasureAt);
    PutAll(out, kSpecialAt, f.special);
    for (const SaveWriterMark& m : f.marks) {
        uint32_t at = 0;
        int shift = 0;
        if (!SaveMarkPlace(m.area, m.x, m.y, &at, &shift)) continue;
        // Values in the mark range become codes 1 upward and anything else becomes 0; the two bits
        // are cleared before the new code goes in, so a later mark for the same cell replaces an
        // earlier one.
        const int code = m.value >= kFirstMark && m.value < kFirstMark + kMarkCount ? m.value - kFirstMark + 1 : 0;
        out[at] = static_cast<uint8_t>((out[at] & ~(3 << shift)) | code << shift);
    }
    PutAll(out, kOwnedAt, f.owned);
    return out;
}

bool SaveWriteFile(const std::string& path, const SaveWriterFile& file) { return WriteBytesFile(path, SaveBuild(file)); }
