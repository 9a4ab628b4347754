// The opening's pictures: the full visual image set in the 60 slots of the
// title work record, the three title sprite-animation files, their loading
// by script command 162 and by the attract run, their freeing by command 187,
// and the drawing operations the title, the runs and the field share.
#include <cstring>

#include "engine/archive.h"
#include "engine/blit.h"
#include "engine/debug.h"
#include "engine/msa.h"
#include "engine/pixel_format.h"
#include "game/party_sprites.h"
#include "title/title.h"
#include "title/title_internal.h"

namespace {

constexpr const char* kVisualArchive = "visual0.pac";
constexpr const char* kLogoArchive = "grpdata.pac";
constexpr const char* kLogoFile = "kdw1.bmp";

struct VisualImage {
    int8_t slot;
    const char* file;
};

// The full set from "visual0.pac", in the order it is loaded. Slot 4 holds
// the maker logo from "grpdata.pac"; slots 17-19, 24, 39 and 57 start empty
// (18 and 19 are filled during the run).
constexpr VisualImage kVisualImageSet[] = {
    {0, "c2_bg0.bmp"},   {1, "title_a.bmp"},  {2, "c2_bg1.bmp"},   {3, "c2_bg2.bmp"},   {5, "c3_bg1.bmp"},
    {6, "c3_chr0.bmp"},  {7, "c3_chr1.bmp"},  {8, "c4_bg0.bmp"},   {9, "c4_chr0.bmp"},  {10, "c4_chr1.bmp"},
    {11, "c4_chr2.bmp"}, {12, "c4_chr3.bmp"}, {13, "c4_chr4.bmp"}, {14, "c4_chr5.bmp"}, {15, "c4_chr6.bmp"},
    {16, "c5_bg0.bmp"},  {20, "c13_bg0.bmp"}, {21, "c13_chr0.bmp"}, {22, "c13_chr1.bmp"}, {23, "c13_chr2.bmp"},
    {25, "c14_bg0.bmp"}, {26, "c14_bg1.bmp"}, {27, "title_bb.bmp"}, {28, "c15_bg0.bmp"}, {29, "c1_bg0.bmp"},
    {30, "c6_bg0.bmp"},  {31, "c7_bg0.bmp"},  {32, "c8_bg0.bmp"},  {33, "c8_chr0.bmp"}, {34, "c8_chr1.bmp"},
    {35, "c7_bg1.bmp"},  {36, "c15_sp01.bmp"}, {37, "c15_sp02.bmp"}, {38, "c15_sp03.bmp"}, {40, "c5_chr0.bmp"},
    {41, "c5_chr1.bmp"}, {42, "c5_chr2.bmp"}, {43, "c5_chr3.bmp"}, {44, "c5_chr4.bmp"}, {45, "c5_chr5.bmp"},
    {46, "c5_chr6.bmp"}, {47, "c5_chr7.bmp"}, {48, "c5_chr8.bmp"}, {49, "c5_chr9.bmp"}, {58, "c10_bg0.bmp"},
    {59, "c10_chr0.bmp"}, {50, "c10_chr1.bmp"}, {51, "c11_chr0.bmp"}, {52, "c11_chr1.bmp"}, {53, "c11_chr2.bmp"},
    {54, "c12_bg0.bmp"}, {55, "c12_chr0.bmp"}, {56, "c12_chr1.bmp"},
};

// The title sprite-animation files, in slot order; each one's cells follow
// the previous one's in the graphic table.
constexpr const char* kTitleMsaFiles[kTitleMsaCount] = {"tit_s00.msa", "suimen.msa", "suimen2.msa"};

// Loads one title animation file at the base; returns its cell count. A file
// whose cells would run past the title's block is not loaded, so that it
// cannot overwrite the cells of the next block.
int LoadTitleMsa(int slot, const char* file, int base) {
    const int64_t cells = MsaDeclaredCells(kVisualArchive, file);
    if (cells < 0) return 0;
    if (base + cells > kTitleMsaLastCell + 1) {
        DebugDiagnose("%s: %lld cells from %d run past the title's cells (up to %d); not loaded\n", file,
                   static_cast<long long>(cells), base, kTitleMsaLastCell);
        return 0;
    }
    return MsaLoad(kVisualArchive, file, slot, base);
}

bool Drawable(const ImageRecord* image) {
    return image && image->pixels && image->colours && image->width > 0 && image->height > 0;
}

int32_t ClampLevel(int32_t level) { return level < 0 ? 0 : level > 32 ? 32 : level; }

// A channel's mask and the first value above its field.
struct Channel {
    uint32_t mask;
    uint32_t overflow;
};

void Channels(Channel out[3]) {
    const PixelFormat16& f = GetPixelFormat();
    const uint32_t masks[3] = {f.redMask, f.greenMask, f.blueMask};
    for (int c = 0; c < 3; ++c) out[c] = Channel{masks[c], masks[c] + (masks[c] & (0u - masks[c]))};
}

// The screen's rectangle (0, 0, 640, 480), cut to a smaller destination: the
// blitters keep to their clip rectangle only.
ClipRect ScreenClip(int32_t width, int32_t height) {
    return ClipRect{0, 0, width < kTitleFrameWidth ? width : kTitleFrameWidth,
                    height < kTitleFrameHeight ? height : kTitleFrameHeight};
}

}  // namespace

