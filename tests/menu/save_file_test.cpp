// The save files: the slot headers, the exact file size and layout, the
// automap's packing (pictures never written packed unread), a whole round
// trip through a file, the play clock, the development raise, story counters
// a script left outside their ranges (taken as they are), hostile files
// (refused with the game state untouched), files of another size (refused
// with both sizes), a failed write and the place names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/item_table.h"
#include "data/place_names.h"
#include "data/save_layout.h"
#include "data/technique_table.h"
#include "engine/big5.h"
#include "engine/bytes.h"
#include "engine/display.h"
#include "engine/platform/platform.h"
#include "field/automap.h"
#include "field/talk.h"
#include "field/worldmap.h"
#include "field/worldmap_internal.h"
#include "game/magic.h"
#include "game/party.h"
#include "game/scenario.h"
#include "menu/menu.h"
#include "menu/save_file.h"
#include "support/reset.h"
#include "support/save_files.h"

namespace {

using Bytes = std::vector<uint8_t>;
using namespace SaveLayout;

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

int32_t At32(const Bytes& b, uint32_t at) { return static_cast<int32_t>(ReadLe32(&b[at])); }

// Everything a load may change, as bytes: the party, the story variables, the
// world-map record, the treasure flags, every automap area with its owned
// state, the play clock, SaveImage and the current header.
Bytes GameState() {
    Bytes s(kPartySaveSize + kScenarioSaveSize + kWorldMapWorkSaveSize);
    PartySave(s.data(), kPartySaveSize);
    ScenarioSave(s.data() + kPartySaveSize, kScenarioSaveSize);
    WorldMapWorkSave(s.data() + kPartySaveSize + kScenarioSaveSize, kWorldMapWorkSaveSize);
    s.insert(s.end(), TreasureFlagsData(), TreasureFlagsData() + kTreasureFlagCount);
    for (int a = 0; a < kAutoMapAreaCount; ++a) {
        const uint8_t* grid = AutoMapExplored(a);
        s.insert(s.end(), grid, grid + kAutoMapPictureWidth * kAutoMapPictureHeight);
        AppendLe32(s, static_cast<uint32_t>(AreaHasMap(a)));
    }
    AppendLe32(s, static_cast<uint32_t>(GetPlayTime()));
    s.insert(s.end(), SaveImageData(), SaveImageData() + kFileSize);
    s.insert(s.end(), CurrentSaveHeader(), CurrentSaveHeader() + kHeaderSize);
    return s;
}

class SaveFileTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ResetNewGame();
    }
    // The header the slot list would take, for a save at a prompt on map 12.
    static void Snapshot(int32_t kind = SAVED_AT_PROMPT, int32_t number = 12) {
        CampMenuMutable()->SaveKind = kind;
        CampMenuMutable()->SaveId = number;
        BuildSaveHeader();
    }
};

TEST_F(SaveFileTest, AMissingOrShortFileShowsEmptyAndASaveWritesTheWholeImage) {
    ReadSaveSlotHeaders();
    for (int s = 0; s < kSlotCount; ++s) EXPECT_EQ(IsSaveSlotUsed(s), 0) << s;
    Snapshot();
    ASSERT_EQ(SaveGame(4), 1);
    EXPECT_EQ(std::filesystem::file_size(SaveSlotFile(4)), 704396u);
    WriteSaveSlot(6, SaveFixture(SAVED_AT_INN, 75));
    WriteFile(SaveSlotFile(7), Bytes(1000, 1));  // shorter than a header
    ReadSaveSlotHeaders();
    EXPECT_EQ(IsSaveSlotUsed(4), 1);
    EXPECT_EQ(IsSaveSlotUsed(6), 1);
    EXPECT_EQ(IsSaveSlotUsed(7), 0);
    // A slot whose file has gone shows empty again, not what it last held.
    std::filesystem::remove(SaveSlotFile(6));
    ReadSaveSlotHeaders();
    EXPECT_EQ(IsSaveSlotUsed(6), 0);
    EXPECT_EQ(IsSaveSlotUsed(4), 1);
    // Slots out of range are none.
    EXPECT_EQ(SaveGame(10), 0);
    EXPECT_EQ(SaveGame(-1), 0);
    EXPECT_EQ(LoadGame(10), 0);
    EXPECT_EQ(IsSaveSlotUsed(-1), 0);
}

