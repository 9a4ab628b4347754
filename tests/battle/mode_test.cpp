// Game mode 4's frame on the virtual clock: the step table and the pacing,
// the fade-out and the exits to the field, the forced end, the pause, the
// automatic-battle toggle, a failed lock, and the composition of a frame.
#include "battle/battle_draw.h"
#include "battle/battle_flow.h"
#include "battle/battle_mode.h"
#include "battle/battle_fixture.h"
#include "engine/graphic.h"
#include "field/field_mode.h"
#include "field/field_record.h"
#include "game/party_sprites.h"
#include "game/ui.h"
#include "game/window.h"

namespace {

using battlefix::BattleTest;
using battlefix::Row;

class ModeTest : public BattleTest {
protected:
    // One BtlMain; checks the frame lasted exactly kBattleFrameMs.
    static int32_t Frame() {
        const uint32_t t0 = PlatGetTicks();
        const int32_t result = BtlMain();
        EXPECT_EQ(PlatGetTicks() - t0, kBattleFrameMs);
        return result;
    }
    static BtlBattleRecord& R() { return BtlRecord(); }
    static const uint16_t* Shown() { return PlatHeadless::LastFrame(); }
    static uint16_t Pixel(int x, int y) { return Shown()[y * kBtlFrameWidth + x]; }
};

TEST_F(ModeTest, StepsOutsideTheTableRunNothingButStillTakeTheirFrame) {
    for (int32_t step : {1, 3, 6, 16, 35, 36, 37, 38, 99, -1, -2147483647}) {
        SCOPED_TRACE(step);
        R().BattleStep = step;
        R().FadeLevel = 77;
        const int presented = PlatHeadless::PresentCount();
        PlatHeadless::SetTime(0xFFFFFFF0u);  // the wait works across the clock's wrap
        EXPECT_EQ(Frame(), -1);
        EXPECT_EQ(R().BattleStep, step);
        EXPECT_EQ(R().FadeLevel, 77);
        EXPECT_EQ(PlatHeadless::PresentCount(), presented);
    }
}

TEST_F(ModeTest, OnlyTheExitStepsReturnAGameMode) {
    for (int32_t step = 0; step < kBtlStepCount; ++step) {
        SCOPED_TRACE(step);
        ResetAllModules();
        Prepare();
        R().BattleStep = step;
        // Steps 4 and 5 hand the field back; step 20, the game over's end,
        // returns the title once its fade is at 0 (the record's start).
        EXPECT_EQ(Frame(), step == 4 || step == 5 ? 3 : step == 20 ? 1 : -1);
    }
}

TEST_F(ModeTest, TheFadeEndsFromAnyLevelAndAScriptedBattleLeavesThroughStepFive) {
    struct Case {
        uint8_t level;
        int32_t scripted;
        int frames, exitStep;
        int32_t fieldStep;  // where the field goes on: re-entering its map or the exit scene
    } cases[] = {{255, 0, 32, 4, FIELD_REENTER},
                 {7, 0, 1, 4, FIELD_REENTER},
                 {0, 0, 1, 4, FIELD_REENTER},
                 {128, 12, 16, 5, FIELD_EVENT_LOAD},
                 {128, 19, 16, 5, FIELD_REENTER}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.level} << " " << c.scripted);
        R().BattleStep = 11;
        R().FadeLevel = c.level;
        BtlSetScriptedBattle(c.scripted);
        int frames = 0;
        while (R().BattleStep == 11 && frames < 100) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(R().BattleStep, c.exitStep);
        // A scripted battle without an exit scene goes back to the field too.
        EXPECT_EQ(Frame(), 3);
        EXPECT_EQ(FieldRecordGet()->step, c.fieldStep);
        if (c.fieldStep == FIELD_EVENT_LOAD) {
            EXPECT_EQ(FieldRecordGet()->eventNumber, 127);
        }
    }
}

