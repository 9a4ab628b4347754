// The title screen and its menu, states 62-65 and 67-74: the background, the
// title picture, the corner notice and the title sprite fade in, the press
// prompt shimmers inside its letters until a key or a click opens the menu
// of four large rows (new game, load, settings, quit) over the dimmed title,
// or 49 seconds without a press start the attract run. The load list and
// the settings screen are the menu subsystem's flows, driven here once per
// frame over the last menu frame.
#include <cstring>

#include "engine/anime.h"
#include "engine/bitmap.h"
#include "engine/debug.h"
#include "engine/display.h"
#include "engine/frame_record.h"
#include "engine/graphic.h"
#include "engine/hitregion.h"
#include "engine/input.h"
#include "engine/sprite_render.h"
#include "engine/syssound.h"
#include "field/field.h"
#include "field/map.h"
#include "field/worldmap.h"
#include "game/wave_overlay.h"
#include "menu/menu.h"
#include "title/title.h"
#include "title/title_internal.h"

namespace {

constexpr const char* kGrpArchive = "grpdata.pac";
constexpr const char* kVisualArchive = "visual0.pac";

// The title's picture slots of the work record.
enum : int {
    kBackSlot = 0,      // full-screen background, opaque
    kPressSlot = 2,     // the press prompt, in the wave
    kTitleSlot = 3,     // the title, index 0 transparent
    kCornerSlot = 4,    // added in the bottom-right corner (the logo's slot)
    kFirstRowSlot = 5,  // the menu rows 0-3 in slots 5-8
};
constexpr int kMenuRows = 4;

struct TitlePicture {
    int slot;
    const char* archive;
    const char* file;
};
// In load order. The title's own exits free them: they are not flagged for
// the runs' frees.
constexpr TitlePicture kTitlePictures[] = {
    {kBackSlot, kGrpArchive, "back_00.bmp"},
    {kPressSlot, kGrpArchive, "press.bmp"},
    {kFirstRowSlot, kGrpArchive, "bigmenu0.bmp"},
    {kFirstRowSlot + 1, kGrpArchive, "bigmenu1.bmp"},
    {kFirstRowSlot + 2, kGrpArchive, "bigmenu2.bmp"},
    {kFirstRowSlot + 3, kGrpArchive, "bigmenu3.bmp"},
    {kTitleSlot, kVisualArchive, "title_a.bmp"},
    {kCornerSlot, kVisualArchive, "copyrigh.bmp"},
};

constexpr int32_t kTitleX = 74, kTitleY = 106;
constexpr int32_t kPressX = 0, kPressY = 384;

// The top-left corners of the menu rows (new game, load, settings, quit);
// with kRowHitWidth x kRowHitHeight they are hit rectangles 1-4 of page 0.
// A width of 640 would reach the screen's edge, which SetHitRegion refuses.
struct MenuRow {
    int16_t x, y;
};
constexpr MenuRow MenuRowTable[kMenuRows] = {{0, 16}, {0, 128}, {0, 240}, {0, 352}};
constexpr int16_t kRowHitWidth = 639, kRowHitHeight = 111;
constexpr int kTitleHitPage = 0;

enum : int32_t { kRowNewGame = 0, kRowLoad = 1, kRowSettings = 2, kRowQuit = 3 };
// The keypad's 2 and 8 move the cursor as Down and Up do.
constexpr int kKeyPad2 = KEY_PAD1 + 1, kKeyPad8 = KEY_PAD1 + 7;
constexpr int32_t kNoChoice = -1, kCancel = -2;

// The title sprite: instance 0 playing sequence 1 of "tit_s00.msa".
constexpr int kTitleSprite = 0;
constexpr int kTitleSpriteX = 274, kTitleSpriteY = 317, kTitleSpriteSeq = 1;

// Music 2 plays once on the title screen, music 3 loops in the menu.
constexpr int kTitleMusic = 2, kMenuMusic = 3;
// System sounds: cursor move, decide, cancel.
constexpr int kSoundMove = 0, kSoundDecide = 1, kSoundCancel = 2;

// Without a press for this long the press screen starts the attract run.
constexpr int32_t kIdleMs = 49000;

// The pointer of the menu: five 24x24 frames of "curnrm.bmp" side by side,
// each shown for two draws, hot spot at the top-left corner.
constexpr int kPointerShape = 0, kPointerFrames = 5, kPointerSize = 24, kPointerDelay = 2;
// The title's load and settings screens take their menu cells from here.
constexpr int32_t kTitleMenuGraphicBase = 9471;

// The field event a new game starts, and where a save left at an inn
// resumes: map 75's own place, or map 8 for every other map.
constexpr int32_t kNewGameEvent = 0;
constexpr int32_t kInnMap = 75, kInnX = 1424, kInnY = 1104;
constexpr int32_t kOtherInnMap = 8, kOtherInnX = 752, kOtherInnY = 624;
constexpr int32_t kInnFacing = 1;

constexpr int32_t kFullBrightness = 128, kMenuBrightness = 32;

TitleWork& W() { return TitleWorkMutable(); }

// Moves Brightness a step (signed) towards the target without passing it;
// true once it is there.
bool FadeTowards(int step, int target) {
    TitleWork& w = W();
    int next = w.Brightness + step;
    if ((step > 0 && next > target) || (step < 0 && next < target)) next = target;
    w.Brightness = static_cast<uint8_t>(next);
    return next == target;
}

// The title sprite follows the fade; every animation moves on a frame.
void TitleSpriteFrame() {
    SPR_SetSpriteAnimeBright(kTitleSprite, W().Brightness);
    AnimeUpdate();
}

int32_t Level() { return W().Brightness / 4; }

const ImageRecord& Slot(int slot) { return W().Images[slot]; }

// The background with the title picture over it at one fade level, kept
// while the level and the pictures stay the same: the title's frames copy it
// instead of converting both pictures through their colours again.
struct BackAndTitleRecord {
    ColorBuffer pixels = nullptr;
    int32_t level = -1;
    const uint8_t* back = nullptr;
    const uint8_t* title = nullptr;
    uint64_t build = 0;  // which making of it this is
};
BackAndTitleRecord g_backAndTitle;
uint64_t g_backAndTitleBuilds = 0;  // never reset: a build number is never met again

// What the press screen drew over the kept title in the last frame (the
// prompt's light, the corner, the sprites), recorded by its drawers, and the
// back surface's write stamp after it: while the stamp and the kept title's
// build are the same, the back surface holds that frame, and the next one
// puts back only those parts and counts only the rows written since as
// written.
struct PressRecord {
    FrameRecord frame;
    uint64_t stamp = 0;
    uint64_t build = 0;
};
PressRecord g_press;

// At each load and free of the title's pictures: the next frame makes it anew.
void ForgetBackAndTitle() {
    FreeColorBuffer(&g_backAndTitle.pixels);
    g_backAndTitle = BackAndTitleRecord{};
    g_press.stamp = 0;
}

void FreeTitlePictures() {
    for (const TitlePicture& p : kTitlePictures) FreeImage(&W().Images[p.slot]);
    ForgetBackAndTitle();
}

void BlitBackAndTitle(uint16_t* dest, int32_t pitch, int32_t height) {
    BlitTitlePicture(BltIndexed, dest, pitch, height, 0, 0, Slot(kBackSlot), Level(), kBlitOpaque);
    BlitTitlePicture(BltIndexed, dest, pitch, height, kTitleX, kTitleY, Slot(kTitleSlot), Level(), 0);
}

// The title as the screens and the menu show it, at the fade's level: the
// background and the title picture (DrawBackAndTitle), the corner picture
// added (DrawCorner). The kept copy stands for the drawing only where the
// background covers the whole frame: null when it cannot.
const BackAndTitleRecord* KeptBackAndTitle(const uint16_t* dest, int32_t pitch, int32_t height) {
    const ImageRecord& back = Slot(kBackSlot);
    const ImageRecord& title = Slot(kTitleSlot);
    if (!dest || pitch != kTitleFrameWidth || height != kTitleFrameHeight || !back.pixels || !back.colours ||
        back.width < kTitleFrameWidth || back.height < kTitleFrameHeight)
        return nullptr;
    BackAndTitleRecord& k = g_backAndTitle;
    if (!k.pixels || k.level != Level() || k.back != back.pixels || k.title != title.pixels) {
        if (!k.pixels && AllocColorBuffer(&k.pixels, kTitleFrameWidth, kTitleFrameHeight, 0) == 0) return nullptr;
        BlitBackAndTitle(k.pixels, kTitleFrameWidth, kTitleFrameHeight);
        k.level = Level();
        k.back = back.pixels;
        k.title = title.pixels;
        k.build = ++g_backAndTitleBuilds;
    }
    return &k;
}

void DrawBackAndTitle(uint16_t* dest, int32_t pitch, int32_t height) {
    if (const BackAndTitleRecord* k = KeptBackAndTitle(dest, pitch, height))
        std::memcpy(dest, k->pixels, sizeof(uint16_t) * kTitleFrameWidth * kTitleFrameHeight);
    else
        BlitBackAndTitle(dest, pitch, height);
}

void DrawCorner(uint16_t* dest, int32_t pitch, int32_t height) {
    const ImageRecord& corner = Slot(kCornerSlot);
    const int32_t x = kTitleFrameWidth - corner.width, y = kTitleFrameHeight - corner.height;
    if (RowSpans* written = FrameRecording(dest)) written->Add(x, y, corner.width, corner.height);
    BlitTitlePicture(BltIndexedAdd, dest, pitch, height, x, y, corner, Level(), kBlitOpaque);
}

// A buffer of the picture's size holding the wave texture in the shape of
// the picture's letters (its nonzero indexes), lightened by the picture's
// own colours at a quarter strength. Null for an empty picture or when no
// buffer can be had; the caller frees it.
ColorBuffer WaveInLetters(const ImageRecord& picture) {
    ColorBuffer light = WaveLightInPicture(picture, picture.width, picture.height);
    if (light) BlitTitlePicture(BltIndexedAdd, light, picture.width, picture.height, 0, 0, picture, 8, 0);
    return light;
}

struct LockedBack {
    PlatSurfaceDesc desc{};
    uint16_t* pixels = nullptr;
    int32_t pitch = 0, height = 0;
};

// Locks the back surface; false (nothing to unlock) when it cannot be locked.
bool LockBack(LockedBack* out) {
    if (LockSurface(BackSurface, &out->desc) != PLAT_OK) return false;
    out->pixels = static_cast<uint16_t*>(out->desc.pixels);
    out->pitch = out->desc.pitchBytes / 2;
    out->height = out->desc.height;
    return true;
}

// The title screens end alike: the sprites drawn on the back surface, the
// frame shown.
void FinishTitleFrame() {
    UnlockSurface(BackSurface);
    SpriteRenderVisual();
    PresentFrame(MainWindow, BackSurface);
}

void DrawPointerAndPresent() {
    if (InputMode == INPUT_MODE_POINTER) DrawCursorImage(BackSurface);
    PresentFrame(MainWindow, BackSurface);
}

// ---- The menu's set-up and its ways out -----------------------------------------------------------

void OpenMenu() {
    TitleWork& w = W();
    SetCursorClip(0, 0, kTitleFrameWidth, kTitleFrameHeight);
    FreeCursorImage();
    LoadCursorImage(kGrpArchive, "curnrm.bmp");
    CursorFrame frames[kPointerFrames];
    for (int i = 0; i < kPointerFrames; ++i) frames[i] = CursorFrame{kPointerSize * i, 0, kPointerSize, kPointerSize};
    DefineCursorShape(kPointerShape, 0, 0, kPointerFrames, frames, kPointerDelay);
    SelectCursorShape(kPointerShape);
    ShowCursorImage(0);
    ClearHitPage(kTitleHitPage);
    for (int r = 0; r < kMenuRows; ++r)
        SetHitRegion(kTitleHitPage, r + 1, MenuRowTable[r].x, MenuRowTable[r].y, kRowHitWidth, kRowHitHeight, r + 1);
    SetHitPage(kTitleHitPage);
    AllocColorBuffer(&TitleWorkBufferMutable(), kTitleFrameWidth, kTitleFrameHeight, 0);
    w.Brightness = kFullBrightness;
    w.MenuCursor = kRowNewGame;
    BgmPlay(kMenuMusic, 1);
    w.State = TITLE_MENU_OPEN;
}

// The menu's input: the cursor moved by the keys (the pointer following) or
// by the row under the pointer; returns the chosen row, kCancel or kNoChoice.
int32_t MenuInput() {
    TitleWork& w = W();
    const int32_t old = w.MenuCursor;
    bool moved = false;
    if ((KeyRepeat(kKeyPad2) || KeyRepeat(KEY_DOWN_ARROW)) && w.MenuCursor != kRowQuit) {
        ++w.MenuCursor;
        moved = true;
    } else if ((KeyRepeat(kKeyPad8) || KeyRepeat(KEY_UP)) && w.MenuCursor != kRowNewGame) {
        --w.MenuCursor;
        moved = true;
    }
    if (moved) {
        WarpCursorToRegionLeft(w.MenuCursor + 1);
    } else {
        const int hovered = GetClickedRegion(-1);
        if (hovered >= 1 && hovered <= kMenuRows) w.MenuCursor = hovered - 1;
    }
    if (moved || w.MenuCursor != old) SysSePlay(kSoundMove);
    // The choice wins over a cancel in the same frame.
    if (GetMouseButton(MOUSE_LEFT_CLICKED) || KeyTrigger(KEY_DECIDE)) return w.MenuCursor;
    if (GetMouseButton(MOUSE_RIGHT_CLICKED) || KeyTrigger(KEY_CANCEL) || KeyTrigger(KEY_ESCAPE)) return kCancel;
    return kNoChoice;
}

// Leaving the menu for the title screen or for good: the composing buffer
// and the pointer go.
void LeaveMenu(int32_t state) {
    FreeColorBuffer(&TitleWorkBufferMutable());
    ShowCursorImage(0);
    FreeCursorImage();
    W().State = state;
}

// The load list or the settings screen over the last menu frame.
void OpenMenuFlow(void (*prepare)(), int32_t state) {
    SysSePlay(kSoundDecide);
    LoadTitleMenuGraphics(kTitleMenuGraphicBase);
    prepare();
    AnimeShow(kTitleSprite, 0);
    W().State = state;
}

void ActOnChoice(int32_t choice) {
    switch (choice) {
        case kCancel:
            SysSePlay(kSoundCancel);
            LeaveMenu(TITLE_MENU_CLOSE);
            break;
        case kRowNewGame:
            // The game state is new from the choice on, before the fade.
            ResetNewGame();
            SysSePlay(kSoundDecide);
            LeaveMenu(TITLE_NEW_GAME);
            break;
        case kRowLoad:
            OpenMenuFlow(ResetMenuForTitleLoad, TITLE_LOAD_GAME);
            break;
        case kRowSettings:
            OpenMenuFlow(ResetMenuForTitleSettings, TITLE_SETTINGS);
            break;
        case kRowQuit:
            SysSePlay(kSoundDecide);
            LeaveMenu(TITLE_QUIT);
            break;
        default:
            break;
    }
}

// One frame of a fading title screen: the fade's step, the sprite with it,
// the title drawn. True once the target is reached.
bool TitleFadeFrame(int step, int target) {
    const bool done = FadeTowards(step, target);
    TitleSpriteFrame();
    DrawTitleScreen();
    return done;
}

// New game, quit and resume leave the mode: the system sounds, every
// animation and sprite-animation file, and the title's pictures go.
// The title fades out from the menu's level (32) in 8 frames; true in the
// frame it has gone, after releasing everything.
bool FadeOutOfTitle() {
    if (!TitleFadeFrame(-4, 0)) return false;
    SysSeFree();
    GrpResetAll();
    FreeTitlePictures();
    return true;
}

// States 72 and 74: one step of the flow over the last menu frame; a closed
// flow brings the menu back as it was.
void MenuFlowStep(int32_t (*flowStep)()) {
    KeyPoll();
    const int32_t r = flowStep();
    AnimeUpdate();
    DrawTitleFlowScreen();
    if (r == -1) {
        FreeTitleMenuGraphics();
        AnimeShow(kTitleSprite, 1);
        SetHitPage(kTitleHitPage);
        W().State = TITLE_MENU;
    } else if (r == -2) {
        ShowCursorImage(0);
        W().State = TITLE_RESUME;
    }
}

// Where a loaded save resumes: the mode it returns.
int32_t ResumeSavedGame() {
    const int32_t kind = GetSavedLocationKind();
    const int32_t map = GetSavedMapNo();
    switch (kind) {
        case SAVED_AT_INN:
            ForgetFieldMusic();
            if (map == kInnMap) {
                SetCurrentMapPos(kInnMap, kInnX, kInnY, 0, kInnFacing);
            } else {
                SetCurrentMapPos(kOtherInnMap, kOtherInnX, kOtherInnY, 0, kInnFacing);
            }
            FieldEnter();
            return 3;
        case SAVED_AT_PROMPT:
            ForgetFieldMusic();
            // The data folder's "maptable.dat" may move the map's entry; the
            // field would otherwise apply it only after the entry was read here.
            MapTableLoadFromData();
            SetCurrentMapPos(map, GetMapEntryX(map), GetMapEntryY(map), GetMapEntryZ(map), GetMapEntryDir(map));
            FieldEnter();
            return 3;
        case SAVED_ON_WORLD_MAP:
            break;
        default:
            // The save files never hold another kind; the world map is the
            // one place every saved game can go on from.
            DebugDiagnose("TitleResumeStep: saved location kind %d unknown; resumed on the world map\n",
                       static_cast<int>(kind));
            break;
    }
    ResetWorldMapStep();
    return 2;
}

}  // namespace

