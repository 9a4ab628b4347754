// Inside game mode 1: the opening's cuts. The picture slots by name, the
// small set of drawing helpers every cut draws with (where it draws: on the
// back surface itself or composed in the work buffer; how a picture is laid
// on: opaque, keyed, added, halved or blended), the drawing of each step and
// the set-up of the scene words each cut starts from. Only title/ and its
// tests include this header.
#pragma once

#include <cstdint>

#include "title/title_internal.h"

// The picture slots of the runs (the full visual image set). The maker logo
// keeps kLogoSlot; slot 6 holds "c3_chr0.bmp" in cut 3 and "c9_chr0.bmp",
// loaded during cut 6, in cut 9.
enum : int {
    kC2Bg0 = 0,
    kTitlePicture = 1,
    kC2Bg1 = 2,
    kC2Bg2 = 3,
    kC3Bg1 = 5,
    kC3Chr0 = 6,
    kC3Chr1 = 7,
    kC4Bg0 = 8,
    kC4Glow = 9,
    kC4FirstFigure = 10,  // "c4_chr1.bmp" .. "c4_chr6.bmp" in 10-15
    kC5Bg0 = 16,
    kC9Bg0 = 18,
    kC9Chr0 = 6,
    kC9Chr1 = 19,
    kC13Bg0 = 20,
    kC13Chr0 = 21,
    kC13Chr1 = 22,
    kC13Chr2 = 23,
    kC14Bg0 = 25,
    kC14Bg1 = 26,
    kTitleBlank = 27,  // "title_bb.bmp", blanked when loaded
    kC15Bg0 = 28,
    kC1Bg0 = 29,
    kC6Bg0 = 30,
    kC7Bg0 = 31,
    kC8Bg0 = 32,
    kC8Chr0 = 33,
    kC8Chr1 = 34,
    kC7Bg1 = 35,
    kC15FirstSparkle = 36,  // "c15_sp01.bmp" .. "c15_sp03.bmp" in 36-38
    kC5FirstFigure = 40,    // "c5_chr0.bmp" .. "c5_chr9.bmp" in 40-49
    kC10Chr1 = 50,
    kC11Chr0 = 51,  // the third character to appear
    kC11Chr1 = 52,  // the second
    kC11Chr2 = 53,  // the first
    kC12Bg0 = 54,
    kC12Chr0 = 55,
    kC12Chr1 = 56,
    kC10Bg0 = 58,
    kC10Chr0 = 59,
};
constexpr int kC4Figures = 6, kC5Figures = 10, kC15Sparkles = 3;

// "suimen2.msa", sequence 0: the water surface of cuts 1 and 2.
constexpr int kWaterMsaSlot = 292;
constexpr int kWaterSeq = 0;
// The instances the cuts start themselves (cut 4's sparkles take 0-255).
constexpr int kCut1Water = 2, kCut2Water = 0;

// A 16.16 scene word as the pixel it is drawn at (rounded toward zero), and
// whole pixels as a 16.16 word.
constexpr int32_t OpeningPixels(int32_t fixed) { return fixed / 65536; }
constexpr int32_t OpeningFixed(int32_t pixels) { return static_cast<int32_t>(static_cast<uint32_t>(pixels) << 16); }

// ---- Drawing helpers (opening_canvas.cpp) ---------------------------------------------------

// Where a cut draws: straight on the locked back surface, or composed in the
// 640x480 work buffer and copied whole (no key colour) onto it.
enum class CutTarget : uint8_t { Direct, Buffered };
// How a picture is laid on, all clipped to (0, 0, 640, 480): every pixel;
// index 0 transparent; added per channel with saturation, index 0 added too
// or skipped; a 50% mix with what is there (index 0 skipped); a mix weighted
// by the level taken as weight 0-32 (index 0 skipped).
enum class CutBlit : uint8_t { Opaque, Keyed, AddOpaque, AddKeyed, Half, Blend };

// One frame being drawn. Once a lock fails (or there is no work buffer)
// nothing more is drawn and the frame is not presented.
struct CutCanvas {
    CutTarget target = CutTarget::Direct;
    bool ok = false;
    bool locked = false;
    uint16_t* pixels = nullptr;
    int32_t pitch = 0;  // pixels
    int32_t height = 0;
};

