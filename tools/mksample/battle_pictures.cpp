// The battle's pictures and animations of the sample data set (grpdata.pac):
// the banner "visu_fgt.bmp", the automatic-battle caption "mojiauto.bmp", the
// enemy gauge frames "egage.bmp", the hit sparks "bhit00.msa"-"bhit11.msa",
// the pop-up digits, labels and markers "damage.msa", the command marks
// "btlmark.msa", the game-over picture "gameover.bmp", the event picture
// "mef11013.bmp", the command menu's rings, captions and ready button
// "fightmnu.msa" (pictures "fightmnu.bmp" and "fightmn2.bmp"), the files of
// monster 0 (a slime, graphics kind 1: "mnst0150.msa" and "mnst0151.msa")
// and of the cave's monsters 5, 6 and 7 (two rats and a fluff ball, graphics
// kind 0: "mnst0040.msa" to "mnst0062.msa").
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

// ---- "fightmnu.msa": the command menu -------------------------------------------------------

// Palette entries of the two pictures. The captions rendered at load time
// use 1 (the edge) and 209 (the letters).
enum : uint8_t {
    FIGHT_EDGE = 1,
    FIGHT_OUTLINE = 2,
    FIGHT_PLATE = 3,
    FIGHT_PLATE_LIT = 4,
    FIGHT_SYMBOL = 5,
    FIGHT_SYMBOL_LIT = 6,
    FIGHT_RIM = 7,
    FIGHT_RIM_LIT = 8,
    FIGHT_CAPTION = 209,
};

// Where the game renders the battle's captions (its caption table's rows
// 0-9 and 15-20; rows 10-14 belong to the camp ring): x, y, width, 16 high.
struct SampleCaptionRow {
    int x, y, width;
};
constexpr SampleCaptionRow kSampleCaptionRows[21] = {
    {0, 128, 78}, {80, 128, 36}, {120, 128, 36}, {0, 144, 118}, {0, 160, 46}, {55, 160, 50}, {112, 160, 44},
    {0, 176, 34}, {48, 176, 34}, {96, 176, 60},  {0, 0, 0},     {0, 0, 0},    {0, 0, 0},     {0, 0, 0},
    {0, 0, 0},    {0, 64, 66},  {0, 80, 66},   {0, 96, 66},   {0, 112, 82}, {0, 128, 104}, {0, 144, 94},
};

// The symbols of the icons, each drawn in a 32x32 cell at (x, y).
enum class FightSymbol {
    Member,     // 個別戰鬥: one figure
    Team,       // 團隊攻擊: three figures
    Escape,     // 逃跑: an arrow away
    Formation,  // 陣形: the six places
    Auto,       // 自動: a circling arrow
    Sword,      // 攻擊
    Star,       // 咒術
    Bolt,       // 特技
    Flask,      // 道具
    Shield,     // 防禦
    Swords,     // 純粹攻擊
    StarBolt,   // 咒術＆特技
    Steps,      // 悄悄溜走
    Dash,       // 死命逃跑
};

void FightFigure(BmpPicture& p, int cx, int top, uint8_t ink) {
    DrawEllipse(p, cx, top + 3, 3, 3, ink);
    DrawTriangle(p, cx, top + 6, cx - 5, top + 16, cx + 5, top + 16, ink);
}

void FightStar(BmpPicture& p, int cx, int cy, int r, uint8_t ink) {
    DrawTriangle(p, cx, cy - r, cx - r, cy + r / 2, cx + r, cy + r / 2, ink);
    DrawTriangle(p, cx, cy + r, cx - r, cy - r / 2, cx + r, cy - r / 2, ink);
}

void FightBolt(BmpPicture& p, int cx, int cy, uint8_t ink) {
    DrawLine(p, cx + 3, cy - 8, cx - 3, cy, ink, 2);
    DrawLine(p, cx - 3, cy, cx + 3, cy, ink, 2);
    DrawLine(p, cx + 3, cy, cx - 3, cy + 8, ink, 2);
}

