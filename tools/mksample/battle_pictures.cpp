// The battle's pictures and animations of the sample data set (grpdata.pac):
// the banner "visu_fgt.bmp", the automatic-battle caption "mojiauto.bmp", the
// enemy gauge frames "egage.bmp", the hit sparks "bhit00.msa"-"bhit11.msa",
// the pop-up digits, labels and markers "damage.msa", the command marks
// "btlmark.msa", the game-over picture "gameover.bmp", the event picture
// "mef11013.bmp", the files of monster 0 (a slime, graphics kind 1:
// "mnst0150.msa" and "mnst0151.msa") and of the cave's monsters 5, 6 and 7
// (two rats and a fluff ball, graphics kind 0: "mnst0040.msa" to
// "mnst0062.msa").
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/mksample/draw.h"
#include "tools/mksample/sample.h"
#include "tools/msa_writer.h"

namespace {

// A palette whose entries first..first + n - 1 run from a to b.
void Ramp(std::vector<BmpRgb>& pal, int first, int n, BmpRgb a, BmpRgb b) {
    for (int i = 0; i < n; ++i) pal[first + i] = DrawMix(a, b, n > 1 ? i / double(n - 1) : 0.0);
}

// The banner: a band fading out at both ends with "BATTLE" in block capitals.
BmpPicture Banner() {
    constexpr int kW = 400, kH = 72;
    std::vector<BmpRgb> pal(256, BmpRgb{0, 0, 0});
    Ramp(pal, 1, 32, {24, 8, 40}, {120, 48, 200});
    pal[40] = {255, 244, 216};
    pal[41] = {96, 40, 16};
    BmpPicture p = BmpMakePicture(kW, kH, pal);
    for (int y = 8; y < kH - 8; ++y)
        for (int x = 0; x < kW; ++x) {
            const double edge = std::min(x, kW - 1 - x) / 60.0, across = 1.0 - std::abs(y - kH / 2) / (kH / 2.0 - 8);
            const int v = static_cast<int>(31 * std::min(1.0, edge) * across);
            if (v > 0) DrawPut(p, x, y, static_cast<uint8_t>(1 + v));
        }
    DrawText5x7(p, kW / 2 - 3 * 36 + 4, kH / 2 - 14, "BATTLE", 40, 6);
    DrawOutline(p, 0, 0, kW, kH, 41);
    return p;
}

// The caption of the automatic battle: "AUTO" on a dark plate.
BmpPicture AutoCaption() {
    std::vector<BmpRgb> pal(16, BmpRgb{0, 0, 0});
    pal[1] = {40, 40, 72};
    pal[2] = {255, 255, 255};
    BmpPicture p = BmpMakePicture(96, 24, pal);
    DrawFillRect(p, 2, 2, 92, 20, 1);
    DrawText5x7(p, 12, 5, "AUTO", 2, 2);
    return p;
}

// The gauge frames: one 16-row strip per enemy slot. The frame is drawn in
// colour 10 + e (set every frame from the HP level), the empty bar dark.
// Colours: 16-31 the low-HP blink, 80-175 six shades (rows) x 16 HP levels,
// 176-191 the frame colour by HP level.
BmpPicture GaugeFrames() {
    std::vector<BmpRgb> pal(256, BmpRgb{0, 0, 0});
    pal[1] = {8, 8, 16};
    pal[2] = {24, 20, 40};
    for (int i = 0; i < 6; ++i) pal[10 + i] = {200, 200, 200};
    for (int i = 0; i < 16; ++i) pal[16 + i] = DrawMix({255, 32, 16}, {255, 224, 64}, (i < 8 ? i : 15 - i) / 7.0);
    for (int row = 0; row < 6; ++row) {
        const double shade = 1.0 - row * 0.12;
        for (int level = 0; level < 16; ++level) {
            const BmpRgb c = DrawMix({64, 232, 96}, {240, 48, 32}, level / 15.0);
            pal[80 + 16 * row + level] = {static_cast<uint8_t>(c.r * shade), static_cast<uint8_t>(c.g * shade),
                                          static_cast<uint8_t>(c.b * shade)};
        }
    }
    for (int level = 0; level < 16; ++level) pal[176 + level] = DrawMix({120, 224, 255}, {255, 96, 64}, level / 15.0);
    BmpPicture p = BmpMakePicture(104, 96, pal);
    for (int e = 0; e < 6; ++e) {
        const int top = 16 * e;
        const uint8_t frame = static_cast<uint8_t>(10 + e);
        // The empty bar behind the slanted bar of rows 2-13.
        for (int row = 2; row <= 13; ++row) DrawFillRect(p, 5 - (row - 2) / 2, top + row, 96, 1, 2);
        DrawFillRect(p, 0, top + 14, 102, 1, frame);
        DrawLine(p, 101, top + 2, 96, top + 14, frame);
        DrawLine(p, 6, top + 2, 101, top + 2, 1);
    }
    return p;
}

// A hit spark: a star of rays growing over four frames, hue by kind.
void HitSpark(std::vector<PacWriterEntry>& out, int kind) {
    constexpr int kS = 48;
    std::vector<BmpRgb> pal(8, BmpRgb{0, 0, 0});
    pal[1] = DrawHue(kind / 12.0, 0.55);
    pal[2] = DrawMix(DrawHue(kind / 12.0, 0.6), {255, 255, 255}, 0.7);
    BmpPicture p = BmpMakePicture(4 * kS, kS, pal);
    for (int f = 0; f < 4; ++f) {
        const int cx = f * kS + kS / 2, cy = kS / 2, r = 6 + 5 * f;
        for (int a = 0; a < 8; ++a) {
            const double t = a * kSamplePi / 4 + kind * 0.2;
            DrawLine(p, cx, cy, cx + static_cast<int>(r * std::cos(t)), cy + static_cast<int>(r * std::sin(t)), 1, 2);
        }
        DrawEllipse(p, cx, cy, 6 - f, 6 - f, 2);
    }
    MsaWriterFile file;
    for (int f = 0; f < 4; ++f) file.groups.push_back({MsaCell(f * kS, 0, kS, kS, kS / 2, kS / 2)});
    file.sequences.push_back({MsaShow(0, 2), MsaShow(1, 2), MsaShow(2, 2), MsaShow(3, 2), MsaStop()});
    char msa[24], bmp[24];
    std::snprintf(msa, sizeof msa, "bhit%02d.msa", kind);
    std::snprintf(bmp, sizeof bmp, "bhit%02d.bmp", kind);
    AddEntries(out, msa, bmp, p, file);
}

// The pop-up glyphs: sixteen digit sets (sequences 10v + d, each set a hue
// of its own), the money and experience digits (160 + d, 170 + d), their
// labels "G" and "EXP" (180, 181) and the markers (182 + t): 0 "LV UP", 1 a
// star, 2 "GUARD", 3 "MISS", 4 a cross, 5 "NULL", 6 a ring, 7 "BREAK", 8
// "GONE". Every glyph is one cell with its hot spot at its bottom centre.
void DamageGlyphs(std::vector<PacWriterEntry>& out) {
    constexpr int kSets = 18, kDigitW = 12, kDigitH = 16, kMarkerW = 40, kMarkers = 9;
    constexpr int kMarkerTop = kSets * kDigitH;
    std::vector<BmpRgb> pal(40, BmpRgb{0, 0, 0});
    pal[1] = {24, 12, 8};
    pal[2] = {255, 200, 64};
    for (int v = 0; v < 16; ++v) pal[8 + v] = DrawMix(DrawHue(v / 16.0, 0.6), {255, 255, 255}, 0.35);
    pal[24] = {255, 232, 96};   // money
    pal[25] = {128, 232, 255};  // experience
    BmpPicture p = BmpMakePicture(10 * kDigitW + 2 * 24, kMarkerTop + kMarkers * kDigitH, pal);
    for (int set = 0; set < kSets; ++set)
        for (int d = 0; d < 10; ++d) {
            const char digit[2] = {static_cast<char>('0' + d), 0};
            DrawText5x7(p, d * kDigitW + 1, set * kDigitH + 1, digit, static_cast<uint8_t>(8 + set), 2);
            DrawOutline(p, d * kDigitW, set * kDigitH, kDigitW, kDigitH, 1);
        }
    // The labels beside the money and experience rows.
    DrawText5x7(p, 10 * kDigitW + 8, 16 * kDigitH + 4, "G", 24, 1);
    DrawText5x7(p, 10 * kDigitW + 4, 17 * kDigitH + 4, "EXP", 25, 1);
    const char* const kMarkerText[kMarkers] = {"LV UP", "", "GUARD", "MISS", "", "NULL", "", "BREAK", "GONE"};
    for (int m = 0; m < kMarkers; ++m) {
        const int y = kMarkerTop + m * kDigitH;
        if (m == 1) DrawTriangle(p, 20, y + 1, 8, y + 14, 32, y + 14, 2);
        if (m == 4) DrawLine(p, 10, y + 2, 30, y + 14, 2, 3);
        if (m == 6) DrawEllipse(p, 20, y + 8, 7, 7, 2);
        DrawText5x7(p, 3, y + 4, kMarkerText[m], 2, 1);
        DrawOutline(p, 0, y, kMarkerW, kDigitH, 1);
    }
    MsaWriterFile file;
    for (int set = 0; set < kSets; ++set)
        for (int d = 0; d < 10; ++d)
            file.groups.push_back({MsaCell(d * kDigitW, set * kDigitH, kDigitW, kDigitH, kDigitW / 2, kDigitH)});
    file.groups.push_back({MsaCell(10 * kDigitW, 16 * kDigitH, 24, kDigitH, 12, kDigitH)});
    file.groups.push_back({MsaCell(10 * kDigitW, 17 * kDigitH, 24, kDigitH, 12, kDigitH)});
    for (int m = 0; m < kMarkers; ++m)
        file.groups.push_back({MsaCell(0, kMarkerTop + m * kDigitH, kMarkerW, kDigitH, kMarkerW / 2, kDigitH)});
    for (size_t g = 0; g < file.groups.size(); ++g) file.sequences.push_back(Looping({{static_cast<int>(g), 8}}));
    AddEntries(out, "damage.msa", "damage.bmp", p, file);
}

// The marks of the entered commands: attack, spell, technique, item, guard.
void CommandMarks(std::vector<PacWriterEntry>& out) {
    std::vector<BmpRgb> pal(8, BmpRgb{0, 0, 0});
    pal[1] = {16, 16, 24};
    for (int m = 0; m < 5; ++m) pal[2 + m] = DrawHue(m / 5.0, 0.55);
    BmpPicture p = BmpMakePicture(5 * 16, 16, pal);
    for (int m = 0; m < 5; ++m) {
        DrawEllipse(p, m * 16 + 8, 8, 6, 6, static_cast<uint8_t>(2 + m));
        const char letter[2] = {"ASTIG"[m], 0};
        DrawText5x7(p, m * 16 + 6, 4, letter, 1, 1);
        DrawOutline(p, m * 16, 0, 16, 16, 1);
    }
    MsaWriterFile file;
    for (int m = 0; m < 5; ++m) file.groups.push_back({MsaCell(m * 16, 0, 16, 16, 8, 16)});
    for (int m = 0; m < 5; ++m) file.sequences.push_back(Looping({{m, 12}}));
    AddEntries(out, "btlmark.msa", "btlmark.bmp", p, file);
}

// The game-over picture: a dark red vault with "GAME OVER".
BmpPicture GameOver() {
    std::vector<BmpRgb> pal(256, BmpRgb{0, 0, 0});
    Ramp(pal, 1, 64, {8, 0, 0}, {112, 16, 24});
    pal[100] = {240, 224, 208};
    BmpPicture p = BmpMakePicture(640, 480, pal);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const double d = std::hypot((x - 320) / 400.0, (y - 220) / 300.0);
            DrawPut(p, x, y, static_cast<uint8_t>(1 + std::min(63, static_cast<int>(63 * std::max(0.0, 1.0 - d)))));
        }
    DrawText5x7(p, 320 - 9 * 24 + 12, 200, "GAME OVER", 100, 8);
    return p;
}

