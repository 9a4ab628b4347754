// The save and load slot list: each row's digits read back from its picture
// (number, date, time, play time), the hot spots and the faces, the cursor in
// both modes with the keys and the pointer, the results of a decide and a
// cancel, a save written before the window closes, a failed write, a
// read-only file and a damaged file that keep the list open, the checked file
// that the load applies, and the title's load flow.
#include <sys/stat.h>
#include <sys/time.h>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "engine/anime.h"
#include "engine/hitregion.h"
#include "engine/sound.h"
#include "flow_fixture.h"
#include "game/party.h"
#include "menu/menu_graphics.h"
#include "menu/menu_images.h"
#include "menu/save_file.h"
#include "menu/slot_list.h"
#include "support/save_files.h"
#include "tools/bmp_writer.h"
#include "tools/msa_writer.h"
#include "tools/pac_writer.h"

namespace {

using flowfix::kVkDown;
using flowfix::kVkEnter;
using flowfix::kVkEscape;
using flowfix::kVkUp;

// Glyphs of the digit picture: 0-9 the digits, then the date separator, the
// time colon and the mark after the slot number.
enum : int { G_SEP = 10, G_COLON = 11, G_MARK = 12, G_COUNT = 13 };

std::vector<PacWriterEntry> SlotListEntries() {
    BmpPicture digits = BmpMakePicture(296, 20, menufix::IndexPalette());
    for (int d = 0; d < 10; ++d) menufix::FillCell(digits, 12 * d, 0, 12, 20, menufix::IndexOf(d));
    menufix::FillCell(digits, 120, 0, 12, 20, menufix::IndexOf(G_SEP));
    menufix::FillCell(digits, 132, 0, 8, 20, menufix::IndexOf(G_COLON));
    menufix::FillCell(digits, 288, 0, 8, 20, menufix::IndexOf(G_MARK));
    // One small set for the camp marks and every face set: three sequences.
    BmpPicture cells = BmpMakePicture(32, 32, menufix::IndexPalette());
    menufix::FillCell(cells, 0, 0, 32, 32, 60);
    MsaWriterFile set;
    set.images = {"cells.bmp"};
    set.groups = {{MsaCell(0, 0, 32, 32, 16, 28)}};
    for (int s = 0; s < 11; ++s) set.sequences.push_back({MsaShow(0, 8)});
    std::vector<PacWriterEntry> out = {{"hdigit.bmp", BmpBuild(digits), false},
                                       {"cells.bmp", BmpBuild(cells), false},
                                       {"camp.msa", MsaBuild(set), false}};
    for (const char* face : {"c_m001.msa", "c_m011.msa", "c_m021.msa", "c_m031.msa", "c_m041.msa", "c_m051.msa",
                             "c_m061.msa", "c_m071.msa", "c_m081.msa", "c_m091.msa", "c_m111.msa"})
        out.push_back({face, MsaBuild(set), false});
    return out;
}

// Sets the file's last-write time to a local date and time.
void SetWritten(int slot, int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    const timeval times[2] = {{std::mktime(&t), 0}, {std::mktime(&t), 0}};
    ASSERT_EQ(utimes(SaveSlotFile(slot).c_str(), times), 0);
}

struct Cell {
    int glyph, x;
    bool operator==(const Cell& o) const { return glyph == o.glyph && x == o.x; }
};
std::ostream& operator<<(std::ostream& os, const Cell& c) { return os << "{" << c.glyph << " @" << c.x << "}"; }

class SlotListTest : public flowfix::FlowTest {
protected:
    void WriteData() override { ASSERT_TRUE(PacWriteFile("grpdata.pac", SlotListEntries())); }
    void SetUp() override {
        FlowTest::SetUp();
        InitTestParty();
    }
    // Opens the list (load or save mode, in a menu context) and runs it until
    // it takes input.
    void Open(int32_t loadMode, int32_t context = RING_MENU_FIELD) {
        CampMenuOpenFrame(128, 1, 4, 0, 636, 480);
        CampMenuMutable()->MenuContext = context;
        CampMenuMutable()->LoadMode = loadMode;
        CampMenuMutable()->SaveKind = SAVED_AT_PROMPT;
        CampMenuMutable()->SaveId = 12;
        OpenSaveSlotList(0);
        int frames = 0;
        while (Step(SaveSlotListReadyStep) == 0 && frames < 10) ++frames;
        ASSERT_LT(frames, 10);
    }
    int32_t Input(std::vector<int> vks = {}, int left = 0, int right = 0) {
        return Step(SaveSlotInput, std::move(vks), left, right);
    }
    // The digit cells of row i's picture, left to right.
    std::vector<Cell> RowCells(int i) {
        const MenuImage& row = MenuImagesGet()->SlotRows[i];
        std::map<uint16_t, int> glyphs;
        menufix::MapColours(glyphs, MenuSlotDigitPicture()->colours, 0, G_COUNT);
        std::vector<uint16_t> pixels(row.pixels, row.pixels + row.width * row.height);
        std::vector<Cell> out;
        for (const menufix::DrawnCell& c : menufix::CellsAlong(pixels, row.width, 12, glyphs))
            out.push_back({c.glyph, c.x});
        return out;
    }
    static const AnimeInstance& Inst(int n) { return *AnimeGetInstance(n); }
    static bool Sound(int ch) { return SndIsPlaying(ch) != 0; }
};

TEST_F(SlotListTest, EachRowShowsItsNumberDateTimeAndPlayTime) {
    struct Row {
        int slot;
        int year, month, day, hour, minute;
        int32_t playMs;
        std::vector<Cell> cells;
    } rows[] = {
        // 09:05 on 3 February: month 02, day 03, the hour a single 9; the
        // play time 5:03:09 with a blank tens place.
        {0, 2024, 2, 3, 9, 5, (5 * 3600 + 3 * 60 + 9) * 1000,
         {{1, 20}, {G_MARK, 32}, {2, 46}, {0, 58}, {2, 70}, {4, 82}, {G_SEP, 94}, {0, 106}, {2, 118}, {G_SEP, 130},
          {0, 142}, {3, 154}, {9, 184}, {G_COLON, 196}, {0, 204}, {5, 216}, {5, 246}, {G_COLON, 258}, {0, 266},
          {3, 278}, {G_COLON, 290}, {0, 298}, {9, 310}}},
        // 120 hours show 99:59:59.
        {4, 2031, 12, 31, 23, 59, 120 * 3600 * 1000,
         {{5, 20}, {G_MARK, 32}, {2, 46}, {0, 58}, {3, 70}, {1, 82}, {G_SEP, 94}, {1, 106}, {2, 118}, {G_SEP, 130},
          {3, 142}, {1, 154}, {2, 172}, {3, 184}, {G_COLON, 196}, {5, 204}, {9, 216}, {9, 234}, {9, 246},
          {G_COLON, 258}, {5, 266}, {9, 278}, {G_COLON, 290}, {5, 298}, {9, 310}}},
        // Slot 10: a 1 at 8 and a 0 at 20; a play time below zero shows 0:00:00.
        {9, 2000, 10, 10, 10, 0, -5,
         {{1, 8}, {0, 20}, {G_MARK, 32}, {2, 46}, {0, 58}, {0, 70}, {0, 82}, {G_SEP, 94}, {1, 106}, {0, 118},
          {G_SEP, 130}, {1, 142}, {0, 154}, {1, 172}, {0, 184}, {G_COLON, 196}, {0, 204}, {0, 216}, {0, 246},
          {G_COLON, 258}, {0, 266}, {0, 278}, {G_COLON, 290}, {0, 298}, {0, 310}}},
    };
    for (const Row& r : rows) {
        SaveWriterFile f = SaveFixture(SAVED_AT_INN, 75);
        f.playTimeMs = r.playMs;
        WriteSaveSlot(r.slot, f);
        SetWritten(r.slot, r.year, r.month, r.day, r.hour, r.minute);
    }
    Open(1);
    for (const Row& r : rows) EXPECT_EQ(RowCells(r.slot), r.cells) << "slot " << r.slot;
    // An empty slot: its number and mark alone.
    EXPECT_EQ(RowCells(2), (std::vector<Cell>{{3, 20}, {G_MARK, 32}}));
}

TEST_F(SlotListTest, HotSpotsAndFacesStandOnTheirRows) {
    SaveWriterFile f = SaveFixture(SAVED_AT_INN, 75);
    f.roster[1][0] = 11;
    f.roster[2][0] = 12;  // no face set of its own
    WriteSaveSlot(3, f);
    Open(1);
    EXPECT_EQ(B().DrawMode, 12);
    EXPECT_EQ(B().SlotCursor, 3);
    for (int i = 0; i < kSaveSlotCount; ++i) {
        const HitRegion* r = GetHitRegion(GetPointerState().page, i + 1);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->inUse) << i;
        EXPECT_EQ(r->x, 16);
        EXPECT_EQ(r->y, 72 + 42 * i - 17);
        EXPECT_EQ(r->width, 608);
        EXPECT_EQ(r->height, 42);
    }
    const int32_t faces[4] = {0, 11, 28, 28};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(B().SlotFaces[3][j], faces[j]) << j;
        const AnimeInstance& face = Inst(SlotFaceInstance(3, j));
        EXPECT_EQ(face.used != 0, faces[j] != 28) << j;
        if (!face.used) continue;
        EXPECT_EQ(face.msa, 293 + faces[j]);
        EXPECT_EQ(face.seq, 2);  // the cursor's row
        EXPECT_EQ(face.x, 508 + 32 * j);
        EXPECT_EQ(face.y, 72 + 42 * 3 + 16);
    }
    for (int i = 0; i < kSaveSlotCount; ++i) EXPECT_EQ(Inst(SlotFaceInstance(i, 0)).used != 0, i == 3) << i;
    EXPECT_NE(Inst(MENU_INST_CAMP_TITLE).used, 0);
}

