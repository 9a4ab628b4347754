// The menus' pictures and sprite sets of the sample data set (grpdata.pac):
// the ring menu's icons "mainmenu.msa" (its caption rows are left blank: the
// game renders the captions into them when it loads the set), the camp
// menu's marks "camp.msa", the condition marks "ist.msa", the member arrows
// and status tabs "button0.msa", the element buttons "element2.msa", the
// weapon and armour pictures "buki00.msa" (cells of "buki00.bmp"), the small
// faces "c_m%02d1.msa" of the slot list, and the digit pictures
// "system.bmp", "hdigit.bmp", "money.bmp", "money2.bmp" with the slot list's
// row strips "a_part3a.bmp", the row parts "magparts.bmp" (element icons,
// progress bar and level tracks of the spell and technique rows, icons of
// the result window and the item lists) and the status screen's element
// picture "element.bmp". Digits are seven-segment shapes, marks
// are block capitals on plates, icons coloured discs with a simple sign: our
// own shapes throughout.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/mksample/draw.h"
#include "tools/mksample/sample.h"
#include "tools/msa_writer.h"

namespace {

// ---- Small helpers ------------------------------------------------------------------

// A sequence that shows one cell for ever.
std::vector<MsaWriterCommand> Still(int group) {
    return {MsaLoopStart(0), MsaShow(static_cast<uint16_t>(group), 16), MsaLoopEnd()};
}

// A sequence alternating two cells (the second may stand a little higher).
std::vector<MsaWriterCommand> Alternate(int a, int b, int frames, int16_t rise = 0) {
    return {MsaLoopStart(0), MsaShow(static_cast<uint16_t>(a), static_cast<uint16_t>(frames)),
            MsaShow(static_cast<uint16_t>(b), static_cast<uint16_t>(frames), 0, static_cast<int16_t>(-rise)),
            MsaLoopEnd()};
}

void Add(std::vector<PacWriterEntry>& out, const std::string& base, const BmpPicture& pic, MsaWriterFile file) {
    file.images = {base + ".bmp"};
    out.push_back({base + ".bmp", BmpBuild(pic), true});
    out.push_back({base + ".msa", MsaBuild(file), false});
}

// Seven segments (a top, b top right, c bottom right, d bottom, e bottom
// left, f top left, g middle) of a digit in a w x h box; stroke t pixels.
void SegmentDigit(BmpPicture& p, int x, int y, int w, int h, int digit, uint8_t index, int t = 2) {
    static const char* kSegments[10] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg",
                                        "acdfg",  "acdefg", "abc", "abcdefg", "abcdfg"};
    if (digit < 0 || digit > 9) return;
    const int mid = y + (h - t) / 2;
    for (const char* s = kSegments[digit]; *s; ++s) {
        switch (*s) {
            case 'a': DrawFillRect(p, x, y, w, t, index); break;
            case 'b': DrawFillRect(p, x + w - t, y, t, mid - y + t, index); break;
            case 'c': DrawFillRect(p, x + w - t, mid, t, y + h - mid, index); break;
            case 'd': DrawFillRect(p, x, y + h - t, w, t, index); break;
            case 'e': DrawFillRect(p, x, mid, t, y + h - mid, index); break;
            case 'f': DrawFillRect(p, x, y, t, mid - y + t, index); break;
            case 'g': DrawFillRect(p, x, mid, w, t, index); break;
        }
    }
}

// A plate with a one-pixel rim and a label of block capitals.
void Plate(BmpPicture& p, int x, int y, int w, int h, uint8_t face, uint8_t rim, uint8_t ink, const char* label) {
    DrawFillRect(p, x, y, w, h, rim);
    DrawFillRect(p, x + 1, y + 1, w - 2, h - 2, face);
    const int textW = static_cast<int>(std::string(label).size()) * 6 - 1;
    DrawText5x7(p, x + (w - textW) / 2, y + (h - 7) / 2, label, ink);
}

// ---- "mainmenu.msa": the ring ---------------------------------------------------------