TEST_F(ModeTest, TheForcedEndPlaysOnThenFadesWithTheScriptsRunning) {
    BtlResetState();
    BtlResetRound();
    BtlResetAuraObjects();
    BtlAllocWorkBuffer();
    static uint16_t picture[16 * 16];
    WinOpen(0, picture, 100, 100, 16, 16);
    for (int i = 0; i < 5; ++i) WinDrawBattle(nullptr, 0, 0);  // fully open
    // A member's status shown by an aura object, and a one-shot effect that
    // counts the frames it runs in.
    BtlPartyStatus(0, 5)->AuraObject1 = 600;
    BtlPartyStatus(0, 5)->RoundsLeft = 3;
    Write(BtlEffectObject(600), {{2, {}}, {5, {}}});
    const BtlObjectRef counter = BtlEffectObject(1);
    Write(counter, {{4, {100}}, {61, {1}}, {2, {}}, {5, {}}});
    R().BattleStep = 28;
    R().Countdown = 3;
    for (int f = 1; f <= 3; ++f) {
        EXPECT_EQ(Frame(), -1);
        EXPECT_EQ(R().BattleStep, f < 3 ? 28 : 29);
    }
    EXPECT_EQ(R().Countdown, 0);
    EXPECT_EQ(R().FadeLevel, 128);
    EXPECT_EQ(BtlPartyStatus(0, 5)->AuraObject1, -1);
    EXPECT_EQ(BtlPartyStatus(0, 5)->RoundsLeft, 3);
    EXPECT_TRUE(Free(BtlEffectObject(600)));
    EXPECT_EQ(WinGetSlot(0)->state, WIN_STATE_CLOSING);
    EXPECT_EQ(PartyPanelGetStep(), 0);  // hidden only after a scripted battle
    EXPECT_EQ(Rec(counter).Brightness, 128 + 3);
    // Step 29 still runs the scripts while it fades.
    EXPECT_EQ(Frame(), -1);
    EXPECT_EQ(R().FadeLevel, 120);
    EXPECT_EQ(Rec(counter).Brightness, 128 + 4);
    // The fade-out after a scripted battle hides the party panels at once.
    R().BattleStep = 28;
    R().Countdown = 0;
    BtlSetScriptedBattle(2);
    Frame();
    EXPECT_EQ(PartyPanelGetStep(), 9);
    EXPECT_EQ(R().BattleStep, 29);
}

TEST_F(ModeTest, AFailedLockSkipsOnlyThePresentation) {
    BtlAllocWorkBuffer();
    R().BattleStep = 28;
    R().Countdown = 5;
    const int presented = PlatHeadless::PresentCount();
    PlatHeadless::FailNext(PlatHeadless::Op::Lock, 1000, PLAT_ERR_GENERIC);
    EXPECT_EQ(Frame(), -1);
    EXPECT_EQ(R().Countdown, 4);
    EXPECT_EQ(PlatHeadless::PresentCount(), presented);
    PlatHeadless::FailNext(PlatHeadless::Op::Lock, 0, PLAT_OK);
    EXPECT_EQ(Frame(), -1);
    EXPECT_EQ(R().Countdown, 3);
    EXPECT_EQ(PlatHeadless::PresentCount(), presented + 1);
}

TEST_F(ModeTest, ThePauseTogglesOnThePKeysPressAndFreezesTheRound) {
    LoadAnim();
    BtlResetState();
    BtlResetRound();
    BtlAllocWorkBuffer();
    SPR_SetSpriteAnime(0, 100, 100, battlefix::kAnimSlot, 0);
    const BtlObjectRef p = BtlPartyObject(0);
    Rec(p).PosX = 100 * 65536;
    Rec(p).PosY = 100 * 65536;
    Write(p, {{4, {1000}}, {38, {65536, 0}}, {2, {}}, {5, {}}});
    BtlFrameWork(2);
    EXPECT_EQ(Rec(p).PosX, 101 * 65536);
    PlatHeadless::SetKey('P', 1);
    BtlFrameWork(2);
    EXPECT_EQ(BtlPaused(), 1);
    const std::vector<uint16_t> still(Shown(), Shown() + kBtlFrameWidth * kBtlFrameHeight);
    for (int f = 0; f < 3; ++f) BtlFrameWork(2);  // held: no new press
    EXPECT_EQ(Rec(p).PosX, 101 * 65536);
    EXPECT_TRUE(std::equal(still.begin(), still.end(), Shown()));
    // The pause outlives a battle's reset.
    BtlResetState();
    EXPECT_EQ(BtlPaused(), 1);
    PlatHeadless::SetKey('P', 0);
    BtlFrameWork(2);
    EXPECT_EQ(BtlPaused(), 1);
    PlatHeadless::SetKey('P', 1);
    BtlFrameWork(2);
    EXPECT_EQ(BtlPaused(), 0);
    EXPECT_EQ(Rec(p).PosX, 102 * 65536);
    EXPECT_FALSE(std::equal(still.begin(), still.end(), Shown()));
    PlatHeadless::SetKey('P', 0);
}

