// The camp menu's own pictures in the sample data set (grpdata.pac): the menu
// marks "menumark.bmp" (name plates, small labels and column captions), the
// formation preview's glow "formback.bmp" and cell base "formbase.bmp", the
// formation screen's glow "formbk2.bmp" and grid "formbs2.bmp", the
// formation cards' digits and labels "formpara.bmp" and the status screens'
// labels "status.bmp", and the field effects of the camp's heal spell and
// herb ("mag0190.msa", "itm000.msa"). Plates, diamonds, rings, sparks,
// gradients and block capitals: our own shapes throughout.
#include <cmath>
#include <string>

#include "tools/mksample/draw.h"
#include "tools/mksample/sample.h"

namespace {

// ---- "menumark.bmp" ------------------------------------------------------------------------

enum : uint8_t {
    MM_INK = 1,
    MM_RIM = 2,
    MM_PLATE = 3,      // 3-10: the name plate's gradient
    MM_PLATE_LIT = 11, // 11-18: the previewed card's plate
    MM_TRAY = 19,
    MM_TRAY_RIM = 20,
    MM_GOLD = 21,
    MM_INK_DARK = 22,
};

// A plate w x h at (x, y) with a vertical gradient of eight entries from
// `first`, a rim and rounded ends.
void GradientPlate(BmpPicture& p, int x, int y, int w, int h, uint8_t first) {
    for (int j = 1; j < h - 1; ++j) {
        const int inset = j == 1 || j == h - 2 ? 2 : 1;
        DrawFillRect(p, x + inset, y + j, w - 2 * inset, 1, static_cast<uint8_t>(first + (j - 1) * 8 / (h - 2)));
    }
    DrawFillRect(p, x + 2, y, w - 4, 1, MM_RIM);
    DrawFillRect(p, x + 2, y + h - 1, w - 4, 1, MM_RIM);
    DrawFillRect(p, x, y + 2, 1, h - 4, MM_RIM);
    DrawFillRect(p, x + w - 1, y + 2, 1, h - 4, MM_RIM);
}

// Layout (see menu/menu_mark.h): row 0 small labels, row 16 the name plate
// and its level end, row 32 the 48x16 column captions, row 48 the previewed
// card's plate.
BmpPicture MenuMarkPicture() {
    std::vector<BmpRgb> pal(32, BmpRgb{0, 0, 0});
    pal[MM_INK] = {248, 244, 224};
    pal[MM_RIM] = {24, 20, 48};
    for (int i = 0; i < 8; ++i) {
        pal[MM_PLATE + i] = DrawMix({96, 120, 200}, {32, 40, 96}, i / 7.0);
        pal[MM_PLATE_LIT + i] = DrawMix({248, 208, 104}, {144, 88, 24}, i / 7.0);
    }
    pal[MM_TRAY] = {20, 24, 48};
    pal[MM_TRAY_RIM] = {88, 96, 152};
    pal[MM_GOLD] = {232, 192, 72};
    pal[MM_INK_DARK] = {40, 24, 8};
    BmpPicture p = BmpMakePicture(256, 64, pal);
    // Row 0: "LV" beside the level, the emblem under the name, the tray under
    // the condition marks and its two end cells.
    DrawText5x7(p, 2, 5, "LV", MM_GOLD);
    DrawEllipse(p, 32, 8, 7, 6, MM_GOLD);
    DrawEllipse(p, 32, 8, 4, 3, MM_RIM);
    DrawFillRect(p, 18, 7, 28, 2, MM_GOLD);
    for (const int x : {48, 160, 240}) {
        const int w = x == 48 ? 48 : 16;
        DrawFillRect(p, x, 2, w, 12, MM_TRAY_RIM);
        DrawFillRect(p, x + 1, 3, w - 2, 10, MM_TRAY);
    }
    // Row 16: the name plate and the level end.
    GradientPlate(p, 0, 16, 128, 16, MM_PLATE);
    GradientPlate(p, 128, 16, 56, 16, MM_PLATE);
    // Row 32: column captions (name of a spell, of a technique, SP, MP, level).
    const char* kCaptions[5] = {"NAME", "NAME", "SP", "MP", "LV"};
    for (int i = 0; i < 5; ++i) {
        const int x = 48 * i, textW = static_cast<int>(std::string(kCaptions[i]).size()) * 6 - 1;
        DrawFillRect(p, x + 1, 46, 46, 1, MM_TRAY_RIM);
        DrawText5x7(p, x + (48 - textW) / 2, 36, kCaptions[i], MM_INK);
    }
    // Row 48: the plate of a member about to be placed.
    GradientPlate(p, 0, 48, 128, 16, MM_PLATE_LIT);
    return p;
}

// ---- The formation grids --------------------------------------------------------------------

enum : uint8_t {
    FG_EDGE = 1,
    FG_FRONT = 2,  // 2-5: the front row's tile shades
    FG_BACK = 6,   // 6-9: the back row's
    FG_LINE = 10,
};

std::vector<BmpRgb> GridPalette() {
    std::vector<BmpRgb> pal(16, BmpRgb{0, 0, 0});
    pal[FG_EDGE] = {232, 216, 160};
    for (int i = 0; i < 4; ++i) {
        pal[FG_FRONT + i] = DrawMix({120, 96, 56}, {72, 56, 32}, i / 3.0);
        pal[FG_BACK + i] = DrawMix({72, 88, 120}, {40, 48, 80}, i / 3.0);
    }
    pal[FG_LINE] = {24, 20, 16};
    return pal;
}

// A flat diamond tile centred at (cx, cy) with half-diagonals (hx, hy),
// shaded from its top corner down, with a light rim.
void Tile(BmpPicture& p, int cx, int cy, int hx, int hy, uint8_t first) {
    for (int y = -hy; y <= hy; ++y) {
        const int half = hx * (hy - std::abs(y)) / hy;
        for (int x = -half; x <= half; ++x) {
            const bool rim = std::abs(x) >= half - 1 || std::abs(y) == hy;
            const int shade = (y + hy) * 4 / (2 * hy + 1);
            DrawPut(p, cx + x, cy + y, rim ? static_cast<uint8_t>(FG_EDGE) : static_cast<uint8_t>(first + shade));
        }
    }
}

// Two rows of three cells: the first row at `front`, each next cell `along`
// further, the second row `across` from the first.
BmpPicture GridPicture(int w, int h, int frontX, int frontY, int stepX, int stepY, int hx, int hy) {
    BmpPicture p = BmpMakePicture(w, h, GridPalette());
    for (int row = 1; row >= 0; --row)
        for (int k = 0; k < 3; ++k)
            Tile(p, frontX + stepX * k + stepX * row, frontY - stepY * k + stepY * row, hx, hy,
                 row == 0 ? FG_FRONT : FG_BACK);
    // A dark line under each row, so that the rows read apart.
    for (int row = 0; row < 2; ++row)
        DrawLine(p, frontX - hx + stepX * row, frontY + hy + 2 + stepY * row, frontX + 2 * stepX + hx + stepX * row,
                 frontY - 2 * stepY + hy + 2 + stepY * row, FG_LINE);
    return p;
}

// A glow added under a grid: rings of a faint blue light around (cx, cy).
BmpPicture GlowPicture(int w, int h, double cx, double cy, double radius) {
    std::vector<BmpRgb> pal(32, BmpRgb{0, 0, 0});
    for (int i = 1; i < 32; ++i) pal[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i * 2),
                                           static_cast<uint8_t>(i * 3)};
    BmpPicture p = BmpMakePicture(w, h, pal);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot((x - cx) / 2.0, y - cy) / radius;
            const double ring = 0.5 + 0.5 * std::cos(d * 6 * kSamplePi);
            const int level = static_cast<int>((1.0 - (d > 1 ? 1 : d)) * (20 + 11 * ring));
            DrawPut(p, x, y, static_cast<uint8_t>(level < 0 ? 0 : level > 31 ? 31 : level));
        }
    return p;
}

