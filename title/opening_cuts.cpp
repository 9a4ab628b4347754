// What every step of the opening draws, and the scene words each cut sets up
// for the next. Pictures are drawn at the fade level (Brightness / 4) unless
// a cut says otherwise; a scene word in 16.16 is drawn at its whole pixels,
// rounded toward zero. The ticks of the TITLE window move what is drawn here;
// only cut 4's glow is also stepped by its drawing.
#include "engine/anime.h"
#include "engine/random.h"
#include "title/opening.h"

namespace {

using enum CutBlit;

constexpr int32_t kFullLevel = 32;

int32_t Fade(const TitleWork& w) { return w.Brightness / 4; }

int32_t Height(const TitleWork& w, int slot) { return w.Images[slot].height; }
int32_t Width(const TitleWork& w, int slot) { return w.Images[slot].width; }

// The title picture and the blank title layer of cut 1.
constexpr int32_t kTitleX = 74, kTitleY = 106;
constexpr int32_t kBlankX = 274, kBlankY = 317;

// Cut 1's hold and fade-out (87, 88): the background, the water, the title
// and the blank title layer laid on as given.
void DrawCut1Layers(const TitleWork& w, CutBlit blankKind, int32_t blankLevel) {
    CutCanvas c = CutBegin(CutTarget::Buffered);
    CutClear(c);
    CutPicture(c, Opaque, kC1Bg0, 0, 0, Fade(w));
    CutSprites(c);
    CutPicture(c, Keyed, kTitlePicture, kTitleX, kTitleY, Fade(w));
    CutPicture(c, blankKind, kTitleBlank, kBlankX, kBlankY, blankLevel);
    CutPresent(c);
}

// Cut 11's characters: the first (at V0, V1), the second (V2, V3), the
// third (V4, V5), all 16.16.
void Cut11Character(CutCanvas& c, const TitleWork& w, int which, CutBlit kind, int32_t level) {
    static constexpr int kSlots[3] = {kC11Chr2, kC11Chr1, kC11Chr0};
    const int32_t* v = w.SceneVar;
    CutPicture(c, kind, kSlots[which], OpeningPixels(v[2 * which]), OpeningPixels(v[2 * which + 1]), level);
}

// Cut 15's three sparkle pictures at their 16.16 places, moved down by dy pixels.
void Cut15Sparkles(CutCanvas& c, const TitleWork& w, int32_t dy, int32_t level) {
    const int32_t* v = w.SceneVar;
    for (int i = 0; i < kC15Sparkles; ++i)
        CutPicture(c, AddOpaque, kC15FirstSparkle + i, OpeningPixels(v[2 + 2 * i]), OpeningPixels(v[3 + 2 * i]) + dy,
                   level);
}

// The blend weight of cuts 8 and 9: five eighths of the fade level (at most 20).
int32_t DriftWeight(const TitleWork& w) { return Fade(w) * 5 / 8; }

// Cuts 8 and 9: a background, a keyed figure at (V2, V3) and a blended one
// at (V0, V1); V0 and V2 in pixels, V1 and V3 in 16.16.
void DrawDrift(const TitleWork& w, int bg, int keyed, int blended) {
    const int32_t* v = w.SceneVar;
    CutCanvas c = CutBegin(CutTarget::Buffered);
    CutPicture(c, Opaque, bg, 0, 0, Fade(w));
    CutPicture(c, Keyed, keyed, v[2], OpeningPixels(v[3]), Fade(w));
    CutPicture(c, Blend, blended, v[0], OpeningPixels(v[1]), DriftWeight(w));
    CutPresent(c);
}

}  // namespace

void DrawMakerLogo(TitleWork& w) {
    CutCanvas c = CutBegin(CutTarget::Direct);
    CutPicture(c, Opaque, kLogoSlot, 0, 0, Fade(w));
    CutPresent(c);
}

void DrawCut1Rising(TitleWork& w) {
    CutCanvas c = CutBegin(CutTarget::Buffered);
    CutPicture(c, Opaque, kC1Bg0, 0, 0, Fade(w));
    CutSprites(c);
    // The logo sinks as the background rises: at the top of the fade only
    // the background and the water are left.
    CutPicture(c, AddOpaque, kLogoSlot, 0, 0, kFullLevel - Fade(w));
    CutPresent(c);
}

