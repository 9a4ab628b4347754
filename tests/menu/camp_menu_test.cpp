// The camp menu's state machine: every row of the step table driven with
// scripted step results (transitions, results it ends with and their
// repetition, the rows that always advance, the ring reopened before
// FlowStep changes), the ring's input for steps the table does not list, and
// the paths the unbuilt screens' stand-ins already walk.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/anime.h"
#include "flow_fixture.h"
#include "flow_table_check.h"
#include "menu/camp_menu.h"
#include "menu/menu.h"
#include "menu/popups.h"

namespace {

// The expected table, row by row: "D n" done to n, "A n" always to n,
// "r:n" result r to n, "R" the ring reopened on the way; negative n ends the
// menu with that result.
const std::map<int, std::string> kExpected = {
    {1, "D 2"},     {2, "D 3"},     {3, "1:4 2:6"},   {4, "D 5 R"},     {5, "D 0"},     {6, "D -2"},
    {7, "D 8"},     {8, "D 9"},     {9, "1:10 2:12 3:85 4:24 5:44 6:105 7:64 8:185"},
    {10, "D 11 R"}, {11, "D 0"},    {12, "1:9 2:13"}, {13, "D 14"},     {14, "D 15"},   {15, "1:16 2:18 3:20 4:22"},
    {16, "D 17"},   {17, "D 12"},   {18, "D 19"},     {19, "D 15"},     {20, "D 21"},   {21, "D 15"},
    {22, "D 23"},   {23, "D 15"},   {24, "1:9 2:25"}, {25, "D 26"},     {26, "D 27"},   {27, "1:28 2:30 3:150"},
    {28, "D 29"},   {29, "D 24"},   {30, "D 31"},     {31, "D 32"},     {32, "1:33 2:35"}, {33, "D 34"},
    {34, "D 27"},   {35, "A 36"},   {36, "1:32 2:33"}, {44, "1:9 2:45"}, {45, "D 46"},  {46, "D 47"},
    {47, "1:48 2:50"}, {48, "D 49"}, {49, "D 44"},    {50, "D 51"},     {51, "D 52"},   {52, "1:53 2:55"},
    {53, "D 54"},   {54, "D 47"},   {55, "A 56"},     {56, "D 53"},     {64, "1:9 2:65"}, {65, "D 66"},
    {66, "D 67"},   {67, "1:68"},   {68, "D 69"},     {69, "D 64"},     {85, "D 86"},   {86, "D 87"},
    {87, "1:88 2:90 3:151 4:160"}, {88, "D 8"}, {90, "D 91"}, {91, "1:92 2:97"}, {92, "1:85 2:95"}, {95, "A 96"},
    {96, "1:92 2:100"}, {97, "1:85 2:98"}, {98, "A 99"}, {99, "1:97 2:100"}, {100, "D 85"}, {105, "D 106"},
    {106, "D 107"}, {107, "1:108 2:109"}, {108, "D 8"}, {109, "D 107"}, {150, "D -4"}, {151, "D -4"},
    {160, "D 161"}, {161, "D 162"}, {162, "1:163 2:164"}, {163, "D 86"}, {164, "D 86"}, {185, "D 186"},
    {186, "D 187"}, {187, "1:188 2:190"}, {188, "D 8"}, {190, "D 191"}, {191, "D 192"}, {192, "D 193"},
    {193, "D 186"}, {200, "D 201"}, {201, "D 202"}, {202, "1:203 2:205"}, {203, "D 204 R"}, {204, "D 0"},
    {205, "D 206"}, {206, "A 207"}, {207, "D 208"}, {208, "1:209 2:210 3:211 4:209"}, {209, "D 201"},
    {210, "D -3"},  {211, "D 212 R"}, {212, "D 0"},   {213, "D 206"},   {300, "D 301"}, {301, "D 302"},
    {302, "1:303"}, {303, "D 304 R"}, {304, "D 0"},
};

TEST(CampMenuTableTest, EveryRowMapsItsResultsAndNothingElse) {
    int count = 0;
    const FlowRow* table = CampMenuTable(&count);
    flowcheck::CheckTable(table, count, kExpected);
}

// ---- The real machine ---------------------------------------------------------------------

class CampMenuTest : public flowfix::FlowTest {
protected:
    void WriteData() override { ASSERT_TRUE(PacWriteFile("grpdata.pac", menufix::RingEntries())); }
    void OpenField() { OpenRingMenu(320, 240, 128, 1, RING_MENU_FIELD, 4, 0, 636, 480); }
    void OpenWorld() { OpenRingMenu(320, 240, 131, 1, RING_MENU_WORLD_MAP, 0, 0, 640, 480); }
};

TEST_F(CampMenuTest, AStepTheTableDoesNotListRunsTheRingInput) {
    for (int32_t step : {0, 37, 89, 299, 305}) {
        SCOPED_TRACE(step);
        OpenField();
        CampMenuMutable()->FlowStep = step;
        EXPECT_EQ(Step(CampMenuStep), 0);
        EXPECT_EQ(Step(CampMenuStep, {flowfix::kVkEscape}), CAMP_MENU_CLOSED);
        EXPECT_EQ(B().FlowStep, step);
    }
}

TEST_F(CampMenuTest, CancellingTheSlotListGoesBackToThePopupOnTheWorldMapAndToTheRingInTheField) {
    // The list opened (step 206) and cancelled with Esc once it takes input.
    auto cancelList = [this](int32_t after) {
        CampMenuMutable()->FlowStep = 206;
        RunTo(CampMenuStep, 208);
        Step(CampMenuStep, {flowfix::kVkEscape});
        EXPECT_EQ(B().FlowStep, after);
    };
    OpenWorld();
    cancelList(209);
    RunTo(CampMenuStep, 201);  // the save/load pop-up opens again
    EXPECT_EQ(WinGetSlot(0)->active, 1);
    EXPECT_EQ(B().DrawMode, 16);

    OpenField();
    cancelList(211);
    RunTo(CampMenuStep, 212);  // the ring reopened at the pointer, sliding out
    EXPECT_NE(AnimeGetInstance(MENU_INST_RING_CAPTION)->used, 0);
    for (int i = 0; i < 3; ++i) Step(CampMenuStep);
    EXPECT_EQ(B().FlowStep, 0);
}

TEST_F(CampMenuTest, AnItemUsedUpWaitsItsFramesThenReopensTheItemList) {
    OpenField();
    CampMenuMutable()->FlowStep = 100;
    CampMenuMutable()->ItemCloseWait = 3;
    for (int i = 0; i < 3; ++i) {
        Step(CampMenuStep);
        EXPECT_EQ(B().FlowStep, 100) << i;
    }
    Step(CampMenuStep);
    EXPECT_EQ(B().FlowStep, 85);
}

TEST_F(CampMenuTest, TheQuitPopupQuitsAfterItsWindowHasGone) {
    OpenField();
    RingMenuOpenStep();
    RingMenuOpenStep();
    RingMenuOpenStep();
    // The quit icon (ring position 3) clicked.
    Pointer(320 - 80 + 96 + 15, 240);
    Step(CampMenuStep);
    Step(CampMenuStep, {}, 1);
    ASSERT_EQ(B().FlowStep, 1);
    EXPECT_EQ(B().DrawMode, 1);
    Pointer(600, 20);  // off the pop-up, which opened at the pointer
    Answer(CampMenuStep, 3, 0, flowfix::kVkEnter, -1);  // from no row down to 結束遊戲
    EXPECT_EQ(B().FlowStep, 6);
    EXPECT_EQ(RunToEnd(CampMenuStep), CAMP_MENU_QUIT);
    EXPECT_EQ(Step(CampMenuStep), CAMP_MENU_QUIT);  // and again
    EXPECT_FALSE(AnyWindowActive());
    EXPECT_EQ(MenuImagesGet()->PopupRows[0].pixels, nullptr);
    // 繼續遊戲: the pop-up closes and the ring slides out again.
    OpenField();
    CampMenuMutable()->FlowStep = 1;
    OpenQuitPopup();
    Pointer(600, 20);
    Answer(CampMenuStep, 3, 1, flowfix::kVkEnter, -1);
    EXPECT_EQ(B().FlowStep, 4);
    EXPECT_EQ(RunTo(CampMenuStep, 0), 0);
    EXPECT_FALSE(AnyWindowActive());
    EXPECT_EQ(PopupImagesGet()->window.pixels, nullptr);
}

}  // namespace