TEST_F(SlotListTest, LoadingMovesOnlyAmongUsedSlots) {
    WriteSaveSlot(2, SaveFixture(SAVED_AT_INN, 75));
    WriteSaveSlot(7, SaveFixture(SAVED_AT_INN, 75));
    Pointer(632, 20);  // off the rows
    Open(1);
    EXPECT_EQ(B().SlotCursor, 2);
    Input({kVkDown});
    EXPECT_EQ(B().SlotCursor, 7);
    EXPECT_TRUE(Sound(0));
    // The pointer at the middle of the new row's left edge.
    EXPECT_EQ(SystemPointer().x, 16);
    EXPECT_EQ(SystemPointer().y, 72 + 42 * 7 - 17 + 21);
    EXPECT_EQ(Inst(SlotFaceInstance(7, 0)).seq, 2);
    EXPECT_EQ(Inst(SlotFaceInstance(2, 0)).seq, 0);
    Input({kVkDown});
    EXPECT_EQ(B().SlotCursor, 7);
    Input({kVkUp});
    EXPECT_EQ(B().SlotCursor, 2);
    // The pointer over an empty row does not take it, nor does a click there
    // decide the cursor's row.
    Pointer(300, 72 + 42 * 4);
    EXPECT_EQ(Input({}, 1), 0);
    EXPECT_EQ(B().SlotCursor, 2);
    Pointer(300, 72 + 42 * 7);
    Input();
    EXPECT_EQ(B().SlotCursor, 7);
}