// Palette entries of the ring picture. The captions rendered at load time use
// 1 (the edge) and 209 (the letters).
enum : uint8_t {
    RING_EDGE = 1,
    RING_OUTLINE = 2,
    RING_PLATE = 3,
    RING_PLATE_LIT = 4,
    RING_SYMBOL = 5,
    RING_SYMBOL_LIT = 6,
    RING_RIM = 7,
    RING_RIM_LIT = 8,
    RING_CAPTION = 209,
};

// One 32x32 icon: a round plate with its symbol. Column j of the picture is
// sequence j: 0 camp (a tent), 1 save and load (a book), 2 settings (a
// gear), 3 quit (a door), 4 close (a cross).
void RingIcon(BmpPicture& p, int column, bool lit) {
    const int x = 32 * column, y = lit ? 32 : 0;
    const uint8_t plate = lit ? RING_PLATE_LIT : RING_PLATE, ink = lit ? RING_SYMBOL_LIT : RING_SYMBOL;
    DrawEllipse(p, x + 16, y + 16, 15, 15, lit ? RING_RIM_LIT : RING_RIM);
    DrawEllipse(p, x + 16, y + 16, 13, 13, plate);
    switch (column) {
        case 0:  // tent
            DrawTriangle(p, x + 16, y + 6, x + 6, y + 24, x + 26, y + 24, ink);
            DrawTriangle(p, x + 16, y + 14, x + 13, y + 24, x + 19, y + 24, plate);
            break;
        case 1:  // book
            DrawFillRect(p, x + 8, y + 8, 16, 16, ink);
            DrawFillRect(p, x + 15, y + 8, 2, 16, plate);
            DrawFillRect(p, x + 10, y + 12, 4, 1, plate);
            DrawFillRect(p, x + 18, y + 12, 4, 1, plate);
            break;
        case 2:  // gear
            for (int k = 0; k < 8; ++k) {
                const double a = k * 2 * kSamplePi / 8;
                DrawFillRect(p, x + 15 + static_cast<int>(std::lround(9 * std::cos(a))),
                             y + 15 + static_cast<int>(std::lround(9 * std::sin(a))), 3, 3, ink);
            }
            DrawEllipse(p, x + 16, y + 16, 7, 7, ink);
            DrawEllipse(p, x + 16, y + 16, 3, 3, plate);
            break;
        case 3:  // door with its knob
            DrawFillRect(p, x + 10, y + 7, 12, 18, ink);
            DrawFillRect(p, x + 12, y + 9, 8, 14, plate);
            DrawFillRect(p, x + 17, y + 16, 2, 2, ink);
            break;
        default:  // cross
            DrawLine(p, x + 10, y + 10, x + 22, y + 22, ink, 3);
            DrawLine(p, x + 22, y + 10, x + 10, y + 22, ink, 3);
            break;
    }
    DrawOutline(p, x, y, 32, 32, RING_OUTLINE);
}

void RingSet(std::vector<PacWriterEntry>& out) {
    std::vector<BmpRgb> pal(256, BmpRgb{0, 0, 0});
    pal[RING_EDGE] = {16, 16, 56};
    pal[RING_OUTLINE] = {12, 8, 24};
    pal[RING_PLATE] = {56, 72, 136};
    pal[RING_PLATE_LIT] = {216, 168, 64};
    pal[RING_SYMBOL] = {224, 232, 248};
    pal[RING_SYMBOL_LIT] = {255, 255, 232};
    pal[RING_RIM] = {144, 160, 208};
    pal[RING_RIM_LIT] = {255, 232, 160};
    pal[RING_CAPTION] = {255, 240, 176};
    // Icons in rows 0 and 32; the caption rows 10-14 at y 64-143 stay blank.
    BmpPicture pic = BmpMakePicture(160, 144, pal);
    MsaWriterFile file;
    for (int lit = 0; lit < 2; ++lit)
        for (int j = 0; j < 5; ++j) {
            RingIcon(pic, j, lit != 0);
            file.groups.push_back({MsaCell(32 * j, 32 * lit, 32, 32, 0, 0)});
        }
    // Caption cells: the rows' rectangles, hot spot at the middle of the bottom.
    const int kCaptionWidth[5] = {64, 64, 34, 72, 72};
    for (int k = 0; k < 5; ++k)
        file.groups.push_back({MsaCell(0, 64 + 16 * k, kCaptionWidth[k], 16, kCaptionWidth[k] / 2, 16)});
    for (int j = 0; j < 5; ++j) file.sequences.push_back(Still(j));
    for (int j = 0; j < 5; ++j) file.sequences.push_back(Alternate(5 + j, 5 + j, 8, 2));
    for (int k = 0; k < 5; ++k) file.sequences.push_back(Still(10 + k));
    Add(out, "mainmenu", pic, file);
}

