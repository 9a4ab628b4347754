// The end-to-end road: the game binary, with the headless back end, plays the
// sample road (tools/mksample/sample_road.h) on a freshly written sample data
// set, from the very "road.txt" the set ships (new game, its narration and the
// in-game opening, walk, talk, answer, open the chest, trigger the event, take
// the exit, fight a battle in the cave commanding each member in the command
// menu and a second one where last round's commands come back marked and the
// automatic battle ends it, reach the world map, travel, enter a place and
// come back, save and load, the camp menu, the shop, a battle left by the
// walk-off, the item shop of the desert's clearing, and last a treasure room
// whose chest and map, sold to that item shop, buy an item of its stock), and writes
// chosen frames with the game's state dump beside each (app/state_dump.h).
// The checks read both. A second play of the same timeline must give
// byte-identical frames, and damaged data files must be reported once while
// the play still ends.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/monster_table.h"
#include "data/item_table.h"
#include "data/worldmap_tables.h"
#include "e2e/timeline_play.h"
#include "engine/big5.h"
#include "field/automap.h"
#include "tools/mksample/sample.h"
#include "tools/mksample/sample_layout.h"
#include "tools/mksample/sample_road.h"
#include "tools/png_writer.h"

namespace {

namespace fs = std::filesystem;
using namespace SampleLayout;
using namespace SampleRoad;
using timelineplay::State;

struct BtlPointLike {
    int x, y;
};

using timelineplay::Hex;

// The road's checks read one play of it (e2e/timeline_play.h): under ctest
// the one the entry "Road.play" made into SQ2_ROAD_PLAY, run directly one the
// first check makes. The checks that play again (a second play, the damaged
// data) play on copies of the data folder, so that the folder the others read
// stays as the first play left it.
timelineplay::SharedPlay& RoadPlay() {
    static timelineplay::SharedPlay play("SQ2_ROAD_PLAY", "road.txt");
    return play;
}

class Road : public testing::Test {
protected:
    void SetUp() override {
        if (!RoadPlay().Ensure()) GTEST_SKIP() << "the game binary is not built (SQ2_SDL=OFF)";
        ASSERT_FALSE(Root().empty());
        ASSERT_EQ(RoadPlay().Status(), 0) << "the play failed; see " << (Root() / "play0.log");
    }
    static const fs::path& Root() { return RoadPlay().Root(); }
    // Plays the road of a data folder into "frames<n>"; the exit status.
    static int Play(int n, const std::string& data) { return RoadPlay().Play(n, data); }
    // A copy of the first play's data folder (with the font files and the
    // save the play wrote) in a folder of its own.
    static void CopyData(const std::string& data) { RoadPlay().CopyData(data); }
    static State At(int frame) { return RoadPlay().At(frame); }
    static PngImage Shot(int frame) {
        PngImage image;
        EXPECT_EQ(PngReadFile(RoadPlay().ShotPath(0, frame).string(), &image), PngReadError::None) << "frame " << frame;
        return image;
    }
};

// The scratch folder goes when the program ends, not with a suite: the
// damaged-data checks' suite reads the same play.
class RoadCleanup : public testing::Environment {
public:
    void TearDown() override { RoadPlay().Cleanup(testing::UnitTest::GetInstance()->failed_test_count() > 0); }
};
[[maybe_unused]] testing::Environment* const kRoadCleanup = testing::AddGlobalTestEnvironment(new RoadCleanup);

// Distinct colours in a rectangle of a shot, and how many pixels differ
// between two shots there.
int Colours(const PngImage& image, int x0, int y0, int w, int h) {
    std::map<uint32_t, int> seen;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) ++seen[PngPixel(image, x, y)];
    return static_cast<int>(seen.size());
}

int Differing(const PngImage& a, const PngImage& b, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += PngPixel(a, x, y) != PngPixel(b, x, y);
    return n;
}

// Light pixels (above 200 in all three channels) in a rectangle of a shot.
int Light(const PngImage& image, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const uint32_t c = PngPixel(image, x, y);
            n += ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) > 200 && (c & 0xFF) > 200;
        }
    return n;
}

// Pixels of a rectangle whose green channel is above 200 (the result
// window's digits).
int Green(const PngImage& image, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += ((PngPixel(image, x, y) >> 8) & 0xFF) > 200;
    return n;
}

// The mean of the three channels' sums over a rectangle of a shot.
long Brightness(const PngImage& image, int x0, int y0, int w, int h) {
    long sum = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const uint32_t c = PngPixel(image, x, y);
            sum += ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF);
        }
    return sum / (w * h);
}

std::string Leader(int x, int y, int dir) {
    return std::to_string(x) + " " + std::to_string(y) + " 0 " + std::to_string(dir);
}