// ---- "formpara.bmp" ------------------------------------------------------------------------

// 8x8 digits 0-9 at (8d, 8 row) in four colours (rows 0-3); the stat labels
// 24x8 at (0, 40) ATK, (24, 40) DEF, (0, 56) AGI, (24, 56) SKL; the gauge
// labels 16x8 at (16, 64) HP, (32, 64) MP, (48, 64) SP; the separator 8x8 at
// (64, 64).
BmpPicture CardPartsPicture() {
    BmpPicture p = BmpMakePicture(128, 72, {{0, 0, 0}, {248, 248, 240}, {248, 216, 96}, {248, 120, 96},
                                            {136, 240, 152}, {160, 200, 255}, {16, 16, 24}});
    for (int row = 0; row < 4; ++row)
        for (int d = 0; d < 10; ++d) {
            const char digit[2] = {static_cast<char>('0' + d), 0};
            DrawText5x7(p, 8 * d + 1, 8 * row, digit, static_cast<uint8_t>(1 + row));
        }
    const struct {
        int x, y;
        const char* text;
    } kLabels[] = {{0, 40, "ATK"}, {24, 40, "DEF"}, {0, 56, "AGI"}, {24, 56, "SKL"},
                   {16, 64, "HP"}, {32, 64, "MP"},  {48, 64, "SP"}};
    for (const auto& l : kLabels) DrawText5x7(p, l.x + 1, l.y, l.text, 5);
    DrawLine(p, 70, 64, 66, 71, 1);
    return p;
}