// ---- Marks, arrows, tabs and buttons ----------------------------------------------------

enum : uint8_t { MARK_INK = 1, MARK_RIM = 2, MARK_FACE = 3, MARK_FACE_LIT = 4, MARK_FACE_ON = 5, MARK_INK_DARK = 6 };

std::vector<BmpRgb> MarkPalette() {
    std::vector<BmpRgb> pal(16, BmpRgb{0, 0, 0});
    pal[MARK_INK] = {248, 244, 224};
    pal[MARK_RIM] = {20, 16, 40};
    pal[MARK_FACE] = {64, 80, 152};
    pal[MARK_FACE_LIT] = {112, 136, 224};
    pal[MARK_FACE_ON] = {208, 160, 56};
    pal[MARK_INK_DARK] = {40, 24, 8};
    return pal;
}

// "camp.msa": the camp menu's marks, sequences 0 title, 1 main list, 2 help
// bar, 3 formation preview, 4 money, 5-7 the status screen's weapon, armour
// and element windows; plates 64x20 (the title 96x24). The
// window marks stand on their window's top edge like tabs (hot spot at the
// plate's bottom middle, 6 pixels up), clear of the text inside.
void CampSet(std::vector<PacWriterEntry>& out) {
    BmpPicture pic = BmpMakePicture(96, 164, MarkPalette());
    MsaWriterFile file;
    Plate(pic, 0, 0, 96, 24, MARK_FACE_ON, MARK_RIM, MARK_INK_DARK, "CAMP");
    file.groups.push_back({MsaCell(0, 0, 96, 24, 0, 0)});
    // 5-7: the status screen's captions over the weapon, armour and element
    // windows.
    const char* kLabels[7] = {"MENU", "HELP", "FORM", "GOLD", "WEAPON", "ARMOR", "ELEMENT"};
    for (int i = 0; i < 7; ++i) {
        Plate(pic, 0, 24 + 20 * i, 64, 20, MARK_FACE, MARK_RIM, MARK_INK, kLabels[i]);
        file.groups.push_back({MsaCell(0, 24 + 20 * i, 64, 20, 32, 14)});
    }
    for (int s = 0; s < 8; ++s) file.sequences.push_back(Still(s));
    Add(out, "camp", pic, file);
}

// "ist.msa": condition marks, sequence = condition number 0-12; 16x16
// diamonds in their own hues with the number's last digit.
void ConditionSet(std::vector<PacWriterEntry>& out) {
    std::vector<BmpRgb> pal(32, BmpRgb{0, 0, 0});
    pal[1] = {16, 12, 24};
    pal[2] = {255, 255, 255};
    for (int c = 0; c < 13; ++c) pal[3 + c] = DrawHue(c / 13.0, 0.5);
    BmpPicture pic = BmpMakePicture(13 * 16, 16, pal);
    MsaWriterFile file;
    for (int c = 0; c < 13; ++c) {
        const int x = 16 * c;
        DrawTriangle(pic, x + 8, 1, x + 1, 8, x + 14, 8, static_cast<uint8_t>(3 + c));
        DrawTriangle(pic, x + 1, 8, x + 14, 8, x + 8, 14, static_cast<uint8_t>(3 + c));
        SegmentDigit(pic, x + 6, 4, 4, 8, c % 10, 2, 1);
        DrawOutline(pic, x, 0, 16, 16, 1);
        file.groups.push_back({MsaCell(x, 0, 16, 16, 0, 0)});
        file.sequences.push_back(Still(c));
    }
    Add(out, "ist", pic, file);
}

