// The layout of a save file ("sq2sv_00.sqs" ... "sq2sv_09.sqs"): a fixed
// image of 704,396 bytes, little-endian, without magic, version or checksum.
// Shared by the game's writer and reader (menu/save_file.h) and the fixture
// writer of tools/ (tools/save_writer.h).
//
//        0  1168  the header: used byte (1), three zero bytes, play time in ms,
//                 location kind, location number, the four party slots (8
//                 values each), the 256 story variables at 144
//     1168  7056  character records 0-11, 147 values each
//     8224   268  money, the 60 item counts, the six formation slots
//     8492  3508  the world-map record
//    12000  1024  one byte per treasure flag
//    13024   240  the special-shop stock of the 60 items
//    13264 690968 the automap of areas 0-40, packed two bits a cell
//   704232   164  the map-owned state of areas 0-40
#pragma once

#include <cstdint>

namespace SaveLayout {

constexpr uint32_t kFileSize = 704396;
constexpr int kSlotCount = 10;

// The header.
constexpr uint32_t kHeaderSize = 1168;
constexpr uint32_t kUsedAt = 0;
constexpr uint32_t kPlayTimeAt = 4;
constexpr uint32_t kKindAt = 8;
constexpr uint32_t kNumberAt = 12;
constexpr uint32_t kRosterAt = 16;
constexpr uint32_t kRosterSize = 4 * 8 * 4;
constexpr uint32_t kVarsAt = 144;
constexpr uint32_t kVarsSize = 256 * 4;

// The blocks after it.
constexpr uint32_t kRecordsAt = 1168;
constexpr uint32_t kRecordsSize = 12 * 147 * 4;
constexpr uint32_t kStockAt = 8224;
constexpr uint32_t kStockSize = 67 * 4;
constexpr uint32_t kWorldMapAt = 8492;
constexpr uint32_t kWorldMapSize = 3508;
constexpr uint32_t kTreasureAt = 12000;
constexpr uint32_t kTreasureSize = 1024;
constexpr uint32_t kSpecialAt = 13024;
constexpr uint32_t kSpecialSize = 60 * 4;
constexpr uint32_t kAutomapAt = 13264;
constexpr uint32_t kAutomapSize = 690968;
constexpr uint32_t kOwnedAt = 704232;
constexpr uint32_t kOwnedSize = 41 * 4;

// The automap areas as the file stores them: width x height cells each, a
// row of width / 4 bytes holding four cells, the first in bits 7-6. The
// sizes fix where every later area lies, so they belong to the format.
constexpr int kAreaCount = 41;
struct AreaSize {
    int16_t width, height;
};
inline constexpr AreaSize kAreaSizes[kAreaCount] = {
    {156, 136}, {156, 136}, {156, 136}, {156, 136}, {156, 136}, {156, 136}, {156, 136}, {156, 136},  // 0-7
    {320, 320}, {320, 320}, {320, 320},                                                              // 8-10
    {160, 136}, {160, 136}, {160, 136}, {160, 136},                                                  // 11-14
    {320, 320}, {320, 320}, {320, 320}, {320, 320}, {320, 320}, {320, 320}, {320, 320},              // 15-21
    {168, 136}, {164, 120}, {128, 104}, {168, 128},                                                  // 22-25
    {320, 320}, {320, 320}, {320, 320}, {320, 320}, {320, 320}, {320, 320}, {320, 320},              // 26-32
    {240, 240}, {248, 100}, {320, 320}, {320, 320}, {512, 256}, {320, 320}, {320, 320},              // 33-39
    {284, 232},                                                                                      // 40
};
// The in-memory grid of an area: 320 rows of 512 cells.
constexpr int kAreaStride = 512;
constexpr int kAreaRows = 320;
// Cell codes 1-3 stand for the marks 128-130; any other cell is stored as 0.
constexpr uint8_t kFirstMark = 128;
constexpr int kMarkCount = 3;

constexpr uint32_t PackedAreaBytes(int area) {
    return static_cast<uint32_t>(kAreaSizes[area].width / 4) * static_cast<uint32_t>(kAreaSizes[area].height);
}
constexpr uint32_t PackedAutomapBytes() {
    uint32_t n = 0;
    for (int a = 0; a < kAreaCount; ++a) n += PackedAreaBytes(a);
    return n;
}
constexpr bool AreasFitTheGrid() {
    for (const AreaSize& s : kAreaSizes)
        if (s.width % 4 != 0 || s.width > kAreaStride || s.height > kAreaRows) return false;
    return true;
}

static_assert(PackedAutomapBytes() == kAutomapSize, "the packed areas fill the automap block");
static_assert(AreasFitTheGrid(), "every area is a whole number of packed bytes wide and fits the grid");
static_assert(kVarsAt + kVarsSize == kHeaderSize && kRosterAt + kRosterSize == kVarsAt, "the header's fields");
static_assert(kRecordsAt + kRecordsSize == kStockAt && kStockAt + kStockSize == kWorldMapAt &&
                  kWorldMapAt + kWorldMapSize == kTreasureAt && kTreasureAt + kTreasureSize == kSpecialAt &&
                  kSpecialAt + kSpecialSize == kAutomapAt && kAutomapAt + kAutomapSize == kOwnedAt &&
                  kOwnedAt + kOwnedSize == kFileSize,
              "the blocks follow each other to the end of the file");

}  // namespace SaveLayout