TEST_F(SaveFileTest, TheHeaderCopiesGiveTimePartyAndPlace) {
    struct Case {
        int32_t kind, number;
        const char* place;
    } cases[] = {
        {SAVED_ON_WORLD_MAP, 0, "亞克格里布"},
        {SAVED_ON_WORLD_MAP, 31, "幻象山谷南方"},
        {SAVED_ON_WORLD_MAP, 32, "資料錯誤"},
        {SAVED_AT_INN, 75, "修堤那村旅店"},
        {SAVED_AT_PROMPT, 139, "生命之樹最上層"},
        {SAVED_AT_PROMPT, 140, "資料錯誤"},
        {SAVED_AT_PROMPT, -1, "資料錯誤"},
        {3, 0, "資料錯誤"},
    };
    int slot = 0;
    for (const auto& c : cases) {
        SaveWriterFile f = SaveFixture(c.kind, c.number);
        f.playTimeMs = 1000 * slot + 7;
        f.roster[2][0] = 5;
        WriteSaveSlot(slot++, f);
    }
    ReadSaveSlotHeaders();
    slot = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        EXPECT_STREQ(GetSaveSlotPlaceName(slot), Big5(c.place));
        EXPECT_EQ(GetSaveSlotPlayTime(slot), 1000 * slot + 7);
        int32_t ids[4];
        GetSaveSlotParty(slot, ids);
        EXPECT_EQ(ids[0], 0);
        EXPECT_EQ(ids[1], 28);
        EXPECT_EQ(ids[2], 5);
        ++slot;
    }
}

TEST_F(SaveFileTest, AutomapMarksArePackedHighBitsFirstAndOtherValuesComeBackAsNone) {
    struct Mark {
        int area, x, y;
        uint8_t value, back;
    } marks[] = {
        {0, 0, 0, 128, 128}, {0, 1, 0, 129, 129}, {0, 2, 0, 130, 130}, {0, 3, 0, 131, 0},
        {0, 155, 135, 130, 130}, {0, 4, 0, 1, 0}, {0, 5, 0, 255, 0}, {0, 6, 0, 127, 0},
        {37, 511, 255, 129, 129}, {40, 283, 231, 128, 128}, {24, 127, 103, 130, 130},
    };
    for (const Mark& m : marks) AutoMapExploredMutable(m.area)[m.y * kAreaStride + m.x] = m.value;
    // Outside an area's stored part a cell is not saved.
    AutoMapExploredMutable(0)[156] = 128;
    AutoMapExploredMutable(0)[136 * kAreaStride] = 128;
    AreaSetMap(3, 1);
    AreaSetMap(40, 2);
    Snapshot();
    ASSERT_EQ(SaveGame(0), 1);
    const Bytes file = ReadFile(SaveSlotFile(0));
    ASSERT_EQ(file.size(), kFileSize);
    // Area 0's first byte: 128, 129, 130, 131 as 1, 2, 3, 0 from bit 7 down;
    // its next byte 1, 255, 127 and an empty cell: none.
    EXPECT_EQ(file[13264], 0x6C);
    EXPECT_EQ(file[13265], 0x00);
    // The writer of fixtures finds every other mark where the game put it.
    for (const Mark& m : marks) {
        uint32_t at = 0;
        int shift = 0;
        ASSERT_TRUE(SaveMarkPlace(m.area, m.x, m.y, &at, &shift));
        const int code = m.back ? m.back - 127 : 0;
        EXPECT_EQ(file[at] >> shift & 3, code) << m.area << " " << m.x << " " << m.y;
    }
    EXPECT_EQ(At32(file, kOwnedAt + 4 * 3), 1);
    EXPECT_EQ(At32(file, kOwnedAt + 4 * 40), 2);

    AutoMapClearAll();
    AutoMapExploredMutable(5)[0] = 128;  // cleared by the load
    ASSERT_EQ(LoadGame(0), 1);
    for (const Mark& m : marks) EXPECT_EQ(AutoMapExplored(m.area)[m.y * kAreaStride + m.x], m.back);
    EXPECT_EQ(AutoMapExplored(0)[156], 0);
    EXPECT_EQ(AutoMapExplored(0)[136 * kAreaStride], 0);
    EXPECT_EQ(AutoMapExplored(5)[0], 0);
    EXPECT_EQ(AreaHasMap(3), 1);
    EXPECT_EQ(AreaHasMap(40), 2);
    EXPECT_EQ(AreaHasMap(4), 0);
}

