// Writer of save files ("sq2sv_NN.sqs", data/save_layout.h): the values of a
// saved game by section, laid out as the game writes them, for test fixtures
// and fuzz seeds. The defaults give a file the game loads: an empty party
// (every slot character 28, every formation position -1), records, stock and
// the world-map record all zero, saved at a save prompt on map 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/save_layout.h"

constexpr int kSaveWriterRecordValues = 147;
constexpr int kSaveWriterRecords = 12;

// One automap cell and its value (128, 129 or 130 are kept; any other value
// is stored as none).
struct SaveWriterMark {
    int area, x, y;
    uint8_t value;
};

struct SaveWriterFile {
    uint8_t used = 1;
    int32_t playTimeMs = 0;
    int32_t kind = 2;    // 0 world map, 1 inn, 2 save prompt
    int32_t number = 0;  // world-map location or field map
    // Party slots: character id, x, y, z, facing, motion, attributes, cell value.
    std::array<std::array<int32_t, 8>, 4> roster{{{28}, {28}, {28}, {28}}};
    std::array<int32_t, 256> vars{};
    std::array<std::array<int32_t, kSaveWriterRecordValues>, kSaveWriterRecords> records{};
    int32_t money = 0;
    std::array<int32_t, 60> items{};
    std::array<int32_t, 6> formation{-1, -1, -1, -1, -1, -1};
    std::vector<uint8_t> worldMap;  // the record's 3508 bytes; empty for zeros
    std::array<uint8_t, 1024> treasure{};
    std::array<int32_t, 60> special{};
    std::vector<SaveWriterMark> marks;
    std::array<int32_t, 41> owned{};
};

// The 704,396 bytes of the file.
std::vector<uint8_t> SaveBuild(const SaveWriterFile& file);
// Writes it to a path of the host; false when it cannot be written.
bool SaveWriteFile(const std::string& path, const SaveWriterFile& file);
// Where an automap cell's two bits lie in the file: the byte's offset and the
// shift of the cell's code in it; false for a cell outside its area.
bool SaveMarkPlace(int area, int x, int y, uint32_t* offset, int* shift);