void DrawCut1Title(TitleWork& w) {
    CutCanvas c = CutBegin(CutTarget::Buffered);
    CutPicture(c, Opaque, kC1Bg0, 0, 0, kFullLevel);
    CutSprites(c);
    CutPicture(c, Blend, kTitlePicture, kTitleX, kTitleY, w.Mix / 3);
    CutPresent(c);
}

void DrawCut1Hold(TitleWork& w) { DrawCut1Layers(w, Blend, w.Phase / 4); }
void DrawCut1Closing(TitleWork& w) { DrawCut1Layers(w, Keyed, Fade(w)); }

// V0, V2 and V4 in 16.16, V1, V3 and V5 in pixels.
void DrawCut2(TitleWork& w) {
    const int32_t* v = w.SceneVar;
    CutCanvas c = CutBegin(CutTarget::Direct);
    CutPicture(c, Opaque, kC2Bg2, OpeningPixels(v[0]), v[1], Fade(w));
    CutPicture(c, Keyed, kC2Bg1, OpeningPixels(v[2]), v[3], Fade(w));
    CutSprites(c);
    CutPicture(c, Keyed, kC2Bg0, OpeningPixels(v[4]), v[5], Fade(w));
    CutPresent(c);
}

// The character changes by Phase: the first picture, the second blended in
// over it, the first blended out under the second, the second.
void DrawCut3(TitleWork& w) {
    const int32_t* v = w.SceneVar;
    const int32_t x = OpeningPixels(v[4]), y = v[5];
    CutCanvas c = CutBegin(CutTarget::Buffered);
    CutPicture(c, Opaque, kC3Bg1, OpeningPixels(v[0]), v[1], Fade(w));
    switch (w.Phase) {
        case 0:
            CutPicture(c, Keyed, kC3Chr0, x, y, Fade(w));
            break;
        case 1:
            CutPicture(c, Keyed, kC3Chr0, x, y, Fade(w));
            CutPicture(c, Blend, kC3Chr1, x, y, w.Mix);
            break;
        case 2:
            CutPicture(c, Blend, kC3Chr0, x, y, w.Mix);
            CutPicture(c, Keyed, kC3Chr1, x, y, Fade(w));
            break;
        case 3:
            CutPicture(c, Keyed, kC3Chr1, x, y, Fade(w));
            break;
        default:
            break;
    }
    CutPresent(c);
}

// The glow's weight is stepped by the drawing as well as by the ticks: it
// opens by 1 up to 32 (its level then stays at 24) and, once the cut
// closes, falls by 2 a drawn frame.
void DrawCut4(TitleWork& w) {
    const int32_t* v = w.SceneVar;
    CutCanvas c = CutBegin(CutTarget::Buffered);
    CutPicture(c, Opaque, kC4Bg0, 0, 0, Fade(w));
    CutSprites(c);
    int32_t glow = 24;
    if (w.Closing != 0) {
        if (w.Mix != 0) w.Mix -= 2;
        glow = w.Mix * 3 / 4;
    } else if (w.Mix < 32) {
        ++w.Mix;
        glow = w.Mix * 3 / 4;
    }
    CutPicture(c, AddKeyed, kC4Glow, OpeningPixels(v[0]), v[1], glow);
    if (w.Phase >= 0 && w.Phase < 6 * kC4Figures)
        CutPicture(c, Keyed, kC4FirstFigure + w.Phase / 6, v[2], v[3], Fade(w));
    CutPresent(c);
}

// Each figure frame keeps its own size; V0 (16.16) scrolls the background.
void DrawCut5(TitleWork& w) {
    const int32_t* v = w.SceneVar;
    CutCanvas c = CutBegin(CutTarget::Buffered);
    CutPicture(c, Opaque, kC5Bg0, OpeningPixels(v[0]), 0, Fade(w));
    if (w.Phase >= 0 && w.Phase < 6 * kC5Figures)
        CutPicture(c, Keyed, kC5FirstFigure + w.Phase / 6, 0, v[3], Fade(w));
    CutPresent(c);
}