// ---- Drawing ---------------------------------------------------------------------------------------

void DrawTitleScreen() {
    LockedBack b;
    if (!LockBack(&b)) return;
    DrawBackAndTitle(b.pixels, b.pitch, b.height);
    DrawCorner(b.pixels, b.pitch, b.height);
    FinishTitleFrame();
}

// The press screen changes from frame to frame only in the prompt's light
// and the sprites: while the back surface still holds the last press frame
// over the same kept title, only what was drawn over the title then is put
// back, and only the rows drawn count as written.
void DrawPressScreen() {
    const ImageRecord& press = Slot(kPressSlot);
    ColorBuffer prompt = WaveInLetters(press);
    const bool held = g_press.stamp != 0 && PlatSurfaceWriteStamp(BackSurface) == g_press.stamp;
    g_press.stamp = 0;
    PlatSurfaceDesc desc{};
    if (LockSurfaceRows(BackSurface, &desc, 0, -1) == PLAT_OK) {
        auto* pixels = static_cast<uint16_t*>(desc.pixels);
        const int32_t pitch = desc.pitchBytes / 2, height = desc.height;
        const BackAndTitleRecord* kept = KeptBackAndTitle(pixels, pitch, height);
        FrameRecord& frame = g_press.frame;
        if (!held || !kept || kept->build != g_press.build) frame.Forget();
        if (const RowSpans* putBack = frame.Begin(pixels, pitch, height)) {
            for (int32_t y = 0; y < height; ++y) {
                uint16_t* row = pixels + static_cast<size_t>(y) * pitch;
                const uint16_t* from = kept->pixels + static_cast<size_t>(y) * pitch;
                putBack->ForEachRun(y, [&](int32_t a, int32_t b) {
                    std::memcpy(row + a, from + a, static_cast<size_t>(b - a) * sizeof *row);
                });
            }
            // The check mode: the title stands again everywhere.
            if (FrameCheckOn())
                FrameCheckRows(pixels, pitch, kept->pixels, pitch, pitch, height, "the title's put-back");
        } else {
            DrawBackAndTitle(pixels, pitch, height);
        }
        WaveAddLight(pixels, pitch, height, kPressX, kPressY, prompt, press.width, press.height);
        DrawCorner(pixels, pitch, height);
        UnlockSurface(BackSurface);
        SpriteRenderVisual();
        frame.End(kept != nullptr);
        // Only the rows written since the frame shown are shown again.
        int32_t first = 0, last = height - 1;
        if (const RowSpans* written = frame.WrittenSinceShown()) written->RowRange(&first, &last);
        PlatSurfaceMarkRows(BackSurface, first, last);
        frame.Shown(PresentFrame(MainWindow, BackSurface) == PLAT_OK);
        if (kept) {
            g_press.stamp = PlatSurfaceWriteStamp(BackSurface);
            g_press.build = kept->build;
        }
    }
    FreeColorBuffer(&prompt);
}

