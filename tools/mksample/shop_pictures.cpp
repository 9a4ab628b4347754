// The shops' pictures in the sample data set (grpdata.pac): the shop bar's
// strip "shopbar.bmp" (a 200x10 gradient groove under the counts) and the
// quantity window's buttons "shop.msa" with "shopbtn.bmp": +1, -1, +10,
// -10, MAX, =1 (40x34) and OK (40x69), each plain (sequences 0-6) and lit
// (sequences 9-15). Our own grooves, plates and block marks.
#include <string>

#include "tools/mksample/draw.h"
#include "tools/mksample/sample.h"

namespace {

enum : uint8_t {
    SB_DARK = 1,   // 1-8: the groove's gradient
    BT_RIM = 9,
    BT_FACE = 10,  // 10-13: the plain face
    BT_LIT = 14,   // 14-17: the lit face
    BT_INK = 18,
    BT_INK_LIT = 19,
};

std::vector<BmpRgb> ShopPalette() {
    std::vector<BmpRgb> pal(32, BmpRgb{0, 0, 0});
    for (int i = 0; i < 8; ++i) pal[SB_DARK + i] = DrawMix({40, 48, 96}, {152, 176, 240}, i / 7.0);
    pal[BT_RIM] = {16, 16, 40};
    for (int i = 0; i < 4; ++i) {
        pal[BT_FACE + i] = DrawMix({88, 96, 160}, {40, 44, 88}, i / 3.0);
        pal[BT_LIT + i] = DrawMix({248, 216, 120}, {176, 120, 40}, i / 3.0);
    }
    pal[BT_INK] = {240, 240, 248};
    pal[BT_INK_LIT] = {48, 24, 8};
    return pal;
}

BmpPicture BarPicture() {
    BmpPicture p = BmpMakePicture(200, 10, ShopPalette());
    for (int y = 0; y < 10; ++y) {
        const int level = y < 5 ? y : 9 - y;
        DrawFillRect(p, 1, y, 198, 1, static_cast<uint8_t>(SB_DARK + level + (y > 1 && y < 8 ? 3 : 0)));
    }
    return p;
}

// The marks of the buttons, drawn centred on (cx, cy): a plus, a minus, an
// equals sign, digits and letters.
void Plus(BmpPicture& p, int x, int y, uint8_t ink) {
    DrawFillRect(p, x, y + 3, 7, 1, ink);
    DrawFillRect(p, x + 3, y, 1, 7, ink);
}
void Minus(BmpPicture& p, int x, int y, uint8_t ink) { DrawFillRect(p, x, y + 3, 7, 1, ink); }
void Equals(BmpPicture& p, int x, int y, uint8_t ink) {
    DrawFillRect(p, x, y + 1, 7, 1, ink);
    DrawFillRect(p, x, y + 5, 7, 1, ink);
}

struct Button {
    int h;
    void (*sign)(BmpPicture&, int, int, uint8_t);
    const char* text;
};
constexpr Button kButtons[7] = {
    {34, Plus, "1"}, {34, Minus, "1"}, {34, Plus, "10"}, {34, Minus, "10"},
    {34, nullptr, "MAX"}, {34, Equals, "1"}, {69, nullptr, "OK"},
};
constexpr int kButtonW = 40, kLitOffset = 9;

void DrawButton(BmpPicture& p, int x, const Button& b, bool lit) {
    const uint8_t face = lit ? BT_LIT : BT_FACE, ink = lit ? BT_INK_LIT : BT_INK;
    for (int j = 1; j < b.h - 1; ++j) DrawFillRect(p, x + 1, j, kButtonW - 2, 1, static_cast<uint8_t>(face + j * 4 / b.h));
    DrawOutline(p, x, 0, kButtonW, b.h, BT_RIM);
    const int textW = static_cast<int>(std::string(b.text).size()) * 6 - 1;
    const int markW = textW + (b.sign ? 9 : 0);
    int tx = x + (kButtonW - markW) / 2;
    const int ty = (b.h - 7) / 2;
    if (b.sign) {
        b.sign(p, tx, ty, ink);
        tx += 9;
    }
    DrawText5x7(p, tx, ty, b.text, ink);
}

void ButtonEntries(std::vector<PacWriterEntry>& out) {
    BmpPicture p = BmpMakePicture(kButtonW * 14, 69, ShopPalette());
    MsaWriterFile file;
    for (int lit = 0; lit < 2; ++lit)
        for (int n = 0; n < 7; ++n) {
            const int x = kButtonW * (7 * lit + n);
            DrawButton(p, x, kButtons[n], lit != 0);
            file.groups.push_back({MsaCell(x, 0, kButtonW, kButtons[n].h, 0, 0)});
        }
    // Sequences 0-6 plain, 7 and 8 unused (the plain +1), 9-15 lit.
    for (int s = 0; s < 16; ++s) {
        const int group = s < 7 ? s : s < kLitOffset ? 0 : 7 + (s - kLitOffset);
        file.sequences.push_back(Looping({{group, 8}}));
    }
    AddEntries(out, "shop.msa", "shopbtn.bmp", p, file);
}

}  // namespace

std::vector<PacWriterEntry> SampleShopEntries() {
    std::vector<PacWriterEntry> out = {{"shopbar.bmp", BmpBuild(BarPicture()), false}};
    ButtonEntries(out);
    return out;
}
