// The sprite animations of the sample data set (grpdata.pac): the party
// members' field figures ("C_N%02d0.msa"), small
// world-map figures ("C_M%02d0.msa") and battle figures ("C_B%02d0.msa",
// "C_T%02d00j.msa"), the NPC figures the map scripts load, the condition
// marks, the treasure chest, the emotion balloons and the two pointer sheets.
// Every figure is an outlined body in its character's own hue, so that each
// one is told apart in a screenshot.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/mksample/draw.h"
#include "tools/mksample/sample.h"
#include "tools/msa_writer.h"

namespace {

// Direction steps (0 south, 1 south-west ... 7 south-east).
constexpr int kDirX[8] = {0, -1, -1, -1, 0, 1, 1, 1};
constexpr int kDirY[8] = {1, 1, 0, -1, -1, -1, 0, 1};

// Palette of a figure: 0 transparent, 1 outline, 2 skin, 3 hair, 4 clothes,
// 5 clothes shade, 6 legs, 7 eyes, 8 a light trim.
std::vector<BmpRgb> FigurePalette(double hue) {
    std::vector<BmpRgb> pal(16, BmpRgb{0, 0, 0});
    pal[1] = {16, 12, 24};
    pal[2] = {248, 208, 176};
    pal[3] = DrawMix(DrawHue(hue + 0.5, 0.35), {60, 40, 20}, 0.3);
    pal[4] = DrawHue(hue, 0.5);
    pal[5] = DrawHue(hue, 0.3);
    pal[6] = {56, 48, 72};
    pal[7] = {24, 24, 40};
    pal[8] = DrawMix(DrawHue(hue, 0.5), {255, 255, 255}, 0.6);
    return pal;
}

// One figure in a w x h cell at (ox, oy) facing dir; frame 0 stands, 1 and 2
// are the two walking steps. The feet touch the cell's bottom - 2.
void DrawFigure(BmpPicture& p, int ox, int oy, int w, int h, int dir, int frame) {
    const double cx = ox + w / 2.0;
    const double headR = w * 0.22, headY = oy + h * 0.28;
    const double bodyY = oy + h * 0.58, bodyRx = w * 0.27, bodyRy = h * 0.2;
    const int legTop = static_cast<int>(bodyY + bodyRy * 0.6), legBottom = oy + h - 3;
    const int stride = frame == 0 ? 0 : frame == 1 ? 2 : -2;
    const int legW = w / 7 + 1;
    // Legs: the walking frames swing them apart along the view.
    DrawFillRect(p, static_cast<int>(cx) - legW - 1 + stride, legTop, legW, legBottom - legTop - (frame == 1 ? 1 : 0), 6);
    DrawFillRect(p, static_cast<int>(cx) + 1 - stride, legTop, legW, legBottom - legTop - (frame == 2 ? 1 : 0), 6);
    DrawEllipse(p, cx, bodyY, bodyRx, bodyRy, 4);
    DrawEllipse(p, cx + kDirX[dir] * 1.5, bodyY + bodyRy * 0.4, bodyRx * 0.8, bodyRy * 0.45, 5);
    DrawFillRect(p, static_cast<int>(cx - bodyRx), static_cast<int>(bodyY - 1), static_cast<int>(2 * bodyRx), 2, 8);
    // Arms swing against the legs.
    DrawFillRect(p, static_cast<int>(cx - bodyRx) - 2, static_cast<int>(bodyY - bodyRy * 0.5) - stride, 3,
                 static_cast<int>(bodyRy), 2);
    DrawFillRect(p, static_cast<int>(cx + bodyRx) - 1, static_cast<int>(bodyY - bodyRy * 0.5) + stride, 3,
                 static_cast<int>(bodyRy), 2);
    // Head: hair covers it from behind, the face shows towards the viewer.
    DrawEllipse(p, cx, headY, headR, headR, dir >= 3 && dir <= 5 ? 3 : 2);
    DrawEllipse(p, cx - kDirX[dir] * headR * 0.3, headY - headR * 0.45, headR * 1.05, headR * 0.6, 3);
    if (kDirY[dir] >= 0 || kDirX[dir] != 0) {
        const double ex = cx + kDirX[dir] * headR * 0.45;
        const int eyeY = static_cast<int>(headY + headR * 0.15);
        if (kDirX[dir] == 0) {
            DrawFillRect(p, static_cast<int>(ex - headR * 0.45), eyeY, 2, 2, 7);
            DrawFillRect(p, static_cast<int>(ex + headR * 0.45) - 1, eyeY, 2, 2, 7);
        } else if (kDirY[dir] >= 0) {
            DrawFillRect(p, static_cast<int>(ex + kDirX[dir] * headR * 0.3), eyeY, 2, 2, 7);
        }
    }
    DrawOutline(p, ox, oy, w, h, 1);
}

// A figure sheet: 8 directions across, frames down.
BmpPicture FigureSheet(int w, int h, int frames, double hue) {
    BmpPicture p = BmpMakePicture(8 * w, frames * h, FigurePalette(hue));
    for (int f = 0; f < frames; ++f)
        for (int d = 0; d < 8; ++d) DrawFigure(p, d * w, f * h, w, h, d, f);
    return p;
}

// A field figure ("C_N%02d%01d.msa"): 32x48 cells; sequences 0-7 stand facing
// 0-7, 8-15 walk, 16 the battle intro's leap (the figure facing south).
void FieldFigure(std::vector<PacWriterEntry>& out, int number, int digit, double hue) {
    constexpr int kW = 32, kH = 48;
    const BmpPicture pic = FigureSheet(kW, kH, 3, hue);
    MsaWriterFile file;
    for (int f = 0; f < 3; ++f)
        for (int d = 0; d < 8; ++d) file.groups.push_back({MsaCell(d * kW, f * kH, kW, kH, kW / 2, kH - 2)});
    for (int d = 0; d < 8; ++d) file.sequences.push_back(Looping({{d, 8}}));
    for (int d = 0; d < 8; ++d) file.sequences.push_back(Looping({{8 + d, 5}, {d, 3}, {16 + d, 5}, {d, 3}}));
    file.sequences.push_back(Looping({{8, 3}, {16, 3}}));
    char name[24];
    std::snprintf(name, sizeof name, "C_N%02d%01d", number, digit);
    AddEntries(out, std::string(name) + ".msa", std::string(name) + ".bmp", pic, file);
}

// The small figure of the camp menu and the world map ("C_M%02d0.msa"):
// 16x24 cells; sequences 0-7 facing, 8-15 the same figure blinking (the
// preview of the next hop).
void SmallFigure(std::vector<PacWriterEntry>& out, int number, double hue) {
    constexpr int kW = 16, kH = 24;
    const BmpPicture pic = FigureSheet(kW, kH, 2, hue);
    MsaWriterFile file;
    for (int f = 0; f < 2; ++f)
        for (int d = 0; d < 8; ++d) file.groups.push_back({MsaCell(d * kW, f * kH, kW, kH, kW / 2, kH - 2)});
    for (int d = 0; d < 8; ++d) file.sequences.push_back(Looping({{d, 8}}));
    for (int d = 0; d < 8; ++d) file.sequences.push_back(Looping({{8 + d, 6}, {d, 6}}));
    char name[24];
    std::snprintf(name, sizeof name, "C_M%02d0", number);
    AddEntries(out, std::string(name) + ".msa", std::string(name) + ".bmp", pic, file);
}

// The battle figure ("C_B%02d0.msa") and the technique figure
// ("C_T%02d00j.msa"): 48x64 cells facing west, sequences 0 standing, 1 and
// 3 stepping, 2 the swing of a blow (played once; it ends on its last
// picture); the reactions to blows, played once and ending on their last
// picture: 4 the leap back of an evasion, 5 and 6 the flinch of a hurt and
// of a heavy hurt, 8 the guard raised, 9 and 10 the flinch behind the guard;
// 7 the guard held, 11-16 standing, 17 lying fallen.
void BattleFigures(std::vector<PacWriterEntry>& out, int number, double hue, bool techniqueCopy = true) {
    constexpr int kW = 48, kH = 64;
    constexpr int kCells = 7;
    enum : int { kFlinch = 4, kGuard = 5, kFallen = 6 };
    BmpPicture pic = BmpMakePicture(kCells * kW, kH, FigurePalette(hue));
    for (int f = 0; f < 4; ++f) {
        DrawFigure(pic, f * kW, 0, kW, kH, 2, f % 3);
        // A blade held out, raised higher on each swing.
        DrawLine(pic, f * kW + 10, 36, f * kW + 2, 36 - 8 * f, 8, 2);
        DrawOutline(pic, f * kW, 0, kW, kH, 1);
    }
    // The flinch: the figure bent back, its blade dropped.
    DrawFigure(pic, kFlinch * kW + 4, 2, kW - 4, kH - 2, 2, 2);
    DrawLine(pic, kFlinch * kW + 14, 44, kFlinch * kW + 6, 56, 8, 2);
    DrawOutline(pic, kFlinch * kW, 0, kW, kH, 1);
    // The guard: a shield held up before the figure.
    DrawFigure(pic, kGuard * kW, 0, kW, kH, 2, 0);
    DrawFillRect(pic, kGuard * kW + 4, 22, 8, 26, 8);
    DrawOutline(pic, kGuard * kW, 0, kW, kH, 1);
    // Fallen: the body lying along the ground, the head to the left.
    DrawEllipse(pic, kFallen * kW + 26, kH - 10, 16, 6, 4);
    DrawEllipse(pic, kFallen * kW + 8, kH - 11, 6, 6, 2);
    DrawEllipse(pic, kFallen * kW + 7, kH - 14, 6, 3, 3);
    DrawOutline(pic, kFallen * kW, 0, kW, kH, 1);
    MsaWriterFile file;
    for (int f = 0; f < kCells; ++f) file.groups.push_back({MsaCell(f * kW, 0, kW, kH, kW / 2, kH - 2)});
    for (int f = 0; f < 4; ++f) file.sequences.push_back(Looping({{f, 8}}));
    file.sequences[2] = {MsaShow(2, 3), MsaShow(3, 6)};
    file.sequences.push_back({MsaShow(1, 3, 10, 0), MsaShow(1, 3, 6, 0), MsaShow(0, 4)});          // 4
    file.sequences.push_back({MsaShow(kFlinch, 4, 4, 0), MsaShow(kFlinch, 4)});                      // 5
    file.sequences.push_back({MsaShow(kFlinch, 6, 8, 0), MsaShow(kFlinch, 6, 4, 0), MsaShow(kFlinch, 4)});  // 6
    file.sequences.push_back(Looping({{kGuard, 8}}));                                                // 7
    file.sequences.push_back({MsaShow(kGuard, 3, 4, 0), MsaShow(kGuard, 5)});                        // 8
    file.sequences.push_back({MsaShow(kGuard, 4, 6, 0), MsaShow(kGuard, 4)});                        // 9
    file.sequences.push_back({MsaShow(kGuard, 6, 8, 0), MsaShow(kGuard, 4, 4, 0), MsaShow(kGuard, 4)});  // 10
    for (int q = 11; q <= 16; ++q) file.sequences.push_back(Looping({{0, 8}}));
    file.sequences.push_back({MsaShow(kFallen, 8)});                                                 // 17
    char name[24];
    std::snprintf(name, sizeof name, "C_B%02d0", number);
    AddEntries(out, std::string(name) + ".msa", std::string(name) + ".bmp", pic, file);
    if (!techniqueCopy) return;
    std::snprintf(name, sizeof name, "C_T%02d00j", number);
    AddEntries(out, std::string(name) + ".msa", std::string(name) + ".bmp", pic, file);
}

// Condition marks "bs.msa", "bs2.msa", "bs3.msa": 16x16 symbols, one
// sequence per mark, each in its own colour.
void MarkFile(std::vector<PacWriterEntry>& out, const char* base, int shape) {
    std::vector<BmpRgb> pal(16, BmpRgb{0, 0, 0});
    pal[1] = {16, 16, 16};
    for (int m = 0; m < 8; ++m) pal[2 + m] = DrawHue(m / 8.0 + shape * 0.07, 0.55);
    BmpPicture pic = BmpMakePicture(8 * 16, 16, pal);
    for (int m = 0; m < 8; ++m) {
        const uint8_t c = static_cast<uint8_t>(2 + m);
        if (shape == 0) DrawEllipse(pic, m * 16 + 8, 8, 5, 5, c);
        if (shape == 1) DrawTriangle(pic, m * 16 + 8, 2, m * 16 + 2, 13, m * 16 + 13, 13, c);
        if (shape == 2) DrawFillRect(pic, m * 16 + 3, 3, 10, 10, c);
        DrawFillRect(pic, m * 16 + 7, 5, 2, 4 + m % 3, 1);
        DrawOutline(pic, m * 16, 0, 16, 16, 1);
    }
    MsaWriterFile file;
    for (int m = 0; m < 8; ++m) file.groups.push_back({MsaCell(m * 16, 0, 16, 16, 8, 16)});
    for (int m = 0; m < 8; ++m) file.sequences.push_back(Looping({{m, 10}}));
    AddEntries(out, std::string(base) + ".msa", std::string(base) + ".bmp", pic, file);
}

// "tres00.msa": the treasure chest, 32x32 cells: closed, lid lifting, open
// with a gleam. Sequence 0 closed, 1 opening (then held open), 2 open.
void ChestFile(std::vector<PacWriterEntry>& out) {
    const std::vector<BmpRgb> pal = {{0, 0, 0},     {24, 12, 4},    {152, 88, 32}, {104, 56, 16},
                                     {232, 192, 64}, {255, 248, 200}, {40, 24, 8}};
    BmpPicture pic = BmpMakePicture(96, 32, pal);
    for (int f = 0; f < 3; ++f) {
        const int x = f * 32;
        DrawFillRect(pic, x + 4, 16, 24, 13, 2);   // box
        DrawFillRect(pic, x + 4, 22, 24, 2, 4);    // gold band
        DrawFillRect(pic, x + 14, 18, 4, 6, 4);    // lock
        if (f == 0) {
            DrawFillRect(pic, x + 4, 9, 24, 7, 3);  // lid shut
            DrawFillRect(pic, x + 4, 12, 24, 2, 4);
        } else {
            const int lift = f == 1 ? 5 : 9;
            DrawFillRect(pic, x + 4, 9 - lift, 24, 5, 3);  // lid up
            DrawFillRect(pic, x + 5, 14, 22, 3, 6);        // dark inside
            if (f == 2) {
                DrawEllipse(pic, x + 16, 13, 5, 3, 5);      // the gleam of the treasure
                DrawFillRect(pic, x + 15, 4, 2, 6, 5);
            }
        }
        DrawOutline(pic, x, 0, 32, 32, 1);
    }
    MsaWriterFile file;
    for (int f = 0; f < 3; ++f) file.groups.push_back({MsaCell(f * 32, 0, 32, 32, 16, 28)});
    file.sequences.push_back(Looping({{0, 8}}));
    file.sequences.push_back({MsaShow(1, 6), MsaLoopStart(0), MsaShow(2, 8), MsaLoopEnd()});
    file.sequences.push_back(Looping({{2, 8}}));
    AddEntries(out, "tres00.msa", "tres00.bmp", pic, file);
}

// "Evmark.msa": emotion balloons, 24x24 bubbles with a symbol. Sequences
// 0-10 show balloon k bobbing; k + 11 is its closing (played once).
void BalloonFile(std::vector<PacWriterEntry>& out) {
    std::vector<BmpRgb> pal = {{0, 0, 0}, {24, 24, 32}, {255, 255, 255}};
    for (int k = 0; k < 11; ++k) pal.push_back(DrawHue(k / 11.0, 0.45));
    BmpPicture pic = BmpMakePicture(12 * 24, 24, pal);
    for (int k = 0; k < 12; ++k) {
        const int x = k * 24;
        if (k == 11) {  // the small puff of a closing balloon
            DrawEllipse(pic, x + 12, 16, 4, 3, 2);
        } else {
            DrawEllipse(pic, x + 12, 10, 10, 8, 2);
            DrawTriangle(pic, x + 9, 16, x + 14, 16, x + 10, 22, 2);
            const uint8_t c = static_cast<uint8_t>(3 + k);
            if (k == 0) {
                DrawFillRect(pic, x + 11, 4, 3, 8, c);  // !
                DrawFillRect(pic, x + 11, 14, 3, 2, c);
            } else if (k == 1) {
                DrawGlyph(pic, x + 8, 4, {" ### ", "#   #", "   # ", "  #  ", "     ", "  #  "}, c, 1, 2);
            } else {
                DrawEllipse(pic, x + 12, 10, 4, 4, c);
            }
        }
        DrawOutline(pic, x, 0, 24, 24, 1);
    }
    MsaWriterFile file;
    for (int k = 0; k < 12; ++k) file.groups.push_back({MsaCell(k * 24, 0, 24, 24, 12, 24)});
    for (int k = 0; k < 11; ++k) {
        std::vector<MsaWriterCommand> seq = {MsaLoopStart(0), MsaShow(static_cast<uint16_t>(k), 8, 0, 0),
                                             MsaShow(static_cast<uint16_t>(k), 8, 0, -2), MsaLoopEnd()};
        file.sequences.push_back(seq);
    }
    for (int k = 0; k < 11; ++k)
        file.sequences.push_back({MsaShow(static_cast<uint16_t>(k), 3), MsaShow(11, 4), MsaStop()});
    AddEntries(out, "Evmark.msa", "Evmark.bmp", pic, file);
}

// An arrow of length len from (cx, cy) pointing in direction d.
void Arrow(BmpPicture& p, int cx, int cy, int d, int len, uint8_t index) {
    const double a = std::atan2(kDirY[d], kDirX[d]);
    const int tx = cx + static_cast<int>(std::lround(std::cos(a) * len / 2));
    const int ty = cy + static_cast<int>(std::lround(std::sin(a) * len / 2));
    const int bx = cx - static_cast<int>(std::lround(std::cos(a) * len / 2));
    const int by = cy - static_cast<int>(std::lround(std::sin(a) * len / 2));
    DrawLine(p, bx, by, tx, ty, index, 3);
    const double s = 5;
    DrawTriangle(p, tx + static_cast<int>(std::cos(a) * 3), ty + static_cast<int>(std::sin(a) * 3),
                 tx + static_cast<int>(std::cos(a + 2.4) * s), ty + static_cast<int>(std::sin(a + 2.4) * s),
                 tx + static_cast<int>(std::cos(a - 2.4) * s), ty + static_cast<int>(std::sin(a - 2.4) * s), index);
}

// "point.bmp": the field pointer sheet. Rows 0-7 (y 24 d) are the walking
// arrows of direction d in six frames at x 0-143 and the running arrows at
// x 144-287; row 9 (y 216) holds the plain pointer's four frames.
BmpPicture FieldPointer() {
    std::vector<BmpRgb> pal = {{0, 0, 0}, {16, 16, 16}, {255, 255, 255}};
    for (int f = 0; f < 6; ++f) pal.push_back(DrawMix({96, 200, 255}, {255, 255, 255}, f / 6.0));  // 3-8
    for (int f = 0; f < 6; ++f) pal.push_back(DrawMix({255, 120, 48}, {255, 240, 160}, f / 6.0));  // 9-14
    BmpPicture p = BmpMakePicture(288, 240, pal);
    for (int d = 0; d < 8; ++d)
        for (int f = 0; f < 6; ++f) {
            const int pulse = f < 3 ? f : 5 - f;
            Arrow(p, f * 24 + 12, d * 24 + 12, d, 12 + 2 * pulse, static_cast<uint8_t>(3 + f));
            DrawOutline(p, f * 24, d * 24, 24, 24, 1);
            Arrow(p, 144 + f * 24 + 12, d * 24 + 12, d, 16 + 2 * pulse, static_cast<uint8_t>(9 + f));
            DrawOutline(p, 144 + f * 24, d * 24, 24, 24, 1);
        }
    for (int f = 0; f < 4; ++f) {
        const int x = f * 24;
        DrawTriangle(p, x + 4, 220, x + 4, 236, x + 15, 231, 2);
        DrawLine(p, x + 9, 232, x + 13 + f % 2, 237 + f % 2, 2, 2);
        DrawOutline(p, x, 216, 24, 24, 1);
    }
    return p;
}

// "curnrm.bmp": the world map's pointer, five 24x24 frames of a gloved hand
// pointing up-left (hot spot at the top-left corner), its cuff glinting.
BmpPicture WorldPointer() {
    std::vector<BmpRgb> pal = {{0, 0, 0}, {16, 16, 24}, {255, 255, 255}, {200, 200, 216}};
    for (int f = 0; f < 5; ++f) pal.push_back(DrawMix({255, 200, 64}, {255, 255, 220}, f / 4.0));
    BmpPicture p = BmpMakePicture(120, 24, pal);
    for (int f = 0; f < 5; ++f) {
        const int x = f * 24;
        DrawTriangle(p, x + 1, 1, x + 1, 16, x + 12, 10, 2);
        DrawLine(p, x + 8, 10, x + 18, 20, 3, 4);
        DrawFillRect(p, x + 15, 17, 6, 4, static_cast<uint8_t>(4 + f));
        DrawOutline(p, x, 0, 24, 24, 1);
    }
    return p;
}

}  // namespace