// "button0.msa": member arrows (sequences 0 previous, 1 next, 2 and 3 the
// same pointed at; 24x20) and the status screen's three tabs (48x16) in four
// states: 4-6 at rest under the pointer, 7-9 current under the pointer,
// 10-12 at rest, 13-15 current.
void ButtonSet(std::vector<PacWriterEntry>& out) {
    BmpPicture pic = BmpMakePicture(144, 104, MarkPalette());
    MsaWriterFile file;
    for (int lit = 0; lit < 2; ++lit)
        for (int dir = 0; dir < 2; ++dir) {
            const int x = 24 * dir, y = 20 * lit;
            DrawFillRect(pic, x, y, 24, 20, MARK_RIM);
            DrawFillRect(pic, x + 1, y + 1, 22, 18, lit ? MARK_FACE_LIT : MARK_FACE);
            if (dir == 0) DrawTriangle(pic, x + 5, y + 10, x + 17, y + 3, x + 17, y + 16, MARK_INK);
            else DrawTriangle(pic, x + 18, y + 10, x + 6, y + 3, x + 6, y + 16, MARK_INK);
            file.groups.push_back({MsaCell(x, y, 24, 20, 0, 0)});
        }
    // Groups 0-3: previous, next, previous lit, next lit.
    for (int s = 0; s < 4; ++s) file.sequences.push_back(Still(s));
    const char* kTabs[3] = {"STAT", "MAGI", "TECH"};
    // Tab states by row: pointed at rest, pointed current, rest, current.
    const uint8_t kFaces[4] = {MARK_FACE_LIT, MARK_FACE_ON, MARK_FACE, MARK_FACE_ON};
    const uint8_t kInks[4] = {MARK_INK, MARK_INK, MARK_INK, MARK_INK_DARK};
    for (int state = 0; state < 4; ++state)
        for (int t = 0; t < 3; ++t) {
            const int x = 48 * t, y = 40 + 16 * state;
            Plate(pic, x, y, 48, 16, kFaces[state], MARK_RIM, kInks[state], kTabs[t]);
            file.groups.push_back({MsaCell(x, y, 48, 16, 0, 0)});
            file.sequences.push_back(Still(4 + 3 * state + t));
        }
    Add(out, "button0", pic, file);
}

// "element2.msa": the element screen's buttons, 24x24: sequences 0 minus and
// 1 plus pressed, 2 minus and 3 plus at rest.
void ElementButtonSet(std::vector<PacWriterEntry>& out) {
    BmpPicture pic = BmpMakePicture(96, 24, MarkPalette());
    MsaWriterFile file;
    for (int i = 0; i < 4; ++i) {
        const int x = 24 * i;
        const bool pressed = i < 2, plus = i % 2 == 1;
        DrawFillRect(pic, x, 0, 24, 24, MARK_RIM);
        DrawFillRect(pic, x + 1, 1, 22, 22, pressed ? MARK_FACE_ON : MARK_FACE);
        DrawFillRect(pic, x + 6, 11, 12, 3, MARK_INK);
        if (plus) DrawFillRect(pic, x + 11, 6, 3, 12, MARK_INK);
        file.groups.push_back({MsaCell(x, 0, 24, 24, 0, 0)});
        file.sequences.push_back(Still(i));
    }
    Add(out, "element2", pic, file);
}

// "buki00.msa": the weapon (2c) and armour (2c + 1) picture of character c,
// 40x40 cells of "buki00.bmp" (eleven columns; character 11 shares the last
// character's column).
MsaWriterFile WeaponSet() {
    MsaWriterFile file;
    file.images = {"buki00.bmp"};
    for (int c = 0; c < 12; ++c) {
        const int column = c < 11 ? c : 10;
        for (int part = 0; part < 2; ++part) {
            file.groups.push_back({MsaCell(40 * column, 40 * part, 40, 40, 0, 0)});
            file.sequences.push_back(Still(2 * c + part));
        }
    }
    return file;
}

