/*
 * Keeps the menus' shared image state: text styles, the settings screen's cell rectangles, and one
 * file-local MenuImages record of 16-bit images and an 8-bit layer, with helpers to allocate,
 * clear, free and draw them. MenuColour packs an RGB triple for the current pixel format, and
 * MenuApplyTextStyle uses it to set a font slot's size and three colours. The picture helpers load
 * bitmaps from grpdata.pac and draw them clipped, plain or additive. MenuImagesReset frees the
 * window pictures and each image in the record, then empties it.
 */
#include "menu/menu_images.h"

#include <cstdlib>
#include <cstring>

#include "engine/bitmap.h"
#include "engine/blit.h"
#include "engine/buffer16.h"
#include "engine/pixel_format.h"
#include "engine/text.h"
#include "menu/menu_numbers.h"
#include "menu/window_pictures.h"

// Holds the same values as kHelpLineStyle; green is given on a wider scale than red and blue,
// since MenuColour shifts it right by greenReduce before masking it.
const MenuTextStyle ListTextStyle = {16, {31, 255, 31}, {24, 192, 24}, {2, 16, 2}};
const MenuTextStyle kHelpLineStyle = {16, {31, 255, 31}, {24, 192, 24}, {2, 16, 2}};
const MenuTextStyle kHelpPromptStyle = {16, {31, 255, 0}, {24, 192, 0}, {1, 8, 0}};

// Cells 14 and 15 sit at y 300, below the MapMove and AnmSkip rows at 252 and 276, which have the
// higher indices.
const MenuBox SettingsCellRects[kSettingsCellCount] = {
    {260, 156, 64, 24},  // 0 ＯＦＦ (SEVol 0)
    {316, 156, 32, 24},  // 1-6 SEVol 1-6
    {340, 156, 32, 24},
    {364, 156, 32, 24},
    {388, 156, 32, 24},
    {412, 156, 32, 24},
    {436, 156, 32, 24},
    {460, 156, 64, 24},  // 7 ＭＡＸ
    {260, 180, 64, 24},  // 8, 9 MusicSw
    {316, 180, 48, 24},
    {260, 204, 64, 24},  // 10, 11 TalkSw
    {316, 204, 48, 24},
    {260, 228, 64, 24},  // 12, 13 MesWait
    {316, 228, 64, 24},
    {260, 300, 48, 24},  // 14 決定
    {324, 300, 96, 24},  // 15 取消
    {260, 252, 48, 24},  // 16, 17 MapMove
    {316, 252, 48, 24},
    {260, 276, 64, 24},  // 18, 19 AnmSkip
    {316, 276, 48, 24},
};

namespace {

MenuImages g_images{};
// Counts every allocation and free of a menu image; never reset.
uint32_t g_imageAllocations = 0;

void FreeAll(MenuImage* images, int n) {
    for (int i = 0; i < n; ++i) MenuImageFree(&images[i]);
}

}  // namespace

// Each channel is masked to its format width and shifted into place; green first loses greenReduce
// bits, so with a reduce of 2 and a 6-bit mask, green 255 becomes 63.
uint16_t MenuColour(MenuRgb c) {
    const PixelFormat16& f = GetPixelFormat();
    return static_cast<uint16_t>(((c.r & f.redMax) << f.redShift) |
                                 (((c.g >> f.greenReduce) & f.greenMax) << f.greenShift) |
                                 ((c.b & f.blueMax) << f.blueShift));
}

// Reads the slot's current style so only its size changes, then sets the plain, gradient and
// shadow colours.
void MenuApplyTextStyle(int slot, const MenuTextStyle& style) {
    FontSlot s{};
    FontGetStyle(slot, &s);
    s.size = style.size;
    FontSetStyle(slot, &s);
    FontSetColor(slot, MenuColour(style.colour));
    FontSetGradColor(slot, MenuColour(style.gradient));
    FontSetShadowColor(slot, MenuColour(style.shadow));
}

MenuImages* MenuImagesMutable() { return &g_images; }
const MenuImages* MenuImagesGet() { return &g_images; }

int MenuImageAlloc(MenuImage* image, int32_t w, int32_t h) {
    if (!image) return 0;
    MenuImageFree(image);
    // Each call adds two to the count, one in MenuImageFree above and one here, even when the
    // buffer then fails to allocate and width and height stay 0.
    ++g_imageAllocations;
    if (AllocColorBuffer(&image->pixels, w, h, 0) == 0) return 0;
    image->width = w;
    image->height = h;
    return 1;
}

void MenuImageFree(MenuImage* image) {
    if (!image) return;
    ++g_imageAllocations;
    FreeColorBuffer(&image->pixels);
    image->width = image->height = 0;
}

uint32_t MenuImageAllocations() { return g_imageAllocations; }