// ---- "status.bmp" --------------------------------------------------------------------------

// The status screens' labels, 256x96: 32x16 stat labels at (32, 32) STR,
// (32, 56) VIT (toughness), (32, 80) AGI and (0, 80) SKL; 32x24 plates at
// (0, 24) ATK and (0, 48) DEF; at x 104: (104, 0) 64x16 NEXT LV, (104, 16)
// 32x16 EXP, (104, 32) 96x16 POINTS (element points), (104, 48) 24x16 LV
// (weapon and armour grade), (104, 80) 32x16 PWR.
BmpPicture StatusLabelPicture() {
    enum : uint8_t { SL_INK = 1, SL_EDGE = 2, SL_PLATE = 3, SL_RIM = 4, SL_GOLD = 5 };
    BmpPicture p = BmpMakePicture(256, 96, {{0, 0, 0}, {240, 240, 232}, {16, 16, 32}, {72, 56, 120}, {200, 176, 96},
                                            {248, 208, 80}});
    struct Label {
        int x, y, w, h;
        const char* text;
        bool plate;
    };
    const Label labels[] = {
        {32, 32, 32, 16, "STR", false}, {32, 56, 32, 16, "VIT", false}, {32, 80, 32, 16, "AGI", false},
        {0, 80, 32, 16, "SKL", false},  {0, 24, 32, 24, "ATK", true},   {0, 48, 32, 24, "DEF", true},
        {104, 0, 64, 16, "NEXT LV", false}, {104, 16, 32, 16, "EXP", false}, {104, 32, 96, 16, "POINTS", false},
        {104, 48, 24, 16, "LV", false},     {104, 80, 32, 16, "PWR", false},
    };
    for (const Label& l : labels) {
        const int textW = static_cast<int>(std::string(l.text).size()) * 6 - 1;
        if (l.plate) {
            DrawFillRect(p, l.x + 1, l.y + 2, l.w - 2, l.h - 4, SL_RIM);
            DrawFillRect(p, l.x + 2, l.y + 3, l.w - 4, l.h - 6, SL_PLATE);
        }
        DrawText5x7(p, l.x + (l.w - textW) / 2, l.y + (l.h - 7) / 2, l.text, l.plate ? SL_GOLD : SL_INK);
        if (!l.plate) DrawOutline(p, l.x, l.y, l.w, l.h, SL_EDGE);
    }
    return p;
}

// ---- The field effects of the camp menu ----------------------------------------------------