void DrawCut6(TitleWork& w) {
    CutCanvas c = CutBegin(CutTarget::Direct);
    CutPicture(c, Opaque, kC6Bg0, 0, 0, Fade(w));
    CutPresent(c, true);
}

// A cross-fade: an opaque picture at level 32 - t, another added at t.
void DrawCut7First(TitleWork& w) {
    const int32_t t = w.Mix / 2;
    CutCanvas c = CutBegin(CutTarget::Buffered);
    CutPicture(c, Opaque, kC6Bg0, 0, 0, kFullLevel - t);
    CutPicture(c, AddOpaque, kC7Bg0, 0, 0, t);
    CutPresent(c);
}

// The second cross-fade starts 32 ticks into the hold and lasts 128.
void DrawCut7Second(TitleWork& w) {
    CutCanvas c = CutBegin(CutTarget::Buffered);
    if (w.Mix < 32) {
        CutPicture(c, Opaque, kC7Bg0, 0, 0, kFullLevel);
    } else {
        const int32_t t = (w.Mix - 32) / 4;
        CutPicture(c, Opaque, kC7Bg0, 0, 0, kFullLevel - t);
        CutPicture(c, AddOpaque, kC7Bg1, 0, 0, t);
    }
    CutPresent(c);
}

void DrawCut7Closing(TitleWork& w) {
    CutCanvas c = CutBegin(CutTarget::Buffered);
    CutPicture(c, Opaque, kC7Bg1, 0, 0, Fade(w));
    CutPresent(c);
}

void DrawCut8(TitleWork& w) { DrawDrift(w, kC8Bg0, kC8Chr1, kC8Chr0); }
void DrawCut9(TitleWork& w) { DrawDrift(w, kC9Bg0, kC9Chr1, kC9Chr0); }

// V0 and V2 in 16.16, V1 and V3 in pixels; the second figure once more,
// half, at the pulse's level (full once it has opened, until the cut closes).
void DrawCut10(TitleWork& w) {
    const int32_t* v = w.SceneVar;
    const int32_t x2 = OpeningPixels(v[2]);
    CutCanvas c = CutBegin(CutTarget::Buffered);
    CutPicture(c, Opaque, kC10Bg0, 0, 0, Fade(w));
    CutPicture(c, Keyed, kC10Chr1, x2, v[3], Fade(w));
    CutPicture(c, Keyed, kC10Chr0, OpeningPixels(v[0]), v[1], Fade(w));
    CutPicture(c, Half, kC10Chr1, x2, v[3], w.Closing != 0 || w.Mix < 32 ? w.Mix : kFullLevel);
    CutPresent(c);
}

void DrawCut11First(TitleWork& w) {
    CutCanvas c = CutBegin(CutTarget::Direct);
    CutClear(c);
    Cut11Character(c, w, 0, Keyed, Fade(w));
    CutPresent(c);
}

// The first character keeps its full colour while the second fades in.
void DrawCut11Second(TitleWork& w) {
    CutCanvas c = CutBegin(CutTarget::Buffered);
    CutClear(c);
    Cut11Character(c, w, 1, Keyed, Fade(w));
    Cut11Character(c, w, 0, Keyed, kFullLevel);
    Cut11Character(c, w, 1, Half, w.Mix < 32 ? w.Mix : kFullLevel);
    CutPresent(c);
}

void DrawCut11Third(TitleWork& w) {
    CutCanvas c = CutBegin(CutTarget::Buffered);
    CutClear(c);
    if (w.Mix >= 32) {
        for (int which = 0; which < 3; ++which) Cut11Character(c, w, which, Keyed, kFullLevel);
    } else {
        Cut11Character(c, w, 2, Keyed, Fade(w));
        Cut11Character(c, w, 1, Keyed, kFullLevel);
        Cut11Character(c, w, 0, Keyed, kFullLevel);
        Cut11Character(c, w, 1, Half, kFullLevel);
        Cut11Character(c, w, 2, Blend, w.Mix);
    }
    CutPresent(c);
}