// A picture not written since the last clear is packed without being read,
// and a load leaves unwritten the areas its file stores empty: the packed
// bytes are those the writer of fixtures gives for the marks the game holds,
// and those of every picture read whole.
TEST_F(SaveFileTest, PicturesNeverWrittenPackAsTheBytesOfEveryPictureReadWhole) {
    const std::vector<SaveWriterMark> twoMarks = {{8, 0, 0, 128}, {40, 283, 231, 130}};
    SaveWriterFile marked = SaveFixture(SAVED_AT_PROMPT, 12);
    marked.marks = twoMarks;
    WriteSaveSlot(0, SaveFixture(SAVED_AT_PROMPT, 12));
    WriteSaveSlot(1, marked);
    const struct {
        const char* what;
        void (*play)();
        std::vector<SaveWriterMark> marks;  // what the game holds then
        std::vector<int> written;
    } cases[] = {
        {"a new game", [] {}, {}, {}},
        {"marks taken by a new game",
         [] {
             AutoMapExploredMutable(8)[0] = 128;
             AutoMapExploredMutable(40)[5] = 129;
             ResetNewGame();
         },
         {}, {}},
        {"one mark in the last stored cell of area 37",
         [] { AutoMapExploredMutable(37)[255 * kAreaStride + 511] = 129; }, {{37, 511, 255, 129}}, {37}},
        {"a game loaded with no marks", [] { LoadGame(0); }, {}, {}},
        {"a game loaded with marks in two areas", [] { LoadGame(1); }, twoMarks, {8, 40}},
        {"marks, then a game loaded with none",
         [] {
             AutoMapExploredMutable(8)[0] = 128;
             LoadGame(0);
         },
         {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetNewGame();
        c.play();
        for (int a = 0; a < kAreaCount; ++a)
            EXPECT_EQ(AutoMapAreaWritten(a), std::count(c.written.begin(), c.written.end(), a) == 1) << a;
        SaveWriterFile held;
        held.marks = c.marks;
        const Bytes expected = SaveBuild(held);
        Bytes packed(kFileSize), whole(kFileSize);
        PackAutomap(packed.data());
        EXPECT_TRUE(std::equal(packed.begin() + kAutomapAt, packed.begin() + kOwnedAt, expected.begin() + kAutomapAt));
        for (int a = 0; a < kAreaCount; ++a) AutoMapExploredMutable(a);
        PackAutomap(whole.data());
        EXPECT_EQ(packed, whole);
    }
}

TEST_F(SaveFileTest, TheFormatsAreaSizesAreTheAutomaps) {
    for (int a = 0; a < kAreaCount; ++a) {
        EXPECT_EQ(AreaWidth(a), kAreaSizes[a].width) << a;
        EXPECT_EQ(AreaHeight(a), kAreaSizes[a].height) << a;
    }
}

TEST_F(SaveFileTest, ARoundTripRestoresEverySavedTable) {
    AddMoney(123456);
    SetItemCount(4, 17);
    SetItemCount(23, 45);
    SetFormation(-1, 1, 0, -1, -1, -1);
    SetPartyMemberPos(0, 640, 480, 8, 3);
    SetPartyMemberPos(1, 600, 500, 0, 6);
    for (int c = 0; c < kSavedCharacterCount; ++c) {
        SetCharLevel(c, 10 + c);
        SetCharExp(c, 1000 * c);
        SetElementLevel(c, c % 6, 7);
        SetSpellKnown(c, c, 1);
        SetCharSpellLevel(c, c, 20000 + c);
    }
    SetScenarioVar(kScenarioChapter, 2);
    SetScenarioVar(200, -77);
    TreasureFlagSet(1023, 1);
    TreasureFlagSet(5, 1);
    SetSpecialStock(9, 31);
    SetScenarioVar(kScenarioChapterStep, 1);
    WorldMapOpenLocations();
    SetWorldMapLocation(13);
    // A running world map holds its script's code: the file gets 0 in its place.
    WorldMapWork& live = WorldMapMutable();
    live.context.code = static_cast<uint8_t*>(std::malloc(16));
    live.context.codeSize = 16;
    live.context.vars[3] = 99;
    AutoMapExploredMutable(26)[10 * kAreaStride + 20] = 129;
    AreaSetMap(26, 1);
    Snapshot(SAVED_AT_PROMPT, 40);
    Bytes world(kWorldMapWorkSaveSize);
    WorldMapWorkSave(world.data(), world.size());
    ASSERT_EQ(SaveGame(2), 1);
    const Bytes before = GameState();
    const Bytes file = ReadFile(SaveSlotFile(2));
    EXPECT_EQ(Bytes(file.begin() + kWorldMapAt, file.begin() + kWorldMapAt + kWorldMapSize), world);
    const uint32_t codeAt = kWorldMapAt + 216 + 4 * (256 + 512 + 48) + 4 * 5;
    EXPECT_EQ(At32(file, codeAt), 0);
    EXPECT_EQ(file[kUsedAt], 1);
    EXPECT_EQ(At32(file, kKindAt), SAVED_AT_PROMPT);
    EXPECT_EQ(At32(file, kNumberAt), 40);

    // Another game in between: everything comes back from the file.
    ResetNewGame();
    WorldMapReset();
    SetScenarioVar(9, 9);
    ASSERT_EQ(LoadGame(2), 1);
    EXPECT_EQ(GameState(), before);
    EXPECT_EQ(WorldMapGetWork()->context.code, nullptr);
    EXPECT_EQ(GetSavedLocationKind(), SAVED_AT_PROMPT);
    EXPECT_EQ(GetSavedMapNo(), 40);
    EXPECT_EQ(GetPartyRosterValue(1, PARTY_X), 600);
    EXPECT_EQ(GetOrderSlot(1), 1);
    EXPECT_EQ(GetScenarioVar(200), -77);
}

TEST_F(SaveFileTest, ThePlayClockRunsOnFromTheFileAndTheHeaderIsTheSnapshotOfTheListsOpening) {
    PlatHeadless::SetTime(1000);
    ResetNewGame();
    PlatHeadless::AdvanceTime(5000);
    Snapshot();  // the slot list opens
    PlatHeadless::AdvanceTime(3000);
    ASSERT_EQ(SaveGame(1), 1);
    EXPECT_EQ(GetPlayTime(), 8000);
    EXPECT_EQ(At32(ReadFile(SaveSlotFile(1)), kPlayTimeAt), 5000);

    ResetNewGame();
    EXPECT_EQ(GetPlayTime(), 0);
    PlatHeadless::AdvanceTime(60000);
    ASSERT_EQ(LoadGame(1), 1);
    PlatHeadless::AdvanceTime(2500);
    Snapshot();
    EXPECT_EQ(GetPlayTime(), 7500);
    EXPECT_EQ(static_cast<int32_t>(ReadLe32(CurrentSaveHeader() + kPlayTimeAt)), 7500);

    // The millisecond clock wraps: the unsigned difference counts.
    PlatHeadless::SetTime(0xFFFFF000u);
    StartPlayClock(100);
    PlatHeadless::SetTime(0x1000u);
    UpdatePlayClock();
    EXPECT_EQ(GetPlayTime(), 100 + 0x2000);
    // The counter stops at its largest value.
    StartPlayClock(0x7FFFFFF0);
    PlatHeadless::AdvanceTime(100);
    UpdatePlayClock();
    EXPECT_EQ(GetPlayTime(), 0x7FFFFFFF);
    PlatHeadless::AdvanceTime(100);
    UpdatePlayClock();
    EXPECT_EQ(GetPlayTime(), 0x7FFFFFFF);
}

TEST_F(SaveFileTest, TheDevelopmentRaiseTakesEverythingToItsCaps) {
    WriteSaveSlot(0, SaveFixture(SAVED_AT_PROMPT, 3));
    DevMode = 1;
    ASSERT_EQ(LoadGame(0), 1);
    EXPECT_EQ(GetMoney(), 99999999);
    for (int i = 0; i < kStockItemCount; ++i) EXPECT_EQ(GetItemCount(i), i >= 21 && i <= 28 ? 1 : 999) << i;
    for (int c = 0; c < kCharacterCount; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(GetCharLevel(c), 99);
        EXPECT_EQ(GetCharHp(c), 999);
        EXPECT_EQ(GetCharMaxSp(c), 999);
        EXPECT_EQ(GetCharSkill(c), 999);
        EXPECT_EQ(GetCharExp(c), 99999999);
        EXPECT_EQ(GetWeaponLevel(c), 6);
        EXPECT_EQ(GetArmourLevel(c), 6);
        EXPECT_EQ(GetElementLevel(c, 5), 20);
        EXPECT_EQ(GetElementPoints(c), 120);
        for (int s = 0; s < kCharSpellCount; ++s) {
            EXPECT_EQ(IsSpellKnown(c, s), 1);
            EXPECT_EQ(GetCharSpellLevel(c, s), 30000);
        }
        int techniques = 0;
        for (int t = 0; t < kCharTechCount; ++t) {
            const bool real = GetTechSpCost(c, t) != 0;
            techniques += real;
            EXPECT_EQ(IsTechKnown(c, t), real ? 1 : 0) << t;
            EXPECT_EQ(GetCharTechLevel(c, t), real ? 30000 : 0) << t;
        }
        if (c == 0) {
            EXPECT_GT(techniques, 0);
        }
    }
    // Without the flag a load takes the file as it is.
    DevMode = 0;
    ASSERT_EQ(LoadGame(0), 1);
    EXPECT_EQ(GetMoney(), 500);
    EXPECT_EQ(GetCharLevel(0), 1);
}

// Files the game could never have written: each refused, with every table,
// the clock, SaveImage and the current header as they were.
TEST_F(SaveFileTest, HostileFilesAreRefusedAndChangeNothing) {
    // A game in progress, loaded from a good file.
    SaveWriterFile good = SaveFixture(SAVED_AT_INN, 8);
    good.playTimeMs = 4321;
    good.vars[7] = 7;
    good.marks.push_back({2, 3, 4, 129});
    good.owned[1] = 1;
    WriteSaveSlot(1, good);
    ASSERT_EQ(LoadGame(1), 1);
    SetScenarioVar(8, 8);
    PlatHeadless::AdvanceTime(1234);
    const Bytes goodBytes = SaveBuild(good);
    // The good file with values put at their offsets.
    auto with = [&](std::initializer_list<std::pair<uint32_t, int32_t>> values) {
        Bytes b = goodBytes;
        for (const auto& [at, v] : values) WriteLe32(&b[at], static_cast<uint32_t>(v));
        return b;
    };
    const uint32_t ballAt = kStockAt + 4 * (1 + 21), formationAt = kStockAt + 4 * 61, levelAt = kRecordsAt + 147 * 4 * 3;
    Bytes shortened(goodBytes.begin(), goodBytes.end() - 1), longer = goodBytes;
    longer.push_back(0);
    Bytes unused = goodBytes;
    unused[kUsedAt] = 0;
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"an empty file", {}},
        {"one byte", {1}},
        {"a header alone", Bytes(goodBytes.begin(), goodBytes.begin() + kHeaderSize)},
        {"one byte short", shortened},
        {"one byte long", longer},
        {"not marked used", unused},
        {"kind 3", with({{kKindAt, 3}})},
        {"world-map place 32", with({{kKindAt, SAVED_ON_WORLD_MAP}, {kNumberAt, 32}})},
        {"map 152", with({{kKindAt, SAVED_AT_PROMPT}, {kNumberAt, 152}})},
        {"character id 99", with({{kRosterAt + 32, 99}})},
        {"character 0 twice", with({{kRosterAt + 32, 0}})},
        {"formation slot 7", with({{formationAt + 4, 7}})},
        {"formation on an empty party slot", with({{formationAt + 4, 2}})},
        {"formation slot 0 twice", with({{formationAt + 8, 0}})},
        {"a ball of value 50", with({{ballAt, 50}})},
        {"level 150", with({{levelAt, 150}})},
        {"negative special stock", with({{kSpecialAt + 4 * 9, -1}})},
        {"a world-map row of 40", with({{kWorldMapAt + 4, 40}})},
        {"map-owned state 3", with({{kOwnedAt + 4 * 5, 3}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(SaveSlotFile(2), c.bytes);
        const Bytes before = GameState();
        EXPECT_EQ(LoadGame(2), 0);
        EXPECT_EQ(CheckSaveSlot(2), 0);
        EXPECT_EQ(GameState(), before);
        EXPECT_EQ(GetSavedLocationKind(), SAVED_AT_INN);
    }
    // A kind outside the table shows as a damaged place.
    WriteFile(SaveSlotFile(2), with({{kKindAt, 3}}));
    ReadSaveSlotHeaders();
    EXPECT_STREQ(GetSaveSlotPlaceName(2), Big5("資料錯誤"));
    // The good file still loads.
    EXPECT_EQ(LoadGame(1), 1);
}

// A file of another size than a save is refused with its size and the size
// of a save, once in the run however often it is checked; something that is
// no file cannot be read; a missing file is an empty slot and says nothing.
TEST_F(SaveFileTest, AFileOfAnotherSizeIsRefusedWithBothSizes) {
    const Bytes good = SaveBuild(SaveFixture(SAVED_AT_PROMPT, 12));
    Bytes longer = good;
    longer.push_back(0);
    const struct {
        int slot;
        Bytes bytes;
        const char* line;
    } cases[] = {
        {1, {}, "refused file sq2sv_01.sqs: it holds 0 bytes; a save file holds 704396 bytes"},
        {2, Bytes(5000, 1), "refused file sq2sv_02.sqs: it holds 5000 bytes; a save file holds 704396 bytes"},
        {3, Bytes(good.begin(), good.end() - 1),
         "refused file sq2sv_03.sqs: it holds 704395 bytes; a save file holds 704396 bytes"},
        {4, longer, "refused file sq2sv_04.sqs: it holds 704397 bytes; a save file holds 704396 bytes"},
    };
    for (const auto& c : cases) WriteFile(SaveSlotFile(c.slot), c.bytes);
    std::filesystem::create_directory(SaveSlotFile(6));
    testing::internal::CaptureStderr();
    std::string expected;
    for (const auto& c : cases) {
        EXPECT_EQ(CheckSaveSlot(c.slot), 0) << c.slot;
        EXPECT_EQ(LoadGame(c.slot), 0) << c.slot;
        expected += std::string(c.line) + "\n";
    }
    EXPECT_EQ(LoadGame(5), 0);
    EXPECT_EQ(LoadGame(6), 0);
    EXPECT_EQ(CheckSaveSlot(6), 0);
    expected += "refused file sq2sv_06.sqs: cannot be read whole\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
}

// Scripts may leave any value in a story variable, and the save keeps it:
// the load takes the file as it is, the two counters among the story
// variables included, and their readers go on from there.
TEST_F(SaveFileTest, StoryCountersOutsideTheirRangesLoad) {
    const struct {
        int var;
        int32_t value;
    } cases[] = {
        {kScenarioRepelCounter, -1},   {kScenarioRepelCounter, kScenarioRepelFrames + 1},
        {kScenarioSpecialStage, 5},    {kScenarioSpecialStage, -1},
        {kScenarioSpecialStage, INT32_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "variable " << c.var << " = " << c.value);
        ResetNewGame();
        SaveWriterFile f = SaveFixture(SAVED_AT_PROMPT, 12);
        f.vars[c.var] = c.value;
        f.vars[7] = 7;
        WriteSaveSlot(3, f);
        EXPECT_EQ(CheckSaveSlot(3), 1);
        ASSERT_EQ(LoadGame(3), 1);
        EXPECT_EQ(GetScenarioVar(c.var), c.value);
        EXPECT_EQ(GetScenarioVar(7), 7);
        EXPECT_EQ(GetMoney(), 500);
        // The stock's stages go on from the loaded counter: a counter past
        // the last stage adds nothing, one below zero catches up at once.
        const bool pastLast = c.var == kScenarioSpecialStage && c.value > kSpecialStockStages;
        RaiseSpecialStock(kSpecialStockStages);
        EXPECT_EQ(GetScenarioVar(kScenarioSpecialStage), pastLast ? c.value : kSpecialStockStages);
        EXPECT_EQ(SpecialStockEmpty(), pastLast ? 1 : 0);
    }
}

// A write that fails (here: the process may not write a file that large)
// leaves the slot's old file as it was, and SaveImage with it.
TEST_F(SaveFileTest, AFailedWriteKeepsTheOldFile) {
    WriteSaveSlot(5, SaveFixture(SAVED_AT_INN, 75));
    const Bytes old = ReadFile(SaveSlotFile(5));
    Snapshot();
    const Bytes image(SaveImageData(), SaveImageData() + kFileSize);
    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        EXPECT_EQ(SaveGame(5), 0);
    }
    EXPECT_EQ(ReadFile(SaveSlotFile(5)), old);
    EXPECT_EQ(Bytes(SaveImageData(), SaveImageData() + kFileSize), image);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(DataDir())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);  // no temporary left
}

TEST_F(SaveFileTest, ANewGameResetsEverySavedTable) {
    Bytes party(kPartySaveSize), again(kPartySaveSize);
    PartySave(party.data(), party.size());
    SetScenarioVar(3, 3);
    SetSpecialStock(2, 2);
    TreasureFlagSet(9, 1);
    AutoMapExploredMutable(1)[0] = 128;
    AreaSetMap(1, 1);
    PlatHeadless::AdvanceTime(777);
    UpdatePlayClock();
    EXPECT_EQ(ResetNewGame(), 1);
    EXPECT_EQ(GetPlayTime(), 0);
    EXPECT_EQ(GetScenarioVar(3), 0);
    EXPECT_EQ(TreasureFlagGet(9), 0);
    EXPECT_EQ(AutoMapExplored(1)[0], 0);
    EXPECT_EQ(AreaHasMap(1), 0);
    // The party and its special stock are the new game's again.
    PartySave(again.data(), again.size());
    EXPECT_EQ(again, party);
}

TEST(PlaceNamesTest, EveryNameHasItsBig5Form) {
    for (const char* name : WorldPlaceNames) EXPECT_TRUE(Big5ConvertsLossless(name)) << name;
    for (const char* name : FieldPlaceNames) EXPECT_TRUE(Big5ConvertsLossless(name)) << name;
    EXPECT_STREQ(FieldPlaceNames[8], "穴熊亭");
    EXPECT_STREQ(WorldPlaceNames[20], "修堤那村");
}

}  // namespace