TEST_F(ModeTest, TheAutomaticToggleWorksOnlyWhileAvailable) {
    BtlAllocWorkBuffer();
    BtlGlobals().AutoAvailable = 0;
    PlatHeadless::SetKey(KeyTable[KEY_DECIDE], 1);
    BtlFrameWork(34);
    EXPECT_EQ(BtlGlobals().AutoOn, 0);
    PlatHeadless::SetKey(KeyTable[KEY_DECIDE], 0);
    BtlFrameWork(34);
    BtlGlobals().AutoAvailable = 1;
    struct Press {
        int vk;      // a key, or 0 for a left click
        int32_t on;  // AutoOn afterwards
    } presses[] = {{KeyTable[KEY_DECIDE], 1}, {KeyTable[KEY_CANCEL], 0}, {KeyTable[KEY_ESCAPE], 1}, {0, 0}};
    for (const Press& p : presses) {
        SCOPED_TRACE(p.vk);
        if (p.vk) {
            PlatHeadless::SetKey(p.vk, 1);
        } else {
            PlatHeadless::SetMouse(320, 240, 1, 0);
        }
        BtlFrameWork(34);
        EXPECT_EQ(BtlGlobals().AutoOn, p.on);
        BtlFrameWork(34);  // still held: no new press
        EXPECT_EQ(BtlGlobals().AutoOn, p.on);
        PlatHeadless::SetKey(p.vk, 0);
        PlatHeadless::SetMouse(320, 240, 0, 0);
        BtlFrameWork(34);
    }
    // The steps without the toggle do not read it.
    PlatHeadless::SetKey(KeyTable[KEY_DECIDE], 1);
    BtlFrameWork(28);
    EXPECT_EQ(BtlGlobals().AutoOn, 0);
    PlatHeadless::SetKey(KeyTable[KEY_DECIDE], 0);
}

TEST_F(ModeTest, TheRoundsFrameDrawsTheSceneAtTheCamera) {
    LoadAnim();
    BtlResetState();
    BtlAllocWorkBuffer();
    battlefix::LoadPicture(battlefix::Pattern(700, 520), &R().Background);
    battlefix::LoadPicture(battlefix::Solid(40, 20, 50), &R().AutoCaptionImage);
    ImageRecord anim{};
    battlefix::LoadPicture(battlefix::Solid(8, 8, battlefix::kSpriteIndex), &anim);
    const uint16_t spriteColour = anim.colours[battlefix::kSpriteIndex];
    FreeImage(&anim);
    BtlGlobals().CameraX = -10;
    BtlGlobals().CameraY = -20;
    BtlGlobals().Tint[0] = 64;
    BtlGlobals().Tint[2] = 200;
    BtlUpdateTint();
    SetLayerBright(128);
    SetSpriteClipRect(0, 0, kBtlFrameWidth, kBtlFrameHeight);
    SPR_SetSpriteAnime(0, 100, 50, battlefix::kAnimSlot, 0);
    AnimeUpdate();
    static uint16_t window[40 * 30];
    for (uint16_t& w : window) w = 0x1234;
    WinOpen(0, window, 500, 400, 40, 30);
    const uint16_t* tinted = BtlTintedBackgroundColours();
    auto bgIndex = [](int x, int y) { return (x + 3 * y) % 200 + 20; };
    struct Case {
        int32_t uiShown, autoAvailable, autoOn;
    } cases[] = {{1, 0, 0}, {0, 1, 1}, {1, 1, 0}, {1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.uiShown << c.autoAvailable << c.autoOn);
        BtlGlobals().UiShown = c.uiShown;
        BtlGlobals().AutoAvailable = c.autoAvailable;
        BtlGlobals().AutoOn = c.autoOn;
        for (int f = 0; f < 6; ++f) BtlDrawFrame();
        // The background through the tinted table, its top-left at the camera.
        EXPECT_EQ(Pixel(0, 0), tinted[bgIndex(10, 20)]);
        EXPECT_EQ(Pixel(300, 200), tinted[bgIndex(310, 220)]);
        EXPECT_NE(tinted[bgIndex(10, 20)], R().Background.colours[bgIndex(10, 20)]);
        // The sprite at its position + (CameraX + 320, CameraY + 240).
        EXPECT_EQ(Pixel(100 + 310, 50 + 220), spriteColour);
        EXPECT_EQ(Pixel(100 + 310 - 1, 50 + 220), tinted[bgIndex(419, 290)]);
        // The windows only while UiShown; the caption only with both flags.
        EXPECT_EQ(Pixel(510, 410) == 0x1234, c.uiShown == 1);
        EXPECT_EQ(Pixel(630, 470) != tinted[bgIndex(640, 490)], c.autoAvailable && c.autoOn);
        EXPECT_EQ(Pixel(599, 470), tinted[bgIndex(609, 490)]);  // left of the caption
    }
}