void TitlePressDrawWhole(int on) { g_press.frame.CopyWhole(on != 0); }

void DrawTitleMenu() {
    uint16_t* frame = TitleWorkBufferMutable();
    if (!frame) return;
    const TitleWork& w = W();
    DrawBackAndTitle(frame, kTitleFrameWidth, kTitleFrameHeight);
    DrawCorner(frame, kTitleFrameWidth, kTitleFrameHeight);
    SpriteRenderAll(frame, kTitleFrameWidth, kTitleFrameHeight, 0, 0);
    for (int r = 0; r < kMenuRows; ++r) {
        const ImageRecord& row = Slot(kFirstRowSlot + r);
        const MenuRow& at = MenuRowTable[r];
        if (r == w.MenuCursor) {
            ColorBuffer light = WaveInLetters(row);
            WaveAddLight(frame, kTitleFrameWidth, kTitleFrameHeight, at.x, at.y, light, row.width, row.height);
            FreeColorBuffer(&light);
        } else {
            // The other rows keep their own colours, half over the dimmed title.
            BlitTitlePicture(BltIndexedHalf, frame, kTitleFrameWidth, kTitleFrameHeight, at.x, at.y, row, 32, 0);
        }
    }
    PresentModeFrame(frame);
}

void DrawTitleFlowScreen() {
    LockedBack b;
    if (!LockBack(&b)) return;
    CopyFrameToLocked(b.desc, TitleWorkBuffer(), kTitleFrameWidth, kTitleFrameHeight);
    DrawTitleMenuWindows(b.pixels, b.pitch, b.height);
    SpriteRenderAll(b.pixels, b.pitch, b.height, 0, 0);
    UnlockSurface(BackSurface);
    DrawPointerAndPresent();
}

