/*
 * Keeps the one menumark.bmp picture in a file-static record and passes its loading, freeing,
 * lookup and cell drawing to the shared loaded-picture helpers.
 */
#include "menu/menu_mark.h"

#include "menu/menu_images.h"

namespace {

MenuLoadedPicture g_mark{"menumark.bmp", {}};

}  // namespace

void LoadMenuMark() { MenuPictureLoad(&g_mark); }
void FreeMenuMark() { MenuPictureFree(&g_mark); }
const ImageRecord* MenuMarkPicture() { return &g_mark.image; }

void DrawMenuMark(int32_t sx, int32_t sy, int32_t w, int32_t h, uint16_t* buf, int32_t bw, int32_t bh, int32_t dx,
                  int32_t dy) {
    // Always drawn at the neutral brightness level, since no level is passed.
    MenuPictureCell(g_mark, sx, sy, w, h, buf, bw, bh, dx, dy);
}

void MenuMarkReset() { MenuPictureFree(&g_mark); }