void DrawCut11Closing(TitleWork& w) {
    CutCanvas c = CutBegin(CutTarget::Direct);
    CutClear(c);
    for (int which = 0; which < 3; ++which) Cut11Character(c, w, which, Keyed, Fade(w));
    CutPresent(c);
}

// V0 and V2 in 16.16, V1 and V3 in pixels.
void DrawCut12(TitleWork& w) {
    const int32_t* v = w.SceneVar;
    CutCanvas c = CutBegin(CutTarget::Direct);
    CutPicture(c, Opaque, kC12Bg0, 0, 0, Fade(w));
    CutPicture(c, Keyed, kC12Chr1, OpeningPixels(v[2]), v[3], Fade(w));
    CutPicture(c, Keyed, kC12Chr0, OpeningPixels(v[0]), v[1], Fade(w));
    CutPresent(c);
}

// All six words in 16.16.
void DrawCut13(TitleWork& w) {
    const int32_t* v = w.SceneVar;
    CutCanvas c = CutBegin(CutTarget::Direct);
    CutPicture(c, Opaque, kC13Bg0, 0, 0, Fade(w));
    CutPicture(c, Keyed, kC13Chr2, OpeningPixels(v[4]), OpeningPixels(v[5]), Fade(w));
    CutPicture(c, Keyed, kC13Chr1, OpeningPixels(v[2]), OpeningPixels(v[3]), Fade(w));
    CutPicture(c, Keyed, kC13Chr0, OpeningPixels(v[0]), OpeningPixels(v[1]), Fade(w));
    CutPresent(c);
}

// Closing counts the cross-fade's 128 ticks.
void DrawCut14(TitleWork& w) {
    CutCanvas c = CutBegin(CutTarget::Buffered);
    if (w.Phase == 0) {
        CutPicture(c, Opaque, kC14Bg0, 0, 0, Fade(w));
    } else if (w.Phase == 1) {
        const int32_t t = w.Closing / 4;
        CutPicture(c, Opaque, kC14Bg0, 0, 0, kFullLevel - t);
        CutPicture(c, AddOpaque, kC14Bg1, 0, 0, t);
    } else {
        CutPicture(c, Opaque, kC14Bg1, 0, 0, Fade(w));
    }
    CutPresent(c);
}

// V1 (pixels) slides the closing picture down from 480 above the screen.
void DrawCut15Rising(TitleWork& w) {
    CutCanvas c = CutBegin(CutTarget::Direct);
    CutPicture(c, Opaque, kC15Bg0, 0, w.SceneVar[1], Fade(w));
    CutPresent(c);
}

// Once the sparkles fly (Phase 2 on) the frame is composed in the buffer;
// they ride the slide, V1 added in pixels after their own 16.16 places.
void DrawCut15Hold(TitleWork& w) {
    const int32_t slide = w.SceneVar[1];
    if (w.Phase < 2) {
        CutCanvas c = CutBegin(CutTarget::Direct);
        CutPicture(c, Opaque, kC15Bg0, 0, slide, kFullLevel);
        CutPresent(c);
        return;
    }
    CutCanvas c = CutBegin(CutTarget::Buffered);
    CutPicture(c, Opaque, kC15Bg0, 0, slide, kFullLevel);
    Cut15Sparkles(c, w, slide, 16);
    CutPresent(c);
}

// The sparkles fade twice as fast as the picture, and without the slide:
// by now it has stopped at 0.
void DrawCut15Closing(TitleWork& w) {
    CutCanvas c = CutBegin(CutTarget::Buffered);
    CutPicture(c, Opaque, kC15Bg0, 0, w.SceneVar[1], Fade(w));
    Cut15Sparkles(c, w, 0, w.Brightness / 8);
    CutPresent(c);
}

// ---- Set-ups ------------------------------------------------------------------------------------

void SetUpCut1(TitleWork& w) {
    SPR_SetSpriteAnime(kCut1Water, 320, 160, kWaterMsaSlot, kWaterSeq);
    w.Brightness = 0;
}

void SetUpCut1Hold(TitleWork& w) { w.Brightness = 128; }