// The event picture: a flame of light in rings of colour, 128 x 160.
BmpPicture EventPicture() {
    std::vector<BmpRgb> pal(256, BmpRgb{0, 0, 0});
    Ramp(pal, 1, 48, {255, 248, 208}, {96, 32, 160});
    BmpPicture p = BmpMakePicture(128, 160, pal);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 128; ++x) {
            const double d = std::hypot((x - 64) / 60.0, (y - 96) / 70.0) + (160 - y) / 400.0;
            if (d < 1.0) DrawPut(p, x, y, static_cast<uint8_t>(1 + std::min(47, static_cast<int>(48 * d))));
        }
    return p;
}

// A monster's own files, "mnst<gfx>0.msa" ... : the body (four pictures of
// w x h: sequence 7 stands, 15 hops toward its target and back, 23 winces
// and ends on its last picture, so that a list waiting for it goes on; every
// other sequence stands too), the attack file (three pictures: sequence 7
// the attack pose, played once and held on its last picture; the others
// show the first) and, for graphics kind 0, a third file (three pictures:
// sequence 7 played once and held).
struct MonsterPictures {
    int gfx;
    int w, h;
    BmpPicture body, attack;
    const BmpPicture* third;  // null for kind 1
};

void AddMonsterFiles(std::vector<PacWriterEntry>& out, const MonsterPictures& m) {
    auto name = [&m](int file, const char* ext) {
        char n[24];
        std::snprintf(n, sizeof n, "mnst%03d%d.%s", m.gfx, file, ext);
        return std::string(n);
    };
    auto strip = [&m](int pictures, int hotY) {
        MsaWriterFile f;
        for (int i = 0; i < pictures; ++i) f.groups.push_back({MsaCell(i * m.w, 0, m.w, m.h, m.w / 2, hotY)});
        return f;
    };
    MsaWriterFile body = strip(4, m.h - 2);
    for (int s = 0; s < 24; ++s) body.sequences.push_back(Looping({{0, 10}, {1, 6}}));
    body.sequences[15] = Looping({{1, 3}, {2, 3}});
    body.sequences[23] = {MsaShow(3, 4), MsaShow(1, 4), MsaShow(0, 8)};
    AddEntries(out, name(0, "msa"), name(0, "bmp"), m.body, body);
    // The poses play once and hold their last picture.
    auto poses = [&](int file, const BmpPicture& pic) {
        MsaWriterFile f = strip(3, m.h / 2);
        for (int s = 0; s < 8; ++s) f.sequences.push_back(Looping({{0, 6}}));
        f.sequences[7] = {MsaShow(0, 3), MsaShow(1, 3), MsaShow(2, 3)};
        AddEntries(out, name(file, "msa"), name(file, "bmp"), pic, f);
    };
    poses(1, m.attack);
    if (m.third) poses(2, *m.third);
}