TEST_F(Road, EveryStepOfTheRoadHappens) {
    const std::string chiefFirst = Hex(Big5("歡迎來到範例村莊！\n寶箱就在東邊的路旁。"));
    const std::string chiefLast = Hex(Big5("那麼，路上小心。\n洞窟裡有魔物出沒。"));
    const std::string question = Hex(Big5("你們要去東邊的洞窟嗎？"));
    const std::string guard = Hex(Big5("站住！東邊是洞窟。\n穿過洞窟就能到世界地圖。"));
    const std::string guardPost = std::to_string(kGuardX8) + " " + std::to_string(kGuardY8) + " 1";
    const std::string guardStop = std::to_string(kGuardStopX8) + " " + std::to_string(kGuardStopY8) + " 1";
    const WorldMapLocationRow& place = WorldMapLocationTable[kRoadPlace];
    const std::string newGameItems = "0:5 59:6";
    const std::string withChestItem = "0:5 " + std::to_string(kVillageChestItem) + ":1 59:6";
    // The cave's chapter meets a mountain rat (monster 5) in enemy slot 1.
    constexpr int kRat = 5;
    const std::string rat = "-1 5 -1 -1 -1 -1";
    const std::string ratHp = "0 " + std::to_string(BtlMonsterTable[kRat][5]) + " 0 0 0 0";
    const std::string caveVars =
        "0:" + std::to_string(kCaveChapter) + " 1:" + std::to_string(kCaveChapterStep) + " 10:1 254:1";
    const std::string ratPaid =
        std::to_string(BtlMonsterTable[kRat][12]) + " " + std::to_string(BtlMonsterTable[kRat][13]);
    // The rat drops the item of its second pair (the road's draw), which
    // goes into the stock with the reward; the dump lists the stock by id.
    const int ratDrop = BtlMonsterTable[kRat][45];
    ASSERT_LT(ratDrop, kVillageChestItem);
    const std::string withDrop =
        "0:5 " + std::to_string(ratDrop) + ":1 " + std::to_string(kVillageChestItem) + ":1 59:6";
    const std::string dropKept = std::to_string(ratDrop) + ":1";
    const std::string afterStone = "0:5 " + dropKept + " 59:6";  // the camp used the stone
    const std::string noCommands = "0:-1 0:-1 0:-1 0:-1";
    const std::string bothAttack = "1:1 1:1 0:-1 0:-1";  // party slots 0 and 1 attack enemy slot 1
    // The second battle's rat pays as the first did and drops nothing.
    const int caveMoney = 1000 + 2 * BtlMonsterTable[kRat][13];
    // The shop's buy list: what ordinary shops sell, the 聖靈藥 (2000) beyond the money.
    std::string shopList;
    int sold = 0;
    for (int i = 0; i < kItemCount; ++i)
        if (ItemTable[i].soldInShops) {
            shopList += " " + std::to_string(i) + ":" + (ItemTable[i].price <= caveMoney ? "1" : "0");
            ++sold;
        }
    shopList = std::to_string(sold) + shopList;
    // The item shop's stock at the first stage: items 29-37, each at 5000
    // or more, beyond the money.
    std::string stock = "9";
    for (int i = 29; i <= 37; ++i) stock += " " + std::to_string(i) + ":0";
    // The treasure room's chest and its map's price fund the first item of
    // the stock.
    const int shopMoney = caveMoney - 12;
    const int roomMoney = shopMoney + kRoomChestMoney;
    const int saleMoney = roomMoney + AreaMapPrice(kRoomArea);
    const int bought = 29;
    std::string stockAfterSale = "9";
    for (int i = 29; i <= 37; ++i)
        stockAfterSale += " " + std::to_string(i) + ":" + (ItemTable[i].price <= saleMoney ? "1" : "0");
    const std::string withChestMoney = "0:6 " + dropKept + " 59:6";
    const std::string afterWhiteMap = "0:6 " + dropKept + " 59:5";
    // The one bought was the stock's last: its row gone, the rest beyond the money left.
    std::string stockLeft = "8";
    for (int i = 30; i <= 37; ++i)
        stockLeft += " " + std::to_string(i) + ":" + (ItemTable[i].price <= saleMoney - ItemTable[bought].price ? "1" : "0");
    std::string withBought;
    for (const auto& [id, n] : std::map<int, int>{{0, 6}, {ratDrop, 1}, {bought, 1}, {59, 5}})
        withBought += (withBought.empty() ? "" : " ") + std::to_string(id) + ":" + std::to_string(n);
    struct Expect {
        int frame;
        const char* what;
        std::vector<std::pair<std::string, std::string>> values;
    };
    const Expect road[] = {
        {kTitle, "the title's press screen", {{"mode", "1"}, {"title", "64 0"}}},
        {kTitleMenu, "the title menu on its first row", {{"mode", "1"}, {"title", "68 0"}}},
        {kNarration, "event 0's narration over the village", {{"mode", "3"}, {"field_step", "18"}, {"map", "0"}}},
        {kOpeningCut2, "the in-game opening: cut 2 held", {{"mode", "1"}, {"title", "143 0"}}},
        {kOpeningCut7, "cut 7's first cross-fade", {{"mode", "1"}, {"title", "156 0"}}},
        {kOpeningCut15, "cut 15 held, its sparkles flown in", {{"mode", "1"}, {"title", "183 0"}}},
        {kField, "the village after a new game",
         {{"mode", "3"}, {"field_step", "1"}, {"map", "0"}, {"leader", Leader(kVillageEntryX, kVillageEntryY, kVillageEntryDir)},
          {"roster", "0 2 28 28"}, {"items", newGameItems}, {"chests", ""}, {"unit 2", guardPost}, {"bgm", "6"}}},
        {kChiefTalks, "the chief's first page",
         {{"talk_window", "1"}, {"message", chiefFirst}, {"leader", "352 368 0 4"}}},
        {kQuestion, "the question with its yes/no pop-up",
         {{"talk_window", "1"}, {"message", question}, {"field_step", "1"}, {"yesno", "0"}}},
        {kAnswered, "the question answered 否", {{"talk_window", "1"}, {"message", chiefLast}, {"yesno", "1"}}},
        {kTalkOver, "the talk over", {{"talk_window", "0"}, {"field_step", "1"}}},
        {kBeforeChest, "beside the closed chest", {{"items", newGameItems}, {"chests", ""}}},
        {kTreasure, "the treasure window, the item already taken",
         {{"items", withChestItem}, {"chests", "0"}, {"field_step", "46"}}},
        {kChestOpened, "the chest opened", {{"items", withChestItem}, {"chests", "0"}, {"field_step", "1"}}},
        {kRingOpen, "the ring menu", {{"field_step", "5"}, {"items", withChestItem}}},
        {kRingClosed, "the ring closed, walking again", {{"field_step", "1"}}},
        {kGuardTalks, "the guard's page", {{"talk_window", "1"}, {"message", guard}, {"unit 2", guardStop}}},
        {kEventOver, "the event over",
         {{"talk_window", "0"}, {"unit 2", guardPost}, {"vars", "10:1 254:1"}, {"place_open", "22"}}},
        {kInCave, "the cave, where the story stands at its chapter",
         {{"mode", "3"}, {"map", "1"}, {"field_step", "1"}, {"leader", Leader(kCaveEntryX, kCaveEntryY, kCaveEntryDir)},
          {"bgm", "8"}, {"vars", caveVars}}},
        {kBattleIntro, "an encounter of the chapter's table: the battle's intro",
         {{"mode", "4"}, {"battle_step", "7"}, {"enemies", rat}, {"enemy_hp", ratHp}, {"bgm", "14"}}},
        {kBattleBanner, "the banner", {{"mode", "4"}, {"battle_step", "10"}, {"enemies", rat}}},
        {kCommandRing, "the command menu's main ring",
         {{"mode", "4"}, {"battle_step", "14"}, {"battle_menu", "0"}, {"commands", noCommands}}},
        {kMemberChoice, "個別戰鬥: the member choice", {{"battle_step", "14"}, {"battle_menu", "11"}}},
        {kMemberRing, "the first member's ring", {{"battle_menu", "14"}, {"commands", noCommands}}},
        {kSecondRing, "the first member's attack, the second member's ring",
         {{"battle_menu", "14"}, {"commands", "1:1 0:-1 0:-1 0:-1"}}},
        {kReadyShown, "both attacks entered", {{"battle_menu", "11"}, {"commands", bothAttack}}},
        {kBattleCommand, "the commands entered",
         {{"mode", "4"}, {"battle_step", "15"}, {"enemy_hp", ratHp}, {"commands", bothAttack}, {"money", "1000"}}},
        {kBattleStrike, "the first member's blow felled the rat, which still fades",
         {{"mode", "4"}, {"battle_step", "2"}, {"enemies", rat}, {"enemy_hp", "0 0 0 0 0 0"}}},
        {kBattleResult, "the result window after the round: the rat's experience and money paid",
         {{"mode", "4"},
          {"battle_step", "33"},
          {"enemies", "-1 -1 -1 -1 -1 -1"},
          {"battle_result", ratPaid},
          {"money", std::to_string(1000 + BtlMonsterTable[kRat][13])},
          {"items", withDrop}}},
        {kBackInCave, "back in the cave where the encounter began",
         {{"mode", "3"}, {"map", "1"}, {"field_step", "1"}, {"leader", Leader(330, 423, 4)}, {"bgm", "8"},
          {"items", withDrop}}},
        // The second battle, a lone rat again (the road's clock): its round
        // of guards, the next round's 個別戰鬥 taking them back with their
        // marks (sequence: the kind - 1), the first member's 攻擊 outlining it
        // and the rat (animation instances 0 and 12 + its slot), 自動
        // attacking with both.
        {kGuardsEntered, "the second battle: both members' 防禦 entered",
         {{"mode", "4"}, {"battle_step", "14"}, {"battle_menu", "11"}, {"enemies", rat},
          {"commands", "5:-1 5:-1 0:-1 0:-1"}, {"marks", "4 4 -1 -1"}, {"auto", "0 0"}}},
        {kNextRoundInput, "the next round's input: nothing entered, nothing marked",
         {{"battle_step", "14"}, {"battle_menu", "0"}, {"enemy_hp", ratHp}, {"commands", noCommands},
          {"marks", "-1 -1 -1 -1"}}},
        {kCommandsTaken, "個別戰鬥: last round's 防禦 taken back and marked",
         {{"battle_menu", "11"}, {"commands", "5:-1 5:-1 0:-1 0:-1"}, {"marks", "4 4 -1 -1"}, {"outlines", ""}}},
        {kTargetOutlined, "the first member's 攻擊, the pointer on it: it and the rat outlined",
         {{"battle_menu", "11"}, {"commands", "1:1 5:-1 0:-1 0:-1"}, {"marks", "0 4 -1 -1"}, {"outlines", "0 13"}}},
        {kAutoRound, "自動: both attack, the round plays",
         {{"battle_step", "2"}, {"commands", bothAttack}, {"marks", "-1 -1 -1 -1"}, {"auto", "1 1"}}},
        {kAutoResult, "the rat fallen in the automatic round: the result window, paid and no drop",
         {{"mode", "4"},
          {"battle_step", "33"},
          {"enemies", "-1 -1 -1 -1 -1 -1"},
          {"battle_result", ratPaid},
          {"money", std::to_string(caveMoney)},
          {"items", withDrop}}},
        {kBackOnCaveRoad, "back on the cave's road",
         {{"mode", "3"}, {"map", "1"}, {"field_step", "1"}, {"leader", Leader(330, 343, 4)}, {"bgm", "8"}}},
        {kWorldMap, "the world map at place 20", {{"mode", "2"}, {"world", "1 20"}, {"items", withDrop}}},
        {kTravelling, "travelling", {{"mode", "2"}, {"world", "2 20"}}},
        {kArrived, "arrived at place 9", {{"mode", "2"}, {"world", "1 9"}}},
        {kInPlace, "the place's clearing",
         {{"mode", "3"}, {"map", std::to_string(place.map)}, {"field_step", "1"},
          {"leader", Leader(place.x, place.y, place.dir)}}},
        {kBackOnWorldMap, "back on the world map at place 9", {{"mode", "2"}, {"world", "1 9"}, {"saved", "0 0"}}},
        {kSavePrompt, "the save prompt in the place's clearing",
         {{"mode", "3"}, {"map", std::to_string(place.map)}, {"field_step", "31"},
          {"leader", Leader(place.x, place.y - 32, place.dir)}, {"saved", "0 0"}}},
        {kSaved, "saved at the prompt: walking again",
         {{"field_step", "1"}, {"saved", "2 " + std::to_string(place.map)}, {"leader", Leader(place.x, place.y - 32, place.dir)}}},
        {kLoadRing, "the ring menu over the clearing", {{"field_step", "5"}}},
        // The place's map has its entrance as its entry point, facing south.
        {kLoaded, "the save loaded: the map's entry point",
         {{"mode", "3"}, {"map", std::to_string(place.map)}, {"field_step", "1"},
          {"leader", Leader(place.x, place.y, 0)}, {"saved", "2 " + std::to_string(place.map)},
          {"roster", "0 2 28 28"}, {"items", withDrop}, {"chests", "0"}}},
        // The camp menu from the ring.
        {kCampStatus, "the status screen of member 0", {{"field_step", "5"}, {"menu", "15 5 0 0 0"}, {"skills", "0"}}},
        {kCampSpellView, "its spell view", {{"menu", "15 6 0 1 0"}, {"skills", "2 6:0 18:0"}}},
        {kCampSpellRow, "the view's second row", {{"menu", "15 6 0 1 1"}}},
        {kCampChoice, "back to the member choice", {{"menu", "12 3 0 0 0"}}},
        {kCampFormation, "the formation screen", {{"menu", "107 11 0 0 0"}}},
        {kCampPlaced, "a member moved into the empty cell 0", {{"formation", "0 -1 1 -1 -1 -1"}}},
        {kCampSpellList, "the camp spell list of member 0", {{"menu", "27 8 0 0 0"}, {"skills", "1 18:1"}}},
        {kCampRing, "the main menu closed, the ring again", {{"field_step", "5"}, {"menu", "0 0 0 0 0"}}},
        {kCampClosed, "the ring closed: walking again, the formation kept",
         {{"field_step", "1"}, {"formation", "0 -1 1 -1 -1 -1"}}},
        // The camp menu again: the chest's stone used, a point moved.
        {kCampItemList, "the camp item list: the rat's drop and the stone enabled, the white map not outside a dungeon",
         {{"menu", "87 30 0 0 0"},
          {"item_list", "4 0:1 " + std::to_string(ratDrop) + ":1 " + std::to_string(kVillageChestItem) + ":1 59:0"}}},
        {kCampItemTarget, "the stone chosen on the third row: its stat panels, member 0 under the cursor",
         {{"menu", "92 24 0 0 2"}, {"chosen", std::to_string(kVillageChestItem) + " 0"}}},
        {kCampItemEffect, "the stone's effect on member 0", {{"menu", "96 24 0 0 2"}, {"items", afterStone}}},
        {kCampItemsAgain, "the stone used up: the item list again without it",
         {{"menu", "87 30 0 0 2"}, {"item_list", "3 0:1 " + std::to_string(ratDrop) + ":1 59:0"}}},
        {kCampElements, "the element screen of member 0, every point given",
         {{"menu", "67 10 0 0 0"}, {"elements", "10,10,11,9,10,10/60 9,9,8,11,9,8/54 - -"}}},
        {kCampElementMoved, "a point moved from fire to ice, the cursor on ice's plus button",
         {{"menu", "67 10 0 0 5"}, {"elements", "9,11,11,9,10,10/60 9,9,8,11,9,8/54 - -"}}},
        {kCampClosedAgain, "the ring closed: walking again with the changes kept",
         {{"field_step", "1"}, {"items", afterStone}, {"elements", "9,11,11,9,10,10/60 9,9,8,11,9,8/54 - -"}}},
        {kShopPopup, "walked into the shop's zone: its pop-up", {{"field_step", "35"}, {"menu", "2 20 1 0 5"}}},
        {kShopBuyList, "the buy list on its first row, the herb",
         {{"menu", "6 19 1 0 0"}, {"item_list", shopList}, {"money", std::to_string(caveMoney)}}},
        {kShopQuantity, "two herbs in the quantity window, +1 focused", {{"menu", "9 21 1 0 0"}, {"quantity", "2 0"}}},
        {kShopBought, "two herbs bought for 16: the buy list again",
         {{"menu", "6 19 1 0 0"}, {"money", std::to_string(caveMoney - 16)}, {"items", "0:7 " + dropKept + " 59:6"}}},
        {kShopSellList, "the sell list: the herbs, the rat's drop and the white maps",
         {{"menu", "16 19 1 0 0"}, {"item_list", "3 0:1 " + std::to_string(ratDrop) + ":1 59:1"}}},
        {kShopSold, "one herb sold for 4",
         {{"menu", "16 19 1 0 0"}, {"money", std::to_string(caveMoney - 12)}, {"items", "0:6 " + dropKept + " 59:6"}}},
        {kShopLeft, "the shop left: walking again", {{"field_step", "1"}, {"money", std::to_string(caveMoney - 12)}}},
        {kMapsScreen, "the maps screen with no map", {{"field_step", "5"}, {"menu", "187 30 0 0 -1"}, {"item_list", "0"}}},
        {kMapsClosed, "back out of the menus: walking again", {{"field_step", "1"}}},
        // Place 20's clearing, a small dungeon: a monster, and the walk-off.
        {kInDungeon, "place 20's clearing", {{"mode", "3"}, {"map", std::to_string(kDungeonPlaceMap)}, {"field_step", "1"}}},
        {kDungeonBattle, "a rat met in the clearing: the command menu",
         {{"mode", "4"}, {"battle_step", "14"}, {"battle_menu", "0"}, {"enemies", rat}}},
        {kEscapeRing, "逃跑: the escape ring", {{"battle_step", "14"}, {"battle_menu", "73"}}},
        {kWalkingOff, "the walk-off granted", {{"mode", "4"}, {"battle_step", "28"}}},
        {kOutOfBattle, "out of the battle, in the clearing again",
         {{"mode", "3"}, {"map", std::to_string(kDungeonPlaceMap)}, {"field_step", "1"}, {"roster", "0 2 28 28"}}},
        // Back in place 9's clearing: its item shop, east of the entry point.
        {kItemShopPopup, "walked east into the item shop's zone: its pop-up",
         {{"mode", "3"}, {"map", std::to_string(place.map)}, {"field_step", "39"}, {"menu", "2 26 0 0 0"}}},
        {kItemShopStock, "購買道具: the first stage's stock, every row beyond the money",
         {{"menu", "6 19 0 0 0"}, {"item_list", stock}, {"money", std::to_string(caveMoney - 12)}}},
        {kItemShopMapRow, "back to the pop-up", {{"field_step", "39"}, {"menu", "2 26 0 0 0"}}},
        {kItemShopLeft, "賣地圖 with no complete map: the visit over, walking again, nothing dealt",
         {{"field_step", "1"}, {"money", std::to_string(caveMoney - 12)}, {"items", "0:6 " + dropKept + " 59:6"}}},
        // Place 20's path north: the treasure room, its chest, a white map.
        {kInRoom, "the treasure room, facing its chest",
         {{"mode", "3"}, {"map", std::to_string(kRoomMap)}, {"field_step", "1"},
          {"leader", Leader(kRoomEntryX, kRoomEntryY, kRoomEntryDir)}, {"chests", "0"}}},
        {kRoomTreasure, "its chest opened: the money taken",
         {{"field_step", "46"}, {"money", std::to_string(roomMoney)}, {"chests", "0 2"}}},
        {kRoomItemList, "the camp item list: the white map enabled in a dungeon",
         {{"menu", "87 30 0 0 0"}, {"item_list", "3 0:1 " + std::to_string(ratDrop) + ":1 59:1"}}},
        {kWhiteMapPrompt, "the white map chosen: its question", {{"menu", "162 25 0 0 2"}, {"items", withChestMoney}}},
        {kWhiteMapUsed, "the white map used (one fewer): the item list again, the map now greyed",
         {{"items", afterWhiteMap}, {"item_list", "3 0:1 " + std::to_string(ratDrop) + ":1 59:0"}}},
        {kRoomExplored, "walking again in the room", {{"map", std::to_string(kRoomMap)}, {"field_step", "1"}}},
        // Place 9's item shop again: the room's map sold, an item bought.
        {kMapSaleList, "賣地圖: the room's map, complete",
         {{"map", std::to_string(kSavePlaceMap)}, {"field_step", "39"}, {"menu", "46 27 0 0 0"},
          {"item_list", "1 " + std::to_string(kRoomArea) + ":1"}, {"money", std::to_string(roomMoney)}}},
        {kMapSaleWindow, "its sale window", {{"menu", "49 28 0 0 0"}, {"money", std::to_string(roomMoney)}}},
        {kMapSold, "the map sold: its price paid, no complete map left, the pop-up again",
         {{"menu", "2 26 0 0 0"}, {"money", std::to_string(saleMoney)}, {"item_list", "0"}, {"items", afterWhiteMap}}},
        {kStockList, "購買道具: the first item within the money", {{"menu", "6 19 0 0 0"}, {"item_list", stockAfterSale}}},
        {kStockBought, "one bought: the money down by its price",
         {{"menu", "6 19 0 0 0"}, {"money", std::to_string(saleMoney - ItemTable[bought].price)},
          {"items", withBought}, {"item_list", stockLeft}}},
        {kStockShopLeft, "the shop left: walking again",
         {{"field_step", "1"}, {"money", std::to_string(saleMoney - ItemTable[bought].price)}, {"items", withBought}}},
    };
    for (const Expect& e : road) {
        SCOPED_TRACE(testing::Message() << "frame " << e.frame << ": " << e.what);
        const State s = At(e.frame);
        ASSERT_FALSE(s.empty()) << "no state dump";
        EXPECT_EQ(s.at("frame"), std::to_string(e.frame));
        for (const auto& [key, value] : e.values) {
            const auto it = s.find(key);
            ASSERT_NE(it, s.end()) << key;
            EXPECT_EQ(it->second, value) << key;
        }
    }
    // The stone raised member 0's toughness by one to three points.
    int before[4] = {}, after[4] = {};
    ASSERT_EQ(std::sscanf(At(kCampClosed).at("stats").c_str(), "%d,%d,%d,%d", &before[0], &before[1], &before[2],
                          &before[3]), 4);
    ASSERT_EQ(std::sscanf(At(kCampItemEffect).at("stats").c_str(), "%d,%d,%d,%d", &after[0], &after[1], &after[2],
                          &after[3]), 4);
    EXPECT_GT(after[2], before[2]);
    EXPECT_LE(after[2], before[2] + 3);
    EXPECT_EQ(after[0], before[0]);
    // The leader stands in the item shop's zone (8-pixel cells), east of
    // where the clearing's walkable part ended before.
    int leaderX = 0;
    ASSERT_EQ(std::sscanf(At(kItemShopPopup).at("leader").c_str(), "%d", &leaderX), 1);
    EXPECT_GE(leaderX / 8, kItemShopZoneX0);
    EXPECT_LE(leaderX / 8, kItemShopZoneX1);
    // The guard walks his movement program while the script waits on it.
    const State walking = At(kGuardWalks);
    int x = 0, y = 0, active = 0;
    ASSERT_EQ(std::sscanf(walking.at("unit 2").c_str(), "%d %d %d", &x, &y, &active), 3);
    EXPECT_EQ(x, kGuardX8);
    EXPECT_GT(y, kGuardY8);
    EXPECT_LT(y, kGuardStopY8);
    EXPECT_EQ(walking.at("talk_window"), "0");
}

