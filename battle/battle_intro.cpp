// The battle intro (steps 7-10, and 24-27 for a scripted battle), the banner,
// and the defeat with the game over (steps 17-20).
#include "battle/battle_intro.h"

#include "battle/battle.h"
#include "battle/battle_draw.h"
#include "battle/battle_flow.h"
#include "battle/battle_mode.h"
#include "battle/battle_record.h"
#include "battle/rules/battle_rules.h"
#include "battle/battle_setup.h"
#include "engine/anime.h"
#include "engine/blit.h"
#include "engine/graphic.h"
#include "engine/hitregion.h"
#include "engine/input.h"
#include "engine/pixel_format.h"
#include "engine/frame_record.h"
#include "engine/syssound.h"
#include "game/party.h"
#include "game/party_sprites.h"
#include "game/ui.h"
#include "game/ui_parts.h"
#include "title/title.h"

namespace {

// The BattleStep values these set pieces move between. Each must name the matching entry of kSteps
// in battle_mode.cpp, and the ones passed to BtlFrameWork also need a row in kVariants there, or
// the frame work does nothing for that step.
constexpr int32_t kStepEnemyFadeIn = 8, kStepEnemyFlash = 9, kStepBanner = 10, kStepCommandOpen = 12,
                  kStepGameOverIn = 18, kStepGameOver = 19, kStepGameOverOut = 20, kStepEventFadeIn = 25,
                  kStepEventFlash = 26, kStepEventBanner = 27;
// Written to *result when the game over ends; BtlMain returns it, where every other frame returns
// -1.
constexpr int32_t kModeTitle = 1;
// IntroFrame is counted up before the check, so the members slide on 10 calls: 10 x 48 = 480
// pixels down in all.
constexpr int32_t kIntroFrames = 10;  // the members arrive after this many frames
constexpr int32_t kSlidePerFrame = 48;
constexpr int32_t kIntroFadeStep = 16;
// From the black set by EnemiesAppear: 32, 64, ... 224, then 256 clamps to 255, so the fade-in
// takes 8 frames.
constexpr int32_t kEnemyFadeStep = 32;
constexpr uint8_t kWhite = 255;
// The whitening rises by 4 a frame; the game-over picture falls by 4 from 255 (32 frames to 128),
// then the fade-out falls by 8 from 128 (16 frames to 0).
constexpr int32_t kDefeatStep = 4, kGameOverOutStep = 8;
constexpr uint8_t kGameOverEnd = 127;  // the game-over picture's fade-in ends here, shown as 128
constexpr uint8_t kGameOverFrames = 240;
constexpr int kGameOverMusic = 19;
constexpr int kBattlePointerShape = 17;
// The banner's phases and its fade.
constexpr int32_t kSlideFrames = 4, kStillEnd = 12;
// The fade subtracts d = BannerFrame x 4 - 48 from each channel: 0 at frame 12, when the fade
// begins, and 28 at frame 19, its last.
constexpr int32_t kFadePerFrame = 4, kFadeStart = 48;
// The final boss's parts get no silhouette copy.
constexpr int32_t kNoSilhouetteFirst = 120, kNoSilhouetteLast = 125;

BtlBattleRecord& R() { return BtlRecord(); }

// Down by `step`, 128 once it would fall below 128.
uint8_t DownToNeutral(uint8_t level, int32_t step) {
    // The subtraction is done in int, so it cannot wrap: 135 - 16 = 119 gives 128. A level already
    // below 128 jumps straight to 128.
    return level - step < kBtlNeutral ? kBtlNeutral : static_cast<uint8_t>(level - step);
}

// Only slots holding an enemy are lit; each one's instance is kBtlEnemyInstanceBase + slot.
void LightEnemies(uint8_t level) {
    for (int32_t e = 0; e < kBtlEnemySlots; ++e)
        if (BtlEnemyPresent(e)) SPR_SetSpriteAnimeBright(kBtlEnemyInstanceBase + e, level);
}

// The intro's own frame work: the silhouettes wait at the places.
void IntroFrame() {
    // Steps 7 and 24 have no row in kVariants, so BtlFrameWork would do nothing for them; the
    // intro places, animates and draws its frame here instead.
    BtlPlacePartySprites();
    PlaceStatusIcons();
    BtlPlaceEnemyMarks();
    AnimeUpdate();
    UpdateStatusPanels();
    BtlDrawIntroFrame();
}

// The last intro frame before the enemies: black enemies at their places, the
// name window opening, the gauges ready.
void EnemiesAppear() {
    // Starts the enemies' fade-in from 0; EnemyFadeIn adds 32 on its first frame.
    R().FadeLevel = 0;
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) BtlPlaceEnemySprite(e);
    BtlOpenNameWindow();
}