// "c_m%02d1.msa": the small face of character c on the slot list, 32x32:
// sequence 0 still, 1 smiling, 2 the two in turn.
void FaceSet(std::vector<PacWriterEntry>& out, int c) {
    std::vector<BmpRgb> pal(8, BmpRgb{0, 0, 0});
    pal[1] = {20, 16, 28};
    pal[2] = {248, 208, 176};
    pal[3] = DrawHue(c / 12.0, 0.45);
    pal[4] = {180, 56, 64};
    BmpPicture pic = BmpMakePicture(64, 32, pal);
    MsaWriterFile file;
    for (int f = 0; f < 2; ++f) {
        const int x = 32 * f;
        DrawEllipse(pic, x + 16, 17, 11, 12, 2);
        DrawEllipse(pic, x + 16, 9, 12, 6, 3);
        DrawFillRect(pic, x + 11, 16, 2, 3, 1);
        DrawFillRect(pic, x + 19, 16, 2, 3, 1);
        if (f == 0) DrawFillRect(pic, x + 13, 23, 6, 1, 4);
        else DrawEllipse(pic, x + 16, 23, 4, 2, 4);
        DrawOutline(pic, x, 0, 32, 32, 1);
        file.groups.push_back({MsaCell(x, 0, 32, 32, 16, 28)});
    }
    file.sequences.push_back(Still(0));
    file.sequences.push_back(Still(1));
    file.sequences.push_back(Alternate(0, 1, 10));
    char name[16];
    std::snprintf(name, sizeof name, "c_m%02d1", c);
    Add(out, name, pic, file);
}

// ---- Digit pictures ----------------------------------------------------------------------

// "system.bmp": 8x16 digits of style row 0 at (16 + 8d, 0) in white, of
// style row 1 at (32 + 8d, 72) in gold, and 12x24 digits at (12d, 24) in
// green; the separators of the element points, a slash 8x16 at (112, 72)
// in gold and 12x24 at (112, 0) in green.
BmpPicture SystemPicture() {
    BmpPicture p = BmpMakePicture(128, 96, {{0, 0, 0}, {248, 248, 248}, {248, 208, 72}, {136, 240, 152}});
    for (int d = 0; d < 10; ++d) {
        SegmentDigit(p, 16 + 8 * d + 1, 1, 6, 14, d, 1);
        SegmentDigit(p, 32 + 8 * d + 1, 73, 6, 14, d, 2);
        SegmentDigit(p, 12 * d + 1, 25, 10, 22, d, 3);
    }
    DrawLine(p, 117, 74, 114, 85, 2, 2);
    DrawLine(p, 120, 3, 115, 20, 3, 2);
    return p;
}

// "hdigit.bmp": the slot list's digits, 20 high: digit d 12 wide at 12d, the
// date separator at 120, the time colon (8 wide) at 132, the mark after the
// slot number (8 wide) at 288.
BmpPicture SlotDigitPicture() {
    BmpPicture p = BmpMakePicture(296, 20, {{0, 0, 0}, {232, 240, 255}, {120, 200, 255}});
    for (int d = 0; d < 10; ++d) SegmentDigit(p, 12 * d + 2, 2, 8, 16, d, 1);
    DrawLine(p, 128, 3, 123, 17, 1, 2);
    DrawFillRect(p, 135, 6, 2, 2, 1);
    DrawFillRect(p, 135, 13, 2, 2, 1);
    DrawTriangle(p, 289, 5, 289, 15, 295, 10, 2);
    return p;
}

// "a_part3a.bmp": the slot list's row strips, 608 wide: y 24-39 under the
// cursor (a bright bar), y 40-55 the other rows (a dim line), y 0-23 a plain
// band.
BmpPicture RowStripPicture() {
    std::vector<BmpRgb> pal(64, BmpRgb{0, 0, 0});
    for (int i = 0; i < 16; ++i) {
        pal[16 + i] = DrawMix({255, 224, 120}, {120, 72, 16}, i / 15.0);
        pal[32 + i] = DrawMix({96, 112, 176}, {24, 32, 72}, i / 15.0);
    }
    pal[1] = {40, 48, 96};
    BmpPicture p = BmpMakePicture(608, 56, pal);
    DrawFillRect(p, 0, 10, 608, 2, 1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 608; ++x) {
            const int fade = x < 32 ? 15 - x / 2 : x > 575 ? (x - 576) / 2 : 0;
            const int level = y < 2 || y > 13 ? 15 : (y < 8 ? 7 - y : y - 8) + fade;
            DrawPut(p, x, 24 + y, static_cast<uint8_t>(16 + (level > 15 ? 15 : level)));
            const int dim = (y - 12) * 3 + fade / 2;
            if (y >= 12) DrawPut(p, x, 40 + y, static_cast<uint8_t>(32 + (dim > 15 ? 15 : dim)));
        }
    return p;
}