void LoadTitleAnimations() {
    FreeTitleAnimations();
    int base = kTitleMsaFirstCell;
    for (int i = 0; i < kTitleMsaCount; ++i) {
        base += LoadTitleMsa(kTitleMsaFirstSlot + i, kTitleMsaFiles[i], base);
        // The title sprite's file carries a spare first picture that is never shown.
        if (i == 0) {
            if (const MsaSlot* s = MsaGetSlot(kTitleMsaFirstSlot)) ClearImagePixels(&s->images[0]);
        }
    }
}

void FreeTitleAnimations() {
    for (int i = 0; i < kTitleMsaCount; ++i) MsaFree(kTitleMsaFirstSlot + i, 1);
}

void LoadVisualPictures() {
    TitleWork& w = TitleWorkMutable();
    PacLoadBmp(kLogoArchive, kLogoFile, &w.Images[kLogoSlot]);
    for (int32_t& flag : w.ImageLoaded) flag = 0;
    for (const VisualImage& v : kVisualImageSet) {
        // A picture missing from the archive leaves its slot empty; the flag
        // is set all the same.
        PacLoadBmp(kVisualArchive, v.file, &w.Images[v.slot]);
        if (v.slot == kBlankedTitleSlot) ClearImagePixels(&w.Images[v.slot]);
        w.ImageLoaded[v.slot] = 1;
    }
    LoadTitleAnimations();
    AllocColorBuffer(&TitleWorkBufferMutable(), kTitleFrameWidth, kTitleFrameHeight, 0);
}

void LoadVisualImageSet() {
    LoadVisualPictures();
    // Ready for the in-game run, which enters at the logo's full brightness.
    TitleWork& w = TitleWorkMutable();
    w.Brightness = 128;
    w.SkipRequest = 0;
    w.SkipMode = 2;
}

void PreloadVisualImages() {
    FreePartyGraphics();
    LoadVisualImageSet();
}

void FreeVisualImages() {
    FreeFlaggedImages();
    FreeTitleAnimations();
    FreeColorBuffer(&TitleWorkBufferMutable());
}

void ClearImagePixels(const ImageRecord* image) {
    if (!image || !image->pixels || image->width <= 0 || image->height <= 0) return;
    std::memset(image->pixels, 0, static_cast<size_t>(image->width) * static_cast<size_t>(image->height));
}

void ScalePalette16(uint16_t* table, const ImageRecord* image, int32_t level) {
    if (!table) return;
    const uint32_t l = static_cast<uint32_t>(ClampLevel(level));
    Channel ch[3];
    Channels(ch);
    for (int i = 0; i < 256; ++i) {
        const uint32_t c = image && image->colours ? image->colours[i] : 0;
        uint32_t out = 0;
        for (const Channel& k : ch) out |= (((c & k.mask) * l) >> 5) & k.mask;
        table[i] = static_cast<uint16_t>(out);
    }
}

void BlitBlend8To16(uint16_t* dest, int32_t width, int32_t height, int32_t x, int32_t y, const ImageRecord* image,
                    int32_t weight) {
    if (!dest || !Drawable(image)) return;
    int64_t w = image->width, h = image->height, dx = x, dy = y, sx = 0, sy = 0;
    if (dx < 0) {
        sx = -dx;
        w += dx;
        dx = 0;
    }
    if (dy < 0) {
        sy = -dy;
        h += dy;
        dy = 0;
    }
    if (dx + w > width) w = width - dx;
    if (dy + h > height) h = height - dy;
    if (w <= 0 || h <= 0) return;
    const uint32_t wt = static_cast<uint32_t>(ClampLevel(weight));
    uint16_t table[256];
    ScalePalette16(table, image, static_cast<int32_t>(wt));
    Channel ch[3];
    Channels(ch);
    for (int64_t row = 0; row < h; ++row) {
        const uint8_t* src = image->pixels + (sy + row) * image->width + sx;
        uint16_t* out = dest + (dy + row) * width + dx;
        for (int64_t col = 0; col < w; ++col) {
            const uint8_t s = src[col];
            if (s == 0) continue;
            const uint32_t d = out[col];
            uint32_t pixel = 0;
            for (const Channel& k : ch) {
                uint32_t part = (((d & k.mask) * (32 - wt)) >> 5) & k.mask;
                part += table[s] & k.mask;
                pixel |= part >= k.overflow ? k.mask : part;
            }
            out[col] = static_cast<uint16_t>(pixel);
        }
    }
}

void DrawLogoOverField(uint16_t* frame, int32_t width, int32_t height, int32_t fade) {
    const ImageRecord& logo = TitleWorkGet().Images[kLogoSlot];
    if (!frame || width <= 0 || height <= 0 || !Drawable(&logo)) return;
    // A fade above 128 (a brightened field) adds nothing, as 128 does.
    const int32_t level = ClampLevel(32 - (fade & 255) / 4);
    if (level == 0) return;
    BlitTitlePicture(BltIndexedAdd, frame, width, height, 0, 0, logo, level, kBlitOpaque);
}

void BlitTitlePicture(int (*blit)(BlitArgs), uint16_t* dest, int32_t pitch, int32_t height, int32_t x, int32_t y,
                      const ImageRecord& image, int32_t level, int32_t mode) {
    if (!dest || !Drawable(&image)) return;
    uint16_t table[256];
    ScalePalette16(table, &image, level);
    BlitArgs a = PictureBlitArgs(dest, pitch, height, x, y, image, 0, 0, image.width, image.height, mode);
    a.colours = table;
    const ClipRect clip = ScreenClip(pitch, height);
    a.clip = &clip;
    blit(a);
}