// Steps 8 and 25: the enemies brighten from black to white.
void EnemyFadeIn(int32_t step, int32_t next) {
    BtlBattleRecord& r = R();
    // Computed in int and clamped, so 224 + 32 gives 255 rather than wrapping to 0.
    r.FadeLevel = r.FadeLevel + kEnemyFadeStep > kWhite ? kWhite : static_cast<uint8_t>(r.FadeLevel + kEnemyFadeStep);
    LightEnemies(r.FadeLevel);
    BtlFrameWork(step);
    // The clamp ensures 255 is reached exactly, so this check always ends the fade.
    if (r.FadeLevel != kWhite) return;
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        if (!BtlEnemyPresent(e)) continue;
        AnimeSetDrawMode(kBtlEnemyInstanceBase + e, 0);
        const int32_t m = BtlGetEnemyId(e);
        // Enemy ids 120-125 are skipped; every other present enemy gets its extra silhouette once
        // fully lit.
        if (m < kNoSilhouetteFirst || m > kNoSilhouetteLast) CreateExtraSilhouette(e);
    }
    // The next step comes from the caller, so the random and scripted intros share this code.
    r.BattleStep = next;
}

// Steps 9 and 26: the enemies fade from white to normal.
void EnemyFlash(int32_t step, int32_t next) {
    BtlBattleRecord& r = R();
    // From 255 this takes 8 frames: 239, 223, ... 143, then 127 snaps to 128.
    r.FadeLevel = DownToNeutral(r.FadeLevel, kIntroFadeStep);
    LightEnemies(r.FadeLevel);
    BtlFrameWork(step);
    if (r.FadeLevel != kBtlNeutral) return;
    // Resetting here sets BannerFrame to 0 before the banner step begins to count it.
    BtlResetBanner();
    r.BattleStep = next;
}

// Steps 10 and 27: the banner, then the first command input.
void Banner(int32_t step) {
    BtlBattleRecord& r = R();
    BtlFrameWork(step);
    // BannerFrame advances only in BtlDrawBanner, so this waits until that has run 20 times.
    if (!BtlBannerDone()) return;
    ShowCursorImage(1);
    SelectCursorShape(kBattlePointerShape);
    BtlResetRound();
    BtlResetAuraObjects();
    // Both the random and scripted paths go on to the same command step.
    r.BattleStep = kStepCommandOpen;
    r.FadeLevel = kBtlNeutral;
    BtlClearResult();
}

// Blits the whole banner image at (x, y) with the given palette. The fade reuses the same pixels
// with BannerFadeColors in place of the image's own colours.
BlitArgs BannerArgs(uint16_t* frame, int32_t width, int32_t height, int32_t x, int32_t y, const uint16_t* colours) {
    const ImageRecord& img = R().BannerImage;
    BlitArgs a = PictureBlitArgs(frame, width, height, x, y, img, 0, 0, img.width, img.height, 0);
    a.colours = colours;
    return a;
}

}  // namespace

// ---- Random battle's opening ----------------------------------------------------------------------

void BtlStepIntro(int32_t*) {
    BtlBattleRecord& r = R();
    r.FadeLevel = DownToNeutral(r.FadeLevel, kIntroFadeStep);
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlMemberPresent(p)) continue;
        int32_t x = 0, y = 0;
        AnimeGetPos(kBtlPartyInstanceBase + p, &x, &y);
        // Each present member moves 48 pixels down per frame. Absent slots are left alone.
        AnimeSetPos(kBtlPartyInstanceBase + p, x, y + kSlidePerFrame);
    }
    ++r.IntroFrame;
    IntroFrame();
    if (r.IntroFrame < kIntroFrames) return;
    // The stances start before EnemiesAppear, which sets FadeLevel to 0 for the enemies' fade-in.
    BtlStartPartyStances();
    EnemiesAppear();
    r.BattleStep = kStepEnemyFadeIn;
}

void BtlStepEnemyFadeIn(int32_t*) { EnemyFadeIn(kStepEnemyFadeIn, kStepEnemyFlash); }
void BtlStepEnemyFlash(int32_t*) { EnemyFlash(kStepEnemyFlash, kStepBanner); }
void BtlStepBanner(int32_t*) { Banner(kStepBanner); }

// ---- Scripted battle's opening --------------------------------------------------------------------