// ---- The steps ----------------------------------------------------------------------------------------

void TitleLoadStep(int32_t*) {
    TitleWork& w = W();
    LoadTitleAnimations();
    KeyPoll();
    SetSpriteTarget(BackSurface);
    SetSpriteClipRect(0, 0, kTitleFrameWidth, kTitleFrameHeight);
    AnimeStopAll();
    // Loading into slot 4 frees the maker logo the opening left there.
    for (const TitlePicture& p : kTitlePictures) PacLoadBmp(p.archive, p.file, &w.Images[p.slot]);
    ForgetBackAndTitle();
    SPR_SetSpriteAnime(kTitleSprite, kTitleSpriteX, kTitleSpriteY, kTitleMsaFirstSlot, kTitleSpriteSeq);
    BgmPlay(kTitleMusic, 0);
    SysSeFree();
    SysSeLoad();
    w.Brightness = 0;
    w.StartTime = TitleNow();
    w.LastDrawTime = w.StartTime;
    ++w.State;
}

void TitleFadeInStep(int32_t*) {
    if (TitleFadeFrame(8, kFullBrightness)) ++W().State;
}

void TitlePressStep(int32_t*) {
    TitleWork& w = W();
    KeyPoll();
    const bool press = GetMouseButton(MOUSE_LEFT_CLICKED) || GetMouseButton(MOUSE_RIGHT_CLICKED) ||
                       KeyTrigger(KEY_DECIDE) || KeyTrigger(KEY_CANCEL) || KeyTrigger(KEY_ESCAPE);
    // The idle time is a signed difference, so a clock that wraps keeps it.
    const int32_t idle = static_cast<int32_t>(static_cast<uint32_t>(TitleNow()) - static_cast<uint32_t>(w.StartTime));
    if (!press && idle >= kIdleMs) ++w.State;
    DrawPressScreen();
    if (press) OpenMenu();
}