// Starts a frame: locks the back surface (direct) or takes the work buffer.
CutCanvas CutBegin(CutTarget target);
// Lays the picture of the slot with its top-left corner at (x, y), its
// colours at the level (0-32; the weight for CutBlit::Blend). A slot
// without a picture draws nothing.
void CutPicture(CutCanvas& c, CutBlit kind, int slot, int32_t x, int32_t y, int32_t level);
// Fills the 640x480 area with colour 0.
void CutClear(CutCanvas& c);
// The sorted sprites: into the work buffer at (0, 0), or, direct, onto the
// back surface unlocked for them, locked again afterwards.
void CutSprites(CutCanvas& c);
// Ends the frame and presents it: direct, unlocked (the sprites drawn on the
// unlocked surface first when asked); buffered, copied onto the back surface.
void CutPresent(CutCanvas& c, bool spritesFirst = false);

// ---- The cuts (opening_cuts.cpp) --------------------------------------------------------------

// The drawing of a run's step: each draws and presents one whole frame.
using CutDraw = void (*)(TitleWork& w);
// A cut's set-up: the scene words (and animations) the next cut starts from.
using CutSetUp = void (*)(TitleWork& w);

// The maker logo, opaque on the back surface at the fade level (the logo's
// fade-in and hold).
void DrawMakerLogo(TitleWork& w);
void DrawCut1Rising(TitleWork& w);     // background rising, the logo sinking (84, 85)
void DrawCut1Title(TitleWork& w);      // the title picture fading in (86)
void DrawCut1Hold(TitleWork& w);       // 87
void DrawCut1Closing(TitleWork& w);    // 88
void DrawCut2(TitleWork& w);           // three scrolling layers
void DrawCut3(TitleWork& w);           // a character who changes
void DrawCut4(TitleWork& w);           // sparkles around a moving figure
void DrawCut5(TitleWork& w);           // a scrolling scene with an animated figure
void DrawCut6(TitleWork& w);           // a still with two sparkles
void DrawCut7First(TitleWork& w);      // cross-fade from cut 6 (103)
void DrawCut7Second(TitleWork& w);     // hold with the second cross-fade (104)
void DrawCut7Closing(TitleWork& w);    // 105
void DrawCut8(TitleWork& w);           // two figures drifting apart
void DrawCut9(TitleWork& w);           // the same with the pictures of cut 6's load
void DrawCut10(TitleWork& w);          // two figures sliding apart
void DrawCut11First(TitleWork& w);     // 116
void DrawCut11Second(TitleWork& w);    // 117
void DrawCut11Third(TitleWork& w);     // 118
void DrawCut11Closing(TitleWork& w);   // 119
void DrawCut12(TitleWork& w);          // two figures sliding apart
void DrawCut13(TitleWork& w);          // three figures spreading out
void DrawCut14(TitleWork& w);          // a slow cross-fade
void DrawCut15Rising(TitleWork& w);    // 129
void DrawCut15Hold(TitleWork& w);      // 130: the slide and the sparkles' flight
void DrawCut15Closing(TitleWork& w);   // 131

// The water of cut 1 starts, the fade from black (the logo hold's end).
void SetUpCut1(TitleWork& w);
// The title picture stands: brightness 128 (86's end).
void SetUpCut1Hold(TitleWork& w);
void SetUpCut2(TitleWork& w);
void SetUpCut3(TitleWork& w);
// Also seeds the shared generator with 777, so that the sparkles take the
// same places in every run.
void SetUpCut4(TitleWork& w);
void SetUpCut5(TitleWork& w);
void SetUpCut8(TitleWork& w);
void SetUpCut9(TitleWork& w);
void SetUpCut10(TitleWork& w);
void SetUpCut11(TitleWork& w);
// The second character flies in: the first two will sink at 2 pixels a tick.
void SetUpCut11Third(TitleWork& w);
void SetUpCut12(TitleWork& w);
void SetUpCut13(TitleWork& w);
void SetUpCut15(TitleWork& w);