void FightIcon(BmpPicture& p, int x, int y, FightSymbol symbol, bool lit) {
    const uint8_t plate = lit ? FIGHT_PLATE_LIT : FIGHT_PLATE, ink = lit ? FIGHT_SYMBOL_LIT : FIGHT_SYMBOL;
    const int cx = x + 16, cy = y + 16;
    DrawEllipse(p, cx, cy, 15, 15, lit ? FIGHT_RIM_LIT : FIGHT_RIM);
    DrawEllipse(p, cx, cy, 13, 13, plate);
    switch (symbol) {
        case FightSymbol::Member: FightFigure(p, cx, y + 7, ink); break;
        case FightSymbol::Team:
            for (int k = -1; k <= 1; ++k) FightFigure(p, cx + 7 * k, y + 8 + (k == 0 ? -2 : 1), ink);
            break;
        case FightSymbol::Escape:
            DrawLine(p, x + 7, cy, x + 20, cy, ink, 3);
            DrawTriangle(p, x + 26, cy, x + 19, cy - 7, x + 19, cy + 7, ink);
            break;
        case FightSymbol::Formation:
            for (int k = 0; k < 6; ++k) DrawEllipse(p, x + 10 + 6 * (k % 3) + 3 * (k / 3), y + 12 + 8 * (k / 3), 2, 2, ink);
            break;
        case FightSymbol::Auto:
            for (int a = 0; a < 10; ++a) {
                const double t = a * kSamplePi / 6;
                DrawEllipse(p, cx + 8 * std::cos(t), cy + 8 * std::sin(t), 1.5, 1.5, ink);
            }
            DrawTriangle(p, cx + 8, cy - 5, cx + 3, cy + 2, cx + 13, cy + 2, ink);
            break;
        case FightSymbol::Sword:
            DrawLine(p, x + 9, y + 23, x + 23, y + 9, ink, 2);
            DrawLine(p, x + 8, y + 18, x + 14, y + 24, ink, 2);
            break;
        case FightSymbol::Star: FightStar(p, cx, cy, 9, ink); break;
        case FightSymbol::Bolt: FightBolt(p, cx, cy, ink); break;
        case FightSymbol::Flask:
            DrawFillRect(p, cx - 2, y + 7, 5, 6, ink);
            DrawEllipse(p, cx, cy + 4, 7, 7, ink);
            break;
        case FightSymbol::Shield:
            DrawFillRect(p, cx - 8, y + 8, 17, 9, ink);
            DrawTriangle(p, cx - 8, y + 16, cx + 8, y + 16, cx, y + 26, ink);
            DrawFillRect(p, cx - 1, y + 10, 3, 10, plate);
            break;
        case FightSymbol::Swords:
            DrawLine(p, x + 9, y + 23, x + 23, y + 9, ink, 2);
            DrawLine(p, x + 9, y + 9, x + 23, y + 23, ink, 2);
            break;
        case FightSymbol::StarBolt:
            FightStar(p, cx - 5, cy - 2, 6, ink);
            FightBolt(p, cx + 7, cy + 1, ink);
            break;
        case FightSymbol::Steps:
            for (int k = 0; k < 4; ++k) DrawEllipse(p, x + 8 + 5 * k, cy + (k % 2 ? -3 : 3), 2, 1.5, ink);
            break;
        case FightSymbol::Dash:
            for (int k = 0; k < 2; ++k) DrawTriangle(p, x + 14 + 8 * k, cy, x + 6 + 8 * k, cy - 8, x + 6 + 8 * k, cy + 8, ink);
            break;
    }
    DrawOutline(p, x, y, 32, 32, FIGHT_OUTLINE);
}

