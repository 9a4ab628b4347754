// The pieces the end-to-end road stands on: the replay's shot hook (called
// at every shot line, and only there) and the state dump the game binary
// writes beside each shot.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_mode.h"
#include "app/state_dump.h"
#include "battle/battle_record.h"
#include "engine/platform/platform.h"
#include "field/map.h"
#include "field/talk.h"
#include "game/party.h"
#include "game/scenario.h"
#include "game/ui.h"
#include "menu/menu.h"
#include "support/reset.h"
#include "tools/timeline_writer.h"

namespace {

std::vector<std::pair<int, std::string>> g_calls;
void Record(int frame, const char* folder) { g_calls.emplace_back(frame, folder ? folder : "(null)"); }

class StateDumpTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        g_calls.clear();
    }
    static void Present(int frames) {
        for (int i = 0; i < frames; ++i) ASSERT_EQ(PlatPresent(1), PLAT_OK);
    }
    static std::string Text(int frame) {
        const size_t need = GameStateDumpText(frame, nullptr, 0);
        std::string s(need + 1, '\0');
        EXPECT_EQ(GameStateDumpText(frame, s.data(), s.size()), need);
        s.resize(need);
        return s;
    }
    static std::string Line(const std::string& text, const std::string& key) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line))
            if (line == key || line.rfind(key + " ", 0) == 0) return line;
        return "(missing)";
    }
};