// Monster 0, a green slime of graphics kind 1: its body and a splash.
void Slime(std::vector<PacWriterEntry>& out) {
    constexpr int kW = 64, kH = 48;
    std::vector<BmpRgb> pal(16, BmpRgb{0, 0, 0});
    pal[1] = {8, 32, 8};
    pal[2] = {64, 200, 72};
    pal[3] = {160, 248, 160};
    pal[4] = {16, 24, 16};
    pal[5] = {255, 255, 255};
    BmpPicture body = BmpMakePicture(4 * kW, kH, pal);
    const double squash[4] = {1.0, 0.85, 1.15, 0.9};
    for (int f = 0; f < 4; ++f) {
        const double rx = 24 / squash[f], ry = 18 * squash[f];
        const int cx = f * kW + kW / 2, cy = kH - 2 - static_cast<int>(ry);
        DrawEllipse(body, cx, cy, rx, ry, static_cast<uint8_t>(f == 3 ? 5 : 2));
        DrawEllipse(body, cx - rx * 0.35, cy - ry * 0.4, rx * 0.25, ry * 0.2, 3);
        DrawFillRect(body, cx - 8, cy - 2, 3, 4, 4);
        DrawFillRect(body, cx + 5, cy - 2, 3, 4, 4);
        DrawOutline(body, f * kW, 0, kW, kH, 1);
    }
    BmpPicture splash = BmpMakePicture(3 * kW, kH, pal);
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 6; ++k) {
            const double t = k * kSamplePi / 3 + f * 0.4;
            DrawEllipse(splash, f * kW + 32 + (8 + 8 * f) * std::cos(t), 24 + (6 + 6 * f) * std::sin(t), 4, 3, 2);
        }
    AddMonsterFiles(out, {15, kW, kH, body, splash, nullptr});
}

