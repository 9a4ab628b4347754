/*
 * Checks the keyboard and mouse layer. KeyPoll reads the headless keys through a virtual-key table
 * into per-key now and previous states, from which KeyTrigger gives the press edge, KeyHold the
 * level and KeyRepeat an auto-repeat pulse. In pointer and joystick modes the same poll reads the
 * mouse into button states and a position. A separate path fills direction and button records from
 * scan codes once InitInput has opened the keyboard device; joystick queries leave records as they
 * are when no joystick is present. Tests set keys or the mouse, poll, then query, because queries
 * read only what the last poll stored.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/platform.h"
#include "support/reset.h"

namespace {

// Virtual-key codes as the headless platform takes them.
constexpr int VK_ENTER = 13;
constexpr int VK_Z = 90;

class InputTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        KeyClear();
    }
    // Polls `count` times and returns the poll numbers at which the key pulsed.
    static std::vector<int> RepeatPolls(int key, int count, int first = 0) {
        std::vector<int> pulses;
        for (int i = 0; i < count; ++i) {
            KeyPoll();
            if (KeyRepeat(key)) pulses.push_back(first + i);
        }
        return pulses;
    }
};

// Held, the key triggers on the first poll only, holds at 0x8000 on every poll, and repeats at
// once, then 11 polls later, then every 5.
TEST_F(InputTest, HeldEnterTriggersOnceHoldsAlwaysAndRepeatsAt0_11_16_21) {
    PlatHeadless::SetKey(VK_ENTER, 1);
    std::vector<int> pulses;
    for (int poll = 0; poll < 24; ++poll) {
        KeyPoll();
        EXPECT_EQ(KeyTrigger(KEY_DECIDE), poll == 0 ? 1 : 0) << "poll " << poll;
        EXPECT_EQ(KeyHold(KEY_DECIDE), 0x8000) << "poll " << poll;
        if (KeyRepeat(KEY_DECIDE)) {
            EXPECT_EQ(KeyRepeat(KEY_DECIDE), 0x8000);
            pulses.push_back(poll);
        }
    }
    EXPECT_EQ(pulses, (std::vector<int>{0, 11, 16, 21}));

    PlatHeadless::SetKey(VK_ENTER, 0);
    KeyPoll();
    EXPECT_EQ(KeyHold(KEY_DECIDE), 0);
    EXPECT_EQ(KeyTrigger(KEY_DECIDE), 0);
    EXPECT_EQ(KeyRepeat(KEY_DECIDE), 0);
}

TEST_F(InputTest, ReleasingForOnePollRestartsTheRepeatSequence) {
    PlatHeadless::SetKey(VK_ENTER, 1);
    // Polls 0 to 13 pulse at 0 and 11; the key is up at poll 14 and down again at 15.
    EXPECT_EQ(RepeatPolls(KEY_DECIDE, 14), (std::vector<int>{0, 11}));
    PlatHeadless::SetKey(VK_ENTER, 0);
    KeyPoll();
    PlatHeadless::SetKey(VK_ENTER, 1);
    // Pressed again at poll 15: a new press pulse, then 11 polls later.
    KeyPoll();
    EXPECT_EQ(KeyTrigger(KEY_DECIDE), 1);
    EXPECT_EQ(KeyRepeat(KEY_DECIDE), 0x8000);
    // Polls numbered 16 to 27: the next pulse comes at 15 + 11 = 26.
    EXPECT_EQ(RepeatPolls(KEY_DECIDE, 12, 16), (std::vector<int>{26}));
}

TEST_F(InputTest, LetterKeysFoldIntoTheFirstThreeAndKeepTheirOwnState) {
    struct Case {
        int vk, letterKey, foldedKey;
    };
    // Z, X and C fold into decide, cancel and escape, while their own keys trigger as well.
    const Case cases[] = {{90, KEY_Z, KEY_DECIDE}, {88, KEY_X, KEY_CANCEL}, {67, KEY_C, KEY_ESCAPE}};
    for (const Case& c : cases) {
        KeyClear();
        PlatHeadless::SetKey(c.vk, 1);
        KeyPoll();
        EXPECT_EQ(KeyTrigger(c.letterKey), 1) << c.vk;
        EXPECT_EQ(KeyTrigger(c.foldedKey), 1) << c.vk;
        EXPECT_EQ(KeyHold(c.foldedKey), 0x8000) << c.vk;
        EXPECT_EQ(KeyRepeat(c.foldedKey), 0x8000) << c.vk;
        PlatHeadless::SetKey(c.vk, 0);
        KeyPoll();
        EXPECT_EQ(KeyHold(c.foldedKey), 0) << c.vk;
    }
    // Folding goes one way only: Enter does not press Z.
    PlatHeadless::SetKey(VK_ENTER, 1);
    KeyPoll();
    EXPECT_EQ(KeyTrigger(KEY_Z), 0);
}

// Z's new press makes a decide edge although Enter already held decide.
TEST_F(InputTest, ZPressedWhileEnterIsHeldTriggersDecideAgain) {
    PlatHeadless::SetKey(VK_ENTER, 1);
    KeyPoll();
    KeyPoll();
    EXPECT_EQ(KeyTrigger(KEY_DECIDE), 0);
    PlatHeadless::SetKey(VK_Z, 1);
    KeyPoll();
    EXPECT_EQ(KeyTrigger(KEY_DECIDE), 1);
}

// After five held polls, KeyClear zeroes the hold but keeps now and previous, so the next poll
// finds no edge yet restarts the repeat with a pulse.
TEST_F(InputTest, KeyClearKeepsNowSoAHeldKeyRepeatsButDoesNotTrigger) {
    PlatHeadless::SetKey(VK_ENTER, 1);
    for (int i = 0; i < 5; ++i) KeyPoll();
    KeyClear();
    EXPECT_EQ(KeyHold(KEY_DECIDE), 0);
    EXPECT_EQ(InputKeyState().now[KEY_DECIDE], 0x8000);
    EXPECT_EQ(InputKeyState().previous[KEY_DECIDE], 0x8000);
    KeyPoll();
    EXPECT_EQ(KeyTrigger(KEY_DECIDE), 0);
    EXPECT_EQ(KeyRepeat(KEY_DECIDE), 0x8000);
    // The reload went back to 10: the next pulse is 11 polls later.
    EXPECT_EQ(RepeatPolls(KEY_DECIDE, 12, 1), (std::vector<int>{11}));
}

TEST_F(InputTest, KeyTableMapsTheVirtualKeys) {
    struct Case {
        int vk, key;
    };
    // Keypad digits, arrows, keypad signs and a function key, spread over the table.
    const Case cases[] = {{97, 23}, {105, 31}, {38, 34}, {40, 35}, {37, 36}, {39, 37},
                          {107, 38}, {109, 39}, {112, 12}, {9, 32}, {17, 3}, {69, 22}};
    for (const Case& c : cases) {
        PlatHeadless::SetKey(c.vk, 1);
        KeyPoll();
        EXPECT_EQ(KeyTrigger(c.key), 1) << "vk " << c.vk;
        PlatHeadless::SetKey(c.vk, 0);
        KeyPoll();
    }
}

TEST_F(InputTest, OutOfRangeQueriesGiveZero) {
    PlatHeadless::SetKey(VK_ENTER, 1);
    KeyPoll();
    // Key numbers run 0 to 39; -1, 40 and 1000 read 0.
    for (int n : {-1, 40, 1000}) {
        EXPECT_EQ(KeyTrigger(n), 0);
        EXPECT_EQ(KeyHold(n), 0);
        EXPECT_EQ(KeyRepeat(n), 0);
    }
    InputMode = INPUT_MODE_POINTER;
    PlatHeadless::SetMouse(10, 10, 1, 1);
    KeyPoll();
    EXPECT_EQ(GetMouseButton(6), 0);
    EXPECT_EQ(GetMouseButton(-1), 0);
    // The state number is taken as 16 bits.
    EXPECT_EQ(GetMouseButton(0x10003), 1);
}

TEST_F(InputTest, MouseClickHoldAndReleaseEdges) {
    InputMode = INPUT_MODE_POINTER;
    PlatHeadless::SetMouse(100, 100, 1, 0);
    for (int poll = 0; poll < 3; ++poll) {
        KeyPoll();
        // A click shows on the first poll of a press only; held shows on each poll.
        EXPECT_EQ(GetMouseButton(MOUSE_LEFT_CLICKED), poll == 0 ? 1 : 0) << poll;
        EXPECT_EQ(GetMouseButton(MOUSE_LEFT_HELD), 1) << poll;
        EXPECT_EQ(GetMouseButton(MOUSE_LEFT_RELEASED), 0) << poll;
        EXPECT_EQ(GetMouseButton(MOUSE_RIGHT_HELD), 0) << poll;
    }
    // The left release and the right press are seen by the same poll.
    PlatHeadless::SetMouse(100, 100, 0, 1);
    KeyPoll();
    EXPECT_EQ(GetMouseButton(MOUSE_LEFT_RELEASED), 1);
    EXPECT_EQ(GetMouseButton(MOUSE_LEFT_HELD), 0);
    EXPECT_EQ(GetMouseButton(MOUSE_LEFT_CLICKED), 0);
    EXPECT_EQ(GetMouseButton(MOUSE_RIGHT_CLICKED), 1);
    EXPECT_EQ(GetMouseButton(MOUSE_RIGHT_HELD), 1);
    PlatHeadless::SetMouse(100, 100, 0, 0);
    KeyPoll();
    EXPECT_EQ(GetMouseButton(MOUSE_LEFT_RELEASED), 0);
    EXPECT_EQ(GetMouseButton(MOUSE_RIGHT_RELEASED), 1);
}

TEST_F(InputTest, CursorOutsideTheWindowIsNotClamped) {
    InputMode = INPUT_MODE_POINTER;
    // Coordinates pass through as given, even outside 640 by 480.
    PlatHeadless::SetMouse(700, -5, 0, 0);
    KeyPoll();
    int16_t x = 0, y = 0;
    GetMousePos(&x, &y);
    EXPECT_EQ(x, 700);
    EXPECT_EQ(y, -5);
}

TEST_F(InputTest, OnlyPointerAndJoystickModesPollTheMouse) {
    PlatHeadless::SetMouse(50, 60, 1, 0);
    // Mode 0 leaves the mouse unread; joystick mode reads it as pointer mode does.
    InputMode = 0;
    KeyPoll();
    EXPECT_EQ(GetMouseButton(MOUSE_LEFT_HELD), 0);
    InputMode = INPUT_MODE_JOYSTICK;
    KeyPoll();
    EXPECT_EQ(GetMouseButton(MOUSE_LEFT_HELD), 1);
    EXPECT_EQ(InputMouseState().x, 50);
}

TEST_F(InputTest, KeyboardButtonRecordsFollowTheScanCodeMap) {
    ButtonRecord level{}, edge{};
    // Without the keyboard device nothing is filled.
    PlatHeadless::SetScanCode(0x2C, 1);
    GetKeyButtons(&level);
    EXPECT_EQ(level.button[0], 0);

    InitInput(0, 23);
    PlatHeadless::SetScanCode(0x2C, 0);
    PlatHeadless::SetScanCode(0x4F, 1);  // keypad 1: down and left
    PlatHeadless::SetScanCode(0x3B, 1);  // F1: buttons 5 and 9
    PlatHeadless::SetScanCode(0x01, 1);  // Escape: button 2
    GetKeyButtons(&level);
    EXPECT_EQ(level.down, 1);
    EXPECT_EQ(level.left, 1);
    EXPECT_EQ(level.up, 0);
    EXPECT_EQ(level.right, 0);
    // Escape gives button 2 and F1 buttons 5 and 9, counted from 1.
    const int expected[10] = {0, 1, 0, 0, 1, 0, 0, 0, 1, 0};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(level.button[k], expected[k]) << "button " << k + 1;

    // Edges: 1 on the press fill, 0 while held, 1 again after a release.
    GetKeyTrigger(&edge);
    EXPECT_EQ(edge.down, 1);
    EXPECT_EQ(edge.button[4], 1);
    GetKeyTrigger(&edge);
    EXPECT_EQ(edge.down, 0);
    EXPECT_EQ(edge.button[4], 0);
    PlatHeadless::SetScanCode(0x4F, 0);
    GetKeyTrigger(&edge);
    PlatHeadless::SetScanCode(0xD0, 1);  // the arrow Down, the row's second code
    GetKeyTrigger(&edge);
    EXPECT_EQ(edge.down, 1);
    EXPECT_EQ(edge.left, 0);

    // Closed again: records are left alone.
    ReleaseInput();
    ButtonRecord untouched{};
    untouched.up = 7;
    GetKeyButtons(&untouched);
    EXPECT_EQ(untouched.up, 7);
}

TEST_F(InputTest, NoJoystickLeavesTheRecordsUnchanged) {
    // No joystick: both calls return 0 and leave the record as it was.
    InitInput(0, 23);
    ButtonRecord r{};
    r.button[3] = 5;
    EXPECT_EQ(GetJoyButtons(&r), 0);
    EXPECT_EQ(GetJoyTrigger(&r), 0);
    EXPECT_EQ(r.button[3], 5);
}

}  // namespace