// The play's frame times (SQ2_FRAME_TIMES): one line for every frame up to
// the end, labelled at each shot with the mode and step its state dump shows.
TEST_F(Road, FrameTimesLabelEveryFrameWithItsModeAndStep) {
    std::ifstream in(Root() / "frames0.times");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "sq2-frame-times 1");
    std::map<int, std::pair<int, int>> labels;
    int frame = 0, mode = 0, step = 0;
    long long us = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        ASSERT_TRUE(std::istringstream(line) >> frame >> us >> mode >> step) << line;
        EXPECT_EQ(frame, static_cast<int>(labels.size()) + 1);
        EXPECT_GE(us, 0);
        labels[frame] = {mode, step};
    }
    int end = 0;
    std::ifstream timeline(Root() / "data" / "road.txt");
    while (std::getline(timeline, line))
        if (line.size() > 4 && line.compare(line.size() - 4, 4, " end") == 0) end = std::stoi(line.substr(6));
    EXPECT_EQ(static_cast<int>(labels.size()), end);
    std::map<int, int> modes;
    for (const auto& entry : fs::directory_iterator(Root() / "frames0")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("state_", 0) != 0) continue;
        const int f = std::stoi(name.substr(6));
        const State s = At(f);
        ASSERT_TRUE(labels.count(f)) << "frame " << f;
        const auto [m, st] = labels[f];
        EXPECT_EQ(m, std::stoi(s.at("mode"))) << "frame " << f;
        if (m == 3) {
            EXPECT_EQ(st, std::stoi(s.at("field_step"))) << "frame " << f;
        } else if (m == 4) {
            EXPECT_EQ(st, std::stoi(s.at("battle_step"))) << "frame " << f;
        }
        ++modes[m];
    }
    for (int m : {1, 2, 3, 4}) EXPECT_GT(modes[m], 0) << "no shot in mode " << m;
}