// "money.bmp" / "money2.bmp": proportional digits (cell i at 16i, widths 11,
// 7, 11, 12, 11, 11, 12, 11, 11, 11), the thousands separator at 160, the
// money mark "GOLD" at 176 (40 wide), the percent mark at 216, the level
// mark "LV" at 232, the unit mark "X" at 256, the point at 272 and "MAX" at
// 288; 18 high.
BmpPicture MoneyPicture(BmpRgb ink, BmpRgb edge) {
    BmpPicture p = BmpMakePicture(320, 18, {{0, 0, 0}, ink, edge});
    const int kWidths[10] = {11, 7, 11, 12, 11, 11, 12, 11, 11, 11};
    for (int d = 0; d < 10; ++d) {
        if (d == 1) DrawFillRect(p, 16 + 3, 2, 2, 14, 1);
        else SegmentDigit(p, 16 * d + 1, 2, kWidths[d] - 3, 14, d, 1);
    }
    DrawFillRect(p, 161, 13, 2, 4, 1);                          // separator
    DrawText5x7(p, 178, 6, "GOLD", 1);                          // money mark
    DrawGlyph(p, 217, 4, {"##   #", "##  # ", "   #  ", "  #   ", " #  ##", "#   ##"}, 1, 1, 2);  // percent
    DrawText5x7(p, 233, 6, "LV", 1);                            // level mark
    DrawText5x7(p, 259, 6, "X", 1);                             // unit mark
    DrawFillRect(p, 274, 13, 2, 3, 1);                          // point
    DrawText5x7(p, 290, 6, "MAX", 1);                           // maximum mark
    DrawOutline(p, 0, 0, 320, 18, 2);
    return p;
}


// The element icons, 16x16 each: fire, ice, wind, thunder, light, dark, void,
// none and several, each a disc in its colour with a light sign and a dark
// rim. Icon e takes the palette entries base + 3e (disc), + 1 (sign) and + 2
// (rim).
constexpr int kElementIconCount = 9;
void SetElementIconColours(std::vector<BmpRgb>& pal, int base) {
    const BmpRgb colours[kElementIconCount] = {{232, 64, 32},   {96, 200, 248},  {72, 200, 96},
                                               {248, 216, 48},  {248, 248, 232}, {120, 64, 168},
                                               {144, 144, 160}, {96, 88, 80},    {216, 120, 200}};
    for (int e = 0; e < kElementIconCount; ++e) {
        pal[base + 3 * e] = colours[e];
        pal[base + 3 * e + 1] = DrawMix(colours[e], {255, 255, 255}, 0.7);
        pal[base + 3 * e + 2] = DrawMix(colours[e], {0, 0, 0}, 0.6);
    }
}