void BtlStepEventIntro(int32_t*) {
    BtlBattleRecord& r = R();
    r.FadeLevel = DownToNeutral(r.FadeLevel, kIntroFadeStep);
    // Unlike the random intro, the scripted one lights the whole layer and ends when that reaches
    // 128; from 255 that takes 8 frames.
    SetLayerBright(r.FadeLevel);
    IntroFrame();
    if (r.FadeLevel != kBtlNeutral) return;
    EnemiesAppear();
    // Only the scripted path shows the party panel here.
    PartyPanelShow();
    r.BattleStep = kStepEventFadeIn;
}

void BtlStepEventEnemyFadeIn(int32_t*) { EnemyFadeIn(kStepEventFadeIn, kStepEventFlash); }
void BtlStepEventEnemyFlash(int32_t*) { EnemyFlash(kStepEventFlash, kStepEventBanner); }
void BtlStepEventBanner(int32_t*) { Banner(kStepEventBanner); }

// ---- The banner ------------------------------------------------------------------------------

void BtlResetBanner() {
    BtlBattleRecord& r = R();
    const int32_t w = r.BannerImage.width, h = r.BannerImage.height;
    r.BannerFrame = 0;
    r.FadeLevel = kBtlNeutral;
    // The copies start fully off screen. With a frame width of, say, 640 and w = 200, c = 220: X1
    // goes -200 → 220 in 4 steps of 105, and X2 goes 840 → 220 in 4 steps of 155.
    r.BannerX1 = -w;
    r.BannerX2 = w + kBtlFrameWidth;
    // Both copies use the same row; only BtlResetBanner writes BannerY1 and BannerY2.
    r.BannerY1 = r.BannerY2 = (kBtlFrameHeight - h) / 2;
}

void BtlMakeBannerFadeColors() {
    BtlBattleRecord& r = R();
    const PixelFormat16& pf = GetPixelFormat();
    // Negative while BannerFrame < 12, and clamped to 0, so the standing frames keep their full
    // colours.
    int32_t d = r.BannerFrame * kFadePerFrame - kFadeStart;
    if (d < 0) d = 0;
    // Subtracts without going below 0. A channel smaller than `by` becomes 0.
    auto less = [](int32_t field, int32_t by) { return field > by ? field - by : 0; };
    for (int i = 0; i < 256; ++i) {
        // With no palette, every entry comes out black.
        const uint16_t c = r.BannerImage.colours ? r.BannerImage.colours[i] : 0;
        const int32_t red = less((c >> pf.redShift) & pf.redMax, d);
        // A 6-bit green has twice the steps of a 5-bit channel, so it loses 2d to darken by the
        // same share.
        const int32_t green = less((c >> pf.greenShift) & pf.greenMax, pf.greenMax > 31 ? 2 * d : d);
        const int32_t blue = less((c >> pf.blueShift) & pf.blueMax, d);
        r.BannerFadeColors[i] =
            static_cast<uint16_t>((red << pf.redShift) | (green << pf.greenShift) | (blue << pf.blueShift));
    }
}

int32_t BtlBannerDone() { return R().BannerFrame >= kBtlBannerFrames ? 1 : 0; }

namespace {

// Where BtlDrawBanner can write: the whole rows of both sliding copies and of
// the centred one.
void RecordBanner(RowSpans* written) {
    const BtlBattleRecord& r = R();
    const int32_t h = r.BannerImage.height;
    if (!written || h <= 0) return;
    // Full-width bands of the image's height. As both Y values equal the centre row, all three
    // bands are currently the same.
    for (const int32_t y : {r.BannerY1, r.BannerY2, (kBtlFrameHeight - h) / 2}) written->Add(0, y, written->Width(), h);
}

}  // namespace

void BtlDrawBanner(uint16_t* frame, int32_t width, int32_t height) {
    // Recorded before the guard below, so the rows count as written even on a frame that draws
    // nothing.
    RecordBanner(FrameRecording(frame));
    BtlBattleRecord& r = R();
    const ImageRecord& img = r.BannerImage;
    const int32_t f = r.BannerFrame;
    if (frame && img.pixels && img.colours && img.width > 0 && img.height > 0) {
        const int32_t w = img.width, c = (kBtlFrameWidth - w) / 2, y = (kBtlFrameHeight - img.height) / 2;
        // Frames 0-3 slide, 4-11 stand at the centre, and 12-19 fade.
        if (f < kSlideFrames) {
            // The two copies slide in from both sides and meet at c.
            r.BannerX1 += (c + w) / 4;
            r.BannerX2 -= (w - c + kBtlFrameWidth) / 4;
            BltIndexedHalf(BannerArgs(frame, width, height, r.BannerX1, r.BannerY1, img.colours));
            BltIndexedHalf(BannerArgs(frame, width, height, r.BannerX2, r.BannerY2, img.colours));
        } else if (f < kStillEnd) {
            BltIndexed(BannerArgs(frame, width, height, c, y, img.colours));
        } else {
            // Recomputed on every fading frame, because d grows with BannerFrame.
            BtlMakeBannerFadeColors();
            BltIndexedAdd(BannerArgs(frame, width, height, c, y, r.BannerFadeColors));
        }
    }
    // Advances even when the guard fails, so BtlBannerDone still ends the banner without an image.
    ++r.BannerFrame;
}