// The walk-off moves both members two pixels right for one down, in their
// walking sequence (3), from their places (formation positions 0 and 2 after
// the camp menu's change).
TEST_F(Road, TheWalkOffTakesTheMembersOffTheField) {
    const State s = At(kWalkingOff);
    ASSERT_FALSE(s.empty());
    std::istringstream in(s.at("battlers"));
    for (int slot = 0; slot < 2; ++slot) {
        std::string token;
        ASSERT_TRUE(in >> token);
        int x = 0, y = 0, seq = 0;
        ASSERT_EQ(std::sscanf(token.c_str(), "%d:%d:%d", &x, &y, &seq), 3) << token;
        const BtlPointLike home = slot == 0 ? BtlPointLike{376, 364} : BtlPointLike{536, 284};
        SCOPED_TRACE(slot);
        EXPECT_GT(x, home.x);
        EXPECT_EQ(x - home.x, 2 * (y - home.y));
        EXPECT_EQ(seq, 3);
    }
}

TEST_F(Road, TheFramesShowTheRoad) {
    const PngImage title = Shot(kTitle), field = Shot(kField), talk = Shot(kChiefTalks), over = Shot(kTalkOver);
    const PngImage cave = Shot(kInCave), world = Shot(kWorldMap);
    // Generated pictures, not an empty screen: the title's pictures, then
    // many colours in the field, the cave and the world map.
    for (const PngImage* p : {&title, &field, &cave, &world}) EXPECT_GT(Colours(*p, 0, 0, 640, 480), 40);
    // The menu dims the title to a quarter: the sky above its first row.
    const PngImage menu = Shot(kTitleMenu);
    EXPECT_LT(Brightness(menu, 0, 0, 640, 14) * 3, Brightness(title, 0, 0, 640, 14));
    EXPECT_GT(Brightness(menu, 0, 0, 640, 14), 0);
    // The talk window with its text covers the bottom of the view, and is
    // gone again after the talk: its text lines are light glyph pixels on
    // the dark window, which the map there does not have.
    auto light = [](const PngImage& image) { return Light(image, 16, 400, 384, 60); };
    EXPECT_GT(Differing(over, talk, 8, 368, 624, 104), 624 * 104 / 2);
    EXPECT_GT(light(talk), 200);
    EXPECT_LT(light(over), 20);
    EXPECT_LT(light(field), 20);
    // The cave and the world map are other pictures.
    EXPECT_GT(Differing(field, cave, 0, 0, 640, 480), 640 * 480 / 2);
    EXPECT_GT(Differing(cave, world, 0, 0, 640, 480), 640 * 480 / 2);
    // The yes/no pop-up stands over the village at (280, 208), 80x64.
    const PngImage asked = Shot(kQuestion);
    EXPECT_GT(Differing(asked, talk, 280, 208, 80, 64), 80 * 64 / 2);
    EXPECT_LT(Differing(asked, talk, 0, 0, 240, 200), 240 * 200 / 20);
    // The treasure window (an item of three characters: 160 wide, centred
    // at y 224) over the darkened village; the ring menu's icons around the
    // right click over the darkened village; both gone again afterwards.
    const PngImage treasure = Shot(kTreasure), opened = Shot(kChestOpened);
    const PngImage ring = Shot(kRingOpen), closed = Shot(kRingClosed);
    EXPECT_LT(Brightness(treasure, 0, 300, 200, 100), Brightness(opened, 0, 300, 200, 100) * 3 / 4);
    EXPECT_GT(Differing(treasure, opened, 240, 228, 160, 24), 160 * 24 / 2);
    EXPECT_LT(Brightness(ring, 0, 300, 200, 100), Brightness(closed, 0, 300, 200, 100) * 3 / 4);
    EXPECT_GT(Differing(ring, closed, kRingX - 80, kRingY - 16, 160, 32), 160 * 32 / 3);
    EXPECT_GT(Brightness(closed, 0, 300, 200, 100), Brightness(opened, 0, 300, 200, 100) * 9 / 10);
    // The party figure moved between two shots of the journey.
    EXPECT_GT(Differing(Shot(kTravelling), Shot(kArrived), 0, 0, 640, 480), 0);
}