void DrawElementIcon(BmpPicture& p, int x, int y, int e, int base) {
    const auto disc = static_cast<uint8_t>(base + 3 * e), light = static_cast<uint8_t>(disc + 1);
    DrawEllipse(p, x + 7.5, y + 7.5, 6.5, 6.5, disc);
    switch (e) {
        case 0: DrawTriangle(p, x + 8, y + 3, x + 4, y + 12, x + 12, y + 12, light); break;  // a flame
        case 1: DrawTriangle(p, x + 8, y + 3, x + 4, y + 8, x + 12, y + 8, light);           // a crystal
                DrawTriangle(p, x + 4, y + 8, x + 12, y + 8, x + 8, y + 13, light); break;
        case 2: for (int k = 0; k < 3; ++k) DrawLine(p, x + 4, y + 5 + 3 * k, x + 12, y + 4 + 3 * k, light); break;
        case 3: DrawLine(p, x + 10, y + 3, x + 6, y + 8, light, 2); DrawLine(p, x + 6, y + 8, x + 10, y + 8, light, 2);
                DrawLine(p, x + 10, y + 8, x + 6, y + 13, light, 2); break;  // a bolt
        case 4: DrawLine(p, x + 8, y + 3, x + 8, y + 12, light); DrawLine(p, x + 3, y + 8, x + 12, y + 8, light);
                DrawLine(p, x + 5, y + 5, x + 11, y + 11, light); DrawLine(p, x + 11, y + 5, x + 5, y + 11, light);
                break;
        case 5: DrawEllipse(p, x + 9.5, y + 6.5, 4, 4, light); DrawEllipse(p, x + 10.5, y + 5.5, 3.5, 3.5, disc); break;
        case 6: DrawEllipse(p, x + 7.5, y + 7.5, 3, 3, 0); break;  // a ring
        case 7: DrawEllipse(p, x + 7.5, y + 7.5, 1.5, 1.5, light); break;
        default:  // three small discs
            for (int k = 0; k < 3; ++k)
                DrawEllipse(p, x + 7.5 + 3.5 * std::cos(k * 2 * kSamplePi / 3), y + 7.5 + 3.5 * std::sin(k * 2 * kSamplePi / 3),
                            1.8, 1.8, light);
            break;
    }
    DrawOutline(p, x, y, 16, 16, static_cast<uint8_t>(disc + 2));
}

// ---- "magparts.bmp" ------------------------------------------------------------------

enum : uint8_t {
    MP_ICONS = 1,         // 1-27: the nine icons
    MP_BAR = 40,          // 40-46: the progress bar, bright to dark
    MP_STEP_AHEAD = 48,   // a level not reached yet
    MP_STEP_DONE = 49,    // a level passed
    MP_STEP_NOW = 50,     // the level of the bar
    MP_STEP_FILL = 51,
};
constexpr int kTrackCount = 10, kTrackRows = 24, kBarWidth = 200;

// Level track j of highest level m at step k: one slanted outline per level
// step q = 1 .. m - 1 where the bar stands at that step (8q right, 2q up of
// the first), the bar's own step lit.
void DrawLevelTrack(BmpPicture& p, int top, int m, int k) {
    for (int q = m - 1; q >= 1; --q) {
        const int x0 = 8 * q, y0 = top + 15 - 2 * q;
        const uint8_t ink = q == k ? MP_STEP_NOW : q < k ? MP_STEP_DONE : MP_STEP_AHEAD;
        for (int r = 0; r < 7; ++r) {
            const int right = x0 + kBarWidth - 1 - 2 * (r > 2 ? r - 2 : 0);
            if (r == 0 || r == 6) {
                DrawFillRect(p, x0, y0 + r, right - x0 + 1, 1, ink);
            } else {
                if (q == k) DrawFillRect(p, x0 + 1, y0 + r, right - x0 - 1, 1, MP_STEP_FILL);
                DrawPut(p, x0, y0 + r, ink);
                DrawPut(p, right, y0 + r, ink);
            }
        }
    }
}


// "magparts.bmp", 256x272: the nine element icons at (16e, 0); the progress
// bar, a three-row block at (8, 21) and four single rows at (8, 24-27), 200
// wide; the level tracks j = 0-9 at (0, 32 + 24j), 240x24 (highest level 2:
// track 0; 3: tracks 1-2; 4: 3-5; 5: 6-9, one per step of the bar).
BmpPicture MagicPartsPicture() {
    std::vector<BmpRgb> pal(256, BmpRgb{0, 0, 0});
    SetElementIconColours(pal, MP_ICONS);
    for (int i = 0; i < 7; ++i) pal[MP_BAR + i] = DrawMix({255, 240, 160}, {200, 96, 24}, i / 6.0);
    pal[MP_STEP_AHEAD] = {72, 80, 112};
    pal[MP_STEP_DONE] = {144, 120, 64};
    pal[MP_STEP_NOW] = {248, 224, 136};
    pal[MP_STEP_FILL] = {32, 28, 40};
    BmpPicture p = BmpMakePicture(256, 32 + kTrackRows * kTrackCount, pal);
    for (int e = 0; e < kElementIconCount; ++e) DrawElementIcon(p, 16 * e, 0, e, MP_ICONS);
    for (int r = 0; r < 3; ++r) DrawFillRect(p, 8, 21 + r, kBarWidth, 1, static_cast<uint8_t>(MP_BAR + (r == 1 ? 0 : 1)));
    for (int r = 1; r <= 4; ++r) DrawFillRect(p, 8, 23 + r, kBarWidth, 1, static_cast<uint8_t>(MP_BAR + 1 + r));
    int j = 0;
    for (int m = 2; m <= 5; ++m)
        for (int k = 1; k < m; ++k) DrawLevelTrack(p, 32 + kTrackRows * j++, m, k);
    return p;
}