// An effect over a member on the target screen: six 48x64 frames (hot spot
// at the bottom middle, where the member stands) of a ring widening at the
// feet and sparks rising, in one hue; each shown 3 frames, then the
// animation ends. Sequence `sequence` plays it (the others show its first
// frame once), so the file serves the sequence its table names.
void CampEffect(std::vector<PacWriterEntry>& out, const std::string& name, BmpRgb hue, int sequence) {
    enum : uint8_t { FX_RING = 1, FX_SPARK = 2, FX_CORE = 3, FX_DIM = 4 };
    std::vector<BmpRgb> pal(8, BmpRgb{0, 0, 0});
    pal[FX_RING] = DrawMix(hue, {255, 255, 255}, 0.3);
    pal[FX_SPARK] = DrawMix(hue, {255, 255, 255}, 0.6);
    pal[FX_CORE] = {255, 255, 240};
    pal[FX_DIM] = DrawMix(hue, {0, 0, 0}, 0.4);
    constexpr int kFrames = 6, kW = 48, kH = 64;
    BmpPicture p = BmpMakePicture(kW * kFrames, kH, pal);
    MsaWriterFile file;
    for (int k = 0; k < kFrames; ++k) {
        const int x = kW * k;
        const double r = 6 + 3.5 * k;
        DrawEllipse(p, x + 23.5, kH - 8, r, r / 3, FX_DIM);
        DrawEllipse(p, x + 23.5, kH - 8, r - 2, r / 3 - 1, 0);
        for (int j = 0; j < 5; ++j) {
            const int sx = x + 8 + 8 * j, sy = kH - 12 - ((7 * j + 9 * k) % 40);
            DrawFillRect(p, sx, sy - 2, 1, 5, FX_SPARK);
            DrawFillRect(p, sx - 2, sy, 5, 1, FX_SPARK);
            DrawPut(p, sx, sy, FX_CORE);
        }
        DrawOutline(p, x, 0, kW, kH, FX_RING);
        file.groups.push_back({MsaCell(x, 0, kW, kH, kW / 2, kH - 4)});
    }
    for (int s = 0; s <= sequence; ++s) {
        std::vector<MsaWriterCommand> seq;
        for (int k = 0; k < (s == sequence ? kFrames : 1); ++k) seq.push_back(MsaShow(static_cast<uint16_t>(k), 3));
        // The lead-in sequences end on their frame, so that one held there
        // (the battle heal's first sequence) reports its end; the last stops.
        if (s == sequence) seq.push_back(MsaStop());
        file.sequences.push_back(seq);
    }
    AddEntries(out, name + ".msa", name + ".bmp", p, file);
}

}  // namespace

std::vector<PacWriterEntry> SampleCampEffectEntries() {
    std::vector<PacWriterEntry> out;
    CampEffect(out, "mag0190", {255, 232, 128}, 1);  // the healing spell
    CampEffect(out, "itm000", {96, 224, 96}, 0);     // the herb
    return out;
}

std::vector<PacWriterEntry> SampleCampEntries() {
    // The preview's cells, in its picture: cell 0 at (96, 192), each next
    // cell of a row (32, -16) further, the second row (32, 16) from the
    // first. The screen's grid: cell 0 at (96, 136), steps of (48, -24) and
    // (48, 24).
    return {
        {"menumark.bmp", BmpBuild(MenuMarkPicture()), true},
        {"formback.bmp", BmpBuild(GlowPicture(256, 256, 144, 184, 72)), true},
        {"formbase.bmp", BmpBuild(GridPicture(256, 256, 96, 192, 32, 16, 17, 9)), true},
        {"formbk2.bmp", BmpBuild(GlowPicture(768, 768, 352, 424, 160)), true},
        {"formbs2.bmp", BmpBuild(GridPicture(320, 192, 96, 136, 48, 24, 25, 13)), true},
        {"formpara.bmp", BmpBuild(CardPartsPicture()), false},
        {"status.bmp", BmpBuild(StatusLabelPicture()), false},
    };
}