// Gold pixels (red above 150, blue well below it) in a rectangle of a shot.
int Gold(const PngImage& image, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const uint32_t c = PngPixel(image, x, y);
            const int r = (c >> 16) & 0xFF, b = c & 0xFF;
            n += r > 150 && r - b > 50;
        }
    return n;
}

// The narration: the page's two lines in the band across the middle, the
// maker logo's gold letters rising over the darkened village below it. The
// opening's cuts: three other pictures of many colours; the cross-fade's
// two pictures at half strength each are darker than cut 2's sky at full;
// cut 15's sparkles light its sky.
TEST_F(Road, TheNarrationAndTheOpeningShowTheirPictures) {
    const PngImage narration = Shot(kNarration), field = Shot(kField);
    EXPECT_GT(Light(narration, 200, 200, 240, 72), 150);
    EXPECT_LT(Light(field, 200, 200, 240, 72), 20);
    EXPECT_GT(Gold(narration, 248, 344, 144, 56), 1500);
    EXPECT_LT(Gold(field, 248, 344, 144, 56), 100);
    const PngImage cut2 = Shot(kOpeningCut2), cut7 = Shot(kOpeningCut7), cut15 = Shot(kOpeningCut15);
    for (const PngImage* p : {&cut2, &cut7, &cut15}) EXPECT_GT(Colours(*p, 0, 0, 640, 480), 40);
    EXPECT_GT(Differing(cut2, cut7, 0, 0, 640, 480), 640 * 480 / 2);
    EXPECT_GT(Differing(cut7, cut15, 0, 0, 640, 480), 640 * 480 / 2);
    EXPECT_LT(Brightness(cut7, 0, 0, 640, 200), Brightness(cut2, 0, 0, 640, 200));
    EXPECT_GT(Light(cut15, 100, 40, 260, 260), 100);
}

