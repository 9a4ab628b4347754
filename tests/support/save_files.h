// Save files for tests, written with the tools/ writer into the data folder
// (the working directory): a small party (character 0 alone, at level 1, in
// formation position 0) saved with the location a test gives.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/save_writer.h"

inline SaveWriterFile SaveFixture(int32_t kind, int32_t number) {
    SaveWriterFile f;
    f.kind = kind;
    f.number = number;
    f.roster[0] = {0, 352, 416, 0, 4, 0, 0, 0};
    f.formation[0] = 0;
    auto& leader = f.records[0];
    leader[0] = 1;                                   // level
    leader[1] = leader[2] = leader[3] = 40;          // HP, shown, maximum
    leader[4] = leader[5] = leader[6] = 10;          // MP
    leader[33] = leader[34] = leader[35] = leader[36] = 12;  // the four stats
    f.money = 500;
    return f;
}

inline std::string SaveSlotFile(int slot) {
    char name[16];
    std::snprintf(name, sizeof name, "sq2sv_%02d.sqs", slot);
    return name;
}

inline void WriteSaveSlot(int slot, const SaveWriterFile& f) { ASSERT_TRUE(SaveWriteFile(SaveSlotFile(slot), f)); }
