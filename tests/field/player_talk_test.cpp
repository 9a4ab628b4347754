// The direction a standing leader's touch and talk checks look in: the way
// the leader faces for a keyboard player, the pointer's direction once the
// pointer moved or a mouse button was used after the last keypad direction.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/hitregion.h"
#include "engine/input.h"
#include "engine/platform/platform.h"
#include "engine/settings.h"
#include "field/collision.h"
#include "field/map.h"
#include "field/map_draw.h"
#include "field/player.h"
#include "field/script.h"
#include "field/talk.h"
#include "field/units.h"
#include "game/party.h"
#include "map_fixture.h"
#include "support/keys.h"
#include "support/reset.h"
#include "tools/script_asm.h"

namespace {

// The NPC stands north of the leader's start; keypad 8 walks the leader up
// to it. The pointer spots are screen points; the cursor's direction is
// measured from (320, 272).
constexpr int32_t kNpcX = 600, kNpcY = 480;
constexpr int kBlock = 9;
constexpr int kNorthX = 320, kNorthY = 100;   // the pointer north of the centre
constexpr int kAwayX = 600, kAwayY = 450;     // south-east of it

class PlayerTalkTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InputMode = INPUT_MODE_POINTER;
        KeyClear();
        ClearHitRegions();
        TalkSw = 0;
        SetPartyRoster(0, kEmptyPartySlot, kEmptyPartySlot, kEmptyPartySlot);
        ScriptContextInit(&ctx);
        ASSERT_TRUE(mapfix::Write());
        SetCurrentMapPos(0, 640, 480, 0, 0);
        MapEnter();
        MapSetCamera(0, 0, 0);
        ScriptAsm a;
        a.Block(0);
        a.End();
        a.Block(kBlock);
        a.End();
        std::vector<uint8_t> bytes = a.Build();
        ASSERT_TRUE(a.Ok()) << a.Error();
        ASSERT_TRUE(ScriptAsmWriteFile("SCR/pt.scr", bytes));
        ASSERT_EQ(ScriptLoad("SCR\\pt.scr", &ctx), 1);
        ASSERT_EQ(NpcEntry(3, 0, 0, "npc", 0), 0);
        SetUnitPos(3, kNpcX, kNpcY, 0, DIR_SOUTH);
        NpcTalkZoneSet(3, kBlock, 0, 0, 0);
    }
    void TearDown() override {
        ScriptUnload(&ctx);
        MapUnload();
        HoldOnlyKeys(held_, {});
        PlatHeadless::SetMouse(320, 272, 0, 0);
        GameTest::TearDown();
    }
    // One walking frame with exactly these keys held and the mouse state;
    // whether it started the talk (the script is ended again afterwards).
    bool Frame(std::initializer_list<int> keys, int mx, int my, int left = 0, int right = 0) {
        NpcTalkTurnRestore();
        HoldOnlyKeys(held_, keys);
        PlatHeadless::SetMouse(mx, my, left, right);
        KeyPoll();
        PlayerStep(&ctx);
        const bool talked = ctx.state == kScriptRunning && GetCurrentScriptBlock() == kBlock;
        ScriptEnd(&ctx);
        return talked;
    }
    // Keypad 8 held until the NPC's body stops the leader, then released.
    void WalkUpToTheNpc(int mx, int my) {
        SetPartyMemberPos(0, kNpcX, kNpcY + 120, 0, DIR_SOUTH);
        int32_t last = -1;
        for (int frame = 0; frame < 30 && GetPartyMemberY(0) != last; ++frame) {
            last = GetPartyMemberY(0);
            Frame({KEY_PAD1 + 7}, mx, my);
        }
        ASSERT_LT(GetPartyMemberY(0), kNpcY + 120);
        ASSERT_EQ(UnitDirOf(0), DIR_NORTH);
        Frame({}, mx, my);  // the key released
    }

    ScriptContext ctx;
    std::vector<int> held_;
};

// The road as a keyboard player plays it: the pointer moved once, long
// before; keypad 8 up to the NPC, released, then Enter.
TEST_F(PlayerTalkTest, AKeyboardPlayerTalksByFacingTheCharacter) {
    Frame({}, 320, 272);
    Frame({}, kAwayX, kAwayY);  // the pointer moved, then the keypad was used
    WalkUpToTheNpc(kAwayX, kAwayY);
    EXPECT_FALSE(Frame({}, kAwayX, kAwayY));
    EXPECT_TRUE(Frame({KEY_DECIDE}, kAwayX, kAwayY));
    // Turned away, Enter finds no one.
    UnitDirSet(0, DIR_SOUTH);
    EXPECT_FALSE(Frame({KEY_DECIDE}, kAwayX, kAwayY));
    UnitDirSet(0, DIR_NORTH);
    // Never a pointer move at all: the facing counts from the first frame.
    Frame({}, kAwayX, kAwayY);  // Enter released
    PlayerStateReset();
    EXPECT_TRUE(Frame({KEY_DECIDE}, kAwayX, kAwayY));
}

// Pointer play is unchanged: once the pointer moved or a button was used
// after the keypad, the cursor's direction counts, whichever way the leader
// faces.
TEST_F(PlayerTalkTest, ThePointerCountsWhenItWasUsedAfterTheKeypad) {
    Frame({}, 320, 272);
    WalkUpToTheNpc(320, 272);
    struct Case {
        const char* what;
        int mx, my, right;  // the frame before Enter: where the pointer goes, a right button
        bool talks;
    };
    const Case cases[] = {
        {"moved to point away", kAwayX, kAwayY, 0, false},
        {"moved to point at the NPC", kNorthX, kNorthY, 0, true},
        {"a right click pointing away, unmoved", 320, 272, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Back to keyboard play: a keypad press against the NPC, released.
        Frame({KEY_PAD1 + 7}, 320, 272);
        Frame({}, 320, 272);
        if (c.right) {
            Frame({}, kAwayX, kAwayY);
            Frame({KEY_PAD1 + 7}, kAwayX, kAwayY);  // the keypad again, the pointer kept still
            Frame({}, kAwayX, kAwayY, 0, 1);        // then the right button
            Frame({}, kAwayX, kAwayY, 0, 0);
            EXPECT_EQ(Frame({KEY_DECIDE}, kAwayX, kAwayY), c.talks);
        } else {
            Frame({}, c.mx, c.my);
            EXPECT_EQ(Frame({KEY_DECIDE}, c.mx, c.my), c.talks);
        }
        EXPECT_EQ(UnitDirOf(0), DIR_NORTH);
    }
    // A keypad direction after the pointer: the facing again.
    Frame({}, kAwayX, kAwayY);
    Frame({KEY_PAD1 + 7}, kAwayX, kAwayY);
    Frame({}, kAwayX, kAwayY);
    EXPECT_TRUE(Frame({KEY_DECIDE}, kAwayX, kAwayY));
}

}  // namespace