void TitleToAttractStep(int32_t*) {
    if (!TitleFadeFrame(-8, 0)) return;
    // The title animation files stay: the run's loader replaces them.
    SysSeFree();
    FreeTitlePictures();
    W().State = VISUAL_ATTRACT_LOAD;
}

void TitleMenuOpenStep(int32_t*) {
    KeyPoll();
    if (!TitleFadeFrame(-4, kMenuBrightness)) return;
    ++W().State;
    ShowCursorImage(1);
}

void TitleMenuStep(int32_t*) {
    KeyPoll();
    const int32_t choice = MenuInput();
    TitleSpriteFrame();
    DrawTitleMenu();
    ActOnChoice(choice);
}

void TitleMenuCloseStep(int32_t*) {
    if (!TitleFadeFrame(4, kFullBrightness)) return;
    // The idle time starts again with the title music.
    TitleWork& w = W();
    w.State = TITLE_PRESS;
    BgmPlay(kTitleMusic, 0);
    w.StartTime = TitleNow();
}

void TitleNewGameStep(int32_t* result) {
    if (!FadeOutOfTitle()) return;
    FieldStartEvent(kNewGameEvent);
    *result = 3;
    BgmStop();
}

void TitleQuitStep(int32_t* result) {
    if (!FadeOutOfTitle()) return;
    *result = 5;
    BgmStop();
}

void TitleLoadGameStep(int32_t*) { MenuFlowStep(TitleLoadFlowStep); }
void TitleSettingsStep(int32_t*) { MenuFlowStep(TitleSettingsFlowStep); }

void TitleResumeStep(int32_t* result) {
    if (!FadeOutOfTitle()) return;
    BgmStop();
    // The title goes on whatever the read gave: the list checked the file
    // when it was chosen.
    LoadChosenSlot();
    *result = ResumeSavedGame();
}