// ---- Defeat and game over --------------------------------------------------------------------

void BtlStepDefeatWhiten(int32_t*) {
    BtlBattleRecord& r = R();
    VolumeFade();
    // Rising by 4 from 128 takes 32 frames: 252 on the 31st, then 256 clamps to 255.
    r.FadeLevel = r.FadeLevel + kDefeatStep > kWhite ? kWhite : static_cast<uint8_t>(r.FadeLevel + kDefeatStep);
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlMemberPresent(p)) continue;
        SPR_SetSpriteAnimeBright(kBtlPartyInstanceBase + p, r.FadeLevel);
        SPR_SetSpriteAnimeBright(kBtlPartySilhouetteBase + p, r.FadeLevel);
    }
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        if (!BtlEnemyPresent(e)) continue;
        SPR_SetSpriteAnimeBright(kBtlEnemyInstanceBase + e, r.FadeLevel);
        SPR_SetSpriteAnimeBright(kBtlEnemySilhouetteBase + e, r.FadeLevel);
    }
    // Variant 17 applies no status tint, so the whitening set above is what gets drawn.
    BtlFrameWork(17);
    // The clamp ensures 255 is reached, so this always goes on.
    if (r.FadeLevel != kWhite) return;
    BgmStop();
    BgmPlay(kGameOverMusic, 0, 240, 1);
    for (int32_t p = 0; p < kBtlPartySlots; ++p) {
        if (!BtlMemberPresent(p)) continue;
        AnimeStop(kBtlPartyInstanceBase + p);
        ShowMemberSilhouette(p, 0);
    }
    for (int32_t e = 0; e < kBtlEnemySlots; ++e) {
        if (!BtlEnemyPresent(e)) continue;
        AnimeStop(kBtlEnemyInstanceBase + e);
        ShowExtraSilhouette(e, 0);
    }
    r.BattleStep = kStepGameOverIn;
}

void BtlStepGameOverIn(int32_t*) {
    BtlBattleRecord& r = R();
    // Compared in int: 131 - 4 = 127 is at or below kGameOverEnd, so the level lands on 128.
    r.FadeLevel = r.FadeLevel - kDefeatStep <= kGameOverEnd ? kBtlNeutral : static_cast<uint8_t>(r.FadeLevel - kDefeatStep);
    BtlDrawGameOverImage();
    if (r.FadeLevel != kBtlNeutral) return;
    BtlFreeForGameOver();
    r.Countdown = kGameOverFrames;
    r.BattleStep = kStepGameOver;
}

void BtlStepGameOver(int32_t*) {
    BtlBattleRecord& r = R();
    // Stops at 0, so the wait ends after 240 frames even without input.
    if (r.Countdown != 0) --r.Countdown;
    KeyPoll();
    // This checks held buttons and keys, not fresh presses, so a key already down when the wait
    // starts ends it at once.
    const bool key = GetMouseButton(MOUSE_LEFT_HELD) || GetMouseButton(MOUSE_RIGHT_HELD) || KeyHold(KEY_DECIDE) ||
                     KeyHold(KEY_CANCEL) || KeyHold(KEY_ESCAPE);
    BtlDrawGameOverImage();
    if (r.Countdown != 0 && !key) return;
    // The fade-out starts from 128, so it takes 16 frames at 8 per frame.
    r.FadeLevel = kBtlNeutral;
    r.BattleStep = kStepGameOverOut;
}

void BtlStepGameOverOut(int32_t* result) {
    BtlBattleRecord& r = R();
    VolumeFade();
    r.FadeLevel = r.FadeLevel > kGameOverOutStep ? static_cast<uint8_t>(r.FadeLevel - kGameOverOutStep) : 0;
    BtlDrawGameOverImage();
    if (r.FadeLevel != 0) return;
    BgmStop();
    // The game-over picture is freed only after its fade-out.
    FreeImage(&r.Globals.GameOverImage);
    ResetTitleToMenu();
    ClearSpecialStock();
    InitTestParty();
    *result = kModeTitle;
}