// The camp menu's item and element screens: the item list's rows in window
// 8 at (184, 64); the stone's target panels, member 0's sprite (at (220,
// 264)) tinted by its effect; on the element screen the fire bar (from
// (252, 100), 16 pixels a level) one level shorter after the move, the ice
// bar (46 lower) one longer.
TEST_F(Road, TheCampShowsItsItemListEffectAndElementScreen) {
    const PngImage walking = Shot(kCampClosed), list = Shot(kCampItemList), target = Shot(kCampItemTarget);
    const PngImage effect = Shot(kCampItemEffect), elements = Shot(kCampElements), moved = Shot(kCampElementMoved);
    EXPECT_GT(Differing(list, walking, 192, 88, 256, 72), 256 * 72 / 2);
    EXPECT_GT(Light(list, 192, 88, 256, 72), 100);
    EXPECT_GT(Differing(effect, target, 204, 224, 32, 44), 100);
    EXPECT_LT(Differing(effect, target, 408, 168, 216, 112), 100);
    EXPECT_GT(Differing(moved, elements, 252 + 144, 100, 16, 16), 16 * 16 / 4);
    EXPECT_GT(Differing(moved, elements, 252 + 160, 146, 16, 16), 16 * 16 / 4);
}

// The shop's frames: the list window at (16, 40) with the herb's row lit
// under the money window and the shop bar; the quantity window at (408, 64)
// over the list; the sale's money shown; the maps screen's list window at
// (184, 64) over the main menu; and the item shop's pop-up and stock list.
TEST_F(Road, TheShopAndTheMapsScreenShowTheirWindows) {
    const PngImage list = Shot(kShopBuyList), quantity = Shot(kShopQuantity), left = Shot(kShopLeft);
    const PngImage bought = Shot(kShopBought), sold = Shot(kShopSold);
    const PngImage maps = Shot(kMapsScreen), closed = Shot(kMapsClosed);
    EXPECT_GT(Differing(list, left, 16, 40, 264, 360), 264 * 360 / 2);
    EXPECT_GT(Light(list, 40, 88, 200, 24), 20);  // the herb's row
    EXPECT_GT(Differing(list, left, 408, 352, 216, 48), 216 * 48 / 2);  // the shop bar
    EXPECT_GT(Differing(quantity, list, 408, 64, 216, 280), 216 * 280 / 2);
    EXPECT_LT(Differing(quantity, list, 16, 40, 264, 360), 264 * 360 / 10);
    EXPECT_GT(Differing(bought, list, 408, 16, 216, 40), 10);  // 1060 became 1044
    EXPECT_GT(Differing(sold, bought, 408, 16, 216, 40), 10);
    EXPECT_GT(Differing(maps, closed, 184, 64, 392, 336), 392 * 336 / 2);
    // The item shop: its pop-up at (232, 180) over the clearing, the light
    // row moved from 購買道具 down to 賣地圖, the stock list's window at
    // (16, 40), all gone once the visit ended.
    const PngImage popup = Shot(kItemShopPopup), stock = Shot(kItemShopStock), mapRow = Shot(kItemShopMapRow);
    const PngImage away = Shot(kItemShopLeft);
    EXPECT_GT(Differing(popup, away, 232, 180, 176, 120), 176 * 120 / 2);
    EXPECT_GT(Differing(mapRow, popup, 239, 241, 162, 24), 162 * 24 / 4);
    EXPECT_GT(Differing(mapRow, popup, 239, 189, 162, 28), 162 * 28 / 4);
    EXPECT_GT(Differing(stock, away, 16, 40, 328, 360), 328 * 360 / 2);
    // The treasure room's automap once its map is owned: the room, one pixel
    // a cell (48 x 40), over the field around the leader's place (320, 240).
    EXPECT_GT(Differing(Shot(kRoomExplored), Shot(kInRoom), 320 - 24, 240 - 20, 48, 40), 48 * 40 / 2);
}