void SampleBattleFigure(std::vector<PacWriterEntry>& out, int number, double hue) {
    BattleFigures(out, number, hue, false);
}

void SampleFieldFigures(std::vector<PacWriterEntry>& out, int number, double hue) {
    FieldFigure(out, number, 0, hue);
    SmallFigure(out, number, hue);
}

void SampleSmallFigure(std::vector<PacWriterEntry>& out, int number, double hue) { SmallFigure(out, number, hue); }

// The characters of the new game (0 and 2) and the two NPC figures of the
// sample maps (5 the village chief, 6 the guard), each in its own hue.
std::vector<PacWriterEntry> SampleSpriteEntries() {
    std::vector<PacWriterEntry> out;
    struct Character {
        int number;
        double hue;
    };
    for (const Character& c : {Character{0, 0.62}, Character{2, 0.0}}) {
        FieldFigure(out, c.number, 0, c.hue);
        SmallFigure(out, c.number, c.hue);
        BattleFigures(out, c.number, c.hue);
    }
    FieldFigure(out, 5, 0, 0.33);
    FieldFigure(out, 6, 0, 0.1);
    MarkFile(out, "bs", 0);
    MarkFile(out, "bs2", 1);
    MarkFile(out, "bs3", 2);
    ChestFile(out);
    BalloonFile(out);
    out.push_back({"point.bmp", BmpBuild(FieldPointer()), true});
    out.push_back({"curnrm.bmp", BmpBuild(WorldPointer()), false});
    return out;
}