TEST_F(SlotListTest, SavingMovesOverEveryRowAndWritesOnTheDecideBeforeTheWindowCloses) {
    Pointer(632, 20);
    Open(0);
    EXPECT_EQ(B().SlotCursor, 0);
    Input({kVkUp});
    EXPECT_EQ(B().SlotCursor, 0);
    Input({kVkDown});
    Input();
    Input({kVkDown});
    EXPECT_EQ(B().SlotCursor, 2);
    Pointer(300, 72 + 42 * 9);
    Input();
    EXPECT_EQ(B().SlotCursor, 9);
    Input({kVkDown});
    EXPECT_EQ(B().SlotCursor, 9);
    PlatHeadless::AdvanceTime(200);
    // The file is there when the input step returns, the window only
    // starting to close.
    bool written = false;
    int32_t state = -1;
    EXPECT_EQ(Step(
                  [&] {
                      const int32_t r = SaveSlotInput();
                      written = std::filesystem::exists(SaveSlotFile(9));
                      state = WinGetSlot(0)->state;
                      return r;
                  },
                  {}, 1),
              4);
    EXPECT_TRUE(written);
    EXPECT_EQ(state, WIN_STATE_CLOSING);
    EXPECT_EQ(std::filesystem::file_size(SaveSlotFile(9)), 704396u);
    EXPECT_TRUE(Sound(1));
    EXPECT_FALSE(Sound(2));
    EXPECT_EQ(B().DrawMode, 13);
    EXPECT_EQ(Inst(MENU_INST_CAMP_TITLE).used, 0);
    int frames = 0;
    while (Step(CloseSaveSlotList) == 0 && frames < 10) ++frames;
    EXPECT_EQ(WinGetSlot(0)->active, 0);
    for (const MenuImage& row : MenuImagesGet()->SlotRows) EXPECT_EQ(row.pixels, nullptr);
}