// The battle's frames: the banner lights the middle of the screen during the
// intro and is gone by the command input; the enemy-name window at (4, 340)
// shows from the banner on; the blow's damage number rises over the rat
// (at (288, 240)) with the hit spark on it, and the member stands beside it;
// the result window stands where the round's scene showed the rat, its two
// numbers right-aligned in eight cells of 20 pixels from x 328: the rat's
// experience and money take the last two cells, the six before stay blank.
// The window (64 high, and 24 and a gap of 8 for the line of the rat's drop)
// is centred: its top at (480 - 96) / 2, the numbers 10 below the top of
// their lines.
TEST_F(Road, TheBattleShowsItsBannerNamesAndResult) {
    const PngImage intro = Shot(kBattleIntro), banner = Shot(kBattleBanner), command = Shot(kBattleCommand);
    const PngImage strike = Shot(kBattleStrike);
    EXPECT_GT(Differing(strike, command, 260, 160, 40, 30), 40);   // the number
    EXPECT_GT(Differing(strike, command, 256, 200, 48, 48), 400);  // the spark
    EXPECT_GT(Differing(strike, command, 308, 200, 40, 56), 400);  // the member at the rat's side
    const PngImage result = Shot(kBattleResult), cave = Shot(kBackInCave);
    EXPECT_GT(Colours(banner, 0, 0, 640, 480), 40);
    // The banner's letters over the battle scene.
    auto band = [](const PngImage& image) { return Light(image, 120, 210, 400, 60); };
    EXPECT_GT(band(banner), 800);
    EXPECT_LT(band(command), 100);
    // The name window: not there while the party drops in, there afterwards.
    EXPECT_GT(Differing(banner, intro, 4, 340, 240, 64), 240 * 64 / 2);
    EXPECT_LT(Differing(banner, command, 4, 340, 240, 64), 240 * 64 / 10);
    // The result window over the middle; the cave is another picture again.
    EXPECT_GT(Differing(result, command, 150, 210, 340, 60), 340 * 60 / 2);
    EXPECT_GT(Light(result, 150, 210, 340, 60), 200);
    for (int line = 0; line < 2; ++line) {
        SCOPED_TRACE(line == 0 ? "experience" : "money");
        const int y = (480 - 96) / 2 + 10 + 24 * line;
        EXPECT_GT(Green(result, 448, y, 20, 20), 10);  // the tens
        EXPECT_GT(Green(result, 468, y, 20, 20), 10);  // the units
        EXPECT_EQ(Green(result, 328, y, 120, 20), 0);
    }
    EXPECT_GT(Differing(cave, result, 0, 0, 640, 480), 640 * 480 / 2);
}

// The command menu's frames: the scene darkened behind the main ring at
// (544, 192); the ring gone once 個別戰鬥 was chosen; the first member's
// ring over it (its place (456, 324), the ring 80 above) with the caption
// of the icon pointed at above the ring; the ready button
// at (512, 128) and the attack's mark above the member once both commands
// are entered.
TEST_F(Road, TheCommandMenuShowsItsRingsMarksAndReadyButton) {
    const PngImage banner = Shot(kBattleBanner), ring = Shot(kCommandRing), choice = Shot(kMemberChoice);
    const PngImage memberRing = Shot(kMemberRing), second = Shot(kSecondRing), ready = Shot(kReadyShown);
    EXPECT_LT(Brightness(ring, 260, 410, 380, 70), Brightness(banner, 260, 410, 380, 70) * 3 / 4);
    EXPECT_GT(Differing(ring, choice, 544 - 80, 192 - 16, 160, 32), 160 * 32 / 3);
    EXPECT_GT(Differing(memberRing, choice, 456 - 80, 244 - 16, 160, 32), 160 * 32 / 3);
    EXPECT_GT(Light(memberRing, 456 - 80, 244 - 36, 96, 18), 10);
    EXPECT_EQ(Light(choice, 456 - 80, 244 - 36, 96, 18), 0);
    EXPECT_GT(Differing(ready, second, 512, 128, 48, 32), 48 * 32 / 2);
    EXPECT_GT(Differing(ready, ring, 456 - 40, 324 - 64, 16, 16), 16 * 16 / 4);
}

// The second battle's frames: the marks over both members (the first at
// (456, 324), the second at (536, 284), each mark 32 left of and 48 above its
// place) once 個別戰鬥 took the guards back, the first one's mark turned to
// the attack's, and the automatic battle's caption at the lower right. (The
// outlines are read from the state dump: the rat stirs under them.)
TEST_F(Road, TheSecondBattleShowsTheCommandsTakenBackAndTheTargetOutlined) {
    const PngImage input = Shot(kNextRoundInput), taken = Shot(kCommandsTaken), outlined = Shot(kTargetOutlined);
    const PngImage automatic = Shot(kAutoRound);
    EXPECT_GT(Differing(taken, input, 456 - 40, 324 - 64, 16, 16), 16 * 16 / 4);
    EXPECT_GT(Differing(taken, input, 536 - 40, 284 - 64, 16, 16), 16 * 16 / 4);
    EXPECT_GT(Differing(outlined, taken, 456 - 40, 324 - 64, 16, 16), 16 * 16 / 4);
    EXPECT_LT(Differing(outlined, taken, 536 - 40, 284 - 64, 16, 16), 16);
    EXPECT_GT(Differing(automatic, taken, 544, 450, 96, 30), 200);
}

