// Save files for tests, written with the tools/ writer into the data folder
// (the working directory): a small party (character 0 alone, at level 1, in
// formation position 0) saved with the location a test gives.
#pragma once

#include <signal.h>
#include <sys/resource.h>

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

// While it lives, the process may not write files larger than `bytes` (a
// write past it fails instead of raising SIGXFSZ): a failing disc that even
// root cannot write to.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ok_ = getrlimit(RLIMIT_FSIZE, &saved_) == 0;
        signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        ok_ = ok_ && setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, SIG_DFL);
    }
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    bool ok_ = false;
};