// Three strokes of a swipe growing over the frames, and a ring of sparks: the
// attack and third pictures of the cave's monsters, in palette indexes 2-3.
BmpPicture Swipe(int w, int h, const std::vector<BmpRgb>& pal) {
    BmpPicture p = BmpMakePicture(3 * w, h, pal);
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 3; ++k) {
            const int x = f * w + w / 4 + k * 8, len = 8 + 8 * f;
            DrawLine(p, x, h / 2 - len / 2, x + len / 2, h / 2 + len / 2, static_cast<uint8_t>(2 + k % 2), 2);
        }
    return p;
}
BmpPicture Sparks(int w, int h, const std::vector<BmpRgb>& pal) {
    BmpPicture p = BmpMakePicture(3 * w, h, pal);
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 8; ++k) {
            const double t = k * kSamplePi / 4 + f * 0.3, r = 6 + 7 * f;
            DrawEllipse(p, f * w + w / 2 + r * std::cos(t), h / 2 + r * std::sin(t), 2, 2, 3);
        }
    return p;
}

// The cave's creatures of graphics kind 0: four body pictures drawn by
// `draw` (picture 3 the wince, in white), a swipe and a ring of sparks.
constexpr int kCreatureW = 64, kCreatureH = 48;
void Creature(std::vector<PacWriterEntry>& out, int gfx, BmpRgb colour,
              void (*draw)(BmpPicture& p, int cx, int cy, int frame, uint8_t fill)) {
    std::vector<BmpRgb> pal(8, BmpRgb{0, 0, 0});
    pal[1] = {16, 12, 8};
    pal[2] = colour;
    pal[3] = DrawMix(colour, {255, 255, 255}, 0.5);
    pal[4] = {255, 96, 128};
    pal[5] = {255, 255, 255};
    BmpPicture body = BmpMakePicture(4 * kCreatureW, kCreatureH, pal);
    for (int f = 0; f < 4; ++f) {
        draw(body, f * kCreatureW + kCreatureW / 2, kCreatureH - 16, f, f == 3 ? 5 : 2);
        DrawOutline(body, f * kCreatureW, 0, kCreatureW, kCreatureH, 1);
    }
    const BmpPicture third = Sparks(kCreatureW, kCreatureH, pal);
    AddMonsterFiles(out, {gfx, kCreatureW, kCreatureH, body, Swipe(kCreatureW, kCreatureH, pal), &third});
}

