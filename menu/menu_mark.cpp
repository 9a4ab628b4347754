#include "menu/menu_mark.h"

#include "menu/menu_images.h"
#include "menu/menu_numbers.h"

namespace {

ImageRecord g_mark{};

}  // namespace

void LoadMenuMark() { PacLoadBmp("grpdata.pac", "menumark.bmp", &g_mark); }
void FreeMenuMark() { FreeImage(&g_mark); }
const ImageRecord* MenuMarkPicture() { return &g_mark; }

void DrawMenuMark(int32_t sx, int32_t sy, int32_t w, int32_t h, uint16_t* buf, int32_t bw, int32_t bh, int32_t dx,
                  int32_t dy) {
    MenuDrawCell(&g_mark, sx, sy, w, h, buf, dx, dy, bw, bh, kMenuNeutralLevel);
}

void MenuMarkReset() {
    FreeImage(&g_mark);
    g_mark = ImageRecord{};
}