// "element.bmp", 176x152: the six element icons at (16e, 0); the bar track
// (0, 40) 176x16, a groove with a tick every level; the six bars' colour rows
// at (8, 56 + 16e), 160x16, in the entries 128 + 16e .. 143 + 16e that the
// status screen cycles: diagonal stripes of one hue, bright to dark.
BmpPicture ElementPicture() {
    enum : uint8_t { EL_ICONS = 1, EL_GROOVE = 30, EL_RIM = 31, EL_TICK = 32 };
    std::vector<BmpRgb> pal(256, BmpRgb{0, 0, 0});
    SetElementIconColours(pal, EL_ICONS);
    pal[EL_GROOVE] = {16, 16, 32};
    pal[EL_RIM] = {136, 144, 184};
    pal[EL_TICK] = {72, 80, 120};
    const BmpRgb hues[6] = {{240, 80, 40}, {96, 192, 255}, {80, 216, 104}, {255, 224, 64}, {255, 255, 224}, {160, 88, 224}};
    for (int e = 0; e < 6; ++e)
        for (int k = 0; k < 16; ++k) {
            const double wave = 0.5 + 0.5 * std::cos(k * 2 * kSamplePi / 16);
            pal[128 + 16 * e + k] = DrawMix(DrawMix(hues[e], {0, 0, 0}, 0.55), DrawMix(hues[e], {255, 255, 255}, 0.35), wave);
        }
    BmpPicture p = BmpMakePicture(176, 152, pal);
    for (int e = 0; e < 6; ++e) DrawElementIcon(p, 16 * e, 0, e, EL_ICONS);
    DrawFillRect(p, 6, 40 + 1, 164, 14, EL_RIM);
    DrawFillRect(p, 7, 40 + 2, 162, 12, EL_GROOVE);
    for (int level = 1; level < 20; ++level) DrawFillRect(p, 8 + 8 * level, 40 + 12, 1, 2, EL_TICK);
    for (int e = 0; e < 6; ++e)
        for (int y = 3; y < 13; ++y)
            for (int x = 0; x < 160; ++x)
                DrawPut(p, 8 + x, 56 + 16 * e + y, static_cast<uint8_t>(128 + 16 * e + (x + 2 * y) % 16));
    return p;
}

}  // namespace

std::vector<PacWriterEntry> SampleMenuEntries() {
    std::vector<PacWriterEntry> out;
    RingSet(out);
    CampSet(out);
    ConditionSet(out);
    ButtonSet(out);
    ElementButtonSet(out);
    out.push_back({"buki00.msa", MsaBuild(WeaponSet()), false});
    for (int c = 0; c < 12; ++c) {
        if (c != 10) FaceSet(out, c);  // character 10 shares character 9's file
    }
    out.push_back({"system.bmp", BmpBuild(SystemPicture()), true});
    out.push_back({"hdigit.bmp", BmpBuild(SlotDigitPicture()), false});
    out.push_back({"a_part3a.bmp", BmpBuild(RowStripPicture()), true});
    out.push_back({"money.bmp", BmpBuild(MoneyPicture({248, 240, 200}, {40, 32, 16})), false});
    out.push_back({"money2.bmp", BmpBuild(MoneyPicture({160, 232, 255}, {16, 32, 56})), false});
    out.push_back({"magparts.bmp", BmpBuild(MagicPartsPicture()), false});
    out.push_back({"element.bmp", BmpBuild(ElementPicture()), false});
    return out;
}