// A rat facing the party on its right: a long body, a round ear, a tail
// swinging from picture to picture.
void DrawRat(BmpPicture& p, int cx, int cy, int frame, uint8_t fill) {
    cx += frame == 2 ? -4 : 4;
    cy += frame == 1 ? 2 : 4;
    DrawLine(p, cx - 14, cy + 4, cx - 28, cy - 6 + 4 * (frame % 2), 4, 2);
    DrawEllipse(p, cx, cy, 16, 10, fill);
    DrawEllipse(p, cx + 16, cy - 4, 8, 7, fill);
    DrawEllipse(p, cx + 14, cy - 12, 4, 4, 3);
    DrawFillRect(p, cx + 19, cy - 6, 2, 2, 1);
}

// A fluff ball: a round body with tufts all round and two eyes.
void DrawFluff(BmpPicture& p, int cx, int cy, int frame, uint8_t fill) {
    const double r = frame == 1 ? 13 : 14;
    for (int k = 0; k < 12; ++k) {
        const double t = k * kSamplePi / 6 + frame * 0.2;
        DrawEllipse(p, cx + (r + 2) * std::cos(t), cy + (r + 2) * std::sin(t), 4, 4, 3);
    }
    DrawEllipse(p, cx, cy, r, r, fill);
    DrawFillRect(p, cx - 6, cy - 3, 3, 4, 1);
    DrawFillRect(p, cx + 3, cy - 3, 3, 4, 1);
}

}  // namespace

std::vector<PacWriterEntry> SampleBattleEntries() {
    std::vector<PacWriterEntry> out = {
        {"visu_fgt.bmp", BmpBuild(Banner()), true},
        {"mojiauto.bmp", BmpBuild(AutoCaption()), false},
        {"egage.bmp", BmpBuild(GaugeFrames()), false},
        {"gameover.bmp", BmpBuild(GameOver()), true},
        {"mef11013.bmp", BmpBuild(EventPicture()), true},
    };
    for (int k = 0; k < 12; ++k) HitSpark(out, k);
    DamageGlyphs(out);
    CommandMarks(out);
    Slime(out);
    Creature(out, 4, {152, 120, 80}, DrawRat);     // monster 5, the mountain rat
    Creature(out, 5, {96, 96, 112}, DrawRat);      // monster 6, the sewer rat
    Creature(out, 6, {240, 240, 232}, DrawFluff);  // monster 7, the white fluff ball
    return out;
}