void SetUpCut2(TitleWork& w) {
    int32_t* v = w.SceneVar;
    v[0] = v[1] = v[2] = v[3] = v[4] = 0;
    v[5] = kTitleFrameHeight - Height(w, kC2Bg0);
    SPR_SetSpriteAnime(kCut2Water, 219, Height(w, kC2Bg2) - 38, kWaterMsaSlot, kWaterSeq);
}

void SetUpCut3(TitleWork& w) {
    int32_t* v = w.SceneVar;
    v[0] = v[1] = 0;
    v[4] = OpeningFixed(54);
    v[5] = 0;
    w.Phase = 0;
}

void SetUpCut4(TitleWork& w) {
    int32_t* v = w.SceneVar;
    v[0] = v[1] = 0;
    v[2] = kTitleFrameWidth - Width(w, kC4FirstFigure);
    v[3] = kTitleFrameHeight - Height(w, kC4FirstFigure);
    v[11] = 0;  // bob index
    v[22] = 0;  // next sparkle instance
    v[23] = 0;  // sparkle countdown
    w.Phase = w.Closing = w.Mix = 0;
    GameSrand(777);
}

// The bob index V11 and Phase go on from cut 4.
void SetUpCut5(TitleWork& w) { w.SceneVar[0] = 0; }

void SetUpCut8(TitleWork& w) {
    int32_t* v = w.SceneVar;
    v[0] = 0;
    v[1] = OpeningFixed(496 - Height(w, kC8Chr0));
    v[2] = kTitleFrameWidth - Width(w, kC8Chr1);
    v[3] = 0;
}

// Both places follow from the size of "c9_chr0.bmp".
void SetUpCut9(TitleWork& w) {
    int32_t* v = w.SceneVar;
    v[0] = kTitleFrameWidth - Width(w, kC9Chr0);
    v[1] = OpeningFixed(kTitleFrameHeight - Height(w, kC9Chr0));
    v[2] = 0;
    v[3] = OpeningFixed(Height(w, kC9Chr0) - 472);
}

void SetUpCut10(TitleWork& w) {
    int32_t* v = w.SceneVar;
    v[0] = OpeningFixed(-48);
    v[1] = kTitleFrameHeight - Height(w, kC10Chr0);
    v[2] = OpeningFixed(112);
    v[3] = kTitleFrameHeight - Height(w, kC10Chr1);
}

// Places and velocities of the three characters, all 16.16: the first
// flies in from the left, the second from the right, the third rises from
// below the screen.
void SetUpCut11(TitleWork& w) {
    int32_t* v = w.SceneVar;
    v[0] = OpeningFixed(20);
    v[1] = OpeningFixed(446 - Height(w, kC11Chr2));
    v[8] = OpeningFixed(-8);
    v[9] = OpeningFixed(4);
    v[2] = OpeningFixed(620 - Width(w, kC11Chr1));
    v[3] = OpeningFixed(446 - Height(w, kC11Chr1));
    v[10] = OpeningFixed(8);
    v[11] = OpeningFixed(4);
    v[4] = 0;
    v[5] = OpeningFixed(612 - Height(w, kC11Chr0));
    v[13] = OpeningFixed(-8);
}

void SetUpCut11Third(TitleWork& w) { w.SceneVar[9] = w.SceneVar[11] = OpeningFixed(2); }

void SetUpCut12(TitleWork& w) {
    int32_t* v = w.SceneVar;
    v[0] = 0;
    v[1] = kTitleFrameHeight - Height(w, kC12Chr0);
    v[2] = OpeningFixed(kTitleFrameWidth - Width(w, kC12Chr1));
    v[3] = kTitleFrameHeight - Height(w, kC12Chr1);
}

void SetUpCut13(TitleWork& w) {
    int32_t* v = w.SceneVar;
    v[0] = 0;
    v[1] = OpeningFixed(kTitleFrameHeight - Height(w, kC13Chr0));
    v[2] = v[3] = v[4] = 0;
    v[5] = OpeningFixed(Height(w, kC13Chr1) - Height(w, kC13Chr2));
}

void SetUpCut15(TitleWork& w) {
    w.SceneVar[1] = -kTitleFrameHeight;
    w.Phase = 0;
}
