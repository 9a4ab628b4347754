/*
 * Checks how the option settings move between the settings store and the twelve option globals.
 * OptLoad reads each name under kOptionKeyName. It keeps only the low byte of a stored value and
 * uses the default for a missing or out-of-range value. It writes the default back whenever it
 * falls back. OptSave, OptSaveSkip, OptSaveMapSw and the login setters each write their own group
 * of names. The fixture's helpers read the store directly through PlatSettingsRead, and Global
 * lists the globals in the index order that OptName and OptDefault use.
 */
#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/input.h"
#include "engine/settings.h"
#include "field/automap.h"
#include "support/reset.h"

namespace {

class SettingsTest : public GameTest {
protected:
    // Reads one raw stored value and fails the test, naming the option, unless the read reports 1;
    // the returned value means something only when that expectation held.
    static uint32_t Stored(const char* name) {
        uint32_t value = 0xDEADBEEF;
        EXPECT_EQ(PlatSettingsRead(kOptionKeyName, name, &value), 1) << name;
        return value;
    }
    // Unlike Stored, a failed read is not a test failure but the answer, used to show that a save
    // left a name unwritten.
    static bool Exists(const char* name) {
        uint32_t value = 0;
        return PlatSettingsRead(kOptionKeyName, name, &value) == 1;
    }
    // i must lie in 0 to kOptionCount - 1, and the order must match OptName and OptDefault, since
    // every loop below compares *Global(i) with them by index.
    static int32_t* Global(int i) {
        int32_t* globals[kOptionCount] = {&SEVol, &MusicSw, &TalkSw, &MesWait, &MapMove, &AnmSkip,
                                          &Login1, &Login2, &Login3, &Skip0, &Skip1, &MapSw};
        return globals[i];
    }
};

TEST_F(SettingsTest, FirstRunWritesTheTwelveDefaults) {
    // By index: SEVol 7, MusicSw 1, MapMove 1 and AnmSkip 1; the other eight are 0.
    const int32_t defaults[kOptionCount] = {7, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0};
    OptLoad();
    EXPECT_EQ(InputMode, INPUT_MODE_POINTER);
    for (int i = 0; i < kOptionCount; ++i) {
        EXPECT_EQ(OptDefault(i), defaults[i]) << OptName(i);
        EXPECT_EQ(*Global(i), defaults[i]) << OptName(i);
        // On an empty store every default is written back, so each name now reads as its default.
        EXPECT_EQ(Stored(OptName(i)), static_cast<uint32_t>(defaults[i])) << OptName(i);
    }
    // MapSw's default 0 also reaches the automap switch.
    EXPECT_EQ(AutoMapGetSw(), 0);
}

TEST_F(SettingsTest, OnlyTheLowByteOfAStoredValueCounts) {
    // Only the low byte is kept: 0x105 loads as 5, 256 as 0 and 0xFFFFFF07 as 7, each inside
    // SEVol's 0-7 range after the cut.
    struct {
        uint32_t stored;
        int32_t loaded;
    } cases[] = {{0x105, 5}, {256, 0}, {0xFFFFFF07, 7}, {3, 3}};
    for (const auto& c : cases) {
        // Resets before each case, so each load sees only the SEVol value written next.
        ResetAllModules();
        ASSERT_EQ(PlatSettingsWrite(kOptionKeyName, "SEVol", c.stored), 1);
        OptLoad();
        EXPECT_EQ(SEVol, c.loaded) << c.stored;
        // Loading never rewrites a value that exists.
        EXPECT_EQ(Stored("SEVol"), c.stored);
    }
}

// A stored value whose low byte lies outside its option's range reads as the
// default, and the default is written over it, as over a missing value; the
// ends of each range are kept as they are.
TEST_F(SettingsTest, ValuesOutsideTheirRangesReadAsTheDefaults) {
    // kept marks values whose low byte lies inside the range. For example, SEVol 999 has low byte
    // 0xE7 and 0xFFFFFFFF has 0xFF, both past 7, while Skip0 and Skip1 accept 255.
    const struct {
        const char* name;
        uint32_t stored;
        bool kept;
    } cases[] = {
        {"SEVol", 7, true},     {"SEVol", 8, false},   {"SEVol", 999, false},   {"SEVol", 0xFFFFFFFF, false},
        {"MusicSw", 0, true},   {"MusicSw", 2, false}, {"TalkSw", 1, true},     {"TalkSw", 2, false},
        {"MesWait", 1, true},   {"MesWait", 2, false}, {"MesWait", 3, false},   {"MapMove", 0, true},
        {"MapMove", 2, false},  {"AnmSkip", 0, true},  {"AnmSkip", 0x80, false}, {"Login1", 1, true},
        {"Login1", 2, false},   {"Login2", 2, false},  {"Login3", 255, false},  {"Skip0", 255, true},
        {"Skip1", 255, true},   {"MapSw", 1, true},    {"MapSw", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << "=" << c.stored);
        ResetAllModules();
        ASSERT_EQ(PlatSettingsWrite(kOptionKeyName, c.name, c.stored), 1);
        OptLoad();
        // Finds the option's index by name; the assertion stops the case if the name is not an
        // option.
        int i = 0;
        while (i < kOptionCount && std::strcmp(OptName(i), c.name) != 0) ++i;
        ASSERT_LT(i, kOptionCount);
        // Every kept value here is below 256, so a kept value loads unchanged and a refused one
        // loads as the default.
        EXPECT_EQ(*Global(i), c.kept ? static_cast<int32_t>(c.stored) : OptDefault(i));
        EXPECT_EQ(Stored(c.name), c.kept ? c.stored : static_cast<uint32_t>(OptDefault(i)));
    }
    // The last case stores MapSw 2, which falls back to 0, and the automap switch follows it.
    EXPECT_EQ(AutoMapGetSw(), 0);
}

// The store holds only MusicSw, so the other eleven names are missing and get their defaults, both
// in memory and in the store.
TEST_F(SettingsTest, AStoreHoldingOnlyMusicSwOff) {
    ASSERT_EQ(PlatSettingsWrite(kOptionKeyName, "MusicSw", 0), 1);
    OptLoad();
    EXPECT_EQ(MusicSw, 0);
    EXPECT_EQ(Stored("MusicSw"), 0u);
    for (int i = 0; i < kOptionCount; ++i) {
        // Index 1 is MusicSw, checked above.
        if (i == 1) continue;
        EXPECT_EQ(*Global(i), OptDefault(i)) << OptName(i);
        EXPECT_EQ(Stored(OptName(i)), static_cast<uint32_t>(OptDefault(i))) << OptName(i);
    }
}

TEST_F(SettingsTest, StoredMapSwReachesTheAutomapAndIsWrittenBack) {
    // 0x201 has low byte 1, so MapSw loads as 1. Unlike the SEVol case, the stored value is
    // rewritten with the loaded 1.
    ASSERT_EQ(PlatSettingsWrite(kOptionKeyName, "MapSw", 0x201), 1);
    OptLoad();
    EXPECT_EQ(MapSw, 1);
    EXPECT_EQ(AutoMapGetSw(), 1);
    EXPECT_EQ(Stored("MapSw"), 1u);
}

TEST_F(SettingsTest, LoginFlagsTakeEffectAtTheNextStart) {
    OptLoad();
    // Both setters write 1 to the store but leave the globals at 0; only the next OptLoad reads
    // the new values in.
    OptSetLogin2();
    OptSetLogin3();
    EXPECT_EQ(Login2, 0);
    EXPECT_EQ(Login3, 0);
    EXPECT_EQ(Stored("Login2"), 1u);
    EXPECT_EQ(Stored("Login3"), 1u);
    OptLoad();
    EXPECT_EQ(Login2, 1);
    EXPECT_EQ(Login3, 1);
}

TEST_F(SettingsTest, StoreOperationsWriteTheirValues) {
    // Comma-separated assignments. Skip0, Skip1 and MapSw are set here as well, although OptSave
    // does not write them.
    SEVol = 3, MusicSw = 0, TalkSw = 1, MesWait = 2, MapMove = 0, AnmSkip = 0;
    Skip0 = 11, Skip1 = 12, MapSw = 1;
    OptSave();
    EXPECT_EQ(Stored("SEVol"), 3u);
    EXPECT_EQ(Stored("MusicSw"), 0u);
    EXPECT_EQ(Stored("TalkSw"), 1u);
    EXPECT_EQ(Stored("MesWait"), 2u);
    EXPECT_EQ(Stored("MapMove"), 0u);
    EXPECT_EQ(Stored("AnmSkip"), 0u);
    // OptSave does not write Skip0 or MapSw; each has its own save call below.
    EXPECT_FALSE(Exists("Skip0"));
    EXPECT_FALSE(Exists("MapSw"));
    OptSaveSkip();
    EXPECT_EQ(Stored("Skip0"), 11u);
    EXPECT_EQ(Stored("Skip1"), 12u);
    OptSaveMapSw();
    EXPECT_EQ(Stored("MapSw"), 1u);
}

TEST_F(SettingsTest, AccessorResults) {
    uint8_t buffer[8] = {};
    // size is the buffer capacity on the way in and the stored value's size on the way out.
    uint32_t size = sizeof buffer;
    // No key name yet: the key cannot be opened.
    EXPECT_EQ(WriteRegistryDword("SEVol", 1), -1);
    EXPECT_EQ(ReadRegistryValue("SEVol", buffer, &size), -1);
    SetRegistryKeyName(kOptionKeyName);
    // Once the key is named, a value that was never written reports not-found instead of -1.
    EXPECT_EQ(ReadRegistryValue("SEVol", buffer, &size), REGISTRY_ERR_NOT_FOUND);
    EXPECT_EQ(WriteRegistryDword("SEVol", 0x01020304), 1);
    EXPECT_EQ(ReadRegistryValue("SEVol", buffer, &size), 0);
    EXPECT_EQ(size, 4u);
    // The dword is stored low byte first: 0x01020304 reads back as 04, 03, 02, 01.
    EXPECT_EQ(buffer[0], 4);
    EXPECT_EQ(buffer[3], 1);
    uint32_t small = 2;
    // A 2-byte capacity is too small, so the read reports more data and sets the size to the 4
    // bytes needed.
    EXPECT_EQ(ReadRegistryValue("SEVol", buffer, &small), REGISTRY_ERR_MORE_DATA);
    EXPECT_EQ(small, 4u);
}

TEST_F(SettingsTest, AnUnwritableStoreLeavesTheDefaults) {
    // A regular file where the store's folder should be: nothing can be written.
    std::ofstream(DataDir() + "/blocker") << "x";
    // The store path goes through a regular file, so its folder cannot be created or opened.
    PlatHeadless::UseSettingsFile((DataDir() + "/blocker/settings.ini").c_str());
    SetRegistryKeyName(kOptionKeyName);
    // A write that fails on an unusable store returns 0, unlike the -1 for an unnamed key.
    EXPECT_EQ(WriteRegistryDword("SEVol", 2), 0);
    // SEVol is moved off its default so the loop shows that OptLoad still sets the defaults when
    // it cannot write them.
    SEVol = 2;
    OptLoad();
    for (int i = 0; i < kOptionCount; ++i) EXPECT_EQ(*Global(i), OptDefault(i)) << OptName(i);
    // Null stops using the blocked file.
    PlatHeadless::UseSettingsFile(nullptr);
}

}  // namespace