TEST_F(SlotListTest, WithNoUsedSlotNothingCanBeChosenAndOnlyACancelLeaves) {
    Open(1);
    EXPECT_EQ(B().SlotCursor, -1);
    for (int vk : {kVkDown, kVkUp, kVkEnter}) EXPECT_EQ(Input({vk}), 0);
    Pointer(300, 72 + 42 * 5);
    EXPECT_EQ(Input({}, 1), 0);
    EXPECT_EQ(B().SlotCursor, -1);
    EXPECT_EQ(Input({kVkEscape}), 3);
}

TEST_F(SlotListTest, ACancelGoesBackOrLeavesByTheMenusContext) {
    struct Case {
        int32_t context;
        int vk, right;
        int32_t result;
        bool centred;
    } cases[] = {
        {RING_MENU_WORLD_MAP, kVkEscape, 0, 1, true},  // the world map's camp menu, the save prompt
        {RING_MENU_FIELD, flowfix::kVkSpace, 0, 3, true},
        {RING_MENU_TITLE, 0, 1, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        Pointer(100, 300);
        Open(0, c.context);
        EXPECT_EQ(Input(c.vk ? std::vector<int>{c.vk} : std::vector<int>{}, 0, c.right), c.result);
        EXPECT_TRUE(Sound(2));
        EXPECT_EQ(SystemPointer().x == 320 && SystemPointer().y == 240, c.centred);
        int frames = 0;
        while (Step(CloseSaveSlotList) == 0 && frames < 10) ++frames;
    }
}

TEST_F(SlotListTest, AFailedSaveOrADamagedSaveKeepsTheListOpen) {
    // A damaged file in slot 1, a good one in slot 0.
    WriteSaveSlot(0, SaveFixture(SAVED_AT_INN, 75));
    SaveWriterFile bad = SaveFixture(SAVED_AT_INN, 75);
    bad.money = -1;
    WriteSaveSlot(1, bad);
    Pointer(632, 20);
    Open(1);
    Input({kVkDown});
    ASSERT_EQ(B().SlotCursor, 1);
    PlatHeadless::AdvanceTime(200);
    EXPECT_EQ(Input({kVkEnter}), 0);
    EXPECT_TRUE(Sound(2));
    EXPECT_FALSE(Sound(1));
    EXPECT_EQ(WinGetSlot(0)->state, WIN_STATE_OPEN);
    EXPECT_EQ(Input({kVkEscape}), 3);
    while (Step(CloseSaveSlotList) == 0) {
    }

    // A save that cannot be written: a disc that takes no more, or a file
    // the player made read-only (kept also where the permissions would not
    // stop the write, as for root). The old file stays.
    const std::vector<uint8_t> before = SaveBuild(SaveFixture(SAVED_AT_INN, 75));
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "a read-only file" : "a failed write");
        if (readOnly) {
            ASSERT_EQ(chmod(SaveSlotFile(0).c_str(), 0444), 0);
        }
        SndStopWave(2);
        Pointer(632, 20);  // off the rows: the cursor stays on slot 0
        Open(0);
        ASSERT_EQ(B().SlotCursor, 0);
        PlatHeadless::AdvanceTime(200);
        {
            const FileSizeLimit limit(readOnly ? RLIM_INFINITY : 4096);
            ASSERT_TRUE(limit.ok());
            EXPECT_EQ(Input({kVkEnter}), 0);
        }
        EXPECT_TRUE(Sound(2));
        EXPECT_FALSE(Sound(1));
        EXPECT_EQ(WinGetSlot(0)->state, WIN_STATE_OPEN);
        std::ifstream in(SaveSlotFile(0), std::ios::binary);
        EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), before);
        EXPECT_EQ(Input({kVkEscape}), 3);
        while (Step(CloseSaveSlotList) == 0) {
        }
    }
    struct stat st {};
    ASSERT_EQ(stat(SaveSlotFile(0).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}

// The load applies the file as it was checked when it was chosen.
TEST_F(SlotListTest, TheChosenSlotLoadsTheFileThatWasChecked) {
    SaveWriterFile f = SaveFixture(SAVED_AT_INN, 75);
    f.money = 4242;
    WriteSaveSlot(5, f);
    Open(1);
    ASSERT_EQ(B().SlotCursor, 5);
    EXPECT_EQ(Input({kVkEnter}), 2);
    f.money = 1;
    WriteSaveSlot(5, f);
    EXPECT_EQ(LoadChosenSlot(), 1);
    EXPECT_EQ(GetMoney(), 4242);
    EXPECT_EQ(GetSavedLocationKind(), SAVED_AT_INN);
    EXPECT_EQ(GetSavedMapNo(), 75);
    // Without a check the chosen slot's file is read.
    EXPECT_EQ(LoadChosenSlot(), 1);
    EXPECT_EQ(GetMoney(), 1);
}

TEST_F(SlotListTest, TheTitlesLoadFlowEndsWithACancelOrAChosenSlot) {
    struct Case {
        bool saved;
        int vk;
        int32_t result;
    } cases[] = {{false, kVkEscape, -1}, {true, kVkEscape, -1}, {true, kVkEnter, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        if (c.saved) WriteSaveSlot(6, SaveFixture(SAVED_ON_WORLD_MAP, 20));
        ResetMenuForTitleLoad();
        RunTo(TitleLoadFlowStep, 2);
        Step(TitleLoadFlowStep, {c.vk});
        EXPECT_EQ(RunToEnd(TitleLoadFlowStep), c.result);
        EXPECT_EQ(WinGetSlot(0)->active, 0);
        for (const MenuImage& row : MenuImagesGet()->SlotRows) EXPECT_EQ(row.pixels, nullptr);
        if (c.result == -2) {
            EXPECT_EQ(B().SlotCursor, 6);
            EXPECT_EQ(LoadChosenSlot(), 1);
            EXPECT_EQ(GetSavedLocationKind(), SAVED_ON_WORLD_MAP);
            EXPECT_EQ(GetSavedMapNo(), 20);
        }
    }
}

}  // namespace