TEST_F(StateDumpTest, TheShotHookRunsAtShotLinesOnly) {
    PlatWindow w = PlatCreateMainWindow("DUMP TEST", "DUMP TEST", PlatDefWindowProc);
    ASSERT_EQ(PlatDisplayOpen(w, 1), 1);
    const std::string text = TimelineWriter().Press(1, 13).Shot(2).Shot(4).MouseMove(3, 5, 5).End(6).Text();
    ASSERT_EQ(PlatReplayLoadText(text.data(), text.size(), nullptr, 0), 1);
    PlatReplaySetShotHook(Record);
    Present(6);
    // Without a shot folder the frame is not written, but the hook still runs.
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0], std::make_pair(2, std::string("")));
    EXPECT_EQ(g_calls[1], std::make_pair(4, std::string("")));

    // With a folder the hook gets it, after the frame file is there.
    ASSERT_EQ(PlatReplayLoadText(text.data(), text.size(), nullptr, 0), 1);
    PlatReplaySetFrameFolder("shots");
    g_calls.clear();
    PlatReplaySetShotHook([](int frame, const char* folder) {
        char path[512];
        std::snprintf(path, sizeof path, "%s/frame_%06d.png", folder, frame);
        std::ifstream png(path);
        g_calls.emplace_back(frame, png.good() ? "png present" : "png missing");
        EXPECT_EQ(GameStateDumpWrite(frame, folder), 1);
    });
    Present(4);
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[1], std::make_pair(4, std::string("png present")));
    std::ifstream dump("shots/state_000004.txt");
    std::string first;
    std::getline(dump, first);
    EXPECT_EQ(first, "sq2-state 1");

    // A reset forgets the hook.
    PlatReplayReset();
    ASSERT_EQ(PlatReplayLoadText(text.data(), text.size(), nullptr, 0), 1);
    g_calls.clear();
    Present(4);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(StateDumpTest, TheDumpNamesWhereTheGameStands) {
    NewGameParty();
    SetCurrentMapPos(7, 100, 200, 8, 3);
    SetPartyMemberPos(0, 120, 240, 8, 5);
    SetItemCount(3, 42);
    SetScenarioVar(10, 1);
    TreasureFlagSet(5, 1);
    GameSetMode(GAME_MODE_FIELD);
    const std::string text = Text(77);
    EXPECT_EQ(text.rfind("sq2-state 1\n", 0), 0u);
    EXPECT_EQ(Line(text, "frame"), "frame 77");
    EXPECT_EQ(Line(text, "mode"), "mode 3");
    EXPECT_EQ(Line(text, "map"), "map 7");
    EXPECT_EQ(Line(text, "leader"), "leader 120 240 8 5");
    EXPECT_EQ(Line(text, "money"), "money 1000");
    EXPECT_EQ(Line(text, "items"), "items 0:5 3:42 59:6");
    EXPECT_EQ(Line(text, "elements"), "elements 10,10,11,9,10,10/60 9,9,8,11,9,8/54 - -");
    EXPECT_EQ(Line(text, "item_list"), "item_list 0");
    EXPECT_EQ(Line(text, "chosen"), "chosen 0 0");
    EXPECT_EQ(Line(text, "quantity"), "quantity 0 0");
    EXPECT_EQ(Line(text, "vars"), "vars 10:1 254:1");
    EXPECT_EQ(Line(text, "chests"), "chests 5");
    EXPECT_EQ(Line(text, "talk_window"), "talk_window 0");
    EXPECT_EQ(Line(text, "message"), "message -");
    EXPECT_EQ(Line(text, "menu"), "menu 0 0 0 0 0");
    EXPECT_EQ(Line(text, "skills"), "skills 0");
    EXPECT_EQ(Line(text, "formation"), "formation -1 0 1 -1 -1 -1");

    // A short buffer gets a cut, terminated text and the length it needed.
    char small[16];
    EXPECT_EQ(GameStateDumpText(77, small, sizeof small), text.size());
    EXPECT_EQ(std::string(small), text.substr(0, 15));
    // No folder, or one that cannot be written: refused.
    EXPECT_EQ(GameStateDumpWrite(1, ""), 0);
    EXPECT_EQ(GameStateDumpWrite(1, "no/such/folder"), 0);
    // The battle: its step and the monster and HP of each enemy slot.
    BtlRecordReset();
    BtlRecord().BattleStep = 33;
    for (BtlEnemySlot& e : BtlRecord().EnemySlots) e.MonsterId = -1;
    BtlRecord().EnemySlots[4] = BtlEnemySlot{17, 250};
    const std::string battle = Text(77);
    EXPECT_EQ(Line(battle, "battle_step"), "battle_step 33");
    EXPECT_EQ(Line(battle, "enemies"), "enemies -1 -1 -1 -1 17 -1");
    EXPECT_EQ(Line(battle, "enemy_hp"), "enemy_hp 0 0 0 0 250 0");
    // The command menu's state and the entered commands, their targets by kind.
    CampMenuMutable()->FlowStep = 14;
    BtlCmdSet(0, 4);
    BtlCmdSetSpell(1, 3, 9);
    BtlCmdSetGuard(3);
    const std::string commands = Text(77);
    EXPECT_EQ(Line(commands, "battle_menu"), "battle_menu 14");
    EXPECT_EQ(Line(commands, "commands"), "commands 1:4 2:9 0:-1 5:-1");
    // Nothing marked or outlined, the automatic battle off; then the marks
    // over the commanded members, an outline and the automatic flags.
    EXPECT_EQ(Line(commands, "marks"), "marks -1 -1 -1 -1");
    EXPECT_EQ(Line(commands, "outlines"), "outlines");
    EXPECT_EQ(Line(commands, "auto"), "auto 0 0");
    BtlShowCommandMarks();  // slot 3 holds no member: no mark
    UiHighlights()->active[2] = 1;
    UiHighlights()->instance[2] = 13;
    BtlGlobals().AutoAvailable = 1;
    const std::string marked = Text(77);
    EXPECT_EQ(Line(marked, "marks"), "marks 0 1 -1 -1");
    EXPECT_EQ(Line(marked, "outlines"), "outlines 13");
    EXPECT_EQ(Line(marked, "auto"), "auto 1 0");
    // The camp menu's place and the list last built.
    CampMenuBlock& menu = *CampMenuMutable();
    menu.FlowStep = 27;
    menu.DrawMode = 8;
    menu.ActingMember = 1;
    menu.ListRow = 2;
    MenuList& skills = MenuImagesMutable()->SkillMenuList;
    skills.count = 2;
    skills.ids[0] = 18;
    skills.enabled[0] = 1;
    skills.ids[1] = 43;
    skills.enabled[1] = 0;
    const std::string inMenu = Text(78);
    EXPECT_EQ(Line(inMenu, "menu"), "menu 27 8 1 0 2");
    EXPECT_EQ(Line(inMenu, "skills"), "skills 2 18:1 43:0");
    // The result record the result window reads.
    BtlGlobals().Result.Experience = 812;
    BtlGlobals().Result.Money = 258;
    EXPECT_EQ(Line(Text(79), "battle_result"), "battle_result 812 258");
}

}  // namespace