// The guard's event scene draws its ray bursts over the map: light lines
// around him that the same part of the map lacks while he talks.
TEST_F(Road, TheGuardsSceneShowsRayBursts) {
    EXPECT_EQ(At(kGuardBursts).at("field_step"), "15");
    auto light = [](const PngImage& image) { return Light(image, 180, 20, 290, 280); };
    EXPECT_GT(light(Shot(kGuardBursts)), 4 * light(Shot(kGuardTalks)) + 200);
}

// The prompt saved into slot 0's file, the ring's load list loaded it: the
// file is a whole save of the place, and the play time went back to the one
// its header holds (taken when the list opened, before the save).
TEST_F(Road, TheSavePromptWritesSlotZeroAndTheRingLoadsIt) {
    const std::vector<uint8_t> save = timelineplay::FileBytes(Root() / "data" / "sq2sv_00.sqs");
    ASSERT_EQ(save.size(), 704396u);
    auto at = [&](size_t i) {
        return static_cast<int32_t>(save[i] | save[i + 1] << 8 | save[i + 2] << 16 | uint32_t(save[i + 3]) << 24);
    };
    EXPECT_EQ(save[0], 1);
    EXPECT_EQ(at(8), 2);  // saved at a save prompt
    EXPECT_EQ(at(12), WorldMapLocationTable[kRoadPlace].map);
    EXPECT_EQ(at(16), 0);  // the leader's character
    const int32_t saved = std::stoi(At(kSaved).at("play_time"));
    EXPECT_EQ(std::stoi(At(kLoaded).at("play_time")), at(4));
    EXPECT_GT(at(4), std::stoi(At(kBackOnWorldMap).at("play_time")));
    EXPECT_LT(at(4), saved);
    // The prompt's window over the clearing, gone again once saved; the ring
    // over the darkened clearing; the clearing seen from the entry point
    // after the load.
    const PngImage prompt = Shot(kSavePrompt), walking = Shot(kSaved), ring = Shot(kLoadRing),
                   loaded = Shot(kLoaded);
    EXPECT_GT(Differing(prompt, walking, 232, 192, 176, 96), 176 * 96 / 2);
    EXPECT_LT(Brightness(prompt, 0, 400, 640, 80), Brightness(walking, 0, 400, 640, 80));
    EXPECT_GT(Differing(ring, walking, kRingX - 80, kRingY - 16, 160, 32), 160 * 32 / 3);
    EXPECT_LT(Brightness(ring, 0, 400, 640, 80), Brightness(walking, 0, 400, 640, 80) * 3 / 4);
    // The leader two cells further south, facing the other way.
    EXPECT_GT(Differing(loaded, walking, 280, 180, 80, 120), 1000);
}

TEST_F(Road, TwoPlaysGiveByteIdenticalFrames) {
    // The second play starts from the first one's data folder, with the font
    // files it generated.
    CopyData("replay");
    ASSERT_EQ(Play(1, "replay"), 0) << "see " << (Root() / "play1.log");
    int compared = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(Root() / "frames0")) {
        const fs::path other = Root() / "frames1" / e.path().filename();
        ASSERT_TRUE(fs::exists(other)) << other;
        EXPECT_EQ(timelineplay::FileBytes(e.path()), timelineplay::FileBytes(other)) << e.path().filename();
        ++compared;
    }
    EXPECT_EQ(compared, 2 * static_cast<int>(std::size(kCheckpoints)));  // each a frame and a state dump
}

// The shipped timeline is the road's own, and the data set holds every file
// its play asks for.
TEST_F(Road, TheDataSetShipsTheRoad) {
    std::ifstream in(Root() / "data" / "road.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, SampleRoadTimeline());
    EXPECT_EQ(timelineplay::PassedClocks(Root() / "play0.log"), "");
    EXPECT_EQ(timelineplay::MissingFiles(Root() / "play0.log"), "");
}

// A damaged data file in the data folder: the game says so once on standard
// error and the road still plays to its end (exit code 0), however far the
// damage lets it get. One check for each damaged set, each its own play.
struct Damage {
    const char* file;
    std::vector<uint8_t> bytes;
    const char* report;  // the start of the one line that names it
};
struct DamagedSet {
    const char* name;
    std::vector<Damage> damages;
};

std::vector<DamagedSet> DamagedSets() {
    std::mt19937 random(17);
    std::vector<uint8_t> noise(3000);
    for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
    const Damage emptyTable{"maptable.dat", {}, "maptable.dat line 1: "};
    const Damage noisyTable{"maptable.dat", noise, "maptable.dat line "};
    const Damage emptyTrack{"CD/track07.wav", {}, "refused file CD/track07.wav"};
    const Damage cutFont{"dat/font12.dat", {0x60, 0x36, 0x0C}, "refused file dat/font12.dat"};
    return {
        {"an empty map table", {emptyTable}},
        {"random bytes as the map table", {noisyTable}},
        {"an empty music track, a cut font file and a broken map table", {emptyTrack, cutFont, noisyTable}},
    };
}

class RoadDamaged : public Road, public testing::WithParamInterface<int> {};

TEST_P(RoadDamaged, DamagedDataFilesAreReportedOnceAndThePlayEnds) {
    const DamagedSet c = DamagedSets().at(static_cast<size_t>(GetParam()));
    SCOPED_TRACE(c.name);
    const int n = 10 + GetParam();
    const std::string data = "damaged" + std::to_string(n);
    CopyData(data);
    for (const Damage& d : c.damages) {
        fs::create_directories((Root() / data / d.file).parent_path());
        std::ofstream(Root() / data / d.file, std::ios::binary)
            .write(reinterpret_cast<const char*>(d.bytes.data()), static_cast<std::streamsize>(d.bytes.size()));
    }
    EXPECT_EQ(Play(n, data), 0);
    std::ifstream in(Root() / ("play" + std::to_string(n) + ".log"));
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const Damage& d : c.damages) {
        int reports = 0;
        std::istringstream log(all);
        for (std::string line; std::getline(log, line);) reports += line.find(d.file) != std::string::npos;
        EXPECT_EQ(reports, 1) << d.file << "\n" << all;
        EXPECT_NE(all.find(d.report), std::string::npos) << all;
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, RoadDamaged, testing::Range(0, 3));

}  // namespace