TEST_F(ModeTest, TheOtherRoutinesDrawTheBackgroundInItsOwnColoursAtTheFixedPlace) {
    BtlAllocWorkBuffer();
    battlefix::LoadPicture(battlefix::Pattern(1280, 960), &R().Background);
    BtlGlobals().CameraX = -10;  // ignored outside the round's routine
    BtlGlobals().Tint[1] = 20;
    BtlUpdateTint();
    const uint16_t* own = R().Background.colours;
    auto bg = [own](int x, int y) { return own[(x + 3 * y) % 200 + 20]; };
    R().FadeLevel = 128;
    for (void (*draw)() : {BtlDrawPlainFrame, BtlDrawMenuFrame, BtlDrawMenuFrameLit, BtlDrawResultsFrame,
                           BtlDrawBannerFrame, BtlDrawIntroFrame, BtlDrawFadeFrame}) {
        draw();
        EXPECT_EQ(Pixel(0, 0), bg(320, 240));
        EXPECT_EQ(Pixel(639, 479), bg(959, 719));
    }
    // At FadeLevel 0 the level routines draw black, the plain one does not.
    R().FadeLevel = 0;
    BtlDrawFadeFrame();
    EXPECT_EQ(Pixel(5, 5), 0);
    BtlDrawPlainFrame();
    EXPECT_EQ(Pixel(5, 5), bg(325, 245));
    // A background that does not cover the screen leaves black around it.
    battlefix::LoadPicture(battlefix::Pattern(400, 300), &R().Background);
    R().FadeLevel = 128;
    BtlDrawPlainFrame();
    EXPECT_EQ(Pixel(100, 100), 0);
    EXPECT_EQ(Pixel(20, 20), R().Background.colours[(340 + 3 * 260) % 200 + 20]);
    // No work buffer: nothing drawn, nothing shown.
    BtlFreeWorkBuffer();
    const int presented = PlatHeadless::PresentCount();
    BtlDrawFrame();
    BtlDrawFadeFrame();
    EXPECT_EQ(PlatHeadless::PresentCount(), presented);
}

TEST_F(ModeTest, SilhouettesAndAfterImagesFollowTheirSources) {
    LoadAnim();
    for (int p : {0, 2}) {
        SPR_SetSpriteAnime(p, 50, 60, battlefix::kAnimSlot, 0);
        CreateMemberSilhouette(p);
    }
    SetCharStatus(GetPartyMember(2), 12);
    BtlSyncSilhouettes();
    EXPECT_EQ(GetMemberSilhouetteShown(0), 1);
    EXPECT_EQ(GetMemberSilhouetteShown(2), 0);
    EXPECT_EQ(GetMemberSilhouetteShown(1), 0);
    // After-image 1: the copy takes its source's state, with z 0.
    SPR_SetSpriteAnime2(210, 5, 6, 7, battlefix::kAnimSlot, 1);
    BtlGlobals().AfterImageOn[1] = 1;
    BtlGlobals().AfterImageSource[1] = 210;
    BtlGlobals().AfterImageCopy[1] = 211;
    BtlUpdateAfterImages();
    int32_t x = 0, y = 0, z = 9, seq = 0;
    AnimeGetPosZSeq(211, &x, &y, &z, &seq);
    EXPECT_EQ((std::vector<int32_t>{x, y, z, seq}), (std::vector<int32_t>{5, 6, 0, 1}));
    // A source no longer running leaves its copy free.
    AnimeStop(210);
    BtlUpdateAfterImages();
    EXPECT_EQ(AnimeGetInstance(211)->used, 0);
}

}  // namespace