// Zero-filled w x h bytes; a non-positive size or a failed calloc leaves the layer empty and
// returns 0.
int MenuLayerAlloc(MenuLayer8* layer, int32_t w, int32_t h) {
    if (!layer) return 0;
    MenuLayerFree(layer);
    if (w <= 0 || h <= 0) return 0;
    layer->pixels = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(w) * h, 1));
    if (!layer->pixels) return 0;
    layer->width = w;
    layer->height = h;
    return 1;
}

// Resetting the record to empty makes a second free harmless.
void MenuLayerFree(MenuLayer8* layer) {
    if (!layer) return;
    std::free(layer->pixels);
    *layer = MenuLayer8{};
}

void MenuImageClear(MenuImage* image) {
    if (image && image->pixels)
        std::memset(image->pixels, 0, static_cast<size_t>(image->width) * image->height * sizeof(uint16_t));
}

// Copies at most the image's own size: with a 100 x 20 image and w 64, h 40, a 64 x 20 block is
// drawn at x, y.
void MenuImageDraw(const MenuImage& image, uint16_t* dst, int32_t pitch, int32_t height, int32_t x, int32_t y,
                   int32_t w, int32_t h) {
    if (!image.pixels || !dst) return;
    const int32_t cw = w < image.width ? w : image.width, ch = h < image.height ? h : image.height;
    const Blit16Args a{dst, x, y, pitch, height, cw, ch, image.pixels, 0, 0, image.width, 0, nullptr};
    if (a.width > 0 && a.height > 0) Blt16(a);
}

void MenuDrawPictureClipped(const ImageRecord* picture, uint16_t* buf, int32_t bw, int32_t bh, int32_t dx,
                            int32_t dy, const MenuRect& clip, MenuBlend blend) {
    // Starts from the whole picture and lets ClipToPicture trim source and destination; nothing is
    // drawn when that fails or the clip is empty.
    int32_t sx = 0, sy = 0, w = picture ? picture->width : 0, h = picture ? picture->height : 0;
    if (!buf || bw <= 0 || bh <= 0 || !ClipToPicture(picture, sx, sy, w, h, dx, dy)) return;
    // The clip rectangle never reaches past the buffer.
    const ClipRect c{clip.left < 0 ? 0 : clip.left, clip.top < 0 ? 0 : clip.top,
                     clip.right > bw ? bw : clip.right, clip.bottom > bh ? bh : clip.bottom};
    if (c.right <= c.left || c.bottom <= c.top) return;
    BlitArgs a = PictureBlitArgs(buf, bw, bh, dx, dy, *picture, sx, sy, w, h, 0);
    a.clip = &c;
    if (blend == MenuBlend::Add) {
        BltIndexedAdd(a);
    } else {
        BltIndexed(a);
    }
}

// Loads, draws and frees the bitmap on every call; nothing is kept between calls.
void MenuDrawArchivePicture(const char* entry, uint16_t* buf, int32_t bw, int32_t bh, int32_t dx, int32_t dy,
                            const MenuRect& clip, MenuBlend blend) {
    ImageRecord picture{};
    PacLoadBmp("grpdata.pac", entry, &picture);
    MenuDrawPictureClipped(&picture, buf, bw, bh, dx, dy, clip, blend);
    FreeImage(&picture);
}

void MenuPictureLoad(MenuLoadedPicture* picture) {
    if (picture) PacLoadBmp("grpdata.pac", picture->entry, &picture->image);
}

void MenuPictureFree(MenuLoadedPicture* picture) {
    if (picture) FreeImage(&picture->image);
}

// Reorders the arguments for MenuDrawCell, which takes the destination position before the buffer
// size.
void MenuPictureCell(const MenuLoadedPicture& picture, int32_t sx, int32_t sy, int32_t w, int32_t h, uint16_t* buf,
                     int32_t bw, int32_t bh, int32_t dx, int32_t dy, int32_t level) {
    MenuDrawCell(&picture.image, sx, sy, w, h, buf, dx, dy, bw, bh, level);
}

// The record is zeroed only after every buffer is freed; the allocation count keeps running.
void MenuImagesReset() {
    MenuWindowPicturesReset();
    MenuImages& m = g_images;
    MenuImageFree(&m.ListBuffer);
    MenuImageFree(&m.HelpText);
    FreeAll(m.PopupRows, kPopupRowCapacity);
    FreeAll(m.MainMenuRows, kMainMenuRowCount);
    MenuImageFree(&m.MoneyImage);
    MenuImageFree(&m.OwnedCountImage);
    MenuImageFree(&m.QuantityImage);
    MenuLayerFree(&m.ElementGaugeLayer);
    FreeAll(m.SlotRows, kSaveSlotCount);
    FreeAll(m.SettingsHover, kSettingsCellCount);
    FreeAll(m.SettingsValue, kSettingsCellCount);
    m = MenuImages{};
}