// The command menu's file: sequences 0-4 the main ring's icons (5-9 pointed
// at), 10-14 the member ring's (15-19), 20-24 and 25-29 their captions, 30
// and 31 the ready button, 32-35 the team-attack ring (36-39, captions
// 40-43), 44-45 the escape ring (46-47, captions 48-49). The first picture
// holds the main and member rings with the caption rows 0-9 left blank
// (y 128-191), the second the team and escape rings and the ready button
// with the caption rows 15-20 (y 64-159); the game renders the captions into
// them when it loads the file. A caption's cell is its row's rectangle, hot
// spot at the middle of its bottom, and its sequence starts with it.
void FightMenu(std::vector<PacWriterEntry>& out) {
    std::vector<BmpRgb> pal(256, BmpRgb{0, 0, 0});
    pal[FIGHT_EDGE] = {40, 8, 8};
    pal[FIGHT_OUTLINE] = {16, 8, 16};
    pal[FIGHT_PLATE] = {120, 40, 48};
    pal[FIGHT_PLATE_LIT] = {232, 176, 64};
    pal[FIGHT_SYMBOL] = {240, 232, 224};
    pal[FIGHT_SYMBOL_LIT] = {255, 255, 236};
    pal[FIGHT_RIM] = {208, 144, 128};
    pal[FIGHT_RIM_LIT] = {255, 236, 168};
    pal[FIGHT_CAPTION] = {255, 236, 200};
    BmpPicture rings = BmpMakePicture(160, 192, pal);
    BmpPicture more = BmpMakePicture(256, 160, pal);
    MsaWriterFile file;
    file.images = {"fightmnu.bmp", "fightmn2.bmp"};
    // One group per sequence, in sequence order; group g shows cell g.
    auto icons = [&](BmpPicture& p, int image, int x0, int y0, std::initializer_list<FightSymbol> symbols, bool lit) {
        int k = 0;
        for (FightSymbol s : symbols) {
            FightIcon(p, x0 + 32 * k, y0, s, lit);
            file.groups.push_back({MsaCell(x0 + 32 * k, y0, 32, 32, 0, 0, image)});
            ++k;
        }
    };
    auto captions = [&](int image, std::initializer_list<int> rows) {
        for (int r : rows) {
            const SampleCaptionRow& row = kSampleCaptionRows[r];
            file.groups.push_back({MsaCell(row.x, row.y, row.width, 16, row.width / 2, 16, image)});
        }
    };
    using F = FightSymbol;
    const std::initializer_list<F> main = {F::Member, F::Team, F::Escape, F::Formation, F::Auto};
    const std::initializer_list<F> member = {F::Sword, F::Star, F::Bolt, F::Flask, F::Shield};
    const std::initializer_list<F> team = {F::Swords, F::Star, F::Bolt, F::StarBolt};
    const std::initializer_list<F> escape = {F::Steps, F::Dash};
    icons(rings, 0, 0, 0, main, false);      // groups 0-4
    icons(rings, 0, 0, 32, main, true);      // 5-9
    icons(rings, 0, 0, 64, member, false);   // 10-14
    icons(rings, 0, 0, 96, member, true);    // 15-19
    captions(0, {0, 3, 4, 5, 6});            // 20-24
    captions(0, {1, 7, 8, 9, 2});            // 25-29
    // The ready button: a 48x32 plate, plain (30) and pointed at (31).
    for (int lit = 0; lit < 2; ++lit) {
        const int x = 192, y = 32 * lit;
        DrawFillRect(more, x, y, 48, 32, FIGHT_OUTLINE);
        DrawFillRect(more, x + 2, y + 2, 44, 28, lit ? FIGHT_PLATE_LIT : FIGHT_PLATE);
        DrawText5x7(more, x + 9, y + 12, "READY", lit ? FIGHT_OUTLINE : FIGHT_SYMBOL);
        file.groups.push_back({MsaCell(x, y, 48, 32, 0, 0, 1)});
    }
    icons(more, 1, 0, 0, team, false);       // 32-35
    icons(more, 1, 0, 32, team, true);       // 36-39
    captions(1, {15, 16, 17, 18});           // 40-43
    icons(more, 1, 128, 0, escape, false);   // 44-45
    icons(more, 1, 128, 32, escape, true);   // 46-47
    captions(1, {19, 20});                   // 48-49
    for (int g = 0; g < static_cast<int>(file.groups.size()); ++g) {
        const bool lit = (g >= 5 && g <= 9) || (g >= 15 && g <= 19) || g == 31 || (g >= 36 && g <= 39) || g >= 46;
        const bool caption = (g >= 20 && g <= 29) || (g >= 40 && g <= 43) || g >= 48;
        const uint16_t group = static_cast<uint16_t>(g);
        // A pointed-at icon bobs; the rest stand still.
        if (lit && !caption) file.sequences.push_back({MsaLoopStart(0), MsaShow(group, 8), MsaShow(group, 8, 0, -2), MsaLoopEnd()});
        else file.sequences.push_back({MsaShow(group, 16)});
    }
    out.push_back({"fightmnu.bmp", BmpBuild(rings), true});
    out.push_back({"fightmn2.bmp", BmpBuild(more), true});
    out.push_back({"fightmnu.msa", MsaBuild(file), false});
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

void SampleCreature(std::vector<PacWriterEntry>& out, int gfx, uint8_t r, uint8_t g, uint8_t b, bool fluff) {
    Creature(out, gfx, BmpRgb{r, g, b}, fluff ? DrawFluff : DrawRat);
}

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
    FightMenu(out);
    Slime(out);
    Creature(out, 4, {152, 120, 80}, DrawRat);     // monster 5, the mountain rat
    Creature(out, 5, {96, 96, 112}, DrawRat);      // monster 6, the sewer rat
    Creature(out, 6, {240, 240, 232}, DrawFluff);  // monster 7, the white fluff ball
    return out;
}
